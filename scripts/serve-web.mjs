#!/usr/bin/env node
// Serves the web build (build-web/) on a loopback address with the right MIME types, the
// build's precompressed FILE.br or FILE.gz to clients that take brotli or gzip (gzip made here
// when a copy is missing or older than its file), and no caching (a reload picks up a new build). Used by ./play --web
// and by the browser test, which imports startServer.
//   node scripts/serve-web.mjs [FOLDER] [--port N]   (port 0: any free port)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
};
const COMPRESSED = new Set([".html", ".js", ".wasm", ".data", ".webmanifest", ".json"]);

// The codings an Accept-Encoding header allows ("q=0" refuses one).
export function acceptedEncodings(header) {
  const out = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

// The decoded path of a request's URL, or null when the URL is malformed ("//", "%zz", a NUL):
// the client's fault, answered with 400.
export function requestPath(url) {
  if (typeof url !== "string" || !url.startsWith("/") || url.startsWith("//")) return null;
  try {
    const path = decodeURIComponent(new URL(url, "http://localhost").pathname);
    return path.includes("\0") ? null : path;
  } catch {
    return null;
  }
}

// A precompressed copy's bytes, or null when it is missing or older than the file it packs.
async function freshCopy(path, original) {
  try {
    const info = await stat(path);
    if (!info.isFile() || info.mtimeMs < original.mtimeMs) return null;
    return await readFile(path);
  } catch {
    return null;
  }
}

export async function startServer(folder, port = 8080, host = "127.0.0.1") {
  const root = resolve(folder);
  const gzipped = new Map(); // path -> {mtime, body}
  const server = createServer(async (request, response) => {
    let path = requestPath(request.url);
    if (path === null) {
      response.writeHead(400, { "Content-Type": "text/plain; charset=utf-8" });
      response.end("bad request\n");
      return;
    }
    try {
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error(), { code: "ENOENT" });
      const info = await stat(file);
      if (!info.isFile()) throw Object.assign(new Error(), { code: "ENOENT" });
      const ext = extname(file);
      const headers = {
        "Content-Type": TYPES[ext] || "application/octet-stream",
        "Cache-Control": "no-cache",
        "X-Content-Type-Options": "nosniff",
      };
      let body;
      const accepted = acceptedEncodings(request.headers["accept-encoding"]);
      if (COMPRESSED.has(ext)) headers["Vary"] = "Accept-Encoding";
      if (COMPRESSED.has(ext) && accepted.has("br") && (body = await freshCopy(file + ".br", info))) {
        headers["Content-Encoding"] = "br";
      } else if (COMPRESSED.has(ext) && accepted.has("gzip")) {
        body = await freshCopy(file + ".gz", info);
        if (!body) {
          let cached = gzipped.get(file);
          if (!cached || cached.mtime !== info.mtimeMs) {
            cached = { mtime: info.mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) };
            gzipped.set(file, cached);
          }
          body = cached.body;
        }
        headers["Content-Encoding"] = "gzip";
      } else {
        body = await readFile(file);
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch (error) {
      const missing = error && error.code === "ENOENT";
      response.writeHead(missing ? 404 : 500, { "Content-Type": "text/plain; charset=utf-8" });
      response.end(missing ? "not found\n" : "server error\n");
    }
  });
  await new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, done);
  });
  const url = `http://${host}:${server.address().port}/`;
  return { server, url };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let folder = "build-web";
  let port = 8080;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--port") port = Number(args[++i]);
    else folder = args[i];
  }
  let started;
  try {
    started = await startServer(folder, port);
  } catch (error) {
    if (error.code !== "EADDRINUSE") throw error;
    started = await startServer(folder, 0); // the usual port is taken: any free one
  }
  console.log(`Dicetower for the web: ${started.url}  (Ctrl+C stops)`);
}
