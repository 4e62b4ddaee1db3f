// The browser build's tests: the page in Debian's headless Chromium, driven as a player
// would, its canvases compared pixel for pixel with the headless program's frames of the
// same scenario (tests/web/scenarios, reference/frames.cpp).
//
// node pagetest.js PAGE_DIR REFERENCE_DIR [CASE...]
'use strict';

const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { servePage } = require('../../scripts/pageserver');
const { readScenario } = require('./scenario');

const [pageDir, referenceDir, ...only] = process.argv.slice(2);
const scenarioDir = path.join(__dirname, 'scenarios');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const keyNames = { 13: 'Enter', 27: 'Escape', 32: 'Space' };

function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(file + ' is no PPM');
  return { width: +header[1], height: +header[2], rgb: bytes.subarray(header[0].length) };
}

// What the headless program showed at a snap: its windows back to front, the mask, the
// pointer with each of its pictures.
function readSnap(dir, name) {
  const lines = fs.readFileSync(path.join(dir, name + '.txt'), 'utf8').split('\n');
  const windows = [];
  let mask = null, cursor = null;
  for (const line of lines) {
    const words = line.split(' ');
    if (words[0] === 'cursor') {
      cursor = words[1] === 'pictures' ? { kind: 'picture', frames: [], jiffies: Number(words[3]) } : { kind: words[1] };
    } else if (words[0] === 'frame') {
      const k = cursor.frames.length;
      cursor.frames.push({ size: words.slice(1).map(Number), rgba: fs.readFileSync(path.join(dir, `${name}-cursor-${k}.rgba`)) });
    } else if (words[0] === 'window') {
      const [left, top, width, height] = words.slice(1).map(Number);
      windows.push({ left, top, width, height, frame: readPpm(path.join(dir, `${name}-${windows.length}.ppm`)) });
    } else if (words[0] === 'mask') {
      mask = words.slice(1).map(Number);
    }
  }
  return { windows, mask, cursor };
}

// The page's pointer: hidden, the default arrow, or the program's own pictures with their hot
// spots (read back from the CSS cursors' images), which one the page shows, and for an
// animated pointer the order in which the page shows them over four of its frame times.
async function pageCursor(page) {
  return page.evaluate(async () => {
    const style = document.documentElement.style;
    if (style.cursor === 'none') return { kind: 'hidden' };
    const values = LVPage.cursorFrames;
    if (values.length === 1 && values[0] === 'default') return { kind: style.cursor || 'default' };
    // As the document's style gives them back.
    const normal = values.map((value) => {
      const probe = document.createElement('div');
      probe.style.cursor = value;
      return probe.style.cursor;
    });
    const frames = [];
    for (const value of normal) {
      const match = value.match(/^url\("?(data:[^")]*)"?\) (\d+) (\d+), default$/);
      if (!match) return { kind: value };
      const image = new Image();
      image.src = match[1];
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const rgba = Array.from(context.getImageData(0, 0, image.width, image.height).data);
      frames.push({ size: [image.width, image.height, Number(match[2]), Number(match[3])], rgba });
    }
    const shown = [normal.indexOf(style.cursor)];
    for (const until = performance.now() + 4 * LVPage.cursorFrameMs + 20; frames.length > 1 && performance.now() < until;) {
      await new Promise((resolve) => setTimeout(resolve, 5));
      const now = normal.indexOf(style.cursor);
      if (now !== shown[shown.length - 1]) shown.push(now);
    }
    return { kind: 'picture', frames, frameMs: LVPage.cursorFrameMs, shown };
  });
}

// Clear pixels keep no colour; a canvas reads partly clear ones back rounded.
function comparePicture(got, expected, what) {
  if (got.size.join() !== expected.size.join()) {
    return [`${what} is ${got.size.join(' ')} (width height hot spot), expected ${expected.size.join(' ')}`];
  }
  for (let i = 0; i < got.rgba.length; i += 4) {
    const a = expected.rgba[i + 3];
    const same = a === 0 ? got.rgba[i + 3] === 0
      : a === 255 ? [0, 1, 2, 3].every((c) => got.rgba[i + c] === expected.rgba[i + c])
        : Math.abs(got.rgba[i + 3] - a) <= 1;
    if (!same) return [`${what}: pixel ${i / 4} is ${got.rgba.slice(i, i + 4)}, expected ${Array.from(expected.rgba.subarray(i, i + 4))}`];
  }
  return [];
}

