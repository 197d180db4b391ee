// The coach's worker: reviews a finished game with the game's own solver in
// WebAssembly (codeferret-coach.js), away from the game's thread.
'use strict';
var started = new Promise(function (resolve) {
  self.Module = { onRuntimeInitialized: resolve, noExitRuntime: true };
});
importScripts('codeferret-coach.js');
// The expert's opening books, fetched with the worker (kept for play
// without the network like it); a book that cannot be fetched is searched
// afresh, guess by guess.
var ready = started.then(function () {
  return Promise.all([[4, 6], [4, 7], [4, 8], [5, 6], [5, 7], [5, 8]].map(function (s) {
    return fetch('expert-' + s[0] + 'x' + s[1] + '.book')
      .then(function (r) { return r.ok ? r.arrayBuffer() : null; })
      .then(function (bytes) {
        if (!bytes) return;
        var at = Module.ccall('cf_book_room', 'number', ['number', 'number', 'number'], [s[0], s[1], bytes.byteLength]);
        if (!at) return;
        Module.HEAPU8.set(new Uint8Array(bytes), at);
        Module.ccall('cf_use_book', 'number', ['number', 'number'], [s[0], s[1]]);
      })
      .catch(function () {});
  }));
});
onmessage = function (e) {
  ready.then(function () {
    var m = e.data;
    var out = m.measure
      ? Module.ccall('cf_measure_expert', 'string', ['number', 'number'], [m.holes, m.colors])
      : Module.ccall('cf_review_game', 'string', ['string'], [m.game]);
    postMessage({ id: m.id, reply: out });
  });
};
