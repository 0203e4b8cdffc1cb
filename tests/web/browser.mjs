// Starts Debian's chromium headless through playwright-core, with a fresh
// profile, on the build served from localhost.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createRequire } from "node:module";
import { startServer } from "../../web/serve.mjs";

export const ROOT = resolve(new URL("../..", import.meta.url).pathname);

// playwright-core lives outside the clone: ZELVI_NODE_MODULES names the
// folder, else scripts/web-test-deps.sh installs it (once) and says where.
const modules = process.env.ZELVI_NODE_MODULES ||
  execFileSync("bash", [join(ROOT, "scripts/web-test-deps.sh")], { encoding: "utf8" }).trim().split("\n").pop();
const { chromium } = createRequire(join(modules, "noop.js"))("playwright-core");

function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH");
}

export const FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                      "--disable-background-networking", "--disable-component-update", "--disable-sync"];

// Returns { context, server, url, close }. options.viewport, options.touch,
// options.locale go to the browser context.
export async function openBrowser(options = {}) {
  const site = options.site || process.env.ZELVI_WEB_SITE || join(ROOT, "build-web");
  const server = await startServer(site, { e2e: join(ROOT, "tests/e2e") });
  const profile = mkdtempSync(join(tmpdir(), "zelvi-chromium-"));
  const args = [...FLAGS];
  // Chromium's sandbox needs a user namespace that root does not get here.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args,
    viewport: options.viewport || { width: 412, height: 915 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: !!options.touch,
    isMobile: !!options.touch,
    locale: options.locale || "en-US",
  });
  return {
    context,
    server,
    url: server.url,
    async close() {
      await context.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
