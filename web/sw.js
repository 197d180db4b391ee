// The page's files kept for play without the network: every file of the
// site is put in a cache named after a hash of all of them, made when the
// page is built (tools/generate/make_worker.cmake fills in VERSION, FILES,
// LATER and HASHES). FILES are kept when this worker is installed; LATER (the coach's
// worker, which the page starts only after a finished game, and the
// licence) when the page first asks for them, so a first visit does not
// download them, and only when they are this build's (their SHA-256 is in
// HASHES): a page never runs with another build's files. A new build's
// worker waits until no page of the old one is open, or until the page's
// "A new version is ready: reload" asks it to take over; only then does it
// drop the old cache.
'use strict';
var VERSION = '__VERSION__';
var FILES = [__FILES__];
var LATER = [__LATER__];
var HASHES = {__HASHES__};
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
  }));
});

// The page's "reload" to a new version.
self.addEventListener('message', function (ev) {
  if (ev.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', function (ev) {
  ev.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('codeferret-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
}

// A later file from the server, kept and given only when it is this
// build's; another build's is refused (503), never mixed with this page.
function fetchLater(cache, url, name) {
  return fetch(new Request(url, { cache: 'no-cache', credentials: 'same-origin' })).then(function (r) {
    if (!r.ok) return r;
    return r.arrayBuffer().then(function (body) {
      return crypto.subtle.digest('SHA-256', body).then(function (sum) {
        if (hex(sum) !== HASHES[name])
          return new Response('', { status: 503, statusText: 'another build of the page' });
        var kept = new Response(body, { status: r.status, statusText: r.statusText, headers: r.headers });
        return cache.put(url, kept.clone()).then(function () { return kept; });
      });
    });
  });
}

// The page at any query string (?seed=, ?daily...) is index.html; every
// other file is itself, from the cache or the server, and one the server
// does not have stays missing.
self.addEventListener('fetch', function (ev) {
  var req = ev.request, url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== location.origin) return;
  var scope = self.registration.scope, page = new URL('index.html', scope).href;
  var bare = url.origin + url.pathname;
  var isPage = req.mode === 'navigate' && (bare === page || bare === scope);
  var key = isPage ? page : bare;
  ev.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: isPage }).then(function (hit) {
      if (hit) return hit;
      var later = LATER.filter(function (f) { return new URL(f, scope).href === bare; })[0];
      if (later) return fetchLater(cache, bare, later);
      return fetch(req);
    });
  }));
});
