// Runs inside the game's script, before the game starts. The page (index.html) may have set
// Module.setStatus and Module.onProgress already.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.canvas = Module.canvas || document.getElementById('canvas');
Module.preRun = Module.preRun || [];

// Progress is kept in IndexedDB under SDL's per-user folder. The game starts only after the first
// read from IndexedDB has finished, so it never sees an empty folder where progress exists.
var STORAGE_ROOT = '/libsdl';
Module.preRun.push(function () {
  FS.mkdir(STORAGE_ROOT);
  FS.mount(IDBFS, {}, STORAGE_ROOT);
  addRunDependency('storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Saved progress could not be read:', error);
    removeRunDependency('storage');
  });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
});

// Every flush of the game's files asks for this. One write to IndexedDB at a time; asks that come
// while one runs are merged into one more write after it, which carries all of them.
(function () {
  var running = false;
  var again = false;
  var waiters = [];
  function run() {
    running = true;
    again = false;
    var done = waiters;
    waiters = [];
    FS.syncfs(false, function (error) {
      if (error) console.warn('Progress could not be saved:', error);
      running = false;
      done.forEach(function (f) { f(error); });
      if (again) run();
    });
  }
  Module.syncStorage = function (callback) {
    if (callback) waiters.push(callback);
    if (running) again = true;
    else run();
  };
  // Resolves once everything asked so far is in IndexedDB.
  Module.storageSettled = function () {
    return new Promise(function (resolve) {
      if (!running) resolve();
      else Module.syncStorage(resolve);
    });
  };
})();

// One console command in, its JSON answer out.
Module.console = function (line) {
  return JSON.parse(Module.ccall('engine_console', 'string', ['string'], [line]));
};
