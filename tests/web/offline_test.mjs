// The web page as an installed app, in the system's headless Chromium with
// a profile of its own: after one visit the page loads with the server gone
// and the network off, without a single request reaching the server, and
// plays to the main screen as it did online, the coach's worker (fetched
// only when the page first asks for it) answering too; Chromium's installability
// check finds nothing missing in the manifest; a new build is offered by
// the visit that found it ("A new version is ready: reload") and played
// after that reload.
//
// node offline_test.mjs --site DIR [--work DIR]   (other options of page_test.mjs are ignored)
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { SKIP, fail, fileIn, findChromium, listenLocal, readOptions, siteServer } from './page_support.mjs';

setTimeout(() => fail('the whole check took longer than 200 s'), 200_000).unref();
const opts = readOptions();
if (!opts.site) fail('usage: node offline_test.mjs --site DIR [--work DIR]');
const work = opts.work || fs.mkdtempSync(path.join(os.tmpdir(), 'cf-offline-'));
fs.mkdirSync(work, { recursive: true });
const chromiumPath = findChromium();
if (!chromiumPath) { console.log('SKIP: no chromium on PATH'); process.exit(SKIP); }
if (!fs.existsSync(path.join(opts.site, 'sw.js'))) { console.log(`SKIP: no sw.js in ${opts.site}`); process.exit(SKIP); }

// A copy of the site, so the check can make a new build of it.
const site = path.join(work, 'site');
fs.rmSync(site, { recursive: true, force: true });
fs.cpSync(opts.site, site, { recursive: true });

let hits = [];
const sockets = new Set();
const server = siteServer(fileIn(site), {
  seen: (name) => hits.push(name),
  // As a static host serves it: revalidated by its date.
  headersFor: (file) => ({ 'Last-Modified': fs.statSync(file).mtime.toUTCString(), 'Cache-Control': 'no-cache' }),
});
server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
await listenLocal(server);
const port = server.address().port;
const url = `http://127.0.0.1:${port}/index.html?seed=1`;

const profile = path.join(work, 'profile');
fs.rmSync(profile, { recursive: true, force: true });
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, headless: true, viewport: { width: 800, height: 600 }, timeout: 60_000,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const problems = [];
const page = context.pages()[0] || await context.newPage();
page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));

async function started() {
  await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0, null, { timeout: 30_000 })
    .catch(() => fail(`no frame on the page: ${problems.join('; ') || 'no page error'}`));
}
// The page says each time its program starts to wait for input.
await context.addInitScript(() => {
  window.waitsForInput = 0;
  window.codeferretWaiting = () => { window.waitsForInput++; };
});
const waits = () => page.evaluate(() => window.waitsForInput);
const waiting = (after) => page.waitForFunction((n) => window.codeferret.waitingForInput && window.waitsForInput > n,
  after, { timeout: 30_000 }).catch(() => fail('the program never waited for input'));
// The title left with Enter, the welcome text with a click: the main
// screen, its pixels and the pointer as a hash.
async function toMainScreen() {
  await waiting(0);
  let n = await waits();
  await page.keyboard.press('Enter');
  await waiting(n);
  n = await waits();
  const r = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
  await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
  await waiting(n);
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let h = 0x811c9dc5;
    for (let i = 0; i < d.length; i++) h = Math.imul(h ^ d[i], 0x01000193) >>> 0;
    return h.toString(16);
  });
}

