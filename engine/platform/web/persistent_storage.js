// The page's persistent storage (a --pre-js of the web build): the game's data directory /data
// lives in the browser's IndexedDB through emscripten's IDBFS. It is read in before main() runs, and
// written back after every change to a file in it (a file written and closed, renamed or removed):
// changes made together are stored together, one store at a time, and whatever changes during a
// store is stored right after it.
//
// IndexedDB answers later, and a page that is being left (a reload, a closed tab) is gone before it
// does. So when the page is hidden or left, Module.qbpKeepUnsaved() copies the files not stored yet
// into localStorage, which writes at once; the next start puts them back before the game reads its
// files, and drops the copy once IndexedDB holds them.
//
// Module.qbpWhenSaved() gives a promise that resolves (to true, or false after a failure) once
// everything changed so far is in IndexedDB.
//
// Nothing is read before this page holds the tab lock (tab_lock.js): a page that waits for another
// tab to hand the game over reads the saves as that tab left them. Module.qbpStopStoring() stops
// every store for good (another tab took the saves).
(function() {
  var dataDir = '/data';
  var journalKey = 'qbp.unsaved-files';
  var unsaved = {};      // paths changed since the running or last store began
  var storing = {};      // paths the running store is writing
  var scheduled = false; // a store is due at the end of the current task
  var running = false;   // a store is running
  var stores = 0;        // stores begun so far
  var journalStore = -1; // the number of stores begun when the unsaved files were copied
  var waiting = [];      // resolvers of qbpWhenSaved()
  var stopped = false;   // another tab owns the saves now

  function inDataDir(path) {
    return typeof path === 'string' && (path === dataDir || path.indexOf(dataDir + '/') === 0);
  }

  function hasUnsaved() {
    return Object.keys(unsaved).length > 0 || Object.keys(storing).length > 0;
  }

  function dropJournal() {
    try {
      window.localStorage.removeItem(journalKey);
    } catch (e) {
    }
    journalStore = -1;
  }

  function store() {
    scheduled = false;
    if (stopped) return;
    if (running) return;  // the running store looks for new changes when it ends
    storing = unsaved;
    unsaved = {};
    running = true;
    var number = ++stores;
    FS.syncfs(false, function(error) {
      running = false;
      if (error) {
        console.error('The game could not be saved in this browser: ' + error);
        for (var path in storing) unsaved[path] = true;
      } else if (journalStore >= 0 && number > journalStore) {
        // This store began after the copy was made, so it holds everything the copy does.
        dropJournal();
      }
      storing = {};
      if (!error && Object.keys(unsaved).length > 0) {
        store();
        return;
      }
      var resolvers = waiting;
      waiting = [];
      resolvers.forEach(function(resolve) { resolve(!error); });
    });
  }

  function noteChange(path) {
    if (!inDataDir(path)) return;
    unsaved[path] = true;
    if (scheduled) return;
    scheduled = true;
    // After the task that changed the file: a write-out of several files is stored as one.
    Promise.resolve().then(store);
  }

  function watchWrites() {
    var close = FS.close, rename = FS.rename, unlink = FS.unlink, rmdir = FS.rmdir;
    FS.close = function(stream) {
      var written = stream && (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
      var path = stream && stream.path;
      var result = close.apply(this, arguments);
      if (written) noteChange(path);
      return result;
    };
    FS.rename = function(from, to) {
      var result = rename.apply(this, arguments);
      noteChange(from);
      noteChange(to);
      return result;
    };
    FS.unlink = function(path) {
      var result = unlink.apply(this, arguments);
      noteChange(path);
      return result;
    };
    FS.rmdir = function(path) {
      var result = rmdir.apply(this, arguments);
      noteChange(path);
      return result;
    };
  }

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // Each unsaved path with its contents now, or null for a path that is gone.
  function keepUnsaved() {
    if (stopped || !hasUnsaved()) return;
    var files = {};
    var paths = Object.keys(storing).concat(Object.keys(unsaved));
    for (var i = 0; i < paths.length; i++) {
      var path = paths[i];
      var found = FS.analyzePath(path);
      files[path] = found.exists && FS.isFile(found.object.mode) ? toBase64(FS.readFile(path)) : null;
    }
    try {
      var kept = JSON.parse(window.localStorage.getItem(journalKey) || '{}');
      for (var p in files) kept[p] = files[p];
      window.localStorage.setItem(journalKey, JSON.stringify(kept));
      journalStore = stores;
    } catch (e) {
      console.warn('The last moves could not be kept in this browser: ' + e);
    }
  }

  // Puts back what a page left before IndexedDB had it.
  function restoreUnsaved() {
    var kept;
    try {
      kept = JSON.parse(window.localStorage.getItem(journalKey) || 'null');
    } catch (e) {
      kept = null;
    }
    if (!kept || typeof kept !== 'object') return;
    for (var path in kept) {
      if (!inDataDir(path) || path.indexOf('/..') >= 0) continue;
      if (kept[path] === null) {
        if (FS.analyzePath(path).exists) FS.unlink(path);
      } else {
        var dir = path.substring(0, path.lastIndexOf('/'));
        if (dir && !FS.analyzePath(dir).exists) FS.mkdirTree(dir);
        FS.writeFile(path, fromBase64(kept[path]));
      }
    }
    // Dropped once a store that begins from here on has succeeded.
    journalStore = stores;
  }

  function mountDataDir() {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('qbp-data-dir');
    var owned = Module['qbpTabLock'] ? Module['qbpTabLock'].owned : Promise.resolve();
    owned.then(readDataDir);
  }

  function readDataDir() {
    FS.syncfs(true, function(error) {
      // Without IndexedDB (a private window that refuses it) the game still runs, without saves.
      if (error) console.warn('Saved games are not available in this browser: ' + error);
      watchWrites();
      try {
        restoreUnsaved();
      } catch (e) {
        console.warn('The last moves kept in this browser could not be read back: ' + e);
        dropJournal();
      }
      removeRunDependency('qbp-data-dir');
    });
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], [mountDataDir]);
  Module['qbpKeepUnsaved'] = keepUnsaved;
  Module['qbpStopStoring'] = function() {
    stopped = true;
    var resolvers = waiting;
    waiting = [];
    resolvers.forEach(function(resolve) { resolve(false); });
  };
  Module['qbpWhenSaved'] = function() {
    return new Promise(function(resolve) {
      if (stopped)
        resolve(false);
      else if (!hasUnsaved() && !scheduled && !running)
        resolve(true);
      else
        waiting.push(resolve);
    });
  };
})();
