// A browser that cannot run the game gets a page that says what it lacks, not a black screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { phone, serve, launch, openTab, screenshot, share, bright } from './harness.js';

const cases = [
  { lacks: 'WebGL 2', args: ['--disable-webgl2'], prefs: { 'webgl.enable-webgl2': false }, shot: 'web-no-webgl2.png' },
  // Chromium has no switch that takes WebAssembly away: the page is given a browser without it.
  { lacks: 'WebAssembly', withhold: () => { delete window.WebAssembly; }, shot: 'web-no-wasm.png' },
];

for (const { lacks, args, prefs, withhold, shot } of cases) {
  test(`without ${lacks} the page says so`, async () => {
    const server = await serve();
    const browser = await launch({ args, prefs });
    try {
      const page = await openTab(browser, phone);
      if (withhold) await page.evaluateOnNewDocument(withhold);
      await page.goto(server.url);
      await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 20000 });
      const text = await page.evaluate(() => document.getElementById('notice').innerText);
      assert.match(text, /cannot start in this browser/);
      assert.match(text, new RegExp(lacks));
      // Only what is missing is named.
      for (const other of cases.filter((c) => c.lacks !== lacks)) assert.doesNotMatch(text, new RegExp(other.lacks));
      assert.equal(await page.evaluate(() => typeof Module.calledRun), 'undefined', 'the game was not started');
      const picture = await screenshot(page, shot);
      assert.ok(share(picture, { left: 0, right: 1, top: 0.3, bottom: 0.7 }, bright) > 0.005, 'the message shows');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      await server.stop();
    }
  });
}

test('the page has an icon, and a manifest that installs it full screen and upright', async () => {
  const server = await serve();
  try {
    const icon = await fetch(new URL('horde-icon.png', server.url));
    assert.equal(icon.status, 200);
    assert.equal(icon.headers.get('content-type'), 'image/png');
    const manifest = await (await fetch(new URL('horde.webmanifest', server.url))).json();
    assert.equal(manifest.name, 'Horde Highway');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    for (const { src } of manifest.icons) assert.equal((await fetch(new URL(src, server.url))).status, 200, src);
  } finally {
    await server.stop();
  }
});
