// Two builds: the old one open in a phone's page, the new one put on the server. The page says a
// new version is ready, a tap brings it in, the progress stays, and the page then runs on the new
// build's files alone.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const w = require('./site.js');

const SHOTS = process.env.CHAINLINGS_SCREENS || path.resolve(__dirname, '../../build-web/screens');
const sha256 = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');

// A copy of the built site without its compressed copies, as a build of its own when `next`:
// another style sheet, another build name, the worker's list of files hashed anew.
function siteCopy(to, next) {
  fs.cpSync(w.SITE, to, { recursive: true, filter: (f) => !/\.(br|gz)$/.test(f) });
  if (!next) return null;
  const worker = path.join(to, 'sw.js');
  const old = /const BUILD = '([0-9a-f]+)'/.exec(fs.readFileSync(worker, 'utf8'))[1];
  const build = old.split('').reverse().join('');
  fs.appendFileSync(path.join(to, 'page.css'), '/* the next build */\n');
  const page = path.join(to, 'page.js');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace(old, build));
  let text = fs.readFileSync(worker, 'utf8').replace(old, build);
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(text)[1]);
  const hashed = files.map(([file]) => [file, sha256(path.join(to, file === './' ? 'index.html' : file))]);
  text = text.replace(/const FILES = \[.*\];/, () => `const FILES = ${JSON.stringify(hashed)};`);
  fs.writeFileSync(worker, text);
  return build;
}

test('a new build is offered, taken on a tap at a safe moment, and keeps the progress', { timeout: 300000 }, async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'chainlings-update-'));
  const live = path.join(dir, 'live');
  siteCopy(live, false);
  const nextBuild = siteCopy(path.join(dir, 'next'), true);
  const site = await w.serve({ site: live });
  const browser = await w.launch();
  t.after(async () => {
    await browser.close();
    await site.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const context = await browser.newContext(w.PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(site.url);
  await w.started(page);
  const oldBuild = await page.evaluate(() => window.chainlingsBuild);
  await w.waitFor(page, 'the page served by the worker', () => page.evaluate(() => !!navigator.serviceWorker.controller), 60000);
  assert.ok(await w.winLevel1(page), 'level 1 won');
  await page.evaluate(() => window.Module.storageSettled());

  // The new build goes up while the old one plays.
  fs.rmSync(live, { recursive: true });
  fs.cpSync(path.join(dir, 'next'), live, { recursive: true });
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  const note = page.locator('#update');
  await note.waitFor({ state: 'visible', timeout: 60000 });
  assert.strictEqual(await page.evaluate(() => window.chainlingsBuild), oldBuild, 'nothing changes before the tap');
  await w.gameConsole(page, 'load LevelSelect');
  await page.waitForTimeout(1000);
  fs.mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: path.join(SHOTS, 'update_ready.png') });

  const box = await note.boundingBox();
  await w.touch(cdp, 'touchStart', { x: box.x + box.width / 2, y: box.y + box.height / 2 });
  await w.touch(cdp, 'touchEnd');
  await w.waitFor(page, 'the new build running', async () => {
    try {
      return (await page.evaluate(() => window.chainlingsBuild)) === nextBuild && (await page.evaluate(() => !!(window.Module && window.Module.calledRun)));
    } catch (e) {
      return false;
    }
  }, 60000);
  const entries = (await w.gameConsole(page, 'prefs')).entries;
  assert.strictEqual(entries['LevelUnlocked-2'].value, true, 'the win is kept');
  assert.ok(entries['LevelHighScore-1'].value > 0, 'the high score is kept');
  // Only the new build's cache is left, and the page has the new build's style sheet.
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const css = await (await fetch('page.css')).text();
    return { names, css: css.includes('the next build') };
  });
  assert.deepStrictEqual(kept, { names: ['chainlings-' + nextBuild], css: true });
  await context.close();
});
