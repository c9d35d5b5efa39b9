// The browser build in headless Chromium: the page loads from a local server, shows the loading
// screen and then the street, takes touches and the mouse as the finger, and keeps progress
// across a reload. Build it first (cmake --preset web && cmake --build --preset web).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { decodePng } from './png.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = process.env.HORDE_WEB_BUILD || path.join(here, '../../build/web/app');
const shotsDir = process.env.HORDE_SHOTS;  // screenshots are kept there when it is set
const phone = { width: 405, height: 720, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// CHROMIUM names the browser; otherwise the first chromium on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), nor in CHROMIUM');
}

function serve(root) {
  const server = http.createServer((request, response) => {
    const file = path.join(root, path.normalize(decodeURIComponent(new URL(request.url, 'http://page').pathname)));
    if (!file.startsWith(root)) return response.writeHead(403).end();
    fs.readFile(file, (error, body) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' }).end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let server, browser, page, url;
const pageErrors = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(buildDir, 'horde.html')), `${buildDir}/horde.html: build the web preset first`);
  server = await serve(path.resolve(buildDir));
  url = `http://127.0.0.1:${server.address().port}/horde.html`;
  const args = [
    // This machine's network is closed: no background connections, no first-run calls home.
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // WebGL2 without a GPU: Chromium's software renderer.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args });
  page = await browser.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('console', (message) => { if (/error/i.test(message.text())) pageErrors.push(message.text()); });
  await page.setViewport(phone);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The game's state as the page reads it (Module.state(): a dump with the pointer), or null.
const readState = () => page.evaluate(() => (typeof Module !== 'undefined' && Module.state ? Module.state() : null));

async function waitForState(what, accept, seconds = 90) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const state = await readState().catch(() => null);
    if (state && accept(state)) return state;
    if (Date.now() > deadline) throw new Error(`waited ${seconds} s for ${what}; last: ${state ? state.scene.name + ' frame ' + state.frame : 'not started'}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function screenshot(name) {
  const png = await page.screenshot({ type: 'png' });
  if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true }), fs.writeFileSync(path.join(shotsDir, name), png);
  return decodePng(png);
}

// Share of the pixels in the box (fractions of the picture) that pass the test.
function share({ width, height, rgba }, box, pass) {
  let passed = 0, total = 0;
  for (let y = Math.floor(box.top * height); y < box.bottom * height; y++) {
    for (let x = Math.floor(box.left * width); x < box.right * width; x++) {
      const i = (y * width + x) * 4;
      passed += pass(rgba[i], rgba[i + 1], rgba[i + 2]) ? 1 : 0;
      total++;
    }
  }
  return passed / total;
}
const grey = (r, g, b) => Math.max(r, g, b) - Math.min(r, g, b) < 25 && r > 40 && r < 150;
const bright = (r, g, b) => r > 170 && g > 170 && b > 170;

// Where a point of the page is in the game's pixels (from the bottom-left of its screen).
const toGame = (point) => page.evaluate(({ x, y }) => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return { x: (x - box.left) * canvas.width / box.width, y: (box.bottom - y) * canvas.height / box.height };
}, point);

async function expectPointer(held, at) {
  const state = await waitForState(`the pointer ${held ? 'held' : 'up'}`, (s) => s.pointer.held === held, 20);
  if (at) {
    const expected = await toGame(at);
    assert.ok(Math.abs(state.pointer.x - expected.x) < 2 && Math.abs(state.pointer.y - expected.y) < 2,
      `pointer at ${state.pointer.x},${state.pointer.y}; expected ${expected.x},${expected.y}`);
  }
}

// A launch opens at the start screen: tap its START button, a little below the middle of the screen.
async function pressStart() {
  await waitForState('the start screen', (s) => s.scene.name === 'Loading' && s.frame > 2);
  const button = await page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height * (0.5 + 120 / 1920) };
  });
  await page.mouse.click(button.x, button.y);
}

test('the loading screen shows, then the street with the truck', async () => {
  await page.goto(url);
  await waitForState('the loading scene', (s) => s.scene.name === 'Loading' && s.frame > 2);
  const loading = await screenshot('web-loading.png');
  assert.ok(share(loading, { left: 0, right: 1, top: 0, bottom: 1 }, bright) > 0.005, 'the loading screen shows its title');
  await pressStart();

  const main = await waitForState('the main scene', (s) => s.scene.name === 'MainGame' && s.frame > 60);
  assert.ok(main.objects.some((object) => object.path === '/Truck'), 'the truck is in the scene');
  const street = await screenshot('web-main.png');
  assert.equal(street.width, phone.width);
  // The road runs down the middle of the lower half; the sky is above the houses.
  assert.ok(share(street, { left: 0.45, right: 0.55, top: 0.25, bottom: 0.45 }, grey) > 0.6, 'the road shows');
  assert.ok(share(street, { left: 0.3, right: 0.7, top: 0, bottom: 0.1 }, bright) > 0.6, 'the sky shows');
  assert.deepEqual(pageErrors, []);
});

test('a touch held and dragged is the game\'s pointer', async () => {
  const start = { x: 200, y: 500 }, end = { x: 260, y: 420 };
  await page.touchscreen.touchStart(start.x, start.y);
  await expectPointer(true, start);
  for (let step = 1; step <= 5; step++)
    await page.touchscreen.touchMove(start.x + (end.x - start.x) * step / 5, start.y + (end.y - start.y) * step / 5);
  await waitForState('the drag', (s) => s.pointer.held && s.pointer.x > (start.x + end.x) / 2, 20);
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

test('progress in the browser\'s storage is there after a reload', async () => {
  // The game's own store file, written the way the game's saves reach the browser's storage.
  await page.evaluate(() => new Promise((resolve, reject) => {
    Module.FS.writeFile('/data/store.json', JSON.stringify({ Level: 4, LevelPassed: 4 }));
    Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }));
  await page.reload();
  const state = await waitForState('the loading scene after the reload', (s) => s.frame > 2);
  assert.equal(state.statics['LevelManager._numberOfLevel'], 4, 'the game read the stored level');
  await pressStart();
  // Level 4 is played on the sniper scene.
  await waitForState('the sniper scene', (s) => s.scene.name === 'SniperGame' && s.frame > 10);
  await screenshot('web-sniper.png');
  assert.deepEqual(pageErrors, []);
});

// The field of the result screen (UIInstance) that names one of its objects, and whether that object is shown.
function resultObjectShown(state, field) {
  const screen = state.objects.find((object) => object.path === state.statics['UIInstance.instance']);
  const component = screen?.components.find((c) => c.type === 'UIInstance');
  const target = component && state.objects.find((object) => object.path === component.fields[field]);
  return Boolean(target?.active);
}

// A touch tap (down and up at once, so at a few frames a second both land in one frame) at a
// share of the game's screen from its top-left.
async function touchTap(share) {
  const point = await page.evaluate(({ x, y }) => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left + box.width * x, y: box.top + box.height * y };
  }, share);
  await page.touchscreen.tap(point.x, point.y);
}

const startButton = { x: 0.5, y: 0.5 + 120 / 1920 };
const nextButton = { x: 0.5, y: 1 - 190 / 960 };     // as tests/data/scripts/win_next.json taps it
const restartButton = { x: 0.5, y: 1 - 210 / 960 };  // as tests/data/scripts/lose_restart.json does

// A phone has no mouse: the page gets touches alone, and each of the buttons answers a tap.
for (const deviceScaleFactor of [1, 3]) {
  test(`touch alone taps START, NEXT and RESTART at 405x720, device scale ${deviceScaleFactor}`, async () => {
    await page.setViewport({ ...phone, deviceScaleFactor });
    await page.evaluateOnNewDocument(() => {
      window.hordeMouseEvents = 0;
      for (const type of ['mousedown', 'mouseup', 'mousemove', 'click'])
        window.addEventListener(type, () => { window.hordeMouseEvents++; }, true);
    });
    await page.goto(url);
    await waitForState('the game', (s) => s.frame > 2);
    await page.evaluate(() => new Promise((resolve, reject) => {
      Module.FS.writeFile('/data/store.json', JSON.stringify({ Level: 1, LevelPassed: 1 }));
      Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
    await page.reload();
    await waitForState('the start screen', (s) => s.scene.name === 'Loading' && s.frame > 2);
    await touchTap(startButton);
    await waitForState('the street after START', (s) => s.scene.name === 'MainGame' && s.frame > 10);

    assert.equal(await page.evaluate(() => Module.step({ do: 'call', target: 'type:UIInstance', component: 'UIInstance', method: 'Win', args: [] })), '');
    await waitForState('NEXT', (s) => resultObjectShown(s, 'completebutton'));
    await touchTap(nextButton);
    await waitForState('the sniper level after NEXT', (s) => s.scene.name === 'SniperGame' && s.statics['LevelManager._numberOfLevel'] === 2);

    const played = (await readState()).statics['LevelManager.countTimesPlayed'];
    assert.equal(await page.evaluate(() => Module.step({ do: 'call', target: 'type:UIInstance', component: 'UIInstance', method: 'Lose', args: [] })), '');
    await waitForState('RESTART', (s) => resultObjectShown(s, 'loosePanel'));
    await touchTap(restartButton);
    await waitForState('the level again after RESTART', (s) => s.statics['LevelManager.countTimesPlayed'] === played + 1);

    assert.equal(await page.evaluate(() => window.hordeMouseEvents), 0, 'no mouse event reached the page');
    await screenshot(`web-taps-${deviceScaleFactor}x.png`);
    assert.deepEqual(pageErrors, []);
  });
}
