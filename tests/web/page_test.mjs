// Plays a list of inputs (tests/e2e/*.inputs) on the web page in the
// system's headless Chromium with real mouse and key events, and checks it
// against the headless runner given the same seed and inputs: before each
// input the page shows, read back from the screen and scaled to 640 x 350,
// the headless shot pixel for pixel; the page's tone log equals the headless
// one step by step; the run ends with the same exit code and the page says
// so with a link to play again. A second run without the help file shows the
// help file's report on the page. Measures what a player waits for and what
// an idle game costs: the page's transfer size (gzip), the time to the first
// frame and the CPU of the page's processes while the game waits for a click.
//
// node page_test.mjs --headless RUNNER --site DIR --data DIR --inputs FILE [--work DIR] [--figures FILE]
//                    [--game_only 1]   (only the game: no help file run, no figures)
//                    [--touch 1]       (a phone: touch emulation, 320 x 568 at 2 device pixels
//                                       to the page's, every click a tap)
// Every wait is bounded; the whole run stops after 280 s at the latest.
import { chromium } from 'playwright-core';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { SKIP, fail, fileIn, findChromium, listenLocal, processTimes, readOptions, siteServer } from './page_support.mjs';

const SCREEN_W = 640, SCREEN_H = 350;
const PICTURE_W = 640, PICTURE_H = 480; // the page at ?scale=1
setTimeout(() => fail('the whole check took longer than 280 s'), 280_000).unref();

const opts = readOptions();
for (const need of ['headless', 'site', 'data', 'inputs'])
  if (!opts[need]) fail(`usage: node page_test.mjs --headless RUNNER --site DIR --data DIR --inputs FILE`);
const work = opts.work || fs.mkdtempSync(path.join(os.tmpdir(), 'cf-web-'));
fs.mkdirSync(work, { recursive: true });

// ---- the input list -------------------------------------------------------
function readInputs(file) {
  const steps = [];
  let exit = null;
  fs.readFileSync(file, 'ascii').split('\n').forEach((raw, n) => {
    const line = raw.trim();
    if (!line || line.startsWith('#')) return;
    const w = line.split(/\s+/);
    if (w[0] === 'click' && (w.length === 3 || w.length === 4))
      steps.push({ kind: 'click', x: +w[1], y: +w[2], button: w[3] || 'left' });
    else if (w[0] === 'key' && w.length === 2) steps.push({ kind: 'key', name: w[1] });
    else if (w[0] === 'exit' && w.length === 2) exit = +w[1];
    else if (line === 'start keyboard') steps.keyboard = true;
    else if (w[0] === 'sounds' || w[0] === 'watch') { /* the window's checks */ }
    else fail(`${file}:${n + 1}: cannot read '${line}'`);
  });
  steps.exit = exit;
  return steps;
}

// Key names of the input list to the browser's keys.
const KEYS = {
  enter: 'Enter', esc: 'Escape', escape: 'Escape', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft',
  right: 'ArrowRight', home: 'Home', end: 'End', pgup: 'PageUp', pageup: 'PageUp', pgdn: 'PageDown',
  pagedown: 'PageDown', ins: 'Insert', insert: 'Insert', del: 'Delete', delete: 'Delete',
  backspace: 'Backspace', tab: 'Tab', space: 'Space', keypadenter: 'NumpadEnter',
};
for (let i = 1; i <= 10; i++) KEYS[`f${i}`] = `F${i}`;
for (let d = 0; d <= 9; d++) KEYS[`keypad${d}`] = `Numpad${d}`; // Num Lock off, as the runner's Keypad keys
function browserKey(name) {
  const lower = name.toLowerCase();
  if (lower.startsWith('shift+')) {
    const rest = browserKey(name.slice(6));
    return rest && `Shift+${rest}`;
  }
  return KEYS[lower] || (name.length === 1 ? name : null);
}

// ---- pictures -------------------------------------------------------------
// The pixels of an 8-bit RGB or RGBA PNG as RGB bytes.
function decodePng(buf) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), type = buf.toString('ascii', at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0 || (data[9] !== 2 && data[9] !== 6)) fail('a PNG that is not 8-bit RGB(A)');
      channels = data[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') idat.push(data);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = line[i];
      if (filter === 1) p += a;
      else if (filter === 2) p += b;
      else if (filter === 3) p += (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = p & 255;
    }
    for (let x = 0; x < width; x++) row.copy(out, (y * width + x) * 3, x * channels, x * channels + 3);
    [prev, row] = [row, prev];
  }
  return { width, height, rgb: out };
}

function encodePng(width, height, rgb, file) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (b) => { let c = 0xffffffff; for (const v of b) c = crcTable[(c ^ v) & 255] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8); head.writeUInt32BE(data.length, 0); head.write(type, 4, 'ascii');
    const tail = Buffer.alloc(4); tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const ihdr = Buffer.alloc(13); ihdr.writeUInt32BE(width, 0); ihdr.writeUInt32BE(height, 4); ihdr[8] = 8; ihdr[9] = 2;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}

