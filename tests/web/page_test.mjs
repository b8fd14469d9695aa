// The web page in a real headless Chromium: it loads from 127.0.0.1 with its loading bar, draws its
// first frame, and a first visit (its service worker's copies included) transfers at most 3 MB; it
// takes blocks dragged onto the board with real mouse and touch events and scores them, goes to the
// background while another tab is in front, hears Escape as the back key, shares through the
// clipboard (a browser without a share sheet, said in the game's toast) or the share sheet,
// letterboxes its frame in a wide window between borders of its darkened background art, and after a
// reload shows the same board and score again. A second tab of the page waits without touching the
// saves until it takes the game over, and its moves survive the first tab taking it back. The page
// is installable (its manifest, Chromium's criteria), plays offline after one load with a move kept
// in the saves, and a new version is said in the game's toast and taken at the next load. Played
// until no block fits, it continues through the rewarded video's stand-in, and at the end of the game
// the summary's share toast covers none of its buttons; the quit's YES ends the game with the
// settings stored and the page saying so, and its reload brings the game back; a page whose data
// cannot be downloaded says so. Any console error, uncaught exception or failed request of the game's
// pages fails the test. A screenshot of each step lands in the output folder.
//
//   node page_test.mjs PAGE_DIR OUTPUT_DIR
//
// Chromium is the one on PATH, or QBP_CHROMIUM. The page is served by this script.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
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
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// The first download of the data stops half way until `releaseData()`, so that the test sees the
// loading bar part filled whatever the machine's speed.
let releaseData;
const dataReleased = new Promise((done) => { releaseData = done; });
let dataHeld = false;
// Bytes the server has sent (headers and bodies), to tell what a visit transfers.
let bytesSent = 0;
// Once set, sw.js says another version (as after a new build of the page).
let nextVersion = false;

