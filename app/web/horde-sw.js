// The game's files kept in the browser, so that the page plays with no network. Each build names
// its cache after its files' hash (written in at build time), so the first visit online after an
// update takes the new files and drops the old ones.
const cacheName = 'horde-@HORDE_FILES_HASH@';
const files = ['horde.html', 'horde.js', 'horde.wasm', 'horde.data', 'horde-icon.png', 'horde.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('horde-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The game's files from the kept copy when there is one; anything else as the browser would fetch it.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  const file = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin || !files.includes(file)) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
