// The browser build in Debian's headless Chromium, driven over the DevTools protocol as a
// phone: 844x390 CSS pixels at a device pixel ratio of 3, touch events only.
//   node tests/web/browser-test.mjs NODE_MODULES_PARENT WEB_FOLDER
// Prints one line per check, the figures (start time, frame times), and "N passed, N failed".
import {createRequire} from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const [npmDir, webDir] = process.argv.slice(2);
const puppeteer = createRequire(path.resolve(npmDir, 'package.json'))('puppeteer-core');
const kPhone = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                isLandscape: true};
const kWait = 30000;  // wall-clock limit of every wait
// Where the buttons are on an 844x390 screen (the interface lays out by the screen's size).
const kMenuPlay = {x: 422, y: 211};
const kPreviewPlay = {x: 422, y: 303};
const kJoystick = {x: 97, y: 297};
const kFire = {x: 757, y: 303};

// A static server for the build folder on a free loopback port.
const types = {'.js': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html',
               '.json': 'application/json', '.webmanifest': 'application/manifest+json',
               '.png': 'image/png'};
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://x');
  const file = path.join(webDir, path.normalize(decodeURIComponent(url.pathname)).replace(/^[/\\.]+/, '') || 'index.html');
  if (!file.startsWith(path.resolve(webDir)) && !path.resolve(file).startsWith(path.resolve(webDir))) {
    res.writeHead(403); res.end(); return;
  }
  fs.readFile(file, (err, data) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    res.end(data);
  });
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}`;

const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args});

let passed = 0, failed = 0;
const figures = [];
async function check(name, fn) {
  try {
    await fn();
    ++passed;
    console.log(`ok   ${name}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
function expect(cond, what) { if (!cond) throw new Error(what); }

async function openPhone(context, query = '') {
  const page = await context.newPage();
  await page.emulate({viewport: kPhone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile'});
  page.logs = [];
  page.on('console', (m) => page.logs.push(m.text()));
  page.on('pageerror', (e) => page.logs.push('pageerror: ' + e.message));
  page.cdp = await page.createCDPSession();
  await page.goto(origin + '/' + query, {waitUntil: 'load'});
  await waitFrames(page, 3);
  return page;
}
const waitFrames = (page, n) => page.waitForFunction(
  (n) => window.mazeStats && window.mazeStats.frames >= n, {timeout: kWait}, n);
const report = (page) => page.evaluate(() => window.mazeRequestReport());
async function waitReport(page, pred, what) {
  const end = Date.now() + kWait;
  let r;
  while (Date.now() < end) {
    r = await report(page);
    if (r && pred(r)) return r;
    await new Promise((res) => setTimeout(res, 100));
  }
  throw new Error(`timed out waiting for ${what}; last report: ${JSON.stringify(r).slice(0, 300)}`);
}
// Touches: every call sends the full list of fingers down, as a phone does.
async function touch(page, type, points) {
  await page.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p, i) => ({x: p.x, y: p.y, id: p.id ?? i}))});
}
async function tap(page, at) {
  await touch(page, 'touchStart', [at]);
  await new Promise((r) => setTimeout(r, 80));
  await touch(page, 'touchEnd', []);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function saveWritten(page) {
  await page.waitForFunction(() => !window.mazeStats.saving && window.mazeStats.saveWrites > 0, {timeout: kWait});
}
// Frame figures over a stretch of real time: the browser's frame interval and the game's work.
async function frameFigures(page, label, ms = 3000) {
  const f = await page.evaluate(async (ms) => {
    const s = window.mazeStats, w0 = s.work.length, n0 = s.frames, t0 = performance.now();
    await new Promise((r) => setTimeout(r, ms));
    const work = s.work.slice(-(s.frames - n0));
    const avg = work.reduce((a, b) => a + b, 0) / Math.max(1, work.length);
    return {fps: (s.frames - n0) / ((performance.now() - t0) / 1000), workMs: avg, w0};
  }, ms);
  figures.push(`${label}: ${f.fps.toFixed(1)} frames/s, ${f.workMs.toFixed(2)} ms of game work a frame`);
  return f;
}

// PNG from Chromium: 8-bit RGBA or RGB, non-interlaced. The share of pixels that are not dark.
function litShare(png) {
  let off = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (off < png.length) {
    const len = png.readUInt32BE(off), kind = png.toString('ascii', off + 4, off + 8);
    const data = png.subarray(off + 8, off + 8 + len);
    if (kind === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); channels = data[9] === 6 ? 4 : 3; }
    if (kind === 'IDAT') idat.push(data);
    off += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, img = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const ft = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? img[y * stride + x - channels] : 0, b = y > 0 ? img[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? img[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][ft];
      img[y * stride + x] = (line[x] + pred) & 255;
    }
  }
  let lit = 0;
  for (let i = 0; i < img.length; i += channels) if (img[i] + img[i + 1] + img[i + 2] > 90) ++lit;
  return lit / (width * height);
}

