// How big each place the game takes clicks at is for a finger on a phone,
// in CSS px, upright (390 x 844) and on its side (844 x 390), in the
// system's headless Chromium with touch: as drawn (the place's own pixels
// at the picture's scale) and with the page's help (a tap beside every
// place goes to the nearest within reach, web/touch.js). Along the lines
// through a place's middle, every quarter CSS px is tapped through the
// page's own code (codeferret.tapPlace) and the run of taps that land in
// the place is measured. The places come from the game's table
// (web/places.js, made from input/screen_places.h); the board is Duel's
// with 4 holes, the start settings.
//
//   node tools/measure/touch_targets.mjs [--site build/web]
// Needs playwright-core (tests/web: npm ci) and chromium.
import { createRequire } from 'node:module';
import path from 'node:path';
import url from 'node:url';
import { fileIn, findChromium, listenLocal, readOptions, siteServer } from '../../tests/web/page_support.mjs';

const here = path.dirname(url.fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/web/package.json'));
const { chromium } = require('playwright-core');
const opts = readOptions({ site: path.join(here, '../../build/web') });

const server = await listenLocal(siteServer(fileIn(opts.site)));
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: ['--headless', '--disable-gpu'] });
const rows = {};
try {
  for (const [w, h] of [[390, 844], [844, 390]]) {
    const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?seed=1`);
    await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0 && window.codeferret.tapPlace);
    const sizes = await page.evaluate(() => {
      const P = window.codeferretPlaces, cf = window.codeferret;
      const c = document.getElementById('screen').getBoundingClientRect();
      // The cells a player aims at: [name, x1, y1, x2, y2], both corners in.
      const cells = [];
      const names = ['red', 'white', 'blue', 'green', 'black', 'yellow'];
      const pa = P.kPaletteArea;
      // The palette's entries: 30 across, 25 down, the first line one pixel taller.
      for (let e = 0; e < 6; e++) {
        const col = e % 3, line = Math.floor(e / 3);
        cells.push([`palette ${names[e]}`, pa[0] + P.kPaletteStepX * col, line === 0 ? pa[1] : pa[1] + 1 + P.kPaletteStepY * line,
          pa[0] + P.kPaletteStepX * col + P.kPaletteStepX - 1, pa[1] + P.kPaletteStepY * (line + 1)]);
      }
      for (const b of ['kOkButton', 'kRandomButton', 'kScoreButton', 'kHelpButton', 'kSetupButton', 'kStartButton', 'kStopButton', 'kExitButton'])
        cells.push([b.replace(/^k|Button$/g, ''), ...P[b]]);
      // Row 5 of the board: each hole's share of the row, as the game cuts it.
      const o = P.kPlayerBoardOriginDuel, s = P.kHoleSpacingFour;
      const top = o[1] + P.kRowBandTop + 4 * P.kRowPitch, left = o[0] + P.kRowBandLeft, right = o[0] + 4 * s + 10 - 1;
      for (let hole = 1; hole <= 4; hole++)
        cells.push([`row 5 hole ${hole}`, hole === 1 ? left : o[0] + 13 + s * (hole - 1), top,
          hole === 4 ? right : o[0] + 13 + s * hole - 1, top + P.kRowPitch]);
      for (const [name, band, group] of [['setup 4', 'kSetupChoiceFour', 'kSetupBarHoles'], ['setup 6', 'kSetupChoiceSix', 'kSetupBarColours'],
        ['setup 7', 'kSetupChoiceSeven', 'kSetupBarColours'], ['setup Solo', 'kSetupChoiceSolo', 'kSetupBarMode']]) {
        const a = P[band], g = P[group];
        cells.push([name, Math.max(a[0], g[0]), g[1], Math.min(a[2], g[2]), g[3]]);
      }
      // A tap at page point (x, y) as touch.js takes it, then helped; the
      // page takes taps on its stage only.
      const st = document.getElementById('stage').getBoundingClientRect();
      const screenOf = (x, y) => [Math.min(639, Math.max(0, Math.floor((x - c.left) * 640 / c.width))),
        Math.min(349, Math.max(0, Math.floor((y - c.top) * 350 / c.height)))];
      const inCell = (p, k) => p[0] >= k[1] && p[0] <= k[3] && p[1] >= k[2] && p[1] <= k[4];
      const run = (k, alongX, helped) => {
        const mx = c.left + ((k[1] + k[3] + 1) / 2) * c.width / 640, my = c.top + ((k[2] + k[4] + 1) / 2) * c.height / 350;
        const lands = (d) => {
          const x = alongX ? mx + d : mx, y = alongX ? my : my + d;
          if (x < Math.max(0, st.left) || x >= Math.min(innerWidth, st.right) || y < Math.max(0, st.top) || y >= Math.min(innerHeight, st.bottom)) return false;
          return inCell(helped ? cf.tapPlace(x, y) : screenOf(x, y), k);
        };
        let lo = 0, hi = 0;
        while (lands(lo - 0.25) && lo > -400) lo -= 0.25;
        while (lands(hi + 0.25) && hi < 400) hi += 0.25;
        return hi - lo + 0.25;
      };
      return { picture: [c.width, c.height], cells: cells.map((k) => [k[0], run(k, true, false), run(k, false, false), run(k, true, true), run(k, false, true)]) };
    });
    rows[`${w}x${h}`] = sizes;
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
const a = rows['390x844'], b = rows['844x390'];
console.log(`picture: ${a.picture.map(Math.round).join(' x ')} CSS px upright, ${b.picture.map(Math.round).join(' x ')} on its side`);
console.log('| place | 390 x 844 as drawn | 390 x 844 helped | 844 x 390 as drawn | 844 x 390 helped |');
console.log('|---|---|---|---|---|');
const f = (v) => v.toFixed(1);
a.cells.forEach((k, i) => {
  const l = b.cells[i];
  console.log(`| ${k[0]} | ${f(k[1])} x ${f(k[2])} | ${f(k[3])} x ${f(k[4])} | ${f(l[1])} x ${f(l[2])} | ${f(l[3])} x ${f(l[4])} |`);
});
