// The demo and the toolkit tour in their web pages, driven in headless Chromium: the
// page loads, the pointer over the canvas reaches the program, and the program ends; and
// the demo's pace in the page, from the counters its host keeps.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

const pagesFolder = process.env.MODE13_WEB_PAGES;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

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

// The canvas's pixel (x, y) as [r, g, b].
async function pixel(page, x, y) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
  }, [x, y]);
}

// The page point over the screen's pixel (x, y), at the pixel's centre.
async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 320, y: box.y + (y + 0.5) * box.height / 200 };
}

async function open(name) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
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
      const d = document.getElementById('screen').getContext('2d').getImageData(20, 42, 1, 1).data;
      return d[0] === want[0] && d[1] === want[1] && d[2] === want[2];
    }, [colour2], { timeout: 5000 });

  const quit = await pagePoint(page, 284, 181);
  await page.mouse.click(quit.x, quit.y);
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
