// The coach under the page's picture, in the system's headless Chromium: a
// short Duel is played with real clicks; the review must stay hidden during
// the game and show the row's numbers once it has ended (as the native coach
// counts them). With --measure the expert's slowest guess in the page's
// worker is measured over every code of every setting.
//
// node coach_test.mjs --site DIR [--measure 1] [--shot REVIEW.png]
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';
import { SKIP, fail, fileIn, findChromium, listenLocal, readOptions, siteServer } from './page_support.mjs';

setTimeout(() => fail('the check took longer than 280 s'), 280_000).unref();
const opts = readOptions();
if (!opts.site) fail('usage: node coach_test.mjs --site DIR [--measure 1]');
for (const f of ['index.html', 'codeferret.js', 'codeferret-coach.js', 'page.js'])
  if (!fs.existsSync(path.join(opts.site, f))) { console.log(`SKIP: no ${f} in ${opts.site}`); process.exit(SKIP); }
const chromiumPath = findChromium();
if (!chromiumPath) { console.log('SKIP: no chromium on PATH'); process.exit(SKIP); }

const server = await listenLocal(siteServer(fileIn(opts.site)));
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--headless', '--disable-gpu'] });
try {
  const page = await (await browser.newContext({ viewport: { width: 800, height: 700 }, deviceScaleFactor: 2 })).newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html?seed=1&scale=1`);
  await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0 && window.codeferretCoach, null, { timeout: 30_000 });

  if (opts.measure) {
    for (const [h, c] of [[4, 6], [4, 7], [4, 8], [5, 6], [5, 7], [5, 8]]) {
      const [mean, worst, ms, live] = (await page.evaluate(([a, b]) => window.codeferretCoach.measure(a, b), [h, c])).split(' ');
      console.log(`expert ${h}x${c} mean ${mean} worst ${worst} slowest guess in the page ${ms} ms, ` +
        `slowest suggestion after a player's first row ${live} ms`);
    }
  } else {
    const waiting = () => page.waitForFunction(() => window.codeferret.waitingForInput, null, { timeout: 30_000 });
    const click = async (x, y) => {
      await waiting();
      const box = await page.evaluate(() => { const r = document.getElementById('screen').getBoundingClientRect(); return { x: r.left, y: r.top, h: r.height }; });
      if (box.h !== 480) fail(`the picture is ${box.h} px high, not 480`);
      await page.mouse.click(box.x + x + 0.5, box.y + (y + 0.5) * box.h / 350);
    };
    const hidden = () => page.evaluate(() => document.getElementById('coach').hidden);
    await waiting();
    await page.keyboard.press('Enter');
    await waiting();
    await page.keyboard.press('Enter');
    await click(300, 200);
    await click(580, 107); // START Game: Duel, 4 holes, 6 colours
    for (let h = 1; h <= 4; h++) { // a hidden code
      await click(28 + 30 * ((h - 1) % 3), 65 + 25 * Math.floor((h - 1) / 3));
      await click(320 + h * 33 - 8 + 5, 300);
    }
    await click(59, 175);
    for (let h = 1; h <= 4; h++) { // row 1: 1 1 2 2
      const e = h <= 2 ? 1 : 2;
      await click(28 + 30 * ((e - 1) % 3), 65 + 25 * Math.floor((e - 1) / 3));
      await click(122 + h * 33 - 8 + 5, 33 + 25 - 8);
    }
    await click(59, 175);
    await waiting();
    if (!(await hidden())) fail('the review shows during the game');
    const where = () => page.evaluate(() => JSON.stringify(document.getElementById('screen').getBoundingClientRect()));
    const before = await where();
    await click(580, 136); // STOP: the code is shown
    await click(300, 200);
    await page.waitForFunction(() => !document.getElementById('coach').hidden, null, { timeout: 30_000 })
      .catch(() => fail(`no review after the game: ${problems.join('; ')}`));
    // The review and its line leave the picture where it was, at its size.
    if ((await where()) !== before) fail(`the picture moved from ${before} to ${await where()} when the review came`);
    const cells = await page.evaluate(() => [...document.querySelectorAll('#coach tr:not(.expert) td')].map((td) => td.textContent));
    const title = await page.evaluate(() => document.querySelector('#coach p').textContent);
    // Colours by the names the board shows them by, never digits alone.
    const NAMES = ['red', 'white', 'blue', 'green', 'black', 'yellow'];
    const named = (text) => text.split(', ').map((n) => String(NAMES.indexOf(n) + 1)).join('');
    const shown = /the code was ((?:[a-z]+, ){3}[a-z]+), which the expert would have found in \d rows?/.exec(title);
    if (!shown || named(shown[1]).includes('0')) fail(`the review says "${title}"`);
    const code = named(shown[1]);
    // The row counted here: 1122 scored against the shown code, and every
    // code that gives 1122 the same score.
    const score = (g, c) => {
      let black = 0, shared = 0;
      for (let i = 0; i < 4; i++) if (g[i] === c[i]) black++;
      for (let colour = 1; colour <= 6; colour++)
        shared += Math.min([...g].filter((x) => +x === colour).length, [...c].filter((x) => +x === colour).length);
      return [black, shared - black];
    };
    const [black, white] = score('1122', code);
    let after = 0;
    for (let n = 0; n < 1296; n++) {
      const c = [216, 36, 6, 1].map((d) => String(Math.floor(n / d) % 6 + 1)).join('');
      const [b, w] = score('1122', c);
      if (b === black && w === white) after++;
    }
    const want = ['1', 'red, red, white, white', String(black), String(white), '1296', String(after), 'yes'];
    if (JSON.stringify(cells.slice(0, 7)) !== JSON.stringify(want)) fail(`the review's row is ${cells.join(' | ')}, not ${want.join(' | ')}`);
    // Drawn as pegs: four discs in the code, each a colour of its own class.
    const discs = await page.evaluate(() => [...document.querySelector('#coach p .pegs').querySelectorAll('.peg')].map((p) => getComputedStyle(p).backgroundColor));
    if (discs.length !== 4) fail(`the code is drawn as ${discs.length} pegs`);
    // The page says the review is there, and so does the live region.
    const ready = await page.evaluate(() => { const a = document.getElementById('review-ready'); return a && !a.hidden ? a.textContent : ''; });
    if (!/review of your game is ready/.test(ready)) fail(`the page does not say the review is ready: "${ready}"`);
    const aloud = await page.evaluate(() => document.getElementById('aloud').textContent);
    if (!/review of your game is ready/.test(aloud)) fail('the live region does not tell that the review is ready');
    // The chart at the screen's density, with the true start on its scale.
    const dpr = await page.evaluate(() => { const c = document.querySelector('#coach canvas'); return c.width / c.getBoundingClientRect().width; });
    if (Math.abs(dpr - 2) > 0.05) fail(`the chart has ${dpr} pixels a CSS pixel on a screen of 2`);
    // On a 360 px phone nothing of the review is cut or needs a sideways scroll.
    await page.setViewportSize({ width: 360, height: 740 });
    const wide = await page.evaluate(() => Math.max(document.documentElement.scrollWidth,
      ...[...document.querySelectorAll('#coach table, #coach canvas, #coach p')].map((e) => e.getBoundingClientRect().right)));
    if (wide > 360) fail(`the review is ${wide} px wide on a 360 px phone`);
    // The widest review there is: 5 holes, 8 colours, the longest names, and
    // numbers up to 32768 (seven rows of one colour each, then the code).
    const widest = '5 8 0 1 8 8 8 8 8 ' + [1, 2, 3, 4, 5, 6, 7].map((c) => `${c} ${c} ${c} ${c} ${c} 0`).join(' ') + ' 8 8 8 8 8 50';
    await page.evaluate((line) => window.codeferretCoach.gameEnded(line), widest);
    await page.waitForFunction(() => / 5 holes, 8 colours/.test(document.querySelector('#coach p').textContent), null, { timeout: 30_000 });
    const wider = await page.evaluate(() => Math.max(document.documentElement.scrollWidth,
      ...[...document.querySelectorAll('#coach table, #coach canvas, #coach p')].map((e) => e.getBoundingClientRect().right)));
    if (wider > 360) fail(`a 5 x 8 review is ${wider} px wide on a 360 px phone`);
    const drawn = await page.evaluate(() => { const c = document.querySelector('#coach canvas'), r = c.getBoundingClientRect(); return [c.width, c.height, r.width, r.height]; });
    if (drawn[3] < 150 || drawn[1] / drawn[3] < 1.9) fail(`the chart on the phone is ${drawn.join(' x ')} (canvas, then on the page)`);
    if (opts.shot) {
      await page.screenshot({ path: opts.shot.replace(/\.png$/, '-top.png') });
      await page.evaluate(() => document.querySelector('#coach canvas').scrollIntoView(false));
      await page.screenshot({ path: opts.shot });
    }
    await page.setViewportSize({ width: 800, height: 700 });
    await page.evaluate(() => document.getElementById('page').scrollIntoView());
    await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().height === 480, null, { timeout: 10_000 });
    await click(580, 107); // a new game hides the review
    await waiting();
    if (!(await hidden())) fail('the review stays up in the next game');
    console.log(`PASS: ${title}`);
  }
  if (problems.length) fail(problems.join('; '));
} finally {
  await browser.close();
  server.close();
}
