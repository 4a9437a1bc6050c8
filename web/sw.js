// Keeps the whole site in one cache per build, so the game starts and plays with no network.
// tools/web.sh fills in the build's name and its files. A new build installs beside the old one
// and takes over only when no page of the old one is open, then drops the old cache: a page is
// always served one build's files, never a mix.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'chainlings-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    // Straight from the server: a file the browser's HTTP cache still holds may be an old build's.
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('chainlings-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
