// The daily code (?daily): the run's seed is today's date (UTC) written as
// a number, 2026-12-20 giving seed 20261220, as the desktop game's --daily
// and the runner's --daily 2026-12-20. When the day's first game ends the
// page shows a result to share, the scores only, with a button that copies
// it, and the statistics of the daily games kept in this browser's local
// storage; nothing leaves the player's machine.
(function () {
  'use strict';
  var cf = window.codeferret;
  // A test may fix the day with window.codeferretToday = 'YYYY-MM-DD'.
  cf.daily = { today: window.codeferretToday || null, share: null, stats: null };
  var params = new URLSearchParams(location.search);
  var STORE = 'codeferret.daily';

  function pad(n) { return (n < 10 ? '0' : '') + n; }
  function dayOf(date) { return date.getUTCFullYear() + '-' + pad(date.getUTCMonth() + 1) + '-' + pad(date.getUTCDate()); }
  function seedOf(day) { return Number(day.replace(/-/g, '')); }
  // The day before, as YYYY-MM-DD.
  function dayBefore(day) { return dayOf(new Date(Date.parse(day + 'T00:00:00Z') - 86400000)); }

  // The link to today's code keeps the page's mode and scale.
  var link = document.getElementById('today');
  var keep = new URLSearchParams(location.search);
  keep.delete('seed');
  keep.delete('daily');
  keep.set('daily', '');
  link.href = '?' + keep.toString().replace(/=(&|$)/g, '$1');
  if (!params.has('daily')) return;

  var today = cf.daily.today || dayOf(new Date());
  cf.settings.seed = seedOf(today);
  var line = document.getElementById('daily');
  line.textContent = 'Daily code of ' + today + ' (UTC): the first game is the same for everyone with the same settings.';

  // Statistics: { days: { 'YYYY-MM-DD': { found: bool, rows: n, settings: '...' } } }.
  function load() {
    try {
      var s = JSON.parse(localStorage.getItem(STORE));
      if (s && typeof s.days === 'object') return s;
    } catch (e) { /* none, or not ours */ }
    return { days: {} };
  }
  function statistics(store) {
    var days = Object.keys(store.days).sort(), won = 0, longest = 0, run = 0, last = null, rows = {};
    days.forEach(function (d) {
      var r = store.days[d];
      if (r.found) {
        won++;
        rows[r.rows] = (rows[r.rows] || 0) + 1;
        run = last !== null && dayBefore(d) === last && run > 0 ? run + 1 : 1;
      } else {
        run = 0;
      }
      if (r.found) longest = Math.max(longest, run);
      last = d;
    });
    // The current run lasts while today's or yesterday's game was won.
    var current = 0;
    for (var d = today; store.days[d] && store.days[d].found; d = dayBefore(d)) current++;
    if (current === 0 && !store.days[today])
      for (var y = dayBefore(today); store.days[y] && store.days[y].found; y = dayBefore(y)) current++;
    return { played: days.length, won: won, current: current, longest: longest, rows: rows };
  }

  var game = null, done = false;
  cf.listeners.push(function (kind, text) {
    if (done) return;
    var w = text.split(/\s+/);
    if (kind === 1 && !game) {
      game = { holes: +w[0], colours: +w[1], mode: w[2] === 'duel' ? 'Duel' : 'Solo', rows: [] };
    } else if (kind === 2 && game) {
      game.rows.push([+w[w.length - 2], +w[w.length - 1]]);
    } else if (kind === 5 && game && text !== '9') {
      // 8: won, 13: found after the PC; 10 stopped, 11 out of rows, 12 out of turns.
      done = true;
      finish(text === '8' || text === '13');
    }
  });

  function squares(r) {
    var s = '';
    for (var i = 0; i < r[0]; i++) s += '\u2b1b';
    for (var j = 0; j < r[1]; j++) s += '\u2b1c';
    return s || '\u2013';
  }
  function finish(found) {
    var settings = game.holes + ' holes, ' + game.colours + ' colours, ' + game.mode;
    var share = ['Codeferret daily ' + today, settings,
      (found ? 'Found in ' : 'Not found in ') + game.rows.length + (game.rows.length === 1 ? ' row' : ' rows')]
      .concat(game.rows.map(squares)).join('\n');
    var store = load();
    var first = !store.days[today];
    if (first) {
      store.days[today] = { found: found, rows: game.rows.length, settings: settings };
      try { localStorage.setItem(STORE, JSON.stringify(store)); } catch (e) { /* kept for this visit only */ }
    }
    var st = statistics(store);
    var rowsUsed = Object.keys(st.rows).sort(function (a, b) { return a - b; })
      .map(function (n) { return n + ': ' + st.rows[n]; }).join(', ') || 'none yet';
    var box = document.getElementById('share');
    box.hidden = false;
    document.getElementById('share-text').textContent = share;
    document.getElementById('share-stats').textContent = (first ? '' : 'Today\u2019s result was kept from your first game. ') +
      'Daily games played ' + st.played + ', won ' + st.won + '; run of days won: now ' + st.current +
      ', longest ' + st.longest + '; rows used in games won: ' + rowsUsed + '.';
    cf.daily.share = share;
    cf.daily.stats = st;
  }

  document.getElementById('copy').addEventListener('click', function () {
    var text = document.getElementById('share-text').textContent, note = document.getElementById('copied');
    function said(what) { note.textContent = what; }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(function () { said('Copied.'); }, function () { said('Select the text to copy it.'); });
    } else {
      said('Select the text to copy it.');
    }
  });
})();
