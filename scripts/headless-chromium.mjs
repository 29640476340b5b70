// Debian's Chromium, headless with WebGL 2 on the software GPU, on a phone-sized touch screen,
// through playwright-core (web/node_modules). Shared by the browser test and the first-frame
// timing (scripts/web-first-frame.mjs).
import { existsSync } from "node:fs";
import { createRequire } from "node:module";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const { chromium } = createRequire(join(root, "web/package.json"))("playwright-core");

// DICETOWER_CHROMIUM, else chromium on PATH.
export function findChromium() {
  const named = process.env.DICETOWER_CHROMIUM;
  if (named) return named;
  for (const dir of (process.env.PATH || "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"])
      if (existsSync(join(dir, name))) return join(dir, name);
  throw new Error("no chromium on PATH; run scripts/install-deps.sh or set DICETOWER_CHROMIUM");
}

// A browser context on the profile folder `profile` (a fresh one is a first visit).
// `locale` sets the browser's language (navigator.languages), e.g. "fr-FR".
export function launchPhone(profile, locale = "en-US", options = {}) {
  return chromium.launchPersistentContext(profile, {
    ...options,
    locale,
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
}
