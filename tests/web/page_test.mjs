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
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { SKIP, fail, fileIn, findChromium, listenLocal, processTimes, siteServer } from './page_support.mjs';
import { PICTURE_H, PICTURE_W, canvasBox, compareTones, makeReferences, openPage, opts, pageToneLog, readInputs, send,
  stepTones, waitForPicture, work } from './page_game.mjs';
import { checkDaily, checkToldAloud, checkTouchPage } from './page_checks.mjs';

setTimeout(() => fail('the whole check took longer than 280 s'), 280_000).unref();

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
  const mode = (steps.keyboard ? '&keyboard' : '') + (opts.opponent ? `&opponent=${opts.opponent}` : '');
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
  await checkDaily(browser, base);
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
