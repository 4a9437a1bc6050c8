// The game fills phones of other shapes, with a notch and a home indicator: level 1 is won by
// touch, nothing that can be pressed lies under the insets, and each scene is pictured.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const w = require('./site.js');

const SHOTS = process.env.CHAINLINGS_SCREENS || path.resolve(__dirname, '../../build-web/screens');
const INSETS = { top: 47, bottom: 34 };  // CSS pixels, as a phone with a notch reports them

// Every pressable button's centre, in CSS pixels, lies inside the page less its insets.
async function expectButtonsInTheSafeArea(page, viewport, scene) {
  const { buttons } = await w.gameConsole(page, 'buttons');
  for (const button of buttons.filter((b) => b.interactable)) {
    const at = await w.toPage(page, button.screen);
    assert.ok(at.y >= INSETS.top && at.y <= viewport.height - INSETS.bottom && at.x >= 0 && at.x <= viewport.width,
              `${scene}: ${button.path} at ${at.x.toFixed(0)},${at.y.toFixed(0)}`);
  }
}

for (const viewport of [{ width: 390, height: 844 }, { width: 360, height: 640 }]) {
  const shape = `${viewport.width}x${viewport.height}`;
  test(`level 1 is won by touch at ${shape} with a notch and a home indicator`, async (t) => {
    fs.mkdirSync(SHOTS, { recursive: true });
    const { site, page, cdp } = await w.openPage(t, { ...w.PHONE, viewport });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: INSETS });
    const shot = (name) => page.screenshot({ path: path.join(SHOTS, `${shape}_${name}.png`) });

    await page.goto(site.url);
    await w.started(page);
    await w.waitForScene(page, 'HomeScene');
    await page.waitForTimeout(1500);
    await shot('home');
    await expectButtonsInTheSafeArea(page, viewport, 'home');
    await w.tapObject(page, cdp, 'MenuCanvas/PlayButton');
    await w.waitForScene(page, 'LevelSelect');
    await page.waitForTimeout(1500);
    await shot('map');
    await expectButtonsInTheSafeArea(page, viewport, 'map');
    await w.tapObject(page, cdp, 'MapCanvas/ScrollView/Pages/Page1/Level1');
    await page.waitForTimeout(800);
    await w.tapObject(page, cdp, 'ConfirmPlayMenu/ConfirmPlayPopup/PlayButton');
    await w.waitForScene(page, 'GameScene');
    await w.waitFor(page, 'the level to start', async () => (await w.gameConsole(page, 'stat')).isStarted);
    await expectButtonsInTheSafeArea(page, viewport, 'level');
    await w.playByTouch(page, cdp, { firstChain: () => shot('level_chain_drawn') });
    const won = await w.waitFor(page, 'the victory popup', async () => (await w.gameConsole(page, 'find PopupCanvas/WinPopup')).visible, 60000);
    assert.ok(won);
    await page.waitForTimeout(2500);
    await shot('victory_popup');
    await expectButtonsInTheSafeArea(page, viewport, 'victory popup');
  });
}
