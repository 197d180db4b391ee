// The daily code's page (?daily) played in the system's headless Chromium,
// the day fixed: the computer's code of the day's first Duel game is the
// same whether the player hid a code by Random (twice) or by hand; the day's
// record is its first game, given up by START, left by a reload, or a Duel
// the PC won first, which is not a win; later games are practice; the text
// to share has the day, the settings, the outcome, both sides' rows, a
// line of squares per row and the link; its squares read on a light and a
// dark background; the Share button is the browser's where it has one.
//
// node daily_test.mjs --site DIR [--work DIR]   (other options of page_test.mjs are ignored)
import { chromium } from 'playwright-core';
import { spawnSync } from 'node:child_process';
import { SKIP, fail, fileIn, findChromium, listenLocal, readOptions, siteServer } from './page_support.mjs';

setTimeout(() => fail('the whole check took longer than 250 s'), 250_000).unref();
const opts = readOptions();
if (!opts.site) fail('usage: node daily_test.mjs --site DIR');
const chromiumPath = findChromium();
if (!chromiumPath) { console.log('SKIP: no chromium on PATH'); process.exit(SKIP); }

const DAY = '2027-01-02';
const RED = '\u{1f7e5}', BLUE = '\u{1f7e6}', DOT = '\u00b7';
// Where the player clicks, in the screen's pixels (input/screen_places.h).
const WELCOME = [300, 200], START = [580, 107], STOP = [580, 136], OK = [59, 175], RANDOM = [59, 229];
const NO = [610, 282], ANYWHERE = [300, 200];
const palette = (entry) => [28 + 30 * ((entry - 1) % 3), 65 + 25 * Math.floor((entry - 1) / 3)];
const hiddenHole = (hole) => [317 + 33 * hole, 300];

const server = siteServer(fileIn(opts.site));
await listenLocal(server);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--disable-gpu'] });
let failures = 0;

// A fresh browser profile on ?daily with the day fixed and, if given, the
// statistics kept before; the page tells the check each wait for input and
// everything the game tells.
async function openDaily(kept, extra) {
  const context = await browser.newContext({ viewport: { width: 900, height: 900 } });
  await context.addInitScript(([day, kept]) => {
    window.codeferretToday = day;
    window.waits = 0;
    window.codeferretWaiting = () => { window.waits++; };
    if (kept !== null && !sessionStorage.getItem('kept')) {
      localStorage.setItem('codeferret.daily', kept);
      sessionStorage.setItem('kept', '1'); // once: a reload keeps what the page wrote
    }
  }, [DAY, kept === undefined ? null : kept]);
  if (extra) await context.addInitScript(extra);
  const page = await context.newPage();
  const problems = [], warnings = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); if (m.type() === 'warning') warnings.push(m.text()); });
  const game = { context, page, problems, warnings };
  await start(game, `${base}?daily`);
  return game;
}
async function start(game, url) {
  const { page, problems } = game;
  await page.goto(url, { timeout: 30_000 });
  await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0, null, { timeout: 30_000 })
    .catch(() => fail(`no frame on the page: ${problems.join('; ') || 'no page error'}`));
  await page.evaluate(() => { window.told = []; window.codeferret.listeners.push((k, t) => window.told.push([k, t])); });
  await waiting(page, 0);
  const n = await page.evaluate(() => window.waits);
  await page.keyboard.press('Enter'); // the title
  await waiting(page, n);
  await click(page, WELCOME);
}
const waiting = (page, after) => page.waitForFunction((n) => window.codeferret.waitingForInput && window.waits > n,
  after, { timeout: 30_000 }).catch(() => fail('the program never waited for input'));
async function click(page, [x, y]) {
  const n = await page.evaluate(() => window.waits);
  const r = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
  await page.mouse.click(r.x + (x + 0.5) * r.width / 640, r.y + (y + 0.5) * r.height / 350);
  await waiting(page, n);
}
const told = (page, kind) => page.evaluate((k) => window.told.filter((t) => t[0] === k).map((t) => t[1]), kind);
const pageText = (page) => page.evaluate(() => ({
  share: document.getElementById('share').hidden ? null : document.getElementById('share-text').textContent,
  stats: document.getElementById('share-stats').textContent, line: document.getElementById('daily').textContent,
  record: window.codeferret.daily.record, kept: localStorage.getItem('codeferret.daily') }));
function check(ok, what) {
  if (!ok) { console.error(`FAIL: ${what}`); failures++; }
  return ok;
}
// The squares of a told row "ROW PEGS... BLACKS WHITES" as the share text has them.
function squaresOf(row, holes = 4) {
  const w = row.split(' ').map(Number), b = w[w.length - 2], wh = w[w.length - 1];
  return RED.repeat(b) + BLUE.repeat(wh) + DOT.repeat(holes - b - wh);
}
// The game's code as the review of a game whose code was shown tells it.
function codeOf(review) {
  const n = review.split(' ').map(Number);
  if (n[3] !== 1) fail(`the review of the game does not show its code: ${review}`);
  return n.slice(4, 4 + n[0]).join(' ');
}

