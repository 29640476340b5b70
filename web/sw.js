// The offline copy of the page: every file of one build in a cache named by its content's
// version, so a phone with no signal plays from it. scripts/make-service-worker.mjs writes the
// version and the files in. A new build's worker caches its own files whole, takes over at
// once and drops every older cache: no visit mixes two builds. Only these files are cached;
// the save lives in IndexedDB, which no fetch reaches.
var VERSION = "/*VERSION*/";
var FILES = /*FILES*/[];
var CACHE = "dicetower-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "reload" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf("dicetower-") === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  if (url.origin !== location.origin) return;
  var scope = new URL(self.registration.scope).pathname;
  var name = url.pathname.indexOf(scope) === 0 ? url.pathname.slice(scope.length) : null;
  if (name === "" || request.mode === "navigate") name = "index.html";
  if (FILES.indexOf(name) < 0) return;  // not the page's: the network as usual
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The server varies its bytes by Accept-Encoding; the cache holds the decoded file.
    return cache.match(name, { ignoreVary: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
