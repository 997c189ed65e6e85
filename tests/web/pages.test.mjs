// The demo and the toolkit tour in their web pages, driven in headless Chromium: the
// page loads, the pointer over the canvas reaches the program, keys of another layout give
// that layout's characters, the fullscreen button and host key, the screen's pixels each
// as wide as the next on a zoomed page, the titles and the icon, the choice of speed, and the
// program ends; and the demo's pace in the page, from the counters its host keeps.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

const pagesFolder = process.env.MODE13_WEB_PAGES;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.svg': 'image/svg+xml' };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH; set CHROMIUM to its path');
}

let server, base, browser;

before(async () => {
  assert.ok(pagesFolder, 'MODE13_WEB_PAGES names the folder of the built pages');
  server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
    const file = path.join(pagesFolder, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The screen's pixel (x, y) as [r, g, b], from the program's picture at its own size.
async function pixel(page, x, y) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('picture');
    return Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
  }, [x, y]);
}

// The page point over the screen's pixel (x, y), at the pixel's centre.
async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 320, y: box.y + (y + 0.5) * box.height / 200 };
}

async function open(name, options = {}) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 }, ...options });
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(`${base}/${name}`);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running');
  return { page, problems };
}

async function waitForEnd(page) {
  await page.waitForFunction(() => document.body.dataset.ended === '1', null, { timeout: 10000 });
  return page.locator('#status').textContent();
}

test('the demo pushes the points away from the pointer, and a right click ends it', async () => {
  const { page, problems } = await open('repelled-line.html');
  const box = await page.locator('#screen').boundingBox();
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `a 4:3 picture, not ${box.width}x${box.height}`);

  // Below the row, in column 160 (point 55): the point flees upwards, far from its start
  // at 100 and from where a pointer level with it sent it.
  const below = await pagePoint(page, 160, 195);
  await page.mouse.move(below.x, below.y);
  let row = -1;
  for (let tries = 0; tries < 100 && !(row >= 10 && row < 50); ++tries) {
    await page.waitForTimeout(100);
    row = -1;
    for (let y = 10; y <= 190 && row < 0; ++y) {
      const [r, g, b] = await pixel(page, 160, y);
      if (r === 227 && g === 227 && b === 227) row = y;
    }
  }
  assert.ok(row >= 10 && row < 50, `the point above the pointer fled upwards, to row ${row}`);
  assert.deepEqual(await pixel(page, 160, 195), [255, 0, 0], 'the pointer pixel in red');

  await page.mouse.click(below.x, below.y, { button: 'right' });
  assert.match(await waitForEnd(page), /ended/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the tour shifts its palette when Shift is clicked, and Quit ends it', async () => {
  const { page, problems } = await open('toolkit-tour.html');
  await page.waitForTimeout(300);
  // The grid's cell of colour 1, before and after the shift: it takes colour 2's place.
  const before = await pixel(page, 10 + 8 + 2, 40 + 2);
  const colour2 = await pixel(page, 10 + 16 + 2, 40 + 2);
  assert.notDeepEqual(before, colour2);
  const shift = await pagePoint(page, 162, 181);
  await page.mouse.click(shift.x, shift.y);
  await page.waitForFunction(
    ([want]) => {
      const d = document.getElementById('picture').getContext('2d').getImageData(20, 42, 1, 1).data;
      return d[0] === want[0] && d[1] === want[1] && d[2] === want[2];
    }, [colour2], { timeout: 5000 });

  const quit = await pagePoint(page, 284, 181);
  await page.mouse.click(quit.x, quit.y);
  assert.match(await waitForEnd(page), /ended/);
  assert.deepEqual(problems, []);
  await page.close();
});

// Opens the tour in `inBrowser`, recording each change of a gain (the speaker's switch:
// its default is 1, a frequency's 440) with the audio clock's time when it was scheduled.
async function openTourRecordingGains(inBrowser) {
  const page = await inBrowser.newPage({ viewport: { width: 1000, height: 800 } });
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.addInitScript(() => {
    window.gainChanges = [];
    const setValueAtTime = AudioParam.prototype.setValueAtTime;
    AudioParam.prototype.setValueAtTime = function (value, time) {
      if (this.defaultValue === 1) {
        window.gainChanges.push({ value, time, scheduledAt: window.Module.speaker.audio.currentTime });
      }
      return setValueAtTime.call(this, value, time);
    };
  });
  await page.goto(`${base}/toolkit-tour.html`);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running');
  await page.waitForTimeout(300);
  return { page, problems };
}

