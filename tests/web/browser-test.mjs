// The browser build in Debian's headless Chromium, driven over the DevTools protocol as a
// phone: 844x390 CSS pixels at a device pixel ratio of 3, touch events only.
//   node tests/web/browser-test.mjs NODE_MODULES_PARENT WEB_FOLDER PROBE_FOLDER NAV_FIXTURE
// PROBE_FOLDER holds the browser's navigation probe (web.sh builds build/web-probe) and
// NAV_FIXTURE is the desktop program that prints the navigation fixtures it is held to
// (build/test/tests/nav_fixture).
// Prints one line per check, the figures (start time, frame times), and "N passed, N failed".
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const [npmDir, webDir, probeDir, navFixture] = process.argv.slice(2);
const puppeteer = createRequire(path.resolve(npmDir, 'package.json'))('puppeteer-core');
const kPhone = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                isLandscape: true};
const kWait = 30000;  // wall-clock limit of every wait
// Where the buttons are on an 844x390 screen (the interface lays out by the screen's size).
const kMenuPlay = {x: 422, y: 211};
const kPreviewPlay = {x: 422, y: 303};
const kJoystick = {x: 97, y: 297};
const kFire = {x: 757, y: 303};
const kMenuBlank = {x: 150, y: 200};  // no button there

// A static server for the build folder (and the probe's at /probe/) on a free loopback port.
const types = {'.js': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html',
               '.json': 'application/json', '.webmanifest': 'application/manifest+json',
               '.png': 'image/png'};
