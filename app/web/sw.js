// The game's service worker: keeps one build's files so the game starts with no network.
// Each build has its own cache, named after its content; a new build installs into a new
// cache while the old one still serves the open pages, and takes over at the next start,
// when the old cache is deleted. A page only ever gets files of one build.
'use strict';
const BUILD = '@ZAN_BUILD_ID@';
const CACHE = 'zandorinho-' + BUILD;
const FILES = [@ZAN_BUILD_FILES@];

self.addEventListener('install', (event) => {
  // 'reload': the files come from the network, not from the browser's HTTP cache (which may
  // still hold the previous build's).
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('zandorinho-') && name !== CACHE) await caches.delete(name);
    // Pages that have no worker yet (the first visit) are taken on: their files are this build's.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address carries options (?seed=3): the page is the same file.
    const hit = await cache.match(req, { ignoreSearch: req.mode === 'navigate' });
    if (hit) return hit;
    if (req.mode === 'navigate') {
      const page = await cache.match('index.html');
      if (page) return page;
    }
    return fetch(req);
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'build') event.source.postMessage({ build: BUILD });
});
