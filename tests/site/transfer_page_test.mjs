// The transfer page in a real browser: the game's own transfer texts pasted in, the names and results it shows,
// and what it says of damaged texts.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import { join } from "node:path";
import { startBrowser } from "./chromium.mjs";

const siteFolder = process.env.SWISHBOX_SITE_DIR;
const transferTextTool = process.env.SWISHBOX_TRANSFER_TEXT;
const [clock, gameTo21, consecutive] = [1, 2, 3];

// The game's text after the given results were entered into its default lists.
function gameText(results = []) {
  const args = results.flatMap(([type, score, name]) => [String(type), String(score), name]);
  return execFileSync(transferTextTool, args, { encoding: "latin1" });
}

let browser, page;

before(async () => {
  browser = await startBrowser();
  page = await browser.openPage();
});

after(async () => {
  await browser?.close();
});

async function paste(text) {
  await page.go(pathToFileURL(join(siteFolder, "Transfer.htm")).href);
  await page.value("document.getElementById('pasted').focus()");
  await page.insertText(text);
}

function shownResults() {
  return page.value(`(() => {
    if (document.getElementById("results").hidden) return null;
    return [...document.querySelectorAll("#results-rows tr")].map((row) => [...row.cells].map((c) => c.textContent));
  })()`);
}

function shownProblem() {
  return page.value(`(() => { const p = document.getElementById("problem"); return p.hidden ? null : p.textContent; })()`);
}

const defaultRows = [
  ["2 MIN CLOCK", "Swish Master", "no result yet"],
  ["GAME TO 21", "Speedy Sam", "no result yet"],
  ["CONSECUTIVE SHOTS", "Mr. Automatic", "no result yet"],
];

const gameCases = [
  { name: "the default lists", results: [], rows: defaultRows },
  {
    name: "three played games, each the new best",
    results: [[clock, 57, "Ann O'Neil"], [gameTo21, 48, "Bob the {Baker|"], [consecutive, 23, "  Zed  "]],
    rows: [
      ["2 MIN CLOCK", "Ann O'Neil", "57 points"],
      ["GAME TO 21", "Bob the {Baker|", "0:48"],
      ["CONSECUTIVE SHOTS", "  Zed", "23 in a row"],
    ],
  },
  {
    name: "results that do not beat the top entry leave it",
    results: [[clock, 12, "Slow Sid"], [gameTo21, 65, "Late Lou"], [consecutive, 2, "Cold Cal"]],
    rows: defaultRows,
  },
  {
    name: "the best of several results, a name of twenty characters",
    results: [[gameTo21, 9, "A"], [gameTo21, 125, "B"], [clock, 99, "Twenty Characters!!!"], [consecutive, 10, "x"]],
    rows: [
      ["2 MIN CLOCK", "Twenty Characters!!!", "99 points"],
      ["GAME TO 21", "A", "0:09"],
      ["CONSECUTIVE SHOTS", "x", "10 in a row"],
    ],
  },

  {
    name: "names with the separator, the closing brace, control codes and Latin-1 letters",
    results: [[clock, 60, "Caf\\xe9 }~"], [gameTo21, 30, "\\x01\\x7f\\xff"]],
    rows: [
      ["2 MIN CLOCK", "Caf\u00e9 }~", "60 points"],
      ["GAME TO 21", "\u2401\u2421\u00ff", "0:30"],
      defaultRows[2],
    ],
  },
];

test("the game's transfer texts read back as their names and results", async (t) => {
  for (const c of gameCases) {
    await t.test(c.name, async () => {
      const text = gameText(c.results);
      await paste(text);
      assert.deepEqual(await shownResults(), c.rows, text);
      assert.equal(await shownProblem(), null);
    });
  }
});

// Written by hand by the rule: "Caf" then the byte 0xE9, a space, "}" and the control code 1; an empty name.
const escapedNamesText = "&KWZ211" + "AbcdefghijklM" + "Dbg OJ! HN AB~AAAIJ~" + ".~AAAAA~" + "Tvf~AAABD~" + "....STEP 2 Done.";

test("a text written by hand by the rule reads back, an empty name too", async () => {
  await paste(escapedNamesText);
  assert.deepEqual(await shownResults(), [
    ["2 MIN CLOCK", "Caf\u00e9 }\u2401", "89 points"],
    ["GAME TO 21", "", "0:00"],
    ["CONSECUTIVE SHOTS", "Sue", "13 in a row"],
  ]);
});

test("a text with the spaces and line break a paste may bring around it still reads", async () => {
  await paste(`  ${gameText()}\n`);
  assert.deepEqual(await shownResults(), defaultRows);
});

function replacedAt(text, index, character) {
  return text.slice(0, index) + character + text.slice(index + 1);
}

const fine = gameText([[clock, 57, "Ann"]]);
const firstMark = fine.indexOf("~");

const damagedCases = [
  { name: "another text", text: "Hello there", says: "This is not a Swishbox transfer text: it must begin with &KWZ211." },
  { name: "its end cut off", text: fine.slice(0, -5), says: "The end of the text is missing" },
  { name: "a letter the game never writes", text: replacedAt(fine, 25, "\u00e9"), says: "Character 26 is “é” (U+00E9), which Swishbox never writes" },
  { name: "a line break inside", text: replacedAt(fine, 30, "\n"), says: "Character 31 is a line break" },
  { name: "damaged filler", text: replacedAt(fine, 9, "z"), says: "The 13 characters after &KWZ211 are damaged." },
  { name: "a mark lost", text: fine.slice(0, firstMark) + fine.slice(firstMark + 1), says: "this one has 5" },
  { name: "a score letter changed", text: replacedAt(fine, firstMark + 3, "K"), says: "The 2 MIN CLOCK score “AAKFH” is damaged" },
  { name: "a name cut to nothing", text: fine.slice(0, 20) + fine.slice(firstMark), says: "The 2 MIN CLOCK name is missing." },
  { name: "a broken character group", text: fine.slice(0, 20) + "Bo Q" + fine.slice(firstMark), says: "The 2 MIN CLOCK name is damaged at character 3: “ Q”" },
  { name: "a name too long", text: fine.slice(0, 20) + "B".repeat(21) + fine.slice(firstMark), says: "longer than the 20 characters" },
];

test("a damaged text is refused with what is wrong with it", async (t) => {
  for (const c of damagedCases) {
    await t.test(c.name, async () => {
      await paste(c.text);
      const problem = await shownProblem();
      assert.ok(problem?.includes(c.says), `${JSON.stringify(problem)} should say ${JSON.stringify(c.says)}`);
      assert.equal(await shownResults(), null);
    });
  }
});

test("an empty box says what to paste only when asked to read it", async () => {
  await paste("");
  assert.equal(await shownProblem(), null);
  await page.click("#read");
  assert.match(await shownProblem(), /^Nothing was pasted yet\. In Swishbox choose TRANSFER YOUR HIGH SCORES/);
});

test("a name is shown as text, never as markup", async () => {
  await paste(gameText([[clock, 60, "<b id=x>bold</b>"]]));
  assert.equal((await shownResults())[0][1], "<b id=x>bold</b>");
  assert.equal(await page.value("document.getElementById('x')"), null);
});
