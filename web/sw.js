// Keeps the whole site in one cache per build, so the game starts and plays with no network.
// tools/web.sh fills in the build's name and its files with their SHA-256. The page registers this
// worker once it has every file and has put what it fetched into the build's cache, so installing
// takes those and asks the network only for what is missing. A new build installs beside the old
// one and takes over when no page of the old one is open, or when a page asks it to (the player
// took the new version); then the old cache goes: a page is always served one build's files.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'chainlings-' + BUILD;

async function digest(response) {
  const bytes = await response.arrayBuffer();
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

// FILE as this build has it: from the cache the page filled, else the browser's HTTP cache, else
// the server. A copy that is not this build's (an old build's left in a cache) is passed over.
async function keep(cache, [file, hash]) {
  const kept = await cache.match(file);
  if (kept && (await digest(kept.clone())) === hash) return;
  for (const mode of ['force-cache', 'no-cache']) {
    const response = await fetch(new Request(file, { cache: mode }));
    if (response.ok && (await digest(response.clone())) === hash) {
      await cache.put(file, response);
      return;
    }
  }
  throw new Error(`${file} on the server is not build ${BUILD}'s`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    for (const file of FILES) await keep(cache, file);
  }));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('chainlings-') && name !== CACHE).map((name) => caches.delete(name))))
    // The first visit's page, which has this build's files already, is served from here from now on.
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
