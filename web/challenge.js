// Challenge a friend: a player picks the holes, the colours and a code, and
// gets a link (?challenge=TOKEN) that starts a Solo game hiding that code,
// the game otherwise as ever. When that game ends the page shows a result to
// send back, the scores only, with a link to make a challenge in return.
// The program makes and checks the token (platform/recording/challenge.h);
// nothing leaves the player's machine but what the player sends.
(function () {
  'use strict';
  var cf = window.codeferret;
  var params = new URLSearchParams(location.search);
  var $ = function (id) { return document.getElementById(id); };
  // Peg values 1..8 as the palette shows them.
  var COLOURS = [null, ['red', '#aa0000'], ['white', '#ffffff'], ['blue', '#0000aa'], ['green', '#00aa00'],
    ['black', '#000000'], ['yellow', '#ffff55'], ['light red', '#ff5555'], ['light green', '#55ff55']];
  cf.challenge = { token: null, refused: null, share: null };

  var line = $('challenge-line');
  function tell(text) { line.textContent = text; }
  function here(query) { return location.origin + location.pathname + query; }

  // ---- playing a friend's challenge --------------------------------------
  var token = params.get('challenge');
  if (token !== null) {
    cf.settings.challenge = token;
    cf.challenge.token = token;
    tell('A friend\u2019s challenge: the first Solo game hides the code they set. Press START Game to play it.');
  }
  cf.challengeRefused = function (why) {
    cf.challenge.refused = why;
    tell('This challenge link does not work (' + why + '); an ordinary game starts.');
  };

  var game = null, done = false;
  cf.listeners.push(function (kind, text) {
    if (done) return;
    var w = text.split(/\s+/);
    if (kind === 1) {
      game = w[3] === 'challenge' ? { holes: +w[0], colours: +w[1], rows: [] } : null;
    } else if (kind === 2 && game) {
      game.rows.push([+w[w.length - 2], +w[w.length - 1]]);
    } else if (kind === 5 && game && text !== '9') {
      // 8: found; 10: stopped; 11: out of rows.
      done = true;
      finish(text);
    }
  });

  // The squares of the day's result (codeferret.scoreSquares, web/page.js).
  function squares(r, holes) { return cf.scoreSquares(r[0], r[1], holes); }
  function finish(how) {
    var n = game.rows.length, rows = n + (n === 1 ? ' row' : ' rows');
    var outcome = how === '8' ? 'Found in ' + rows : how === '11' ? 'Not found in ' + rows : 'Stopped after ' + rows;
    var share = ['Codeferret challenge', game.holes + ' holes, ' + game.colours + ' colours, Solo', outcome]
      .concat(game.rows.map(function (r) { return squares(r, game.holes); }))
      .concat(['Your turn: ' + here('?make-challenge')]).join('\n');
    cf.challenge.share = share;
    $('challenge-result').hidden = false;
    $('challenge-result-text').textContent = share;
    tell('Your result, to send back: the scores only, never the colours.');
  }

  // ---- making one -------------------------------------------------------
  var form = $('challenge-form');
  function chosen(name) { return +form.elements[name].value; }
  function drawPegs() {
    var holes = chosen('holes'), colours = chosen('colours'), box = $('challenge-pegs');
    var before = [].map.call(box.querySelectorAll('select'), function (s) { return +s.value; });
    box.textContent = '';
    for (var h = 1; h <= holes; h++) {
      var label = document.createElement('label');
      var swatch = document.createElement('span');
      swatch.className = 'swatch';
      var pick = document.createElement('select');
      pick.name = 'peg' + h;
      pick.setAttribute('aria-label', 'hole ' + h);
      for (var c = 1; c <= colours; c++) {
        var o = document.createElement('option');
        o.value = String(c);
        o.textContent = COLOURS[c][0];
        pick.appendChild(o);
      }
      var keep = before[h - 1];
      pick.value = String(keep && keep <= colours ? keep : h);
      label.appendChild(document.createTextNode(h + ' '));
      label.appendChild(swatch);
      label.appendChild(pick);
      box.appendChild(label);
    }
    paint();
  }
  function paint() {
    [].forEach.call($('challenge-pegs').querySelectorAll('label'), function (l) {
      l.querySelector('.swatch').style.background = COLOURS[+l.querySelector('select').value][1];
    });
    $('challenge-link').value = '';
    $('challenge-made').hidden = true;
  }
  form.addEventListener('change', function (ev) {
    if (ev.target.name === 'holes' || ev.target.name === 'colours') drawPegs();
    else paint();
  });
  // The program's own maker: a token the desktop game and the runner take too.
  function makeToken(holes, colours, pegs) {
    var make = window.Module && Module._cf_make_challenge;
    if (!make) return '';
    var salt = new Uint8Array(1);
    if (window.crypto && crypto.getRandomValues) crypto.getRandomValues(salt);
    var at = make(holes, colours, pegs[0], pegs[1], pegs[2], pegs[3], pegs[4] || 0, salt[0]), s = '';
    for (var heap = Module.HEAPU8; heap[at]; at++) s += String.fromCharCode(heap[at]);
    return s;
  }
  form.addEventListener('submit', function (ev) {
    ev.preventDefault();
    var holes = chosen('holes'), pegs = [];
    for (var h = 1; h <= holes; h++) pegs.push(chosen('peg' + h));
    var made = makeToken(holes, chosen('colours'), pegs);
    if (!made) { $('challenge-note').textContent = 'The game is still loading: try again in a moment.'; return; }
    $('challenge-link').value = here('?challenge=' + made);
    $('challenge-made').hidden = false;
    $('challenge-share').hidden = !navigator.share;
    $('challenge-note').textContent = '';
    $('challenge-link').select();
  });
  function open() {
    $('challenge-maker').hidden = false;
    drawPegs();
    form.elements.holes.focus();
  }
  $('challenge-open').addEventListener('click', open);
  $('challenge-close').addEventListener('click', function () {
    $('challenge-maker').hidden = true;
    $('challenge-open').focus();
  });
  if (params.has('make-challenge') || cf.makerAsked) open();

  function copyButton(button, text, note) {
    button.addEventListener('click', function () {
      var said = function (what) { note.textContent = what; };
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(text()).then(function () { said('Copied.'); }, function () { said('Select the text to copy it.'); });
      else said('Select the text to copy it.');
    });
  }
  copyButton($('challenge-copy'), function () { return $('challenge-link').value; }, $('challenge-note'));
  copyButton($('challenge-result-copy'), function () { return cf.challenge.share; }, $('challenge-result-note'));
  $('challenge-share').addEventListener('click', function () {
    navigator.share({ title: 'Codeferret challenge', text: 'Break my code:', url: $('challenge-link').value })
      .catch(function () { /* the player closed the sheet */ });
  });
})();
