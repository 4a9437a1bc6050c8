// The settings screen in the browser: reduced motion follows the system's choice until the player
// makes one, what the player chose comes back after a reload, and each link buzzes through the
// browser's vibration call while vibration is on.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const w = require('./site.js');

const PANEL = 'SettingsCanvas/Settings/SettingsPanel';

async function openSettings(page, cdp) {
  await w.tapObject(page, cdp, 'MenuCanvas/Buttons/SettingsButton');
  // Past the panel's entrance, so that taps land where the console says.
  await page.waitForTimeout(500);
}

async function closeSettings(page, cdp) {
  await w.tapObject(page, cdp, `${PANEL}/CloseButton`);
  await w.waitFor(page, 'the settings to close', async () => !(await w.gameConsole(page, 'find SettingsCanvas/Settings')).active);
}

async function shown(page, row) {
  return (await w.gameConsole(page, `find ${PANEL}/${row}`)).text;
}

function stored(page) {
  return w.gameConsole(page, 'prefs').then((answer) => answer.entries);
}

async function reloadHome(page) {
  await page.evaluate(() => window.Module.storageSettled());
  await page.reload({ waitUntil: 'commit' });
  await w.started(page);
  await w.waitForScene(page, 'HomeScene');
}

test('reduced motion follows the system until chosen, and chosen settings survive a reload', { timeout: 180000 }, async (t) => {
  const { site, page, cdp } = await w.openPage(t);
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await page.goto(site.url);
  await w.started(page);
  await w.waitForScene(page, 'HomeScene');

  await openSettings(page, cdp);
  assert.strictEqual(await shown(page, 'ReducedMotion/Switch/Label'), 'ON', 'the system asks for reduced motion');
  await closeSettings(page, cdp);
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  await openSettings(page, cdp);
  assert.strictEqual(await shown(page, 'ReducedMotion/Switch/Label'), 'OFF', 'the system changed its mind, and so does the game');
  assert.strictEqual((await stored(page)).ReducedMotion, undefined, 'following the system stores nothing');

  // The player's own choices.
  await w.tapObject(page, cdp, `${PANEL}/ReducedMotion/Switch`);
  await w.tapObject(page, cdp, `${PANEL}/TapToLink/Switch`);
  await w.tapObject(page, cdp, `${PANEL}/Music/Down`);
  assert.strictEqual(await shown(page, 'ReducedMotion/Switch/Label'), 'ON');
  assert.strictEqual(await shown(page, 'TapToLink/Switch/Label'), 'ON');
  assert.strictEqual(await shown(page, 'Music/Value'), '90 %');

  await reloadHome(page);
  const entries = await stored(page);
  assert.strictEqual(entries.ReducedMotion.value, true);
  assert.strictEqual(entries.TapToLink.value, true);
  assert.ok(Math.abs(entries.MusicVolume.value - 0.9) < 1e-6, `music at ${entries.MusicVolume.value}`);
  await openSettings(page, cdp);
  assert.strictEqual(await shown(page, 'ReducedMotion/Switch/Label'), 'ON', 'the choice outweighs the system');
  assert.strictEqual(await shown(page, 'TapToLink/Switch/Label'), 'ON');
  assert.strictEqual(await shown(page, 'Music/Value'), '90 %');

  // Chosen off while the system asks for reduced motion: off it stays.
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await w.tapObject(page, cdp, `${PANEL}/ReducedMotion/Switch`);
  assert.strictEqual(await shown(page, 'ReducedMotion/Switch/Label'), 'OFF');
  await reloadHome(page);
  await openSettings(page, cdp);
  assert.strictEqual(await shown(page, 'ReducedMotion/Switch/Label'), 'OFF');
  assert.strictEqual((await stored(page)).ReducedMotion.value, false);
});

async function startLevel1(page) {
  await w.openLevel1(page);
  await w.waitFor(page, 'the level to start', async () => (await w.gameConsole(page, 'stat')).isStarted);
}

// Draws the longest chain on the board by touch; its length.
async function drawLongest(page, cdp) {
  const chain = w.longestChain(await w.gameConsole(page, 'board'), [0, 1, 2, 3, 4]);
  assert.ok(chain, 'a chain on the board');
  await w.drawChain(page, cdp, chain);
  return chain.length;
}

test('with vibration on each link calls the browser\'s vibration, and with it off none does', { timeout: 180000 }, async (t) => {
  const { site, page, cdp } = await w.openPage(t);
  await page.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => {
      window.vibrations.push(pattern);
      return true;
    };
  });
  await page.goto(site.url);
  await w.started(page);
  await w.waitForScene(page, 'HomeScene');

  await startLevel1(page);
  const length = await drawLongest(page, cdp);
  const buzzes = await page.evaluate(() => window.vibrations);
  assert.strictEqual(buzzes.length, length - 1, `a chain of ${length} has ${length - 1} links: ${JSON.stringify(buzzes)}`);
  assert.ok(buzzes.every((ms) => ms === 15), JSON.stringify(buzzes));

  await page.evaluate(() => window.Module.console('load HomeScene'));
  await w.waitForScene(page, 'HomeScene');
  await openSettings(page, cdp);
  assert.strictEqual(await shown(page, 'Vibration/Switch/Label'), 'ON', 'on by default in a browser');
  await w.tapObject(page, cdp, `${PANEL}/Vibration/Switch`);
  assert.strictEqual(await shown(page, 'Vibration/Switch/Label'), 'OFF');
  await closeSettings(page, cdp);

  await page.evaluate(() => { window.vibrations = []; });
  await startLevel1(page);
  await drawLongest(page, cdp);
  assert.deepStrictEqual(await page.evaluate(() => window.vibrations), [], 'no buzz with vibration off');
});
