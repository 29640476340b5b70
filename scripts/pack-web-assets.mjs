#!/usr/bin/env node
// Copies the assets folder for the web build's game.data with every JSON file written without
// its layout whitespace (same keys, values and order; 1.7 KB less of the page as brotli), and
// the string tables without their "page." texts, which the page itself carries (written into
// index.html by scripts/page-texts.mjs). The desktop game reads assets/ as it is. Run by the web build (app/web/CMakeLists.txt).
//   node scripts/pack-web-assets.mjs ASSETS OUT
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [from, to] = process.argv.slice(2);
if (!from || !to) {
  console.error("usage: node scripts/pack-web-assets.mjs ASSETS OUT");
  process.exit(2);
}
rmSync(to, { recursive: true, force: true });
function pack(source, target) {
  mkdirSync(target, { recursive: true });
  for (const name of readdirSync(source)) {
    const s = join(source, name), t = join(target, name);
    if (statSync(s).isDirectory()) pack(s, t);
    else if (name.endsWith(".json")) {
      const text = readFileSync(s, "utf8");
      let packed;
      try {
        const value = JSON.parse(text);
        if (source.endsWith(join("Resources", "Texts")) && value && value.texts)
          for (const key of Object.keys(value.texts)) if (key.startsWith("page.")) delete value.texts[key];
        packed = JSON.stringify(value);
      } catch {
        packed = text; // the game's reader says what is wrong with it, as on the desktop
      }
      writeFileSync(t, packed);
    } else cpSync(s, t);
  }
}
pack(from, to);
