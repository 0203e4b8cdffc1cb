// A two-player match played with real touch events (the DevTools protocol's
// Input.dispatchTouchEvent) in headless chromium at a phone's size: the taps,
// typing and the drag of tests/e2e/match_two_players.zscript, with its
// expectations checked as the game runs on the page's own frames and clock.
// Then the page is reloaded and the match settings must still name both
// players (the store on IndexedDB). Screenshots of the phone and of a tablet
// go to the folder given as the first argument.
//   node tests/web/touch-reload.mjs [SHOTS_FOLDER]
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { openBrowser, ROOT } from "./browser.mjs";

const shots = process.argv[2] || join(ROOT, "build/web-shots");
mkdirSync(shots, { recursive: true });
const PHONE = { width: 412, height: 915 };
const TABLET = { width: 820, height: 1180 };

const browser = await openBrowser({ viewport: PHONE, deviceScaleFactor: 2, touch: true });
const page = browser.context.pages()[0] || (await browser.context.newPage());
const errors = [];
page.on("pageerror", (error) => errors.push(String(error)));
const cdp = await browser.context.newCDPSession(page);

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function locate(target) {
  const text = await page.evaluate((t) => window.Module.ccall("zelvi_locate", "string", ["string"], [t]), target);
  if (!text) return null;
  const [x, y, w, h] = text.split(" ").map(Number);
  return { x, y, w, h, cx: x + w / 2, cy: y + h / 2 };
}

async function textOf(target) {
  return page.evaluate((t) => window.Module.ccall("zelvi_text", "string", ["string"], [t]), target);
}

// Polls until check() holds (the page runs on real time). The limit only
// stops a check that never holds: a busy machine may take many seconds.
async function eventually(what, check) {
  const until = Date.now() + 60000;
  let last;
  while (Date.now() < until) {
    last = await check();
    if (last === true) return;
    await sleep(50);
  }
  throw new Error(`${what}: ${last === false ? "never happened" : last}`);
}

async function touch(type, points) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y })) });
}

// Where target is once it is on screen and has stopped moving: a card that
// is still flying in when a slow frame comes would take the touch elsewhere.
async function locateStill(what, target) {
  let at = null;
  await eventually(what, async () => {
    const first = await locate(target);
    if (!first) return "not on screen";
    await sleep(50);
    at = await locate(target);
    if (!at) return "not on screen";
    return (first.x === at.x && first.y === at.y && first.w === at.w && first.h === at.h) || "still moving";
  });
  return at;
}

async function tap(target) {
  const at = await locateStill(`tap ${target}`, target);
  await touch("touchStart", [{ x: at.cx, y: at.cy }]);
  await sleep(40);
  await touch("touchEnd", []);
  await sleep(60);
}

async function drag(target, dx, dy) {
  const at = await locateStill(`drag ${target}`, target);
  // The script's distances are in the 540-wide window of the desktop runs.
  const scale = PHONE.width / 540;
  const steps = 12;
  await touch("touchStart", [{ x: at.cx, y: at.cy }]);
  for (let i = 1; i <= steps; ++i) {
    await touch("touchMove", [{ x: at.cx + (dx * scale * i) / steps, y: at.cy + (dy * scale * i) / steps }]);
    await sleep(16);
  }
  await touch("touchEnd", []);
  await sleep(60);
}

function parseTarget(rest) {
  if (rest.startsWith('"')) {
    const end = rest.indexOf('"', 1);
    return [rest.slice(1, end), rest.slice(end + 1).trim()];
  }
  const space = rest.indexOf(" ");
  return space < 0 ? [rest, ""] : [rest.slice(0, space), rest.slice(space + 1)];
}

