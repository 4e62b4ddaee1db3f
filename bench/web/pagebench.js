// The browser version's figures (bench/web/run).
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { servePage } = require('../../scripts/pageserver');

const args = process.argv.slice(2);
const pageDir = args[0];
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 5;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function openPage(browser, origin, query = '') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(origin + '/index.html' + query);
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskSeconds = async () => (await session.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  return { context, page, taskSeconds };
}

// Everything one start of the page fetched, each file once.
function downloadSizes(dir, requested) {
  let raw = 0, gzip = 0;
  for (const name of new Set(requested)) {
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

async function firstFrameMs(browser, origin) {
  const { context, page } = await openPage(browser, origin);
  await page.waitForFunction(() => typeof LVPage !== 'undefined' && LVPage.presents > 0, { polling: 5 });
  const first = await page.evaluate(() => LVPage.firstPresent);
  await context.close();
  return first;
}

// bench/game's drag: the last card of the first column, 200 moves 10 ms apart to and fro.
async function dragMs(browser, origin) {
  const { context, page, taskSeconds } = await openPage(browser, origin, '?seed=7');
  await sleep(5000);
  await page.keyboard.press('Enter'); // "Weiter"
  await sleep(1500);
  await page.keyboard.press('Enter'); // "Start": three rows
  await sleep(5000);
  const grip = { x: 410, y: 395 };
  await page.mouse.move(grip.x, grip.y);
  await page.mouse.down();
  await sleep(1000);
  const before = await taskSeconds();
  for (let i = 1; i <= 200; ++i) {
    const phase = i % 100 < 50 ? i % 50 : 50 - (i % 50);
    await page.mouse.move(grip.x + phase * 3, grip.y + phase * 2);
    await sleep(10);
  }
  await sleep(200);
  const spent = (await taskSeconds()) - before;
  await page.mouse.up();
  await context.close();
  return spent * 1000;
}

async function idlePercent(browser, origin) {
  const { context, page, taskSeconds } = await openPage(browser, origin);
  await sleep(5000);
  const before = await taskSeconds();
  await sleep(10000);
  const spent = (await taskSeconds()) - before;
  await page.close();
  await context.close();
  return spent / 10 * 100;
}

async function main() {
  const server = await servePage(pageDir);
  const origin = `http://127.0.0.1:${server.port}`;
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
  const loads = [];
  for (let i = 0; i < runs; ++i) {
    server.requests.length = 0;
    loads.push(await firstFrameMs(browser, origin));
  }
  const size = downloadSizes(pageDir, server.requests);
  const drags = [], idles = [];
  for (let i = 0; i < Math.max(1, Math.ceil(runs / 2)); ++i) {
    drags.push(await dragMs(browser, origin));
    idles.push(await idlePercent(browser, origin));
  }
  await browser.close();
  server.close();
  const kb = (bytes) => (bytes / 1024).toFixed(0) + ' KB';
  console.log(`download, everything the page loads:     ${kb(size.raw)} raw, ${kb(size.gzip)} gzip -9   (goal: under 1.5 MB gzip)`);
  console.log(`load to first frame on 127.0.0.1:       ${median(loads).toFixed(0)} ms median of ${loads.length} (${loads.map((v) => v.toFixed(0)).join(' ')})   (goal: under 300 ms)`);
  console.log(`drag, 200 moves 10 ms apart, main thread: ${median(drags).toFixed(1)} ms median of ${drags.length} (${drags.map((v) => v.toFixed(1)).join(' ')})   (goal: within 3x bench/game's Linux figure)`);
  console.log(`idle title screen, main thread:          ${median(idles).toFixed(2)} % of a core`);
}

main();
