// Linked before the game's own JavaScript (--pre-js): where saves live in the browser, and what
// the page can ask of the running game.
//
// Saves: the data folder /data is an IndexedDB-backed file system. It is read back from
// IndexedDB before the game starts (the game's store opens /data/pocket-arena/store.sqlite3), and
// written through after every committed save and whenever the page is hidden.
(function () {
  var saves = Module.paSaves = {
    requested: 0,   // writes the game committed and asked to keep
    durable: 0,     // of those, how many a finished IndexedDB transaction holds
    failed: 0,      // syncs that failed (the game goes on; the next save tries again)
    lastError: null,
    inFlight: false
  };
  var again = false;

  function sync() {
    var covering = saves.requested;
    saves.inFlight = true;
    FS.syncfs(false, function (error) {
      saves.inFlight = false;
      if (error) {
        saves.failed++;
        saves.lastError = String(error);
        console.warn('Pocket Arena: progress could not be written to this browser\'s storage: ' + error);
      } else {
        saves.durable = Math.max(saves.durable, covering);
      }
      if (again) {
        again = false;
        sync();
      }
    });
  }

  // One transaction at a time; the one after covers whatever came in meanwhile.
  function flush() {
    if (saves.inFlight) again = true;
    else sync();
  }

  // After each committed save (the game's store calls it).
  Module.paPersist = function () {
    saves.requested++;
    flush();
  };

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = '/data';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('pa-saves');
    FS.syncfs(true, function (error) {
      if (error) console.warn('Pocket Arena: saved progress could not be read: ' + error);
      removeRunDependency('pa-saves');
    });
    // Ask the browser not to evict the saves under storage pressure (it may say no).
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  });

  // A game that could not start (a bad link, broken content, no usable store) returns from
  // main with an error, having said why in one line: the page shows its card for it
  // (Module.paGameEnded), and nothing is thrown that a player would never see.
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(function () {
    if (typeof EXITSTATUS !== 'undefined' && EXITSTATUS !== 0 && Module.paGameEnded) {
      Module.paGameEnded(EXITSTATUS);
    }
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) flush();
  });

  Module.paState = function () {
    var state = JSON.parse(UTF8ToString(Module._pa_state()));
    state.saves = {
      requested: saves.requested, durable: saves.durable, failed: saves.failed,
      inFlight: saves.inFlight, lastError: saves.lastError
    };
    return JSON.stringify(state);
  };
})();