const context = await browser.createBrowserContext();
let page;
await check('the main menu appears on a phone screen, at the capped pixel ratio', async () => {
  page = await openPhone(context);
  const r = await waitReport(page, (r) => r.scene === 'MenuScreen', 'the menu');
  const size = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
  expect(size[0] === 844 * size[2] && size[1] === 390 * size[2], `canvas ${size}`);
  const t = await page.evaluate(() => window.mazeStats.firstFrameMs);
  figures.push(`start: ${t.toFixed(0)} ms from the request to the menu's first frame`);
  expect(r.store.gold === undefined, 'a fresh browser has no profile yet');
  await frameFigures(page, 'menu');
});
await check('PLAY tapped with a finger starts level 1 with a new profile', async () => {
  await tap(page, kMenuPlay);
  const r = await waitReport(page, (r) => r.scene === 'MazeLevel' && r.state.Maze &&
                             r.state.Maze.LevelNow > 0, 'the maze level');
  expect(r.state.Maze.LevelNow === 1, `level ${r.state.Maze.LevelNow}`);
  expect(r.store.gold === 100, `gold ${r.store.gold}`);
});
await check('one finger on the joystick walks while a second holds FIRE', async () => {
  await tap(page, kPreviewPlay);
  const before = await waitReport(page, (r) => r.state.Maze && r.state.Maze.PlayingGame, 'play to begin');
  const ammo0 = before.store.dansungluc;
  const p0 = before.state.SimpleCharacterControl;
  const stick = {x: kJoystick.x, y: kJoystick.y, id: 1}, fire = {x: kFire.x, y: kFire.y, id: 2};
  await touch(page, 'touchStart', [stick]);
  for (let i = 1; i <= 5; ++i) await touch(page, 'touchMove', [{...stick, y: kJoystick.y - 10 * i}]);
  const pushed = {...stick, y: kJoystick.y - 50};
  await touch(page, 'touchStart', [pushed, fire]);
  const after = await waitReport(page, (r) => {
    const p = r.state.SimpleCharacterControl;
    return Math.hypot(p.x - p0.x, p.z - p0.z) > 0.5 && r.store.dansungluc < ammo0;
  }, 'the character to walk and the gun to fire');
  await touch(page, 'touchEnd', [fire]);
  await touch(page, 'touchEnd', []);
  expect(after.store.dansungluc < ammo0, 'rounds spent');
});
await check('a screenshot of play is not black', async () => {
  const share = litShare(Buffer.from(await page.screenshot({type: 'png'})));
  expect(share > 0.05, `only ${(share * 100).toFixed(1)} % of the pixels are lit`);
  await frameFigures(page, 'level 1 in play');
});
await check('a reload keeps the save (gold and level)', async () => {
  await saveWritten(page);
  const before = await report(page);
  await page.reload({waitUntil: 'load'});
  await waitFrames(page, 3);
  const after = await waitReport(page, (r) => r.scene === 'MenuScreen', 'the menu after the reload');
  for (const key of ['gold', 'levelnow', 'heart', 'dansungluc']) {
    expect(after.store[key] === before.store[key] && before.store[key] !== undefined,
           `${key}: ${before.store[key]} before, ${after.store[key]} after`);
  }
});
await check('a damaged save in IndexedDB starts a fresh profile and says so', async () => {
  await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result, tx = db.transaction('FILE_DATA', 'readwrite'), store = tx.objectStore('FILE_DATA');
      const junk = new TextEncoder().encode('this is not a save file '.repeat(200));
      store.put({timestamp: new Date(), mode: 33206, contents: junk}, '/libsdl/MazeGame/maze/save.db');
      store.delete('/libsdl/MazeGame/maze/save.db-wal');
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }));
  page.logs.length = 0;
  await page.reload({waitUntil: 'load'});
  await waitFrames(page, 3);
  const r = await waitReport(page, (r) => r.scene === 'MenuScreen', 'the menu');
  expect(r.store.gold === undefined, `the old profile is still there: ${JSON.stringify(r.store)}`);
  expect(page.logs.some((l) => /damaged/.test(l)), 'no message names the damaged save');
});
await context.close();

await check('level 48 runs in the browser', async () => {
  const ctx = await browser.createBrowserContext();
  const p = await openPhone(ctx, '?scene=MazeLevel&level=48');
  await waitReport(p, (r) => r.state.Maze && r.state.Maze.LevelNow === 48, 'level 48');
  await tap(p, kPreviewPlay);
  await waitReport(p, (r) => r.state.Maze.PlayingGame, 'play to begin');
  await frameFigures(p, 'level 48 in play');
  await ctx.close();
});

await browser.close();
server.close();
for (const f of figures) console.log(`figure ${f}`);
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
