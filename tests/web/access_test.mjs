// The page for players without a mouse, in the system's headless Chromium:
//  - Tab and Shift+Tab move the focus between the game and the page's links
//    and buttons, with a visible focus, and the game keeps every other key;
//  - on a phone a tap in the gap beside a button goes to it, and the help
//    pager is left by taps on the page's own buttons, which show only while
//    a help page is up, and only on a touch screen;
//  - a player who reads nothing but the live region and presses nothing but
//    keys finishes a Solo and a Duel game. It knows the game as its texts
//    describe it, never a pixel: the palette and the buttons O K, Random,
//    Score, Help and Setup stand down the left side in that order, the
//    palette lists the colours three to a line, the board is right of the
//    palette, rows go down and holes go right, the setup bar is under Setup.
//
// node access_test.mjs --site DIR [--part keys|ear]   (keys: Tab and the pager; ear: the two games)
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SKIP, fail, fileIn, findChromium, listenLocal, readOptions, siteServer } from './page_support.mjs';

setTimeout(() => fail('the check took longer than 280 s'), 280_000).unref();
const opts = readOptions();
if (!opts.site) fail('usage: node access_test.mjs --site DIR');
for (const f of ['index.html', 'codeferret.js', 'page.js'])
  if (!fs.existsSync(path.join(opts.site, f))) { console.log(`SKIP: no ${f} in ${opts.site}`); process.exit(SKIP); }
const chromiumPath = findChromium();
if (!chromiumPath) { console.log('SKIP: no chromium on PATH'); process.exit(SKIP); }

// The game's own table of screen places, for the taps of the pager check.
const here = path.dirname(fileURLToPath(import.meta.url));
const places = {};
for (const m of fs.readFileSync(path.join(here, '../../input/screen_places.h'), 'ascii')
  .matchAll(/^constexpr ScreenRect (k\w+)\{([-\d, ]+)\};/gm)) places[m[1]] = m[2].split(',').map(Number);
const centre = (r) => [(r[0] + r[2]) / 2, (r[1] + r[3]) / 2];

const server = await listenLocal(siteServer(fileIn(opts.site)));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--headless', '--disable-gpu'] });
const problems = [];

// A page whose live region's lines are kept, in order, as they are added.
async function openPage(context, query) {
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push(e.message));
  await page.addInitScript(() => {
    window.heard = [];
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((changes) => changes.forEach((c) => c.addedNodes.forEach((n) => window.heard.push(n.textContent))))
        .observe(document.getElementById('aloud'), { childList: true });
    });
  });
  await page.goto(`${base}?${query}`);
  return page;
}
// Until the program waits for input with nothing queued: what it says it does.
const settle = (page) => page.waitForFunction(() => window.codeferret && window.codeferret.waitingForInput &&
  window.codeferret.events.length === 0, null, { timeout: 60_000, polling: 5 });
const heard = (page) => page.evaluate(() => window.heard.slice());

// ---- Tab leaves the game and comes back --------------------------------
async function checkTab() {
  const context = await browser.newContext({ viewport: { width: 800, height: 700 } });
  const page = await openPage(context, 'seed=1&scale=1');
  await settle(page);
  if (!(await heard(page)).some((l) => /Hit any key/.test(l))) fail(`the title's text is not told: ${await heard(page)}`);
  const focused = () => page.evaluate(() => {
    const a = document.activeElement;
    return { id: a.id || a.textContent, tag: a.tagName, outline: getComputedStyle(a).outlineStyle,
      waiting: window.codeferret.waitingForInput };
  });
  if ((await focused()).id !== 'screen') fail(`the game has not the focus at the start: ${JSON.stringify(await focused())}`);
  const visited = [];
  for (let i = 0; i < 12; i++) {
    await page.keyboard.press('Tab');
    const f = await focused();
    // The title ends at any key the game gets: it got none.
    if (!f.waiting) fail('Tab went to the game');
    if (f.id === 'screen') break;
    if (f.tag === 'BODY') continue; // past the last: the browser's own
    if (f.tag !== 'A' && f.tag !== 'BUTTON') fail(`Tab went to a ${f.tag}`);
    if (f.outline === 'none') fail(`${f.id} has the focus without showing it`);
    visited.push(f.id);
  }
  for (const want of ['today', 'full', 'licence'])
    if (!visited.includes(want)) fail(`Tab never reaches #${want}: ${visited.join(', ')}`);
  if ((await focused()).id !== 'screen') fail('Tab does not come round to the game');
  // Out to the second of the page's links and back with Shift+Tab.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  if ((await focused()).id !== visited[1]) fail(`two Tabs from the game reach ${(await focused()).id}`);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  const back = await focused();
  if (back.id !== 'screen' || back.outline === 'none') fail(`Shift+Tab does not come back to a visibly focused game: ${JSON.stringify(back)}`);
  await page.keyboard.press('Enter'); // the game has the keys again: the title ends
  await settle(page);
  if (!(await heard(page)).some((l) => /W E L C O M E/.test(l))) fail('Enter on the focused game did not end the title');
  // The pager's buttons are for touch screens only.
  await page.keyboard.press('Enter');
  await settle(page);
  const box = await page.evaluate(() => { const r = document.getElementById('screen').getBoundingClientRect(); return [r.left, r.top, r.height]; });
  const [hx, hy] = centre(places.kHelpButton);
  await page.mouse.click(box[0] + hx + 0.5, box[1] + (hy + 0.5) * box[2] / 350);
  await settle(page);
  if (!(await page.evaluate(() => document.getElementById('pager-keys').hidden))) fail('the pager\'s buttons show without a touch screen');
  await context.close();
  console.log(`Tab: ${visited.join(', ')}, then back to the game, which takes Enter`);
}