try {
  // The first visit, with the network.
  await page.goto(url);
  await started();
  const online = await toMainScreen();
  const worker = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    return { scope: (await navigator.serviceWorker.getRegistration()).scope, caches: await caches.keys() };
  });
  const firstVisit = [...hits];
  const twice = firstVisit.filter((f, i) => firstVisit.indexOf(f) !== i && f !== '/sw.js');
  console.log(`first visit: ${firstVisit.length} requests, worker for ${worker.scope}, caches ${worker.caches}`);
  if (twice.length) fail(`the first visit fetched ${twice.join(' ')} twice`);
  const coachFiles = ['/coach_worker.js', '/codeferret-coach.js', '/codeferret-coach.wasm',
    ...['4x6', '4x7', '4x8', '5x6', '5x7', '5x8'].map((s) => `/expert-${s}.book`)];
  const early = firstVisit.filter((f) => coachFiles.includes(f));
  if (early.length) fail(`the first visit fetched the coach's ${early.join(' ')} before any game ended`);
  // The coach's expert over the smallest setting, a figure the same online and off.
  const expert = async () => {
    const reply = await page.evaluate(() => Promise.race([window.codeferretCoach.measure(4, 6),
      new Promise((resolve) => setTimeout(() => resolve(null), 30_000))]));
    if (reply === null) fail(`the coach's worker never answered (${hits.join(' ') || 'no request'})`);
    return reply.split(' ').slice(0, 2).join(' ');
  };
  const expertOnline = await expert();
  const late = coachFiles.filter((f) => !hits.includes(f));
  if (late.length) fail(`the coach never fetched ${late.join(' ')}`);

  // What Chromium's install check says, and the manifest it read.
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await cdp.send('Page.getAppManifest');
  const parsed = JSON.parse(manifest.data);
  if (manifest.errors.length || parsed.name !== 'Codeferret' || !parsed.short_name ||
      !['standalone', 'fullscreen'].includes(parsed.display) || !parsed.theme_color || !parsed.background_color)
    fail(`the manifest: ${JSON.stringify(manifest.errors)} ${manifest.data}`);
  for (const size of [192, 512]) {
    const icon = parsed.icons.find((i) => i.sizes === `${size}x${size}`);
    const body = icon && fs.readFileSync(path.join(site, icon.src));
    if (!body || body.readUInt32BE(16) !== size || body.readUInt32BE(20) !== size) fail(`no ${size} px icon`);
  }
  console.log('installable: no errors from Page.getInstallabilityErrors');

  // Offline: the server gone, the network off.
  await new Promise((resolve) => { server.close(resolve); for (const s of sockets) s.destroy(); });
  await context.setOffline(true);
  hits = [];
  const failed = [];
  page.on('requestfailed', (r) => failed.push(r.url()));
  await page.reload();
  await started();
  const offline = await toMainScreen();
  if (offline !== online) fail(`offline the main screen hashes ${offline}, online ${online}`);
  const expertOffline = await expert();
  if (expertOffline !== expertOnline) fail(`offline the coach's expert says ${expertOffline}, online ${expertOnline}`);
  if (hits.length || failed.length) fail(`offline, requests: ${hits.concat(failed).join(' ')}`);
  console.log(`offline: the game starts and plays to the same main screen (${offline}), the coach answers ` +
    `(${expertOffline}), no request`);

  // A new build: another page.js, and the worker made for it.
  fs.appendFileSync(path.join(site, 'page.js'), '\nwindow.codeferretBuild = 2;\n');
  const sw = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  fs.writeFileSync(path.join(site, 'sw.js'), sw.replace(/var VERSION = '([0-9a-f]+)'/, "var VERSION = 'new$1'"));
  await listenLocal(server, port);
  await context.setOffline(false);
  hits = [];
  await page.reload();
  await started();
  const stillOld = await page.evaluate(() => window.codeferretBuild === undefined);
  // The browser looks for a new worker after the visit has loaded; it
  // waits while this page is open, and the page offers to reload into it
  // (tests/web/sw_test.mjs checks that the old page keeps its build).
  for (let tries = 0; ; tries++) {
    if (await page.evaluate(() => !document.getElementById('update').hidden)) break;
    if (tries > 150) fail(`the page never offered the new build: caches ${await page.evaluate(() => caches.keys())} (${hits.join(' ')})`);
    await page.waitForTimeout(200);
  }
  await page.click('#reload');
  await page.waitForFunction(() => window.codeferretBuild === 2, null, { timeout: 30_000 }).catch(() => {});
  await started();
  const names = await page.evaluate(() => caches.keys());
  if (names.length !== 1 || !names[0].startsWith('codeferret-new')) fail(`after the reload into the new build, caches ${names}`);
  const build = await page.evaluate(() => window.codeferretBuild);
  if (build !== 2) fail(`the visit after the update still plays the old build (${build})`);
  console.log(`update: the visit that found the new build played the ${stillOld ? 'old' : 'new'} one and offered it, the reload the new one`);
  if (problems.length) fail(problems[0]);
} finally {
  await context.close();
  server.close();
}
console.log('1 passed, 0 failed');
