// Challenge a friend, in the system's headless Chromium: a challenge is
// made with the page's own controls, its link is played to the end by taps
// on a phone and by keys alone, and each time the page shows the result to
// send back; a link that does not check out starts the usual game, saying so.
//
// node challenge_test.mjs --site DIR
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';
import { SKIP, fail, fileIn, findChromium, listenLocal, readOptions, siteServer } from './page_support.mjs';

setTimeout(() => fail('the check took longer than 280 s'), 280_000).unref();
const opts = readOptions();
if (!opts.site) fail('usage: node challenge_test.mjs --site DIR');
for (const f of ['index.html', 'codeferret.js', 'page.js'])
  if (!fs.existsSync(path.join(opts.site, f))) { console.log(`SKIP: no ${f} in ${opts.site}`); process.exit(SKIP); }
const chromiumPath = findChromium();
if (!chromiumPath) { console.log('SKIP: no chromium on PATH'); process.exit(SKIP); }

// Where the game is clicked, the numbers it is known by: the palette's
// entries, the Solo board's holes at 4 holes, O K, START Game; and where the
// game puts its pointer (START Game after the welcome, O K for each row).
const palette = (e) => [28 + 30 * ((e - 1) % 3), 65 + 25 * Math.floor((e - 1) / 3)];
const hole = (row, h) => [220 + h * 33 - 8 + 5, 33 + 25 * row - 8];
const OK = [59, 175], START = [580, 107];
const CODE = [7, 6, 5, 4];

const server = await listenLocal(siteServer(fileIn(opts.site)));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--headless', '--disable-gpu'] });

