// The browser build in a phone's browser: the page loads from scripts/serve, shows the loading
// screen and then the street, takes touches (and the mouse) as the finger, answers taps with no
// mouse event at all, pauses when hidden and when its graphics are lost. Build it first
// (cmake --preset web && cmake --build --preset web).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  phone, smallPhone, serve, launch, openTab, readState, waitForState, screenshot, share, grey, bright, startWith,
  touchTap, onScreen, startButton, nextButton, restartButton, watchInputAndVibration, resultObjectShown, step, firefox,
} from './harness.js';

let server, browser, page;

before(async () => {
  server = await serve();
  browser = await launch();
  page = await openTab(browser, phone);
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// Where a point of the page is in the game's pixels (from the bottom-left of its screen).
const toGame = (point) => page.evaluate(({ x, y }) => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return { x: (x - box.left) * canvas.width / box.width, y: (box.bottom - y) * canvas.height / box.height };
}, point);

// The pointer held or up, and where it should be within 2 pixels; moves may take a frame or two.
async function expectPointer(held, at) {
  const expected = at && await toGame(at);
  const near = (s) => !expected || (Math.abs(s.pointer.x - expected.x) < 2 && Math.abs(s.pointer.y - expected.y) < 2);
  await waitForState(page, `the pointer ${held ? 'held' : 'up'}${at ? ` at ${expected.x},${expected.y}` : ''}`,
    (s) => s.pointer.held === held && near(s), 20);
}

test('the loading screen shows, then the street with the truck, drawn at a density of at most 2', async () => {
  await startWith(page, server.url, { Level: 1, LevelPassed: 1 });
  const loading = await screenshot(page, 'web-start.png');
  assert.ok(share(loading, { left: 0, right: 1, top: 0, bottom: 1 }, bright) > 0.005, 'the loading screen shows its title');
  await touchTap(page, startButton);
  // The first tap asks for the whole screen (Firefox's runs have it turned off).
  if (!firefox) await page.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: 10000 });

  const main = await waitForState(page, 'the main scene', (s) => s.scene.name === 'MainGame' && s.frame > 60);
  assert.ok(main.objects.some((object) => object.path === '/Truck'), 'the truck is in the scene');
  await screenshot(page, 'web-street.png');
  const street = await screenshot(page, 'web-street-game.png', true);
  assert.equal(street.width, phone.width * phone.deviceScaleFactor);
  // The road runs down the middle of the lower half; the sky is above the houses.
  assert.ok(share(street, { left: 0.45, right: 0.55, top: 0.25, bottom: 0.45 }, grey) > 0.6, 'the road shows');
  assert.ok(share(street, { left: 0.3, right: 0.7, top: 0, bottom: 0.1 }, bright) > 0.6, 'the sky shows');
  // The phone's density is 3; the canvas's backing store is drawn at 2.
  const backing = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { ratio: canvas.width / canvas.getBoundingClientRect().width };
  });
  assert.ok(Math.abs(backing.ratio - 2) < 0.02, `backing store at ${backing.ratio} times the page's pixels`);
  assert.deepEqual(page.errors, []);
});

test('a touch held and dragged is the game\'s pointer', async () => {
  const start = { x: 200, y: 500 }, end = { x: 260, y: 420 };
  await page.touchscreen.touchStart(start.x, start.y);
  await expectPointer(true, start);
  for (let move = 1; move <= 5; move++)
    await page.touchscreen.touchMove(start.x + (end.x - start.x) * move / 5, start.y + (end.y - start.y) * move / 5);
  const halfway = await toGame({ x: (start.x + end.x) / 2, y: (start.y + end.y) / 2 });
  await waitForState(page, 'the drag', (s) => s.pointer.held && s.pointer.x > halfway.x, 20);
  await expectPointer(true, end);
  await page.touchscreen.touchEnd();
  await expectPointer(false);
});

test('the mouse is the finger too', async () => {
  await page.mouse.move(150, 300);
  await page.mouse.down();
  await expectPointer(true, { x: 150, y: 300 });
  await page.mouse.move(120, 340, { steps: 4 });
  await expectPointer(true, { x: 120, y: 340 });
  await page.mouse.up();
  await expectPointer(false);
});

const pauseMenuShown = (state) => state.objects.some((object) =>
  object.components.some((c) => c.type === 'PauseMenu' && c.state?.paused));

test('a tab put out of sight comes back to the pause menu', async () => {
  await waitForState(page, 'the street', (s) => s.scene.name === 'MainGame' && !pauseMenuShown(s));
  // As the browser does when another tab is brought to the front.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    delete document.hidden;
  });
  await waitForState(page, 'the pause menu', pauseMenuShown, 20);
  await step(page, { do: 'call', target: 'type:PauseMenu', component: 'PauseMenu', method: 'Resume', args: [] });
});