let code = 1;
try {
  // At the time scale the end-to-end scripts are written for.
  await page.goto(`${browser.url}index.html?timescale=10`);
  await page.waitForFunction(() => window.Module && window.Module.zelviDrawnFrames >= 1, null, { timeout: 30000 });
  await page.screenshot({ path: join(shots, "phone-start.png") });

  const script = readFileSync(join(ROOT, "tests/e2e/match_two_players.zscript"), "utf8").split("\n");
  let steps = 0;
  for (const raw of script) {
    const line = raw.trim();
    if (!line || line.startsWith("#")) continue;
    const [command, ...restParts] = line.split(" ");
    const rest = restParts.join(" ");
    if (command === "click") {
      await tap(rest);
    } else if (command === "type") {
      const [target, text] = parseTarget(rest);
      await tap(target);
      // Typed into whatever has the page's focus: the hidden text field,
      // if the game's field took focus as it should.
      await eventually("the text field takes focus", async () =>
        (await page.evaluate(() => document.activeElement && document.activeElement.id)) === "text-input" ||
        "focus is elsewhere");
      await page.keyboard.type(text, { delay: 20 });
      await eventually(`typed ${text}`, async () => ((await textOf(target)) === text ? true : `shows "${await textOf(target)}"`));
    } else if (command === "drag") {
      const parts = rest.split(" ");
      const dy = Number(parts.pop());
      const dx = Number(parts.pop());
      await drag(parts.join(" "), dx, dy);
    } else if (command === "wait") {
      await sleep(Number(rest) * 1000 + 100);
    } else if (command === "expect-text") {
      const [target, text] = parseTarget(rest);
      await eventually(`${target} shows "${text}"`, async () => {
        const shown = await textOf(target);
        return shown === text || `shows "${shown}"`;
      });
    } else if (command === "expect") {
      await eventually(`${rest} on screen`, async () => ((await locate(rest)) ? true : "absent"));
    } else if (command === "expect-gone") {
      await eventually(`${rest} gone`, async () => ((await locate(rest)) ? "still there" : true));
    } else if (command === "screenshot" && /result\.png$/.test(rest)) {
      await page.screenshot({ path: join(shots, "phone-result.png") });
    } else if (command === "screenshot" && /final\.png$/.test(rest)) {
      await page.screenshot({ path: join(shots, "phone-final.png") });
    }
    // size: the phone keeps its shape; the tablet comes below.
    ++steps;
  }
  console.log(`match played through touch: ${steps} script lines`);

  // Everything committed so far must come back after a reload.
  await page.reload();
  await page.waitForFunction(() => window.Module && window.Module.zelviDrawnFrames >= 1, null, { timeout: 30000 });
  await tap("name:ButtonPlay");
  await eventually("Sam is still a player", async () => {
    const first = await textOf("name:InputField");
    return first === "Sam" || `first player is "${first}"`;
  });
  await eventually("Alexandra is still a player", async () => {
    const second = await textOf("name:InputField#2");
    return second === "Alexandra" || `second player is "${second}"`;
  });
  await page.screenshot({ path: join(shots, "phone-settings-after-reload.png") });

  // The same screen on a tablet, then turned to landscape: the canvas
  // follows the viewport.
  await page.setViewportSize(TABLET);
  await eventually("the canvas fills the tablet", async () => {
    const size = await page.evaluate(() => [document.getElementById("canvas").width, innerWidth * devicePixelRatio]);
    return size[0] === size[1] || `canvas ${size[0]} for ${size[1]}`;
  });
  await sleep(200);
  await page.screenshot({ path: join(shots, "tablet-settings.png") });
  await page.setViewportSize({ width: TABLET.height, height: TABLET.width });
  await sleep(400);
  await page.screenshot({ path: join(shots, "tablet-landscape-settings.png") });

  if (errors.length) throw new Error("page errors: " + errors.join("; "));
  console.log(`players kept across the reload; screenshots in ${shots}`);
  code = 0;
} catch (error) {
  console.error("touch-reload: " + error.message);
  try {
    await page.screenshot({ path: join(shots, "failure.png") });
  } catch {}
} finally {
  await browser.close();
}
process.exit(code);
