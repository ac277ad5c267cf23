// The web build in Debian's headless Chromium, driven by real pointer events (mouse and touch) through
// the state the page exposes (the driver's snapshot). Run by tests/web/run.sh, which builds what it needs.
//
//   MELDHEAP_SITE     the built site (build/web/site)
//   MELDHEAP_NATIVE   the native game, for the reference screenshot
//   MELDHEAP_OUT      where pictures and figures are written
//   PLAYWRIGHT        playwright-core's folder
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../scripts/web-serve.mjs';

const site = process.env.MELDHEAP_SITE;
const native = process.env.MELDHEAP_NATIVE;
const out = process.env.MELDHEAP_OUT;
const { chromium } = await import(join(process.env.PLAYWRIGHT, 'index.mjs'));
mkdirSync(out, { recursive: true });

const MAX_DOWNLOAD = 5 * 1000 * 1000;  // bytes as served, compressed
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const figures = {};

// One page of the game with its console kept, and pointer helpers that land on points of the
// snapshot (drawable pixels, origin top-left).
class GamePage {
  // audio: 'suspended' (until the first press, as a browser on a desktop or a phone has it; headless
  // Chromium would let any page play at once) or 'none' (a browser without Web Audio).
  static async open(browser, url, contextOptions, pointer, audio = 'suspended') {
    const context = await browser.newContext(contextOptions);
    await context.addInitScript((audio) => {
      if (audio === 'none') {
        delete window.AudioContext;
        delete window.webkitAudioContext;
        return;
      }
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(options) {
          super(options);
          this.suspend();
        }
      };
    }, audio);
    const page = await context.newPage();
    const game = new GamePage(context, page, pointer);
    await game.goto(url);
    return game;
  }

  constructor(context, page, pointer) {
    this.context = context;
    this.page = page;
    this.pointer = pointer;
    this.lines = [];
    this.pageErrors = [];
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.pageErrors.push(e.message));
  }

  async goto(url) {
    const started = Date.now();
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.meldheap && window.meldheap.firstFrameAt(), null,
                                    { timeout: 90000 });
    this.firstFrameMs = await this.page.evaluate(() => window.meldheap.firstFrameAt());
    this.loadMs = Date.now() - started;
  }

  state() { return this.page.evaluate(() => window.meldheap.state()); }

  async until(what, predicate, seconds) {
    const end = Date.now() + seconds * 1000;
    let s;
    while (Date.now() < end) {
      s = await this.state();
      if (s && predicate(s)) return s;
      await sleep(100);
    }
    assert.fail(`waited ${seconds} s for ${what}; last state: view ${s && s.view}, state ${s && s.state}, ` +
                `popups ${JSON.stringify(s && s.popups)}`);
  }

  async toPage(point) {
    const s = await this.state();
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return { x: r.left + point.x * r.width / s.screen.width, y: r.top + point.y * r.height / s.screen.height };
  }

  // A press as a finger or a mouse makes it: down, held for a few frames, up.
  async tap(point) {
    const p = await this.toPage(point);
    if (this.pointer === 'touch') {
      this.cdp ??= await this.context.newCDPSession(this.page);
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
      await sleep(70);
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } else {
      await this.page.mouse.move(p.x, p.y);
      await this.page.mouse.down();
      await sleep(70);
      await this.page.mouse.up();
    }
  }

  // Presses the button bound to a command once it can be reached (a dialog may still be opening).
  async press(command) {
    const end = Date.now() + 5000;
    let point;
    for (;;) {
      point = await this.page.evaluate((c) => window.meldheap.buttonPoint(c), command);
      if ((point && point.x !== undefined) || Date.now() > end) break;
      await sleep(100);
    }
    const s = await this.state();
    assert.ok(point && point.x !== undefined,
              `${command}: ${JSON.stringify(point)}; view ${s.view}, popups ${JSON.stringify(s.popups)}`);
    await this.tap(point);
  }

  // Closes whatever dialogs the menu opened by itself (the daily sign-in, say) through their close buttons.
  async closeDialogs() {
    await sleep(2000);  // the menu opens them a moment after it shows
    for (let i = 0; i < 6; ++i) {
      const s = await this.state();
      if ((s.popups || []).length === 0) return;
      const close = (s.buttons || []).find((b) => /Close$/.test(b));
      assert.ok(close, `no close button for ${JSON.stringify(s.popups)}`);
      await this.press(close);
      await sleep(600);
    }
  }

  async canvasBox() {
    return this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const b = c.getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height, drawW: c.width, drawH: c.height,
               pageW: innerWidth, pageH: innerHeight };
    });
  }

  audioState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  }

  async storageIdle() {
    await this.page.waitForFunction(() => window.meldheap.storage().idle(), null, { timeout: 10000 });
  }

  count(part) { return this.lines.filter((l) => l.includes(part)).length; }
}