async function openPage(url, phone) {
  const context = await browser.newContext(phone
    ? { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }
    : { viewport: { width: 800, height: 700 } });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const told = [];
  await page.exposeFunction('noteTold', (kind, text) => told.push([kind, text]));
  await page.addInitScript(() => {
    const hook = setInterval(() => {
      if (!window.codeferret) return;
      clearInterval(hook);
      window.codeferret.listeners.push((k, t) => {
        window.noteTold(k, t);
        if (k === 4 && /^Choose colors for your\nhidden code/.test(t)) window.codeferretAsked = t;
      });
    }, 0);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0, null, { timeout: 30_000 });
  return { page, problems, told, close: () => context.close() };
}

const waiting = (page) => page.waitForFunction(() => window.codeferret.waitingForInput, null, { timeout: 30_000 });

// A tap (or a click) on screen pixel (x, y) of the picture.
async function tap(page, [x, y], phone) {
  await waiting(page);
  const r = await page.evaluate(() => { const b = document.getElementById('screen').getBoundingClientRect(); return { x: b.left, y: b.top, w: b.width, h: b.height }; });
  const at = [r.x + (x + 0.5) * r.w / 640, r.y + (y + 0.5) * r.h / 350];
  if (phone) await page.touchscreen.tap(at[0], at[1]);
  else await page.mouse.click(at[0], at[1]);
}

// Keys alone: the cursor keys move the game's arrow 15 or 9 pixels, the
// digit keys 80 or 70, Enter clicks; the walker keeps track of the arrow.
function keyWalker(page) {
  let at = [580, 110];
  const press = async (key) => { await waiting(page); await page.keyboard.press(key); };
  const walk = async (axis, to, long, longOn, longBack, short, shortOn, shortBack) => {
    for (; to - at[axis] >= long; at[axis] += long) await press(longOn);
    for (; at[axis] - to >= long; at[axis] -= long) await press(longBack);
    for (; to - at[axis] > short / 2; at[axis] += short) await press(shortOn);
    for (; at[axis] - to > short / 2; at[axis] -= short) await press(shortBack);
  };
  return {
    click: async (p) => {
      await walk(0, p[0], 80, 'Digit6', 'Digit4', 15, 'ArrowRight', 'ArrowLeft');
      await walk(1, p[1], 70, 'Digit2', 'Digit8', 9, 'ArrowDown', 'ArrowUp');
      await press('Enter');
    },
    pointerAt: (p) => { at = [...p]; },
  };
}

async function playRows(game, click, pointerAt, rows) {
  await click(START);
  pointerAt([59, 195]);
  for (let r = 1; r <= rows.length; r++) {
    for (let h = 1; h <= 4; h++) {
      await click(palette(rows[r - 1][h - 1]));
      await click(hole(r, h));
    }
    await click(OK);
    pointerAt([59, 195]);
  }
  await game.page.waitForFunction(() => window.codeferret.challenge.share, null, { timeout: 30_000 })
    .catch(() => fail(`no result to send back; told ${JSON.stringify(game.told.slice(-3))}; ${game.problems.join('; ')}`));
  return game.page.evaluate(() => window.codeferret.challenge.share);
}

const squaresOk = (share, link, rows) => {
  const want = ['Codeferret challenge', '4 holes, 7 colours, Solo', ...rows, `Your turn: ${base}?make-challenge`].join('\n');
  if (share !== want) fail(`the result to send back is\n${share}\nnot\n${want}`);
};

try {
  // ---- "Challenge a friend" pressed on a plain page before the maker's
  // script has come: the maker opens when it comes ----
  {
    const context = await browser.newContext({ viewport: { width: 800, height: 700 } });
    const page = await context.newPage();
    let release = null;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/later.js', async (route) => { await held; await route.continue(); });
    await page.goto(`${base}?scale=1`, { waitUntil: 'commit' }); // the held script holds the load event
    await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0, null, { timeout: 30_000 });
    if (await page.evaluate(() => !!window.codeferret.challenge)) fail('the maker\'s script came before it was held');
    await page.click('#challenge-open');
    release();
    await page.waitForFunction(() => !document.getElementById('challenge-maker').hidden, null, { timeout: 30_000 })
      .catch(() => fail('"Challenge a friend" pressed before the maker\'s script came never opened the maker'));
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.name);
    if (focused !== 'holes') fail(`the maker opened with the focus on "${focused}", not its holes`);
    await page.click('#challenge-close');
    await page.click('#challenge-open');
    if (await page.locator('#challenge-maker').isHidden()) fail('"Challenge a friend" pressed again does not open the maker');
    await context.close();
    console.log('the maker: opened by its button pressed before its script came, and again after');
  }

  // ---- made on the page, by its own controls ----
  const maker = await openPage(`${base}?make-challenge&scale=1`, false);
  if (await maker.page.locator('#challenge-maker').isHidden()) fail('?make-challenge does not open the maker');
  await maker.page.selectOption('#challenge-form select[name=colours]', '7');
  for (let h = 1; h <= 4; h++) await maker.page.selectOption(`#challenge-pegs select[name=peg${h}]`, String(CODE[h - 1]));
  const named = await maker.page.evaluate(() => [...document.querySelectorAll('#challenge-pegs select')].map((s) => s.selectedOptions[0].textContent));
  if (named.join(',') !== 'light red,yellow,black,green') fail(`the maker names the pegs ${named}`);
  await maker.page.click('#challenge-form button[type=submit]');
  const link = await maker.page.inputValue('#challenge-link');
  const token = /\?challenge=([0-9A-Z]{18})$/.exec(link);
  if (!token) fail(`the maker made the link "${link}"`);
  if (maker.problems.length) fail(maker.problems.join('; '));
  await maker.close();
  console.log(`made: ${link}`);

  // ---- played by taps on a phone: one row wrong, then the code ----
  const phone = await openPage(link, true);
  await tap(phone.page, [300, 200], true); // past the title, once its pegs are out
  await tap(phone.page, [300, 200], true); // past the welcome
  const tapped = await playRows(phone, (p) => tap(phone.page, p, true), () => {}, [[1, 1, 2, 2], CODE]);
  // Red: a peg in its place; blue: a right colour elsewhere; a dot: nothing.
  const RED = '\ud83d\udfe5', BLUE = '\ud83d\udfe6', DOT = '\u00b7';
  squaresOk(tapped, link, ['Found in 2 rows', DOT.repeat(4), RED.repeat(4)]);
  const starts = phone.told.filter(([k]) => k === 1).map(([, t]) => t);
  if (starts[0] !== '4 7 solo challenge') fail(`the phone's game began as "${starts[0]}"`);
  if (phone.problems.length) fail(phone.problems.join('; '));
  await phone.close();
  console.log('taps: found in 2 rows, the result shows');

  // ---- played by keys alone ----
  const keys = await openPage(`${link}&keyboard`, false);
  const walker = keyWalker(keys.page);
  // The title waits for a key once its pegs are out, then the welcome.
  for (const k of ['Enter', 'Enter']) { await waiting(keys.page); await keys.page.keyboard.press(k); }
  const keyed = await playRows(keys, walker.click, walker.pointerAt, [[7, 4, 5, 1], CODE]);
  squaresOk(keyed, link, ['Found in 2 rows', RED + RED + BLUE + DOT, RED.repeat(4)]);
  if (keys.problems.length) fail(keys.problems.join('; '));
  await keys.close();
  console.log('keys: found in 2 rows, the result shows');

  // ---- a link cut by one letter: the usual game, said so ----
  const cut = await openPage(`${link.slice(0, -1)}&scale=1`, false);
  await cut.page.waitForFunction(() => window.codeferret.challenge.refused, null, { timeout: 30_000 });
  const said = await cut.page.textContent('#challenge-line');
  if (!/does not work \(the challenge is not 18 letters.*\); an ordinary game starts/.test(said)) fail(`a cut link says "${said}"`);
  // The title and the welcome as a mouse player leaves them: two keys, a click.
  for (const k of ['Enter', 'Enter']) { await waiting(cut.page); await cut.page.keyboard.press(k); }
  for (const p of [[300, 200], START]) await tap(cut.page, p, false);
  // The design's first game: a Duel, which asks for the player's code first.
  await cut.page.waitForFunction(() => window.codeferretAsked, null, { timeout: 30_000 })
    .catch(() => fail('no Duel began after a cut link'));
  await cut.close();
  console.log(`PASS: a cut link: "${said}"`);
} finally {
  await browser.close();
  server.close();
}
