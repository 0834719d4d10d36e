// Linked as a JavaScript library (--js-library) of the game's browser build.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas at CSS pixels times this ratio. A phone's screen has up to 3.5 device
  // pixels per CSS pixel, and a frame at 3x costs about 3.7x one at 1x, for a picture a player
  // cannot tell from 2x at arm's length: the ratio is capped (Module.paMaxPixelRatio, default 2).
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Module['paMaxPixelRatio'] || 2;
    return Math.min(ratio, cap);
  }
});