// ---- the help pager left by touch ---------------------------------------
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
async function checkPagerByTouch() {
  const context = await browser.newContext(PHONE);
  const page = await openPage(context, 'seed=1');
  const pad = () => page.evaluate(() => {
    const k = document.getElementById('pager-keys'), c = document.getElementById('screen').getBoundingClientRect();
    return { hidden: k.hidden, picture: [c.left, c.top, c.right, c.bottom],
      buttons: [...k.querySelectorAll('button')].map((b) => { const r = b.getBoundingClientRect(); return { text: b.textContent, r: [r.left, r.top, r.right, r.bottom] }; }) };
  });
  const tapScreen = async ([x, y]) => {
    const c = (await pad()).picture;
    await page.touchscreen.tap(c[0] + (x + 0.5) * (c[2] - c[0]) / 640, c[1] + (y + 0.5) * (c[3] - c[1]) / 350);
    await settle(page);
  };
  await settle(page);
  await tapScreen([320, 175]); // the title
  await tapScreen([320, 175]); // the welcome
  if (!(await pad()).hidden) fail('the pager\'s buttons show outside the pager');
  // A tap in the gap between Score and Help, 4 pixels above Help, goes to Help.
  const help = places.kHelpButton;
  if (help[1] - 4 <= places.kScoreButton[3] + 4) fail('Score and Help are closer than the gap this taps in');
  await tapScreen([(help[0] + help[2]) / 2, help[1] - 4]);
  const shown = await pad();
  if (shown.hidden) fail('no buttons for the help pager on a phone');
  for (const b of shown.buttons) {
    const [l, t, r, bt] = b.r, p = shown.picture;
    if (r - l < 44 || bt - t < 44) fail(`"${b.text}" is ${r - l} x ${bt - t} CSS px`);
    if (l < p[2] && r > p[0] && t < p[3] && bt > p[1]) fail(`"${b.text}" lies on the picture`);
  }
  const tap = async (text) => {
    const b = (await pad()).buttons.find((x) => x.text.includes(text));
    await page.touchscreen.tap((b.r[0] + b.r[2]) / 2, (b.r[1] + b.r[3]) / 2);
    await settle(page);
  };
  const pages = () => heard(page).then((h) => h.filter((l) => l.startsWith('Help page:')));
  const first = await pages();
  await tap('Next page');
  const second = await pages();
  if (second.length !== first.length + 1 || second.at(-1) === first.at(-1)) fail('"Next page" did not turn the page');
  await tap('Previous page');
  if ((await pages()).at(-1) !== first.at(-1)) fail('"Previous page" did not turn back');
  // The pages on the keyboard and About speak of the page, not of the
  // desktop's command lines and files.
  for (const [key, says, not] of [['7', /Opened at \?keyboard/, /codeferret k|CODEFERRET_NO_MOUSE/],
    ['8', /F2 puts a mark.*\n.*\?marks starts with them/, /~\/\.config|--coach|\/usr\/share/]]) {
    await page.keyboard.press(key);
    await settle(page);
    const text = (await pages()).at(-1);
    if (!says.test(text) || not.test(text)) fail(`help page ${key} on the page reads:\n${text}`);
  }
  await tap('Back to the game');
  if ((await heard(page)).at(-1) !== 'Back to the game.' || !(await pad()).hidden) fail('"Back to the game" did not leave the pager');
  const before = (await heard(page)).length;
  await tapScreen(centre(places.kStartButton));
  if ((await heard(page)).length === before) fail('after the pager the game does not take taps');
  // In keyboard mode every wait is for keys: the cursor's keys show.
  const keys = await openPage(context, 'seed=1&keyboard');
  await settle(keys);
  if (await keys.evaluate(() => document.getElementById('cursor-keys').hidden)) fail('no cursor keys in keyboard mode on a phone');
  const cursorKeys = await keys.evaluate(() => {
    const c = document.getElementById('screen').getBoundingClientRect();
    return [...document.querySelectorAll('#cursor-keys button')].map((b) => {
      const r = b.getBoundingClientRect();
      return { key: b.dataset.key, w: r.width, h: r.height, on: r.left < c.right && r.right > c.left && r.top < c.bottom && r.bottom > c.top };
    });
  });
  for (const k of cursorKeys) if (k.w < 44 || k.h < 44 || k.on) fail(`the ${k.key} button: ${JSON.stringify(k)}`);
  await keys.locator('#cursor-keys button[data-key=Enter]').tap();
  await settle(keys);
  if (!(await heard(keys)).some((l) => /W E L C O M E/.test(l))) fail('the Enter button did not end the title');
  await context.close();
  console.log(`pager by touch: ${shown.buttons.map((b) => `"${b.text}" ${Math.round(b.r[2] - b.r[0])} x ${Math.round(b.r[3] - b.r[1])}`).join(', ')} CSS px`);
  console.log(`cursor keys by touch: ${cursorKeys.map((k) => `${k.key} ${Math.round(k.w)} x ${Math.round(k.h)}`).join(', ')} CSS px`);
}

