// The coach under the picture: after each finished game (never during one),
// a table of what each of the player's rows was worth and a chart of the
// codes still possible after each row, the player's against the expert's.
// The review is made in a worker (coach_worker.js), so the game never waits.
// The line under the picture and the live region say when it is ready.
(function () {
  'use strict';
  var worker = null, pending = {}, nextId = 1, shownFor = 0, gameNumber = 0;
  // Its look, fetched with it after the first frame rather than before it.
  var look = document.createElement('link');
  look.rel = 'stylesheet';
  look.href = 'coach.css';
  document.head.appendChild(look);
  var box = document.createElement('section');
  box.id = 'coach';
  box.setAttribute('aria-label', 'Review of your last game');
  box.hidden = true;
  var ready = document.createElement('a');
  ready.id = 'review-ready';
  ready.href = '#coach';
  ready.hidden = true;
  ready.textContent = 'The review of your game is ready, under the picture \u2193';

  // The pegs' colours are the page's (coach.css: .peg.c1 to .c8).
  var PLAYER = '#1f5fd0', EXPERT = '#e07000';

  function ask(message) {
    if (!worker) {
      worker = new Worker('coach_worker.js');
      worker.onmessage = function (e) {
        var done = pending[e.data.id];
        delete pending[e.data.id];
        if (done) done(e.data.reply);
      };
    }
    return new Promise(function (resolve) {
      message.id = nextId++;
      pending[message.id] = resolve;
      worker.postMessage(message);
    });
  }

  function count(n, what) { return n + ' ' + what + (n === 1 ? '' : 's'); }
  function el(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  // A row of pegs drawn, with their names for a screen reader and a pointer's tooltip.
  function pegs(values, names) {
    var tray = el('span', 'pegs');
    tray.title = names.join(', ');
    values.forEach(function (v) {
      var peg = el('span', 'peg c' + (v >= 1 && v <= 8 ? v : 0));
      peg.setAttribute('aria-hidden', 'true');
      tray.appendChild(peg);
    });
    tray.appendChild(el('span', 'names', names.join(', ')));
    return tray;
  }
  function cell(row, content, head) {
    var c = document.createElement(head ? 'th' : 'td');
    if (typeof content === 'object') c.appendChild(content);
    else c.textContent = content;
    row.appendChild(c);
    return c;
  }

  // Drawn at the screen's own pixel density, as wide as the page allows.
  function chart(game) {
    var w = Math.max(240, Math.min(600, document.documentElement.clientWidth - 24)), h = 230;
    var left = 48, right = 12, top = 52, bottom = 40;
    var scale = window.devicePixelRatio || 1;
    var canvas = document.createElement('canvas');
    canvas.width = Math.round(w * scale);
    canvas.height = Math.round(h * scale);
    canvas.style.width = w + 'px';
    canvas.setAttribute('role', 'img');
    var total = game.codes_at_start || Math.pow(game.colors, game.holes);
    var player = [total].concat(game.rows.map(function (r) { return r.after; }));
    var expert = [total].concat(game.expert_left);
    canvas.setAttribute('aria-label', 'Chart of the codes still possible after each row: you ' + player.join(', ') +
      (game.expert_left.length ? '; the expert on the same code ' + expert.join(', ') : ''));
    var g = canvas.getContext('2d');
    g.scale(scale, scale);
    g.fillStyle = '#fff';
    g.fillRect(0, 0, w, h);
    var rows = Math.max(player.length, expert.length) - 1 || 1;
    var topLog = Math.log10(total);
    function x(i) { return left + (w - left - right) * i / rows; }
    function y(n) { return top + (h - bottom - top) * (1 - Math.log10(Math.max(n, 1)) / topLog); }
    g.fillStyle = '#000';
    g.font = 'bold 12px sans-serif';
    g.fillText('Codes still possible after each row', 6, 15);
    g.font = '11px sans-serif';
    function key(at, colour, text) {
      g.fillStyle = colour;
      g.fillRect(at, 24, 18, 3);
      g.fillStyle = '#000';
      g.fillText(text, at + 22, 29);
      return at + 30 + g.measureText(text).width;
    }
    var next = key(6, PLAYER, 'you');
    if (game.expert_left.length) key(next, EXPERT, 'the expert, on the same code');
    g.fillStyle = '#555';
    g.fillText('codes left', 6, top - 8);
    g.textAlign = 'center';
    g.fillText('rows played', left + (w - left - right) / 2, h - 4);
    g.strokeStyle = '#ddd';
    g.lineWidth = 1;
    function grid(x0, y0, x1, y1) { g.beginPath(); g.moveTo(x0, y0); g.lineTo(x1, y1); g.stroke(); }
    g.fillStyle = '#000';
    g.textAlign = 'right';
    // The start's true count on top, and each power of ten below it that has room.
    grid(left, y(total), w - right, y(total));
    g.fillText(String(total), left - 4, y(total) + 4);
    for (var p = 1; p < total; p *= 10) {
      grid(left, y(p), w - right, y(p));
      if (y(p) - y(total) >= 11) g.fillText(String(p), left - 4, y(p) + 4);
    }
    g.textAlign = 'center';
    for (var i = 0; i <= rows; i++) {
      grid(x(i), top, x(i), h - bottom);
      g.fillText(String(i), x(i), h - bottom + 14);
    }
    g.strokeStyle = '#000';
    grid(left, top, left, h - bottom);
    grid(left, h - bottom, w - right, h - bottom);
    function line(values, colour) {
      g.strokeStyle = colour;
      g.lineWidth = 2.5;
      g.beginPath();
      values.forEach(function (v, k) { if (k) g.lineTo(x(k), y(v)); else g.moveTo(x(k), y(v)); });
      g.stroke();
    }
    if (game.expert_left.length) line(expert, EXPERT);
    line(player, PLAYER);
    return canvas;
  }

  function rowTable(game) {
    var table = el('table');
    var head = document.createElement('tr');
    ['row', 'your guess', 'black', 'white', 'before', 'after', 'fits', 'bits'].forEach(function (t) { cell(head, t, true); });
    table.appendChild(head);
    game.rows.forEach(function (r, k) {
      var tr = document.createElement('tr');
      [k + 1, pegs(r.guess, r.guess_colours), r.black, r.white, r.before, r.after, r.fits ? 'yes' : 'no',
       r.bits.toFixed(2)].forEach(function (t) { cell(tr, t); });
      table.appendChild(tr);
      var sub = el('tr', 'expert');
      cell(sub, '');
      var what = cell(sub, el('span', '', 'the expert: '));
      what.colSpan = 7;
      what.appendChild(pegs(r.expert.guess, r.expert.guess_colours));
      what.appendChild(document.createTextNode(' mean left ' + r.expert.mean.toFixed(1) + ', worst left ' + r.expert.worst));
      table.appendChild(sub);
    });
    return table;
  }

  var MEANINGS = [
    ['before, after', 'codes still possible before the row, and after its score'],
    ['fits', 'yes when the row could have been the code'],
    ['bits', 'what the score told you: each bit halves the codes possible'],
    ['mean left', 'codes the expert\u2019s guess from there would leave, on average'],
    ['worst left', 'codes the expert\u2019s guess from there would leave, at worst'],
    ['best, weakest', 'the rows that told most and least (the row that found the code is not judged: ' +
      'it could not have done better)'],
  ];

  function show(game) {
    box.textContent = '';
    var title = el('p', 'summary', 'Your last game (' + (game.mode === 'duel' ? 'Duel' : 'Solo') + ', ' + game.holes +
      ' holes, ' + game.colors + ' colours): ' + count(game.rows_used, 'row') + '; ');
    if (game.code) {
      title.appendChild(document.createTextNode('the code was '));
      title.appendChild(pegs(game.code, game.code_colours));
      title.appendChild(document.createTextNode(', which the expert would have found in ' + count(game.found_in, 'row') + '.'));
    } else {
      title.appendChild(document.createTextNode('the code was not shown.'));
    }
    if (game.best_row) {
      title.appendChild(document.createTextNode(' Best row ' + game.best_row +
        (game.weakest_row ? ', weakest row ' + game.weakest_row : '') + '.'));
    }
    box.appendChild(title);
    box.appendChild(rowTable(game));
    var meanings = el('dl');
    MEANINGS.forEach(function (m) { meanings.appendChild(el('dt', '', m[0])); meanings.appendChild(el('dd', '', m[1])); });
    box.appendChild(meanings);
    box.appendChild(chart(game));
    box.hidden = false;
    ready.hidden = false;
    document.body.classList.add('reviewed');
    var aloud = document.getElementById('aloud');
    if (aloud) aloud.appendChild(el('p', '', 'The review of your game is ready, after the game\u2019s screen.'));
  }

  window.codeferretCoach = {
    gameStarted: function () {
      gameNumber++;
      box.hidden = true;
      ready.hidden = true;
      box.textContent = '';
      document.body.classList.remove('reviewed');
    },
    gameEnded: function (text) {
      var number = gameNumber;
      ask({ game: text }).then(function (reply) {
        // A game begun meanwhile hides the review until it ends.
        if (number !== gameNumber || !reply) return;
        shownFor = number;
        show(JSON.parse(reply).games[0]);
      });
    },
    // For the measuring script: "mean worst slowest_ms" of the expert.
    measure: function (holes, colors) { return ask({ measure: true, holes: holes, colors: colors }); },
    shownFor: function () { return shownFor; },
  };
  // The game tells the page a game has begun (8) and, once it is over, the
  // whole game as the coach reads it (9).
  window.codeferret.listeners.push(function (kind, text) {
    if (kind === 8) window.codeferretCoach.gameStarted();
    else if (kind === 9) window.codeferretCoach.gameEnded(text);
  });

  // Below the page, so the picture keeps its size: a line over the help
  // under the picture says when it is there, and leads to it.
  function place() {
    var bar = document.getElementById('bar');
    if (bar) bar.insertBefore(ready, bar.firstChild);
    document.body.appendChild(box);
    // Once the review is seen, the line gives the help back.
    if (window.IntersectionObserver) {
      new IntersectionObserver(function (seen) {
        if (seen[0].intersectionRatio > 0) ready.hidden = true;
      }, { rootMargin: '0px 0px -40px 0px' }).observe(box);
    }
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', place);
  else place();
})();
