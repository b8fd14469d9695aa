// The web page in a real headless Chromium: it loads from 127.0.0.1, draws its first frame, takes a
// block dragged onto the board with real mouse events, scores it, and after a reload shows the same
// board and score again. Any console error, uncaught exception or failed request fails the test.
// A screenshot of each step lands in the output folder.
//
//   node page_test.mjs PAGE_DIR OUTPUT_DIR
//
// Chromium is the one on PATH, or QBP_CHROMIUM. The page is served by this script.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageDir, outputDir] = process.argv.slice(2).map((dir) => resolve(dir));
if (!pageDir || !outputDir) {
  console.error('usage: node page_test.mjs PAGE_DIR OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outputDir, { recursive: true });

// A fixed seed deals the same blocks on every run.
const kSeed = 7;
const kViewport = { width: 540, height: 960, hasTouch: true };
const kStartTimeoutMs = 120000;

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function serve(dir) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

function chromiumPath() {
  if (process.env.QBP_CHROMIUM) return process.env.QBP_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found on PATH (set QBP_CHROMIUM)');
}

const problems = [];
function check(condition, message) {
  if (!condition) problems.push(message);
  return condition;
}

const server = await serve(pageDir);
const url = `http://127.0.0.1:${server.address().port}/index.html?seed=${kSeed}`;
const profile = mkdtempSync(join(tmpdir(), 'qbp-chromium-'));
const args = [
  '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
  '--disable-default-apps', '--mute-audio', `--window-size=${kViewport.width},${kViewport.height}`,
];
// Chromium refuses to start as root with its sandbox on; nobody else needs it off.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
  defaultViewport: kViewport,
});

