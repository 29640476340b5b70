#!/usr/bin/env node
// Writes FOLDER/sw.js from web/sw.js: the page's files and a version made of their contents
// (SHA-256), so that any change to any of them is a new worker and a new cache. Run by
// scripts/build-web.sh after the page's files are written, before they are compressed.
//   node scripts/make-service-worker.mjs FOLDER
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const OFFLINE_FILES = ["index.html", "game.js", "game.wasm", "game.data",
                              "manifest.webmanifest", "icon-192.png", "icon-512.png",
                              "icon-maskable-192.png"];

export function makeServiceWorker(folder) {
  const hash = createHash("sha256");
  for (const name of OFFLINE_FILES) {
    hash.update(name + "\0");
    hash.update(readFileSync(join(folder, name)));
  }
  const version = hash.digest("hex").slice(0, 16);
  const here = dirname(fileURLToPath(import.meta.url));
  const source = readFileSync(join(here, "..", "web", "sw.js"), "utf8")
    .replace("/*VERSION*/", version)
    .replace("/*FILES*/[]", JSON.stringify(OFFLINE_FILES))
    .split("\n").filter((line) => !/^\s*\/\//.test(line)).join("\n");  // comments are for readers
  writeFileSync(join(folder, "sw.js"), source);
  return version;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  if (!folder) {
    console.error("usage: node scripts/make-service-worker.mjs FOLDER");
    process.exit(2);
  }
  console.log(`sw.js: version ${makeServiceWorker(folder)}`);
}
