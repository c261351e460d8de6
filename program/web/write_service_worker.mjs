// Writes the site's service worker from its source: the list of the site's files and a cache name
// made of a hash of their names and contents, so that every new build gets a cache of its own.
// Rewrites it only when that changes.
//   node program/web/write_service_worker.mjs SOURCE SITE
import {createHash} from "node:crypto";
import {existsSync, readFileSync, renameSync, writeFileSync} from "node:fs";
import {basename, join} from "node:path";

import {siteFiles} from "./site_files.mjs";

const [source, site] = process.argv.slice(2);
if (!source || !site) {
  console.error("usage: node program/web/write_service_worker.mjs SOURCE SITE");
  process.exit(2);
}
const worker = basename(source);
const files = siteFiles(site).filter(name => name !== worker);
const hash = createHash("sha256");
for (const name of files) hash.update(`${name}\0`).update(readFileSync(join(site, name))).update("\0");
const text = readFileSync(source, "utf8")
                 .replace("SITE_HASH", hash.digest("hex").slice(0, 16))
                 .replace("[/* SITE_FILES */]", JSON.stringify(files));
const target = join(site, worker);
if (!existsSync(target) || readFileSync(target, "utf8") !== text) {
  writeFileSync(join(site, `.${worker}.partial`), text);
  renameSync(join(site, `.${worker}.partial`), target);
}
