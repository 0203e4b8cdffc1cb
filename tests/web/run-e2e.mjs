// Runs one end-to-end script of tests/e2e in the browser build, in the page
// (index.html?script=NAME runs it headless inside the page), and passes on
// its output and exit code.
//   node tests/web/run-e2e.mjs NAME
import { openBrowser } from "./browser.mjs";

const name = process.argv[2];
if (!name) {
  console.error("usage: node tests/web/run-e2e.mjs SCRIPT_NAME");
  process.exit(2);
}
const browser = await openBrowser();
let code = 1;
try {
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const pageErrors = [];
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(`${browser.url}index.html?script=${encodeURIComponent(name)}`);
  await page.waitForFunction(() => window.Module && window.Module.zelviResult, null, { timeout: 240000 });
  const result = await page.evaluate(() => window.Module.zelviResult);
  for (const line of result.out) console.log(line);
  for (const line of result.err) console.error(line);
  for (const error of pageErrors) console.error("page error: " + error);
  code = result.code;
  console.log(`${name}: exit code ${code} in the browser`);
} catch (error) {
  console.error(`${name}: ${error.message}`);
} finally {
  await browser.close();
}
process.exit(code);
