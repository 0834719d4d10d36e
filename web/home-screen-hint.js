// On an iPhone or iPad, Safari gives a page neither full screen nor a lasting hold on its
// storage (it may clear a site's data after a week without a visit); both come with "Add to
// Home Screen". Outside the home screen the page says so once, in a note the player dismisses;
// started from the home screen, it says nothing.
'use strict';

(function () {
  const SEEN = 'pocket-arena-home-screen-hint-seen';
  const hint = document.getElementById('home-screen-hint');
  const canvas = document.getElementById('canvas');

  // Only Apple's mobile Safari has navigator.standalone (true when started from the home
  // screen); an iPhone's browsers also lack full screen for anything but video.
  const standalone = navigator.standalone === true ||
    (window.matchMedia && window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches);
  const noFullscreen = typeof canvas.requestFullscreen !== 'function' &&
                       typeof canvas.webkitRequestFullscreen !== 'function';
  const safariOutside = navigator.standalone === false || noFullscreen;
  if (standalone || !safariOutside) return;

  let seen = false;
  try {
    seen = localStorage.getItem(SEEN) === '1';
  } catch (error) {
    // Storage turned off: the hint shows on each visit, which is the lesser harm.
  }
  if (seen) return;

  hint.hidden = false;
  document.getElementById('home-screen-hint-done').addEventListener('click', function () {
    hint.hidden = true;
    try {
      localStorage.setItem(SEEN, '1');
    } catch (error) {
      // As above.
    }
  });
})();
