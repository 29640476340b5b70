// Loads the web build in a fresh browser at each of the checked window sizes (scripts/
// web-layout.mjs), checks the layout from the state hook's tap points and writes a screenshot of
// each size to the folder given (default the temporary folder) to look at. About 20 s:
//   node scripts/check-web-layout.mjs [screenshot-folder]
// The browser test runs the same check on one page resized.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { launchPhone } from "./headless-chromium.mjs";
import { startServer } from "./serve-web.mjs";
import { layoutFaults, layoutSizes } from "./web-layout.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const shots = process.argv[2] || tmpdir();

async function playableState(page) {
  const end = Date.now() + 120000;
  while (Date.now() < end) {
    const s = await page.evaluate(() => (window.dicetower ? window.dicetower.state() : null));
    if (s && s.state === "Gameplay" && !s.inputLocked && s.blocks.length > 0) return s;
    await page.waitForTimeout(200);
  }
  throw new Error("the game never became playable");
}

const { server, url } = await startServer(join(root, "build-web"), 0);
let failed = false;
try {
  for (const [width, height] of layoutSizes) {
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
