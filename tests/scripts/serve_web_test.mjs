// The web server answers a malformed request with 400, a missing file with 404, and serves the
// page; a path that climbs out of its folder finds nothing.
import { mkdtempSync, writeFileSync, rmSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startServer } from "../../scripts/serve-web.mjs";

const folder = mkdtempSync(join(tmpdir(), "serve-web-"));
writeFileSync(join(folder, "index.html"), "<p>page</p>");
const { server, url } = await startServer(folder, 0);
const { port } = new URL(url);

// Raw request lines, so that the client library does not mend the URL first.
function status(path) {
  return new Promise((done, fail) => {
    const r = request({ host: "127.0.0.1", port, path, method: "GET" }, (res) => {
      res.resume();
      done(res.statusCode);
    });
    r.on("error", fail);
    r.end();
  });
}

const cases = [
  ["/", 200],
  ["/index.html", 200],
  ["/missing.js", 404],
  ["/../../etc/passwd", 404],
  ["/%2e%2e/%2e%2e/etc/passwd", 404],
  ["//", 400],
  ["//index.html", 400],
  ["/%zz", 400],
  ["/%E0%A4%A", 400],
  ["/index.html%00.js", 400],
];
let failed = 0;
try {
  for (const [path, want] of cases) {
    const got = await status(path);
    if (got !== want) {
      console.error(`${path}: ${got}, expected ${want}`);
      failed++;
    }
  }
} finally {
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
if (failed) process.exit(1);
console.log(`serve-web: ${cases.length} requests answered as expected`);
