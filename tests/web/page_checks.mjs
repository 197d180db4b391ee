// The page test's checks beyond the game itself (page_test.mjs runs them):
// what the page tells a screen reader, the day's code with its result to
// share, and a phone's touches and sizes.
import fs from 'node:fs';
import path from 'node:path';
import { fail } from './page_support.mjs';
import { PHONE, canvasBox, makeReferences, openPage, opts, send, waitForPicture } from './page_game.mjs';

// ---- told aloud -------------------------------------------------------------------
export async function toldAloud(page) {
  return page.evaluate(() => [...document.querySelectorAll('#aloud p')].map((p) => p.textContent));
}
// What the Duel game of tests/e2e/duel_game.inputs shows, as its comment
// tells it: the player's red white white blue is found by the computer's
// third row; the player's first row red white blue green against the
// computer's red yellow white white scores one black and one white.
export async function checkToldAloud(page, steps) {
  const page_ = await page.evaluate(() => ({ live: document.getElementById('aloud').getAttribute('aria-live'),
    label: document.getElementById('screen').getAttribute('aria-label'), help: document.getElementById('help').textContent,
    today: document.getElementById('today').href }));
  if (page_.live !== 'polite' || !page_.label || !/keyboard mode/.test(page_.help))
    fail(`the page for a screen reader: ${JSON.stringify(page_)}`);
  // "Today's code" keeps the mode and scale, not the seed.
  const today = new URL(page_.today).searchParams;
  if (!today.has('daily') || today.has('seed') || today.has('keyboard') !== !!steps.keyboard || today.get('scale') !== (opts.touch ? null : '1'))
    fail(`the link to today's code is ${page_.today}`);
  if (opts.opponent || !/^(touch_)?duel_game\.inputs$/.test(path.basename(opts.inputs))) return; // another game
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
export async function checkDaily(browser, base) {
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
  // Its rows are checked by daily_test.mjs.
  const want = share;
  const head = [`Codeferret daily ${day}`, '4 holes, 6 colours, Duel', 'Stopped after 1 row (the PC 1 row)'].join('\n');
  if (rows.length !== 1 || !share.startsWith(head + '\n') || !share.endsWith(`\n${base}?daily`))
    fail(`the share text is\n${share}\nnot\n${head}\n...`);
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
export async function checkTouchPage(page) {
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
