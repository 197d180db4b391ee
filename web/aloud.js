// Told aloud: a live region under the picture says what a sighted player
// sees happen, for a screen reader: each row's guess by colour names and
// its score, the computer's rows in Duel, each message box's text and the
// help page's text when it is turned.
(function () {
  'use strict';
  var cf = window.codeferret;
  var log = document.getElementById('aloud');
  var KEEP = 40;
  // Peg values 1..9 as the palette shows them.
  var NAMES = ['', 'red', 'white', 'blue', 'green', 'brown', 'yellow', 'light red', 'light green', 'no peg'];

  function say(text) {
    var p = document.createElement('p');
    p.textContent = text;
    log.appendChild(p);
    while (log.childNodes.length > KEEP) log.removeChild(log.firstChild);
  }
  function plural(n, one, many) { return n + ' ' + (n === 1 ? one : many); }
  // The lines of a box or a page: blank and rule lines dropped.
  function lines(text) {
    return text.split('\n').map(function (l) { return l.replace(/\s+/g, ' ').trim(); })
      .filter(function (l) { return /[A-Za-z0-9]/.test(l); });
  }
  cf.listeners.push(function (kind, text) {
    var w = text.split(/\s+/);
    if (kind === 1) {
      say('New game: ' + w[0] + ' holes, ' + w[1] + ' colours, ' + (w[2] === 'duel' ? 'Duel' : 'Solo') + '.');
    } else if (kind === 2 || kind === 3) {
      var pegs = w.slice(1, w.length - 2).map(function (v) { return NAMES[+v] || v; });
      say((kind === 3 ? 'PC\u2019s row ' : 'row ') + w[0] + ': ' + pegs.join(', ') + ': ' +
        w[w.length - 2] + ' black, ' + w[w.length - 1] + ' white');
    } else if (kind === 4) {
      say(lines(text).join(' '));
    } else if (kind === 6) {
      say('Help page: ' + lines(text).join('\n'));
    }
  });
})();
