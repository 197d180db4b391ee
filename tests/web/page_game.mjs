// The page test's run and its tools (page_test.mjs and page_checks.mjs use
// them): the command line and the work folder, the input list, the pictures
// (PNG in and out, the page's pixels against the headless shot's), the
// headless runner's references, the page opened in the browser and the
// inputs sent to it, and the tones compared step by step.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fail, readOptions } from './page_support.mjs';

export const SCREEN_W = 640, SCREEN_H = 350;
export const PICTURE_W = 640, PICTURE_H = 480; // the page at ?scale=1

export const opts = readOptions();
for (const need of ['headless', 'site', 'data', 'inputs'])
  if (!opts[need]) fail(`usage: node page_test.mjs --headless RUNNER --site DIR --data DIR --inputs FILE`);
export const work = opts.work || fs.mkdtempSync(path.join(os.tmpdir(), 'cf-web-'));
fs.mkdirSync(work, { recursive: true });

// ---- the input list -------------------------------------------------------
export function readInputs(file) {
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
export const KEYS = {
  enter: 'Enter', esc: 'Escape', escape: 'Escape', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft',
  right: 'ArrowRight', home: 'Home', end: 'End', pgup: 'PageUp', pageup: 'PageUp', pgdn: 'PageDown',
  pagedown: 'PageDown', ins: 'Insert', insert: 'Insert', del: 'Delete', delete: 'Delete',
  backspace: 'Backspace', tab: 'Tab', space: 'Space', keypadenter: 'NumpadEnter',
};
for (let i = 1; i <= 10; i++) KEYS[`f${i}`] = `F${i}`;
for (let d = 0; d <= 9; d++) KEYS[`keypad${d}`] = `Numpad${d}`; // Num Lock off, as the runner's Keypad keys
export function browserKey(name) {
  const lower = name.toLowerCase();
  if (lower.startsWith('shift+')) {
    const rest = browserKey(name.slice(6));
    return rest && `Shift+${rest}`;
  }
  return KEYS[lower] || (name.length === 1 ? name : null);
}

// ---- pictures -------------------------------------------------------------
// The pixels of an 8-bit RGB or RGBA PNG as RGB bytes.
export function decodePng(buf) {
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

export function encodePng(width, height, rgb, file) {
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
export const pageRowOf = (y) => Math.floor((2 * y + 1) * PICTURE_H / (2 * SCREEN_H));
export const pageColOf = (x) => Math.floor((2 * x + 1) * PICTURE_W / (2 * SCREEN_W));

export function describeDifference(got, want, file) {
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
export function readToneLog(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'ascii').split('\n').filter((l) => l.trim()).map((l) => l.split(' ').map(Number));
}

export function makeReferences(steps, cwd, name, seedArgs = ['--seed', '1']) {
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
  if (opts.opponent) mode.push('--opponent', opts.opponent);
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
export const PHONE = { viewport: { width: 320, height: 568 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export async function openPage(browser, url, beforeRun) {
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

export async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
}

// What the page shows of the screen: a screenshot of the picture, each
// screen pixel read at the middle of its stretched band.
export async function pageScreen(page, box) {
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
export async function waitForPicture(page, box, want, k, name, timeoutMs) {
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

export async function send(page, box, step) {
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
export function stepTones(log, from) {
  const tones = log.slice(from);
  return tones.map((t, i) => ({ hz: t[1], ms: t[2], gap: i + 1 < tones.length ? tones[i + 1][0] - t[0] : null }));
}
export const showTone = (t) => (t ? `${t.hz} Hz ${t.ms} ms${t.gap === null ? '' : ` +${t.gap}`}` : 'none');

// The page's tones of a step against the headless run's: the same tones in
// the same order, of the same lengths and as far apart, except that a tone
// or a pause may come out longer where the program's clock slipped in the
// step (it then takes the real one): by exactly the ms of one slip (or of two
// in one tone or pause), and no more tones and pauses longer than slips.
export function compareTones(got, want, slipMs, k) {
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
export async function pageToneLog(page) {
  const text = await page.evaluate(() => window.codeferret.toneLog());
  return text.split('\n').filter((l) => l).map((l) => l.split(' ').map(Number));
}
