// The transfer page: checks the pasted transfer text, reads its three results back and shows them.
"use strict";

const transferLead = "&KWZ211";
const transferTrailer = "....STEP 2 Done.";
const fillerLength = 13;
const scoreLength = 5;
const longestName = 20;

// In the order the game sends them; "nothing" is what a list's untouched top score goes out as.
const transferredLists = [
  { title: "2 MIN CLOCK", nothing: 0, show: (score) => `${score} points` },
  { title: "GAME TO 21", nothing: 600, show: minutesAndSeconds },
  { title: "CONSECUTIVE SHOTS", nothing: 0, show: (score) => `${score} in a row` },
];

class DamagedText extends Error {}

function damaged(message) {
  throw new DamagedText(message);
}

function minutesAndSeconds(seconds) {
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;
}

function describeCharacter(character) {
  if (character === "\n" || character === "\r") return "a line break";
  if (character === "\t") return "a tab";
  const code = character.codePointAt(0).toString(16).toUpperCase().padStart(4, "0");
  return `“${character}” (U+${code})`;
}

// The game writes printable ASCII only, "~" included as the separator.
function checkCharacters(text) {
  let position = 0;
  for (const character of text) {
    position += 1;
    const code = character.codePointAt(0);
    if (code < 32 || code > 126)
      damaged(`Character ${position} is ${describeCharacter(character)}, which Swishbox never writes: ` +
              "the text was changed after the game made it.");
  }
}

function checkFrame(text) {
  if (!text.startsWith(transferLead))
    damaged(`This is not a Swishbox transfer text: it must begin with ${transferLead}.`);
  if (!text.endsWith(transferTrailer) || text.length < transferLead.length + fillerLength + transferTrailer.length)
    damaged(`The end of the text is missing: it must end with “${transferTrailer}”. Copy the whole line again.`);
  const filler = text.slice(transferLead.length, transferLead.length + fillerLength);
  if (![...filler].every((c) => c >= "A" && c <= "r"))
    damaged(`The ${fillerLength} characters after ${transferLead} are damaged.`);
}

// Between the filler and the trailer: name~score~ three times.
function splitFields(text) {
  const body = text.slice(transferLead.length + fillerLength, text.length - transferTrailer.length);
  const marks = body.split("~").length - 1;
  if (marks !== 2 * transferredLists.length || !body.endsWith("~"))
    damaged(`A transfer text has ${2 * transferredLists.length} “~” marks between its names and scores; ` +
            `this one has ${marks}. Part of it is missing or was added.`);
  return body.slice(0, -1).split("~");
}

function readScore(field, title) {
  if (field.length !== scoreLength || ![...field].every((c) => c >= "A" && c <= "J"))
    damaged(`The ${title} score “${field}” is damaged: it must be ${scoreLength} letters from A to J.`);
  return Number([...field].map((c) => c.charCodeAt(0) - "A".charCodeAt(0)).join(""));
}

function hexLetter(character) {
  const value = character.charCodeAt(0) - "A".charCodeAt(0);
  return character.length === 1 && value >= 0 && value < 16 ? value : -1;
}

// Printable bytes go out raised by one; any other byte as a space and two letters for its two halves.
function readNameBytes(field, title) {
  const bytes = [];
  for (let i = 0; i < field.length; i += 1) {
    if (field[i] !== " ") {
      bytes.push(field.charCodeAt(i) - 1);
      continue;
    }
    const high = hexLetter(field.charAt(i + 1)), low = hexLetter(field.charAt(i + 2));
    const byte = 16 * high + low;
    if (high < 0 || low < 0 || (byte >= 32 && byte <= 124) || byte === 0)
      damaged(`The ${title} name is damaged at character ${i + 1}: “${field.slice(i, i + 3)}” stands for no letter.`);
    bytes.push(byte);
    i += 2;
  }
  if (bytes.length > longestName)
    damaged(`The ${title} name is longer than the ${longestName} characters a name can have.`);
  return bytes;
}

// The game's names are 8-bit text; control codes are shown by their visible symbols.
const nameDecoder = new TextDecoder("windows-1252");

function visibleControl(character) {
  const code = character.charCodeAt(0);
  return String.fromCharCode(code === 0x7f ? 0x2421 : 0x2400 + code);
}

function nameFromBytes(bytes) {
  return nameDecoder.decode(new Uint8Array(bytes)).replace(/[\x01-\x1f\x7f]/g, visibleControl).replace(/ +$/, "");
}

function readName(field, title) {
  if (field === "") damaged(`The ${title} name is missing.`);
  if (field === ".") return "";
  return nameFromBytes(readNameBytes(field, title));
}

// The three results, or a DamagedText that says what is wrong.
function readTransferText(pasted) {
  const text = pasted.trim();
  if (text === "")
    damaged("Nothing was pasted yet. In Swishbox choose TRANSFER YOUR HIGH SCORES, then paste here.");
  checkCharacters(text);
  checkFrame(text);
  const fields = splitFields(text);
  return transferredLists.map((list, i) => {
    const name = readName(fields[2 * i], list.title);
    const score = readScore(fields[2 * i + 1], list.title);
    return { title: list.title, name, score, shown: score === list.nothing ? "" : list.show(score) };
  });
}

function cell(text, className) {
  const td = document.createElement("td");
  td.textContent = text;
  if (className) td.className = className;
  return td;
}

function showResults(results) {
  const rows = document.getElementById("results-rows");
  rows.replaceChildren(...results.map((result) => {
    const tr = document.createElement("tr");
    tr.append(cell(result.title), cell(result.name, "name"),
              result.shown ? cell(result.shown, "score") : cell("no result yet", "score none"));
    return tr;
  }));
  document.getElementById("results").hidden = false;
}

function showProblem(message) {
  const problem = document.getElementById("problem");
  problem.textContent = message;
  problem.hidden = message === "";
}

function readPastedText() {
  document.getElementById("results").hidden = true;
  try {
    showResults(readTransferText(document.getElementById("pasted").value));
    showProblem("");
  } catch (error) {
    if (!(error instanceof DamagedText)) throw error;
    showProblem(error.message);
  }
}

// While typing or pasting, an empty box is no mistake yet.
function readWhileEditing() {
  if (document.getElementById("pasted").value.trim() === "") {
    document.getElementById("results").hidden = true;
    showProblem("");
    return;
  }
  readPastedText();
}

document.addEventListener("DOMContentLoaded", () => {
  document.getElementById("pasted").addEventListener("input", readWhileEditing);
  document.getElementById("read").addEventListener("click", readPastedText);
});