// ---- the day's code does not depend on the hidden code ------------------------
// A Duel: the player's code by Random twice, then by hand; STOP shows the
// computer's code, the same both times.
async function dayCodeAfter(hide) {
  const game = await openDaily();
  await click(game.page, START);
  await hide(game.page);
  await click(game.page, STOP);
  await click(game.page, ANYWHERE);
  const reviews = await told(game.page, 9);
  if (!check(game.problems.length === 0, game.problems[0])) return null;
  await game.context.close();
  return codeOf(reviews[0]);
}
const scenarios = [];
scenarios.push(async () => {
  const [byRandom, byHand] = await Promise.all([
    dayCodeAfter(async (page) => { await click(page, RANDOM); await click(page, RANDOM); await click(page, OK); }),
    dayCodeAfter(async (page) => {
      for (let h = 1; h <= 4; h++) { await click(page, palette(h)); await click(page, hiddenHole(h)); }
      await click(page, OK);
    })]);
  check(byRandom === byHand, `the day's code is ${byRandom} after a Random hidden code, ${byHand} after one placed by hand`);
  console.log(`the day's code of ${DAY}, 4 holes, 6 colours, Duel: ${byHand} after a code by hand and by Random twice`);
});

// ---- START in mid-game, then practice, then a reload --------------------------
scenarios.push(async () => {
  const game = await openDaily();
  const { page } = game;
  await click(page, START);
  await click(page, RANDOM);
  await click(page, OK);
  await click(page, RANDOM);
  await click(page, OK); // row 1 and the PC's row 1
  await click(page, START); // given up: no message
  let got = await pageText(page);
  const rows = await told(page, 2), pc = await told(page, 3);
  const want = [`Codeferret daily ${DAY}`, '4 holes, 6 colours, Duel', 'Given up after 1 row (the PC 1 row)',
    'Mine:', squaresOf(rows[0]), 'The PC\u2019s:', squaresOf(pc[0]), `${base}?daily`].join('\n');
  check(got.share === want, `after START in mid-game the share text is\n${got.share}\nnot\n${want}`);
  check(/played 1, won 0/.test(got.stats), `after START in mid-game the statistics say '${got.stats}'`);
  // The next game is practice and changes nothing kept.
  await click(page, START);
  await click(page, RANDOM);
  await click(page, OK);
  got = await pageText(page);
  check(/this game is practice/.test(got.line), `the second game of the day is not said to be practice: '${got.line}'`);
  for (let r = 0; r < 2; r++) { await click(page, RANDOM); await click(page, OK); }
  await click(page, STOP);
  await click(page, ANYWHERE);
  const after = await pageText(page);
  check(after.share === want && after.kept === got.kept, `a practice game changed the day's result:\n${after.share}\n${after.kept}`);
  // A reload shows the day's result, and its game is practice again.
  await start(game, `${base}?daily`);
  got = await pageText(page);
  check(got.share === want && /games now are practice/.test(got.line) && /played 1, won 0/.test(got.stats),
    `after a reload the page says '${got.line}', '${got.stats}' and shares\n${got.share}`);
  check(game.problems.length === 0, game.problems[0]);
  await game.context.close();
  console.log(`START in mid-game is the day's result, the next game practice, a reload shows it:\n${want}`);
});

// A reload in mid-game, once a row was played, does not give a second try;
// before any row it leaves the day open.
scenarios.push(async () => {
  const game = await openDaily();
  const { page } = game;
  await click(page, START);
  await click(page, RANDOM);
  await click(page, OK);
  await start(game, `${base}?daily`); // before any row
  let got = await pageText(page);
  check(got.share === null && !/games now are practice/.test(got.line), `a reload before any row closed the day: '${got.line}'`);
  await click(page, START);
  await click(page, RANDOM);
  await click(page, OK);
  await click(page, RANDOM);
  await click(page, OK);
  await start(game, `${base}?daily`); // after a row
  got = await pageText(page);
  check(got.share && got.share.split('\n')[2] === 'Left after 1 row (the PC 1 row)' && /games now are practice/.test(got.line),
    `a reload after a row leaves the day as '${got.share}', '${got.line}'`);
  await game.context.close();
});

