// Runs inside the game's script, before the game starts. The page (page.js) has set up Module.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];

// Progress is kept in IndexedDB under SDL's per-user folder (SDL_GetPrefPath is /libsdl/ORG/APP/
// in the browser). The game starts only after the first read from IndexedDB has finished, so it
// never sees an empty folder where progress exists.
//
// A write to IndexedDB takes a moment, and a reload in that moment would lose it. So every commit
// first copies the files written since the last one into localStorage, which is synchronous;
// entries leave that journal once an IndexedDB write that began after them has finished, and a
// start finds any left there and puts them back.
(function () {
  var ROOT = '/libsdl';
  var JOURNAL = 'chainlings-unsynced-files';
  var running = false;
  var again = false;
  var waiters = [];
  var scannedUpTo = 0;

  function readJournal() {
    try {
      return JSON.parse(localStorage.getItem(JOURNAL) || '{}');
    } catch (e) {
      return {};
    }
  }
  function writeJournal(journal) {
    try {
      if (Object.keys(journal).length) localStorage.setItem(JOURNAL, JSON.stringify(journal));
      else localStorage.removeItem(JOURNAL);
    } catch (e) {
      console.warn('Could not keep a copy of the progress in localStorage:', e);
    }
  }
  function filesWrittenSince(time, directory, found) {
    FS.readdir(directory).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = directory + '/' + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) filesWrittenSince(time, path, found);
      else if (stat.mtime.getTime() >= time) found.push(path);
    });
    return found;
  }
  function makeParents(path) {
    var parts = path.split('/').slice(1, -1);
    var at = '';
    parts.forEach(function (part) {
      at += '/' + part;
      try { FS.mkdir(at); } catch (e) { /* already there */ }
    });
  }

  function run() {
    running = true;
    again = false;
    var startedAt = Date.now();
    var done = waiters;
    waiters = [];
    FS.syncfs(false, function (error) {
      running = false;
      if (error) {
        console.warn('Progress could not be written to IndexedDB:', error);
      } else {
        var journal = readJournal();
        Object.keys(journal).forEach(function (path) {
          if (journal[path].at <= startedAt) delete journal[path];
        });
        writeJournal(journal);
      }
      done.forEach(function (f) { f(error); });
      if (again) run();
    });
  }

  // Every flush of the game's files asks for this. One write to IndexedDB at a time; asks that
  // come while one runs are merged into one more write after it, which carries all of them.
  Module.syncStorage = function (callback) {
    var now = Date.now();
    var journal = readJournal();
    filesWrittenSince(scannedUpTo - 1, ROOT, []).forEach(function (path) {
      journal[path] = { at: now, text: FS.readFile(path, { encoding: 'utf8' }) };
    });
    scannedUpTo = now;
    writeJournal(journal);
    if (callback) waiters.push(callback);
    if (running) again = true;
    else run();
  };
  // Resolves once everything asked for so far is in IndexedDB.
  Module.storageSettled = function () {
    return new Promise(function (resolve) {
      if (!running && !again) resolve();
      else waiters.push(resolve), again = true;
    });
  };

  // The database opens as soon as this script has run (or the page has opened it already,
  // Module.storageDatabase), while the module may still be compiling; it is read once the module
  // is in (nothing can be written into the game's files before).
  var opened = Promise.resolve(Module.storageDatabase).then(function (db) {
    if (db) IDBFS.dbs[ROOT] = IDBFS.dbs[ROOT] || db;
    else return new Promise(function (resolve) { IDBFS.getDB(ROOT, function () { resolve(); }); });
  });
  Module.preRun.push(function () {
    FS.mkdir(ROOT);
    FS.mount(IDBFS, {}, ROOT);
    addRunDependency('storage');
    opened.then(function () { FS.syncfs(true, function (error) {
      if (error) console.warn('Saved progress could not be read from IndexedDB:', error);
      var journal = readJournal();
      var restored = Object.keys(journal);
      restored.forEach(function (path) {
        makeParents(path);
        FS.writeFile(path, journal[path].text);
      });
      scannedUpTo = Date.now() + 1;
      if (restored.length) run();
      removeRunDependency('storage');
    }); });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  });
})();

// The start-up package (chainlings.data, made by tools/web.sh) goes into /data before the game
// starts: a line of JSON listing each file as [path, size], then the files' bytes one after another.
// The page hands over its own download of it (Module.startupPackage); a page without one fetches it.
Module.preRun.push(function () {
  addRunDependency('start-up package');
  var bytes = Module.startupPackage || fetch('chainlings.data').then(function (response) {
    if (!response.ok) throw new Error('chainlings.data: ' + response.status);
    return response.arrayBuffer();
  });
  Promise.resolve(bytes).then(function (buffer) {
    var all = new Uint8Array(buffer);
    var end = all.indexOf(10);
    if (end < 0) throw new Error('it has no list of its files');
    var files = JSON.parse(new TextDecoder().decode(all.subarray(0, end)));
    var at = end + 1;
    // A package cut short would leave its last files with fewer bytes than their nodes claim.
    var listed = files.reduce(function (sum, file) { return sum + file[1]; }, 0);
    if (at + listed !== all.length) throw new Error('its list names ' + listed + ' bytes of files but it holds ' + (all.length - at));
    // Each folder is looked up once, and each file is a node of it that keeps its slice of the
    // package: a hundred-odd files would cost a path walk and a write each.
    var folders = {};
    var now = Date.now();
    files.forEach(function (file) {
      var slash = file[0].lastIndexOf('/');
      var folder = file[0].slice(0, slash);
      if (!folders[folder]) {
        FS.mkdirTree(folder);
        folders[folder] = FS.lookupPath(folder).node;
      }
      var node = folders[folder].node_ops.mknod(folders[folder], file[0].slice(slash + 1), 0x81b6, 0);
      node.contents = all.subarray(at, at + file[1]);
      node.usedBytes = file[1];
      node.timestamp = now;
      at += file[1];
    });
    removeRunDependency('start-up package');
  }).catch(function (error) {
    abort('The start-up package could not be read: ' + error);
  });
});

// A file's bytes, fetched synchronously: for the rest of the game's code when a call into it comes
// before it is in. A synchronous request cannot ask for an ArrayBuffer: each byte comes as a character.
Module.bytesNow = function (url) {
  var request = new XMLHttpRequest();
  request.open('GET', url, false);
  request.overrideMimeType('text/plain; charset=x-user-defined');
  request.send();
  if (request.status !== 200) throw new Error(url + ': ' + request.status);
  var text = request.responseText;
  var bytes = new Uint8Array(text.length);
  for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes;
};
// A page that does not fetch the rest of the code itself (the one a replay plays in) takes it at
// the first call into it.
Module.loadSplitModule = Module.loadSplitModule || function (file, imports) {
  new WebAssembly.Instance(new WebAssembly.Module(Module.bytesNow(file)), imports);
};

// One console command in, its JSON answer out.
Module.console = function (line) {
  return JSON.parse(Module.ccall('engine_console', 'string', ['string'], [line]));
};

// A file of the game's own file system, read or written by the page (progress carried as a file).
Module.readGameFile = function (path) {
  return FS.readFile(path, { encoding: 'utf8' });
};
Module.writeGameFile = function (path, text) {
  FS.writeFile(path, text);
};
