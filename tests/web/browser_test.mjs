#!/usr/bin/env node
// The browser test of the web build: Debian's Chromium, headless, driven by playwright-core on
// a phone-sized touch screen. It serves build-web/ on a loopback port, loads the page and reads
// the game through its state hook, window.dicetower.state(). Checks, in order: a non-blank
// first frame; a tap at a block the dice allow takes it, and a reload right after that paid
// move keeps its coins; taps play the first level to a win; a reload keeps the level and the
// coins (IndexedDB); the settings gear's toggles switch the music, the sounds and the
// vibration off and on, Web Audio starts on a touch and rests while the page is hidden, and a
// reload keeps the settings; no console error on the way.
//   node tests/web/browser_test.mjs   (DICETOWER_CHROMIUM: the browser, else chromium on PATH)
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { startServer } from "../../scripts/serve-web.mjs";
import { decodePng } from "./png.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const { chromium } = createRequire(join(root, "web/package.json"))("playwright-core");

// The sky the camera clears to (#8fbddb); a frame of only this is blank.
const SKY = [0x8f, 0xbd, 0xdb];

function findChromium() {
  const named = process.env.DICETOWER_CHROMIUM;
  if (named) return named;
  for (const dir of (process.env.PATH || "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"])
      if (existsSync(join(dir, name))) return join(dir, name);
  throw new Error("no chromium on PATH; run scripts/install-deps.sh or set DICETOWER_CHROMIUM");
}

const state = (page) => page.evaluate(() => window.dicetower.state());

