// Runs before the game starts, in the page and under node.
// In the page: progress lives in the browser's storage (IndexedDB) under /data, read in before the
// game starts and written back after each save. Under node: the host's files are under /host, so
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

// Called by the game after it writes a file into /data. Saves that come while one is being
// written are folded into one more write after it.
Module.persistData = (function () {
  var writing = false, again = false;
  function write() {
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('horde: progress could not be saved: ' + error);
      writing = false;
      if (again) { again = false; write(); }
    });
  }
  return function () {
    if (ENVIRONMENT_IS_NODE) return;
    if (writing) again = true; else write();
  };
})();