// The page row at the middle of a screen row's stretched band, and back.
const pageRowOf = (y) => Math.floor((2 * y + 1) * PICTURE_H / (2 * SCREEN_H));
const pageColOf = (x) => Math.floor((2 * x + 1) * PICTURE_W / (2 * SCREEN_W));

function describeDifference(got, want, file) {
  const diff = Buffer.alloc(want.length);
  let count = 0, box = [SCREEN_W, SCREEN_H, -1, -1];
  for (let i = 0; i < want.length; i += 3) {
    if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) {
      count++;
      const x = (i / 3) % SCREEN_W, y = Math.floor(i / 3 / SCREEN_W);
      box = [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)];
      diff[i] = 255; diff[i + 2] = 255;
    }
  }
  encodePng(SCREEN_W, SCREEN_H, diff, file);
  return `${count} pixels differ, within (${box[0]},${box[1]})-(${box[2]},${box[3]})`;
}

// ---- the headless runner ----------------------------------------------------
function readToneLog(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'ascii').split('\n').filter((l) => l.trim()).map((l) => l.split(' ').map(Number));
}

function makeReferences(steps, cwd, name, seedArgs = ['--seed', '1']) {
  const script = ['# made by page_test.mjs'];
  const shots = [], logs = [];
  steps.forEach((s, k) => {
    const shot = path.join(work, `${name}_want_${String(k).padStart(2, '0')}.png`);
    const tones = path.join(work, `${name}_want_tones_${String(k).padStart(2, '0')}.txt`);
    shots.push(shot);
    logs.push(tones);
    script.push(`shot ${shot} cursor`, `tones ${tones}`, 'wait 1000');
    script.push(s.kind === 'click' ? `click ${s.x} ${s.y} ${s.button}` : `key ${s.name}`);
  });
  const scriptPath = path.join(work, `${name}.script`);
  fs.writeFileSync(scriptPath, script.join('\n') + '\n');
  const mode = steps.keyboard ? ['--keyboard'] : [];
  const run = spawnSync(opts.headless, [...seedArgs, ...mode, '--cwd', cwd, scriptPath], { timeout: 120_000 });
  // 2 is also what the help file's report ends with (its error code).
  if (run.status === null || (run.status === 2 && !String(run.stderr).startsWith('Codeferret cannot')))
    fail(`the headless runner refused or did not finish the script: ${run.stderr}`);
  return {
    shots: shots.map((s) => (fs.existsSync(s) ? decodePng(fs.readFileSync(s)).rgb : null)),
    logs: logs.map(readToneLog),
    exit: run.status,
    stderr: String(run.stderr),
  };
}

