// Linked before the game's own JavaScript (--pre-js), after the saves' store
// (engine/store/web/browser-store.js): what the page can ask of the running game.
(function () {
  // A game that could not start (a bad link, broken content, no usable store) returns from
  // main with an error, having said why in one line: the page shows its card for it
  // (Module.paGameEnded), and nothing is thrown that a player would never see.
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(function () {
    if (typeof EXITSTATUS !== 'undefined' && EXITSTATUS !== 0 && Module.paGameEnded) {
      Module.paGameEnded(EXITSTATUS);
    }
  });

  Module.paState = function () {
    var state = JSON.parse(UTF8ToString(Module._pa_state()));
    var saves = Module.paSaves;
    state.saves = {
      requested: saves.requested, durable: saves.durable, failed: saves.failed,
      inFlight: saves.inFlight, lastError: saves.lastError
    };
    // Every key and value the browser's storage holds now: what a reload would find.
    state.saved = Module.paStore.savedValues();
    return JSON.stringify(state);
  };
})();