// The pointer's pictures one by one, their frame time, and that the page shows them in turn.
function compareCursors(got, expected) {
  if (!expected) return [];
  if (got.kind !== expected.kind) return [`the pointer is ${got.kind}, the headless program's ${expected.kind}`];
  if (got.kind !== 'picture') return [];
  const count = expected.frames.length;
  if (got.frames.length !== count) return [`the pointer has ${got.frames.length} pictures, the headless program's ${count}`];
  const faults = [];
  got.frames.forEach((frame, k) => faults.push(...comparePicture(frame, expected.frames[k], `the pointer's picture ${k}`)));
  if (got.shown[0] < 0) faults.push("the page shows none of the pointer's pictures");
  if (count === 1) return faults;
  const frameMs = expected.jiffies * 1000 / 60;
  if (Math.abs(got.frameMs - frameMs) > 1) faults.push(`the pointer's pictures are shown ${got.frameMs} ms each, expected ${frameMs.toFixed(1)}`);
  const inTurn = got.shown.every((k, i) => i === 0 || k === (got.shown[i - 1] + 1) % count);
  if (got.shown.length < 3 || !inTurn) faults.push(`the animated pointer showed its pictures ${got.shown.join(' ')}`);
  return faults;
}

// The page's shown canvases back to front, with their pixels as R, G, B.
async function pageWindows(page) {
  const shown = await page.evaluate(() => {
    const canvases = Array.from(document.querySelectorAll('canvas[data-lv-window]'))
      .filter((c) => c.style.display !== 'none')
      .sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex));
    return canvases.map((c) => {
      const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const rgb = new Uint8Array(c.width * c.height * 3);
      for (let i = 0, o = 0; i < rgba.length; i += 4, o += 3) {
        rgb[o] = rgba[i]; rgb[o + 1] = rgba[i + 1]; rgb[o + 2] = rgba[i + 2];
      }
      let text = '';
      for (let i = 0; i < rgb.length; i += 8192) text += String.fromCharCode.apply(null, rgb.subarray(i, i + 8192));
      return { left: parseInt(c.style.left, 10), top: parseInt(c.style.top, 10), width: c.width, height: c.height,
               rgb: btoa(text) };
    });
  });
  return shown.map((w) => Object.assign(w, { rgb: Buffer.from(w.rgb, 'base64') }));
}

function writePpm(file, width, height, rgb) {
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), rgb]));
}

// Differences between the page's windows and the reference; [] when they agree.
function compareWindows(got, expected, mask, keepDir, name) {
  const faults = [];
  if (got.length !== expected.windows.length) {
    return [`${got.length} windows shown, the headless program shows ${expected.windows.length}`];
  }
  got.forEach((g, k) => {
    const e = expected.windows[k];
    if (g.left !== e.left || g.top !== e.top || g.width !== e.width || g.height !== e.height) {
      faults.push(`window ${k} at ${g.left},${g.top} ${g.width}x${g.height}, expected ${e.left},${e.top} ${e.width}x${e.height}`);
      return;
    }
    let differing = 0;
    let first = null;
    for (let y = 0; y < g.height; ++y) {
      for (let x = 0; x < g.width; ++x) {
        const sx = x + g.left, sy = y + g.top;
        if (mask && sx >= mask[0] && sx < mask[2] && sy >= mask[1] && sy < mask[3]) continue;
        const i = (y * g.width + x) * 3;
        if (g.rgb[i] !== e.frame.rgb[i] || g.rgb[i + 1] !== e.frame.rgb[i + 1] || g.rgb[i + 2] !== e.frame.rgb[i + 2]) {
          ++differing;
          if (!first) first = [x, y, Array.from(g.rgb.subarray(i, i + 3)), Array.from(e.frame.rgb.subarray(i, i + 3))];
        }
      }
    }
    if (differing > 0) {
      const kept = path.join(keepDir, `${name}-${k}-page.ppm`);
      writePpm(kept, g.width, g.height, g.rgb);
      faults.push(`window ${k}: ${differing} pixels differ, first at ${first[0]},${first[1]}: ` +
                  `page ${first[2]}, headless ${first[3]} (page's frame kept in ${kept})`);
    }
  });
  return faults;
}

