#!/usr/bin/env node
// Times the web page's start: navigation to the first drawn game frame and to the first tap the
// game takes (scripts/web-first-tap.mjs), in headless Chromium on the software GPU, each run a
// first visit (a fresh profile: nothing cached, nothing stored), served by scripts/serve-web.mjs
// with brotli. Prints every run, the median time of each start-up step the page marks
// (downloads, compile, the WebGL 2 context, ...) and the medians.
//   node scripts/web-first-frame.mjs [FOLDER] [--runs N]   (default build-web, 5 runs)
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { launchPhone } from "./headless-chromium.mjs";
import { startServer } from "./serve-web.mjs";
import { firstTakenTapMs } from "./web-first-tap.mjs";

const args = process.argv.slice(2);
let folder = "build-web", runs = 5;
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--runs") runs = Number(args[++i]);
  else folder = args[i];
}
if (!Number.isInteger(runs) || runs < 1) {
  console.error("web-first-frame: --runs needs a whole number of at least 1");
  process.exit(2);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b), n = sorted.length;
  return n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

async function oneRun(url) {
  const profile = mkdtempSync(join(tmpdir(), "dicetower-first-frame-"));
  let context;
  try {
    context = await launchPhone(profile);
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    await page.waitForFunction(() => window.dicetowerPage && window.dicetowerPage.firstFrameMs !== null,
                               null, { timeout: 60000 });
    const tap = await firstTakenTapMs(page);
    return await page.evaluate((tap) => ({
      tap,
      first: window.dicetowerPage.firstFrameMs,
      steps: performance.getEntriesByType("mark")
        .filter((m) => m.name.startsWith("dicetower: "))
        .map((m) => [m.name.slice("dicetower: ".length), m.startTime]),
    }), tap);
  } finally {
    if (context) await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const { server, url } = await startServer(folder, 0);
try {
  const times = [], taps = [];
  const steps = new Map(); // step -> ms after navigation, one per run
  for (let i = 0; i < runs; i++) {
    const run = await oneRun(url);
    times.push(run.first);
    taps.push(run.tap);
    for (const [step, ms] of run.steps) steps.set(step, [...(steps.get(step) || []), ms]);
    console.log(`run ${i + 1}: first frame ${Math.round(run.first)} ms, first accepted tap ${Math.round(run.tap)} ms`);
  }
  console.log("start-up steps, median ms after navigation:");
  for (const [step, list] of [...steps].sort((a, b) => median(a[1]) - median(b[1])))
    console.log(`  ${String(Math.round(median(list))).padStart(6)}  ${step}`);
  console.log(`navigation to first game frame: median ${(median(times) / 1000).toFixed(2)} s of ${runs} runs`);
  console.log(`navigation to first accepted tap: median ${(median(taps) / 1000).toFixed(2)} s of ${runs} runs (aim: 1 s)`);
} finally {
  server.close();
}