// ---- a player who only listens ------------------------------------------
const LEFT_SIDE = ['palette', 'O K button', 'Random button', 'Score button', 'Help button', 'Setup button'];
const PALETTE = ['red', 'white', 'blue', 'green', 'black', 'yellow', 'light red', 'light green', 'No Peg'];
const BACK = { ArrowLeft: 'ArrowRight', ArrowRight: 'ArrowLeft', ArrowUp: 'ArrowDown', ArrowDown: 'ArrowUp' };

class Listener {
  constructor(page) { this.page = page; this.seen = 0; this.last = ''; this.log = []; }
  async news() {
    const all = await heard(this.page);
    const fresh = all.slice(this.seen);
    this.seen = all.length;
    this.log.push(...fresh);
    if (fresh.length) this.last = fresh.at(-1);
    return fresh;
  }
  async press(key) {
    await this.page.keyboard.press(key);
    await settle(this.page);
    return this.news();
  }
  // Presses key until what it hears last passes the test.
  async until(key, test, max = 60) {
    for (let i = 0; i < max; i++) {
      if (test(this.last)) return;
      await this.press(key);
    }
    fail(`after ${max} x ${key} still "${this.last}"; heard last: ${this.log.slice(-8).join(' | ')}`);
  }
  async enter(expect) {
    const fresh = await this.press('Enter');
    if (expect && !fresh.some((l) => expect.test(l))) fail(`Enter: wanted ${expect}, heard ${fresh.join(' | ')}`);
    return fresh;
  }
  side() { return this.last.startsWith('palette') ? 'palette' : this.last; }
  // Up or down the left side to one of its places; first = the way to the side.
  async toSide(target, first = 'ArrowLeft') {
    await this.until(first, () => LEFT_SIDE.includes(this.side()));
    let way = null;
    for (let i = 0; i < 80 && this.side() !== target; i++) {
      const at = LEFT_SIDE.indexOf(this.side());
      if (at >= 0) way = LEFT_SIDE.indexOf(target) > at ? 'ArrowDown' : 'ArrowUp';
      await this.press(way); // between two places: on the same way
    }
    if (this.side() !== target) fail(`never reached ${target}: "${this.last}"`);
  }
  // To a colour of the palette, three to a line.
  async toColour(colour) {
    await this.toSide('palette');
    const want = PALETTE.indexOf(colour);
    for (let i = 0; i < 40; i++) {
      const at = PALETTE.indexOf(this.last.replace('palette: ', ''));
      if (at === want) return;
      const key = Math.floor(want / 3) !== Math.floor(at / 3) ? (want > at ? 'ArrowDown' : 'ArrowUp') : want > at ? 'ArrowRight' : 'ArrowLeft';
      await this.press(key);
    }
    fail(`never reached ${colour} in the palette: "${this.last}"`);
  }
  // From the palette to a hole of the board; the keys pressed, to go back.
  async toHole(row, hole) {
    const path = [];
    const go = async (key) => { path.push(key); await this.press(key); };
    while (!/^row /.test(this.last)) { if (path.length > 40) fail(`no board right of the palette: "${this.last}"`); await go('ArrowRight'); }
    for (let i = 0; i < 80; i++) {
      const m = /^row (\d+), hole (\d+)/.exec(this.last);
      if (!m) fail(`off the board: "${this.last}"`);
      if (+m[1] === row && +m[2] === hole) return path;
      await go(+m[1] !== row ? (+m[1] < row ? 'ArrowDown' : 'ArrowUp') : +m[2] < hole ? 'ArrowRight' : 'ArrowLeft');
    }
    fail(`never reached row ${row}, hole ${hole}`);
  }
  async retrace(path) { for (const key of [...path].reverse()) await this.press(BACK[key]); }
  // The title and the welcome, and the cursor on START Game.
  async begin() {
    await settle(this.page);
    await this.news();
    if (!this.log.some((l) => /Hit any key/.test(l))) fail(`no title told: ${this.log.join(' | ')}`);
    await this.enter(/W E L C O M E.*ENTER key/);
    await this.enter(/^START Game button$/);
  }
  // Random and O K until the game ends: the PC's code told, the cursor on
  // START Game again. A computer's win is answered NO.
  async playOut(mode) {
    for (let turn = 0; turn < 12; turn++) {
      await this.toSide('Random button');
      const drawn = await this.enter(/^row \d+: /);
      await this.toSide('O K button');
      const mark = this.log.length;
      const fresh = await this.enter(/black, \d+ white$/);
      const row = /^row (\d+)/.exec(drawn.find((l) => /^row \d+: /.test(l)))[1];
      if (!fresh.some((l) => l.startsWith(`row ${row}: `))) fail(`row ${row} not scored: ${fresh.join(' | ')}`);
      if (mode === 'Duel' && /^YES: /.test(this.last)) {
        await this.press('ArrowRight');
        if (!/^NO: /.test(this.last)) fail(`right of YES: "${this.last}"`);
        await this.enter(/^The PC’s code: /);
      }
      if (this.log.slice(mark).some((l) => /^The PC’s code: /.test(l))) {
        await this.enter(/^START Game button$/);
        return this.log.filter((l) => /^(row|PC’s row) \d+: .*black, \d+ white$/.test(l)).length;
      }
    }
    fail(`the ${mode} game never ended: ${this.log.slice(-12).join(' | ')}`);
  }
}

