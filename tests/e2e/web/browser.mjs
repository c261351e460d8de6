// Debian's Chromium, headless, driven by playwright-core; nothing is downloaded. The browser is
// found on PATH unless CHROMIUM names it.
import {execFileSync} from "node:child_process";
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {chromium} from "playwright-core";

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
}

// This machine's network is closed: without these flags Chromium keeps calling out and failing.
const quiet = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--no-first-run", "--disable-quic", "--disable-gpu"];

// A browser with a fresh profile, its context made with `device` (deviceScaleFactor, hasTouch,
// isMobile); close() ends it and removes the profile.
export async function launchBrowser(device = {}) {
  const profile = mkdtempSync(join(tmpdir(), "asteroids-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    ...device,
    executablePath: chromiumPath(),
    headless: true,
    // Chromium will not start its sandbox as root; everyone else keeps it.
    chromiumSandbox: process.getuid?.() !== 0,
    args: quiet,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}
