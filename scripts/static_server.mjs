// A static file server for the web build's folder, on 127.0.0.1 only.
//   node scripts/static_server.mjs FOLDER [PORT]    (PORT 0 or none: any free port)
// Serves GET and HEAD of files inside FOLDER. A name starting with a dot, and anything that leads
// outside the folder, is not found, whether asked for or reached through a symlink. Where the
// browser accepts it, x.br or x.gz beside x is sent in its place with its Content-Encoding.
// A file is opened once and its length, type and bytes are all taken from what was opened, so a
// rebuild that replaces it mid-request gives one whole version or the other.
import {open, realpath} from "node:fs/promises";
import {createServer} from "node:http";
import {extname, join, relative, resolve, sep} from "node:path";
import {pipeline} from "node:stream";
import {fileURLToPath} from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".bmp": "image/bmp",
  ".png": "image/png",
};

// The precompressed copies the client accepts, best first, as [suffix, Content-Encoding].
function encodingsFor(acceptEncoding = "") {
  const accepted = new Set();
  for (const item of acceptEncoding.toLowerCase().split(",")) {
    const [name, ...parameters] = item.split(";").map(part => part.trim());
    const q = parameters.find(parameter => parameter.startsWith("q="));
    if (q === undefined || Number(q.slice(2)) > 0) accepted.add(name);
  }
  return [[".br", "br"], [".gz", "gzip"]].filter(([, name]) => accepted.has(name));
}

// The request's path inside the folder ("index.html" for a folder), or null.
function pathOf(url) {
  let path;
  try {
    path = decodeURIComponent(url.split("?")[0]);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  return path.includes("\0") ? null : path;
}

const hidden = (root, file) => {
  const inside = relative(root, file);
  return inside.startsWith("..") || inside.split(sep).some(part => part.startsWith("."));
};

// The regular file at `path`, opened, with the stat of what was opened; null if there is none
// that the folder's rules let out. Anything else, a file that cannot be read above all, throws.
async function openFile(root, path) {
  let file;
  try {
    file = await realpath(join(root, path));
  } catch (error) {
    if (error.code === "ENOENT" || error.code === "ENOTDIR") return null;
    throw error;
  }
  if (hidden(root, file)) return null;
  let handle;
  try {
    handle = await open(file, "r");
  } catch (error) {
    if (error.code === "ENOENT") return null;  // gone since its lookup
    throw error;
  }
  const stat = await handle.stat().catch(async error => {
    await handle.close();
    throw error;
  });
  if (stat.isFile()) return {handle, stat};
  await handle.close();
  return null;
}

// The file, or the first of its accepted copies that is there and not older than it (a copy not
// yet redone after a rebuild is left alone), with its encoding; or null.
async function openBest(root, path, encodings) {
  const plain = await openFile(root, path);
  if (!plain) return null;
  try {
    for (const [suffix, encoding] of encodings) {
      const copy = await openFile(root, path + suffix);
      if (copy && copy.stat.mtimeMs >= plain.stat.mtimeMs) {
        await plain.handle.close();
        return {...copy, encoding};
      }
      await copy?.handle.close();
    }
  } catch (error) {
    await plain.handle.close();
    throw error;
  }
  return {...plain, encoding: null};
}

// Sends what was opened: exactly its length, or a cut connection if it shrank under the read.
function send(request, response, {handle, stat, encoding}, type) {
  const tag = `"${stat.ino}-${stat.size}-${stat.mtimeMs}"`;
  const headers = {"Content-Type": type, "Cache-Control": "no-cache", "ETag": tag,
                   "Vary": "Accept-Encoding"};
  if (encoding) headers["Content-Encoding"] = encoding;
  if (request.headers["if-none-match"] === tag) {
    handle.close();
    response.writeHead(304, headers).end();
    return;
  }
  response.writeHead(200, {...headers, "Content-Length": stat.size});
  if (request.method === "HEAD" || stat.size === 0) {
    handle.close();
    response.end();
    return;
  }
  const bytes = handle.createReadStream({start: 0, end: stat.size - 1});
  bytes.once("end", () => { if (bytes.bytesRead !== stat.size) response.destroy(); });
  pipeline(bytes, response, () => {});
}

async function answer(root, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, {"Allow": "GET, HEAD"}).end();
    return;
  }
  const path = pathOf(request.url);
  const opened = path && await openBest(root, path, encodingsFor(request.headers["accept-encoding"]));
  if (!opened) {
    response.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
    return;
  }
  send(request, response, opened, types[extname(path)] || "application/octet-stream");
}

// Starts serving `folder`; resolves to the server once it listens (server.address().port).
export async function serve(folder, port = 0) {
  const root = await realpath(resolve(folder));
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(403, {"Content-Type": "text/plain"});
      response.end("cannot be read\n");
    });
  });
  await new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", done);
  });
  return server;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node scripts/static_server.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 0));
  console.log(`Serving ${folder} at http://127.0.0.1:${server.address().port}/`);
}