let serving = true;  // false: every request is dropped, as with no network
const server = http.createServer((req, res) => {
  if (!serving) { req.socket.destroy(); return; }
  const url = new URL(req.url, 'http://x');
  let root = webDir, rel = decodeURIComponent(url.pathname);
  if (probeDir && rel.startsWith('/probe/')) { root = probeDir; rel = rel.slice('/probe'.length); }
  const file = path.resolve(root, path.normalize(rel).replace(/^[/\\.]+/, '') || 'index.html');
  if (!file.startsWith(path.resolve(root) + path.sep)) { res.writeHead(403); res.end(); return; }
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
async function waitFrames(page, n) {
  try {
    await page.waitForFunction((n) => window.mazeStats && window.mazeStats.frames >= n, {timeout: kWait}, n);
  } catch (e) {
    throw new Error(`no frame ${n}: ${e.message}; the page said: ${(page.logs || []).slice(-6).join(' | ')}`);
  }
}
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
await check('a lifted finger starts the sound when the first touch could not', async () => {
  // A phone's browser refuses to start audio on a finger coming down, the one time SDL asks;
  // the page asks again on every finger lifted until the sound runs.
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  await tap(page, kMenuBlank);
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  expect(await audio() === 'suspended', `audio ${await audio()} after suspend`);
  await tap(page, kMenuBlank);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: kWait});
  const r = await report(page);
  expect(r.scene === 'MenuScreen', `the blank spot pressed something: ${r.scene}`);
});
await check('PLAY tapped with a finger starts level 1 with a new profile', async () => {
  await tap(page, kMenuPlay);
  const r = await waitReport(page, (r) => r.scene === 'MazeLevel' && r.state.Maze &&
                             r.state.Maze.LevelNow > 0, 'the maze level');
  expect(r.state.Maze.LevelNow === 1, `level ${r.state.Maze.LevelNow}`);
  expect(r.store.gold === 100, `gold ${r.store.gold}`);
  // The monsters have a navigation mesh to chase on.
  expect(page.logs.some((l) => /navigation mesh built/.test(l)) &&
         !page.logs.some((l) => /\[nav\] error/.test(l)),
         `no navigation mesh: ${page.logs.filter((l) => /\[nav\]/.test(l)).join('; ')}`);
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
await check('the page hidden and shown again finds the pause card; the back gesture closes and opens it', async () => {
  const paused = (want) => waitReport(page, (r) => r.state.PauseMenu && r.state.PauseMenu.paused === want,
                                      want ? 'the pause card' : 'play to go on');
  const visibility = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await paused(false);
  await visibility(true);
  await visibility(false);
  let r = await paused(true);
  expect(r.timeScale === 0, `time scale ${r.timeScale} under the card`);
  const url = page.url();
  await page.evaluate(() => history.back());
  r = await paused(false);
  expect(r.timeScale === 1, `time scale ${r.timeScale} after RESUME`);
  await page.evaluate(() => history.back());
  await paused(true);
  expect(page.url() === url, `the back gesture left the game for ${page.url()}`);
  await page.evaluate(() => history.back());
  await paused(false);
});
await check('a lost WebGL context pauses the level; once restored it draws again with the save unchanged', async () => {
  // The browser's own warnings about WebGL calls come through its log, not the console.
  const gl = [];
  await page.cdp.send('Log.enable');
  const onLog = ({entry}) => { if (/WebGL|GL_/.test(entry.text)) gl.push(entry.text); };
  page.cdp.on('Log.entryAdded', onLog);
  try {
    await saveWritten(page);
    const before = await report(page);
    const logsFrom = page.logs.length;
    await page.evaluate(() => {
      window.lostGl = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      window.lostGl.loseContext();
    });
    let r = await waitReport(page, (r) => r.timeScale === 0 && r.state.PauseMenu && r.state.PauseMenu.paused,
                             'the pause on losing the context');
    // Frames go on without a context, drawing nothing and failing nowhere.
    const lostAt = await page.evaluate(() => window.mazeStats.frames);
    await waitFrames(page, lostAt + 10);
    expect(await page.evaluate(() => canvas.getContext('webgl2').isContextLost()), 'the context came back by itself');
    await page.evaluate(() => window.lostGl.restoreContext());
    await page.waitForFunction(() => !canvas.getContext('webgl2').isContextLost(), {timeout: kWait});
    const restoredAt = await page.evaluate(() => window.mazeStats.frames);
    await waitFrames(page, restoredAt + 10);
    const end = Date.now() + kWait;
    let share = 0;
    while ((share = litShare(Buffer.from(await page.screenshot({type: 'png'})))) <= 0.05 && Date.now() < end) await sleep(200);
    expect(share > 0.05, `only ${(share * 100).toFixed(1)} % of the pixels are lit after the restore`);
    r = await report(page);
    expect(r.scene === 'MazeLevel' && r.state.PauseMenu.paused, `scene ${r.scene}, paused ${r.state.PauseMenu && r.state.PauseMenu.paused}`);
    expect(JSON.stringify(r.store) === JSON.stringify(before.store),
           `the save changed: ${JSON.stringify(before.store)} before, ${JSON.stringify(r.store)} after`);
    const said = page.logs.slice(logsFrom);
    expect(said.some((l) => /context lost/.test(l)) && said.some((l) => /context restored/.test(l)),
           `the game did not hear the loss and the restore: ${said.slice(-6).join(' | ')}`);
    const bad = said.filter((l) => /pageerror|\] error|GL error|WebGL/.test(l)).concat(gl);
    expect(bad.length === 0, `errors: ${bad.slice(0, 4).join(' | ')}`);
    await page.evaluate(() => history.back());  // RESUME, for what follows
    await waitReport(page, (r) => !r.state.PauseMenu.paused && r.timeScale === 1, 'play to go on');
  } finally {
    page.cdp.off('Log.entryAdded', onLog);
  }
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
  // The level opens before the first frame, which sets it up (maze, navigation mesh, monsters)
  // and draws it.
  const setup = await p.evaluate(() => window.mazeStats.frames <= window.mazeStats.work.length ? window.mazeStats.work[0] : null);
  if (setup !== null) figures.push(`level 48 set up: ${setup.toFixed(1)} ms of game work in its first frame (with its first draw)`);
  await tap(p, kPreviewPlay);
  await waitReport(p, (r) => r.state.Maze.PlayingGame, 'play to begin');
  await frameFigures(p, 'level 48 in play');
  await ctx.close();
});

await check('portrait shows the turn-your-phone card; the canvas keeps out of the notch', async () => {
  const ctx = await browser.createBrowserContext();
  const p = await openPhone(ctx);
  await waitReport(p, (r) => r.scene === 'MenuScreen', 'the menu');
  const turn = () => p.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  expect(await turn() === 'none', 'the turn card shows in landscape');
  await p.emulate({viewport: {...kPhone, width: 390, height: 844, isLandscape: false}, userAgent: 'Mobile'});
  expect(await turn() !== 'none', 'no turn card in portrait');
  await p.emulate({viewport: kPhone, userAgent: 'Mobile'});
  await p.cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, left: 47, right: 47, bottom: 21}});
  // The game draws into the rest at the capped pixel ratio once it has seen the new size.
  const fits = () => p.evaluate(() => {
    const r = canvas.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height, canvas.width, canvas.height, devicePixelRatio];
  });
  const want = [47, 0, 844 - 94, 390 - 21, (844 - 94) * 2, (390 - 21) * 2, 2];
  const end = Date.now() + kWait;
  let got;
  while (JSON.stringify(got = await fits()) !== JSON.stringify(want) && Date.now() < end) await sleep(100);
  expect(JSON.stringify(got) === JSON.stringify(want), `canvas at ${got}, not ${want}`);
  const page = await p.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
  expect(page[0] === 844 && page[1] === 390, `the page scrolls: ${page}`);
  await ctx.close();
});
await check('the game starts with no network from what the service worker kept', async () => {
  const ctx = await browser.createBrowserContext();
  const p = await openPhone(ctx);
  await p.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: kWait});
  await p.evaluate(async () => {  // the worker has filled its cache once it is active
    await navigator.serviceWorker.ready;
  });
  serving = false;
  try {
    await p.reload({waitUntil: 'load'});
    await waitFrames(p, 3);
    await waitReport(p, (r) => r.scene === 'MenuScreen', 'the menu offline');
  } finally {
    serving = true;
  }
  await ctx.close();
});

