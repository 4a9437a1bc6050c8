// Progress carried as a file: exported in one browser profile, imported into a fresh one with the
// same levels, stars and scores; a damaged file is refused and changes nothing.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const w = require('./site.js');

test('an export imported into a fresh profile gives the same progress; a damaged one changes nothing', { timeout: 240000 }, async (t) => {
  const { site, browser } = await w.openBrowser(t);
  const progress = (entries) => Object.fromEntries(Object.entries(entries).filter(([key]) => /^Level(Unlocked|Star|HighScore)-/.test(key)));

  const first = await browser.newContext({ ...w.PHONE, acceptDownloads: true });
  const page = await first.newPage();
  await page.goto(site.url);
  await w.started(page);
  assert.ok(await w.winLevel1(page), 'level 1 won');
  const [download] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => window.Module.exportProgress())]);
  const text = fs.readFileSync(await download.path(), 'utf8');
  const kept = progress((await w.gameConsole(page, 'prefs')).entries);
  assert.ok(kept['LevelUnlocked-2'].value && kept['LevelHighScore-1'].value > 0);
  await first.close();

  const second = await browser.newContext(w.PHONE);
  const fresh = await second.newPage();
  const dialogs = [];
  fresh.on('dialog', (dialog) => {
    dialogs.push([dialog.type(), dialog.message()]);
    dialog.accept();
  });
  await fresh.goto(site.url);
  await w.started(fresh);
  const before = (await w.gameConsole(fresh, 'prefs')).entries;
  const damaged = text.slice(0, -2) + (text.slice(-2, -1) === '1' ? '2' : '1') + text.slice(-1);
  assert.strictEqual(await fresh.evaluate((t2) => window.Module.importProgress(t2), damaged), false);
  assert.deepStrictEqual(dialogs.map((d) => d[0]), ['alert']);
  assert.match(dialogs[0][1], /damaged/);
  assert.deepStrictEqual((await w.gameConsole(fresh, 'prefs')).entries, before, 'a damaged file changes nothing');

  // The page starts again on the imported progress.
  await Promise.all([fresh.waitForEvent('load'), fresh.evaluate((t2) => window.Module.importProgress(t2), text).catch(() => {})]);
  assert.deepStrictEqual(dialogs.map((d) => d[0]), ['alert', 'confirm']);
  assert.match(dialogs[1][1], /Replace this progress \(\d+ levels? open, 0 stars\) with the file's/);
  await w.started(fresh);
  assert.deepStrictEqual(progress((await w.gameConsole(fresh, 'prefs')).entries), kept);
  await second.close();
});
