// The preview server as its own process, over raw HTTP/1.1: what it sends, what it refuses, and
// that it keeps answering through unreadable, vanishing, aborted and rewritten files.
//   node --test tests/e2e/web/server.test.mjs
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {chmodSync, copyFileSync, mkdirSync, mkdtempSync, readdirSync, renameSync, rmSync, symlinkSync,
        unlinkSync, utimesSync, writeFileSync} from "node:fs";
import {connect} from "node:net";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {after, afterEach, before, test} from "node:test";
import {fileURLToPath} from "node:url";
import {brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync} from "node:zlib";

const source = resolve(dirname(fileURLToPath(import.meta.url)), "../../../scripts/static_server.mjs");
// Under root, permissions bind only an ordinary user: the server runs as nobody there, from a
// copy that nobody can read wherever the sources are.
const kNobody = 65534;
const asRoot = process.getuid() === 0;

let scratch, server, site, running;

before(() => {
  scratch = mkdtempSync(join(tmpdir(), "asteroids-server-test-"));
  chmodSync(scratch, 0o755);
  server = join(scratch, "static_server.mjs");
  copyFileSync(source, server);
  site = join(scratch, "site");
  mkdirSync(site);
  writeFileSync(join(scratch, "outside.txt"), "outside\n");
});

after(() => rmSync(scratch, {recursive: true, force: true}));

afterEach(() => running?.child.kill());

const plain = Buffer.from("const answer = 42;\n".repeat(200));

// Starts the server on `site`; resolves once it says where it listens.
function start() {
  const child = spawn(process.execPath, [server, site, "0"],
                      {cwd: scratch, ...(asRoot ? {uid: kNobody, gid: kNobody} : {})});
  return new Promise((done, fail) => {
    let said = "";
    child.stdout.on("data", chunk => {
      said += chunk;
      const port = /127\.0\.0\.1:(\d+)/.exec(said)?.[1];
      if (port) done(running = {child, port: Number(port)});
    });
    child.once("exit", status => fail(new Error(`the server exited with ${status}`)));
  });
}

// One request on its own connection, read to the connection's end: the status, the headers
// (lower case), the body's bytes, and whether the body is as long as its Content-Length.
function request(path, {method = "GET", headers = {}, abortAfterBytes = null} = {}) {
  return new Promise((done, fail) => {
    const socket = connect(running.port, "127.0.0.1");
    const lines = [`${method} ${path} HTTP/1.1`, "Host: 127.0.0.1", "Connection: close",
                   ...Object.entries(headers).map(([name, value]) => `${name}: ${value}`)];
    socket.write(lines.join("\r\n") + "\r\n\r\n");
    const chunks = [];
    let received = 0;
    socket.on("data", chunk => {
      chunks.push(chunk);
      received += chunk.length;
      if (abortAfterBytes !== null && received >= abortAfterBytes) {
        socket.destroy();
        done(null);
      }
    });
    socket.once("error", fail);
    socket.once("end", () => {
      const all = Buffer.concat(chunks);
      const split = all.indexOf("\r\n\r\n");
      const [statusLine, ...fields] = all.subarray(0, split).toString("latin1").split("\r\n");
      const headers = Object.fromEntries(fields.map(field => {
        const colon = field.indexOf(":");
        return [field.slice(0, colon).toLowerCase(), field.slice(colon + 1).trim()];
      }));
      const body = all.subarray(split + 4);
      const whole = method === "HEAD" || Number(headers["content-length"]) === body.length;
      done({status: Number(statusLine.split(" ")[1]), headers, body, whole});
    });
  });
}

async function assertStillAnswers() {
  const answer = await request("/page.js");
  assert.equal(answer.status, 200, "the server still answers");
  assert.ok(answer.whole);
}

test("sends the precompressed copy the client accepts, with its length, and plain otherwise", async () => {
  writeFileSync(join(site, "page.js"), plain);
  writeFileSync(join(site, "page.js.gz"), gzipSync(plain));
  writeFileSync(join(site, "page.js.br"), brotliCompressSync(plain));
  writeFileSync(join(site, "only_plain.js"), plain);
  // A copy older than its file has not been redone since the file changed.
  writeFileSync(join(site, "stale.js"), plain);
  writeFileSync(join(site, "stale.js.br"), brotliCompressSync("old"));
  utimesSync(join(site, "stale.js.br"), new Date(0), new Date(0));
  writeFileSync(join(site, "orphan.js.gz"), gzipSync(plain));
  await start();
  const decode = {br: brotliDecompressSync, gzip: gunzipSync, undefined: body => body};
  for (const [path, accept, encoding] of [
      ["/page.js", "gzip, deflate, br", "br"], ["/page.js", "gzip", "gzip"],
      ["/page.js", "br", "br"], ["/page.js", "br;q=0, gzip", "gzip"], ["/page.js", "GZIP;q=0.5", "gzip"],
      ["/page.js", "identity", undefined], ["/page.js", null, undefined],
      ["/only_plain.js", "gzip, br", undefined], ["/stale.js", "br", undefined]]) {
    const answer = await request(path, {headers: accept === null ? {} : {"Accept-Encoding": accept}});
    const what = `${path} with ${accept}`;
    assert.equal(answer.status, 200, what);
    assert.equal(answer.headers["content-encoding"], encoding, what);
    assert.equal(answer.headers["content-type"], "text/javascript; charset=utf-8", what);
    assert.ok(answer.whole, `${what}: Content-Length ${answer.headers["content-length"]}, ${answer.body.length} bytes`);
    assert.deepEqual(decode[encoding](answer.body), plain, what);
  }
  const head = await request("/page.js", {method: "HEAD", headers: {"Accept-Encoding": "gzip"}});
  assert.equal(Number(head.headers["content-length"]), gzipSync(plain).length);
  assert.equal(head.body.length, 0);
  assert.equal((await request("/orphan.js", {headers: {"Accept-Encoding": "gzip"}})).status, 404);
});

