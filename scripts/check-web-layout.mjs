// Loads the web build at phone, tablet and landscape window sizes and checks, from the state
// hook's tap points, that the HUD's buttons and the tower's blocks lie inside the window, that
// no button comes within a fingertip of another button or a block, and that no two blocks share
// a point (a block's point is one where a tap's ray meets that block first, so blocks may stand
// close together on a small tower). Writes a screenshot of each size to the folder given (default /tmp).
// Slow (a fresh browser per size), so ./test does not run it:
//   node scripts/check-web-layout.mjs [screenshot-folder]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { launchPhone } from "./headless-chromium.mjs";
import { startServer } from "./serve-web.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const shots = process.argv[2] || tmpdir();
const sizes = [[320, 568], [390, 844], [820, 1180], [844, 390]];
const apart = 24;  // CSS pixels between a button's point and any other, about half a fingertip

async function playableState(page) {
  const end = Date.now() + 120000;
  while (Date.now() < end) {
    const s = await page.evaluate(() => (window.dicetower ? window.dicetower.state() : null));
    if (s && s.state === "Gameplay" && !s.inputLocked && s.blocks.length > 0) return s;
    await page.waitForTimeout(200);
  }
  throw new Error("the game never became playable");
}

// The faults of one layout: points outside the window, points too close together.
function layoutFaults(s, width, height) {
  const points = [
    ...s.buttons.map((b) => ({ what: `button ${b.name}`, x: b.x, y: b.y, button: true })),
    ...s.blocks.map((b) => ({ what: `block ${b.color} ${b.shape} on floor ${b.floor}`, x: b.x, y: b.y })),
  ];
  const faults = [];
  for (const p of points)
    if (!(p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height))
      faults.push(`${p.what} at ${Math.round(p.x)},${Math.round(p.y)} is outside the window`);
  for (let i = 0; i < points.length; i++)
    for (let j = i + 1; j < points.length; j++) {
      const least = points[i].button || points[j].button ? apart : 1;
      if (Math.hypot(points[i].x - points[j].x, points[i].y - points[j].y) < least)
        faults.push(`${points[i].what} and ${points[j].what} are under ${least} px apart`);
    }
  return faults;
}

const { server, url } = await startServer(join(root, "build-web"), 0);
let failed = false;
try {
  for (const [width, height] of sizes) {
    const profile = mkdtempSync(join(tmpdir(), "dicetower-layout-"));
    const context = await launchPhone(profile);
    try {
      const page = context.pages()[0] || (await context.newPage());
      await page.setViewportSize({ width, height });
      await page.goto(url);
      const s = await playableState(page);
      await page.waitForTimeout(1000);  // the hints have faded in
      const file = join(shots, `dicetower-${width}x${height}.png`);
      await page.screenshot({ path: file });
      const faults = layoutFaults(s, width, height);
      console.log(`${width}x${height}: ${s.buttons.length} buttons, ${s.blocks.length} blocks; ` +
                  `${faults.length ? "FAIL" : "ok"}; ${file}`);
      for (const f of faults) console.log(`  ${f}`);
      failed ||= faults.length > 0;
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.close();
}
process.exit(failed ? 1 : 0);