// A new player: the rules, the nine guided taps (the first tile still on the table), level 1 opening
// with its rules.
async function playTutorial(game) {
  let s = await game.until('the rules', (s) => (s.popups || []).includes('RULE'), 30);
  assert.equal(s.data.GameGuide_1, true);
  await sleep(500);
  await game.press('RuleClose');
  await game.until('play', (s) => s.state === 'GAME', 10);
  for (let step = 1; step <= 9; ++step) {
    s = await game.state();
    assert.equal(s.guide.index, step);
    for (let attempt = 0; attempt < 3 && s.guide.index === step; ++attempt) {
      const next = s.heap.find((t) => t.state === 'NORMAL' && t.tappable);
      assert.ok(next, `step ${step}: no tile to tap`);
      await game.tap(next);
      const moved = Date.now() + 1500;
      do {
        await sleep(100);
        s = await game.state();
      } while (s.guide.index === step && (s.popups || []).length === 0 && Date.now() < moved);
      if ((s.popups || []).includes('RULE')) break;
    }
    assert.ok(s.guide.index !== step || step === 9, `step ${step}: the tap did not reach the tile`);
    await sleep(400);
  }
  s = await game.until('level 1 with its rules', (s) => (s.popups || []).includes('RULE'), 20);
  assert.equal(s.data.Level, 1);
  assert.equal(s.data.Level_Lv, 1);
  assert.equal(s.data.GameGuide_1, false);
  assert.ok(s.heap.length > 0);
  return s;
}

// Mean and spread of the difference between two pictures of the same size, worked out in the page.
async function comparePictures(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const load = (src) => new Promise((done) => { const i = new Image(); i.onload = () => done(i); i.src = src; });
    const pixels = async (src) => {
      const img = await load(src);
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, data: g.getImageData(0, 0, img.width, img.height).data };
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.w !== q.w || p.h !== q.h) return { size: `${p.w}x${p.h} vs ${q.w}x${q.h}` };
    let sum = 0, within = 0;
    const n = p.w * p.h;
    for (let i = 0; i < p.data.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(p.data[i + k] - q.data[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst <= 8) ++within;
    }
    return { mean: sum / (3 * n), within8: within / n };
  }, [a, b]);
}

