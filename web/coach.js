// The coach under the picture: after each finished game (never during one),
// a table of what each of the player's rows was worth and a chart of the
// codes still possible after each row, the player's against the expert's.
// The review is made in a worker (coach_worker.js), so the game never waits.
(function () {
  'use strict';
  var worker = null, pending = {}, nextId = 1, shownFor = 0, gameNumber = 0;
  var box = document.createElement('section');
  box.id = 'coach';
  box.setAttribute('aria-label', 'Review of the last game');
  box.hidden = true;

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
  function pegs(list) {
    return list.map(function (p) { return p === 0 ? '-' : String(p); }).join('');
  }
  function cell(row, text, head) {
    var c = document.createElement(head ? 'th' : 'td');
    c.textContent = text;
    row.appendChild(c);
  }

  function chart(game) {
    var w = 300, h = 130, left = 36, bottom = 18;
    var canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    canvas.setAttribute('role', 'img');
    var total = Math.pow(game.colors, game.holes);
    var player = [total].concat(game.rows.map(function (r) { return r.after; }));
    var expert = [total].concat(game.expert_left);
    canvas.setAttribute('aria-label', 'Codes left after each row: you ' + player.join(', ') +
      (game.expert_left.length ? '; the expert ' + expert.join(', ') : ''));
    var g = canvas.getContext('2d');
    var rows = Math.max(player.length, expert.length) - 1 || 1;
    var top = Math.log10(total);
    function x(i) { return left + (w - left - 8) * i / rows; }
    function y(n) { return 6 + (h - bottom - 6) * (1 - Math.log10(Math.max(n, 1)) / top); }
    g.font = '10px sans-serif';
    g.fillStyle = '#aaa';
    g.strokeStyle = '#444';
    for (var p = 1; p <= total; p *= 10) {
      g.beginPath(); g.moveTo(left, y(p)); g.lineTo(w - 8, y(p)); g.stroke();
      g.fillText(String(p), 2, y(p) + 3);
    }
    for (var i = 0; i <= rows; i++) g.fillText(String(i), x(i) - 3, h - 4);
    function line(values, colour) {
      g.strokeStyle = colour;
      g.lineWidth = 2;
      g.beginPath();
      values.forEach(function (v, k) { if (k) g.lineTo(x(k), y(v)); else g.moveTo(x(k), y(v)); });
      g.stroke();
    }
    if (game.expert_left.length) line(expert, '#f90');
    line(player, '#5af');
    return canvas;
  }

  function show(game) {
    box.textContent = '';
    var title = document.createElement('p');
    title.textContent = 'Your last game (' + (game.mode === 'duel' ? 'Duel' : 'Solo') + ', ' + game.holes +
      ' holes, ' + game.colors + ' colours): ' + count(game.rows_used, 'row') +
      (game.code ? '; code ' + pegs(game.code) + ', which the expert would have found in ' +
        count(game.found_in, 'row') : '; code not shown') + '. Best row ' + game.best_row + ', weakest row ' + game.weakest_row + '.';
    box.appendChild(title);
    var table = document.createElement('table');
    var head = document.createElement('tr');
    ['row', 'guess', 'black', 'white', 'before', 'after', 'could be the code', 'bits', 'expert', 'mean left',
     'worst left'].forEach(function (t) { cell(head, t, true); });
    table.appendChild(head);
    game.rows.forEach(function (r, k) {
      var tr = document.createElement('tr');
      [k + 1, pegs(r.guess), r.black, r.white, r.before, r.after, r.fits ? 'yes' : 'no', r.bits.toFixed(2),
       pegs(r.expert.guess), r.expert.mean.toFixed(1), r.expert.worst].forEach(function (t) { cell(tr, t); });
      table.appendChild(tr);
    });
    box.appendChild(table);
    var legend = document.createElement('p');
    legend.innerHTML = 'Codes left after each row: <span style="color:#5af">you</span>' +
      (game.expert_left.length ? ', <span style="color:#f90">the expert on the same code</span>' : '');
    box.appendChild(legend);
    box.appendChild(chart(game));
    box.hidden = false;
    document.body.classList.add('reviewed');
  }

  window.codeferretCoach = {
    gameStarted: function () {
      gameNumber++;
      box.hidden = true;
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

  // Below the page, so the picture keeps its size: the page scrolls down to
  // the review once there is one.
  function place() {
    document.body.appendChild(box);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', place);
  else place();
})();
