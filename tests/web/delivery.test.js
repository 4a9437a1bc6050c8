// How the site reaches a phone: each file fetched once (page and service worker together), nothing
// but the first screen before the first frame, compressed copies with the right types, the game's
// log at its own levels, and a first visit over a slow link that still ends in a fully drawn game.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const w = require('./site.js');

const SHOTS = process.env.CHAINLINGS_SCREENS || path.resolve(__dirname, '../../build-web/screens');
const FIRST_SCREEN = ['/', '/page.js', '/page.css', '/chainlings.js', '/chainlings.wasm', '/chainlings.data', '/startup.webp'];
// The browser fetches these of its own accord (the install dialog's manifest and icons).
const BROWSER_OWN = ['/manifest.webmanifest', '/icon-192.png', '/icon-512.png', '/icon.svg', '/favicon.ico'];

// The page tells the server when its first frame is drawn, with a request of its own.
const MARK = () => window.addEventListener('gamefirstframe', () => fetch('/first-frame-mark'));

// PREPARE(context) runs before the page opens.
async function firstVisit(browser, options, prepare = async () => {}) {
  const requests = [];
  const site = await w.serve({ ...options, onRequest: (request, url) => requests.push(url.pathname) });
  const context = await browser.newContext(w.PHONE);
  await context.addInitScript(MARK);
  await prepare(context);
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push({ type: m.type(), text: m.text() }));
  const responses = [];
  page.on('response', (r) => responses.push(r));
  const cdp = await context.newCDPSession(page);
  await page.goto(site.url, { waitUntil: 'commit' });
  return { site, context, page, cdp, requests, consoleLines, responses };
}

async function offlineReady(page, timeout) {
  await w.waitFor(page, 'the site kept for offline play', () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active && registration.active.state === 'activated' && navigator.serviceWorker.controller);
  }), timeout);
}

let browser;
test.before(async () => {
  browser = await w.launch();
});
test.after(async () => {
  await browser.close();
});

test('a first visit fetches every file once, only the first screen before the first frame, compressed and typed', async () => {
  const v = await firstVisit(browser, {});
  await w.started(v.page);
  await w.waitFor(v.page, 'the later art', () => v.page.evaluate(() => window.laterArtAt !== undefined));
  await offlineReady(v.page);
  await w.waitForScene(v.page, 'HomeScene');
  // The worker kept every file of the build.
  const kept = await v.page.evaluate(async () => {
    const names = await caches.keys();
    return (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname);
  });
  assert.ok(kept.includes('/chainlings.wasm') && kept.includes('/') && kept.some((p) => p.startsWith('/art/')), kept.join(' '));

  const mark = v.requests.indexOf('/first-frame-mark');
  assert.ok(mark > 0, 'the first frame was drawn');
  const before = v.requests.slice(0, mark).filter((p) => !BROWSER_OWN.includes(p));
  assert.deepStrictEqual([...new Set(before)].sort(), [...FIRST_SCREEN].sort(), 'before the first frame');
  const counts = {};
  for (const p of v.requests) counts[p] = (counts[p] || 0) + 1;
  const twice = Object.entries(counts).filter(([, n]) => n > 1);
  assert.deepStrictEqual(twice, [], 'files fetched more than once');
  for (const p of kept.filter((p) => !BROWSER_OWN.includes(p))) assert.ok(counts[p] === 1, `${p} fetched ${counts[p] || 0} times`);
  // The rest of the code came once, after the first frame, in time: the start-up never called into it early.
  assert.strictEqual(counts['/chainlings.deferred.wasm'], 1, 'the rest of the code fetched once');
  assert.ok(v.requests.indexOf('/chainlings.deferred.wasm') > mark, 'the rest of the code after the first frame');
  assert.deepStrictEqual(v.consoleLines.filter((l) => /still on its way|placeholder/.test(l.text)), []);

  // What the server sent: Brotli where the browser takes it, each file's own type.
  const wanted = { '/chainlings.wasm': 'application/wasm', '/chainlings.js': 'text/javascript', '/': 'text/html', '/page.css': 'text/css' };
  for (const [name, type] of Object.entries(wanted)) {
    const response = v.responses.find((r) => new URL(r.url()).pathname === name);
    assert.ok(response, `${name} answered`);
    const headers = await response.allHeaders();
    assert.match(headers['content-type'], new RegExp('^' + type), name);
    assert.strictEqual(headers['content-encoding'], 'br', name);
  }

  // The log at its own levels, and a save that says nothing on the browser's file system.
  await w.gameConsole(v.page, 'log');
  await v.page.evaluate(() => {
    window.Module.console('load LevelSelect');
    window.Module.console('frames 30');
  });
  await w.tapObject(v.page, v.cdp, 'MapCanvas/ScrollView/Pages/Page1/Level1');
  const lines = (await w.gameConsole(v.page, 'log')).lines;
  assert.ok(!lines.some((l) => /second name/.test(l)), lines.join('\n'));
  const infoAsWarning = v.consoleLines.filter((l) => l.type === 'warning' && l.text.startsWith('[info]'));
  assert.deepStrictEqual(infoAsWarning, []);
  assert.ok(v.consoleLines.some((l) => l.type === 'info' && l.text.startsWith('[info]')), 'info lines reach the console as info');
  await v.context.close();
  await v.site.close();
});