const results = {};
try {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`uncaught exception: ${error.stack || error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });

  const state = () => page.evaluate(() => window.qbpTest.state());
  // Waits for `count` of the browser's animation frames: the game handles input and steps at each.
  const frames = (count) => page.evaluate((n) => new Promise((done) => {
    const next = () => (--n <= 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);
  const shot = async (name) => page.screenshot({ path: join(outputDir, `${name}.png`) });
  const firstFrame = async () => {
    await page.waitForFunction(() => window.qbpTest && window.qbpTest.firstFrameAt !== null,
                               { timeout: kStartTimeoutMs, polling: 50 });
    return page.evaluate(() => window.qbpTest.firstFrameAt);
  };

  // 1. The first frame of a fresh profile: an empty board, no score.
  await page.goto(url);
  results.firstFrameMs = await firstFrame();
  await frames(30);
  const fresh = await state();
  await shot('1-first-frame');
  check(fresh.score === 0, `a new game starts with score 0, not ${fresh.score}`);
  check(/^[./]+$/.test(fresh.board || ''), `a new game starts on an empty board, not ${fresh.board}`);

  // Drags the planned block with `pointer` (the mouse, or a finger on the touch screen): down on
  // the block, up a little until it is picked up, then on to where the page says it lands on its
  // place, and let go there.
  const drag = async (pointer) => {
    const grab = await page.evaluate(() => window.qbpTest.grab());
    if (!check(grab.x !== undefined, 'the page offers a block to drag')) throw new Error('nothing to drag');
    let at = { x: grab.x, y: grab.y };
    await pointer.down(at);
    await frames(2);
    const moveBy = async (dx, dy, steps) => {
      for (let i = 1; i <= steps; i++) {
        await pointer.move({ x: at.x + (dx * i) / steps, y: at.y + (dy * i) / steps });
        await frames(1);
      }
      at = { x: at.x + dx, y: at.y + dy };
    };
    await moveBy(0, -60, 6);
    await frames(10); // the pick-up lift has ended
    check((await state()).dragging, `the block follows the ${pointer.name}`);
    const remaining = await page.evaluate(() => window.qbpTest.remaining());
    await moveBy(remaining.dx, remaining.dy, 20);
    await frames(2);
    const left = await page.evaluate(() => window.qbpTest.remaining());
    check(Math.hypot(left.dx, left.dy) < 2,
          `the ${pointer.name} took the block to its place (${left.dx}, ${left.dy} px left)`);
    const held = await state();
    await pointer.up(at);
    return { grab, held };
  };
  const mouse = {
    name: 'mouse',
    down: async (p) => { await page.mouse.move(p.x, p.y); await page.mouse.down(); },
    move: (p) => page.mouse.move(p.x, p.y),
    up: () => page.mouse.up(),
  };
  const finger = {
    name: 'finger',
    down: (p) => page.touchscreen.touchStart(p.x, p.y),
    move: (p) => page.touchscreen.touchMove(p.x, p.y),
    up: () => page.touchscreen.touchEnd(),
  };
  const occupied = (board) => (board.match(/#/g) || []).length;

  // 2. A held block dragged onto the board with the mouse; the frame times while it moves.
  const before = await state();
  await page.evaluate(() => {
    window.qbpFrameTimes = [];
    const record = (time) => {
      window.qbpFrameTimes.push(time);
      if (window.qbpFrameTimes.length < 100000) requestAnimationFrame(record);
    };
    requestAnimationFrame(record);
  });
  const byMouse = await drag(mouse);
  await shot('2-dragging');
  const frameTimes = await page.evaluate(() => window.qbpFrameTimes.splice(0));
  results.dragFrames = byMouse.held.framesDrawn - before.framesDrawn;
  results.dragBusyMsPerFrame =
    (byMouse.held.busyMs - before.busyMs) / Math.max(1, byMouse.held.framesStepped - before.framesStepped);
  const intervals = frameTimes.slice(1).map((t, i) => t - frameTimes[i]).sort((a, b) => a - b);
  results.dragFrameIntervalMs = {
    median: intervals[Math.floor(intervals.length / 2)],
    p95: intervals[Math.floor(intervals.length * 0.95)],
  };
  // The drop scores one point a placed cell (nothing clears on an empty board).
  const cells = byMouse.grab.cells;
  await page.waitForFunction((n) => window.qbpTest.state().score === n, { timeout: 10000 }, cells)
    .catch(() => {});
  await frames(60);
  const dropped = await state();
  await shot('3-dropped');
  check(cells > 1, `the test drags a block of several cells, not ${cells}`);
  check(dropped.score === cells, `the drop of ${cells} cells scores ${cells}, not ${dropped.score}`);
  check(occupied(dropped.board) === cells, `the board holds the ${cells} dropped cells: ${dropped.board}`);

  // The same with a finger: touch is the same input path.
  const byFinger = await drag(finger);
  await page.waitForFunction((n) => window.qbpTest.state().score > n, { timeout: 10000 }, dropped.score)
    .catch(() => {});
  await frames(60);
  const touched = await state();
  await shot('4-touched');
  check(touched.score >= dropped.score + byFinger.grab.cells,
        `the finger's drop of ${byFinger.grab.cells} cells scores, from ${dropped.score} to ${touched.score}`);

  // The pause button reports to the page's analytics; Escape, the back key, reaches the game.
  const pause = await page.evaluate(() => window.qbpTest.pauseButton());
  await page.mouse.click(pause.x, pause.y);
  await frames(10);
  const events = await page.evaluate(() => JSON.parse(window.localStorage.getItem('qbp.analytics') || '[]'));
  check(events.some((e) => e.category === 'UX' && e.action === 'GameScene_Btn_Pause' && e.value === 1),
        `the pause button's event is in the page's analytics: ${JSON.stringify(events)}`);
  await page.keyboard.press('Escape');
  await frames(30);
  await shot('5-paused');
  const kept = await state();

  // 3. A reload restores the board and the score.
  await page.reload();
  results.reloadFirstFrameMs = await firstFrame();
  await frames(30);
  const restored = await state();
  await shot('6-restored');
  check(restored.board === kept.board, `the reload restores the board ${kept.board}, not ${restored.board}`);
  check(restored.score === kept.score, `the reload restores the score ${kept.score}, not ${restored.score}`);
  // What the left page kept in localStorage is in IndexedDB once the new page has stored it.
  check(await page.evaluate(() => window.qbpTest.whenSaved()), 'the restored game is stored in IndexedDB');
  check(await page.evaluate(() => window.localStorage.getItem('qbp.unsaved-files') === null),
        'the copy kept while the page was left is dropped once IndexedDB holds it');
} catch (error) {
  problems.push(`the test stopped: ${error.message}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

writeFileSync(join(outputDir, 'results.json'), JSON.stringify(results, null, 2) + '\n');
console.log(`first frame ${results.firstFrameMs?.toFixed(0)} ms after navigation (after the reload: ` +
            `${results.reloadFirstFrameMs?.toFixed(0)} ms); while dragging ` +
            `${results.dragBusyMsPerFrame?.toFixed(2)} ms of work a frame, frame interval median ` +
            `${results.dragFrameIntervalMs?.median?.toFixed(1)} ms, 95th percentile ` +
            `${results.dragFrameIntervalMs?.p95?.toFixed(1)} ms`);
console.log(`screenshots in ${outputDir}`);
for (const problem of problems) console.log(`FAIL: ${problem}`);
console.log(problems.length === 0 ? 'web: 1 passed, 0 failed' : 'web: 0 passed, 1 failed');
process.exit(problems.length === 0 ? 0 : 1);
