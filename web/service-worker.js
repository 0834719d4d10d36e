// Keeps this build's files so that the game starts with no network after the first visit.
// The build writes in the list of files, a cache name made from their contents and the build id
// it stamped into the game's script, program and data: a new build is a new cache, kept only
// once every file of it is here and all three carry this id, and the old cache is dropped only
// then. A set that mixes two builds (a server swapping builds while this installs) is refused
// and the cache that works stays.
'use strict';

const CACHE = '@CACHE_NAME@';
const BUILD = '@BUILD_ID@';
// What the page needs before the game starts.
const FILES = @FILES@;
// The music: fetched when a level first plays it, kept from then on; once the game runs, the
// page asks for the rest to be fetched (one at a time) so that every level has its music offline.
const LATER = @LATE_FILES@;

const PROGRAM = './pocket-arena.wasm';
const DATA = './pocket-arena.data';
const SCRIPT = './pocket-arena.js';

function tail(bytes, length) {
  return String.fromCharCode.apply(null, new Uint8Array(bytes, Math.max(0, bytes.byteLength - length)));
}

// The program ends with its "pa-build" section and the data with its /build-id file, both the
// id's bytes; the script holds the id where the page's check compares it.
function carriesBuild(file, bytes) {
  if (file === PROGRAM || file === DATA) return tail(bytes, BUILD.length) === BUILD;
  if (file === SCRIPT) return new TextDecoder().decode(bytes).indexOf(BUILD) >= 0;
  return true;
}

// Every file fetched before any is kept. `no-cache` revalidates what the page has just
// downloaded instead of fetching it again: an unchanged file comes from the browser's HTTP cache.
async function fetchBuild() {
  const fetched = await Promise.all(FILES.map(async function (file) {
    const response = await fetch(new Request(file, {cache: 'no-cache'}));
    if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
    if (file === PROGRAM || file === DATA || file === SCRIPT) {
      const bytes = await response.clone().arrayBuffer();
      if (!carriesBuild(file, bytes)) throw new Error(file + ' is not of build ' + BUILD);
    }
    return [file, response];
  }));
  const cache = await caches.open(CACHE);
  await Promise.all(fetched.map(function (entry) { return cache.put(entry[0], entry[1]); }));
}

self.addEventListener('install', function (event) {
  event.waitUntil(fetchBuild().then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys()
    .then(function (names) {
      return Promise.all(names
        .filter(function (name) { return name.startsWith('pocket-arena-') && name !== CACHE; })
        .map(function (name) { return caches.delete(name); }));
    })
    .then(function () { return self.clients.claim(); }));
});

const laterUrls = new Set(LATER.map(function (file) { return new URL(file, self.location).href; }));
const inFlight = new Map();

// A late file from the network, kept in the cache once it is whole; two asks share one fetch.
function fetchAndKeep(cache, url) {
  if (!inFlight.has(url)) {
    inFlight.set(url, fetch(url).then(async function (response) {
      if (response.ok) await cache.put(url, response.clone());
      return response;
    }).finally(function () { inFlight.delete(url); }));
  }
  return inFlight.get(url).then(function (response) { return response.clone(); });
}

// This build's own files come from the cache, the music once it has been fetched; anything else
// goes to the network as usual.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: request.mode === 'navigate'}).then(function (hit) {
      if (hit) return hit;
      const url = new URL(request.url);
      url.search = '';
      if (laterUrls.has(url.href)) return fetchAndKeep(cache, url.href);
      return fetch(request);
    });
  }));
});

// The page asks, once the game runs, for the music it has not played yet.
self.addEventListener('message', function (event) {
  if (!event.data || event.data.type !== 'pocket-arena-keep-music') return;
  event.waitUntil(caches.open(CACHE).then(async function (cache) {
    for (const url of laterUrls) {
      if (!(await cache.match(url))) {
        try {
          await fetchAndKeep(cache, url);
        } catch (error) {
          return;  // offline again: the rest comes when a level plays it
        }
      }
    }
  }));
});
