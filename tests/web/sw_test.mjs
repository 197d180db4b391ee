// The page's safety in the system's headless Chromium: its
// Content-Security-Policy lets its own scripts and its program's code run
// (the game plays, the coach's worker answers) and no inline script; a
// script of the page that throws while the game tells it something never
// stops the game; the service worker answers a navigation with the game
// only at the page's own address, any other file as itself, a missing one
// as missing; a new build waits while a page of the old one is open, that
// page never gets the new build's files, and its "A new version is ready:
// reload" brings the new build.
//
// node sw_test.mjs --site DIR [--work DIR]   (other options of page_test.mjs are ignored)
import { chromium } from 'playwright-core';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { SKIP, fail, fileIn, findChromium, listenLocal, readOptions, siteServer } from './page_support.mjs';

setTimeout(() => fail('the whole check took longer than 200 s'), 200_000).unref();
const opts = readOptions();
if (!opts.site) fail('usage: node sw_test.mjs --site DIR [--work DIR]');
const chromiumPath = findChromium();
if (!chromiumPath) { console.log('SKIP: no chromium on PATH'); process.exit(SKIP); }
const work = opts.work || fs.mkdtempSync(path.join(os.tmpdir(), 'cf-sw-'));
const site = path.join(work, 'site');
fs.rmSync(site, { recursive: true, force: true });
fs.cpSync(opts.site, site, { recursive: true });

// The licence as a static host serves it, as text.
const server = siteServer(fileIn(site), { headersFor: (f) => (f.endsWith('.txt') ? { 'Content-Type': 'text/plain' } : {}) });
await listenLocal(server);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--disable-gpu'] });
let failures = 0;
function check(ok, what) {
  if (!ok) { console.error(`FAIL: ${what}`); failures++; }
  return ok;
}

async function newPage(init) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  await context.addInitScript(() => {
    window.waits = 0;
    window.codeferretWaiting = () => { window.waits++; };
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const problems = [], warnings = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { (m.type() === 'error' ? problems : warnings).push(m.text()); });
  return { context, page, problems, warnings };
}
async function started(page) {
  await page.waitForFunction(() => window.codeferret && window.codeferret.frames > 0, null, { timeout: 30_000 })
    .catch(() => fail('no frame on the page'));
}
const waiting = (page, after, what) => page.waitForFunction((n) => window.codeferret.waitingForInput && window.waits > n,
  after, { timeout: 20_000 }).then(() => true, () => check(false, `the program never waited for input again ${what}`));
async function click(page, [x, y], what) {
  const n = await page.evaluate(() => window.waits);
  const r = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
  await page.mouse.click(r.x + (x + 0.5) * r.width / 640, r.y + (y + 0.5) * r.height / 350);
  return waiting(page, n, what);
}
async function toMainScreen(page) {
  await waiting(page, 0, 'at the title');
  const n = await page.evaluate(() => window.waits);
  await page.keyboard.press('Enter');
  await waiting(page, n, 'after the title');
  return click(page, [300, 200], 'after the welcome text');
}
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30_000 })
  .catch(() => fail('the service worker never took the page'));