test('the web build in headless Chromium', { timeout: 600000 }, async (t) => {
  const server = await serve(site, 0);
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
  });
  try {
    let desktop;
    await t.test('a desktop page loads small, letterboxed at the phone aspect, audio waiting for a touch', async () => {
      desktop = await GamePage.open(browser, server.url, { viewport: { width: 1280, height: 800 } }, 'mouse');
      await desktop.until('the rules', (s) => (s.popups || []).includes('RULE'), 30);
      figures.downloadBytes = server.sentBytes();
      figures.firstFrameMs = Math.round(desktop.firstFrameMs);
      assert.ok(figures.downloadBytes <= MAX_DOWNLOAD, `download ${figures.downloadBytes} bytes`);
      const box = await desktop.canvasBox();
      assert.equal(box.height, 800);
      assert.ok(Math.abs(box.width - 450) <= 1, `canvas ${box.width} wide`);
      assert.ok(Math.abs(box.left - (1280 - box.width) / 2) <= 1, 'centred');
      assert.deepEqual([box.drawW, box.drawH], [Math.round(box.width), 800]);
      assert.equal(await desktop.audioState(), 'suspended');
    });

    await t.test('the tutorial plays by mouse into level 1; audio starts on the first press', async () => {
      await playTutorial(desktop);
      assert.equal(await desktop.audioState(), 'running');
      await desktop.press('RuleClose');
      await desktop.until('level 1', (s) => s.state === 'GAME', 10);
      const a = await desktop.state();
      const started = Date.now();
      await sleep(3000);
      const b = await desktop.state();
      figures.fps = Math.round(((b.frame - a.frame) * 1000) / (Date.now() - started));
      await desktop.page.screenshot({ path: join(out, 'level1-desktop.png') });
    });

    await t.test('the canvas follows a resize', async () => {
      await desktop.page.setViewportSize({ width: 400, height: 900 });
      await sleep(500);
      const box = await desktop.canvasBox();
      assert.equal(Math.round(box.width), 400);
      assert.equal(Math.round(box.height), 900);
      const s = await desktop.state();
      assert.deepEqual([s.screen.width, s.screen.height], [400, 900]);
      await desktop.page.setViewportSize({ width: 1280, height: 800 });
    });

    await t.test('a reload keeps the progress and the level in play', async () => {
      await desktop.storageIdle();
      await desktop.goto(server.url);
      const s = await desktop.until('the level back under its prompt', (s) => s.resume && s.resume.prompting, 30);
      assert.equal(s.view, 'GAME');
      assert.equal(s.data.Level, 1);
      assert.equal(s.data.GameGuide_1, false);
      await desktop.press('ResumeGame');
      await desktop.until('play', (s) => s.state === 'GAME', 10);
      await desktop.press('Setting');
      await sleep(600);
      await desktop.press('Home');
      await desktop.until('the menu', (s) => s.view === 'MENU', 30);
    });

    await t.test('a failed save is logged and shown once, and the next good one is told', async () => {
      const g = desktop;
      await g.closeDialogs();
      await g.page.evaluate(() => {
        window.realSyncfs = FS.syncfs;
        FS.syncfs = (populate, done) => setTimeout(() => done(new Error('QuotaExceededError')), 0);
      });
      await g.press('Setting');
      await sleep(600);
      await g.press('MusicOff');
      await g.until('a copy', () => true, 1);
      await g.storageIdle();
      await g.press('MusicOn');
      await sleep(300);
      await g.storageIdle();
      assert.equal(g.count('saving to the browser\'s storage (IndexedDB) failed: QuotaExceededError'), 1);
      const notice = await g.page.evaluate(() => {
        const n = document.getElementById('notice');
        return { shown: getComputedStyle(n).display !== 'none', text: n.textContent };
      });
      assert.ok(notice.shown && notice.text.includes('Progress cannot be saved'), JSON.stringify(notice));
      await g.page.evaluate(() => { FS.syncfs = window.realSyncfs; });
      await g.press('MusicOff');
      await sleep(300);
      await g.storageIdle();
      assert.equal(g.count('the saved game is in the browser\'s storage again'), 1);
    });

    await t.test('the tutorial plays by touch on a phone-shaped page that it fills', async () => {
      const phone = await GamePage.open(browser, server.url, {
        // Narrower than 9:16, as phones are; small, as software rendering at twice the pixels is slow.
        viewport: { width: 300, height: 650 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
      }, 'touch');
      const box = await phone.canvasBox();
      assert.deepEqual([Math.round(box.width), Math.round(box.height)], [300, 650]);
      assert.deepEqual([box.drawW, box.drawH], [600, 1300]);
      await playTutorial(phone);
      assert.equal(await phone.audioState(), 'running');
      assert.deepEqual(phone.pageErrors, []);
      await phone.context.close();
    });

    await t.test('a frame matches the native build\'s; without Web Audio the game plays silent', async () => {
      const dir = mkdtempSync(join(tmpdir(), 'meldheap-web-'));
      try {
        // Level 1 poured and its rules opening: the scene, the canvas and the text, frame for frame.
        const frames = 240;
        const reference = join(out, 'native.png');
        execFileSync(native, ['--screenshot', reference, '--frames', String(frames), '--window', '360x640',
                              '--seed', '7', '--level', '1', '--data-dir', dir],
                     { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', MESA_SHADER_CACHE_DISABLE: 'true' },
                       stdio: ['ignore', 'ignore', 'pipe'] });
        // Without Web Audio the game plays silent and says so once.
        const page = await GamePage.open(browser, `${server.url}?seed=7&level=1&screenshot=1&frames=${frames}`,
                                         { viewport: { width: 360, height: 640 } }, 'mouse', 'none');
        // Every frame is drawn on the way, at whatever pace software rendering manages on a busy machine.
        await page.until('the held frame', (s) => s.held, 240);
        const web = join(out, 'web.png');
        await page.page.locator('#canvas').screenshot({ path: web });
        const toUrl = (f) => 'data:image/png;base64,' + readFileSync(f).toString('base64');
        const d = await comparePictures(page.page, toUrl(reference), toUrl(web));
        figures.screenshot = d;
        assert.ok(d.mean !== undefined, d.size);
        assert.ok(d.mean <= 3 && d.within8 >= 0.97, `mean ${d.mean.toFixed(2)} levels, ` +
                  `${(100 * d.within8).toFixed(1)} % of pixels within 8`);
        assert.equal(page.count('audio: no sound device'), 1);
        assert.deepEqual(page.pageErrors, []);
        await page.context.close();
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
    });

    await t.test('no character was missing from the packed fonts', () => {
      assert.equal(desktop.count('no font has'), 0);
      assert.deepEqual(desktop.pageErrors, []);
    });
  } finally {
    writeFileSync(join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    console.log('web figures: ' + JSON.stringify(figures));
    await browser.close();
    server.server.close();
  }
});
