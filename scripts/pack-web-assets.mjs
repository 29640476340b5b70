#!/usr/bin/env node
// Packs the assets folder into the web build's game.data, with every JSON file written without
// its layout whitespace (same keys, values and order; 1.7 KB less of the page as brotli), and
// the string tables without their "page." texts, which the page itself carries (written into
// index.html by scripts/page-texts.mjs). The font's glyphs are baked into the code
// (engine/render/shipped_font.h): the .ttf files are not sent. The desktop game reads assets/
// as it is. Run by the web build (app/web/CMakeLists.txt).
// game.data is one line of JSON, [[path under /assets, byte count], ...], then each file's bytes
// in that order; app/web/asset_loader.js writes them into the page's memory file system.
//   node scripts/pack-web-assets.mjs ASSETS OUT_FILE
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [from, to] = process.argv.slice(2);
if (!from || !to) {
  console.error("usage: node scripts/pack-web-assets.mjs ASSETS OUT_FILE");
  process.exit(2);
}
const files = [];
function pack(source, path) {
  // Sorted, so that two checkouts of one commit pack the same bytes.
  for (const name of readdirSync(source).sort()) {
    const s = join(source, name), p = path ? path + "/" + name : name;
    if (statSync(s).isDirectory()) pack(s, p);
    else if (name.endsWith(".ttf")) continue;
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
      files.push([p, Buffer.from(packed)]);
    } else files.push([p, readFileSync(s)]);
  }
}
pack(from, "");
const index = Buffer.from(JSON.stringify(files.map(([p, bytes]) => [p, bytes.length])) + "\n");
writeFileSync(to, Buffer.concat([index, ...files.map(([, bytes]) => bytes)]));