// ---- the policy, and the page under it ----------------------------------------------
{
  const { context, page, problems } = await newPage();
  await page.goto(`${origin}/index.html?seed=1`);
  await started(page);
  await toMainScreen(page);
  const policy = await page.evaluate(() => {
    const m = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
    return m ? m.content : '';
  });
  const scriptSrc = (policy.match(/script-src ([^;]*)/) || [])[1] || '';
  check(/default-src 'self'/.test(policy) && scriptSrc && !/'unsafe-inline'|'unsafe-eval'|\*|https?:|data:|blob:/.test(scriptSrc),
    `the page's policy is '${policy}'`);
  // The coach's worker and its program under the same policy.
  const coach = await page.evaluate(() => Promise.race([window.codeferretCoach.measure(4, 6),
    new Promise((resolve) => setTimeout(() => resolve(null), 30_000))]));
  check(coach !== null, 'the coach never answered under the policy');
  const inline = await page.evaluate(() => {
    const s = document.createElement('script');
    s.textContent = 'window.inlineRan = true;';
    document.body.appendChild(s);
    return new Promise((resolve) => setTimeout(() => resolve({ ran: !!window.inlineRan, violations: window.violations }), 200));
  });
  check(!inline.ran && inline.violations.length === 1 && /^script-src/.test(inline.violations[0]),
    `an inline script ${inline.ran ? 'ran' : 'did not run'}; violations: ${inline.violations.join('; ')}`);
  check(problems.every((p) => /Content Security Policy/.test(p)), `under the policy: ${problems.join('; ')}`);
  console.log(`policy: ${policy}\n  the game plays to the main screen, the coach answers (${coach}), an inline script is refused`);
  await context.close();
}

// ---- a script of the page that throws -----------------------------------------------
{
  const { context, page, warnings } = await newPage(() => {
    document.addEventListener('DOMContentLoaded', () => window.codeferret.listeners.unshift(() => { throw new Error('a broken listener'); }));
  });
  await page.goto(`${origin}/index.html?seed=1`);
  await started(page);
  let ok = await toMainScreen(page);
  // START, a Random hidden code, a Random row: told each step.
  for (const at of [[580, 107], [59, 229], [59, 175], [59, 229], [59, 175]]) ok = ok && await click(page, at, 'after a listener threw');
  const said = warnings.filter((w) => w.startsWith('codeferret: a script of the page failed'));
  check(ok && said.length === 1, `with a listener that throws the game ${ok ? 'went on' : 'stopped'}; console: ${said.join('; ')}`);
  if (ok) console.log('a listener that throws: one console line, the game plays on to its first row');
  await context.close();
}

