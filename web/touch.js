// Touch on the page: a tap is a click where the finger touches (the
// driver's pointer goes there first, then the left button goes down and
// up); a finger that moves drags the pointer along and clicks nothing. While
// the game has the finger the page neither scrolls, zooms, selects text nor
// opens its long-press menu.
(function () {
  'use strict';
  var cf = window.codeferret;
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('screen');
  var W = 640, H = 350;
  var SLOP_PX = 10; // a finger that stays this close is a tap
  var finger = null; // { id, x0, y0, dragged }

  // The screen pixel under a point of the page, with the fraction of a page
  // pixel a touch carries; points in the bars go to the nearest edge.
  function screenPoint(t) {
    var r = canvas.getBoundingClientRect();
    var x = Math.floor((t.clientX - r.left) * W / r.width);
    var y = Math.floor((t.clientY - r.top) * H / r.height);
    return [Math.min(W - 1, Math.max(0, x)), Math.min(H - 1, Math.max(0, y))];
  }
  function find(list) {
    for (var i = 0; i < list.length; i++) if (finger && list[i].identifier === finger.id) return list[i];
    return null;
  }
  function moveTo(t) {
    var p = screenPoint(t);
    cf.input.queue([3, p[0], p[1], 0]);
    return p;
  }
  stage.addEventListener('touchstart', function (ev) {
    ev.preventDefault(); // no mouse events made up from it, no scroll or zoom
    canvas.focus();
    if (finger) return; // one finger plays
    var t = ev.changedTouches[0];
    finger = { id: t.identifier, x0: t.clientX, y0: t.clientY, dragged: false };
    moveTo(t);
  }, { passive: false });
  stage.addEventListener('touchmove', function (ev) {
    ev.preventDefault();
    var t = find(ev.changedTouches);
    if (!t) return;
    if (Math.abs(t.clientX - finger.x0) > SLOP_PX || Math.abs(t.clientY - finger.y0) > SLOP_PX) finger.dragged = true;
    moveTo(t);
  }, { passive: false });
  function lift(ev, cancelled) {
    var t = find(ev.changedTouches);
    if (!t) return;
    ev.preventDefault();
    var tap = !finger.dragged && !cancelled;
    finger = null;
    // Sound may start only in a handler of the finger's lifting.
    cf.input.startAudio();
    if (!tap) return;
    var p = moveTo(t);
    cf.input.queue([4, p[0], p[1], 1]);
    cf.input.queue([4, p[0], p[1], 0]);
  }
  stage.addEventListener('touchend', function (ev) { lift(ev, false); }, { passive: false });
  stage.addEventListener('touchcancel', function (ev) { lift(ev, true); }, { passive: false });
})();