// Polls the state hook until `ready(state)` holds; returns that state.
async function waitForState(page, ready, what, timeoutMs = 120000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await page.evaluate(() => (window.dicetower ? window.dicetower.state() : null));
    if (last && ready(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
}

const playable = (s) => s.state === "Gameplay" && !s.inputLocked && s.blocks.length > 0;
const saved = (s) => s.storage.started > 0 && !s.storage.busy && s.storage.finished >= s.storage.started;

const ended = (s) => s.state === "GameOverWin" || s.state === "GameOverLose";

const button = (s, name) => s.buttons.find((b) => b.name === name);

// Taps the named button once it takes taps, then waits until `done(state)` holds.
async function tapButton(page, name, done, what) {
  const s = await waitForState(page, (s) => button(s, name), `the button ${name}`, 20000);
  await page.waitForTimeout(400);  // past the screens' double-tap lock
  const b = button(await state(page), name) || button(s, name);
  await page.touchscreen.tap(b.x, b.y);
  return waitForState(page, done, what, 20000);
}

// Makes the page look hidden (or shown again) as a switched-away tab does.
const setHidden = (page, hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
  Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
  document.dispatchEvent(new Event("visibilitychange"));
}, hidden);

// Taps the first safe block the dice allow (else any) and waits until it has left the tower.
async function tapAllowedBlock(page) {
  const before = await waitForState(page, playable, "a playable tower");
  return tapBlockOf(page, before);
}

async function tapBlockOf(page, before) {
  const block = before.blocks.find((b) => b.safe) || before.blocks[0];
  if (process.env.DICETOWER_TEST_VERBOSE)
    console.log(`  tap ${JSON.stringify(block)} of ${before.blocks.length}, standing ${before.blocksStanding}`);
  await page.touchscreen.tap(block.x, block.y);
  return waitForState(
    page,
    (s) => s.blocksStanding === before.blocksStanding - 1 || s.state !== "Gameplay",
    `the block at ${Math.round(block.x)},${Math.round(block.y)} to go`,
    20000,
  );
}

// Taps allowed blocks until the level ends; returns the final state.
async function playOut(page) {
  for (let move = 0; move < 80; move++) {
    const s = await waitForState(page, (s) => playable(s) || ended(s), "a playable tower or the end");
    if (ended(s)) return s;
    await tapBlockOf(page, s);
  }
  throw new Error("the level did not end after 80 moves");
}

const tests = [
  ["the page loads and shows a non-blank frame", async ({ page, url }) => {
    await page.goto(url);
    await waitForState(page, playable, "the first level");
    await page.waitForTimeout(500);
    const shot = decodePng(await page.screenshot({ type: "png" }));
    let drawn = 0;
    const colours = new Set();
    const n = shot.width * shot.height;
    for (let i = 0; i < n; i++) {
      const p = shot.pixels.subarray(i * shot.channels, i * shot.channels + 3);
      if (Math.abs(p[0] - SKY[0]) + Math.abs(p[1] - SKY[1]) + Math.abs(p[2] - SKY[2]) > 24) drawn++;
      if (i % 7 === 0) colours.add((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
    if (drawn < n * 0.05) throw new Error(`only ${drawn} of ${n} pixels differ from the sky`);
    if (colours.size < 16) throw new Error(`only ${colours.size} colours on screen`);
    const cover = await page.evaluate(() => document.getElementById("cover").classList.contains("gone"));
    if (!cover) throw new Error("the loading screen is still up");
  }],
  ["a tap at a block the dice allow takes it", async ({ page }) => {
    const before = await waitForState(page, playable, "a playable tower");
    const after = await tapAllowedBlock(page);
    if (after.blocksStanding !== before.blocksStanding - 1)
      throw new Error(`blocks standing went from ${before.blocksStanding} to ${after.blocksStanding}`);
  }],
  ["a reload mid-level right after a paid move keeps its coins", async ({ page }) => {
    const before = await waitForState(page, playable, "a playable tower");
    const after = await tapAllowedBlock(page);
    if (after.coins <= before.coins)
      throw new Error(`the move paid nothing: coins ${before.coins} then ${after.coins}`);
    // No wait for the level to end or for the game to quit: the move's own save must do.
    await waitForState(page, saved, "the move's save to reach IndexedDB", 20000);
    await page.reload();
    const back = await waitForState(page, (s) => s.state === "Gameplay", "the game after the reload");
    if (back.coins !== after.coins || back.level !== before.level)
      throw new Error(`after the move: level ${before.level}, coins ${after.coins}; ` +
                      `after the reload: level ${back.level}, coins ${back.coins}`);
  }],
  ["taps play the first level to a win, which is saved", async ({ page }) => {
    // The careful player takes safe blocks only, yet a throw can leave none in sight; a fallen
    // tower is played again (a reload restarts the level), a few times at most.
    for (let attempt = 1; ; attempt++) {
      const end = await playOut(page);
      if (end.state === "GameOverWin") {
        if (end.level !== 1) throw new Error(`the level after the win is ${end.level}, not 1`);
        break;
      }
      if (attempt === 3) throw new Error(`the level ended in ${end.state} ${attempt} times`);
      console.log(`  the level ended in ${end.state}; again`);
      await page.reload();
    }
    await waitForState(page, saved, "the save to reach IndexedDB", 20000);
  }],
  ["a reload keeps the level and the coins", async ({ page }) => {
    const before = await state(page);
    await page.reload();
    const after = await waitForState(page, (s) => s.state === "Gameplay", "the game after the reload");
    if (after.level !== before.level || after.coins !== before.coins)
      throw new Error(`before: level ${before.level}, coins ${before.coins}; ` +
                      `after: level ${after.level}, coins ${after.coins}`);
  }],
  ["the gear's toggles switch each output off and on, and a reload keeps them", async ({ page }) => {
    const open = (s) => button(s, "MusicToggle") && button(s, "SoundToggle") && button(s, "HapticsToggle");
    let s = await tapButton(page, "SettingsButton", open, "the settings panel");
    if (button(s, "SettingsButton")) throw new Error("the gear still takes taps under the panel");
    if (s.blocks.length) throw new Error("blocks take taps under the panel");
    s = await waitForState(page, (s) => s.audio && s.audio.state === "running", "Web Audio after a touch", 10000);
    if (!s.audio.music || !s.settings.music) throw new Error(`no music: ${JSON.stringify(s.audio)}`);
    s = await tapButton(page, "MusicToggle", (s) => !s.settings.music && !s.audio.music, "the music off");
    s = await tapButton(page, "SoundToggle", (s) => !s.settings.sound, "the sounds off");
    const plays = s.audio.plays;
    s = await tapButton(page, "HapticsToggle", (s) => !s.settings.haptics, "the vibration off");
    if (s.audio.plays !== plays) throw new Error("a button was heard with the sounds off");
    await waitForState(page, saved, "the settings to reach IndexedDB", 20000);

    await page.reload();
    s = await waitForState(page, (s) => s.state === "Gameplay" && s.audio, "the game after the reload");
    if (s.settings.music || s.settings.sound || s.settings.haptics)
      throw new Error(`the settings after the reload: ${JSON.stringify(s.settings)}`);
    s = await tapButton(page, "SettingsButton", open, "the settings panel again");
    s = await waitForState(page, (s) => s.audio.state === "running", "Web Audio after a touch", 10000);
    if (s.audio.music) throw new Error("the music plays though it was switched off");
    s = await tapButton(page, "SoundToggle", (s) => s.settings.sound, "the sounds on");
    s = await tapButton(page, "HapticsToggle", (s) => s.settings.haptics && s.audio.plays > 0,
                        "the vibration on, its tap heard");
    s = await tapButton(page, "MusicToggle", (s) => s.settings.music && s.audio.music, "the music on");

    await setHidden(page, true);
    await waitForState(page, (s) => s.audio.state === "suspended", "Web Audio resting while hidden", 10000);
    await setHidden(page, false);
    await waitForState(page, (s) => s.audio.state === "running", "Web Audio back when shown", 10000);
    await tapButton(page, "SettingsClose", (s) => button(s, "SettingsButton") && !button(s, "MusicToggle"),
                    "the panel closed");
    await waitForState(page, saved, "the settings to reach IndexedDB", 20000);
  }],
];

async function main() {
  const { server, url } = await startServer(join(root, "build-web"), 0);
  const profile = mkdtempSync(join(tmpdir(), "dicetower-chromium-"));
  const errors = [];
  let context;
  let passed = 0, failed = 0;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(),
      headless: true,
      // Chromium's sandbox cannot start as root; Playwright then passes --no-sandbox itself.
      chromiumSandbox: process.getuid() !== 0,
      args: [
        "--use-angle=swiftshader", "--enable-unsafe-swiftshader", // WebGL 2 without a GPU
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--no-first-run", "--disable-quic",
      ],
      viewport: { width: 390, height: 844 },
      deviceScaleFactor: 2,
      isMobile: true,
      hasTouch: true,
    });
    const page = context.pages()[0] || (await context.newPage());
    page.on("console", (m) => { if (m.type() === "error") errors.push(`console: ${m.text()}`); });
    page.on("pageerror", (e) => errors.push(`page: ${e.message}`));
    let broken = false;
    for (const [name, run] of tests) {
      if (broken) {
        console.log(`not ok - ${name} (skipped after an earlier failure)`);
        failed++;
        continue;
      }
      const started = Date.now();
      try {
        await run({ page, url });
        console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        passed++;
      } catch (error) {
        console.log(`not ok - ${name}: ${error.message}`);
        failed++;
        broken = true;
      }
    }
    const name = "the console shows no error";
    if (errors.length === 0) {
      console.log(`ok - ${name}`);
      passed++;
    } else {
      console.log(`not ok - ${name}:\n  ${errors.join("\n  ")}`);
      failed++;
    }
  } finally {
    if (context) await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`not ok - the browser test could not run: ${error.message}`);
  console.log("0 passed, 1 failed");
  process.exit(1);
});