class TPageRun {
  constructor(browser, origin) {
    this.browser = browser;
    this.origin = origin;
    this.console = [];
  }

  // A fresh profile: its own storage, no other tab.
  async open(width, height) {
    this.context = await this.browser.createBrowserContext();
    this.page = await this.context.newPage();
    this.page.on('console', (m) => this.console.push(m.text()));
    this.page.on('pageerror', (e) => this.console.push('page error: ' + e.message));
    this.cdp = await this.page.createCDPSession();
    await this.emulate([width, height], [width, height]);
    await this.page.goto(this.origin + '/blank');
  }

  // The page's size and the screen's: a window resized, zoomed or given a side panel changes
  // the one, a new resolution or monitor the other.
  async emulate(view, screen) {
    this.screen = screen;
    await this.cdp.send('Emulation.setDeviceMetricsOverride', {
      width: view[0], height: view[1], deviceScaleFactor: 1, mobile: false, screenWidth: screen[0], screenHeight: screen[1],
    });
  }

  async store(settings) {
    await this.page.evaluate((text) => localStorage.setItem('lorvanta:lvt.ini', text), settings);
  }

  async start(seed) {
    await this.page.goto(this.origin + '/index.html' + (seed !== undefined ? '?seed=' + seed : ''));
  }

  // Waits ms, then until the page has put nothing for a while (an animation that runs late).
  async settle(ms) {
    await sleep(ms);
    for (let waited = 0; waited < 5000; waited += 100) {
      const quiet = await this.page.evaluate(() => typeof LVPage === 'undefined' ? 0 : performance.now() - LVPage.lastPresent);
      if (quiet >= 400) return;
      await sleep(100);
    }
  }

  async close() {
    await this.context.close();
  }
}

// Plays a scenario in the page and compares every snap with the headless program's.
async function playScenario(browser, origin, name) {
  const steps = readScenario(path.join(scenarioDir, name + '.txt'));
  const reference = path.join(referenceDir, name);
  const run = new TPageRun(browser, origin);
  let screen = [1280, 900], settings = '', seed;
  const faults = [];
  for (const step of steps) {
    const [a, b] = step.numbers;
    switch (step.verb) {
      case 'screen':
      case 'viewport':
        screen = [a, b];
        if (run.page) await run.emulate([a, b], step.verb === 'screen' ? [a, b] : run.screen);
        break;
      case 'settings': settings = step.text; break;
      case 'seed': seed = a; break;
      case 'start':
        await run.open(screen[0], screen[1]);
        if (settings) await run.store(settings);
        await run.start(seed);
        break;
      case 'settle': await run.settle(a); break;
      case 'pause': await sleep(a); break;
      case 'key': await run.page.keyboard.press(keyNames[a]); break;
      case 'move': await run.page.mouse.move(a, b); break;
      case 'down': await run.page.mouse.down(); break;
      case 'up': await run.page.mouse.up(); break;
      case 'pointer': {
        const expected = readSnap(reference, step.text);
        // The program takes the step's input first (its own answer to a click comes at once).
        const pictures = expected.cursor.frames ? expected.cursor.frames.length : 1;
        await run.page.waitForFunction((n) => LVPage.cursorFrames.length === n, { timeout: 500 }, pictures).catch(() => {});
        for (const fault of compareCursors(await pageCursor(run.page), expected.cursor)) faults.push(`${step.text}: ${fault}`);
        break;
      }
      case 'snap': {
        const expected = readSnap(reference, step.text);
        const got = await pageWindows(run.page);
        const pointer = await pageCursor(run.page);
        for (const fault of [...compareWindows(got, expected, expected.mask, reference, step.text),
                             ...compareCursors(pointer, expected.cursor)]) {
          faults.push(`${step.text}: ${fault}`);
        }
        break;
      }
      default: throw new Error('unknown step ' + step.verb);
    }
  }
  await run.close();
  return faults;
}

