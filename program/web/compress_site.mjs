// Writes a gzip (x.gz) and a brotli (x.br) copy beside each file of a built site, at their
// smallest, wherever it is smaller than the file; a copy newer than its file is kept.
//   node program/web/compress_site.mjs SITE
import {existsSync, readFileSync, renameSync, rmSync, statSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {constants, brotliCompressSync, gzipSync} from "node:zlib";

import {siteFiles} from "./site_files.mjs";

const compressors = {
  ".gz": bytes => gzipSync(bytes, {level: constants.Z_BEST_COMPRESSION}),
  ".br": bytes => brotliCompressSync(bytes, {params: {
    [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
    [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
  }}),
};

// Replaces `path` whole, so that a server never sends half of it.
function writeWhole(path, bytes) {
  const beside = join(path, "..", `.${path.split("/").at(-1)}.partial`);
  writeFileSync(beside, bytes);
  renameSync(beside, path);
}

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node program/web/compress_site.mjs SITE");
  process.exit(2);
}
for (const name of siteFiles(site)) {
  const file = join(site, name);
  const changed = statSync(file).mtimeMs;
  let bytes = null;
  for (const [suffix, compress] of Object.entries(compressors)) {
    const copy = file + suffix;
    if (existsSync(copy) && statSync(copy).mtimeMs >= changed) continue;
    bytes ??= readFileSync(file);
    const compressed = compress(bytes);
    if (compressed.length < bytes.length) writeWhole(copy, compressed);
    else rmSync(copy, {force: true});
  }
}
