// The browser build's code under node runs a scene headless as the desktop `horde sim` does: the
// same script on the same seed gives the same dump, numbers within 1e-4 (float maths in wasm and
// on the desktop round apart in the last places). A text's laid-out box may differ by a few pixels:
// the browser build's font library shapes text without HarfBuzz, so kerning moves the letters' ends.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const buildDir = process.env.HORDE_WEB_BUILD || path.join(root, 'build/web/app');
const native = process.env.HORDE_NATIVE || path.join(root, 'build/release/app/horde');
const tolerance = 1e-4;
const textBoxTolerance = 3;

// Every place where the two dumps differ: numbers by more than the tolerance, anything else at all.
function differences(a, b, at = '', found = [], within = tolerance) {
  const isText = (item) => item && item.kind === 'text' && 'rect' in item;
  if (isText(a) && isText(b)) {
    const { rect: rectA, ...restA } = a, { rect: rectB, ...restB } = b;
    differences(restA, restB, at, found, within);
    return differences(rectA, rectB, `${at}/rect`, found, textBoxTolerance);
  }
  if (typeof a === 'number' && typeof b === 'number') {
    if (Math.abs(a - b) > within) found.push(`${at}: ${a} against ${b}`);
  } else if (Array.isArray(a) && Array.isArray(b) && a.length === b.length) {
    a.forEach((item, i) => differences(item, b[i], `${at}/${i}`, found, within));
  } else if (a && b && typeof a === 'object' && typeof b === 'object' && !Array.isArray(a) && !Array.isArray(b)) {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const key of keys) differences(a[key], b[key], `${at}/${key}`, found, within);
  } else if (a !== b) {
    found.push(`${at}: ${JSON.stringify(a)?.slice(0, 80)} against ${JSON.stringify(b)?.slice(0, 80)}`);
  }
  return found;
}

const cases = [
  { name: 'the street, four seconds', args: ['--scene', '1', '--seconds', '4'] },
  { name: 'a scripted touch on the street', args: ['--scene', '1', '--script', path.join(root, 'tests/data/plain_script.json')] },
  { name: 'from the loading scene into the sniper level', args: ['--scene', '0', '--level', '2', '--seconds', '5'] },
];

for (const { name, args } of cases) {
  test(`node and the desktop agree: ${name}`, () => {
    assert.ok(fs.existsSync(native), `${native}: build the release preset first`);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'horde-sim-'));
    const desktopDump = path.join(folder, 'desktop.json'), webDump = path.join(folder, 'web.json');
    execFileSync(native, ['sim', ...args, '--dump', desktopDump], { cwd: root, stdio: 'pipe' });
    // The page's files see the host's under /host (app/web/pre.js).
    const hostArgs = args.map((arg) => (arg.startsWith('/') ? '/host' + arg : arg));
    execFileSync(process.execPath, ['--no-experimental-fetch', path.join(buildDir, 'horde.js'), 'sim', ...hostArgs,
      '--assets', '/assets', '--dump', '/host' + webDump], { cwd: buildDir, stdio: 'pipe' });
    const found = differences(JSON.parse(fs.readFileSync(desktopDump)), JSON.parse(fs.readFileSync(webDump)));
    fs.rmSync(folder, { recursive: true });
    assert.deepEqual(found.slice(0, 10), [], `${found.length} differences`);
  });
}