test("refuses dot-files, even through a symlink, the world outside, and every method but GET and HEAD", async () => {
  writeFileSync(join(site, "page.js"), plain);
  writeFileSync(join(site, ".secret"), "secret\n");
  mkdirSync(join(site, ".hidden"), {recursive: true});
  writeFileSync(join(site, ".hidden", "inside.txt"), "hidden\n");
  symlinkSync(".secret", join(site, "open_secret"));
  symlinkSync(".hidden", join(site, "open_folder"));
  symlinkSync(join(scratch, "outside.txt"), join(site, "way_out"));
  await start();
  for (const [path, method, status] of [
      ["/.secret", "GET", 404], ["/open_secret", "GET", 404], ["/open_folder/inside.txt", "GET", 404],
      ["/%2Esecret", "GET", 404], ["/../outside.txt", "GET", 404], ["/%2e%2e/outside.txt", "GET", 404],
      ["/way_out", "GET", 404], ["/", "GET", 404], ["/page.js%00", "GET", 404],
      ["/page.js", "POST", 405], ["/page.js", "PUT", 405], ["/page.js", "HEAD", 200]]) {
    const answer = await request(path, {method});
    assert.equal(answer.status, status, `${method} ${path}`);
    assert.doesNotMatch(answer.body.toString(), /secret|hidden|outside/, `${method} ${path}`);
  }
  await assertStillAnswers();
});

test("a file it cannot read is refused, and the server goes on", async () => {
  writeFileSync(join(site, "page.js"), plain);
  writeFileSync(join(site, "locked.js"), plain);
  chmodSync(join(site, "locked.js"), 0o000);
  await start();
  assert.equal((await request("/locked.js")).status, 403);
  await assertStillAnswers();
});

// Runs `count` requests of `path` one after another while `change` runs between them, within
// `seconds`; resolves to their answers.
async function requestsWhile(path, change, {count, seconds}) {
  const answers = [];
  const until = Date.now() + seconds * 1000;
  let stop = false;
  const changing = (async () => {
    for (let turn = 0; !stop; ++turn) {
      change(turn);
      await new Promise(done => setImmediate(done));
    }
  })();
  while (answers.length < count && Date.now() < until) answers.push(await request(path));
  stop = true;
  await changing;
  return answers;
}

test("a file that disappears between lookup and read is not found, and the server goes on", async () => {
  writeFileSync(join(site, "page.js"), plain);
  await start();
  const file = join(site, "flicker.js"), next = join(site, "flicker.js.next");
  const answers = await requestsWhile("/flicker.js", turn => {
    if (turn % 2 === 0) {
      writeFileSync(next, plain);
      renameSync(next, file);
    } else {
      unlinkSync(file);
    }
  }, {count: 2000, seconds: 20});
  for (const answer of answers) {
    assert.ok(answer.status === 404 || (answer.status === 200 && answer.whole && answer.body.equals(plain)),
              `status ${answer.status}, ${answer.body.length} bytes`);
  }
  await assertStillAnswers();
});

// The server's open file descriptors.
const openFiles = () => readdirSync(`/proc/${running.child.pid}/fd`).length;

test("aborted downloads of a large file leave no descriptor open", async () => {
  writeFileSync(join(site, "page.js"), plain);
  writeFileSync(join(site, "large.bin"), Buffer.alloc(16 << 20, 7));
  await start();
  await assertStillAnswers();
  const before = openFiles();
  for (let download = 0; download < 300; ++download)
    await request("/large.bin", {abortAfterBytes: 1});
  const until = Date.now() + 10000;
  while (openFiles() > before + 5 && Date.now() < until) await new Promise(done => setTimeout(done, 20));
  assert.ok(openFiles() <= before + 5, `${openFiles()} descriptors open, ${before} before the downloads`);
  await assertStillAnswers();
});

test("while a file is replaced by another of another length, every answer is one of them, whole", async () => {
  writeFileSync(join(site, "page.js"), plain);
  const versions = [Buffer.alloc(1000, "a"), Buffer.alloc(30000, "b")];
  const file = join(site, "rebuilt.js"), next = join(site, "rebuilt.js.next");
  writeFileSync(file, versions[0]);
  await start();
  // As a build replaces its outputs: written beside, then renamed over.
  const answers = await requestsWhile("/rebuilt.js", turn => {
    writeFileSync(next, versions[turn % 2]);
    renameSync(next, file);
  }, {count: 2000, seconds: 20});
  for (const answer of answers) {
    assert.equal(answer.status, 200);
    assert.ok(answer.whole, `Content-Length ${answer.headers["content-length"]}, ${answer.body.length} bytes`);
    assert.ok(versions.some(version => version.equals(answer.body)), "the body is one version, whole");
  }
  await assertStillAnswers();
});
