// Linked as a JavaScript library (--js-library) of the game's browser build: the files the data
// package leaves out (the music) are fetched from beside the page when the game first asks for
// them (engine/audio/web/LateClip.cpp), and written into the file system where the game reads
// its assets. The fetch goes through the service worker, which keeps them for offline play.
mergeInto(LibraryManager.library, {
  $paLateFiles: {keeping: false},

  // 0 while the file is on its way, 1 once it is in the file system, -1 when it could not be
  // had; a failure is forgotten once reported, so that the next ask fetches again.
  pa_late_file__deps: ['$FS', '$paLateFiles'],
  pa_late_file: function (urlPointer, pathPointer) {
    // Once the first track is here, the service worker is asked to fetch the others, one at a
    // time, so that every level has its music offline; not when the player asked to save data.
    function keepTheRest() {
      if (paLateFiles.keeping || typeof navigator === 'undefined' || !('serviceWorker' in navigator)) return;
      if (navigator.connection && navigator.connection.saveData) return;
      paLateFiles.keeping = true;
      navigator.serviceWorker.ready.then(function (registration) {
        if (registration.active) registration.active.postMessage({type: 'pocket-arena-keep-music'});
      });
    }
    var url = UTF8ToString(urlPointer);
    var path = UTF8ToString(pathPointer);
    var state = paLateFiles[url];
    if (state === undefined) {
      paLateFiles[url] = 0;
      fetch(url, {credentials: 'same-origin'}).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        // Written under another name and renamed, so that the game never reads half a file.
        FS.writeFile(path + '.part', new Uint8Array(bytes));
        FS.rename(path + '.part', path);
        paLateFiles[url] = 1;
        keepTheRest();
      }).catch(function (error) {
        console.warn('Pocket Arena: ' + url + ' could not be fetched (' + error.message + '); the game goes on without it');
        paLateFiles[url] = -1;
      });
      return 0;
    }
    if (state < 0) delete paLateFiles[url];
    return state;
  }
});