test('a lost context pauses the game with a message, and its return starts the page again with the progress kept', async () => {
  await waitForState(page, 'the street', (s) => s.scene.name === 'MainGame');
  await page.evaluate(() => {
    window.hordeLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.hordeLoseContext.loseContext();
  });
  await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 20000 });
  const message = await page.evaluate(() => document.getElementById('notice').innerText);
  assert.match(message, /The graphics were lost/);
  assert.match(message, /paused/);
  const stopped = (await readState(page)).frame;
  await new Promise((resolve) => setTimeout(resolve, 500));  // a wall-clock wait: the frames would run in it
  assert.equal((await readState(page)).frame, stopped, 'no frame runs without graphics');
  const shot = await screenshot(page, 'web-context-lost.png');
  assert.ok(share(shot, { left: 0.1, right: 0.9, top: 0.4, bottom: 0.6 }, bright) > 0.002, 'the message shows');

  page.errors.length = 0;  // the lost context's own warnings
  await Promise.all([page.waitForNavigation(), page.evaluate(() => window.hordeLoseContext.restoreContext())]);
  await waitForState(page, 'the start screen again', (s) => s.scene.name === 'Loading' && s.frame > 2);
  assert.equal((await readState(page)).statics['LevelManager._numberOfLevel'], 1, 'the level is as it was saved');
  assert.deepEqual(page.errors.filter((e) => !/context|WebGL/i.test(e)), []);
});

// A phone has no mouse: the page gets touches alone, and each of the buttons answers a tap.
for (const [name, profile] of [['390x844 at device scale 3', phone], ['405x720 at device scale 1', smallPhone]]) {
  test(`touch alone taps START, NEXT and RESTART at ${name}`, async () => {
    const tab = await openTab(browser, profile);
    await watchInputAndVibration(tab);
    await startWith(tab, server.url, { Level: 1, LevelPassed: 1 });
    await touchTap(tab, startButton);
    await waitForState(tab, 'the street after START', (s) => s.scene.name === 'MainGame' && s.frame > 10);
    assert.deepEqual(await tab.evaluate(() => window.hordeVibrations), [10], 'the button\'s tap is felt');
    // The street played with the finger on the screen, firing, for a while.
    const aim = await onScreen(tab, { x: 0.5, y: 0.4 });
    await tab.touchscreen.touchStart(aim.x, aim.y);
    const started = (await readState(tab)).frame;
    await waitForState(tab, 'the street played', (s) => s.frame > started + 30 && s.pointer.held);
    await tab.touchscreen.touchEnd();

    await step(tab, { do: 'call', target: 'type:UIInstance', component: 'UIInstance', method: 'Win', args: [] });
    await waitForState(tab, 'NEXT', (s) => resultObjectShown(s, 'completebutton'));
    if (profile === phone) await screenshot(tab, 'web-result.png');
    await touchTap(tab, nextButton);
    await waitForState(tab, 'the sniper level after NEXT', (s) => s.scene.name === 'SniperGame' && s.statics['LevelManager._numberOfLevel'] === 2);

    const played = (await readState(tab)).statics['LevelManager.countTimesPlayed'];
    await step(tab, { do: 'call', target: 'type:UIInstance', component: 'UIInstance', method: 'Lose', args: [] });
    await waitForState(tab, 'RESTART', (s) => resultObjectShown(s, 'loosePanel'));
    await touchTap(tab, restartButton);
    await waitForState(tab, 'the level again after RESTART', (s) => s.statics['LevelManager.countTimesPlayed'] === played + 1);

    assert.equal(await tab.evaluate(() => window.hordeMouseEvents), 0, 'no mouse event reached the page');
    if (profile === phone) await screenshot(tab, 'web-after-restart.png');
    assert.deepEqual(tab.errors, []);
    await tab.close();
  });
}

// Press and release between two frames: the game must still see a tap at the button, not a
// release at wherever the finger was before.
test('a tap pressed and released within one frame presses START', async () => {
  const tab = await openTab(browser, phone);
  await startWith(tab, server.url, { Level: 1, LevelPassed: 1 });
  const point = await onScreen(tab, startButton);
  await tab.evaluate(() => Module.pauseMainLoop());
  const frame = (await readState(tab)).frame;
  await tab.touchscreen.touchStart(point.x, point.y);
  await tab.touchscreen.touchEnd();
  assert.equal((await readState(tab)).frame, frame, 'both touches came before the next frame');
  await tab.evaluate(() => Module.resumeMainLoop());
  await waitForState(tab, 'the street after the quick tap', (s) => s.scene.name === 'MainGame', 30);
  assert.deepEqual(tab.errors, []);
  await tab.close();
});