// ---- a Duel the PC won first ------------------------------------------------------
// Yesterday won: a win today would make a run of two. The player guesses by
// Random until the PC has found the player's code, then answers NO.
scenarios.push(async () => {
  const yesterday = JSON.stringify({ days: { '2027-01-01': { found: true, rows: 4 } } });
  const game = await openDaily(yesterday);
  const { page } = game;
  await click(page, START);
  await click(page, RANDOM);
  await click(page, OK);
  for (let row = 1; row <= 10 && !(await told(page, 5)).length; row++) {
    await click(page, RANDOM);
    await click(page, OK);
  }
  const outcomes = await told(page, 5);
  if (outcomes[0] !== '9') fail(`the Duel of ${DAY} played by Random rows ended with message ${outcomes[0]}, not the PC's win`);
  await click(page, NO);
  await click(page, ANYWHERE);
  const got = await pageText(page);
  const pc = await told(page, 3), rows = await told(page, 2);
  const lines = (got.share || '').split('\n');
  check(lines[2] === `The PC found my code first, in ${pc.length} rows; I did not find its code (${rows.length} rows)`,
    `after the PC's win the outcome reads '${lines[2]}'`);
  const boards = ['Mine:', ...rows.map((r) => squaresOf(r)), 'The PC\u2019s:', ...pc.map((r) => squaresOf(r))].join('\n');
  check(lines.slice(3, -1).join('\n') === boards,
    `the rows of the PC's win are shared as\n${got.share}`);
  check(/played 2, won 1 .*now 0, longest 1/.test(got.stats), `after the PC's win the statistics say '${got.stats}'`);
  check(game.problems.length === 0, game.problems[0]);
  await game.context.close();
  console.log(`a Duel the PC won first:\n${got.share}\n${got.stats}`);
});

// ---- the record from what the game tells ------------------------------------------
// The page's record as the game's tellings would make it, told straight to
// the page: a Duel found after the PC's win is still not a win; one found
// first is, and makes a run of days with yesterday's.
for (const [name, tellings, outcome, stats] of [
  ['found after the PC', [[2, '1 1 2 3 4 1 1'], [3, '1 2 2 3 3 2 0'], [2, '2 1 2 3 5 2 1'], [3, '2 4 4 2 1 4 0'], [5, '9'],
    [2, '3 1 2 3 4 4 0'], [5, '13'], [9, '']], 'The PC found my code first, in 2 rows; I found its code after it, in 3 rows',
  /played 2, won 1 .*now 0, longest 1/],
  ['found first', [[2, '1 1 2 3 4 1 1'], [3, '1 2 2 3 3 2 0'], [2, '2 1 2 3 5 4 0'], [5, '8'], [9, '']],
    'Found in 2 rows, before the PC found mine', /played 2, won 2 .*now 2, longest 2.*rows used in games won: 2: 1, 4: 1/],
]) scenarios.push(async () => {
  const game = await openDaily(JSON.stringify({ days: { '2027-01-01': { found: true, rows: 4 } } }));
  const { page } = game;
  await page.evaluate((tellings) => {
    window.codeferret.told(1, '4 6 duel');
    for (const [kind, text] of tellings) window.codeferret.told(kind, text);
  }, tellings);
  const got = await pageText(page);
  check(got.share && got.share.split('\n')[2] === outcome && stats.test(got.stats),
    `a Duel ${name}: '${got.share && got.share.split('\n')[2]}', '${got.stats}'`);
  await game.context.close();
});

// ---- stored values of any shape -------------------------------------------------
// Taken as nothing kept, one line on the console; the game plays to its end
// and the day's result is kept.
for (const kept of ['{"days":null}', '{"days":[]}', 'null', '[1,2]', '"x"', '{', '{"days":{"2027-01-01":null,"x":{"found":true,"rows":3}}}',
  '{"days":{"2027-01-01":{"result":"won","rows":"many"}}}', '{"days":{"__proto__":{"found":true,"rows":2}}}']) scenarios.push(async () => {
  const game = await openDaily(kept);
  const { page } = game;
  await click(page, START);
  await click(page, RANDOM);
  await click(page, OK);
  await click(page, STOP);
  await click(page, ANYWHERE); // the game goes on: STOP's message is answered
  const got = await pageText(page);
  const lines = game.warnings.filter((w) => w.startsWith('codeferret: the daily statistics'));
  check(got.share && /played 1, won 0/.test(got.stats) && JSON.parse(got.kept).days[DAY].result === 'stopped',
    `with '${kept}' kept the day's game ends as '${got.stats}', keeping ${got.kept}`);
  check(lines.length === 1 && game.problems.length === 0, `with '${kept}' kept the console has ${lines.length} lines: ${game.problems[0] || lines.join('; ')}`);
  await game.context.close();
  console.log(`stored '${kept}': taken as nothing kept, one console line, the game played to its end`);
});

