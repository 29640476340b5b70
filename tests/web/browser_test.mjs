#!/usr/bin/env node
// The browser test of the web build: Debian's Chromium, headless, driven by playwright-core on
// a phone-sized touch screen. It serves build-web/ on a loopback port, loads the page and reads
// the game through its state hook, window.dicetower.state(). Checks, in order: the server sends
// the build's compressed copies; the first tap is taken within 1.5 s of navigation (1 s is the
// aim, printed); a non-blank first frame; a tap at a block the dice allow takes
// it, and so is the first tap the hook allows after every move; a reload right after a paid
// move keeps its coins; taps play the first level to a
// win; a reload keeps the level and the coins (IndexedDB); at 320x568, 390x844, 820x1180 and
// a landscape 844x390 the HUD's buttons and the blocks lie inside the window, apart (in
// landscape every tap target 44 px from every other, and a level is won there); the settings gear's toggles switch
// the music, the sounds and the vibration off and on, Web Audio starts on a touch and rests
// while the page is hidden, and a reload keeps the settings; damaged stored records are set
// aside and the next win is kept; so is the win after the site's storage is cleared mid-level,
// and after it is cleared right after the win's save; a full store shows its notice, and the
// win is there after a reopen (the second store) and once space returns (a retry);
// a record with a broken time put in mid-level stops no save; a second tab waits while the
// first plays and goes on from its progress; the keyboard alone wins the first level of a
// fresh profile, and the live region announces the win; offline after one visit, a reload
// plays a level to a win that is saved; a new build's page replaces the cached one on the next
// visit; with reduced motion a level plays to its win with no decorative tween or particle
// running, and moves again once the system's setting changes; a browser in French gets the
// game and the page (the canvas's accessible name too) in French, the settings' language row
// switches to German at once (the canvas's name too) and a reload keeps German; no console
// error on the way.
//   node tests/web/browser_test.mjs   (DICETOWER_CHROMIUM: the browser, else chromium on PATH)
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { get } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { launchPhone } from "../../scripts/headless-chromium.mjs";
import { startServer } from "../../scripts/serve-web.mjs";
import { firstTakenTapMs } from "../../scripts/web-first-tap.mjs";
import { closestBlocks, layoutFaults, layoutSizes } from "../../scripts/web-layout.mjs";
import { makeServiceWorker, OFFLINE_FILES } from "../../scripts/make-service-worker.mjs";
import { decodePng } from "./png.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

// The sky the camera clears to (#8fbddb); a frame of only this is blank.
const SKY = [0x8f, 0xbd, 0xdb];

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

// Console errors a test causes on purpose (the game's own lines about damage it found).
const expectedErrors = [];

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

// Taps the block the built-in player would pull (else a safe one, else any the dice allow)
// and waits until it has left the tower.
async function tapAllowedBlock(page) {
  const before = await waitForState(page, playable, "a playable tower");
  return tapBlockOf(page, before);
}

async function tapBlockOf(page, before) {
  // The block the game's own careful player would pull, else a safe one, else any.
  const block = before.blocks.find((b) => b.chosen) || before.blocks.find((b) => b.safe) ||
                before.blocks[0];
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

// Plays the level in view to a win (a lost level is played again after a reload, a few times
// at most) and waits until the save has reached IndexedDB; returns the state after the win.
async function winALevel(page) {
  for (let attempt = 1; ; attempt++) {
    const end = await playOut(page);
    if (end.state === "GameOverWin") {
      await waitForState(page, saved, "the save to reach IndexedDB", 20000);
      return state(page);
    }
    if (attempt === 3) throw new Error(`the level ended in ${end.state} ${attempt} times`);
    console.log(`  level ${end.level + 1} ended in ${end.state}; again`);
    await page.reload();
  }
}

// Reloads and checks that the level and the coins are those of `before`.
async function expectKeptOverReload(page, before) {
  await page.reload();
  const after = await waitForState(page, (s) => s.state === "Gameplay", "the game after the reload");
  if (after.level !== before.level || after.coins !== before.coins)
    throw new Error(`before: level ${before.level}, coins ${before.coins}; ` +
                    `after: level ${after.level}, coins ${after.coins}`);
  return after;
}

// Puts records into the game's IndexedDB store as a damaged or foreign writer might; each
// record is made in the page by the function text given with its key.
function putRecords(page, records) {
  return page.evaluate((records) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/data");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(["FILE_DATA"], "readwrite");
      const store = tx.objectStore("FILE_DATA");
      for (const [key, make] of records) store.put(new Function(`return (${make})`)()(), key);
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), records);
}

