// After the game has started, the page's files are kept for play without
// the network (web/sw.js); nothing competes with the first frame for them.
// A new build's worker waits while this page is open: the page says "A new
// version is ready: reload", and the button lets it take over and reloads.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  var asked = false;
  function offer(reg) {
    var box = document.getElementById('update');
    if (!box || !navigator.serviceWorker.controller) return;
    box.hidden = false;
    document.getElementById('reload').onclick = function () {
      if (!reg.waiting) { location.reload(); return; }
      asked = true;
      reg.waiting.postMessage('take over');
    };
  }
  function watch(reg, worker) {
    if (!worker) return;
    worker.addEventListener('statechange', function () { if (worker.state === 'installed') offer(reg); });
  }
  // Only the page that asked reloads when the new version takes over.
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (asked) { asked = false; location.reload(); }
  });
  function register() {
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      if (reg.waiting) offer(reg);
      watch(reg, reg.installing);
      reg.addEventListener('updatefound', function () { watch(reg, reg.installing); });
    }).catch(function (e) { console.warn('no offline play: ' + e); });
  }
  function whenIdle() {
    if (window.requestIdleCallback) requestIdleCallback(register, { timeout: 3000 });
    else setTimeout(register, 1000);
  }
  // Loaded after the first frame (web/start.js), most often after the load.
  if (document.readyState === 'complete') whenIdle();
  else window.addEventListener('load', whenIdle);
})();
