// After the game has started, the page's files are kept for play without
// the network (web/sw.js); nothing competes with the first frame for them.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  function register() {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline play: ' + e); });
  }
  window.addEventListener('load', function () {
    if (window.requestIdleCallback) requestIdleCallback(register, { timeout: 3000 });
    else setTimeout(register, 1000);
  });
})();