// As putRecords, from a page of the same origin without the game (so no save of the game's
// copies over them first), then starts the game again.
async function storeRecords(page, url, records) {
  expectedErrors.push(/favicon|404/);  // the browser asks for an icon the plain page lacks
  await page.goto(new URL("manifest.webmanifest", url).href);
  await putRecords(page, records);
  await page.goto(url);
  expectedErrors.pop();
}

// Taps allowed blocks until the level ends; returns the final state.
async function playOut(page, check = () => {}) {
  let missed = 0, chestTapped = false, reThrowRefused = false;
  for (let move = 0; move < 80; move++) {
    const s = await waitForState(page, (s) => playable(s) || ended(s), "a playable tower or the end");
    if (ended(s)) return s;
    check(s);
    try {
      // The open chest wins at once, as a player who read the hint takes it (once a level: a
      // tap the game does not take there is reported, and the blocks are played on).
      if (s.chest && !chestTapped) {
        chestTapped = true;
        await page.touchscreen.tap(s.chest.x, s.chest.y);
        const end = await waitForState(page, ended, "the chest's win", 5000).catch(() => null);
        if (end) return end;
        console.log(`  a tap on the open chest at ${Math.round(s.chest.x)},${Math.round(s.chest.y)} was not taken`);
        continue;
      }
      // With no safe block left, the careful player buys a re-throw when it is offered and paid
      // for (a bought throw costs coins); else it pulls what it must.
      const reThrow = s.buttons.find((b) => b.name === "RerollButton");
      if (!s.blocks.some((b) => b.chosen || b.safe) && reThrow && !reThrowRefused) {
        await page.touchscreen.tap(reThrow.x, reThrow.y);
        const after = await waitForState(page, (t) => t.coins < s.coins || ended(t), "a bought re-throw", 5000)
          .catch(() => null);
        if (after) continue;
        reThrowRefused = true;  // not enough coins, or not for sale now: play on
      }
      await tapBlockOf(page, s);
    } catch (error) {
      // A tap in the instant the dice change can miss; a few misses a level are tapped again.
      if (!/to go/.test(error.message) || ++missed > 3) throw error;
      console.log(`  a tap did not take (${error.message.split(";")[0]}); again`);
    }
  }
  throw new Error("the level did not end after 80 moves");
}

// The page's one cache of the game's files when a service worker controls the page and that
// cache holds every offline file, else null.
const completeCache = (page) => page.evaluate(async (count) => {
  if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return null;
  const names = (await caches.keys()).filter((n) => n.startsWith("dicetower-"));
  if (names.length !== 1) return null;
  return (await (await caches.open(names[0])).keys()).length === count ? names[0] : null;
}, OFFLINE_FILES.length);

// Polls until the page's complete cache is `name` (any name when none is given); returns it.
async function offlineReady(page, name) {
  const end = Date.now() + 60000;
  let last = null;
  while (Date.now() < end) {
    last = await completeCache(page);
    if (last && (!name || last === name)) return last;
    await page.waitForTimeout(250);
  }
  throw new Error(`timed out waiting for the offline copy${name ? " " + name : ""}; last: ${last}`);
}

