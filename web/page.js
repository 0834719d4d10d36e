// Starts the game in the page: checks for WebGL 2, shows the download's progress, hands the
// game its canvas, and on the first tap asks for full screen, landscape and sound.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');

  const problem = document.getElementById('problem');
  const problemAction = document.getElementById('problem-action');
  // The game's plain address: what a link without its options opens.
  const HOME = location.origin + location.pathname;

  // Every card speaks to a player on a phone: what happened, in plain words, and the one thing
  // to do about it (the console keeps the details for whoever looks there).
  function showProblem(text, action) {
    loading.hidden = true;
    document.getElementById('problem-text').textContent = text;
    problemAction.textContent = action.label;
    problemAction.onclick = action.run;
    problem.hidden = false;
  }
  const RESTART = {label: 'Restart', run: function () { location.reload(); }};
  const TRY_AGAIN = {label: 'Try again', run: function () { location.reload(); }};
  const OPEN_HOME = {label: 'Open Pocket Arena', run: function () { location.href = HOME; }};
  // Another browser is the way on, and it needs the address.
  function copyAddress() {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return TRY_AGAIN;
    return {label: 'Copy the address', run: function () {
      navigator.clipboard.writeText(HOME).then(function () { problemAction.textContent = 'Address copied'; },
                                               function () { /* the player can still copy it by hand */ });
    }};
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    showProblem('This browser cannot show the game\'s 3D picture. Open Pocket Arena in an ' +
                'up-to-date Chrome, Firefox or Safari.', copyAddress());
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

  // A link with options of its own (?scene=, ?seed=...) that the game cannot start with is a
  // bad link: the game says why in one console line, and the player gets the plain address.
  const linkAsked = args.length > 2;
  let stopped = false;
  function stop(text, action, detail) {
    if (stopped) return;
    stopped = true;
    if (detail) console.error('Pocket Arena stopped: ' + detail);
    showProblem(text, action);
  }
  const STOPPED = 'Pocket Arena stopped unexpectedly. Your progress is kept: restart to play on.';

  // The browser took the game's picture away (a phone short of memory does). The game pauses
  // and cancels the loss so that the picture may come back, which it mostly does within a
  // moment; when it does not, the card offers a restart.
  const SCREEN_BACK_MS = 5000;
  let screenTimer = 0;
  let screenCard = false;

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
    onAbort: function (what) { stop(STOPPED, RESTART, String(what)); },
    // Called by the game's loader (pre.js) when main returned an error before play began.
    paGameEnded: function () {
      if (linkAsked) stop('This link asks for something the game does not have.', OPEN_HOME);
      else stop('Pocket Arena could not start. Your progress is kept: restart to try again.', RESTART);
    },
    // Called by the game (engine/app/web/BrowserPage.cpp) when the picture goes and comes back.
    paScreenLost: function () {
      clearTimeout(screenTimer);
      screenTimer = setTimeout(function () {
        if (stopped) return;
        screenCard = true;
        showProblem('The phone needed its memory and took the game\'s picture away. Your ' +
                    'progress is kept: restart to play on.', RESTART);
      }, SCREEN_BACK_MS);
    },
    paScreenBack: function () {
      clearTimeout(screenTimer);
      if (screenCard) {
        screenCard = false;
        problem.hidden = true;
      }
    },
  };
  window.addEventListener('error', function (event) { stop(STOPPED, RESTART, event.message || 'a script error'); });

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
  script.onerror = function () {
    stop('The game could not be downloaded. Check the connection, then try again.', TRY_AGAIN,
         'pocket-arena.js could not be loaded');
  };
  document.body.appendChild(script);
})();
