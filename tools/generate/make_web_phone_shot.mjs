// The README's pictures of the page on a phone (docs/web-phone.png upright,
// docs/web-phone-landscape.png on its side): the built page in the system's
// headless Chromium, 390 x 844 CSS pixels in portrait (or as given) with
// touch, today's code (?daily), tapped through the title and the welcome
// text to the main screen.
//
//   node tools/generate/make_web_phone_shot.mjs [--site build/web] [--out docs/web-phone.png]
//   node tools/generate/make_web_phone_shot.mjs --width 844 --height 390 --out docs/web-phone-landscape.png
// Needs playwright-core (tests/web: npm ci) and chromium.
import { createRequire } from 'node:module';
import path from 'node:path';
import url from 'node:url';
import { fail, fileIn, findChromium, listenLocal, readOptions, siteServer } from '../../tests/web/page_support.mjs';

const here = path.dirname(url.fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/web/package.json'));
const { chromium } = require('playwright-core');

const opts = readOptions({ site: path.join(here, '../../build/web'), out: path.join(here, '../../docs/web-phone.png'),
  width: '390', height: '844' });
const server = await listenLocal(siteServer(fileIn(path.resolve(opts.site))));
const chromiumPath = findChromium();
if (!chromiumPath) fail('chromium is not installed');
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--headless', '--disable-gpu'] });
const context = await browser.newContext({ viewport: { width: +opts.width, height: +opts.height }, deviceScaleFactor: 1, isMobile: true,
  hasTouch: true });
const page = await context.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/index.html?daily`);
const box = await page.locator('#screen').boundingBox();
// The title, then the welcome text: a tap each, once the program waits for
// it (the scattering ends by itself), and the main screen waiting.
const waiting = () => page.waitForFunction(() => window.codeferret && window.codeferret.waitingForInput, null,
  { timeout: 60_000 });
for (let i = 0; i < 2; i++) {
  await waiting();
  const frames = await page.evaluate(() => window.codeferret.frames);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  // Taken once the program has drawn the next screen and waits again.
  await page.waitForFunction((n) => window.codeferret.frames > n && window.codeferret.events.length === 0 &&
    window.codeferret.waitingForInput, frames, { timeout: 60_000 });
}
await page.screenshot({ path: path.resolve(opts.out) });
console.log(`wrote ${opts.out}`);
await browser.close();
server.close();
