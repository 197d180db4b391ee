// Told aloud: a live region under the picture says what a sighted player
// sees happen, for a screen reader: the title's and the welcome's texts,
// each row's guess by colour names and its score, the computer's rows in
// Duel, each message box's text, the help page's text when it is turned, the
// codes as they are hidden and shown, and, in keyboard mode, what lies under
// the cursor as it moves, the colour chosen and each peg placed. Other
// scripts of the page say their own lines with codeferret.say(text) (the
// coach, web/coach.js, says when its review is ready).
(function () {
  'use strict';
  var cf = window.codeferret;
  var log = document.getElementById('aloud');
  var KEEP = 40;
  // Peg values 1..9 as the palette shows them (value 5 is drawn black).
  var NAMES = ['', 'red', 'white', 'blue', 'green', 'black', 'yellow', 'light red', 'light green', 'No Peg'];

  function say(text) {
    var p = document.createElement('p');
    p.textContent = text;
    log.appendChild(p);
    while (log.childNodes.length > KEEP) log.removeChild(log.firstChild);
  }
  cf.say = say;
  function name(v) { return NAMES[+v] || String(v); }
  function peg(v) { return +v === 0 ? 'empty' : name(v); }
  // The lines of a box or a page: blank and rule lines dropped.
  function lines(text) {
    return text.split('\n').map(function (l) { return l.replace(/\s+/g, ' ').trim(); })
      .filter(function (l) { return /[A-Za-z0-9]/.test(l); });
  }
  var SETUP = { holes: ' holes', colours: ' colours', mode: '' };
  function cursorOn(w) {
    switch (w[0]) {
      case 'button': return w.slice(1).join(' ') + ' button';
      case 'palette': return 'palette: ' + name(w[1]);
      case 'row': return 'row ' + w[1] + ', hole ' + w[2] + ': ' + peg(w[3]);
      case 'hidden': return 'your hidden code, hole ' + w[1] + ': ' + peg(w[2]);
      case 'setup': {
        var what = w[1] === 'mode' ? (w[2] === 'solo' ? 'Solo' : 'Duel') : w[2] + SETUP[w[1]];
        return 'Setup: ' + what + (w[3] === '1' ? ', chosen' : '');
      }
      case 'yesno':
        return w[1] === 'yes' ? 'YES: Enter goes on alone; the right arrow moves to NO'
          : 'NO: Enter ends the game and shows the PC\u2019s code; the left arrow moves to YES';
      default: return 'nothing here';
    }
  }
  cf.listeners.push(function (kind, text) {
    var w = text.split(/\s+/);
    if (kind === 1) {
      say('New game: ' + w[0] + ' holes, ' + w[1] + ' colours, ' + (w[2] === 'duel' ? 'Duel' : 'Solo') + '.');
    } else if (kind === 2 || kind === 3) {
      var pegs = w.slice(1, w.length - 2).map(name);
      say((kind === 3 ? 'PC\u2019s row ' : 'row ') + w[0] + ': ' + pegs.join(', ') + ': ' +
        w[w.length - 2] + ' black, ' + w[w.length - 1] + ' white');
    } else if (kind === 4 || kind === 15) {
      say(lines(text).join(' '));
    } else if (kind === 6) {
      say('Help page: ' + lines(text).join('\n'));
    } else if (kind === 10) {
      say('Back to the game.');
    } else if (kind === 11) {
      say(cursorOn(w));
    } else if (kind === 12) {
      say('chosen: ' + name(w[0]));
    } else if (kind === 13) {
      say(name(w[2]) + (w[0] === '11' ? ' in your hidden code, hole ' : ' in row ' + w[0] + ', hole ') + w[1]);
    } else if (kind === 14) {
      if (w[0] === 'mine') say('Your hidden code: ' + w.slice(1).map(name).join(', '));
      else if (w[0] === 'computer') say('The PC\u2019s code: ' + w.slice(1).map(name).join(', '));
      else say('row ' + w[1] + ': ' + w.slice(2).map(name).join(', '));
    }
  });
})();
