// Level 1 played as a player would, by touch on a phone-sized page, and the win kept over a reload.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const w = require('./site.js');

const SHOTS = process.env.CHAINLINGS_SCREENS || path.resolve(__dirname, '../../build-web/screens');

test('level 1 is won by touch, and a reload keeps the win, the high score and level 2', async (t) => {
  fs.mkdirSync(SHOTS, { recursive: true });
  const { site, page, cdp } = await w.openPage(t);
  const shot = (name) => page.screenshot({ path: path.join(SHOTS, `${name}.png`) });

  await page.goto(site.url);
  await w.started(page);
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('hidden'));
  assert.strictEqual((await w.gameConsole(page, 'scene')).scene, 'StartupScene');
  await shot('startup');

  await w.waitForScene(page, 'HomeScene');
  await page.waitForTimeout(1500);
  await shot('home');
  await w.tapObject(page, cdp, 'MenuCanvas/PlayButton');
  await w.waitForScene(page, 'LevelSelect');
  await page.waitForTimeout(1500);
  await shot('map');
  await w.tapObject(page, cdp, 'MapCanvas/ScrollView/Pages/Page1/Level1');
  await page.waitForTimeout(800);
  await shot('play_dialog');
  await w.tapObject(page, cdp, 'ConfirmPlayMenu/ConfirmPlayPopup/PlayButton');
  await w.waitForScene(page, 'GameScene');
  await w.waitFor(page, 'the level to start', async () => (await w.gameConsole(page, 'stat')).isStarted);

  // The first chain is held for a picture before the finger lifts.
  await w.playByTouch(page, cdp, { firstChain: () => shot('level_chain_drawn') });
  const won = await w.waitFor(page, 'the victory popup', async () => (await w.gameConsole(page, 'find PopupCanvas/WinPopup')).visible, 60000);
  assert.ok(won);
  const score = (await w.gameConsole(page, 'stat')).score;
  await page.waitForTimeout(2500);
  await shot('victory_popup');
  await page.evaluate(() => window.Module.storageSettled());

  await page.reload({ waitUntil: 'commit' });
  await w.started(page);
  const entries = (await w.gameConsole(page, 'prefs')).entries;
  assert.strictEqual(entries['LevelUnlocked-2'].value, true);
  assert.strictEqual(entries['LevelHighScore-1'].value, score);
  assert.ok(score > 0);
  await w.waitForScene(page, 'HomeScene');
  await w.tapObject(page, cdp, 'MenuCanvas/PlayButton');
  await w.waitForScene(page, 'LevelSelect');
  await w.waitFor(page, 'level 2 open on the map', async () => (await w.gameConsole(page, 'find MapCanvas/ScrollView/Pages/Page1/Level2')).interactable);
});
