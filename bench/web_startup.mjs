// Start-up and frame figures of the browser build, in headless chromium on
// a local server (gzip as a server sends it), medians over RUNS fresh
// browser profiles:
//   - bytes transferred before the first frame (compressed, as received),
//   - time from navigation to the first drawn frame,
//   - the frames of the game screen's slide-in (the time the program takes
//     to make each one), median and slowest.
// Goals: at most 4 MB, 1.5 s and 8 ms.
//   bash scripts/web.sh && node bench/web_startup.mjs [RUNS]
import { join } from "node:path";
import { openBrowser, ROOT } from "../tests/web/browser.mjs";

const runs = Number(process.argv[2] || 5);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function locate(page, target) {
  const text = await page.evaluate((t) => window.Module.ccall("zelvi_locate", "string", ["string"], [t]), target);
  if (!text) return null;
  const [x, y, w, h] = text.split(" ").map(Number);
  return { x: x + w / 2, y: y + h / 2 };
}

async function click(page, target) {
  for (let i = 0; i < 100; ++i) {
    const at = await locate(page, target);
    if (at) {
      await page.mouse.click(at.x, at.y);
      return;
    }
    await sleep(30);
  }
  throw new Error(`${target} never appeared`);
}

const bytes = [];
const firstFrame = [];
const slideMedian = [];
const slideWorst = [];
for (let run = 0; run < runs; ++run) {
  const browser = await openBrowser({ site: process.env.ZELVI_WEB_SITE || join(ROOT, "build-web"),
                                      viewport: { width: 412, height: 915 }, deviceScaleFactor: 2 });
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  let received = 0;
  let counting = true;
  cdp.on("Network.loadingFinished", (event) => { if (counting) received += event.encodedDataLength; });
  await page.goto(browser.url);
  await page.waitForFunction(() => window.Module && window.Module.zelviFirstFrameAt, null, { timeout: 60000 });
  counting = false;
  bytes.push(received);
  firstFrame.push(await page.evaluate(() => window.Module.zelviFirstFrameAt));

  // Two players, then the game screen slides in.
  await click(page, "name:ButtonPlay");
  await sleep(400);
  await click(page, "name:InputField");
  await page.keyboard.type("Sam");
  await click(page, "text:Add player");
  await click(page, "name:InputField#2");
  await page.keyboard.type("Alexandra");
  await sleep(300);
  const before = await page.evaluate(() => window.Module.zelviFrameTimes.length);
  await click(page, "text:PLAY");
  await sleep(1500);
  const times = await page.evaluate((from) => window.Module.zelviFrameTimes.slice(from), before);
  slideMedian.push(median(times));
  slideWorst.push(Math.max(...times));
  await browser.close();
  console.log(`run ${run + 1}: ${(received / 1048576).toFixed(2)} MB, first frame ${firstFrame.at(-1).toFixed(0)} ms, ` +
              `slide-in ${times.length} frames, median ${median(times).toFixed(2)} ms, slowest ${Math.max(...times).toFixed(2)} ms`);
}
console.log(`median over ${runs} runs: first download ${(median(bytes) / 1048576).toFixed(2)} MB (goal 4), ` +
            `first frame ${median(firstFrame).toFixed(0)} ms (goal 1500), slide-in frame ${median(slideMedian).toFixed(2)} ms ` +
            `(slowest ${median(slideWorst).toFixed(2)} ms; goal 8)`);