// Serves the page as web/serve.py does: its files only, the .br or .gz the build made where the
// browser takes it, Cache-Control: no-cache with an ETag (a file unchanged costs a 304).
function serve(dir) {
  const server = createServer(async (request, response) => {
    const send = (status, headers, body) => {
      const head = Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('');
      bytesSent += 17 + head.length + 2 + (body ? body.length : 0);
      response.writeHead(status, headers);
    };
    let path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    // Below /offline/ the page comes without its data, as over a connection that broke.
    const offline = path.startsWith('/offline/');
    if (offline) path = path.slice('/offline'.length);
    if (offline && extname(path) === '.data') {
      send(503, {});
      response.end();
      return;
    }
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir + sep) || !types[extname(file)]) {
      send(404, {});
      response.end();
      return;
    }
    try {
      const accepted = (request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
      let body;
      let encoding;
      for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!accepted.includes(name)) continue;
        try {
          body = readFileSync(file + suffix);
          encoding = name;
          break;
        } catch {
          // not made for this file
        }
      }
      if (!body) body = readFileSync(file);
      if (nextVersion && path === '/sw.js') {
        body = Buffer.from(readFileSync(file, 'utf8').replace(/(quill-block-puzzle-[0-9a-f]+)/, '$1-next'));
        encoding = undefined;
      }
      const tag = `"${createHash('sha1').update(body).digest('hex').slice(0, 20)}"`;
      const headers = { 'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding' };
      if (request.headers['if-none-match'] === tag) {
        send(304, headers);
        response.end();
        return;
      }
      Object.assign(headers, { 'Content-Type': types[extname(file)], 'Content-Length': body.length });
      if (encoding) headers['Content-Encoding'] = encoding;
      send(200, headers, body);
      if (extname(file) === '.data' && !dataHeld) {
        dataHeld = true;
        response.write(body.subarray(0, body.length >> 1));
        await dataReleased;
        response.end(body.subarray(body.length >> 1));
      } else {
        response.end(body);
      }
    } catch {
      if (!response.headersSent) send(404, {});
      response.end();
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
  // The page the steps below act on; the two-tab step points it at the second tab for a while.
  let page = await browser.newPage();
  // In front from the start: a page the browser takes for hidden draws no frames.
  await page.bringToFront();
  const watch = (tab) => {
    tab.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    tab.on('pageerror', (error) => problems.push(`uncaught exception: ${error.stack || error.message}`));
    tab.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
    tab.on('response', (response) => {
      if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
    });
  };
  watch(page);

  const state = () => page.evaluate(() => window.qbpTest.state());
  // Waits for `count` of the browser's animation frames: the game handles input and steps at each.
  const frames = (count) => page.evaluate((n) => new Promise((done) => {
    const next = () => (--n <= 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);
  const shot = async (name) => page.screenshot({ path: join(outputDir, `${name}.png`) });
  // The colours [r, g, b] of the page's pixels at `points` ({x, y} in CSS pixels), read from a
  // screenshot: what the browser shows, letterbox bars included.
  const pixels = async (points) => {
    const png = await page.screenshot({ encoding: 'base64' });
    return page.evaluate(async (data, at) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const scale = image.width / window.innerWidth;
      return at.map((p) => Array.from(
        context.getImageData(Math.floor(p.x * scale), Math.floor(p.y * scale), 1, 1).data.slice(0, 3)));
    }, png, points);
  };
  const near = (a, b) => Math.abs(a - b) <= 1;
  const firstFrame = async () => {
    try {
      await page.waitForFunction(() => window.qbpTest && window.qbpTest.firstFrameAt !== null,
                                 { timeout: kStartTimeoutMs, polling: 50 });
    } catch (error) {
      // Where the start stopped: the page's words, the runtime's pending dependencies, the game.
      const where = await page.evaluate(() => ({
        loading: document.getElementById('loading-text').textContent,
        dependencies: typeof runDependencies !== 'undefined' ? runDependencies : null,
        started: typeof Module !== 'undefined' && Module.calledRun === true,
        hidden: document.hidden,
        state: typeof Module !== 'undefined' && Module.calledRun ? window.qbpTest.state() : null,
      })).catch((e) => e.message);
      throw new Error(`no first frame: ${error.message}; ${JSON.stringify(where)}`);
    }
    return page.evaluate(() => window.qbpTest.firstFrameAt);
  };

  // 1. The loading bar while the data downloads (held half way by the server), then the first frame
  // of a fresh profile, which leads through the game's own loading screen to the tutorial. A player
  // past the tutorial (marked so, and the page reloaded) starts on an empty board with no score, the
  // frame filling the portrait page.
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const loading = await page.waitForFunction(() => {
    const bar = document.querySelector('#bar div');
    const filled = bar ? parseFloat(bar.style.width) : 0;
    return !document.getElementById('loading').hidden && filled > 0 && filled < 100 &&
           { filled, text: document.getElementById('loading-text').textContent };
  }, { timeout: kStartTimeoutMs, polling: 20 }).then((handle) => handle.jsonValue());
  await shot('0-loading');
  check(/Loading… \d+ %/.test(loading.text), `the loading bar says how far it is: "${loading.text}"`);
  releaseData();
  results.firstFrameMs = await firstFrame();
  await shot('1a-first-frame');
  check(await page.evaluate(() => document.getElementById('loading').hidden),
        'the loading bar is gone once the game draws');
  // The service worker registered after the first frame keeps every file of the page: the first
  // visit is done once it is active. What it transferred, the page's files and the worker's
  // revalidations of them, is at most 3 MB.
  await page.evaluate(() => navigator.serviceWorker.ready);
  results.firstVisitBytes = bytesSent;
  check(results.firstVisitBytes <= 3000000, `a first visit transfers at most 3 MB, not ${results.firstVisitBytes} bytes`);
  const screenIs = (name) => page.waitForFunction((n) => window.qbpTest.state().screen === n,
                                                  { timeout: kStartTimeoutMs, polling: 50 }, name);
  await screenIs('tutorial');
  await frames(30);
  await shot('1b-tutorial');
  await page.evaluate(() => window.qbpTest.finishTutorial());
  await page.reload();
  await firstFrame();
  await screenIs('game');
  await frames(30);
  const fresh = await state();
  await shot('1c-new-game');
  check(fresh.score === 0, `a new game starts with score 0, not ${fresh.score}`);
  check(/^[./]+$/.test(fresh.board || ''), `a new game starts on an empty board, not ${fresh.board}`);
  check(near(fresh.frame.x, 0) && near(fresh.frame.y, 0) && near(fresh.frame.width, kViewport.width) &&
        near(fresh.frame.height, kViewport.height),
        `the game's frame fills the portrait page: ${JSON.stringify(fresh.frame)}`);

  // Drags the planned block with `pointer` (the mouse, or a finger on the touch screen): down on
  // the block, up a little until it is picked up, then on to where the page says it lands on its
  // place, and let go there; `whileHeld` runs just before the release.
  const drag = async (pointer, whileHeld) => {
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
    await whileHeld();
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

  // Taps the node named `name` once it shows and has stood still for a few frames (a popup that
  // slides in has arrived).
  const tap = async (name) => {
    let at = {};
    for (let tries = 0; tries < 100; tries++) {
      const seen = await page.evaluate((n) => window.qbpTest.node(n), name);
      await frames(5);
      at = await page.evaluate((n) => window.qbpTest.node(n), name);
      if (seen.x !== undefined && near(seen.x, at.x) && near(seen.y, at.y)) break;
      at = {};
    }
    if (!check(at.x !== undefined, `"${name}" shows on the screen`)) throw new Error(`no ${name} to tap`);
    // A popup takes no tap until it has finished appearing, which a fade or a zoom in place does
    // without moving its buttons: a player's tap comes later than that.
    await frames(40);
    await page.mouse.click(at.x, at.y);
    await frames(5);
  };

  // 2. A held block dragged onto the board with the mouse; the frame times while it moves.
  const before = await state();
  await page.evaluate(() => {
    window.qbpFrameTimes = [];
    window.qbpRecording = true;
    const record = (time) => {
      window.qbpFrameTimes.push(time);
      if (window.qbpRecording) requestAnimationFrame(record);
    };
    requestAnimationFrame(record);
  });
  let frameTimes;
  const byMouse = await drag(mouse, async () => {
    frameTimes = await page.evaluate(() => { window.qbpRecording = false; return window.qbpFrameTimes; });
    await shot('2-dragging');
  });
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
  const byFinger = await drag(finger, () => shot('4-finger-dragging'));
  await page.waitForFunction((n) => window.qbpTest.state().score > n, { timeout: 10000 }, dropped.score)
    .catch(() => {});
  await frames(60);
  const touched = await state();
  await shot('4-finger-dropped');
  check(touched.score >= dropped.score + byFinger.grab.cells,
        `the finger's drop of ${byFinger.grab.cells} cells scores, from ${dropped.score} to ${touched.score}`);

  // Another tab in front hides the page: the game goes to the background, calls off a drag in
  // progress and is stored; in front again, it comes back to the foreground and draws.
  const lifted = await page.evaluate(() => window.qbpTest.grab());
  await page.mouse.move(lifted.x, lifted.y);
  await page.mouse.down();
  await frames(2);
  for (let i = 1; i <= 6; i++) {
    await page.mouse.move(lifted.x, lifted.y - 10 * i);
    await frames(1);
  }
  await frames(10);
  check((await state()).dragging, 'a block is held when the page is hidden');
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden, { timeout: 10000 });
  const hidden = await state();
  check(hidden.background, 'a hidden page puts the game in the background');
  check(!hidden.dragging, 'going to the background calls off the drag');
  check(await page.evaluate(() => window.qbpTest.whenSaved()), 'going to the background stores the game');
  await page.bringToFront();
  await other.close();
  await page.waitForFunction(() => !document.hidden, { timeout: 10000 });
  await page.mouse.up();
  await frames(30);
  const shown = await state();
  await shot('5-shown-again');
  check(!shown.background, 'the page in front again brings the game to the foreground');
  check(shown.framesDrawn > hidden.framesDrawn, 'the game draws again in the foreground');
  check(shown.board === touched.board && shown.score === touched.score,
        `the called-off drag left the board as it was: ${touched.board}, now ${shown.board}`);

  // The pause button reports to the page's analytics; Escape, the back key, reaches the game.
  const pause = await page.evaluate(() => window.qbpTest.pauseButton());
  await page.mouse.click(pause.x, pause.y);
  await frames(10);
  const events = await page.evaluate(() => JSON.parse(window.localStorage.getItem('qbp.analytics') || '[]'));
  check(events.some((e) => e.category === 'UX' && e.action === 'GameScene_Btn_Pause' && e.value === 1),
        `the pause button's event is in the page's analytics: ${JSON.stringify(events)}`);
  const beforeBack = await state();
  await page.keyboard.press('Escape');
  await frames(30);
  await shot('6-back-key');
  check((await state()).backKeys === beforeBack.backKeys + 1, 'Escape reaches the game as one back key');

  // Sharing: this browser has no share sheet, so the text goes to the clipboard and the page says
  // so; with a share sheet the text goes there. The game hears the outcome either way.
  const origin = new URL(url).origin;
  await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                                     'clipboard-sanitized-write']);
  const shareText = `I scored ${beforeBack.score} points!`;
  check(await page.evaluate(() => navigator.share === undefined), 'this headless browser has no share sheet');
  await page.evaluate(() => window.qbpTest.share());
  await page.waitForFunction(() => window.qbpTest.state().shared !== undefined, { timeout: 10000 });
  check((await state()).shared === true, 'the game hears that the text was copied');
  check(await page.evaluate(() => navigator.clipboard.readText()) === shareText,
        `the clipboard holds "${shareText}"`);
  const notice = await page.evaluate(() => window.qbpTest.toast());
  await shot('7-shared-to-clipboard');
  check(notice.title === 'Copied', `the game's toast says the text was copied: ${JSON.stringify(notice)}`);
  const sheet = await page.evaluate(async () => {
    const asked = [];
    navigator.share = (data) => { asked.push(data); return Promise.resolve(); };
    window.qbpTest.share();
    while (window.qbpTest.state().shared === undefined) await new Promise((done) => setTimeout(done, 10));
    delete navigator.share;
    return { asked, shared: window.qbpTest.state().shared };
  });
  check(sheet.shared === true && sheet.asked.length === 1 && sheet.asked[0].text === shareText &&
        sheet.asked[0].title === 'Quill Block Puzzle',
        `a share sheet gets the title and the text: ${JSON.stringify(sheet)}`);

  // A wide window letterboxes the portrait frame: centred at full height, with the game's background
  // art beside it, darkened as the desktop window darkens it (each channel at most 150 of 255).
  const wide = { width: 1280, height: 720, hasTouch: true };
  await page.setViewport(wide);
  await frames(30);
  const boxed = await state();
  await shot('8-letterboxed');
  const frameWidth = (wide.height * kViewport.width) / kViewport.height;
  check(near(boxed.frame.height, wide.height) && near(boxed.frame.y, 0) && near(boxed.frame.width, frameWidth) &&
        near(boxed.frame.x, (wide.width - frameWidth) / 2),
        `a wide page letterboxes the frame: ${JSON.stringify(boxed.frame)}`);
  const barPoints = [20, 160, wide.width - 160, wide.width - 20].flatMap((x) =>
    [40, wide.height / 2, wide.height - 40].map((y) => ({ x, y })));
  const [middle, ...bars] = await pixels([{ x: wide.width / 2, y: wide.height / 2 }, ...barPoints]);
  const black = (rgb) => rgb.every((c) => c <= 8);
  check(bars.every((rgb) => !black(rgb) && rgb.every((c) => c <= 151)),
        `the borders show the darkened art: ${JSON.stringify(bars)}`);
  check(!black(middle), `the game is drawn between them: ${middle}`);
  const kept = await state();

  // 3. A reload restores the board and the score. Launched in the wide window, the frame is the
  // widest portrait one the game lays out for (3:4), letterboxed.
  await page.reload();
  results.reloadFirstFrameMs = await firstFrame();
  await screenIs('game');
  await frames(30);
  const restored = await state();
  await shot('9-restored');
  check(near(restored.frame.height, wide.height) && near(restored.frame.width, (wide.height * 3) / 4),
        `launched in a wide page, the frame is 3:4: ${JSON.stringify(restored.frame)}`);
  check(restored.board === kept.board, `the reload restores the board ${kept.board}, not ${restored.board}`);
  check(restored.score === kept.score, `the reload restores the score ${kept.score}, not ${restored.score}`);
  // What the left page kept in localStorage is in IndexedDB once the new page has stored it.
  check(await page.evaluate(() => window.qbpTest.whenSaved()), 'the restored game is stored in IndexedDB');
  check(await page.evaluate(() => window.localStorage.getItem('qbp.unsaved-files') === null),
        'the copy kept while the page was left is dropped once IndexedDB holds it');

  // Two tabs of the page: the second runs nothing and reads no save while the first plays, and says
  // so, with a way to take the game over. Taking it over, the first tab stops and says where the game
  // went, and the second plays on from its board. The second tab's moves survive: the first, taking
  // the game back, shows them.
  const word = (tab) => tab.waitForFunction(() => !document.getElementById('ended').hidden &&
    document.getElementById('ended-text').textContent + ' / ' + document.getElementById('ended-reload').textContent,
  { timeout: kStartTimeoutMs, polling: 50 }).then((handle) => handle.jsonValue());
  const elsewhereWord = 'The game is open in another tab or window. / PLAY HERE';
  const first = page;
  const second = await browser.newPage();
  watch(second);
  await second.bringToFront();
  await second.goto(url, { waitUntil: 'domcontentloaded' });
  const waiting = await word(second);
  await second.screenshot({ path: join(outputDir, '9b-second-tab-waits.png') });
  check(waiting === elsewhereWord, `the second tab says the game is open elsewhere: "${waiting}"`);
  check(await second.evaluate(() => window.Module.calledRun !== true && window.qbpTest.tabLock() === 'elsewhere'),
        'the second tab runs no game while the first has it');
  await second.click('#ended-reload');
  const handedOver = await word(first);
  check(handedOver === elsewhereWord, `the first tab, handed over, says where the game went: "${handedOver}"`);
  page = second;
  await firstFrame();
  await screenIs('game');
  await frames(30);
  const takenOver = await state();
  check(takenOver.board === restored.board && takenOver.score === restored.score,
        `the second tab plays on from the first one's game: ${restored.board} ${restored.score}, ` +
        `got ${takenOver.board} ${takenOver.score}`);
  for (let i = 0; i < 2; i++) {
    await drag(mouse, async () => {});
    await frames(40);
  }
  const secondPlayed = await state();
  await page.evaluate(() => window.qbpTest.whenSaved());
  await shot('9c-second-tab-played');
  check(secondPlayed.score > takenOver.score, `the second tab's moves score: ${takenOver.score} -> ${secondPlayed.score}`);
  check((await first.evaluate(() => window.qbpTest.state())).screen === 'ended', 'the first tab runs its game no more');
  page = first;
  await page.bringToFront();
  await Promise.all([page.waitForNavigation({ waitUntil: 'domcontentloaded', timeout: 10000 }),
                     page.click('#ended-reload')]);
  await firstFrame();
  await screenIs('game');
  await frames(30);
  const takenBack = await state();
  await shot('9d-first-tab-took-back');
  check(takenBack.board === secondPlayed.board && takenBack.score === secondPlayed.score,
        `the second tab's moves survive: ${secondPlayed.board} ${secondPlayed.score}, ` +
        `the first tab shows ${takenBack.board} ${takenBack.score}`);
  const secondWord = await word(second);
  check(secondWord === elsewhereWord, `the second tab, handed over in turn, says so: "${secondWord}"`);
  await second.close();

  // The app can be installed: the manifest parses, with its names, icons and display, and Chromium
  // finds nothing against installing it.
  const devtools = await page.createCDPSession();
  const manifest = await devtools.send('Page.getAppManifest');
  const parsed = manifest.data ? JSON.parse(manifest.data) : {};
  check(manifest.errors.length === 0 && parsed.name === 'Quill Block Puzzle' && parsed.short_name &&
        parsed.display === 'standalone' && parsed.orientation === 'portrait' && parsed.start_url &&
        parsed.theme_color && parsed.background_color &&
        ['192x192', '512x512'].every((size) => parsed.icons.some((icon) => icon.sizes === size)),
        `the manifest parses with what an installed app needs: ${JSON.stringify(manifest)}`);
  const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `the page is installable: ${JSON.stringify(installabilityErrors)}`);

  // Offline: the service worker serves the page's files, so a reload without a connection plays, and
  // a move made then is in the saves at the next reload.
  await page.setOfflineMode(true);
  await page.reload();
  await firstFrame();
  await screenIs('game');
  await frames(30);
  const offlineStart = await state();
  check(offlineStart.board === takenBack.board, `offline, the saved game is there: ${offlineStart.board}`);
  await drag(mouse, async () => {});
  await frames(40);
  const offlinePlayed = await state();
  check(offlinePlayed.score > offlineStart.score, `a move offline scores: ${offlineStart.score} -> ${offlinePlayed.score}`);
  check(await page.evaluate(() => window.qbpTest.whenSaved()), 'the move made offline is stored');
  await page.reload();
  await firstFrame();
  await screenIs('game');
  await frames(30);
  const offlineKept = await state();
  await shot('9e-offline');
  check(offlineKept.board === offlinePlayed.board && offlineKept.score === offlinePlayed.score,
        `the move made offline is in the saved game: ${offlinePlayed.board}, after a reload ${offlineKept.board}`);
  await page.setOfflineMode(false);

  // A new version of the page (sw.js changed) installs while this one plays, and the game's toast says
  // it is ready; the next load takes it (the page loads again from it), and the old version's cache goes.
  nextVersion = true;
  await page.reload();
  await firstFrame();
  const newVersion = await page.waitForFunction(() => window.qbpTest.toast().title === 'A new version is ready' &&
    window.qbpTest.toast(), { timeout: 60000, polling: 50 }).then((handle) => handle.jsonValue(), () => ({}));
  await shot('9f-new-version');
  check(newVersion.title === 'A new version is ready', `the game says a new version is ready: ${JSON.stringify(newVersion)}`);
  await page.reload();
  let cacheNames = [];
  for (let tries = 0; tries < 100; tries++) {
    cacheNames = await page.evaluate(() => window.qbpTest && window.qbpTest.firstFrameAt !== null &&
      caches.keys()).catch(() => false);
    if (cacheNames && cacheNames.length === 1 && cacheNames[0].endsWith('-next')) break;
    await new Promise((done) => setTimeout(done, 100));
  }
  check(cacheNames && cacheNames.length === 1 && cacheNames[0].endsWith('-next'),
        `the next load runs the new version, whose cache is the only one: ${JSON.stringify(cacheNames)}`);
  await firstFrame();
  await screenIs('game');

  // 4. Played on until no held block fits: the continue offer's PLAY ON shows the video stand-in over
  // the game, which waits beneath it, and the game goes on with a fresh hand.
  await page.setViewport(kViewport);
  await frames(30);
  let moves = 0;
  while (moves < 100 && (await page.evaluate(() => window.qbpTest.grab())).x !== undefined) {
    await drag(mouse, async () => {});
    await frames(40);
    moves++;
  }
  await tap('btn_playon');
  const video = await page.waitForFunction(() => window.qbpTest.node('reward_video_screen').x !== undefined,
                                           { timeout: 10000 }).then(() => true, () => false);
  check(video, `after ${moves} moves, PLAY ON shows the video screen`);
  await shot('10-video');
  await page.waitForFunction(() => window.qbpTest.node('reward_video_screen').x === undefined,
                             { timeout: 30000 }).catch(() => {});
  await frames(60);
  const continued = await state();
  await shot('11-continued');
  check(continued.screen === 'game' && continued.gameOver === false &&
        (await page.evaluate(() => window.qbpTest.grab())).x !== undefined,
        `the watched video continues the game with a hand that fits: ${JSON.stringify(continued)}`);

  // Played on to the end (the continue is used): the summary, after the rate request where it comes.
  // Its share goes to the clipboard, and the toast that says so keeps clear of the summary's buttons,
  // the preview among them.
  moves = 0;
  while (moves < 100 && (await page.evaluate(() => window.qbpTest.grab())).x !== undefined) {
    await drag(mouse, async () => {});
    await frames(40);
    moves++;
  }
  await page.waitForFunction(() => window.qbpTest.node('btn_preview').x !== undefined ||
                                   window.qbpTest.node('btn_rate_close').x !== undefined, { timeout: 30000 });
  if ((await page.evaluate(() => window.qbpTest.node('btn_rate_close'))).x !== undefined) await tap('btn_rate_close');
  await tap('btn_share');
  const copied = await page.waitForFunction(() => window.qbpTest.toast().title === 'Copied' && window.qbpTest.toast(),
                                            { timeout: 10000 }).then((handle) => handle.jsonValue(), () => ({}));
  await frames(12);
  await shot('11b-summary-toast');
  const summaryButtons = {};
  for (const name of ['btn_preview', 'btn_replay', 'btn_share', 'btn_rank', 'btn_rate'])
    summaryButtons[name] = await page.evaluate((n) => window.qbpTest.node(n), name);
  const covered = Object.entries(summaryButtons).filter(([, box]) => box.x !== undefined &&
    box.left < copied.right && copied.left < box.right && box.top < copied.bottom && copied.top < box.bottom);
  check(copied.title === 'Copied' && summaryButtons.btn_preview.x !== undefined && covered.length === 0,
        `the summary's toast covers none of its buttons: ${JSON.stringify({ copied, covered })}`);
  await tap('btn_replay');
  await screenIs('game');
  await frames(30);

  // 5. The quit: the music switched off in the pause popup, home to the menu, the back key, YES. A page
  // cannot close its tab, so the game ends on the page's word with a reload button; the settings are
  // in the browser's storage (IndexedDB) by then, and the reload brings the game back with them.
  // The settings entries in the store file IndexedDB holds for the page.
  const storedSettings = () => page.evaluate(() => new Promise((done, fail) => {
    const opened = indexedDB.open('/data');
    opened.onerror = () => fail(opened.error);
    opened.onsuccess = () => {
      const db = opened.result;
      const read = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/store.kv');
      read.onerror = () => fail(read.error);
      read.onsuccess = () => {
        db.close();
        const text = read.result ? new TextDecoder().decode(read.result.contents) : '';
        done(Object.fromEntries(text.split('\n').filter((line) => line.includes('\t'))
          .map((line) => line.split('\t'))));
      };
    };
  }));
  const musicOff = btoa('0');
  // The replayed game's board, once its screen has come in.
  await page.waitForFunction(() => window.qbpTest.state().board !== undefined, { timeout: 10000 }).catch(() => {});
  const beforeQuit = await state();
  await tap('btn_pause_new');
  await tap('btn_pause_music');
  check((await state()).music === false, 'the pause popup switched the music off');
  await tap('btn_pause_home');
  await screenIs('menu');
  await page.evaluate(() => window.qbpTest.whenSaved());
  check((await storedSettings()).can_play_music !== musicOff,
        'a switch reaches the browser\'s storage only at a write-out, such as the quit');
  await frames(30);
  await page.keyboard.press('Escape');
  await tap('quit_yes');
  await screenIs('ended');
  const endedSaid = await page.waitForFunction(() => !document.getElementById('ended').hidden &&
    document.getElementById('ended').innerText, { timeout: 10000 }).then((handle) => handle.jsonValue());
  check(/The game has ended\. Reload the page to play again\.\s+RELOAD/.test(endedSaid),
        `the page says that the game has ended and offers a reload: "${endedSaid}"`);
  check(await page.waitForFunction(() => ['ended-panel', 'ended-box', 'ended-reload'].every((id) =>
    document.getElementById(id).classList.contains('pictured')) &&
    document.getElementById('ended').classList.contains('game-font'), { timeout: 10000 }).then(() => true, () => false),
        'the page\'s word is drawn with the game\'s panel, text box, button and font');
  await shot('12-ended');
  check(await page.evaluate(() => window.qbpTest.whenSaved()), 'the end of the game is stored');
  check((await storedSettings()).can_play_music === musicOff,
        'the browser\'s storage holds the settings the quit wrote (the music off)');
  // The button has the focus, and the keys are the page's again: Enter presses it.
  check(await page.evaluate(() => document.activeElement.id === 'ended-reload'), 'RELOAD has the focus');
  await Promise.all([page.waitForNavigation({ waitUntil: 'domcontentloaded', timeout: 10000 }),
                     page.keyboard.press('Enter')]);
  await firstFrame();
  await screenIs('game');
  await frames(30);
  const again = await state();
  await shot('13-after-end-reloaded');
  check(again.music === false, 'the reloaded game keeps the music off');
  check(again.board === beforeQuit.board && again.score === beforeQuit.score,
        `the reloaded game is the one left: ${beforeQuit.board} ${beforeQuit.score}, now ${again.board} ${again.score}`);

  // A page whose data cannot be downloaded says so on its loading screen (its errors are expected).
  const offline = await browser.newPage();
  await offline.goto(url.replace('/index.html', '/offline/index.html'), { waitUntil: 'domcontentloaded' });
  const said = await offline.waitForFunction(() => document.getElementById('loading-text').dataset.failed &&
                                                   document.getElementById('loading-text').textContent,
                                             { timeout: kStartTimeoutMs, polling: 50 })
    .then((handle) => handle.jsonValue());
  await offline.screenshot({ path: join(outputDir, '14-offline.png') });
  check(said === 'The game could not be downloaded. Check the connection, then reload the page.',
        `a failed download is said on the loading screen: "${said}"`);
  await offline.close();
} catch (error) {
  problems.push(`the test stopped: ${error.message}`);
} finally {
  releaseData();
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

writeFileSync(join(outputDir, 'results.json'), JSON.stringify(results, null, 2) + '\n');
console.log(`a first visit transferred ${results.firstVisitBytes} bytes (page, script, WebAssembly, data, ` +
            `manifest, icons and the service worker's revalidations)`);
console.log(`first frame ${results.reloadFirstFrameMs?.toFixed(0)} ms after a reload's navigation (the whole ` +
            `page fetched again; ${results.firstFrameMs?.toFixed(0)} ms on the first visit, whose download ` +
            `the test holds half way for the loading bar); while dragging ` +
            `${results.dragBusyMsPerFrame?.toFixed(2)} ms of work a frame, frame interval median ` +
            `${results.dragFrameIntervalMs?.median?.toFixed(1)} ms, 95th percentile ` +
            `${results.dragFrameIntervalMs?.p95?.toFixed(1)} ms`);
console.log(`screenshots in ${outputDir}`);
for (const problem of problems) console.log(`FAIL: ${problem}`);
console.log(problems.length === 0 ? 'web: 1 passed, 0 failed' : 'web: 0 passed, 1 failed');
process.exit(problems.length === 0 ? 0 : 1);
