// The page as a phone installs it: scripts/serve sends the compressed copies the build wrote, and
// once loaded the page plays again with the server gone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { buildDir, phone, serve, launch, openTab, waitForState, touchTap, startButton } from './harness.js';

// One GET with the given Accept-Encoding: the status, the headers and the body as sent.
const get = (url, encoding, rawPath) => new Promise((resolve, reject) => {
  const { hostname, port, pathname } = new URL(url);
  const headers = encoding ? { 'accept-encoding': encoding } : {};
  http.get({ hostname, port, path: rawPath || pathname, headers }, (response) => {
    const chunks = [];
    response.on('data', (chunk) => chunks.push(chunk));
    response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
  }).on('error', reject);
});

test('scripts/serve sends each file in the best coding the browser takes', async () => {
  const server = await serve();
  try {
    for (const file of ['horde.html', 'horde.js', 'horde.wasm', 'horde.data']) {
      const raw = fs.readFileSync(path.join(buildDir, file));
      const url = new URL(file, server.url);
      const cases = [
        { accept: 'gzip, deflate, br', coding: 'br', decode: zlib.brotliDecompressSync },
        { accept: 'gzip, br;q=0', coding: 'gzip', decode: zlib.gunzipSync },
        { accept: '', coding: undefined, decode: (body) => body },
      ];
      for (const { accept, coding, decode } of cases) {
        const { status, headers, body } = await get(url, accept);
        assert.equal(status, 200, `${file} with '${accept}'`);
        assert.equal(headers['content-encoding'], coding, `${file} with '${accept}'`);
        assert.equal(headers.vary, 'Accept-Encoding');
        assert.ok(decode(body).equals(raw), `${file} with '${accept}' decodes to the built file`);
      }
    }
    // Nothing outside the build, and nothing in it but the page's files.
    assert.equal((await get(server.url, '', '/../../../etc/passwd')).status, 404);
    assert.equal((await get(new URL('CMakeFiles', server.url))).status, 404);
  } finally {
    await server.stop();
  }
});

test('once loaded, the page plays with the network cut', async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const page = await openTab(browser, phone);
    await page.goto(server.url);
    await waitForState(page, 'the start screen', (s) => s.scene.name === 'Loading' && s.frame > 2);
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const cache = await caches.open((await caches.keys()).find((name) => name.startsWith('horde-')));
      return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
    });
    assert.deepEqual(kept, ['/horde-icon.png', '/horde.data', '/horde.html', '/horde.js', '/horde.wasm', '/horde.webmanifest']);

    await server.stop();
    await page.reload();
    await waitForState(page, 'the start screen with no network', (s) => s.scene.name === 'Loading' && s.frame > 2);
    await touchTap(page, startButton);
    await waitForState(page, 'the street with no network', (s) => s.scene.name === 'MainGame' && s.frame > 30);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
