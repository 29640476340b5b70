// Copies the designer data for the web page's game.data: every file of SRC into DEST, with
// each JSON file written without its indentation and spaces (the page is sent compressed, and
// the spaces still cost a kilobyte as brotli), the values unchanged. Font files stay out: the
// page's glyphs are baked into the code. Run by the web build:
//   node scripts/pack-web-assets.mjs SRC DEST
import { mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";

const [src, dest] = process.argv.slice(2);
if (!src || !dest) {
  console.error("usage: node scripts/pack-web-assets.mjs SRC DEST");
  process.exit(2);
}

// A number in JSON text that a double cannot hold exactly would change on the way through
// JSON.parse: such a file is copied as it stands.
const exact = (text) => !/(?<![\w.])-?\d{16,}/.test(text);

function copy(from, to) {
  for (const name of readdirSync(from)) {
    const source = join(from, name), target = join(to, name);
    if (statSync(source).isDirectory()) {
      mkdirSync(target, { recursive: true });
      copy(source, target);
    } else if (name.endsWith(".ttf")) {
      continue;
    } else if (name.endsWith(".json")) {
      const text = readFileSync(source, "utf8");
      let packed = text;
      try {
        if (exact(text)) packed = JSON.stringify(JSON.parse(text));
      } catch {
        packed = text;  // not JSON: the game says so with its own message, as on the desktop
      }
      writeFileSync(target, packed);
    } else {
      writeFileSync(target, readFileSync(source));
    }
  }
}

rmSync(dest, { recursive: true, force: true });
mkdirSync(dest, { recursive: true });
copy(src, dest);
console.log(`packed ${relative(process.cwd(), src) || src} into ${dest}`);
