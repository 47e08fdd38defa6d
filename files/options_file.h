// The options file: the player's choices that survive a run, as 143 bytes of fixed-width fields and the chosen ball
// after them.
#pragma once

inline constexpr float optionsFileVersion = 3.07f;
// The older layout, still read unchanged: the same fields up to the year, 123 bytes.
inline constexpr float previousOptionsFileVersion = 2.11f;
// Every reader knows these bytes; the chosen ball follows them as one more five-digit field, which readers of the
// 143 bytes never look at.
inline constexpr int optionsLayoutSize = 143;
inline constexpr int optionsFileSize = optionsLayoutSize + 5;
// The characters that can be the hide key, as the options screen takes them.
inline constexpr int firstHideKey = 32, lastHideKey = 176;

// At start-up, after the defaults are set: reads the file, writing it first when there is none. A field that is
// not a number or lies outside its range keeps its default. A file without a known version resets the high-score
// lists; false when their file could not be written then.
bool loadOptions();
// Writes every option; firstRun takes today's date as the creation date, otherwise the stored one is kept.
// False when the file could not be written.
bool saveOptions(bool firstRun);
