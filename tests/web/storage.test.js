// Progress in the page's storage: kept across a reload, taken over from the store file of earlier
// builds, and kept when a second tab of the page saves something of its own.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  phone, serve, launch, openTab, readState, waitForState, storedProgress, startWith, touchTap, startButton, nextButton,
  resultObjectShown, step,
} from './harness.js';

let server, browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

test('progress that earlier builds kept in the store file is taken over, and is there after a reload', async () => {
  const page = await openTab(browser, phone);
  await page.goto(server.url);
  await waitForState(page, 'the game', (s) => s.frame > 2);
  // The store file as earlier builds wrote it into the browser's file storage, and no store of the new kind.
  await page.evaluate(() => new Promise((resolve, reject) => {
    localStorage.clear();
    Module.FS.writeFile('/data/store.json', JSON.stringify({ Level: 4, LevelPassed: 4, Volume: 0.5 }));
    Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }));
  for (const when of ['first start', 'reload']) {
    await page.reload();
    const state = await waitForState(page, `the start screen after the ${when}`, (s) => s.frame > 2);
    assert.equal(state.statics['LevelManager._numberOfLevel'], 4, `the game read the stored level (${when})`);
    assert.deepEqual(await storedProgress(page), { Level: 4, LevelPassed: 4, Volume: 0.5 });
  }
  await touchTap(page, startButton);
  // Level 4 is played on the sniper scene.
  await waitForState(page, 'the sniper scene', (s) => s.scene.name === 'SniperGame' && s.frame > 10);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The browser draws only the tab in front; the one put behind opens its pause menu, closed here.
async function bringToFront(tab) {
  await tab.bringToFront();
  const state = await readState(tab);
  if (state?.objects.some((object) => object.components.some((c) => c.type === 'PauseMenu' && c.state?.paused)))
    await step(tab, { do: 'call', target: 'type:PauseMenu', component: 'PauseMenu', method: 'Resume', args: [] });
}

test('a second tab saving its first-run hint keeps the level the first tab reached', async () => {
  const first = await openTab(browser, phone), second = await openTab(browser, phone);
  await bringToFront(first);
  await startWith(first, server.url, { Level: 1, LevelPassed: 1 });
  await bringToFront(second);
  await second.goto(server.url);
  await waitForState(second, 'the second tab\'s start screen', (s) => s.scene.name === 'Loading' && s.frame > 2);
  for (const tab of [first, second]) {
    await bringToFront(tab);
    await touchTap(tab, startButton);
    await waitForState(tab, 'the street', (s) => s.scene.name === 'MainGame' && s.frame > 10);
  }

  // The first tab passes level 1 and goes on to level 2...
  await bringToFront(first);
  await step(first, { do: 'call', target: 'type:UIInstance', component: 'UIInstance', method: 'Win', args: [] });
  await waitForState(first, 'NEXT', (s) => resultObjectShown(s, 'completebutton'));
  await touchTap(first, nextButton);
  await waitForState(first, 'level 2', (s) => s.statics['LevelManager._numberOfLevel'] === 2);
  const reached = await storedProgress(first);
  assert.equal(reached.Level, 2);

  // ...then the second, still on level 1 as it was read, makes its first kill and saves the hint.
  await bringToFront(second);
  await step(second, { do: 'setStatic', name: 'SpawnManager.killedZombies', value: 1 });
  await second.waitForFunction(() => JSON.parse(localStorage.getItem('horde-store')).AimHintLearned === 1, { timeout: 20000 });
  assert.deepEqual(await storedProgress(second), { ...reached, AimHintLearned: 1 }, 'the first tab\'s entries and the second\'s hint');

  await bringToFront(first);
  await first.reload();
  const state = await waitForState(first, 'the first tab reloaded', (s) => s.frame > 2);
  assert.equal(state.statics['LevelManager._numberOfLevel'], 2, 'the first tab\'s level is kept');
  assert.deepEqual([...first.errors, ...second.errors], []);
  await first.close();
  await second.close();
});
