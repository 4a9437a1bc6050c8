// The home menu's settings in the browser, pressed as a player does: the progress exported as a
// download in one profile and imported through the file picker into a fresh one, after the
// question (a damaged file refused first); the page's own words in the language chosen there.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const w = require('./site.js');

const SETTINGS = 'SettingsCanvas/Settings';
const NOTICE = `${SETTINGS}/Notice/Panel/Text`;

async function openSettings(page, cdp) {
  await w.waitForScene(page, 'HomeScene');
  await w.tapObject(page, cdp, 'MenuCanvas/Buttons/SettingsButton');
  await w.gameConsole(page, 'frames 20');
}

function notice(page, pattern) {
  return w.waitFor(page, `the message ${pattern}`, async () => {
    const found = await w.gameConsole(page, `find ${NOTICE}`);
    return found.visible && pattern.test(found.text) ? found.text : null;
  });
}

async function pick(page, cdp, text) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
    w.tapObject(page, cdp, `${SETTINGS}/SettingsPanel/Progress/ImportButton`)]);
  await chooser.setFiles({ name: 'chainlings-progress.txt', mimeType: 'text/plain', buffer: Buffer.from(text) });
}

test('an export from the settings is imported into a fresh profile through the picker; the page speaks the chosen language', { timeout: 300000 }, async (t) => {
  const { site, browser } = await w.openBrowser(t);
  const progress = (entries) => Object.fromEntries(Object.entries(entries).filter(([key]) => /^Level(Unlocked|Star|HighScore)-/.test(key)));

  const first = await browser.newContext({ ...w.PHONE, acceptDownloads: true });
  const page = await first.newPage();
  const cdp = await first.newCDPSession(page);
  await page.goto(site.url);
  await w.started(page);
  assert.ok(await w.winLevel1(page), 'level 1 won');
  await w.gameConsole(page, 'load HomeScene');
  await openSettings(page, cdp);
  const [download] = await Promise.all([page.waitForEvent('download'),
    w.tapObject(page, cdp, `${SETTINGS}/SettingsPanel/Progress/ExportButton`)]);
  assert.strictEqual(download.suggestedFilename(), 'chainlings-progress.txt');
  const text = fs.readFileSync(await download.path(), 'utf8');
  assert.match(text, /^chainlings-progress 1 [0-9a-f]{16}\n/);
  await notice(page, /downloaded as chainlings-progress\.txt/);
  const kept = progress((await w.gameConsole(page, 'prefs')).entries);
  assert.ok(kept['LevelUnlocked-2'].value && kept['LevelHighScore-1'].value > 0);
  await first.close();

  const second = await browser.newContext(w.PHONE);
  const fresh = await second.newPage();
  const freshCdp = await second.newCDPSession(fresh);
  await fresh.goto(site.url);
  await w.started(fresh);
  await openSettings(fresh, freshCdp);
  const before = (await w.gameConsole(fresh, 'prefs')).entries;
  const damaged = text.slice(0, -2) + (text.slice(-2, -1) === '1' ? '2' : '1') + text.slice(-1);
  await pick(fresh, freshCdp, damaged);
  await notice(fresh, /damaged/);
  assert.deepStrictEqual((await w.gameConsole(fresh, 'prefs')).entries, before, 'a damaged file changes nothing');
  await w.tapObject(fresh, freshCdp, `${SETTINGS}/Notice/Panel/OkButton`);

  await pick(fresh, freshCdp, text);
  await notice(fresh, /Replace this progress \(\d+ levels? open, 0 stars\) with the file's \(\d+ levels? open, \d stars?\)\?/);
  assert.deepStrictEqual((await w.gameConsole(fresh, 'prefs')).entries, before, 'nothing changes before the answer');
  await w.tapObject(fresh, freshCdp, `${SETTINGS}/Notice/Panel/Answers/ReplaceButton`);
  await notice(fresh, /Your progress was imported/);
  assert.deepStrictEqual(progress((await w.gameConsole(fresh, 'prefs')).entries), kept);

  // The language chosen in the settings: the screen and the page's own words speak it.
  await w.tapObject(fresh, freshCdp, `${SETTINGS}/Notice/Panel/OkButton`);
  await w.tapObject(fresh, freshCdp, `${SETTINGS}/SettingsPanel/Language/Choice`);
  await w.tapObject(fresh, freshCdp, `${SETTINGS}/Languages/Panel/de`);
  await w.waitFor(fresh, 'the German settings', async () => (await w.gameConsole(fresh, `find ${SETTINGS}/SettingsPanel/Title`)).text === 'EINSTELLUNGEN');
  const pageWords = () => fresh.evaluate(() => [document.getElementById('update').textContent, window.Module.pageTexts.quit]);
  assert.deepStrictEqual(await pageWords(), ['Neue Version bereit: zum Spielen tippen', 'Danke fürs Spielen.']);

  // Both kept over a restart.
  await fresh.evaluate(() => window.Module.storageSettled());
  await fresh.reload();
  await w.started(fresh);
  await w.waitForScene(fresh, 'HomeScene');
  assert.deepStrictEqual(progress((await w.gameConsole(fresh, 'prefs')).entries), kept);
  assert.strictEqual((await w.gameConsole(fresh, 'find MenuCanvas/PlayButton/Label')).text, 'SPIELEN');
  assert.deepStrictEqual(await pageWords(), ['Neue Version bereit: zum Spielen tippen', 'Danke fürs Spielen.']);
  await second.close();
});