// A fresh profile (a first visit) for `run(page)`, closed afterwards; `options` are the
// browser context's (reducedMotion).
async function withFreshPhone(run, options = {}) {
  const profile = mkdtempSync(join(tmpdir(), "dicetower-fresh-"));
  const context = await launchPhone(profile, "en-US", options);
  try {
    return await run(context.pages()[0] || (await context.newPage()), context);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const near = (a, b) => a && b && Math.hypot(a.x - b.x, a.y - b.y) < 1;

// Plays the level in view to its end with the keyboard alone: arrow keys bring the focus to a
// safe block the dice allow (else any), Enter or Space takes it. Returns the final state.
async function playOutByKeyboard(page) {
  let missed = 0;
  for (let move = 0; move < 80; move++) {
    let s = await waitForState(page, (s) => playable(s) || ended(s), "a playable tower or the end");
    if (ended(s)) return s;
    const target = s.blocks.find((b) => b.chosen) || s.blocks.find((b) => b.safe) || s.blocks[0];
    for (let step = 0; step < 40 && !near(s.focus, target); step++) {
      // One key at a time: each waits for the frame that moves the focus.
      const from = s.focus;
      await page.keyboard.press("ArrowRight");
      s = await waitForState(page, (t) => !near(t.focus, from) || ended(t) || !playable(t),
                             "the focus to move", 5000).catch(() => state(page));
      if (process.env.DICETOWER_TEST_VERBOSE) console.log(`  right: focus ${JSON.stringify(s.focus)}`);
      if (ended(s) || !playable(s)) break;
    }
    if (!near(s.focus, target)) continue;  // the dice changed meanwhile: look again
    if (!near((await state(page)).focus, target)) continue;
    if (process.env.DICETOWER_TEST_VERBOSE) console.log(`  key at ${JSON.stringify(target)}`);
    await page.keyboard.press(move % 2 ? "Enter" : " ");
    try {
      await waitForState(page, (t) => t.blocksStanding < s.blocksStanding || ended(t),
                         "the focused block to go", 10000);
    } catch (error) {
      // A key in the instant the dice change can miss, as a tap can; a few are pressed again.
      if (++missed > 3) throw error;
      console.log("  a key did not take; again");
    }
  }
  throw new Error("the level did not end after 80 moves by keyboard");
}

// The raw response to a request with this Accept-Encoding: its coding and its bytes.
function rawGet(url, acceptEncoding) {
  return new Promise((done, fail) => {
    get(url, { headers: acceptEncoding ? { "Accept-Encoding": acceptEncoding } : {} }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => done({ coding: response.headers["content-encoding"] || "identity",
                                      body: Buffer.concat(chunks) }));
    }).on("error", fail);
  });
}