// B beeps; the beep's two changes of the gain. The page plays the program's clock 50 ms
// behind the audio clock; a page woken later than that from the beep's delay (a browser on a
// machine under heavy load) finds the end of the tone already due and sounds it at once,
// so the tone is longer than the program made it. Such a beep cannot show its length, and
// B is struck again, up to five times.
async function beep(page) {
  const sampleRate = await page.evaluate(() => window.Module.speaker.audio.sampleRate);
  for (let attempt = 1; ; ++attempt) {
    const before = await page.evaluate(() => window.gainChanges.length);
    await page.keyboard.press('b');
    // The tone's start, and its end after it. The audio started by the key may schedule the
    // start a second time, as the tone it finds sounding.
    await page.waitForFunction((n) => window.gainChanges.slice(n).some((c) => c.value === 0), before,
                               { timeout: 5000 });
    const changes = (await page.evaluate(() => window.gainChanges)).slice(before);
    const on = changes[0], off = changes.find((c) => c.value === 0);
    assert.ok(on.value > 0 && changes.every((c) => c === off || c.value === on.value && c.time === on.time),
              `on, then off: ${JSON.stringify(changes)}`);
    const endWasDue = off.scheduledAt >= on.time + 0.1;
    if (endWasDue && attempt < 5) continue;
    assert.ok(!endWasDue, `the page woke more than 50 ms late five times: ${JSON.stringify([on, off])}`);
    // To a sample, or the 0.1 ms to which a page's clock reads: the machine's times come
    // from it. Changes scheduled as the program makes them, at the audio clock's current
    // time, would be whole render quanta apart (2.67 ms at 48 kHz), never 100 ms.
    assert.ok(Math.abs(off.time - on.time - 0.1) <= 1 / sampleRate + 0.0001,
              `100 ms, not ${((off.time - on.time) * 1000).toFixed(3)} ms: ${JSON.stringify([on, off])}`);
    return { on, off };
  }
}

test('a beep of the tour is scheduled 100 ms long on the audio clock, ahead of it', async () => {
  const { page, problems } = await openTourRecordingGains(browser);
  const { on, off } = await beep(page);
  assert.ok(on.time > on.scheduledAt && off.time > off.scheduledAt,
            `each change ahead of the audio clock: ${JSON.stringify([on, off])}`);
  assert.deepEqual(problems, []);
  await page.close();
});

// A key struck by its place (`code`) typing what a layout gives there (`key`), as the
// browser reports it; `rightCtrl` holds Right Ctrl down meanwhile.
async function strike(page, code, key, { rightCtrl = false } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const ctrl = { code: 'ControlRight', key: 'Control', location: 2, windowsVirtualKeyCode: 17 };
  if (rightCtrl) await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', modifiers: 2, ...ctrl });
  const modifiers = rightCtrl ? 2 : 0;
  const text = key.length === 1 && !rightCtrl ? key : undefined;
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', code, key, text, modifiers });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key, modifiers });
  if (rightCtrl) await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', modifiers: 0, ...ctrl });
  await cdp.detach();
}

async function stillRunning(page) {
  await page.waitForTimeout(300);
  return (await page.evaluate(() => document.body.dataset.ended)) !== '1';
}

test('keys give the characters of the layout, and Right Ctrl keeps its keys from the program', async () => {
  const { page, problems } = await open('toolkit-tour.html');
  // AZERTY: the key where QWERTY has Q is marked A, and the tour's Q is where QWERTY has A.
  await strike(page, 'KeyQ', 'a');
  assert.ok(await stillRunning(page), 'the key marked A quit the tour as if it were Q');
  await strike(page, 'KeyA', 'q', { rightCtrl: true });
  assert.ok(await stillRunning(page), 'Right Ctrl+Q reached the program');
  await strike(page, 'KeyA', 'q');
  assert.match(await waitForEnd(page), /ended/);
  assert.deepEqual(problems, []);
  await page.close();
});

