// Starts the game in the page: checks for WebGL 2, shows the download's progress, hands the
// game its canvas, and on the first tap asks for full screen, landscape and sound.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');

  function showProblem(text) {
    loading.hidden = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    showProblem('This browser cannot show the game: it needs WebGL 2, which is turned off or ' +
                'missing here. Try an up-to-date Chrome, Firefox or Safari.');
    return;
  }

  // Query options the game accepts from a link (e.g. ?autoplay for a demo, ?scene=NAME, ?record
  // to record the run for a bug report); nothing else of the address reaches its command line.
  const LINK_OPTIONS = {autoplay: false, scene: true, seed: true, record: false};
  // ?record writes the recording here in the page's memory; the pause panel hands it over as a
  // download of this name.
  const RECORDING = 'pocket-arena-recording.txt';
  // The assets are preloaded into the file system at /assets (the build packs them there).
  const args = ['--assets', '/assets'];
  for (const [name, value] of new URLSearchParams(location.search)) {
    if (!(name in LINK_OPTIONS)) continue;
    args.push('--' + name);
    if (name === 'record') args.push(RECORDING);
    else if (LINK_OPTIONS[name]) args.push(value);
  }

  function showProgress(done, total) {
    const share = total > 0 ? Math.min(done / total, 1) : 0;
    loadingFill.style.width = (share * 100).toFixed(1) + '%';
    loadingText.textContent = total > 0
      ? 'Loading… ' + (done / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB'
      : 'Loading…';
  }

  let failed = false;
  function fail(what) {
    if (failed) return;
    failed = true;
    console.error('Pocket Arena stopped: ' + what);
    showProblem('The game stopped: ' + what + '. Reload the page to start again.');
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    locateFile: function (path) { return path; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The data package reports its download as "... (done/total)".
    setStatus: function (text) {
      const m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m) showProgress(Number(m[1]), Number(m[2]));
    },
    monitorRunDependencies: function (left) {
      if (left === 0) loadingText.textContent = 'Starting…';
    },
    onRuntimeInitialized: function () {
      loading.hidden = true;
      canvas.focus();
      registerServiceWorker();
    },
    onAbort: function (what) { fail(String(what)); },
  };
  window.addEventListener('error', function (event) { fail(event.message || 'a script error'); });

  // Full screen, landscape and sound all need a tap first; ask again on later taps until the
  // browser has granted what it can.
  function onTap() {
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({navigationUI: 'hide'})
        .then(function () {
          if (screen.orientation && screen.orientation.lock) {
            return screen.orientation.lock('landscape');
          }
        })
        .catch(function () { /* not every browser allows either */ });
    }
    const audio = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }
  window.addEventListener('touchend', onTap, {passive: true});
  window.addEventListener('click', onTap);

  // No zoom by pinch or double tap, no scroll or pull-to-refresh, no long-press menu.
  for (const type of ['touchmove', 'gesturestart', 'dblclick', 'contextmenu']) {
    document.addEventListener(type, function (event) { event.preventDefault(); }, {passive: false});
  }

  // The service worker keeps every file of this build for the next visit without a network.
  // Browsers offer it only on a secure origin (https, or localhost).
  function registerServiceWorker() {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('service-worker.js').catch(function (error) {
        console.warn('Offline play is not available: ' + error);
      });
    }
  }

  const script = document.createElement('script');
  script.src = 'pocket-arena.js';
  script.onerror = function () { fail('pocket-arena.js could not be loaded'); };
  document.body.appendChild(script);
})();
