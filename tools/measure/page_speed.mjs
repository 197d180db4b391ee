// What the web page costs a player, measured in the system's headless
// Chromium, turn about with a trivial page (one canvas, one putImageData)
// served by the same server in the same run:
// - first frame: performance.now() at the page's first putImageData (the
//   time from navigation), each run in a fresh browser context (nothing
//   cached), the trivial page and ours turn about;
// - first visit: every file the page fetched, compressed with gzip -9;
// - idle CPU: the renderer's user + system time over 10 s while the game
//   waits at the main screen;
// - a later visit, offline: whether the game starts when the page is
//   loaded again in the same context with the network off, and how many
//   requests reached the server.
//
//   node tools/measure/page_speed.mjs [--site build/web[,OTHER_SITE...]] [--runs 7] [--idle 10] [--slow 1]
// --slow 1: the first frames only, over a slow network as Chromium emulates
// it (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up) from a server that
// gzips what it sends, as a phone on a poor line reaches a common host.
// Several sites (e.g. a copy of an older build) are measured turn about in
// the same run, each against the same trivial page, and each with its code
// alone: the floor no page that must fetch and compile that code can beat.
// Needs playwright-core (tests/web: npm ci) and chromium.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import url from 'node:url';
import zlib from 'node:zlib';
import { fileIn, findChromium, listenLocal, processTimes, readOptions, siteServer } from '../../tests/web/page_support.mjs';

const here = path.dirname(url.fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/web/package.json'));
const { chromium } = require('playwright-core');

const opts = readOptions({ site: path.join(here, '../../build/web'), runs: '7', idle: '10', slow: '' });
const slow = opts.slow === '1';
const sites = opts.site.split(',').map((s) => path.resolve(s)), runs = +opts.runs, idleSecs = +opts.idle;

// One black frame, drawn with one putImageData, and the time it was drawn.
const DRAW_FRAME = `function drawFrame() {
  var x = document.getElementById('c').getContext('2d', { alpha: false });
  var im = x.createImageData(640, 350);
  for (var i = 3; i < im.data.length; i += 4) im.data[i] = 255;
  x.putImageData(im, 0, 0);
  window.firstFrameMs = performance.now();
}`;
const TRIVIAL = `<!doctype html><html><head><meta charset="utf-8"><title>t</title></head><body>
<canvas id="c" width="640" height="350"></canvas><script>
${DRAW_FRAME}
drawFrame();
</script></body></html>`;

// The program's code alone, as a floor under any page of ours: the same
// preload and streaming compile of the site's codeferret.wasm, then the
// trivial page's one putImageData, with no page, no glue and no program run.
const CODE_ALONE = `<!doctype html><html><head><meta charset="utf-8"><title>c</title>
<link rel="preload" href="codeferret.wasm" as="fetch" type="application/wasm" crossorigin></head><body>
<canvas id="c" width="640" height="350"></canvas><script>
${DRAW_FRAME}
WebAssembly.compileStreaming(fetch('codeferret.wasm', { credentials: 'same-origin' })).then(drawFrame);
</script></body></html>`;
const pages = { '/trivial.html': TRIVIAL };
sites.forEach((_, i) => { pages[`/${i}/code-alone.html`] = CODE_ALONE; });

let hits = [];
// /N/...: the Nth site.
const fileOf = (name) => {
  const m = name.match(/^\/(\d+)(\/.*)$/);
  return m ? fileIn(sites[+m[1]])(m[2]) : '';
};
const server = await listenLocal(siteServer(fileOf, { pages, seen: (name) => hits.push(name), compress: slow }));
const base = `http://127.0.0.1:${server.address().port}`;

const chromiumPath = findChromium();
const browser = await chromium.launch({
  executablePath: chromiumPath, headless: true, timeout: 60_000,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});

async function firstFrame(pathAndQuery, expr) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  if (slow) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  }
  await page.goto(base + pathAndQuery);
  const ms = await page.waitForFunction(expr, null, { timeout: 30_000 }).then((h) => h.jsonValue());
  await context.close();
  return ms;
}

