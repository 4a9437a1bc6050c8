// The game as an app on a phone: the browser finds nothing missing to install it, and the back
// gesture on the home menu leaves the game as a page should, never onto a dead page.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const w = require('./site.js');

let site;
test.before(async () => {
  site = await w.serve();
});
test.after(async () => {
  await site.close();
});

test('Chromium reports no installability error and reads the whole manifest', async (t) => {
  // A profile of its own: a private window is never installable.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chainlings-install-'));
  const context = await w.launchProfile(profile);
  t.after(async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await page.goto(site.url);
  await w.started(page);
  await w.waitFor(page, 'the page served by the worker', () => page.evaluate(() => !!navigator.serviceWorker.controller), 60000);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.ok(parsed.id && parsed.description, 'an id and a description');
  assert.ok(parsed.icons.some((icon) => icon.purpose === 'maskable'), 'a maskable icon');
  assert.ok(parsed.screenshots.filter((s) => s.form_factor === 'narrow').length >= 1, 'phone screenshots');
  for (const file of [...parsed.icons, ...parsed.screenshots].map((f) => f.src)) {
    assert.strictEqual((await fetch(site.url + file)).status, 200, file);
  }
});

test('the back gesture on the home menu goes back to the page before, or with none never leaves a dead page', async () => {
  const browser = await w.launch();
  const cases = [
    { before: 'data:text/html,<title>before</title>the page before', left: (page) => page.url().startsWith('data:') },
    // A tab opened at the game: it closes, or where the browser refuses, the game starts again.
    { before: null, left: async (page) => page.isClosed() || (await page.evaluate(() => !!(window.Module && window.Module.calledRun) && document.getElementById('message').classList.contains('hidden'))) },
  ];
  for (const c of cases) {
    const context = await browser.newContext(w.PHONE);
    let page = await context.newPage();
    if (c.before) {
      await page.goto(c.before);
      await page.goto(site.url);
    } else {
      // A tab whose first page is the game.
      const opener = page;
      [page] = await Promise.all([context.waitForEvent('page'), opener.evaluate((url) => { window.open(url, '_blank', 'noopener'); }, site.url)]);
      await opener.close();
    }
    await w.started(page);
    await w.waitForScene(page, 'HomeScene');
    await page.waitForTimeout(500);
    const restarts = [];
    page.on('framenavigated', (frame) => { if (frame === page.mainFrame()) restarts.push(frame.url()); });
    await page.evaluate(() => history.back());
    const until = Date.now() + 20000;
    for (;;) {
      if (page.isClosed()) break;
      const left = await (async () => {
        try {
          return (c.before || restarts.length) && (await c.left(page));
        } catch (e) {
          return page.isClosed();
        }
      })();
      if (left) break;
      assert.ok(Date.now() < until, 'the game left');
      await new Promise((r) => setTimeout(r, 100));
    }
    if (!c.before && !page.isClosed()) {
      await w.started(page);
      await page.waitForTimeout(1000);
      assert.ok(await page.locator('#message').isHidden(), 'no dead page');
    }
    await context.close();
  }
  await browser.close();
});
