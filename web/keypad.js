// Keys for a finger: where the game waits for keys alone, a touch screen
// shows large buttons beside the picture that press the game's own keys.
// The help pager takes PgUp, PgDn, Home and Esc; in keyboard mode every wait
// takes the cursor keys and Enter. They show only on a touch screen, and the
// pager's only while a help page is up.
(function () {
  'use strict';
  var cf = window.codeferret;
  var pager = document.getElementById('pager-keys');
  var cursor = document.getElementById('cursor-keys');
  var touch = (navigator.maxTouchPoints || 0) > 0 ||
    (window.matchMedia && window.matchMedia('(any-pointer: coarse)').matches);
  var inHelp = false;

  function show() {
    document.body.classList.toggle('touch', !!touch);
    pager.hidden = !(touch && inHelp);
    cursor.hidden = !(touch && cf.settings.keyboard && !inHelp);
  }
  [pager, cursor].forEach(function (box) {
    box.addEventListener('click', function (ev) {
      var b = ev.target.closest('button[data-key]');
      if (!b) return;
      cf.input.startAudio();
      cf.input.key(b.getAttribute('data-key'));
    });
  });
  // A touch seen anywhere makes this a touch screen, whatever it said.
  window.addEventListener('touchstart', function () {
    if (!touch) { touch = true; show(); }
  }, { passive: true, capture: true });
  cf.listeners.push(function (kind) {
    if (kind === 6 && !inHelp) { inHelp = true; show(); }
    else if (kind === 10) { inHelp = false; show(); }
  });
  show();
})();