// ---- the worker's answers -------------------------------------------------------------
const { context, page, problems } = await newPage();
try {
  await page.goto(`${origin}/index.html?seed=1`);
  await started(page);
  await controlled(page);
  const licence = fs.readFileSync(path.join(site, 'LICENSE.txt'), 'utf8');
  // A navigation answered with an error status and no body is Chromium's
  // own error page: ERR_HTTP_RESPONSE_CODE_FAILURE, taken as the 404 it was.
  const visit = async (where) => {
    try {
      const r = await page.goto(`${origin}${where}`);
      return { status: r.status(), text: await r.text(), sw: r.fromServiceWorker() };
    } catch (e) {
      if (!/ERR_HTTP_RESPONSE_CODE_FAILURE/.test(e.message)) throw e;
      await page.waitForURL(/^chrome-error:/, { timeout: 5_000 }).catch(() => {});
      return { status: 404, text: '', sw: null };
    }
  };
  const isGame = (v) => v.status === 200 && v.text.includes('<canvas id="screen"');
  for (const where of ['/index.html?daily&scale=1', '/?seed=3', '/index.html']) {
    const v = await visit(where);
    check(isGame(v) && v.sw, `${where} is ${v.status}${v.sw ? ' from the worker' : ''}, ${isGame(v) ? 'the game' : 'not the game'}`);
  }
  let v = await visit('/LICENSE.txt');
  check(v.status === 200 && v.text === licence, `/LICENSE.txt is ${v.status}: ${v.text.slice(0, 60)}`);
  v = await visit('/manifest.webmanifest');
  check(v.status === 200 && /"name": *"Codeferret"/.test(v.text) && !isGame(v), `/manifest.webmanifest is ${v.status}: ${v.text.slice(0, 60)}`);
  for (const where of ['/does-not-exist', '/index.htm', '/sub/index.html']) {
    v = await visit(where);
    check(v.status === 404 && !isGame(v), `${where} is ${v.status}${isGame(v) ? ', the game' : ''}`);
  }
  console.log('navigations: the game at /, /index.html with any query; LICENSE.txt and the manifest as themselves; a missing file 404');

  // ---- a new build while a page of the old one is open ---------------------------------
  await page.goto(`${origin}/index.html?seed=1`);
  await started(page);
  const oldCoach = fs.readFileSync(path.join(opts.site, 'coach_worker.js'), 'utf8');
  fs.appendFileSync(path.join(site, 'page.js'), '\nwindow.codeferretBuild = 2;\n');
  fs.appendFileSync(path.join(site, 'coach_worker.js'), '\n// build 2\n');
  fs.appendFileSync(path.join(site, 'LICENSE.txt'), '\nbuild 2\n');
  const sha = (f) => crypto.createHash('sha256').update(fs.readFileSync(path.join(site, f))).digest('hex');
  let sw = fs.readFileSync(path.join(site, 'sw.js'), 'utf8').replace(/var VERSION = '([0-9a-f]+)'/, "var VERSION = 'new$1'");
  for (const f of ['coach_worker.js', 'LICENSE.txt']) sw = sw.replace(new RegExp(`'${f.replace('.', '\\.')}': '[0-9a-f]+'`), `'${f}': '${sha(f)}'`);
  fs.writeFileSync(path.join(site, 'sw.js'), sw);
  const newCoach = fs.readFileSync(path.join(site, 'coach_worker.js'), 'utf8');
  await page.reload();
  await started(page);
  // The browser looks for a new worker after the visit has loaded.
  let waited = false;
  for (let tries = 0; tries < 150 && !waited; tries++) {
    waited = await page.evaluate(() => navigator.serviceWorker.getRegistration()
      .then((r) => !!(r && r.waiting) && !document.getElementById('update').hidden));
    if (!waited) await page.waitForTimeout(200);
  }
  const during = await page.evaluate(async () => ({
    build: window.codeferretBuild, caches: await caches.keys(),
    // The old page asks for files it has not yet needed: the coach's worker, the licence.
    coach: await fetch('coach_worker.js').then((r) => r.status + ' ' + (r.ok ? 'ok' : '')).catch((e) => String(e)),
    coachText: await fetch('coach_worker.js').then((r) => (r.ok ? r.text() : '')).catch(() => ''),
    licence: await fetch('LICENSE.txt').then((r) => (r.ok ? r.text() : r.status)).catch(() => ''),
  }));
  check(waited, `the new build did not wait with the offer shown: caches ${during.caches}`);
  check(during.build === undefined && during.caches.length === 2, `while the old page is open: build ${during.build}, caches ${during.caches}`);
  check(during.coachText !== newCoach && (during.coachText === '' || during.coachText === oldCoach) && during.licence !== licence + '\nbuild 2\n',
    `the old page was given the new build's files: coach_worker.js ${during.coach}, LICENSE.txt '${String(during.licence).slice(-10)}'`);
  // The offer takes the new build.
  await page.click('#reload');
  await page.waitForFunction(() => window.codeferretBuild === 2 && window.codeferret && window.codeferret.frames > 0, null, { timeout: 30_000 })
    .catch(() => check(false, 'reload did not bring the new build'));
  const after = await page.evaluate(async () => ({ caches: await caches.keys(), coach: await fetch('coach_worker.js').then((r) => r.text()) }));
  check(after.caches.length === 1 && after.caches[0].startsWith('codeferret-new') && after.coach === newCoach,
    `after reload: caches ${after.caches}, the coach's worker ${after.coach === newCoach ? 'new' : 'not new'}`);
  console.log(`update: the old page stays with its build (coach's worker ${during.coach}), the offer reloads into the new one`);
  check(problems.every((p) => /503|Failed to load/.test(p)), problems.join('; '));
} finally {
  await context.close();
  await browser.close();
  server.close();
}
console.log(`${failures ? 0 : 1} passed, ${failures ? 1 : 0} failed`);
process.exit(failures ? 1 : 0);