const tests = [
  ["the server sends the build's brotli copy, else its gzip copy, else the file", async ({ url }) => {
    const folder = join(root, "build-web");
    for (const [accept, coding, file] of [["gzip, deflate, br", "br", "game.wasm.br"],
                                          ["br;q=0, gzip", "gzip", "game.wasm.gz"],
                                          ["", "identity", "game.wasm"]]) {
      const got = await rawGet(url + "game.wasm", accept);
      if (got.coding !== coding || !got.body.equals(readFileSync(join(folder, file))))
        throw new Error(`Accept-Encoding "${accept}": got ${got.coding}, ${got.body.length} bytes; ` +
                        `expected ${coding} (${file})`);
    }
  }],
  // A loaded machine slows a start by half a second and more: the best of three loads counts.
  ["the first tap is taken within 1.5 s of navigation", async ({ page, url }) => {
    const taken = [];
    for (let load = 1; load <= 3; load++) {
      await page.goto(url);
      const ms = await firstTakenTapMs(page);
      const frame = await page.evaluate(() => window.dicetowerPage.firstFrameMs);
      console.log(`  load ${load}: first frame ${Math.round(frame)} ms, first accepted tap ` +
                  `${Math.round(ms)} ms after navigation (aim: 1000 ms)`);
      taken.push(Math.round(ms));
      if (ms <= 1500) return;
    }
    throw new Error(`the first tap was taken ${taken.join(", ")} ms after navigation`);
  }],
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
  ["the first tap the hook allows is taken, move after move", async ({ page }) => {
    // The hook's open input and the game's own gate agree: a tap in the first poll that lists
    // the block goes through, with no second try.
    for (let move = 0; move < 4; move++) {
      const before = await waitForState(page, playable, `a playable tower before move ${move + 1}`);
      const block = before.blocks.find((b) => b.chosen) || before.blocks.find((b) => b.safe) ||
                    before.blocks[0];
      await page.touchscreen.tap(block.x, block.y);
      const after = await waitForState(page, (s) => s.blocksStanding < before.blocksStanding ||
                                                    s.state !== "Gameplay",
                                        `move ${move + 1}'s first allowed tap to be taken`, 5000);
      if (after.state !== "Gameplay") break;
    }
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
    const won = await winALevel(page);
    if (won.level !== 1) throw new Error(`the level after the win is ${won.level}, not 1`);
  }],
  ["a reload keeps the level and the coins", async ({ page }) => {
    await expectKeptOverReload(page, await state(page));
  }],
  ["at a small phone's, a tablet's and a landscape window's size the buttons and blocks lie inside, apart", async ({ page }) => {
    const phone = page.viewportSize();
    try {
      for (const [width, height] of layoutSizes) {
        await page.setViewportSize({ width, height });
        await page.waitForTimeout(500);  // the canvas follows its new size, the camera reframes
        const s = await waitForState(page, playable, `a playable tower at ${width}x${height}`, 20000);
        const faults = layoutFaults(s, width, height);
        if (faults.length) throw new Error(`at ${width}x${height}: ${faults.join("; ")}`);
        console.log(`  ${width}x${height}: ${s.buttons.length} buttons, ${s.blocks.length} blocks, ` +
                    `the closest two ${Math.round(closestBlocks(s))} px apart`);
        // In landscape the hook's points are the page's: taps there win a level, every pair of
        // targets a fingertip apart all the way.
        if (width > height) {
          const apart = (t) => {
            const faults = layoutFaults(t, width, height);
            if (faults.length) throw new Error(`at ${width}x${height}: ${faults.join("; ")}`);
          };
          // A careful player still meets a dead end now and then: the level is played again.
          for (let attempt = 1; ; attempt++) {
            const end = await playOut(page, apart);
            if (end.state === "GameOverWin") break;
            if (attempt === 3) throw new Error(`the level ended in ${end.state} ${attempt} times at ${width}x${height}`);
            await page.reload();
          }
          console.log(`  ${width}x${height}: a level won by taps`);
          await tapButton(page, "NextLevelButton", (s) => s.state === "Gameplay", "the next level");
        }
      }
    } finally {
      await page.setViewportSize(phone);
    }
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
  ["damaged stored records of every kind are set aside and saving goes on", async ({ page, url }) => {
    // Each kind once: a folder where the save should be (with a file in it), random bytes as
    // the preferences, a time that is not a date (it threw inside the copy, which then never
    // ended), a mode that is neither a file's nor a folder's (the mount failed), missing
    // fields, contents that are not bytes, huge contents, a file with no folder, and names
    // outside the game's folder.
    await storeRecords(page, url, [
      ["/data/qfpp", "() => ({ timestamp: new Date(), mode: 16877 })"],
      ["/data/qfpp/inside", "() => ({ timestamp: new Date(), mode: 33188, contents: new Uint8Array([1, 2]) })"],
      ["/data/preferences.json", "() => ({ timestamp: new Date(), mode: 33188, " +
        "contents: crypto.getRandomValues(new Uint8Array(600)) })"],
      ["/data/time-not-a-date", "() => ({ timestamp: 'yesterday', mode: 33188, contents: new Uint8Array(4) })"],
      ["/data/mode-of-nothing", "() => ({ timestamp: new Date(), mode: 12345678, contents: new Uint8Array(4) })"],
      ["/data/no-fields", "() => ({})"],
      ["/data/not-bytes", "() => ({ timestamp: new Date(), mode: 33188, contents: 'text' })"],
      ["/data/huge", "() => ({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(20 << 20) })"],
      ["/data/no-folder/file", "() => ({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(4) })"],
      ["/elsewhere", "() => ({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(4) })"],
      ["/data/../up", "() => ({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(4) })"],
    ]);
    // The game's reader judges what the records held, as on the desktop, and says so.
    expectedErrors.push(/cannot read the save file \/data\/qfpp \(a folder\); kept it as/,
                        /preferences file \/data\/preferences.json is not a JSON object/);
    const start = await waitForState(page, playable, "the game on the damaged storage");
    if (start.level !== 0) throw new Error(`a folder as the save gave level ${start.level}, not a fresh 0`);
    const won = await winALevel(page);
    if (won.level !== 1) throw new Error(`the level after the win is ${won.level}, not 1`);
    await expectKeptOverReload(page, won);
    expectedErrors.length = 0;
  }],
  ["site data cleared mid-level: the next win is saved all the same", async ({ page, context, url }) => {
    const before = await waitForState(page, playable, "a playable tower");
    const cdp = await context.newCDPSession(page);
    await cdp.send("Storage.clearDataForOrigin", { origin: new URL(url).origin, storageTypes: "indexeddb" });
    await cdp.detach();
    const won = await winALevel(page);
    if (won.level !== before.level + 1) throw new Error(`the win gave level ${won.level}`);
    await expectKeptOverReload(page, won);
  }],
  ["site data cleared right after a win's save, then a reopen: the win is there", async ({ page, context, url }) => {
    const won = await winALevel(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Storage.clearDataForOrigin", { origin: new URL(url).origin, storageTypes: "indexeddb" });
    await cdp.detach();
    await expectKeptOverReload(page, won);  // the second store, and the copy made on hiding
  }],
  ["a full store: the notice shows, and no win is lost over a reopen or once space returns", async ({ page, context }) => {
    // Chromium's quota override does not stop IndexedDB's small writes, so the store is made
    // full where the page meets it: while the tab's flag is set, every write is refused as a
    // full store refuses it.
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (sessionStorage.getItem("dicetower-test-full"))
          throw new DOMException("the test's full store", "QuotaExceededError");
        return put.apply(this, args);
      };
    });
    const notice = () => page.evaluate(() => document.getElementById("notice").textContent);
    const full = (on) => page.evaluate((on) => {
      if (on) sessionStorage.setItem("dicetower-test-full", "1");
      else sessionStorage.removeItem("dicetower-test-full");
    }, on);
    await page.reload();
    await waitForState(page, playable, "the game with the store that can fill");
    await full(true);
    try {
      const won = await winALevel(page);
      await page.waitForFunction(
        () => document.getElementById("notice").textContent === "Progress not saved: the browser's storage is full",
        null, { timeout: 30000 });
      // Closed and opened again, still full: the second store has the win, and its copy to
      // IndexedDB fails in turn.
      await expectKeptOverReload(page, won);
      await page.waitForFunction(
        () => document.getElementById("notice").textContent !== "", null, { timeout: 30000 });
      // Space back: a retry lands the save and the notice goes; IndexedDB alone then has the win.
      await full(false);
      await page.waitForFunction(() => document.getElementById("notice").textContent === "", null, { timeout: 60000 });
      await waitForState(page, saved, "the retried save to land", 20000);
      await page.evaluate(() => localStorage.removeItem("dicetower-files"));
      await expectKeptOverReload(page, won);
      if (await notice()) throw new Error(`the notice stayed: ${await notice()}`);
    } finally {
      await full(false);
    }
  }],
  ["a record with a time that is not a date, put in mid-level, stops no save", async ({ page }) => {
    const before = await waitForState(page, (s) => playable(s) && !s.storage.busy, "a playable tower, no copy running");
    await putRecords(page, [["/data/late", "() => ({ timestamp: 'now', mode: 33188, contents: new Uint8Array(1) })"]]);
    await tapAllowedBlock(page);  // a paid move saves
    const after = await waitForState(
      page, (s) => saved(s) && s.storage.started > before.storage.started, "the move's save to land", 20000);
    if (after.storage.failed !== before.storage.failed)
      throw new Error(`saves failed: ${JSON.stringify(after.storage)}`);
  }],
  ["a second tab waits while the first plays, then goes on from the first one's progress", async ({ page, context, url }) => {
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(
      () => /open in another tab/.test(document.getElementById("message").textContent), null, { timeout: 30000 });
    if (await second.evaluate(() => !!window.dicetower)) throw new Error("the second tab started a game");
    await page.bringToFront();  // a tab in the background gets few frames
    const won = await winALevel(page);
    await page.close();
    const took = await waitForState(second, (s) => s.state === "Gameplay", "the second tab to take over");
    if (took.level !== won.level || took.coins !== won.coins)
      throw new Error(`the first tab left level ${won.level}, coins ${won.coins}; ` +
                      `the second has level ${took.level}, coins ${took.coins}`);
    await expectKeptOverReload(second, took);
  }],
  ["the keyboard alone wins the first level, and the live region announces the win", async ({ url }) => {
    await withFreshPhone(async (page) => {
      await page.goto(url);
      await waitForState(page, playable, "the first level");
      const named = await page.evaluate(() => document.getElementById("canvas").getAttribute("aria-label"));
      if (!named) throw new Error("the canvas has no accessible name");
      for (let attempt = 1; ; attempt++) {
        const end = await playOutByKeyboard(page);
        if (end.state === "GameOverWin") break;
        if (attempt === 3) throw new Error(`the level ended in ${end.state} ${attempt} times`);
        await page.reload();
      }
      await page.waitForFunction(() => /Level 1 won/.test(document.getElementById("live").textContent),
                                 null, { timeout: 10000 });
      const cover = await page.evaluate(() => {
        const c = document.getElementById("cover");
        return c.getAttribute("aria-hidden") === "true" && getComputedStyle(c).display === "none";
      });
      if (!cover) throw new Error("the faded loading cover is still in the accessibility tree");
      // The win screen's button by keyboard: the next level starts.
      const shown = await waitForState(page, (s) => s.buttons.length > 0, "the win screen's button", 20000);
      await page.waitForTimeout(400);  // past the screens' double-tap lock
      await page.keyboard.press("ArrowRight");
      await waitForState(page, (s) => near(s.focus, shown.buttons[0]), "the focus on the button", 5000);
      // A key in the screen's own lock after it opened is swallowed as a tap would be: again.
      let next = null;
      for (let press = 0; press < 3 && !next; press++) {
        await page.keyboard.press("Enter");
        next = await waitForState(page, (s) => s.state === "Gameplay", "the next level by keyboard", 8000)
          .catch(() => null);
      }
      if (!next) throw new Error("Enter on the win screen's button never started the next level");
      if (next.level !== 1) throw new Error(`the keyboard's next level is ${next.level}, not 1`);
    });
  }],
  ["offline after one visit, a reload plays a level to a win, which is saved", async ({ context, url }) => {
    // The earlier tests' visits stored the page; the second-tab test closed the first tab.
    const page = context.pages().find((p) => !p.isClosed()) || (await context.newPage());
    await page.goto(url);
    await offlineReady(page);
    await context.setOffline(true);
    try {
      await page.reload();
      const before = await waitForState(page, (s) => s.state === "Gameplay", "the game offline");
      const won = await winALevel(page);
      if (won.level !== before.level + 1) throw new Error(`offline, the win gave level ${won.level}`);
      await expectKeptOverReload(page, won);
    } finally {
      await context.setOffline(false);
    }
  }],
  ["a new build's page replaces the cached one on the next visit, and the old cache goes", async () => {
    const folder = mkdtempSync(join(tmpdir(), "dicetower-build-"));
    cpSync(join(root, "build-web"), folder, { recursive: true });
    const served = await startServer(folder, 0);
    try {
      await withFreshPhone(async (page) => {
        await page.goto(served.url);
        await waitForState(page, (s) => s.state === "Gameplay", "the first build");
        const first = await offlineReady(page);
        // The next build: another page (its marker) and so another worker and cache.
        const html = readFileSync(join(folder, "index.html"), "utf8")
          .replace("<head>", '<head>\n<meta name="dicetower-build" content="next">');
        writeFileSync(join(folder, "index.html"), html);
        const version = makeServiceWorker(folder);
        await page.goto(served.url);  // served from the cache; the browser finds the new worker
        const second = "dicetower-" + version;
        if (second === first) throw new Error("a changed page kept its version");
        // The new worker stores its build whole, then drops the old cache.
        await offlineReady(page, second);
        await page.goto(served.url);
        await waitForState(page, (s) => s.state === "Gameplay", "the next build");
        const marked = await page.evaluate(() => !!document.querySelector('meta[name="dicetower-build"]'));
        if (!marked) {
          const seen = await page.evaluate(async (name) => {
            const hit = await (await caches.open(name)).match("index.html", { ignoreVary: true });
            return { keys: (await (await caches.open(name)).keys()).map((r) => r.url),
                     cached: hit ? (await hit.text()).slice(0, 200) : null,
                     page: document.documentElement.outerHTML.slice(0, 200) };
          }, second);
          throw new Error(`the next visit still shows the old build's page: ${JSON.stringify(seen)}`);
        }
        const names = await page.evaluate(() => caches.keys());
        if (names.filter((n) => n.startsWith("dicetower-")).join() !== "dicetower-" + version)
          throw new Error(`caches after the update: ${names.join(", ")}`);
      });
    } finally {
      served.server.close();
      rmSync(folder, { recursive: true, force: true });
    }
  }],
  ["with reduced motion a level plays to its win with no shake, flight or particle running", async ({ url }) => {
    await withFreshPhone(async (page) => {
      await page.goto(url);
      await waitForState(page, (s) => playable(s) && s.reducedMotion, "the first level, motion reduced");
      // The decorative motion the hook counts, sampled all through the level and its win.
      let most = { tweens: 0, particles: 0 }, stop = false;
      const sampler = (async () => {
        while (!stop) {
          const s = await state(page);
          most = { tweens: Math.max(most.tweens, s.motion.tweens),
                   particles: Math.max(most.particles, s.motion.particles) };
          await page.waitForTimeout(25);
        }
      })();
      let end;
      try {
        for (let attempt = 1; ; attempt++) {
          end = await playOut(page);
          if (end.state === "GameOverWin") break;
          if (attempt === 3) throw new Error(`the level ended in ${end.state} ${attempt} times`);
          await page.reload();
        }
        await waitForState(page, (s) => button(s, "NextLevelButton"), "the win card", 20000);
        await page.waitForTimeout(1000);
      } finally {
        stop = true;
        await sampler;
      }
      if (most.tweens || most.particles)
        throw new Error(`motion ran: at most ${most.tweens} tweens, ${most.particles} particles`);
      // The system's setting changes: the next level moves again.
      await page.emulateMedia({ reducedMotion: "no-preference" });
      await tapButton(page, "NextLevelButton", (s) => playable(s) && !s.reducedMotion,
                      "the next level, moving");
      await tapAllowedBlock(page);
      await waitForState(page, (s) => s.motion.tweens > 0, "the shake after a pull", 5000);
    }, { reducedMotion: "reduce" });
  }],
  ["a browser in French shows French; the settings switch to German at once, and a reload keeps it", async ({ url }) => {
    const profile = mkdtempSync(join(tmpdir(), "dicetower-chromium-fr-"));
    const french = await launchPhone(profile, "fr-FR");
    try {
      const page = french.pages()[0] || (await french.newPage());
      page.on("pageerror", (e) => { throw e; });
      await page.goto(url);
      const shows = (s, text) => s.labels.includes(text);
      let s = await waitForState(page, (s) => s.state === "Gameplay" && shows(s, "Niveau 1"),
                                 "the game in French");
      if (s.language !== "fr") throw new Error(`the language is ${s.language}`);
      if (await page.evaluate(() => document.documentElement.lang) !== "fr")
        throw new Error("the page does not say it is in French");
      const named = () => page.evaluate(() => document.getElementById("canvas").getAttribute("aria-label"));
      if (!/^Dicetower\u00a0: les flèches/.test(await named()))
        throw new Error(`the canvas is named "${await named()}"`);
      s = await tapButton(page, "SettingsButton", (s) => shows(s, "RÉGLAGES"), "the settings in French");
      s = await tapButton(page, "LanguageToggle", (s) => s.language === "en" && shows(s, "SETTINGS"),
                          "English, the next language");
      s = await tapButton(page, "LanguageToggle",
                          (s) => s.language === "de" && shows(s, "EINSTELLUNGEN") && shows(s, "Deutsch"),
                          "German at once");
      if (!/^Dicetower: mit den Pfeiltasten/.test(await named()))
        throw new Error(`in German the canvas is named "${await named()}"`);
      await waitForState(page, saved, "the choice to reach IndexedDB", 20000);
      await page.reload();
      s = await waitForState(page, (s) => s.state === "Gameplay", "the game after the reload");
      if (s.language !== "de") throw new Error(`after the reload the language is ${s.language}`);
      if (await page.evaluate(() => document.documentElement.lang) !== "de")
        throw new Error("after the reload the page's own texts are not German");
      await tapButton(page, "SettingsButton", (s) => shows(s, "EINSTELLUNGEN"), "the settings in German");
    } finally {
      await french.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }],
];

async function main() {
  const { server, url } = await startServer(join(root, "build-web"), 0);
  const profile = mkdtempSync(join(tmpdir(), "dicetower-chromium-"));
  const errors = [];
  let context;
  let passed = 0, failed = 0;
  try {
    context = await launchPhone(profile);
    const page = context.pages()[0] || (await context.newPage());
    page.on("console", (m) => {
      if (m.type() === "error" && !expectedErrors.some((e) => e.test(m.text())))
        errors.push(`console: ${m.text()}`);
    });
    page.on("pageerror", (e) => errors.push(`page: ${e.message}`));
    let broken = false;
    // DICETOWER_TEST_ONLY: a pattern of the names to run (the others are left out, not failed).
    const only = process.env.DICETOWER_TEST_ONLY ? new RegExp(process.env.DICETOWER_TEST_ONLY) : null;
    for (const [name, run] of tests) {
      if (only && !only.test(name)) continue;
      if (broken) {
        console.log(`not ok - ${name} (skipped after an earlier failure)`);
        failed++;
        continue;
      }
      const started = Date.now();
      try {
        await run({ page, url, context });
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
