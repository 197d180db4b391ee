// Touch on the page: a tap is a click where the finger touches (the
// driver's pointer goes there first, then the left button goes down and
// up); a finger that moves drags the pointer along and clicks nothing. While
// the game has the finger the page neither scrolls, zooms, selects text nor
// opens its long-press menu. A tap between the game's places goes to the
// nearest.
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
  // A tap that lands beside every place the game takes clicks at goes to
  // the nearest one, when it is at most REACH_PX (CSS px) away: the gaps
  // between places are shared out between them. The places are the game's
  // own (web/places.js, made from input/screen_places.h); the board's
  // follow the last game's settings.
  var REACH_PX = 24;
  var P = window.codeferretPlaces;
  var board = { holes: 4, duel: true };
  cf.listeners.push(function (kind, text) {
    if (kind !== 1) return;
    var w = text.split(' ');
    board = { holes: +w[0], duel: w[2] === 'duel' };
  });
  function places() {
    var list = ['kOkButton', 'kRandomButton', 'kScoreButton', 'kHelpButton', 'kSetupButton', 'kStartButton',
      'kStopButton', 'kExitButton', 'kPaletteArea', 'kSetupBarHoles', 'kSetupBarColours', 'kSetupBarMode']
      .map(function (name) { return P[name]; });
    var width = board.holes * (board.holes === 4 ? P.kHoleSpacingFour : P.kHoleSpacingFive) + (board.holes === 4 ? 10 : 0);
    // Rows 1 to 10 of the player's board, and in Duel row 11 of the
    // computer's, the hidden code's, as the table's RowBand lays them.
    function rows(o, first, last) {
      return [o[0] + P.kRowBandLeft, o[1] + P.kRowBandTop + P.kRowPitch * (first - 1), o[0] + width - 1,
        o[1] + P.kRowBandTop + P.kRowPitch * last];
    }
    list.push(rows(board.duel ? P.kPlayerBoardOriginDuel : P.kPlayerBoardOriginSolo, 1, 10));
    if (board.duel) list.push(rows(P.kComputerBoardOrigin, 11, 11));
    return list;
  }
  // The screen point a tap at page point (x, y) goes to: the screen pixel
  // under it (in the bars, the nearest edge's), or the nearest point of the
  // nearest place within reach, by the distance on the page.
  cf.tapPlace = function (x, y) {
    var c = canvas.getBoundingClientRect();
    var sx = c.width / W, sy = c.height / H;
    var p = [Math.floor((x - c.left) / sx), Math.floor((y - c.top) / sy)];
    var under = [Math.min(W - 1, Math.max(0, p[0])), Math.min(H - 1, Math.max(0, p[1]))];
    if (!P) return under;
    var best = null, bestD = Infinity;
    var list = places();
    for (var i = 0; i < list.length; i++) {
      var r = list[i];
      var qx = Math.min(r[2], Math.max(r[0], p[0])), qy = Math.min(r[3], Math.max(r[1], p[1]));
      var d = Math.hypot((qx - p[0]) * sx, (qy - p[1]) * sy);
      if (d === 0) return under;
      if (d < bestD) { bestD = d; best = [qx, qy]; }
    }
    return bestD <= REACH_PX ? best : under;
  };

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
    var q = cf.tapPlace(t.clientX, t.clientY);
    if (q[0] !== p[0] || q[1] !== p[1]) cf.input.queue([3, q[0], q[1], 0]);
    p = q;
    cf.input.queue([4, p[0], p[1], 1]);
    cf.input.queue([4, p[0], p[1], 0]);
  }
  stage.addEventListener('touchend', function (ev) { lift(ev, false); }, { passive: false });
  stage.addEventListener('touchcancel', function (ev) { lift(ev, true); }, { passive: false });
})();
