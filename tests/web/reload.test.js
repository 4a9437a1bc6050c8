// A reload at any moment right after a win never loses it: the save's write to IndexedDB may be
// cut off, and the game must still find the win on the next start.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const w = require('./site.js');

const RELOADS = 20;

// Level 1 wants ten blue and ten green: a snake of twelve of each, drawn through the console.
function winLevel1(page) {
  return page.evaluate(() => {
    const run = (line) => window.Module.console(line);
    run('load LevelSelect');
    run('frames 30');
    run('press MapCanvas/ScrollView/Pages/Page1/Level1');
    run('frames 30');
    run('press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton');
    run('frames 70');
    run('settle');
    for (const colour of [0, 1]) {
      const cells = [];
      for (let c = 0; c < 6; ++c) cells.push([0, c]);
      for (let c = 5; c >= 0; --c) cells.push([1, c]);
      cells.forEach(([r, c]) => run(`place ${r} ${c} 1 ${colour}`));
      run('drag ' + cells.map(([r, c]) => `${r},${c}`).join(' '));
      run('settle');
    }
    // On to the victory popup, which saves the win; a few frames at a time, so that the page
    // returns at the frame of the save.
    for (let frames = 0; frames < 4000; frames += 5) {
      const unlocked = run('prefs').entries['LevelUnlocked-2'];
      if (unlocked && unlocked.value === true) return true;
      run('frames 5');
    }
    return false;
  });
}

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
    await winLevel1(page);
    assert.ok(await winLevel1(page), `round ${i + 1}: the win is saved`);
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
