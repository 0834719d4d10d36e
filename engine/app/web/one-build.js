// Linked before the game's own JavaScript (--pre-js): the game runs only when its program
// (.wasm) and its data package (.data) come from the same build as this script. A server that
// swaps in a new build while a page loads can otherwise hand it an old script, a new program and
// new data; the build stamps one id into all three (cmake/web/stamp_build.py) and this compares
// them. A mix is met by loading the page again, which then gets one build whole.
(function () {
  var BUILD = '@PA_BUILD_ID@';
  Module.paBuildId = BUILD;
  // When each part was here, in ms since the page's navigation (scripts/perf-web first-visit).
  var times = Module.paLoadTimes = {script: performance.now()};
  var RELOADS = 'pocket-arena-mixed-reloads';

  function reloadsSoFar() {
    try { return Number(sessionStorage.getItem(RELOADS) || 0); } catch (e) { return 0; }
  }
  function setReloads(n) {
    try {
      if (n) sessionStorage.setItem(RELOADS, String(n));
      else sessionStorage.removeItem(RELOADS);
    } catch (e) { /* storage refused: at worst a mix stops instead of reloading */ }
  }

  function mixed(what) {
    Module.paMixedBuild = what;
    var tries = reloadsSoFar();
    if (tries < 3) {
      setReloads(tries + 1);
      console.warn('Pocket Arena: ' + what + ' is from another build; loading the page again');
      location.reload();
      return;
    }
    setReloads(0);
    abort('the game was being updated while it loaded; wait a moment and reload the page');
  }

  function text(bytes) {
    return String.fromCharCode.apply(null, new Uint8Array(bytes));
  }

  // The program: compiled as emscripten would (streaming where the server says application/wasm),
  // then its "pa-build" section is read before the game gets it.
  Module.instantiateWasm = function (imports, receive) {
    var url = Module.locateFile ? Module.locateFile('pocket-arena.wasm', '') : 'pocket-arena.wasm';
    fetch(url, {credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error('pocket-arena.wasm could not be loaded (HTTP ' + response.status + ')');
      var type = response.headers.get('Content-Type') || '';
      if (WebAssembly.instantiateStreaming && type.indexOf('application/wasm') === 0) {
        return WebAssembly.instantiateStreaming(response, imports);
      }
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) {
      var sections = WebAssembly.Module.customSections(result.module, 'pa-build');
      if (sections.length !== 1 || text(sections[0]) !== BUILD) {
        mixed('pocket-arena.wasm');
        return;
      }
      times.program = performance.now();
      receive(result.instance, result.module);
    }).catch(function (error) {
      abort(String(error && error.message || error));
    });
    return {};
  };

  // The data: its last file is the build id. It is read as soon as the package is unpacked,
  // and the game waits for the answer.
  var dataChecked = false;
  function checkData() {
    if (dataChecked || !FS.analyzePath('/build-id').exists) return;
    dataChecked = true;
    if (FS.readFile('/build-id', {encoding: 'utf8'}) !== BUILD) {
      mixed('pocket-arena.data');
      return;
    }
    times.data = performance.now();
    setReloads(0);
    removeRunDependency('pa-one-build');
  }
  var monitor = Module.monitorRunDependencies;
  Module.monitorRunDependencies = function (left) {
    if (left > 0 && typeof FS !== 'undefined' && FS.analyzePath) checkData();
    if (monitor) monitor(left);
  };
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    addRunDependency('pa-one-build');
    checkData();
  });
})();