// The settings a player changes stay across a reload: written when the page goes, read when
// it comes back, and the reloaded title screen is the headless program's with them.
async function settingsSurviveAReload(browser, origin) {
  const run = new TPageRun(browser, origin);
  await run.open(1280, 900);
  await run.start();
  await run.settle(5000);
  await run.page.mouse.click(430, 143); // the title bar's card back: blue to red
  await run.settle(500);
  await run.page.reload();
  await run.settle(5000);
  const stored = await run.page.evaluate(() => localStorage.getItem('lorvanta:lvt.ini'));
  const faults = [];
  if (!/kahi=2/.test(stored || '')) faults.push(`the stored settings hold no kahi=2: ${JSON.stringify(stored)}`);
  const expected = readSnap(path.join(referenceDir, 'title-back'), 'title-back');
  faults.push(...compareWindows(await pageWindows(run.page), expected, expected.mask, referenceDir, 'reload'));
  await run.close();
  return faults;
}

// Storage refused (a private window): the game runs on its defaults and says so once.
async function refusedStorageLeavesTheDefaults(browser, origin) {
  const run = new TPageRun(browser, origin);
  await run.open(1280, 900);
  await run.store('[setup]\nkahi=3\nhigf=2\nweka=2\n'); // what it must not see
  await run.page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The user denied storage', 'SecurityError'); },
    });
  });
  await run.start();
  await run.settle(5000);
  const expected = readSnap(path.join(referenceDir, 'title-1'), 'title-1');
  const faults = compareWindows(await pageWindows(run.page), expected, expected.mask, referenceDir, 'refused-storage');
  await run.page.mouse.click(430, 143); // a change the program wants to keep
  await run.page.keyboard.press('Escape'); // ends from the title screen, writing the settings
  await run.page.waitForFunction(() => LorvantaPage.ended, { timeout: 10000 });
  const said = run.console.filter((line) => line.includes('refuses its storage'));
  if (said.length !== 1) faults.push(`the refusal is said ${said.length} times: ${JSON.stringify(run.console)}`);
  await run.close();
  return faults;
}

// Minimised, the game waits behind the page's restore bar, and comes back from it.
async function minimisedTheGameWaitsBehindTheRestoreBar(browser, origin) {
  const run = new TPageRun(browser, origin);
  await run.open(1280, 900);
  await run.start();
  await run.settle(5000);
  const before = await pageWindows(run.page);
  await run.page.mouse.click(861, 143); // the title bar's minimise button
  await run.settle(500);
  const faults = [];
  const hidden = await pageWindows(run.page);
  const bar = () => run.page.evaluate(() => {
    const element = document.querySelector('.lorvanta-restore');
    return element ? getComputedStyle(element).display : 'none';
  });
  if (hidden.length !== 0 || (await bar()) !== 'block') faults.push(`minimised: ${hidden.length} windows, restore bar ${await bar()}`);
  await run.page.click('.lorvanta-restore');
  await run.settle(500);
  const after = await pageWindows(run.page);
  if ((await bar()) !== 'none') faults.push('the restore bar stays after the restore');
  const clock = readSnap(path.join(referenceDir, 'title-1'), 'title-1').mask;
  const shownBefore = { windows: before.map((w) => Object.assign({}, w, { frame: { rgb: w.rgb } })) };
  faults.push(...compareWindows(after, shownBefore, clock, referenceDir, 'restored').map((f) => 'restored: ' + f));
  await run.close();
  return faults;
}

