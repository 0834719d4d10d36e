// Linked before the game's own JavaScript (--pre-js): where the game's saves live in a browser.
//
// The game's store (SQLite, engine/store/IntStore) runs in the page's memory. Every write it
// commits is handed here (Module.paStore.write) and put into an IndexedDB object store of its
// own, key by key, one transaction per batch, with the transaction's outcome observed: a
// completed transaction makes its writes durable (Module.paSaves.durable); an error, an abort,
// a closed connection or no answer at all is counted (failed, lastError, a console warning),
// the connection is dropped and opened again, and the next try writes the whole current state,
// soon by itself and at once on the next save. What the object store holds is read once before
// the game starts and handed to the store (keptJson).
//
// Saves of older versions of the game sit in a file system database ("/data") as the store's
// SQLite file; when the object store has never been written, that file is put where the store
// opens it, and the first write here holds all of it. The old database is only ever read.
(function () {
  var DB_NAME = 'pocket-arena-saves';
  var VALUES = 'values';
  var META = 'meta';
  var FORMAT = 1;
  var OLD_DB = '/data';
  var OLD_STORE = 'FILE_DATA';
  var OLD_FILE = '/data/pocket-arena/store.sqlite3';
  var ANSWER_MS = 10000;       // a transaction with no outcome by then has failed
  var RETRY_FIRST_MS = 1000;
  var RETRY_LAST_MS = 30000;

  var saves = Module.paSaves = {
    requested: 0,    // writes the game committed and asked to keep (the store numbers them)
    durable: 0,      // up to which of those a completed IndexedDB transaction holds
    failed: 0,       // transactions (or openings) that failed; each is tried again
    lastError: null,
    inFlight: false,
    timesMs: []      // commit to durable, for each write made durable (the last 200)
  };

  var kept = null;            // what the object store held at the start; null: the file is the truth
  var current = {};           // what the game's store holds now
  var deleted = {};           // keys deleted this run (a whole-state write deletes them too)
  var durableValues = {};     // what the object store holds, by the transactions seen to complete
  var changes = new Map();    // key -> value (null: deleted), not yet in a transaction
  var whole = false;          // the next transaction writes the whole current state
  var replaceAll = false;     // ...and clears what else the object store holds (an import)
  var migrating = false;
  var readRefused = false;    // the start could not read what was kept: never write over it
  var problem = 0;            // 0 fine, 1 saves failing, 2 no storage in this browser
  var db = null;
  var opening = null;
  var retryTimer = null;
  var retryMs = RETRY_FIRST_MS;
  var committedAt = {};
  var writing = true;         // this tab is the one that writes (see one-tab.js)
  var chosen = null;          // the text of the progress file the player chose, until taken
  var persisted = null;       // whether the browser keeps the site's storage until it is cleared

  function idb() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB ? indexedDB : null;
    } catch (e) {
      return null;
    }
  }

  function describe(error) {
    if (!error) return 'unknown error';
    return (error.name ? error.name + ': ' : '') + (error.message || String(error));
  }

  function fail(error, what) {
    saves.failed++;
    saves.lastError = describe(error);
    problem = 1;
    console.warn('Pocket Arena: progress could not be ' + what + ' this browser\'s storage (' +
                 saves.lastError + '); trying again');
    // Whatever the cause, the next try starts from a fresh connection.
    if (db) {
      try { db.close(); } catch (e) { /* already closed */ }
      db = null;
    }
  }

  function scheduleRetry() {
    clearTimeout(retryTimer);
    retryTimer = setTimeout(flush, retryMs);
    retryMs = Math.min(retryMs * 2, RETRY_LAST_MS);
  }

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      var factory = idb();
      if (!factory) { reject(new Error('this browser has no IndexedDB')); return; }
      var request;
      try {
        request = factory.open(DB_NAME, FORMAT);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = function () {
        var d = request.result;
        if (!d.objectStoreNames.contains(VALUES)) d.createObjectStore(VALUES);
        if (!d.objectStoreNames.contains(META)) d.createObjectStore(META);
      };
      request.onsuccess = function () {
        var d = request.result;
        // The browser closes it when the site's data is cleared; another tab may ask to.
        d.onclose = function () { lost(d); };
        d.onversionchange = function () { d.close(); lost(d); };
        resolve(d);
      };
      request.onerror = function (event) {
        if (event && event.preventDefault) event.preventDefault();
        reject(request.error);
      };
    });
  }

  // The connection went away under us (the site's data cleared, most likely): what a reload
  // would find is unknown, so the whole state is written again at once.
  function lost(d) {
    if (db !== d) return;
    db = null;
    durableValues = {};
    whole = true;
    flush();
  }

  function connection() {
    if (db) return Promise.resolve(db);
    if (!opening) {
      opening = openDatabase().then(function (d) {
        opening = null;
        db = d;
        return d;
      }, function (error) {
        opening = null;
        throw error;
      });
    }
    return opening;
  }

  // Every value and the format mark, in one read-only transaction.
  function readAll(d) {
    return new Promise(function (resolve, reject) {
      var values = {};
      var format = null;
      var tx = d.transaction([VALUES, META], 'readonly');
      var cursor = tx.objectStore(VALUES).openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return;
        var value = c.value;
        if (typeof c.key === 'string' && Number.isInteger(value) && value >= -2147483648 && value <= 2147483647) {
          values[c.key] = value;
        } else {
          console.warn('Pocket Arena: a saved entry that is not a whole number was left out: ' +
                       String(c.key));
        }
        c.continue();
      };
      var mark = tx.objectStore(META).get('format');
      mark.onsuccess = function () { format = mark.result === undefined ? null : mark.result; };
      tx.oncomplete = function () { resolve({values: values, format: format}); };
      tx.onabort = tx.onerror = function () { reject(tx.error); };
    });
  }

  // The store's SQLite file of an older version, put where the store opens it. False when
  // there is none; the old database is never created, changed or deleted here.
  function migrateOld() {
    return new Promise(function (resolve) {
      var request;
      try {
        request = idb().open(OLD_DB);
      } catch (e) {
        resolve(false);
        return;
      }
      request.onupgradeneeded = function (event) {
        // It did not exist: opening it must not create it.
        if (event.oldVersion === 0) request.transaction.abort();
      };
      request.onerror = function (event) {
        if (event && event.preventDefault) event.preventDefault();
        resolve(false);
      };
      request.onsuccess = function () {
        var d = request.result;
        if (!d.objectStoreNames.contains(OLD_STORE)) {
          d.close();
          resolve(false);
          return;
        }
        var files = {};
        var tx = d.transaction([OLD_STORE], 'readonly');
        [OLD_FILE, OLD_FILE + '-wal'].forEach(function (path) {
          var get = tx.objectStore(OLD_STORE).get(path);
          get.onsuccess = function () {
            if (get.result && get.result.contents) files[path] = get.result.contents;
          };
        });
        tx.oncomplete = function () {
          d.close();
          if (!files[OLD_FILE]) { resolve(false); return; }
          FS.mkdirTree(OLD_FILE.substring(0, OLD_FILE.lastIndexOf('/')));
          for (var path in files) FS.writeFile(path, new Uint8Array(files[path]));
          console.info('Pocket Arena: progress of an older version found; it is kept in the new store now');
          resolve(true);
        };
        tx.onabort = function () {
          d.close();
          resolve(false);
        };
      };
    });
  }

  // Before the game starts: what the object store holds (or an older version's file).
  function readKept() {
    if (!idb()) {
      problem = 2;
      console.warn('Pocket Arena: this browser offers no storage (IndexedDB): the game plays, ' +
                   'but nothing will be saved');
      return Promise.resolve();
    }
    return connection().then(readAll).then(function (found) {
      if (Object.keys(found.values).length > 0 || found.format !== null) {
        kept = found.values;
        durableValues = Object.assign({}, found.values);
        return;
      }
      return migrateOld().then(function (moved) {
        migrating = moved;
        kept = moved ? null : {};
      });
    }).catch(function (error) {
      // Nothing is known of what was kept: this run writes nothing over it (see flush).
      readRefused = true;
      fail(error, 'read from');
      scheduleRetry();
    });
  }

  function ranTransaction(d) {
    var covering = saves.requested;
    var wasWhole = whole;
    var clearing = replaceAll;
    var batch = changes;
    var snapshot = wasWhole ? Object.assign({}, current) : null;
    var gone = wasWhole ? Object.keys(deleted) : [];
    var wasMigrating = migrating;
    changes = new Map();
    whole = false;
    replaceAll = false;

    var settled = false;
    var guard = null;
    function settle(error) {
      if (settled) return;
      settled = true;
      clearTimeout(guard);
      saves.inFlight = false;
      if (error) {
        // Nothing of this transaction is kept: the next one writes everything there is.
        whole = true;
        replaceAll = replaceAll || clearing;
        batch.forEach(function (value, key) { if (!changes.has(key)) changes.set(key, value); });
        fail(error, 'written to');
        scheduleRetry();
        return;
      }
      if (wasWhole) {
        if (clearing) durableValues = {};
        Object.assign(durableValues, snapshot);
        gone.forEach(function (key) { delete durableValues[key]; });
      } else {
        batch.forEach(function (value, key) {
          if (value === null) delete durableValues[key]; else durableValues[key] = value;
        });
      }
      if (wasMigrating) migrating = false;
      var now = performance.now();
      for (var n = saves.durable + 1; n <= covering; n++) {
        if (committedAt[n] === undefined) continue;
        saves.timesMs.push(Math.round((now - committedAt[n]) * 10) / 10);
        delete committedAt[n];
      }
      if (saves.timesMs.length > 200) saves.timesMs.splice(0, saves.timesMs.length - 200);
      saves.durable = Math.max(saves.durable, covering);
      problem = 0;
      retryMs = RETRY_FIRST_MS;
      clearTimeout(retryTimer);
      flush();
    }

    try {
      var tx = d.transaction([VALUES, META], 'readwrite', {durability: 'strict'});
      var values = tx.objectStore(VALUES);
      if (wasWhole) {
        if (clearing) values.clear();
        for (var key in snapshot) values.put(snapshot[key], key);
        gone.forEach(function (k) { values.delete(k); });
      } else {
        batch.forEach(function (value, k) {
          if (value === null) values.delete(k); else values.put(value, k);
        });
      }
      tx.objectStore(META).put(FORMAT, 'format');
      if (wasMigrating) tx.objectStore(META).put(OLD_DB, 'migratedFrom');
      tx.oncomplete = function () { settle(null); };
      tx.onabort = function () { settle(tx.error || new Error('the transaction was aborted')); };
      tx.onerror = function (event) {
        // The abort that follows carries the same error; settling now is the same answer.
        if (event && event.preventDefault) event.preventDefault();
        settle(tx.error || (event && event.target && event.target.error) || new Error('the transaction failed'));
        try { tx.abort(); } catch (e) { /* already over */ }
      };
      guard = setTimeout(function () { settle(new Error('IndexedDB gave no answer in ' + ANSWER_MS / 1000 + ' s')); }, ANSWER_MS);
    } catch (error) {
      settle(error);
    }
  }

  // One transaction at a time; the one after covers whatever came in meanwhile.
  function flush() {
    if (!writing || saves.inFlight || !idb()) return;
    if (!whole && changes.size === 0 && !readRefused) return;
    saves.inFlight = true;
    connection().then(function (d) {
      if (readRefused) {
        // Written over only when it turns out to hold nothing.
        return readAll(d).then(function (found) {
          if (Object.keys(found.values).length > 0) {
            saves.inFlight = false;
            fail(new Error('the saved progress could not be read at the start; reload the page to get it back'),
                 'written to');
            scheduleRetry();
            return;
          }
          readRefused = false;
          whole = true;
          ranTransaction(d);
        });
      }
      if (!whole && changes.size === 0) { saves.inFlight = false; return; }
      ranTransaction(d);
    }).catch(function (error) {
      saves.inFlight = false;
      fail(error, 'written to');
      scheduleRetry();
    });
  }

  Module.paStore = {
    keptJson: function () { return kept === null ? null : JSON.stringify(kept); },
    opened: function (json) {
      current = JSON.parse(json);
      if (migrating) {
        whole = true;
        flush();
      }
    },
    write: function (number, key, value) {
      saves.requested = number > 0 ? number : saves.requested + 1;
      committedAt[saves.requested] = performance.now();
      if (value === null) {
        delete current[key];
        deleted[key] = true;
      } else {
        current[key] = value;
        delete deleted[key];
      }
      changes.set(key, value);
      flush();
    },
    replaced: function (number, json) {
      saves.requested = number > 0 ? number : saves.requested + 1;
      committedAt[saves.requested] = performance.now();
      current = JSON.parse(json);
      deleted = {};
      changes = new Map();
      whole = true;
      replaceAll = true;
      flush();
    },
    durableNumber: function () { return saves.durable; },
    problem: function () { return problem; },
    // What a reload would find.
    savedValues: function () { return Object.assign({}, durableValues); },
    // Whether this tab may write (one-tab.js); a tab that may again writes what it holds.
    setWriting: function (yes) {
      writing = yes;
      if (yes) flush();
    },
    // Stops writing once what the game committed is in a finished transaction (or after
    // `waitMs`): another tab is about to take the store over.
    handOver: function (waitMs) {
      return new Promise(function (resolve) {
        var until = performance.now() + waitMs;
        (function check() {
          var settled = !saves.inFlight && changes.size === 0 && !whole;
          if (settled || performance.now() >= until) {
            writing = false;
            resolve(settled);
            return;
          }
          flush();
          setTimeout(check, 20);
        })();
      });
    },
    flush: flush,

    // Taking progress along (engine/store/web/BrowserProgressTransfer.cpp).
    chooseFile: function () {
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = '.json,.txt,application/json,text/plain';
      input.style.display = 'none';
      input.onchange = function () {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        // Far larger than any progress: not read in whole (the game refuses it as too large).
        var reading = file.size > 2097152 ? file.slice(0, 2097152) : file;
        reading.text().then(function (text) { chosen = text; }, function (error) {
          console.warn('Pocket Arena: the chosen file could not be read: ' + describe(error));
          chosen = '';
        });
      };
      document.body.appendChild(input);
      input.click();
    },
    chosenText: function () { return chosen; },
    takeChosen: function () {
      var text = chosen;
      chosen = null;
      return text;
    },
    persisted: function () { return persisted; },
    homeScreenKeepsSafer: function () {
      var apple = /iPhone|iPad|iPod/.test(navigator.userAgent) ||
                  (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
      var homeScreen = navigator.standalone === true ||
                       (window.matchMedia && window.matchMedia('(display-mode: standalone)').matches);
      return apple && !homeScreen;
    }
  };

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    // The store's file lives in memory, under the data folder the game looks for.
    ENV.XDG_DATA_HOME = '/data';
    addRunDependency('pa-saves');
    var ready = Module.paBeforeSaves ? Module.paBeforeSaves() : Promise.resolve();
    ready.then(readKept).then(function () { removeRunDependency('pa-saves'); });
    // Ask the browser not to evict the saves under storage pressure (it may say no); Settings
    // says which.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (granted) { persisted = granted; }, function () {
        if (navigator.storage.persisted) navigator.storage.persisted().then(function (p) { persisted = p; }, function () {});
      });
    }
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
})();
