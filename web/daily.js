// The daily code (?daily): the run's seed is the player's own calendar day
// written as a number, 2027-01-02 giving seed 20270102, as the desktop game's
// --daily and the runner's --daily 2027-01-02; the run's first game draws its
// code from that seed afresh, so the code depends on the day and the
// settings alone. The day's first game that ends (found, out of rows, STOP,
// or given up by START) is the day's result; later games are practice, and
// a reload does not give a second try. The result, a text to share and the
// statistics are kept in this browser's local storage; nothing leaves the
// player's machine unless the player shares it.
(function () {
  'use strict';
  var cf = window.codeferret;
  // A test may fix the day with window.codeferretToday = 'YYYY-MM-DD'.
  cf.daily = { today: window.codeferretToday || null, share: null, stats: null, record: null };
  var params = new URLSearchParams(location.search);
  var STORE = 'codeferret.daily';
  var DAY = /^\d{4}-\d{2}-\d{2}$/;

  function pad(n) { return (n < 10 ? '0' : '') + n; }
  function dayOf(date) { return date.getFullYear() + '-' + pad(date.getMonth() + 1) + '-' + pad(date.getDate()); }
  function seedOf(day) { return Number(day.replace(/-/g, '')); }
  // The day before, as YYYY-MM-DD (noon, clear of any change of clocks).
  function dayBefore(day) { var d = new Date(day + 'T12:00:00'); d.setDate(d.getDate() - 1); return dayOf(d); }

  // Fetched only for a page at ?daily, before its run (web/start.js).
  if (!params.has('daily')) return;

  var today = cf.daily.today && DAY.test(cf.daily.today) ? cf.daily.today : dayOf(new Date());
  cf.daily.today = today;
  cf.settings.seed = seedOf(today);
  cf.settings.daily = true;
  var line = document.getElementById('daily');
  var longDay = new Date(today + 'T12:00:00').toLocaleDateString('en-GB',
    { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' });
  // One line at 800 px wide, so that the picture keeps its whole scale there.
  var dayLine = 'Today\u2019s code, ' + longDay + ' (' + today + ', your calendar\u2019s day): your first game is the result.';
  line.textContent = dayLine;

  // ---- what is kept ---------------------------------------------------------
  // { days: { 'YYYY-MM-DD': record } }, a record being { result, mode,
  // holes, colours, rows: [[blacks, whites]...], pc: [[...]...], pcFirst }
  // with result 'won', 'pc' (the PC found the player's code first), 'lost'
  // (out of rows), 'stopped', 'gaveup' (START), 'left' (the page was left
  // mid-game) or 'playing'. Records of an older page ({ found, rows: n })
  // are read too. Anything else, of any shape, is taken as nothing kept,
  // with one line on the console.
  var RESULTS = ['won', 'pc', 'lost', 'stopped', 'gaveup', 'left', 'playing'];
  function isScores(a) {
    return Array.isArray(a) && a.length <= 10 && a.every(function (r) {
      return Array.isArray(r) && r.length === 2 && r.every(function (n) { return n === (n | 0) && n >= 0 && n <= 5; });
    });
  }
  function readRecord(r) {
    if (!r || typeof r !== 'object' || Array.isArray(r)) return null;
    if (typeof r.found === 'boolean' && r.result === undefined) {
      if (!(r.rows === (r.rows | 0) && r.rows >= 0 && r.rows <= 10)) return null;
      return { result: r.found ? 'won' : 'lost', old: true, count: r.rows, rows: [], pc: [], settings: String(r.settings || '') };
    }
    if (RESULTS.indexOf(r.result) < 0 || !isScores(r.rows) || !isScores(r.pc || [])) return null;
    if ([4, 5].indexOf(r.holes) < 0 || [6, 7, 8].indexOf(r.colours) < 0 || ['Solo', 'Duel'].indexOf(r.mode) < 0) return null;
    return { result: r.result, mode: r.mode, holes: r.holes, colours: r.colours, rows: r.rows, pc: r.pc || [],
      pcFirst: r.pcFirst === true };
  }
  var complained = false;
  function complain(what) {
    if (!complained) console.warn('codeferret: the daily statistics kept in this browser ' + what + '; taken as none');
    complained = true;
  }
  function load() {
    var text = null, s = null, days = {};
    try { text = localStorage.getItem(STORE); } catch (e) { return days; }
    if (text === null) return days;
    try { s = JSON.parse(text); } catch (e) { complain('are not JSON'); return days; }
    if (!s || typeof s !== 'object' || !s.days || typeof s.days !== 'object' || Array.isArray(s.days)) {
      complain('are not of the page\u2019s shape');
      return days;
    }
    Object.keys(s.days).forEach(function (d) {
      var r = DAY.test(d) ? readRecord(s.days[d]) : null;
      if (r) days[d] = r;
      else complain('hold a day that is not of the page\u2019s shape (' + JSON.stringify(d).slice(0, 40) + ')');
    });
    return days;
  }
  function save(days) {
    var out = {};
    Object.keys(days).forEach(function (d) {
      var r = days[d];
      out[d] = r.old ? { found: r.result === 'won', rows: r.count, settings: r.settings } : r;
    });
    try { localStorage.setItem(STORE, JSON.stringify({ days: out })); } catch (e) { /* kept for this visit only */ }
  }
  var rowsOf = function (r) { return r.old ? r.count : r.rows.length; };

  function statistics(days) {
    var list = Object.keys(days).filter(function (d) { return days[d].result !== 'playing'; }).sort();
    var won = 0, longest = 0, run = 0, last = null, rows = {};
    list.forEach(function (d) {
      var r = days[d];
      if (r.result === 'won') {
        won++;
        rows[rowsOf(r)] = (rows[rowsOf(r)] || 0) + 1;
        run = last !== null && dayBefore(d) === last && run > 0 ? run + 1 : 1;
        longest = Math.max(longest, run);
      } else {
        run = 0;
      }
      last = d;
    });
    // The current run lasts while today's or yesterday's game was won.
    var wonOn = function (d) { return days[d] && days[d].result === 'won'; };
    var current = 0, from = wonOn(today) || (days[today] && days[today].result !== 'playing') ? today : dayBefore(today);
    for (var d = from; wonOn(d); d = dayBefore(d)) current++;
    return { played: list.length, won: won, current: current, longest: longest, rows: rows };
  }

  // ---- the text to share --------------------------------------------------------
  // Each row a line of squares (codeferret.scoreSquares, web/page.js).
  function squares(r, holes) { return cf.scoreSquares(r[0], r[1], holes); }
  function rowsText(n) { return n + (n === 1 ? ' row' : ' rows'); }
  function outcomeOf(r) {
    var n = rowsOf(r), pc = r.pc ? r.pc.length : 0;
    if (r.old) return (r.result === 'won' ? 'Found in ' : 'Not found in ') + rowsText(n);
    if (r.result === 'playing') return 'Being played: ' + rowsText(n) + ' so far';
    if (r.result === 'pc') {
      var after = r.pcFirst && r.rows.length && r.rows[r.rows.length - 1][0] === r.holes;
      return 'The PC found my code first, in ' + rowsText(pc) +
        (after ? '; I found its code after it, in ' + rowsText(n) : '; I did not find its code (' + rowsText(n) + ')');
    }
    var duel = r.mode === 'Duel' ? ' (the PC ' + rowsText(pc) + ')' : '';
    if (r.result === 'won') return 'Found in ' + rowsText(n) + (r.mode === 'Duel' ? ', before the PC found mine' : '');
    if (r.result === 'lost') return 'Not found in ' + rowsText(n) + (r.mode === 'Duel' ? ', nor mine by the PC' : '');
    if (r.result === 'stopped') return 'Stopped after ' + rowsText(n) + duel;
    if (r.result === 'gaveup') return 'Given up after ' + rowsText(n) + duel;
    return 'Left after ' + rowsText(n) + duel;
  }
  function gameLink() { return location.origin + location.pathname + '?daily'; }
  function shareOf(r) {
    var head = ['Codeferret daily ' + today];
    if (!r.old) head.push(r.holes + ' holes, ' + r.colours + ' colours, ' + r.mode);
    else if (r.settings) head.push(r.settings);
    head.push(outcomeOf(r));
    // In Duel the player's rows, then the PC's: squares and dots are of
    // different widths in a chat, so the two boards are not set side by side.
    var lines = [], row = function (s) { return squares(s, r.holes); };
    if (!r.old && r.mode === 'Duel') lines = ['Mine:'].concat(r.rows.map(row), ['The PC\u2019s:'], r.pc.map(row));
    else if (!r.old) lines = r.rows.map(row);
    return head.concat(lines, [gameLink()]).join('\n');
  }

  // ---- the day's game ------------------------------------------------------------
  var days = load();
  // A game left mid-way by a reload or a closed page is the day's result
  // once a row was played: the same code again would be a second try. Left
  // before any row, nothing was learnt of the code: the day is still open.
  if (days[today] && days[today].result === 'playing') {
    if (days[today].rows.length || days[today].pc.length) days[today].result = 'left';
    else delete days[today];
    save(days);
  }
  var game = null;
  function practiceNote() {
    line.textContent = dayLine + ' Today\u2019s result is kept from your first game; this game is practice.';
  }
  cf.listeners.push(function (kind, text) {
    var w = text.split(/\s+/);
    if (kind === 1) {
      var fresh = !days[today];
      game = { result: 'playing', mode: w[2] === 'duel' ? 'Duel' : 'Solo', holes: +w[0], colours: +w[1], rows: [], pc: [],
        pcFirst: false, practice: !fresh };
      if (fresh) { days[today] = game; save(days); } else practiceNote();
      return;
    }
    if (!game) return;
    if (kind === 2 || kind === 3) {
      (kind === 2 ? game.rows : game.pc).push([+w[w.length - 2], +w[w.length - 1]]);
    } else if (kind === 5) {
      // 8: found first; 9: the PC found the player's code first (the game
      // may go on); 10: stopped; 11: out of rows; 12: out of rows after the
      // PC; 13: found after the PC.
      if (text === '9') { game.pcFirst = true; game.result = 'pc'; }
      else if (game.pcFirst) game.result = 'pc';
      else game.result = { 8: 'won', 10: 'stopped', 11: 'lost' }[text] || game.result;
      // Shown while the game's message is up; it can still change after 9.
      if (!game.practice) { save(days); show(); }
      return;
    } else if (kind === 9) {
      // The game is over: START or EXIT in mid-game gave it up.
      if (game.result === 'playing') game.result = 'gaveup';
      var ended = game;
      game = null;
      if (!ended.practice) { save(days); show(); }
      else line.textContent = dayLine + ' That was a practice game: today\u2019s result is your first game\u2019s.';
      return;
    } else {
      return;
    }
    if (!game.practice) save(days);
  });

  function show() {
    var r = days[today];
    if (!r) return;
    var share = shareOf(r), st = statistics(days);
    var rowsUsed = Object.keys(st.rows).sort(function (a, b) { return a - b; })
      .map(function (n) { return n + ': ' + st.rows[n]; }).join(', ') || 'none yet';
    document.getElementById('share').hidden = false;
    document.getElementById('share-text').textContent = share;
    document.getElementById('share-stats').textContent = 'Daily games played ' + st.played + ', won ' + st.won +
      ' (a Duel the PC won first is not a win); run of days won: now ' + st.current + ', longest ' + st.longest +
      '; rows used in games won: ' + rowsUsed + '.';
    cf.daily.share = share;
    cf.daily.stats = st;
    cf.daily.record = r;
  }
  // Back on a day already played: its result, and every game is practice.
  if (days[today]) {
    show();
    line.textContent = dayLine + ' Today\u2019s game is played; games now are practice.';
  }

  // Share where the browser offers it (a phone's share sheet), else Copy.
  var shareButton = document.getElementById('share-button');
  var canShare = !!(navigator.share && (!navigator.canShare || navigator.canShare({ text: 'x' })));
  if (canShare && shareButton) {
    shareButton.hidden = false;
    document.getElementById('copy').hidden = true;
    shareButton.addEventListener('click', function () {
      navigator.share({ text: document.getElementById('share-text').textContent }).catch(function () { /* closed */ });
    });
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
