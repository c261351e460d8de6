"use strict";
// Keeps the page's files in a cache named by the build's content, so that the page plays offline
// after one visit. A new build's worker keeps its files beside the old ones and takes over once no
// page of the old build is open, so that no page mixes the two; then it deletes the old cache.
const cacheName = "asteroids-SITE_HASH";
const files = [/* SITE_FILES */];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(files)));
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page itself, whatever its settings, for a navigation; the file asked for otherwise.
self.addEventListener("fetch", event => {
  if (event.request.method !== "GET") return;
  const key = event.request.mode === "navigate" ? "index.html" : event.request;
  event.respondWith(caches.open(cacheName)
                        .then(cache => cache.match(key))
                        .then(cached => cached || fetch(event.request)));
});
