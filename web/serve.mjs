// A small static server for build-web/ on localhost, as a web server would
// send it: gzip for the compressible files, the right types, no caching of
// its own. Also used by the browser tests, which pass a second folder to
// serve as /e2e/ (the end-to-end scripts).
//   node web/serve.mjs FOLDER [--port N] [--e2e FOLDER] [--quiet]
// Prints "Serving FOLDER at http://127.0.0.1:PORT/" once it listens.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".svg": "image/svg+xml", ".zscript": "text/plain; charset=utf-8", ".json": "application/json",
};
const COMPRESSED = new Set([".html", ".js", ".wasm", ".data", ".webmanifest", ".zscript", ".json", ".svg"]);


function inside(base, path) {
  const full = normalize(join(base, path));
  return full === base || full.startsWith(base + sep) ? full : null;
}

// Serves folder (and e2e as /e2e/ when given) on 127.0.0.1:port (0: any
// free port). Resolves to the server once it listens; server.url is its address.
export function startServer(folderPath, { port = 0, e2e = null } = {}) {
  const folder = resolve(folderPath);
  const gzipped = new Map();
  const server = createServer(async (request, response) => {
  try {
    let path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (path.endsWith("/")) path += "index.html";
    const file = e2e && path.startsWith("/e2e/") ? inside(e2e, path.slice(5)) : inside(folder, path);
    if (!file || !(await stat(file)).isFile()) throw new Error("not found");
    const type = extname(file);
    let body = await readFile(file);
    const headers = { "Content-Type": TYPES[type] || "application/octet-stream", "Cache-Control": "no-cache" };
    if (COMPRESSED.has(type) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      const key = file + ":" + body.length;
      if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, { level: 6 }));
      body = gzipped.get(key);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  } catch {
    response.writeHead(404, { "Content-Type": "text/plain" });
    response.end("not found");
  }
});

  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      done(server);
    });
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const args = process.argv.slice(2);
  let port = 8080;
  let e2e = null;
  for (let i = 1; i < args.length; ++i) {
    if (args[i] === "--port") port = Number(args[++i]);
    else if (args[i] === "--e2e") e2e = args[++i];
  }
  const folder = args[0] || "build-web";
  const server = await startServer(folder, { port, e2e: e2e && resolve(e2e) });
  console.log(`Serving ${resolve(folder)} at ${server.url} (Ctrl-C stops)`);
}