// ---- the page ---------------------------------------------------------------
// A phone in portrait: the picture is 320 x 240 of the page's pixels, the
// headless shot's 640 x 480 on the screenshot.
const PHONE = { viewport: { width: 320, height: 568 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
async function openPage(browser, url, beforeRun) {
  const context = await browser.newContext(opts.touch ? PHONE : { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  // The page says when its program starts to wait for input, so the check
  // need not keep asking while the program runs its timed sequences.
  const waiter = { notify: () => {} };
  await context.exposeFunction('codeferretWaiting', () => waiter.notify());
  const page = await context.newPage();
  page.waiter = waiter;
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
  const fetched = [];
  page.on('response', (r) => fetched.push(new URL(r.url()).pathname));
  if (beforeRun) await page.addInitScript(beforeRun);
  const started = Date.now();
  await page.goto(url, { timeout: 30_000 });
  await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0, null, { timeout: 30_000 })
    .catch(() => fail(`no frame on the page within 30 s: ${problems.join('; ') || 'no page error'}`));
  return { page, context, problems, fetched, loadMs: Date.now() - started };
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
}

// What the page shows of the screen: a screenshot of the picture, each
// screen pixel read at the middle of its stretched band.
async function pageScreen(page, box) {
  const png = decodePng(await page.screenshot({ clip: { x: box.x, y: box.y, width: box.w, height: box.h } }));
  if (png.width !== PICTURE_W || png.height !== PICTURE_H) fail(`the picture is ${png.width} x ${png.height}, not 640 x 480`);
  const out = Buffer.alloc(SCREEN_W * SCREEN_H * 3);
  for (let y = 0; y < SCREEN_H; y++) {
    const py = pageRowOf(y);
    for (let x = 0; x < SCREEN_W; x++) png.rgb.copy(out, (y * SCREEN_W + x) * 3, (py * PICTURE_W + pageColOf(x)) * 3, (py * PICTURE_W + pageColOf(x)) * 3 + 3);
  }
  return out;
}

// Polls until the page shows the reference, and still does a moment later.
// Screenshots are taken only while the program waits for input: one taken
// in the middle of a timed sequence could hold up the page's timers.
async function waitForPicture(page, box, want, k, name, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let got = null, matchedAt = null;
  for (;;) {
    const heard = new Promise((resolve) => { page.waiter.notify = resolve; });
    if (await page.evaluate(() => window.codeferret.waitingForInput)) break;
    if (Date.now() > deadline) fail(`step ${k}: the program never waited for input within ${timeoutMs / 1000} s`);
    await Promise.race([heard, new Promise((resolve) => setTimeout(resolve, 1000))]);
  }
  while (Date.now() < deadline) {
    got = await pageScreen(page, box);
    if (got.equals(want)) {
      if (matchedAt === null) matchedAt = Date.now();
      else if (Date.now() - matchedAt >= 300) return;
    } else matchedAt = null;
    await page.waitForTimeout(50);
  }
  const gotPath = path.join(work, `${name}_got_${String(k).padStart(2, '0')}.png`);
  encodePng(SCREEN_W, SCREEN_H, got, gotPath);
  const where = describeDifference(got, want, path.join(work, `${name}_diff_${String(k).padStart(2, '0')}.png`));
  fail(`step ${k}: the page never showed the headless shot: ${where}; see ${gotPath}`);
}

async function send(page, box, step) {
  if (opts.touch) {
    // A tap at the middle of the screen pixel.
    if (step.kind !== 'click' || step.button !== 'left') fail(`a phone taps: no '${step.kind} ${step.button || step.name}'`);
    await page.touchscreen.tap(box.x + (step.x + 0.5) * box.w / SCREEN_W, box.y + (step.y + 0.5) * box.h / SCREEN_H);
  } else if (step.kind === 'click') {
    const button = { left: 'left', right: 'right', middle: 'middle' }[step.button];
    await page.mouse.click(box.x + pageColOf(step.x), box.y + pageRowOf(step.y), { button });
  } else {
    const key = browserKey(step.name);
    if (!key) fail(`no browser key for '${step.name}'`);
    await page.keyboard.press(key);
  }
}

// The tones of the log from one input to the next: Hz, length, and the time
// from each start to the next.
function stepTones(log, from) {
  const tones = log.slice(from);
  return tones.map((t, i) => ({ hz: t[1], ms: t[2], gap: i + 1 < tones.length ? tones[i + 1][0] - t[0] : null }));
}
const showTone = (t) => (t ? `${t.hz} Hz ${t.ms} ms${t.gap === null ? '' : ` +${t.gap}`}` : 'none');

// The page's tones of a step against the headless run's: the same tones in
// the same order, of the same lengths and as far apart, except that a tone
// or a pause may come out longer where the program's clock slipped in the
// step (it then takes the real one): by exactly the ms of one slip (or of two
// in one tone or pause), and no more tones and pauses longer than slips.
function compareTones(got, want, slipMs, k) {
  const extra = new Set(slipMs);
  slipMs.forEach((a, i) => slipMs.slice(i + 1).forEach((b) => extra.add(a + b)));
  let held = 0;
  const n = Math.max(got.length, want.length);
  for (let i = 0; i < n; i++) {
    const g = got[i], w = want[i];
    const around = () => `tone ${i}: the page ${showTone(g)}, the headless run ${showTone(w)} ` +
      `(${got.length} and ${want.length} tones in the step, ${slipMs.length} slips of the page's clock: ` +
      `${slipMs.join(', ') || 'none'} ms)`;
    if (!g || !w || g.hz !== w.hz) fail(`before input ${k}: ${around()}`);
    const longer = [g.ms - w.ms];
    if (w.gap !== null && g.gap !== null) longer.push((g.gap - g.ms) - (w.gap - w.ms));
    for (const ms of longer) {
      if (ms === 0) continue;
      if (!extra.has(ms)) fail(`before input ${k}: a tone or pause ${ms} ms longer or shorter, by no slip: ${around()}`);
      held++;
      if (held > slipMs.length) fail(`before input ${k}: more tones and pauses held longer than slips of the clock: ${around()}`);
    }
  }
  return held;
}
async function pageToneLog(page) {
  const text = await page.evaluate(() => window.codeferret.toneLog());
  return text.split('\n').filter((l) => l).map((l) => l.split(' ').map(Number));
}

// ---- told aloud -------------------------------------------------------------------
async function toldAloud(page) {
  return page.evaluate(() => [...document.querySelectorAll('#aloud p')].map((p) => p.textContent));
}
// What the Duel game of tests/e2e/duel_game.inputs shows, as its comment
// tells it: the player's red white white blue is found by the computer's
// third row; the player's first row red white blue green against the
// computer's red yellow white white scores one black and one white.
async function checkToldAloud(page, steps) {
  const page_ = await page.evaluate(() => ({ live: document.getElementById('aloud').getAttribute('aria-live'),
    label: document.getElementById('screen').getAttribute('aria-label'), help: document.getElementById('help').textContent,
    today: document.getElementById('today').href }));
  if (page_.live !== 'polite' || !page_.label || !/keyboard mode/.test(page_.help))
    fail(`the page for a screen reader: ${JSON.stringify(page_)}`);
  // "Today's code" keeps the mode and scale, not the seed.
  const today = new URL(page_.today).searchParams;
  if (!today.has('daily') || today.has('seed') || today.has('keyboard') !== !!steps.keyboard || today.get('scale') !== (opts.touch ? null : '1'))
    fail(`the link to today's code is ${page_.today}`);
  if (!/^(touch_)?duel_game\.inputs$/.test(path.basename(opts.inputs))) return; // another game
  const told = await toldAloud(page);
  for (const want of ['New game: 4 holes, 6 colours, Duel.', 'row 1: red, white, blue, green: 1 black, 1 white',
    'PC\u2019s row 3: red, white, white, blue: 4 black, 0 white', 'Game is OVER ! PC has won in 3 turns.'])
    if (!told.some((t) => t.startsWith(want))) fail(`never told '${want}'; told:\n${told.join('\n')}`);
  console.log(`aloud: ${told.length} lines told, among them the rows and the messages of the game`);
}

// ---- the daily code -----------------------------------------------------------------
// The day's code with ?daily (the day fixed by the check) is the runner's
// --daily for the same day, pixel for pixel up to the code STOP Game shows;
// the result to share has the scores only, the statistics count the days;
// Help is told with its page's text.
async function checkDaily(browser) {
  const day = '2026-12-20';
  const steps = [{ kind: 'key', name: 'Enter' }, ...[[300, 200], [580, 107], [59, 229], [59, 175], [59, 229],
    [59, 175], [580, 136], [300, 200], [59, 283]].map(([x, y]) => ({ kind: 'click', x, y, button: 'left' })),
  { kind: 'key', name: 'Escape' }];
  const ref = makeReferences(steps, path.resolve(opts.data), 'daily', ['--daily', day]);
  const run = await openPage(browser, `${base}?daily&scale=1`, () => {
    window.codeferretToday = '2026-12-20';
    localStorage.setItem('codeferret.daily', JSON.stringify({ days: {
      '2026-12-18': { found: true, rows: 3 }, '2026-12-19': { found: true, rows: 5 }, '2026-12-10': { found: false, rows: 10 } } }));
  });
  const { page } = run;
  await run.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const said = await page.evaluate(() => document.getElementById('daily').textContent);
  if (!said.includes(day)) fail(`the daily page says '${said}'`);
  // Room for the result under a picture of 640 x 480.
  await page.setViewportSize({ width: 900, height: 900 });
  for (let k = 0; k < steps.length; k++) {
    // STOP Game ends the day's game: the result shows under the picture.
    if (k === 8) await page.waitForFunction(() => !document.getElementById('share').hidden, null, { timeout: 15_000 });
    // The picture is laid out again before the frame after a change of size.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const box = await canvasBox(page);
    await waitForPicture(page, box, ref.shots[k], k, 'daily', k === 0 ? 30_000 : 15_000);
    await send(page, box, steps[k]);
  }
  const told = await toldAloud(page);
  const rows = told.filter((t) => /^row \d+: .* black, \d white$/.test(t)).map((t) => t.match(/(\d) black, (\d) white$/).slice(1).map(Number));
  const share = await page.evaluate(() => document.getElementById('share-text').textContent);
  const want = [`Codeferret daily ${day}`, '4 holes, 6 colours, Duel', 'Not found in 1 row',
    ...rows.map(([b, w]) => '\u2b1b'.repeat(b) + '\u2b1c'.repeat(w) || '\u2013')].join('\n');
  if (rows.length !== 1 || share !== want) fail(`the share text is\n${share}\nnot\n${want}`);
  const stats = await page.evaluate(() => document.getElementById('share-stats').textContent);
  for (const part of ['played 4, won 2', 'now 0, longest 2', 'rows used in games won: 3: 1, 5: 1'])
    if (!stats.includes(part)) fail(`the statistics say '${stats}', not '${part}'`);
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  if (copied !== want) fail(`the copy button copied '${copied}'`);
  // The help page's text, as the file has it after its heading lines.
  const help = fs.readFileSync(path.join(opts.data, 'CODEFERR.HLP'), 'latin1').split(/\r?\n/);
  const heard = told.find((t) => t.startsWith('Help page: '));
  for (const line of [help[7], help[10]])
    if (!heard || !heard.includes(line.replace(/\s+/g, ' ').trim())) fail(`Help was told as '${heard}', without '${line}'`);
  const seed = await page.evaluate(() => window.codeferret.seed);
  if (seed !== 20261220) fail(`the day's seed is ${seed}`);
  if (run.problems.length) fail(run.problems[0]);
  console.log(`daily: ${day} is seed ${seed}, the runner's code; shared:\n${share}\n${stats}`);
  await run.context.close();
}

// ---- a phone ------------------------------------------------------------------
// The game keeps the finger: its touches are not the browser's (no scroll,
// zoom, made-up mouse events or long-press menu), a drag moves the pointer
// without a click, and the picture fits the phone upright and on its side.
async function checkTouchPage(page) {
  const kept = await page.evaluate(() => {
    const stage = document.getElementById('stage'), style = getComputedStyle(stage);
    const t = new Touch({ identifier: 9, target: stage, clientX: 10, clientY: 10 });
    const ev = new TouchEvent('touchstart', { touches: [t], changedTouches: [t], cancelable: true, bubbles: true });
    stage.dispatchEvent(ev);
    stage.dispatchEvent(new TouchEvent('touchcancel', { touches: [], changedTouches: [t], cancelable: true, bubbles: true }));
    const menu = new MouseEvent('contextmenu', { cancelable: true, bubbles: true });
    stage.dispatchEvent(menu);
    return { prevented: ev.defaultPrevented, action: style.touchAction, select: style.userSelect,
      menu: menu.defaultPrevented, scrolled: window.scrollY };
  });
  if (!kept.prevented || kept.action !== 'none' || kept.select !== 'none' || !kept.menu || kept.scrolled !== 0)
    fail(`the page does not keep the finger: ${JSON.stringify(kept)}`);
  // A drag across the picture ends where the finger lifts, and clicks nothing.
  const box = await canvasBox(page);
  const before = await page.evaluate(() => window.codeferret.events.length);
  const cdp = await page.context().newCDPSession(page);
  const at = (x, y) => [{ x: box.x + x, y: box.y + y }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(20, 20) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(100, 120) });
  await page.evaluate(() => { window.codeferret.events.length = 0; });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(160, 175) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const queued = await page.evaluate(() => window.codeferret.events.splice(0));
  if (queued.length !== 1 || queued[0][0] !== 3 || queued[0][1] !== 320 || queued[0][2] !== 255)
    fail(`a drag to the page's (160,175) queued ${JSON.stringify(queued)} (${before} events before)`);
  for (const [w, h] of [[320, 568], [568, 320], [390, 844], [844, 390]]) {
    await page.setViewportSize({ width: w, height: h });
    await page.waitForTimeout(100);
    const fit = await page.evaluate(() => {
      const c = document.getElementById('screen').getBoundingClientRect();
      const d = document.scrollingElement;
      return { x: c.left, y: c.top, w: c.width, h: c.height, sw: d.scrollWidth, sh: d.scrollHeight };
    });
    const ratio = fit.w / fit.h;
    if (fit.x < 0 || fit.y < 0 || fit.x + fit.w > w || fit.y + fit.h > h || fit.sw > w || fit.sh > h ||
        Math.abs(ratio - 4 / 3) > 0.01 || fit.w < Math.min(w, h * 4 / 3) * 0.6)
      fail(`on a ${w} x ${h} phone the picture is ${fit.w} x ${fit.h} at (${fit.x},${fit.y}), the page ${fit.sw} x ${fit.sh}`);
  }
  await page.setViewportSize(PHONE.viewport);
  console.log('touch: the page keeps the finger, a drag only moves the pointer, the picture fits a phone both ways');
}

// ---- the checks ---------------------------------------------------------------
const chromiumPath = findChromium();
if (!chromiumPath) { console.log('SKIP: no chromium on PATH'); process.exit(SKIP); }
for (const f of ['index.html', 'codeferret.js', 'codeferret.wasm'])
  if (!fs.existsSync(path.join(opts.site, f))) { console.log(`SKIP: no ${f} in ${opts.site}: build it with make web`); process.exit(SKIP); }

const steps = readInputs(opts.inputs);
const ref = makeReferences(steps, path.resolve(opts.data), 'game');
console.log(`headless: exit ${ref.exit}, ${ref.shots.filter((s) => s).length} shots of ${steps.length} inputs`);

const server = await listenLocal(siteServer(fileIn(path.resolve(opts.site))));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
  timeout: 60_000,
});
const figures = {};
try {
  // The whole game, input by input.
  const mode = steps.keyboard ? '&keyboard' : '';
  const game = await openPage(browser, `${base}?seed=1${opts.touch ? '' : '&scale=1'}${mode}`);
  const { page } = game;
  figures.first_frame_ms = Math.round(await page.evaluate(() => window.codeferret.firstFrameMs));
  let bytes = 0;
  const files = [...new Set(game.fetched)].sort();
  figures.files = {};
  for (const f of files) {
    const file = fileIn(opts.site)(f);
    if (!fs.existsSync(file)) continue;
    const gz = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    figures.files[path.basename(file)] = { bytes: fs.statSync(file).size, gzip: gz };
    bytes += gz;
  }
  figures.transfer_gzip_bytes = bytes;
  const box = await canvasBox(page);
  if (!opts.touch && (box.w !== PICTURE_W || box.h !== PICTURE_H)) fail(`?scale=1 gives a ${box.w} x ${box.h} picture`);
  if (opts.touch && (box.w !== 320 || box.h !== 240)) fail(`on a 320 px wide phone the picture is ${box.w} x ${box.h}`);
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  if (focused !== 'screen') fail(`the canvas is not focused after loading (${focused})`);
  const title = await page.title();
  if (title !== 'Codeferret') fail(`the page's title is '${title}'`);

  let toneStepFrom = 0, lateBefore = 0, heldLonger = 0, tonesCompared = 0;
  for (let k = 0; k < steps.length; k++) {
    if (!ref.shots[k]) break; // the program ended before this input
    await waitForPicture(page, box, ref.shots[k], k, 'game', k === 0 ? 30_000 : 15_000);
    const log = await pageToneLog(page);
    const slipMs = await page.evaluate(() => window.codeferret.slipMs.slice());
    const want = stepTones(ref.logs[k], k > 0 ? ref.logs[k - 1].length : 0);
    heldLonger += compareTones(stepTones(log, toneStepFrom), want, slipMs.slice(lateBefore), k);
    tonesCompared += want.length;
    lateBefore = slipMs.length;
    toneStepFrom = log.length;
    // The main screen waits for the first click: what does an idle game cost?
    if (!opts.touch && steps[k].kind === 'click' && steps[k].x === 580 && steps[k].y === 107 && figures.idle_cpu_percent === undefined) {
      await page.waitForTimeout(1500); // past the audio's second of silence
      const framesBefore = await page.evaluate(() => window.codeferret.frames);
      const before = processTimes(process.pid), t0 = Date.now();
      await page.waitForTimeout(10_000);
      const after = processTimes(process.pid), secs = (Date.now() - t0) / 1000;
      figures.idle_cpu_percent = +(100 * (after.renderers - before.renderers) / secs).toFixed(2);
      figures.idle_cpu_all_percent = +(100 * (after.all - before.all) / secs).toFixed(2);
      figures.idle_frames = (await page.evaluate(() => window.codeferret.frames)) - framesBefore;
    }
    await send(page, box, steps[k]);
  }
  console.log(`game: the page showed all ${ref.shots.filter((s) => s).length} headless shots and played the same ` +
    `${tonesCompared} tones, ${heldLonger} of them (or the pause after them) held longer after a slip of the page's clock ` +
    `(${lateBefore} slips)`);
  const ended = await page.waitForFunction(() => window.codeferret.exitCode !== null, null, { timeout: 15_000 })
    .then(() => page.evaluate(() => window.codeferret.exitCode)).catch(() => null);
  if (ended !== ref.exit) fail(`the page's program ended with ${ended}, the headless one with ${ref.exit}`);
  if (steps.exit !== null && ended !== steps.exit) fail(`exit ${ended}, the input list wants ${steps.exit}`);
  const status = await page.evaluate(() => ({ text: document.getElementById('status').textContent,
    again: document.getElementById('again') && document.getElementById('again').href }));
  // The exit code only when it is not 0; the seed as a link to the same run.
  const seedLink = await page.evaluate(() => document.getElementById('seed') && document.getElementById('seed').href);
  const sameRun = seedLink && new URL(seedLink).searchParams;
  if (!status.text.startsWith('The game has ended') || status.text.includes('exit code') !== (ended !== 0) ||
      status.again !== page.url() || !sameRun || sameRun.get('seed') !== '1' || sameRun.has('keyboard') !== !!steps.keyboard)
    fail(`after the end the page says '${status.text}' with links ${status.again} and ${seedLink}`);
  await checkToldAloud(page, steps);
  const lastLog = await pageToneLog(page);
  const endTones = stepTones(lastLog, toneStepFrom);
  console.log(`end: exit code ${ended}, '${status.text}', ${endTones.length} tones after the last input`);

  // What the speaker played: every tone since the audio started, sample for
  // sample at 48 kHz, as long as the program's clock says.
  await page.waitForFunction(() => window.codeferret.audio && window.codeferret.audio.state !== 'running', null,
    { timeout: 5_000 }).catch(() => {});
  // A tone is longer only where the program says a change came after the
  // audio had played past its place, and by exactly the samples it says.
  const sound = await page.evaluate(() => ({ from: window.codeferret.audioFromTone, samples: window.codeferret.soundSamples,
    state: window.codeferret.audio && window.codeferret.audio.state, shifts: window.codeferret.toneShifts }));
  if (sound.from === null) fail('the page never started its audio');
  const heard = lastLog.slice(sound.from);
  const held = sound.shifts.filter((h) => h.tone).reduce((sum, h) => sum + h.samples, 0);
  const wantSamples = heard.reduce((sum, t) => sum + t[2] * 48, 0) + held;
  const shifted = sound.shifts.length ? `, and ${held} held by ${sound.shifts.length} late changes ` +
    `(${sound.shifts.map((h) => `${h.samples} in a ${h.tone ? 'tone' : 'silence'}`).join(', ')})` : '';
  console.log(`sound: ${sound.samples} samples of tones played (${sound.state} now), ` +
    `${wantSamples} for the ${heard.length} tones since the audio started${shifted}`);
  if (sound.samples !== wantSamples) fail(`the speaker played ${sound.samples} samples of tones, the tone log wants ${wantSamples}`);

  if (opts.touch) await checkTouchPage(page);
  // The keys the game takes do not scroll the page (Tab is not one of them:
  // it moves the focus, access_test.mjs).
  await page.evaluate(() => {
    window.keptKeys = [];
    window.addEventListener('keydown', (e) => window.keptKeys.push(`${e.code}:${e.defaultPrevented}`));
  });
  for (const key of ['ArrowDown', 'PageDown', 'Space', 'Home']) await page.keyboard.press(key);
  const kept = await page.evaluate(() => window.keptKeys);
  if (kept.some((k) => !k.endsWith(':true'))) fail(`keys the page let through: ${kept.join(' ')}`);

  // The sizes are checked in a desktop's window; the phone's run opens its
  // page without ?scale and fits a phone (checkTouchPage).
  if (!opts.touch) {
    // Without ?scale the picture takes the largest whole multiple of 640 x 480
    // that fits, centred, black bars around it; only where not even 640 x 480
    // fits, the largest 4:3 rectangle.
    const placeIn = async (p, w, h) => {
      await p.setViewportSize({ width: w, height: h });
      await p.waitForTimeout(100);
      return p.evaluate(() => {
        const stage = document.getElementById('stage'), s = stage.getBoundingClientRect();
        const c = document.getElementById('screen').getBoundingClientRect();
        return { sw: Math.floor(s.width), sh: Math.floor(s.height), x: c.left - s.left, y: c.top - s.top, w: c.width, h: c.height,
          smooth: document.querySelectorAll('#stage canvas').length > 1 };
      });
    };
    const wholeFit = (st, scale) => ({ w: 640 * scale, h: 480 * scale, x: Math.floor((st.sw - 640 * scale) / 2), y: Math.floor((st.sh - 480 * scale) / 2) });
    const fitted = (st) => {
      const wide = st.sw * 480 > st.sh * 640;
      const w = wide ? Math.floor(st.sh * 4 / 3) : st.sw, h = wide ? st.sh : Math.floor(st.sw * 3 / 4);
      return { w, h, x: Math.floor((st.sw - w) / 2), y: Math.floor((st.sh - h) / 2) };
    };
    const placed = (got, want, what) => {
      if (got.w !== want.w || got.h !== want.h || got.x !== want.x || got.y !== want.y)
        fail(`${what}: the picture is ${got.w} x ${got.h} at (${got.x},${got.y}) of a ${got.sw} x ${got.sh} stage, not ` +
          `${want.w} x ${want.h} at (${want.x},${want.y})`);
    };
    const sizes = async (p, cases, what) => {
      for (const [w, h, scale] of cases) {
        const got = await placeIn(p, w, h);
        placed(got, scale ? wholeFit(got, scale) : fitted(got), `${what} in a ${w} x ${h} window`);
        if (got.smooth !== !scale) fail(`${what} in a ${w} x ${h} window the picture is ${got.smooth ? '' : 'not '}smoothed`);
      }
    };
    await sizes(game.page, [[1000, 500, 0], [1400, 1100, 1]], 'with ?scale=1');
    if (game.problems.length) fail(game.problems[0]);
    await game.context.close();

    // ?fit=fill fills the window, smoothed, and is remembered; F2 puts the
    // pegs' marks on and off, remembered too.
    const filled = await openPage(browser, `${base}?seed=1`);
    await sizes(filled.page, [[1000, 900, 1], [1400, 1100, 2], [1000, 500, 0]], 'without ?scale');
    await filled.page.goto(`${base}?seed=1&fit=fill`);
    await filled.page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0);
    const got = await placeIn(filled.page, 1000, 900);
    placed(got, fitted(got), 'with ?fit=fill in a 1000 x 900 window');
    if (!got.smooth) fail('with ?fit=fill the picture is not smoothed');
    await filled.page.goto(`${base}?seed=1`);
    await filled.page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0);
    placed(await placeIn(filled.page, 1000, 900), fitted(got), 'the next visit without ?fit');
    await filled.page.setViewportSize({ width: 800, height: 600 });
    const before = await filled.page.evaluate(() => window.codeferret.frames);
    await filled.page.keyboard.press('F2');
    await filled.page.waitForFunction((n) => window.codeferret.frames > n, before, { timeout: 5_000 })
      .catch(() => fail('F2 did not draw the picture again'));
    const marks = await filled.page.evaluate(() => [window.codeferret.settings.marks, localStorage.getItem('codeferret.marks')]);
    if (marks[0] !== true || marks[1] !== '1') fail(`after F2 the marks are ${marks}`);
    if (filled.problems.length) fail(filled.problems[0]);
    await filled.context.close();
  }

  if (game.problems.length) fail(game.problems[0]);
  await game.context.close();

  if (opts.game_only) {
    console.log('1 passed, 0 failed');
    process.exit(0);
  }

  // Without the help file, Help ends the program with the file's report on the page.
  const helpSteps = [{ kind: 'key', name: 'Enter' }, { kind: 'click', x: 300, y: 200, button: 'left' },
    { kind: 'click', x: 59, y: 283, button: 'left' }];
  const empty = fs.mkdtempSync(path.join(work, 'nohelp-'));
  const helpRef = makeReferences(helpSteps, empty, 'nohelp');
  const noHelp = await openPage(browser, `${base}?seed=1&scale=1`, () => {
    window.codeferretBeforeRun = (FS) => FS.unlink('/CODEFERR.HLP');
  });
  const helpBox = await canvasBox(noHelp.page);
  for (let k = 0; k < helpSteps.length; k++) {
    await waitForPicture(noHelp.page, helpBox, helpRef.shots[k], k, 'nohelp', k === 0 ? 30_000 : 15_000);
    await send(noHelp.page, helpBox, helpSteps[k]);
  }
  const report = await noHelp.page.waitForFunction(() => window.codeferret.exitCode !== null, null, { timeout: 15_000 })
    .then(() => noHelp.page.evaluate(() => ({ code: window.codeferret.exitCode,
      shown: document.getElementById('report').textContent, status: document.getElementById('status').textContent })))
    .catch(() => fail('Help without its file did not end the program within 15 s'));
  const firstLine = helpRef.stderr.split('\n')[0];
  if (!firstLine.startsWith('Codeferret cannot open its help file CODEFERR.HLP')) fail(`headless report: ${helpRef.stderr}`);
  if (!report.shown.startsWith(firstLine) || report.code !== 2 || !report.status.includes(`(exit code ${report.code})`))
    fail(`without the help file the page shows '${report.shown}' and '${report.status}'`);
  // The lines under the picture take room from it, never cover it.
  await noHelp.page.waitForTimeout(100);
  const inside = await noHelp.page.evaluate(() => {
    const s = document.getElementById('stage').getBoundingClientRect();
    const c = document.getElementById('screen').getBoundingClientRect();
    const b = document.getElementById('bar').getBoundingClientRect();
    return { ok: c.top >= s.top && c.bottom <= s.bottom && c.bottom <= b.top && c.width > 0, c: [c.top, c.bottom], bar: b.top };
  });
  if (!inside.ok) fail(`with the report shown the picture (rows ${inside.c}) reaches into the lines under it (from ${inside.bar})`);
  await checkDaily(browser);
  console.log(`no help file: the page shows '${report.shown.split('\n').join(' / ')}' and '${report.status}'`);
  await noHelp.context.close();
} finally {
  await browser.close();
  server.close();
}

const checks = [
  ['transfer size', `${(figures.transfer_gzip_bytes / 1024).toFixed(1)} KB gzip (` +
    Object.entries(figures.files).map(([f, v]) => `${f} ${(v.gzip / 1024).toFixed(1)} KB of ${(v.bytes / 1024).toFixed(1)} KB`).join(', ') + ')',
  figures.transfer_gzip_bytes < 400 * 1024],
  ['first frame', `${figures.first_frame_ms} ms after navigation`, figures.first_frame_ms < 300],
  ['idle CPU', `${figures.idle_cpu_percent}% of a core for the page's renderer, ${figures.idle_cpu_all_percent}% for the whole ` +
    `browser, over 10 s at the main screen, with ${figures.idle_frames} frames drawn in that time`, figures.idle_cpu_percent < 1],
];
for (const [what, value, met] of checks) console.log(`figure: ${what}: ${value}${met ? '' : ' (over the goal)'}`);
if (opts.figures) fs.writeFileSync(opts.figures, JSON.stringify(figures, null, 2) + '\n');
console.log('1 passed, 0 failed');
