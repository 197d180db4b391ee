// The page's files kept for play without the network: every file of the
// site is put in a cache named after a hash of all of them, made when the
// page is built (tools/generate/make_worker.cmake fills in VERSION, FILES and LATER).
// FILES are kept when this worker is installed; LATER (the coach's worker,
// which the page starts only after a finished game) when the page first
// asks for them, so a first visit does not download them. A visit after a
// new build fetches this script anew, caches the new files and drops the
// old cache; the visit after that plays the new version.
'use strict';
var VERSION = '__VERSION__';
var FILES = [__FILES__];
var LATER = [__LATER__];
var CACHE = 'codeferret-' + VERSION;

self.addEventListener('install', function (ev) {
  // The first time, from the browser's own cache where this visit left
  // them, so the files are not downloaded twice; a new version asks the
  // server for every file, lest an old one be kept under the new name.
  ev.waitUntil(caches.keys().then(function (names) {
    var update = names.some(function (n) { return n.indexOf('codeferret-') === 0; });
    var mode = update ? 'no-cache' : 'force-cache';
    return Promise.all([caches.open(CACHE), self.clients.matchAll({ type: 'window', includeUncontrolled: true })])
      .then(function (found) {
        var cache = found[0], page = new URL('index.html', self.registration.scope).href;
        // The page itself the browser keeps under the address it was
        // visited at, query string and all.
        var visited = found[1].map(function (c) { return c.url; }).filter(function (u) {
          var bare = u.split(/[?#]/)[0];
          return bare === page || bare === self.registration.scope;
        })[0];
        return Promise.all(FILES.map(function (f) {
          var from = f === 'index.html' && visited && !update ? visited : f;
          return fetch(new Request(from, { cache: mode })).then(function (r) {
            if (!r.ok) throw new Error(f + ': ' + r.status);
            return cache.put(f, r);
          });
        }));
      });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (ev) {
  ev.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('codeferret-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page at any query string (?seed=, ?daily...) is index.html.
self.addEventListener('fetch', function (ev) {
  var req = ev.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== location.origin) return;
  var key = req.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : req.url;
  ev.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: req.mode === 'navigate' }).then(function (hit) {
      if (hit) return hit;
      var later = LATER.some(function (f) { return new URL(f, self.registration.scope).href === req.url; });
      return fetch(req).then(function (r) {
        if (later && r.ok) return cache.put(req.url, r.clone()).then(function () { return r; });
        return r;
      });
    });
  }));
});
