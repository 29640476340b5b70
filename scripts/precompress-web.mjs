#!/usr/bin/env node
// Writes the precompressed copies the server sends: FILE.br (brotli at its strongest) and
// FILE.gz (zopfli, gzip-compatible and tighter than gzip -9) beside each compressible file of
// the web build, and shrinks the PNG icons (sent as they are): pngquant's smallest palette (16 to
// 256 colours) that keeps the picture at its quality 85 or better (else the colours stay as drawn),
// then zopflipng's lossless deflate. Run by scripts/build-web.sh; zopfli and pngquant come
// from scripts/install-deps.sh.
//   node scripts/precompress-web.mjs FOLDER
import { execFileSync } from "node:child_process";
import { readFileSync, renameSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants } from "node:zlib";

export const COMPRESSED_FILES = ["index.html", "game.js", "game.wasm", "game.data", "manifest.webmanifest",
                                 "sw.js"];
const ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-192.png"];

export function precompress(folder) {
  for (const name of COMPRESSED_FILES) {
    const path = join(folder, name);
    const body = readFileSync(path);
    writeFileSync(path + ".gz", execFileSync("zopfli", ["--gzip", "-c", path], { maxBuffer: 1 << 28 }));
    writeFileSync(path + ".br", brotliCompressSync(body, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
        [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      },
    }));
  }
  for (const name of ICONS) {
    const path = join(folder, name), smaller = path + ".small";
    // The smallest palette that keeps the quality: a flat drawing needs few colours.
    for (const colours of ["16", "32", "64", "256"]) {
      try {
        execFileSync("pngquant", ["--quality=85-100", "--speed", "1", "--strip", "--force",
                                  "--output", smaller, colours, "--", path], { stdio: "ignore" });
        renameSync(smaller, path);
        break;
      } catch (error) {
        if (error.status !== 99) throw error; // 99: the palette would fall short of the quality
      }
    }
    execFileSync("zopflipng", ["-y", "-m", path, smaller], { stdio: "ignore" });
    if (statSync(smaller).size < statSync(path).size) renameSync(smaller, path);
    else rmSync(smaller);
  }
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  if (!folder) {
    console.error("usage: node scripts/precompress-web.mjs FOLDER");
    process.exit(2);
  }
  precompress(folder);
}
