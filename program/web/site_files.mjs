// The files of a built site that it serves: regular files at its top, but for dot-named ones
// (its build tree) and the precompressed copies beside the others.
import {readdirSync} from "node:fs";

export const compressedSuffixes = [".gz", ".br"];

export function siteFiles(site) {
  return readdirSync(site, {withFileTypes: true})
      .filter(entry => entry.isFile() && !entry.name.startsWith("."))
      .map(entry => entry.name)
      .filter(name => !compressedSuffixes.some(suffix => name.endsWith(suffix)))
      .sort();
}
