// A static server for the page, on 127.0.0.1 only: node web/serve.js SITE [PORT]
// Sends what a production server should (docs/WEB.md): the right types (the
// .wasm as application/wasm, for streaming compilation), gzip where the
// browser takes it (the build's .gz files), no caching of the page itself,
// and nothing outside SITE.
// tests/web adds a handler of its own (the configuration service).
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
};
const COMPRESSED = new Set([".html", ".js", ".wasm", ".data", ".json"]);
const gzipped = new Map(); // file -> {mtimeMs, bytes}

function gzipOf(file, stat) {
  const kept = gzipped.get(file);
  if (kept && kept.mtimeMs === stat.mtimeMs) return kept.bytes;
  const bytes = zlib.gzipSync(fs.readFileSync(file), { level: 6 });
  gzipped.set(file, { mtimeMs: stat.mtimeMs, bytes });
  return bytes;
}

// handle(req, res, body, url): answers a request itself (true) before the
// files are looked at; the tests' configuration service comes in that way.
function createServer(site, handle = () => false) {
  const root = path.resolve(site);
  return http.createServer((req, res) => {
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", () => {
      const url = new URL(req.url, "http://127.0.0.1");
      const body = Buffer.concat(chunks);
      if (handle(req, res, body, url)) return;
      if (req.method !== "GET" && req.method !== "HEAD") {
        res.writeHead(405, { Allow: "GET, HEAD" });
        return res.end();
      }
      const name = url.pathname.endsWith("/") ? url.pathname + "index.html" : url.pathname;
      const file = path.resolve(root, "." + decodeURIComponent(name));
      if (!file.startsWith(root + path.sep)) {
        res.writeHead(403);
        return res.end();
      }
      fs.stat(file, (err, stat) => {
        if (err || !stat.isFile()) {
          res.writeHead(404, { "Content-Type": "text/plain" });
          return res.end("not found\n");
        }
        const ext = path.extname(file);
        const headers = {
          "Content-Type": TYPES[ext] || "application/octet-stream",
          "X-Content-Type-Options": "nosniff",
          // The page and its settings are asked for anew; the rest may be kept.
          "Cache-Control": ext === ".html" || ext === ".json" ? "no-cache" : "public, max-age=3600",
        };
        let bytes;
        if (COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
          // The build's own file.gz where it is as new as the file, else made here.
          let gz = null;
          try {
            if (fs.statSync(file + ".gz").mtimeMs >= stat.mtimeMs) gz = fs.readFileSync(file + ".gz");
          } catch (e) {
            gz = null;
          }
          bytes = gz || gzipOf(file, stat);
          headers["Content-Encoding"] = "gzip";
          headers["Vary"] = "Accept-Encoding";
        } else {
          bytes = fs.readFileSync(file);
        }
        headers["Content-Length"] = bytes.length;
        res.writeHead(200, headers);
        res.end(req.method === "HEAD" ? undefined : bytes);
      });
    });
  });
}

module.exports = { createServer, gzipOf };

if (require.main === module) {
  const site = process.argv[2] || "build-web/site";
  const port = Number(process.argv[3] || 8029);
  createServer(site).listen(port, "127.0.0.1", () => {
    console.log(`serve-web: http://127.0.0.1:${port}/ (serving ${site}; Ctrl+C stops)`);
  });
}