// The web host's counters, published at each scan-out: scan-outs, graphics-library calls,
// and bars among them. The demo calls bar once a frame, so its bars are its frames.
test('the demo in the page: its frames a second, and at least 65 scan-outs a second over 10 s', async (t) => {
  const { page, problems } = await open('repelled-line.html');
  const counters = () => page.evaluate(() => ({ ...Module.counters, at: performance.now() }));
  await page.waitForFunction(() => Module.counters && Module.counters.scanOuts >= 10);
  const start = await counters();
  await page.waitForTimeout(10000);
  const end = await counters();
  const seconds = (end.at - start.at) / 1000;
  const scanOuts = (end.scanOuts - start.scanOuts) / seconds;
  const frames = (end.bars - start.bars) / seconds;
  const calls = (end.graphicsCalls - start.graphicsCalls) / seconds;
  t.diagnostic(`the demo in headless Chromium: ${frames.toFixed(0)} frames/s (one bar a frame, ` +
               `${calls.toFixed(0)} graphics calls/s), ${scanOuts.toFixed(1)} scan-outs/s over ` +
               `${seconds.toFixed(1)} s`);
  assert.ok(scanOuts >= 65, `${scanOuts.toFixed(1)} scan-outs a second`);
  assert.ok(frames > 0, 'the demo runs between scan-outs');
  const screen = await pagePoint(page, 160, 100);
  await page.mouse.click(screen.x, screen.y, { button: 'right' });
  assert.match(await waitForEnd(page), /ended/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the page is muted until the first key, and the beep that key starts sounds whole', async () => {
  // A browser as a visitor has it: a page's audio waits for a click or a key.
  const visitors = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
  try {
    const { page, problems } = await openTourRecordingGains(visitors);
    assert.equal(await page.evaluate(() => window.Module.speaker.audio.state), 'suspended');
    await beep(page);
    assert.equal(await page.evaluate(() => window.Module.speaker.audio.state), 'running');
    assert.deepEqual(problems, []);
  } finally {
    await visitors.close();
  }
});

test('the fullscreen button and Right Ctrl+F show the picture centred on the whole screen', async () => {
  const { page, problems } = await open('repelled-line.html');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'frame');
  const box = await page.locator('#screen').boundingBox();
  const view = page.viewportSize();
  const width = Math.min(view.width, view.height * 4 / 3);
  assert.ok(Math.abs(box.width - width) < 1, `the picture ${box.width} wide, not ${width}`);
  assert.ok(Math.abs(box.x - (view.width - width) / 2) < 1, `centred, not from ${box.x}`);
  const background = await page.evaluate(() => getComputedStyle(document.fullscreenElement).backgroundColor);
  assert.equal(background, 'rgb(0, 0, 0)');
  // The pointer maps through the picture there too: its middle is pixel (160, 100).
  await page.mouse.move(box.x + box.width * 160.5 / 320, box.y + box.height * 100.5 / 200);
  await page.waitForFunction(() => {
    const d = document.getElementById('picture').getContext('2d').getImageData(160, 100, 1, 1).data;
    return d[0] === 255 && d[1] === 0 && d[2] === 0;
  }, null, { timeout: 5000 });

  await strike(page, 'KeyF', 'f', { rightCtrl: true });
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.ok(await stillRunning(page));
  assert.deepEqual(problems, []);
  await page.close();
});