// ---- Share where the browser has it ------------------------------------------------
scenarios.push(async () => {
  const game = await openDaily(undefined, () => {
    navigator.share = (data) => { window.shared = data; return Promise.resolve(); };
    navigator.canShare = () => true;
  });
  const { page } = game;
  await click(page, START);
  await click(page, RANDOM);
  await click(page, OK);
  await click(page, STOP);
  await click(page, ANYWHERE);
  const shown = await page.evaluate(() => [document.getElementById('share-button').hidden, document.getElementById('copy').hidden]);
  check(shown[0] === false && shown[1] === true, `with the Web Share API the Share button is ${shown[0] ? 'hidden' : 'shown'}, Copy ${shown[1] ? 'hidden' : 'shown'}`);
  await page.click('#share-button');
  const shared = await page.evaluate(() => window.shared && window.shared.text);
  const text = (await pageText(page)).share;
  check(shared === text, `Share passed '${shared}'`);
  await game.context.close();
});

// ---- the day's script not fetched: said, and an ordinary game --------------------
scenarios.push(async () => {
  const context = await browser.newContext({ viewport: { width: 900, height: 900 } });
  const page = await context.newPage();
  await page.route('**/daily.js', (route) => route.abort());
  await page.goto(`${base}?daily`, { timeout: 30_000 });
  await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0, null, { timeout: 30_000 })
    .catch(() => fail('no frame on the page without its daily.js'));
  const got = await page.evaluate(() => ({ report: document.getElementById('report').textContent,
    daily: window.codeferret.settings.daily, line: document.getElementById('daily').textContent }));
  check(/^Today\u2019s code could not be fetched: an ordinary game starts\.$/.test(got.report) && !got.daily && got.line === '',
    `without daily.js the page says '${got.report}', daily ${got.daily}, its day's line '${got.line}'`);
  await context.close();
  console.log(`daily.js not fetched: '${got.report}'`);
});

// Three games at a time.
const running = new Set();
for (const scenario of scenarios) {
  if (running.size >= 3) await Promise.race(running);
  const p = scenario().finally(() => running.delete(p));
  running.add(p);
}
await Promise.all(running);

// ---- the squares read on a light and a dark background ----------------------------
// Each square of the share text, drawn as a chat would (the system's emoji
// font) on white and on near-black: the mean colour of its pixels against
// the background, by the contrast ratio of relative luminances, at least
// 3:1 (the ratio asked of a graphic that carries meaning).
const emoji = spawnSync('fc-list', [':charset=1f7e9']).stdout.toString().trim();
if (!emoji) {
  console.log('the squares\' contrast: not measured, no emoji font here (fonts-noto-color-emoji)');
} else {
  const page = await browser.newPage();
  const lum = ([r, g, b]) => [r, g, b].map((c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; })
    .reduce((s, c, i) => s + c * [0.2126, 0.7152, 0.0722][i], 0);
  const ratio = (a, b) => (Math.max(lum(a), lum(b)) + 0.05) / (Math.min(lum(a), lum(b)) + 0.05);
  for (const [bg, fg] of [[[255, 255, 255], [0, 0, 0]], [[17, 17, 17], [230, 230, 230]]]) {
    for (const glyph of [RED, BLUE, DOT]) {
      await page.setContent(`<body style="margin:0;background:rgb(${bg});color:rgb(${fg})"><span id="g" style="font:40px sans-serif">${glyph}</span></body>`);
      const box = await page.evaluate(() => document.getElementById('g').getBoundingClientRect().toJSON());
      const png = await page.screenshot({ clip: { x: box.x, y: box.y, width: box.width, height: box.height } });
      const rgb = await page.evaluate(async (b64) => {
        const img = new Image();
        img.src = `data:image/png;base64,${b64}`;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width; c.height = img.height;
        const x = c.getContext('2d');
        x.drawImage(img, 0, 0);
        return Array.from(x.getImageData(0, 0, c.width, c.height).data);
      }, png.toString('base64'));
      let n = 0;
      const sum = [0, 0, 0];
      for (let i = 0; i < rgb.length; i += 4) {
        if (Math.abs(rgb[i] - bg[0]) + Math.abs(rgb[i + 1] - bg[1]) + Math.abs(rgb[i + 2] - bg[2]) < 30) continue;
        n++;
        for (let k = 0; k < 3; k++) sum[k] += rgb[i + k];
      }
      const mean = sum.map((s) => s / Math.max(1, n));
      const r = ratio(mean, bg);
      check(n > 0 && r >= 3, `${glyph} on rgb(${bg}): ${n} pixels of mean rgb(${mean.map(Math.round)}), contrast ${r.toFixed(2)}:1`);
      console.log(`${glyph} on rgb(${bg}): contrast ${r.toFixed(2)}:1 over ${n} pixels`);
    }
  }
  await page.close();
}

await browser.close();
server.close();
console.log(`${failures ? 0 : 1} passed, ${failures ? 1 : 0} failed`);
process.exit(failures ? 1 : 0);
