// The coach's worker: reviews a finished game with the game's own solver in
// WebAssembly (codeferret-coach.js), away from the game's thread.
'use strict';
var ready = new Promise(function (resolve) {
  self.Module = { onRuntimeInitialized: resolve, noExitRuntime: true };
});
importScripts('codeferret-coach.js');
onmessage = function (e) {
  ready.then(function () {
    var m = e.data;
    var out = m.measure
      ? Module.ccall('cf_measure_expert', 'string', ['number', 'number'], [m.holes, m.colors])
      : Module.ccall('cf_review_game', 'string', ['string'], [m.game]);
    postMessage({ id: m.id, reply: out });
  });
};