// A card set's file missing or broken: the program says so, ends on the answer, and the
// page says that the game has ended.
async function aMissingCardSetGivesItsMessage(browser, origin, server) {
  const faults = [];
  for (const [file, fault, reference] of [['Vort2.vkd', 'missing', 'missing-2'], ['Vort3.vkd', 'broken', 'missing-3']]) {
    server.fault = { file, fault };
    const run = new TPageRun(browser, origin);
    await run.open(1280, 900);
    await run.start();
    await run.settle(1500);
    const expected = readSnap(path.join(referenceDir, reference), reference);
    for (const found of compareWindows(await pageWindows(run.page), expected, null, referenceDir, reference)) {
      faults.push(`${fault} ${file}: ${found}`);
    }
    if (!run.console.some((line) => line.includes(file))) {
      faults.push(`${fault} ${file}: the console does not name it: ${JSON.stringify(run.console)}`);
    }
    await run.page.keyboard.press('Enter');
    await run.settle(500);
    const ended = await run.page.evaluate(() => getComputedStyle(document.getElementById('lorvanta-ended')).display);
    if (ended !== 'flex') faults.push(`${fault} ${file}: the page does not say that the game has ended`);
    await run.close();
  }
  server.fault = null;
  return faults;
}

// A second tab of the same browser shows a note instead of a second game.
async function aSecondTabShowsANote(browser, origin) {
  const run = new TPageRun(browser, origin);
  await run.open(1280, 900);
  await run.start();
  await run.settle(1000);
  const second = await run.context.newPage();
  await second.goto(origin + '/index.html');
  await sleep(1000);
  const faults = [];
  const note = await second.evaluate(() => getComputedStyle(document.getElementById('lorvanta-second')).display);
  const canvases = await second.evaluate(() => document.querySelectorAll('canvas').length);
  if (note !== 'flex' || canvases !== 0) faults.push(`the second tab shows note ${note} and ${canvases} canvases`);
  await run.close();
  return faults;
}

// Sound through Web Audio from the program's own WAVE data: nothing before the player's
// first gesture (the browser would hold it back), then each mode: the deal's repeated
// sound until it is stopped, sounds that start and return, and the closing one that the
// program waits out before it ends.
async function soundsPlayInTheirModes(browser, origin) {
  const run = new TPageRun(browser, origin);
  await run.open(1280, 900);
  await run.page.evaluateOnNewDocument(() => {
    window.lvSounds = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      const record = { loop: this.loop, seconds: this.buffer.duration, at: performance.now(), stoppedAt: 0 };
      window.lvSounds.push(record);
      this.addEventListener('ended', () => { record.stoppedAt = record.stoppedAt || performance.now(); });
      const stop = this.stop;
      this.stop = function (...rest) { record.stoppedAt = performance.now(); return stop.apply(this, rest); };
      return start.apply(this, args);
    };
  });
  await run.start(7);
  await run.settle(5000);
  const faults = [];
  const beforeGesture = await run.page.evaluate(() => window.lvSounds.length);
  if (beforeGesture !== 0) faults.push(`${beforeGesture} sounds started before the first gesture`);
  await run.page.mouse.click(20, 20); // beside the game: the first gesture
  await run.page.keyboard.press('Enter'); // "Weiter"
  await run.settle(1500);
  await run.page.keyboard.press('Enter'); // "Start": the deal
  await run.settle(5000);
  await run.page.keyboard.press('Escape');
  await run.settle(1000);
  const answered = await run.page.evaluate(() => performance.now());
  await run.page.keyboard.press('Enter'); // "Ja"
  await run.page.waitForFunction(() => LorvantaPage.ended, { timeout: 10000 });
  const endedAt = await run.page.evaluate(() => performance.now());
  const sounds = await run.page.evaluate(() => window.lvSounds);
  const repeated = sounds.filter((sound) => sound.loop);
  if (repeated.length === 0 || repeated.some((sound) => sound.stoppedAt === 0)) {
    faults.push(`the deal's repeated sound: ${JSON.stringify(repeated)}`);
  }
  if (!sounds.some((sound) => !sound.loop && sound.at < answered)) faults.push('no sound of the game started and returned');
  const closing = sounds.filter((sound) => !sound.loop && sound.at >= answered);
  const last = closing[closing.length - 1];
  if (!last) {
    faults.push('no closing sound');
  } else if (endedAt - last.at < last.seconds * 1000 - 20) {
    faults.push(`the program ended ${(endedAt - last.at).toFixed(0)} ms after its closing sound of ${(last.seconds * 1000).toFixed(0)} ms began`);
  }
  await run.close();
  return faults;
}

