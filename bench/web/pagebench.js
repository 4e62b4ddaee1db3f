// The browser version's figures (bench/web/run).
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { servePage } = require('../../scripts/pageserver');

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 4;
const pageDirs = args.filter((arg, k) => arg !== '--runs' && k !== runsAt + 1);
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
  const metric = async (name) => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const taskSeconds = () => metric('TaskDuration');
  const scriptSeconds = () => metric('ScriptDuration');
  return { context, page, taskSeconds, scriptSeconds };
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
  const { context, page, taskSeconds, scriptSeconds } = await openPage(browser, origin, '?seed=7');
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
  const scriptBefore = await scriptSeconds();
  for (let i = 1; i <= 200; ++i) {
    const phase = i % 100 < 50 ? i % 50 : 50 - (i % 50);
    await page.mouse.move(grip.x + phase * 3, grip.y + phase * 2);
    await sleep(10);
  }
  await sleep(200);
  const spent = (await taskSeconds()) - before;
  const scripted = (await scriptSeconds()) - scriptBefore;
  await page.mouse.up();
  await context.close();
  return { task: spent * 1000, script: scripted * 1000 };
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

// One run of every figure for one page.
async function measure(browser, origin, server, dir) {
  server.requests.length = 0;
  const load = await firstFrameMs(browser, origin);
  const size = downloadSizes(dir, server.requests);
  const drag = await dragMs(browser, origin);
  const idle = await idlePercent(browser, origin);
  return { raw: size.raw / 1024, gzip: size.gzip / 1024, load, task: drag.task, script: drag.script, idle };
}

const figures = [
  ['raw', 'download, everything the page loads, raw', 'KB'],
  ['gzip', 'the same, gzip -9 (goal: under 1536)', 'KB'],
  ['load', 'load to first frame on 127.0.0.1 (goal: under 300)', 'ms'],
  ['task', "drag, 200 moves 10 ms apart: main thread (goal: 3x bench/game's)", 'ms'],
  ['script', "  of it the program's script (wasm and JS)", 'ms'],
  ['idle', 'idle title screen: main thread', '%'],
];

async function main() {
  const servers = [];
  for (const dir of pageDirs) servers.push(await servePage(dir));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
  const samples = pageDirs.map(() => []);
  for (let run = 0; run < runs; ++run) {
    // Every other run the other way round: on a shared machine the second one measured
    // may come out slower.
    const order = pageDirs.map((_, k) => k);
    if (run % 2 === 1) order.reverse();
    console.log(`run ${run + 1} of ${runs}`);
    for (const k of order) {
      samples[k].push(await measure(browser, `http://127.0.0.1:${servers[k].port}`, servers[k], pageDirs[k]));
    }
  }
  await browser.close();
  servers.forEach((server) => server.close());
  console.log(`\nmedian of ${runs} runs`);
  pageDirs.forEach((dir, k) => console.log(`  [${k + 1}] ${dir}`));
  const head = pageDirs.map((_, k) => `[${k + 1}]`.padStart(10)).join('');
  console.log(''.padEnd(70) + head);
  for (const [key, name, unit] of figures) {
    const values = samples.map((list) => median(list.map((sample) => sample[key])).toFixed(key === 'idle' ? 2 : 1).padStart(10));
    console.log(name.padEnd(64) + unit.padEnd(6) + values.join(''));
  }
}

main();