test('a call into the code still on its way takes it at once, and the game plays on', { timeout: 240000 }, async (t) => {
  // The page's own fetch of the rest of the code is held back until the level is won.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  t.after(() => release());
  let asked = 0;
  const v = await firstVisit(browser, {}, (context) => context.route('**/chainlings.deferred.wasm', async (route) => {
    if (++asked === 1) await held;
    await route.continue().catch(() => {});
  }));
  await w.started(v.page);
  await v.page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60000 });
  assert.strictEqual(await v.page.evaluate(() => window.Module.codeArrived()), false, 'the code is held back');
  assert.ok(await w.winLevel1(v.page), 'level 1 won');
  assert.strictEqual(await v.page.evaluate(() => window.Module.codeArrived()), true);
  const early = v.consoleLines.filter((l) => /still on its way/.test(l.text));
  assert.deepStrictEqual(early.map((l) => l.type), ['info'], 'said once, as info');
  // (The browser's own favicon request is answered 404.)
  const wrong = v.consoleLines.filter((l) => (l.type === 'error' && !/Failed to load resource/.test(l.text)) || (/placeholder/.test(l.text) && l.type !== 'info'));
  assert.deepStrictEqual(wrong, []);
  assert.strictEqual(asked, 2, 'the held request and the one at once');
  // Once the held copy comes, the game goes on with the code it took.
  const heldResponse = v.page.waitForResponse((r) => r.url().endsWith('/chainlings.deferred.wasm'));
  release();
  await heldResponse;
  await v.page.evaluate(() => {
    window.Module.console('load HomeScene');
    window.Module.console('frames 30');
  });
  await w.waitForScene(v.page, 'HomeScene');
  await v.context.close();
  await v.site.close();
});

test('a server sends each copy with its encoding and type, and 304 for an unchanged file', async () => {
  const site = await w.serve();
  const cases = [
    { file: 'chainlings.wasm', accept: 'gzip, deflate, br', encoding: 'br', type: 'application/wasm' },
    { file: 'chainlings.wasm', accept: 'gzip', encoding: 'gzip', type: 'application/wasm' },
    { file: 'chainlings.wasm', accept: '', encoding: null, type: 'application/wasm' },
    { file: 'manifest.webmanifest', accept: 'br', encoding: 'br', type: 'application/manifest+json' },
    { file: 'art/font.ttf', accept: 'br', encoding: 'br', type: 'font/ttf' },
  ];
  for (const c of cases) {
    const response = await fetch(site.url + c.file, { headers: { 'Accept-Encoding': c.accept } });
    const body = Buffer.from(await response.arrayBuffer());
    assert.strictEqual(response.status, 200, c.file);
    assert.strictEqual(response.headers.get('content-type'), c.type, c.file);
    assert.strictEqual(response.headers.get('content-encoding'), c.encoding, `${c.file} for "${c.accept}"`);
    assert.ok(body.equals(fs.readFileSync(path.join(w.SITE, c.file))), `${c.file} arrives as it is`);
    const again = await fetch(site.url + c.file, { headers: { 'Accept-Encoding': c.accept, 'If-None-Match': response.headers.get('etag') } });
    assert.strictEqual(again.status, 304, c.file);
  }
  assert.strictEqual((await fetch(site.url + 'chainlings.wasm.br')).status, 404, 'the copies are not files of their own');
  await site.close();
});

test('a first visit over a slow shared link ends in a fully drawn home menu, map and level 1', { timeout: 600000 }, async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  // 400 kbit/s and 400 ms round trips for the page and the worker alike; raw files, as simple hosts send.
  const v = await firstVisit(browser, { link: { bitsPerSecond: 400000, roundTripMs: 400 }, encodings: [] });
  const shot = async (name) => {
    const png = await v.page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
    // The ground of each screen is drawn art (grass, path, trees, the board), never one plain colour.
    const plain = await w.commonestColourShare(v.page, png);
    assert.ok(plain < 0.3, `${name}: ${Math.round(plain * 100)} % of its middle is one colour (see ${SHOTS}/${name}.png)`);
  };
  await v.page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 300000, polling: 500 });
  await v.page.waitForTimeout(3000);
  // The splash, with the bar going on over it.
  const bar = await v.page.evaluate(() => [getComputedStyle(document.getElementById('loading')).display, parseFloat(document.getElementById('loaded').style.width)]);
  assert.strictEqual(bar[0], 'flex', 'the bar shows over the splash');
  assert.ok(bar[1] > 0 && bar[1] < 100, `the bar at ${bar[1]} %`);
  await shot('slow_link_splash');
  await w.waitFor(v.page, 'the home menu', async () => (await w.gameConsole(v.page, 'scene')).scene === 'HomeScene', 420000);
  await v.page.waitForTimeout(1500);
  await shot('slow_link_home');
  await w.tapObject(v.page, v.cdp, 'MenuCanvas/PlayButton');
  await w.waitFor(v.page, 'the map', async () => (await w.gameConsole(v.page, 'scene')).scene === 'LevelSelect', 120000);
  await v.page.waitForTimeout(1500);
  await shot('slow_link_map');
  await w.tapObject(v.page, v.cdp, 'MapCanvas/ScrollView/Pages/Page1/Level1');
  await v.page.waitForTimeout(800);
  await w.tapObject(v.page, v.cdp, 'ConfirmPlayMenu/ConfirmPlayPopup/PlayButton');
  await w.waitFor(v.page, 'level 1', async () => (await w.gameConsole(v.page, 'stat')).isStarted, 180000);
  await v.page.waitForTimeout(1500);
  await shot('slow_link_level1');
  // Every picture and the font were there when drawn: no missing atlas, sprite or font.
  const problems = v.consoleLines.filter((l) => /\[error\]|atlas|No font|sprite/i.test(l.text) && l.type !== 'info');
  assert.deepStrictEqual(problems, []);
  await v.context.close();
  await v.site.close();
});
