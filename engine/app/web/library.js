// Linked as a JavaScript library (--js-library) of the game's browser build.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas at CSS pixels times this ratio. A phone's screen has up to 3.5 device
  // pixels per CSS pixel, and a frame at 3x costs about 3.7x one at 1x, for a picture a player
  // cannot tell from 2x at arm's length: the ratio is capped (Module.paMaxPixelRatio, default 2).
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Module['paMaxPixelRatio'] || 2;
    return Math.min(ratio, cap);
  },

  // A file of the page's file system handed to the browser as a download (the recording of a
  // run, engine/platform/web/BrowserRecordingDownload.cpp): its bytes as they are now, in a
  // Blob behind a link with `download` set, clicked for the player. The Blob's address is let
  // go a minute later, long after the browser has taken the file.
  pa_offer_download__deps: ['$FS'],
  pa_offer_download: function (path, name) {
    var bytes = FS.readFile(UTF8ToString(path));
    var url = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
    var link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    Module['paDownloads'] = (Module['paDownloads'] || 0) + 1;
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }
});