// The idle page runs nothing but the clock's timer (500 ms): no animation frames, no
// other timers, next to no script time, over 20 s.
async function theIdlePageRunsOnlyTheClock(browser, origin) {
  const run = new TPageRun(browser, origin);
  await run.open(1280, 900);
  await run.page.evaluateOnNewDocument(() => {
    window.lvCounts = { timeouts: 0, frames: 0, intervals: 0 };
    const timeout = window.setTimeout;
    window.setTimeout = function (f, ms, ...rest) {
      return timeout.call(window, function () { ++window.lvCounts.timeouts; f(...rest); }, ms);
    };
    const frame = window.requestAnimationFrame;
    window.requestAnimationFrame = function (f) { ++window.lvCounts.frames; return frame.call(window, f); };
    const interval = window.setInterval;
    window.setInterval = function (f, ms) { ++window.lvCounts.intervals; return interval.call(window, f, ms); };
  });
  await run.start();
  await run.settle(5000);
  const session = await run.page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metric();
  const counts = await run.page.evaluate(() => Object.assign({}, window.lvCounts));
  await sleep(20000);
  const after = await metric();
  const later = await run.page.evaluate(() => Object.assign({}, window.lvCounts));
  const fired = later.timeouts - counts.timeouts;
  const faults = [];
  if (later.frames !== counts.frames) faults.push(`${later.frames - counts.frames} animation frames asked for`);
  if (later.intervals !== counts.intervals) faults.push(`${later.intervals - counts.intervals} intervals started`);
  // The clock's timer every 500 ms: 40 in 20 s, a few more where a wait ends early.
  if (fired < 30 || fired > 50) faults.push(`${fired} timers fired in 20 s, expected the clock's 40`);
  const script = after.ScriptDuration - before.ScriptDuration;
  if (script > 0.2) faults.push(`${(script * 1000).toFixed(1)} ms of script in 20 s`);
  console.log(`  idle: ${fired} timers, ${(script * 1000).toFixed(1)} ms script, ` +
              `${((after.TaskDuration - before.TaskDuration) * 1000).toFixed(1)} ms of tasks in 20 s`);
  await run.close();
  return faults;
}

async function main() {
  const server = await servePage(pageDir);
  const origin = `http://127.0.0.1:${server.port}`;
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
  });
  const cases = [];
  for (const name of ['title-1', 'title-2', 'title-3', 'game', 'move', 'titlebar', 'window']) {
    cases.push([`the page shows the headless program's frames: ${name}`, () => playScenario(browser, origin, name)]);
  }
  cases.push(['settings survive a reload', () => settingsSurviveAReload(browser, origin)]);
  cases.push(['a missing or broken card set gives its message', () => aMissingCardSetGivesItsMessage(browser, origin, server)]);
  cases.push(['refused storage leaves the defaults, said once', () => refusedStorageLeavesTheDefaults(browser, origin)]);
  cases.push(['minimised, the game waits behind the restore bar', () => minimisedTheGameWaitsBehindTheRestoreBar(browser, origin)]);
  cases.push(['a second tab shows a note', () => aSecondTabShowsANote(browser, origin)]);
  cases.push(['sounds play in their modes after the first gesture', () => soundsPlayInTheirModes(browser, origin)]);
  cases.push(['the idle page runs only the clock', () => theIdlePageRunsOnlyTheClock(browser, origin)]);
  let failed = 0;
  for (const [name, test] of cases) {
    if (only.length > 0 && !only.some((word) => name.includes(word))) continue;
    const started = Date.now();
    let faults;
    try {
      faults = await test();
    } catch (e) {
      faults = [String(e && e.stack || e)];
    }
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    console.log(`${faults.length === 0 ? 'PASS' : 'FAIL'} ${name} (${seconds} s)`);
    for (const fault of faults) console.log('    ' + fault);
    if (faults.length > 0) ++failed;
  }
  await browser.close();
  server.close();
  process.exit(failed === 0 ? 0 : 1);
}

main();
