// Keeps this build's files so that the game starts with no network after the first visit.
// The build writes in the list of files and a cache name made from their contents: a new build
// is a new cache, and the old one is dropped once the new one is complete.
'use strict';

const CACHE = '@CACHE_NAME@';
const FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE)
    .then(function (cache) { return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: 'reload'}); })); })
    .then(function () { return self.skipWaiting(); }));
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

// This build's own files come from the cache; anything else goes to the network as usual.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: request.mode === 'navigate'}).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