async function playSolo() {
  const context = await browser.newContext({ viewport: { width: 800, height: 700 } });
  const page = await openPage(context, 'seed=7&scale=1&keyboard');
  const p = new Listener(page);
  await p.begin();
  // Setup: down past its button onto the bar, right to the mode's choice,
  // then back the same way and up to O K.
  await p.toSide('Setup button');
  await p.enter();
  const path = [];
  const go = async (key) => { path.push(key); await p.press(key); };
  while (p.last === 'Setup button') await go('ArrowDown');
  await go('ArrowDown');
  while (!p.last.startsWith('Setup: Solo')) { if (path.length > 60) fail(`no Solo on the bar: "${p.last}"`); await go('ArrowRight'); }
  await p.enter(/^Setup: Solo, chosen$/);
  await p.retrace(path);
  await p.toSide('O K button', 'ArrowUp');
  await p.enter(/^START Game button$/);
  await p.enter(/^New game: 4 holes, 6 colours, Solo\.$/);
  // Row 1 by hand.
  const guess = ['red', 'white', 'black', 'green'];
  for (let h = 1; h <= 4; h++) {
    await p.toColour(guess[h - 1]);
    await p.enter(new RegExp(`^chosen: ${guess[h - 1]}$`));
    const path = await p.toHole(1, h);
    await p.enter(new RegExp(`^${guess[h - 1]} in row 1, hole ${h}$`));
    await p.retrace(path);
  }
  await p.toSide('O K button');
  await p.enter(/^row 1: red, white, black, green: \d black, \d white$/);
  const rows = await p.playOut('Solo');
  // The coach's review follows the game.
  await page.waitForFunction(() => window.heard.some((l) => /review of your game is ready/.test(l)), null, { timeout: 60_000 })
    .catch(() => fail('the review was not told'));
  await context.close();
  return rows;
}

async function playDuel() {
  const context = await browser.newContext({ viewport: { width: 800, height: 700 } });
  const page = await openPage(context, 'seed=3&scale=1&keyboard');
  const p = new Listener(page);
  await p.begin();
  await p.enter(); // START Game: Duel, the player hides a code first
  await p.toSide('Random button');
  await p.enter(/^Your hidden code: \w/);
  await p.until('ArrowUp', (l) => l === 'O K button');
  await p.enter(/^New game: 4 holes, 6 colours, Duel\.$/);
  const rows = await p.playOut('Duel');
  await context.close();
  return [rows, p.log.some((l) => /^YES: /.test(l))];
}

try {
  if (opts.part !== 'ear') {
    await checkTab();
    await checkPagerByTouch();
  }
  if (opts.part !== 'keys') {
    const solo = await playSolo();
    console.log(`by ear and keys: a Solo game finished after ${solo} scored rows`);
    const [duel, asked] = await playDuel();
    console.log(`by ear and keys: a Duel game finished after ${duel} scored rows${asked ? ', the PC\u2019s win answered NO' : ''}`);
  }
  if (problems.length) fail(problems.join('; '));
  console.log('PASS');
} finally {
  await browser.close();
  server.close();
}
