// What the page tests share: the build served by scripts/serve, a browser (Chromium headless, or
// Firefox when HORDE_BROWSER=firefox, headed under a virtual display), and readouts of the game.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { decodePng } from './png.js';

const here = path.dirname(fileURLToPath(import.meta.url));
export const buildDir = path.resolve(process.env.HORDE_WEB_BUILD || path.join(here, '../../build/web/app'));
const shotsDir = process.env.HORDE_SHOTS;  // screenshots are kept there when it is set
export const firefox = process.env.HORDE_BROWSER === 'firefox';

// The phone profiles: a large phone at its real density, and a small one.
export const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
export const smallPhone = { width: 405, height: 720, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

function findOnPath(names, variable, hint) {
  if (process.env[variable]) return process.env[variable];
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error(`no ${names[0]} on PATH (Debian: apt-get install ${hint}), nor in ${variable}`);
}

// scripts/serve on a free port: its address, and a way to stop it (the network cut of the offline test).
export async function serve() {
  assert.ok(fs.existsSync(path.join(buildDir, 'horde.html')), `${buildDir}/horde.html: build the web preset first`);
  const server = spawn(path.join(here, '../../scripts/serve'), ['--port', '0', buildDir], { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await Promise.race([
    readline.createInterface({ input: server.stdout })[Symbol.asyncIterator]().next().then(({ value }) => [value]),
    new Promise((resolve, reject) => server.on('exit', (code) => reject(new Error(`scripts/serve stopped (${code})`)))),
  ]);
  const url = /(http:\S+)/.exec(line)[1];
  const stop = () => new Promise((resolve) => {
    if (server.exitCode !== null || server.signalCode !== null) return resolve();
    server.on('exit', resolve);
    server.kill();
  });
  return { url, origin: new URL(url).origin, stop };
}

// This machine's network is closed: no background connections, no first-run calls home; WebGL2
// without a GPU comes from Chromium's software renderer. `args` adds Chromium switches and `prefs` Firefox preferences
// (WebGL2 off, say).
export async function launch({ args: extra = [], prefs = {} } = {}) {
  if (firefox) {
    return puppeteer.launch({
      browser: 'firefox', executablePath: findOnPath(['firefox-esr', 'firefox'], 'FIREFOX', 'firefox-esr'), headless: false,
      // Full screen would take the virtual display's whole size and leave the phone's profile.
      extraPrefsFirefox: { 'webgl.force-enabled': true, 'dom.w3c_touch_events.enabled': 1, 'full-screen-api.enabled': false, ...prefs },
    });
  }
  const args = [
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', ...extra,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
  return puppeteer.launch({ executablePath: findOnPath(['chromium', 'chromium-browser'], 'CHROMIUM', 'chromium'), headless: true, args });
}

// A tab at the profile, with its faults collected in `errors`.
export async function openTab(browserOrContext, profile = phone) {
  const page = await browserOrContext.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => { if (/error/i.test(message.text())) page.errors.push(message.text()); });
  await page.setViewport(profile);
  return page;
}

// The game's state as the page reads it (Module.state(): a dump with the pointer), or null.
export const readState = (page) =>
  page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun && Module.state ? Module.state() : null));

export async function waitForState(page, what, accept, seconds = 90) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const state = await readState(page).catch(() => null);
    if (state && accept(state)) return state;
    if (Date.now() > deadline) throw new Error(`waited ${seconds} s for ${what}; last: ${state ? state.scene.name + ' frame ' + state.frame : 'not started'}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The page, or with `gameOnly` the game's canvas without the bars around it.
export async function screenshot(page, name, gameOnly = false) {
  const clip = gameOnly ? await page.evaluate(() => {
    const { x, y, width, height } = document.getElementById('canvas').getBoundingClientRect();
    return { x, y, width, height };
  }) : undefined;
  const png = await page.screenshot({ type: 'png', clip });
  if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true }), fs.writeFileSync(path.join(shotsDir, name), png);
  return decodePng(png);
}

// Share of the pixels in the box (fractions of the picture) that pass the test.
export function share({ width, height, rgba }, box, pass) {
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
export const grey = (r, g, b) => Math.max(r, g, b) - Math.min(r, g, b) < 25 && r > 40 && r < 150;
export const bright = (r, g, b) => r > 170 && g > 170 && b > 170;

// The page's own store (localStorage, shared by its tabs) as the game wrote it, or null.
export const storedProgress = (page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem('horde-store') || 'null'));

// Opens the page with the store holding `entries`, and waits for the start screen. The store is
// written from another file of the page's origin, so that no start of the game is cut short.
export async function startWith(page, url, entries) {
  await page.goto(new URL('horde-icon.png', url).href);
  await page.evaluate((text) => localStorage.setItem('horde-store', text), JSON.stringify(entries));
  await page.goto(url);
  return waitForState(page, 'the start screen', (s) => s.scene.name === 'Loading' && s.frame > 2);
}

// A point at a share of the game's screen from its top-left, in the page's pixels.
export const onScreen = (page, share) => page.evaluate(({ x, y }) => {
  const box = document.getElementById('canvas').getBoundingClientRect();
  return { x: box.left + box.width * x, y: box.top + box.height * y };
}, share);

// A touch tap (down and up at once, so at a few frames a second both land in one frame).
export async function touchTap(page, share) {
  const point = await onScreen(page, share);
  await page.touchscreen.tap(point.x, point.y);
}

export const startButton = { x: 0.5, y: 0.5 + 120 / 1920 };
export const nextButton = { x: 0.5, y: 1 - 190 / 960 };     // as tests/data/scripts/win_next.json taps it
export const restartButton = { x: 0.5, y: 1 - 210 / 960 };  // as tests/data/scripts/lose_restart.json does

// From the next page load on, counts every mouse event (so that a test can show none came) and
// keeps each vibration the page asks for, in milliseconds.
export const watchInputAndVibration = (page) => page.evaluateOnNewDocument(() => {
  window.hordeMouseEvents = 0;
  for (const type of ['mousedown', 'mouseup', 'mousemove', 'click'])
    window.addEventListener(type, () => { window.hordeMouseEvents++; }, true);
  window.hordeVibrations = [];
  navigator.vibrate = (milliseconds) => { window.hordeVibrations.push(milliseconds); return true; };
});

// The field of the result screen (UIInstance) that names one of its objects, and whether that object is shown.
export function resultObjectShown(state, field) {
  const screen = state.objects.find((object) => object.path === state.statics['UIInstance.instance']);
  const component = screen?.components.find((c) => c.type === 'UIInstance');
  const target = component && state.objects.find((object) => object.path === component.fields[field]);
  return Boolean(target?.active);
}

// One `horde sim` step at once, for what a finger would take long to bring about (a win).
export async function step(page, action) {
  assert.equal(await page.evaluate((a) => Module.step(a), action), '', JSON.stringify(action));
}
