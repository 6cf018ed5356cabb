// The page's service worker: after one visit the whole page plays offline. Each build has its own
// cache, filled whole before this worker takes over; the old build's cache then goes as a whole,
// so a page never gets some files of one build and some of another.
'use strict';
const BUILD = '@FOOTCLINIC_PAGE_BUILD@';
const CACHE = 'footclinic-' + BUILD;
const FILES = [@FOOTCLINIC_PAGE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page has just fetched these: each is asked again only with its ETag, and the server's
    // 304 hands over the browser's copy, so nothing comes twice. The server is still asked, so an
    // old copy in the HTTP cache never puts an old file in the new build's cache.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('footclinic-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The address's options (?clock=manual, ?verbose=1) do not make another page.
    const hit = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return hit || fetch(request);
  })());
});
