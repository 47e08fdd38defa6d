// The score transfer: the best result of each list as one disguised line on the clipboard, for the site to read.
#pragma once

#include <string>

// The disguise the receiving page undoes (docs/transfer-text.md). A name byte from " " to "|" goes out raised by
// the name shift; any other byte as a space and two letters from "A" for its high and low four bits, so that no
// name yields the separator "~", a control code or a zero byte. Every digit of a score is raised by the digit shift.
inline constexpr int transferNameShift = 1;
inline constexpr unsigned char transferPlainFirst = ' ', transferPlainLast = '|';
inline constexpr char transferNibbleFirst = 'A';
inline constexpr int transferDigitShift = 17;   // "0" to "9" go out as "A" to "J"

// "&KWZ211", 13 random filler characters, the three names and scores between "~", then the trailer.
std::string makeClipboardText();
// Puts the transfer text on the clipboard; the caller opens the site's transfer page.
void transferScores();
