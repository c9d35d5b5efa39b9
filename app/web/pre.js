// Runs before the game starts, in the page and under node.
// In the page: the game's files under /data live in the browser's storage (IndexedDB), read in before
// the game starts and written back after each write. Under node: the host's files are under /host, so
// that `node horde.js sim ... --dump /host/tmp/d.json` reads scripts and writes dumps as `horde` does.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.HORDE_FONTS = '/fonts';
  if (ENVIRONMENT_IS_NODE) {
    FS.mkdir('/host');
    FS.mount(NODEFS, { root: '/' }, '/host');
    return;
  }
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('horde-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('horde: saved progress could not be read: ' + error);
    removeRunDependency('horde-data');
  });
});

// Called by the game after it writes a file into /data (the analytics log; the store lives in
// localStorage), and by the page before it reloads, with what to do once the files are written.
// Saves that come while one is being written are folded into one more write after it.
Module.persistData = (function () {
  var writing = false, again = false, waiting = [];
  function write() {
    writing = true;
    var done = waiting;
    waiting = [];
    FS.syncfs(false, function (error) {
      if (error) console.warn('horde: progress could not be saved: ' + error);
      writing = false;
      done.forEach(function (then) { then(); });
      if (again) { again = false; write(); }
    });
  }
  return function (then) {
    if (ENVIRONMENT_IS_NODE) return;
    if (then) waiting.push(then);
    if (writing) again = true; else write();
  };
})();
