// Writes the page's own texts into a copy of web/index.html: every language's "page.*" texts
// from the string tables (assets/Resources/Texts/<code>.json), as one object by language
// code in place of the page's /*TEXTS*/{} mark, so the page can speak before the game has
// loaded. A language without a page text leaves it to English, as the game does.
//   node scripts/page-texts.mjs TEXTS_FOLDER PAGE   (PAGE is rewritten in place)
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [folder, page] = process.argv.slice(2);
if (!folder || !page) {
  console.error("usage: node scripts/page-texts.mjs TEXTS_FOLDER PAGE");
  process.exit(2);
}
const texts = {};
for (const file of readdirSync(folder).filter((f) => f.endsWith(".json")).sort()) {
  const table = JSON.parse(readFileSync(join(folder, file), "utf8"));
  const own = {};
  for (const [key, text] of Object.entries(table.texts || {}))
    if (key.startsWith("page.")) own[key.slice(5)] = text;
  texts[file.slice(0, -5).toLowerCase()] = own;
}
if (!texts.en) {
  console.error(`page-texts: no ${join(folder, "en.json")}`);
  process.exit(1);
}
const html = readFileSync(page, "utf8");
const mark = "/*TEXTS*/{}";
if (!html.includes(mark)) {
  console.error(`page-texts: ${page} has no ${mark}`);
  process.exit(1);
}
// "<" escaped so that no text can end the page's script early.
const json = JSON.stringify(texts).replace(/</g, "\\u003c");
writeFileSync(page, html.replace(mark, () => json));
