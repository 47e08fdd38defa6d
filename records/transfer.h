// The score transfer: the best result of each list as one disguised line on the clipboard, for the site to read.
#pragma once

#include <string>

// The disguise the receiving page undoes: added to every character of a name and every digit of a score.
// A shift of one keeps printable names printable; only "}" comes out as the separator "~".
inline constexpr int transferNameShift = 1;
inline constexpr int transferDigitShift = 17;   // "0" to "9" go out as "A" to "J"

// "&KWZ211", 13 random filler characters, the three names and scores between "~", then the trailer.
std::string makeClipboardText();
// Puts the transfer text on the clipboard; the caller opens the site's transfer page.
void transferScores();