const ours = sites.map(() => []), alone = sites.map(() => []), trivial = [];
for (let r = 0; r < runs; r++) {
  trivial.push(await firstFrame('/trivial.html', () => window.firstFrameMs));
  for (let i = 0; i < sites.length; i++) {
    ours[i].push(await firstFrame(`/${i}/index.html?seed=1`,
      () => window.codeferret && window.codeferret.firstFrameMs !== null && window.codeferret.firstFrameMs));
    alone[i].push(await firstFrame(`/${i}/code-alone.html`, () => window.firstFrameMs));
  }
}
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[(s.length - 1) >> 1]; };
const span = (a) => `${Math.round(median(a))} ms (${Math.round(Math.min(...a))} - ${Math.round(Math.max(...a))})`;
console.log(`first frame${slow ? ' over the slow network, from a gzipping server' : ''}, ${runs} runs turn about; the trivial page ${span(trivial)}: ${trivial.map(Math.round).join(' ')}`);
for (let i = 0; i < sites.length; i++) {
  console.log(`  ${sites[i]}: ${span(ours[i])}, ${(median(ours[i]) / median(trivial)).toFixed(2)} times the trivial page's: ` +
    ours[i].map(Math.round).join(' '));
  console.log(`    its code alone (fetched and compiled, then one putImageData): ${span(alone[i])}, ` +
    `${(median(alone[i]) / median(trivial)).toFixed(2)} times the trivial page's: ` + alone[i].map(Math.round).join(' '));
}

// One first visit of each site: what it fetches, the idle cost, then the later visits.
for (let i = 0; i < (slow ? 0 : sites.length); i++) {
  const site = sites[i];
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  hits = [];
  await page.goto(`${base}/${i}/index.html?seed=1`);
  await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0, null, { timeout: 30_000 });
  const waiting = () => page.waitForFunction(() => window.codeferret.waitingForInput, null, { timeout: 30_000 });
  await waiting();
  await page.keyboard.press('Enter');
  await page.waitForTimeout(200);
  await waiting();
  await page.keyboard.press('Enter');
  await page.waitForTimeout(200);
  await waiting();
  await page.mouse.click(400, 300);
  await page.waitForTimeout(200);
  await waiting();
  await page.waitForTimeout(1500); // past the audio's second of silence
  const before = processTimes(process.pid).renderers, t0 = Date.now();
  await page.waitForTimeout(idleSecs * 1000);
  const idle = (100 * (processTimes(process.pid).renderers - before)) / ((Date.now() - t0) / 1000);
  const fetched = [...new Set(hits)].sort();
  let gzip = 0;
  const perFile = [];
  for (const f of fetched) {
    const file = path.join(site, f.replace(/^\/\d+/, '') || 'index.html');
    if (!fs.existsSync(file)) continue;
    const body = fs.readFileSync(file), gz = zlib.gzipSync(body, { level: 9 }).length;
    gzip += gz;
    perFile.push(`${path.basename(file)} ${gz}`);
  }
  const hasWorker = await page.evaluate(async () => !!(navigator.serviceWorker && await navigator.serviceWorker.getRegistration()));
  if (hasWorker) await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  hits = [];
  await context.setOffline(true);
  let offline = 'no frame';
  try {
    await page.reload({ timeout: 10_000 });
    await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0, null, { timeout: 10_000 });
    offline = 'the game starts';
  } catch (e) { offline = `fails (${e.message.split('\n')[0]})`; }
  const offlineHits = hits.length;
  await context.close();
  console.log(`${site}:`);
  console.log(`  first visit: ${gzip} bytes gzip -9 (${perFile.join(', ')})`);
  console.log(`  idle CPU at the main screen: ${idle.toFixed(2)} % of a core for the renderer over ${idleSecs} s`);
  console.log(`  a later visit offline (${hasWorker ? 'service worker' : 'no service worker'}): ${offline}, ` +
    `${offlineHits} requests reached the server`);
}
await browser.close();
server.close();
