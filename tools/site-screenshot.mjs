// Makes the README's picture of the transfer page: a played transfer text pasted in, its results read back.
// usage: node tools/site-screenshot.mjs BUILD_DIR OUTPUT.png
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { startBrowser } from "../tests/site/chromium.mjs";

const [buildDir, output] = process.argv.slice(2);
if (!buildDir || !output) {
  console.error("usage: node tools/site-screenshot.mjs BUILD_DIR OUTPUT.png");
  process.exit(2);
}
const site = resolve(fileURLToPath(import.meta.url), "../../site");
const text = execFileSync(join(buildDir, "tests/site/site_transfer_text"),
                          ["1", "64", "Ann O'Neil", "2", "47", "Bob the Baker", "3", "17", "Zed"], { encoding: "latin1" });
const browser = await startBrowser({ width: 900, height: 720 });
try {
  const page = await browser.openPage();
  await page.go(pathToFileURL(join(site, "Transfer.htm")).href);
  await page.value("document.getElementById('pasted').focus()");
  await page.insertText(text);
  writeFileSync(output, await page.screenshot());
} finally {
  await browser.close();
}
