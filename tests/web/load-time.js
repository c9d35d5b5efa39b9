// Measures the page's first visit as a phone on a slow network makes it: the bytes sent for each
// file with the coding the browser was given, and the time from the address to the start screen,
// under Chromium's "Fast 3G" profile. A measurement, not a test: node load-time.js (build first).
import { PredefinedNetworkConditions } from 'puppeteer-core';
import { phone, serve, launch, openTab, waitForState } from './harness.js';

const server = await serve();
const browser = await launch();
try {
  const page = await openTab(browser, phone);
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  const requests = new Map();
  client.on('Network.responseReceived', ({ requestId, response }) =>
    requests.set(requestId, { url: response.url, coding: response.headers['content-encoding'] || response.headers['Content-Encoding'] || 'none' }));
  // The bytes on the wire, headers and the coded body, as they come.
  client.on('Network.dataReceived', ({ requestId, encodedDataLength }) => {
    if (requests.has(requestId)) requests.get(requestId).bytes = (requests.get(requestId).bytes || 0) + encodedDataLength;
  });
  client.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
    const request = requests.get(requestId);
    if (request) request.bytes = Math.max(request.bytes || 0, encodedDataLength);
  });
  await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 3G']);
  const started = Date.now();
  await page.goto(server.url);
  await waitForState(page, 'the start screen', (s) => s.scene.name === 'Loading' && s.frame > 2, 180);
  const seconds = (Date.now() - started) / 1000;
  let total = 0;
  for (const { url, coding, bytes = 0 } of requests.values()) {
    total += bytes;
    console.log(`${new URL(url).pathname.padEnd(22)} ${coding.padEnd(5)} ${(bytes / 1000).toFixed(1).padStart(8)} kB`);
  }
  console.log(`transferred ${(total / 1e6).toFixed(3)} MB; start screen after ${seconds.toFixed(1)} s on Fast 3G`);
} finally {
  await browser.close();
  await server.stop();
}