// The monsters' navigation: the desktop's fixtures (its own mazes, with the routes and the
// chase its navigation gives) run again through the browser's navigation, and compared. The
// same Detour runs on both sides in the same single-precision arithmetic (neither build fuses
// multiplies and adds), the crowd's route end follows a chased target with the same Detour
// calls, and the bridge works its distances out in floats as the desktop's C++ does, so the
// two agree to the last digit printed: every figure must agree within kSame. A mesh voxelised
// from shapes may sit one voxel higher in the browser (its boxes are rasterised as triangles,
// the desktop's placed as columns), so there heights may differ by kHeight, and distances
// taken in 3D by as much again.
const kSame = 0.001;         // metres: route ends and lengths, each chaser's place, distance to the target and distance left at every sample
const kHeight = 0.101;       // heights on a mesh built from shapes: one voxel (0.1 m)
const across = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
function navDiffs(desktop, web, fromGrid) {
  const d = {routes: 0, ends: 0, length: 0, position: 0, toTarget: 0, remaining: 0, height: 0,
             problems: []};
  const height = fromGrid ? kSame : kHeight, spatial = fromGrid ? kSame : kSame + kHeight;
  if (!web.built || !desktop.built) d.problems.push(`built: desktop ${desktop.built}, browser ${web.built}`);
  if (web.polygons !== desktop.polygons) d.problems.push(`${desktop.polygons} polygons on the desktop, ${web.polygons} here`);
  desktop.routes.forEach((dr, i) => {
    const wr = web.routes[i];
    ++d.routes;
    if (!wr || (dr.corners.length === 0) !== (wr.corners.length === 0)) {
      d.problems.push(`route ${i}: desktop ${dr.corners.length} corners, browser ${wr ? wr.corners.length : 'none'}`);
      return;
    }
    if (dr.corners.length === 0) return;
    for (const [a, b] of [[dr.corners[0], wr.corners[0]], [dr.corners.at(-1), wr.corners.at(-1)]]) {
      d.ends = Math.max(d.ends, across(a, b));
      d.height = Math.max(d.height, Math.abs(a[1] - b[1]));
    }
    const off = Math.abs(dr.length - wr.length);
    d.length = Math.max(d.length, off);
    if (off > spatial) d.problems.push(`route ${i}: ${dr.length.toFixed(4)} m on the desktop, ${wr.length.toFixed(4)} m here`);
  });
  if (d.ends > kSame) d.problems.push(`route ends ${d.ends.toFixed(4)} m apart`);
  desktop.chase.forEach((dc, i) => dc.samples.forEach((ds, k) => {
    const ws = web.chase[i] && web.chase[i].samples[k];
    if (!ws) { d.problems.push(`chaser ${i}: no sample ${k}`); return; }
    const moved = across(ds.position, ws.position), gap = Math.abs(ds.toTarget - ws.toTarget);
    const left = Math.abs(ds.remaining - ws.remaining);
    d.position = Math.max(d.position, moved);
    d.toTarget = Math.max(d.toTarget, gap);
    d.remaining = Math.max(d.remaining, left);
    d.height = Math.max(d.height, Math.abs(ds.position[1] - ws.position[1]));
    if (moved > kSame || gap > spatial || left > spatial)
      d.problems.push(`chaser ${i} at frame ${ds.frame}: ${moved.toFixed(4)} m from its place on the desktop; ` +
                      `${ds.toTarget.toFixed(4)} m from the target there, ${ws.toTarget.toFixed(4)} m here; ` +
                      `${ds.remaining.toFixed(4)} m left there, ${ws.remaining.toFixed(4)} m here`);
  }));
  if (d.height > height) d.problems.push(`heights ${d.height.toFixed(4)} m apart`);
  return d;
}
await check('the monsters route and chase as on the desktop (its fixture mazes rebuilt here)', async () => {
  expect(probeDir && fs.existsSync(path.join(probeDir, 'nav_probe.wasm')), 'no navigation probe (./web.sh builds build/web-probe)');
  expect(navFixture && fs.existsSync(navFixture), 'no desktop fixture program (the test build makes build/test/tests/nav_fixture)');
  const text = execFileSync(navFixture, {maxBuffer: 64 << 20, env: {...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'offscreen'}, stdio: ['ignore', 'pipe', 'ignore']}).toString();
  fs.writeFileSync(path.join(probeDir, 'fixtures.json'), text);
  const fixtures = JSON.parse(text);
  expect(fixtures.mazes.length > 0, 'no fixture mazes');
  const ctx = await browser.createBrowserContext();
  const p = await ctx.newPage();
  p.logs = [];
  p.on('pageerror', (e) => p.logs.push('pageerror: ' + e.message));
  await p.goto(origin + '/probe/probe.html', {waitUntil: 'load'});
  await p.waitForFunction(() => window.navProbeReady, {timeout: kWait});
  const problems = [];
  for (const maze of fixtures.mazes) {
    const web = await p.evaluate((t) => window.navProbe(t), maze.input);
    expect(!web.error, `${maze.name}: ${web.error}`);
    const d = navDiffs(maze.desktop, web, maze.fromGrid);
    const mm = (v) => `${(v * 1000).toFixed(3)} mm`;
    figures.push(`navigation ${maze.name}: ${web.polygons} polygons (desktop ${maze.desktop.polygons}), ` +
                 `built in ${web.buildMs.toFixed(1)} ms here; ${d.routes} routes, ends within ${mm(d.ends)}, ` +
                 `lengths within ${mm(d.length)}; ${maze.desktop.chase.length} chasers within ${mm(d.position)} ` +
                 `of the desktop's places, ${mm(d.toTarget)} of its distances to the target, ` +
                 `${mm(d.remaining)} of its distances left; heights within ${mm(d.height)}`);
    problems.push(...d.problems.map((x) => `${maze.name}: ${x}`));
  }
  await ctx.close();
  expect(problems.length === 0, problems.slice(0, 6).join('; ') + (problems.length > 6 ? ` (and ${problems.length - 6} more)` : ''));
});

await browser.close();
server.close();
for (const f of figures) console.log(`figure ${f}`);
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
