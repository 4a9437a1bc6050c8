// A reload at any moment right after a win never loses it: the save's write to IndexedDB may be
// cut off, and the game must still find the win on the next start.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const w = require('./site.js');

const RELOADS = 20;

test(`${RELOADS} reloads at random moments right after a win never lose it`, async (t) => {
  const site = await w.serve();
  const browser = await w.launch();
  t.after(async () => {
    await browser.close();
    await site.close();
  });
  const delays = [];
  for (let i = 0; i < RELOADS; ++i) {
    // A fresh context: fresh storage, so each round saves its own first win.
    const context = await browser.newContext(w.PHONE);
    const page = await context.newPage();
    await page.goto(site.url);
    await w.started(page);
    await w.winLevel1(page);
    assert.ok(await w.winLevel1(page), `round ${i + 1}: the win is saved`);
    // The reload comes 0-150 ms after the save: while its write to IndexedDB may still be running.
    const delay = Math.floor(Math.random() * 150);
    delays.push(delay);
    if (delay) await page.waitForTimeout(delay);
    await page.reload({ waitUntil: 'commit' });
    await w.started(page);
    const entries = (await w.gameConsole(page, 'prefs')).entries;
    assert.ok(entries['LevelUnlocked-2'] && entries['LevelUnlocked-2'].value === true,
              `round ${i + 1}: the win is lost after a reload ${delay} ms after it`);
    assert.ok(entries['LevelHighScore-1'].value > 0, `round ${i + 1}: the high score is lost`);
    await context.close();
  }
  t.diagnostic(`reload delays (ms): ${delays.join(' ')}`);
});