test('on a zoomed page each pixel of the screen is as wide as the next', async () => {
  // 986.7 CSS pixels across at 150 %: 4.625 display pixels for each of the screen's.
  const { page, problems } = await open('repelled-line.html', { deviceScaleFactor: 1.5 });
  const box = await page.locator('#screen').boundingBox();
  const across = box.width * 1.5 / 320;
  // The demo leaves a red pixel where the pointer was: three pixels apart, each is measured
  // on its own, at eight phases of the fit.
  for (const x of [100, 103, 106, 109, 112, 115, 118, 121]) {
    const at = await pagePoint(page, x, 195);
    await page.mouse.move(at.x, at.y);
    await page.waitForFunction(([x]) => {
      const d = document.getElementById('picture').getContext('2d').getImageData(x, 195, 1, 1).data;
      return d[0] === 255 && d[1] === 0 && d[2] === 0;
    }, [x], { timeout: 5000 });
    await page.waitForTimeout(100);  // drawn on the shown canvas at the next frame
    // The red pixel in the shown page, in display pixels: its width is how much red its row holds.
    const shot = await page.screenshot({ clip: box });
    const width = await page.evaluate(async ([png, x, across]) => {
      const image = await createImageBitmap(new Blob([new Uint8Array(png)], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const row = Math.round((195.5 / 200) * image.height);
      const from = Math.floor((x - 1) * across), to = Math.ceil((x + 2) * across);
      const data = context.getImageData(from, row, to - from, 1).data;
      let red = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i + 1] < 60) red += data[i] / 255;
      return red;
    }, [[...shot], x, across]);
    assert.ok(Math.abs(width - across) < 0.25, `pixel ${x}: ${width.toFixed(2)} display pixels, not ${across.toFixed(2)}`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('each page is titled with its program and has the project\'s icon', async () => {
  for (const [name, title] of [['repelled-line.html', 'mode13 \u2014 repelled-line \u2014 max'],
                               ['toolkit-tour.html', 'mode13 \u2014 toolkit-tour \u2014 max']]) {
    const { page } = await open(name);
    await page.waitForFunction((want) => document.title === want, title, { timeout: 5000 });
    const icon = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=icon]');
      const response = await fetch(link.href);
      return { status: response.status, type: response.headers.get('content-type'), text: await response.text() };
    });
    assert.equal(icon.status, 200);
    assert.equal(icon.type, 'image/svg+xml');
    assert.match(icon.text, /<svg/);
    await page.close();
  }
});

test('the address and the choice beside the canvas set the speed, and the demo keeps its pace', async (t) => {
  const { page, problems } = await open('repelled-line.html?speed=486');
  const titled = (speed) => page.waitForFunction((want) => document.title === want,
                                                 `mode13 \u2014 repelled-line \u2014 ${speed}`,
                                                 { timeout: 5000 });
  await titled('486');
  assert.equal(await page.locator('#speed option:checked').textContent(), '486');
  // Frames a second over a few seconds, from the host's counters (the demo's bar a frame).
  const framesPerSecond = async (milliseconds) => {
    const read = () => page.evaluate(() => ({ bars: Module.counters.bars, at: performance.now() }));
    const start = await read();
    await page.waitForTimeout(milliseconds);
    const end = await read();
    return (end.bars - start.bars) / ((end.at - start.at) / 1000);
  };
  // The 486's model gives the demo about 276.5 frames a second, and the page never runs
  // faster. A browser's timers wake late on a loaded machine, and a machine clock more than
  // 50 ms behind gives up the rest, so the page may run slower: the benchmarks measure the
  // pace itself in the window. Here it is paced, neither unpaced nor stuck.
  const inPace = (rate, model, what) => {
    t.diagnostic(`the demo at the ${what}'s speed in the page: ${rate.toFixed(1)} frames/s, the model ${model}`);
    assert.ok(rate <= model * 1.05 && rate >= model / 2, `${rate.toFixed(1)} frames a second at the ${what}'s speed`);
  };
  const paced = await framesPerSecond(3000);
  inPace(paced, 276.5, '486');
  await page.selectOption('#speed', { label: 'max' });
  await titled('max');
  const unpaced = await framesPerSecond(2000);
  assert.ok(unpaced > 10 * paced, `${unpaced.toFixed(0)} frames a second unpaced`);
  // Right Ctrl+Down steps down from max to the fastest preset, whose pace then holds.
  await strike(page, 'ArrowDown', 'ArrowDown', { rightCtrl: true });
  await titled('pentium');
  assert.equal(await page.locator('#speed option:checked').textContent(), 'pentium');
  inPace(await framesPerSecond(2000), 690.4, 'Pentium');
  assert.deepEqual(problems, []);
  await page.close();
});
