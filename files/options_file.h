// The options file: the player's choices that survive a run, as 143 bytes of fixed-width fields.
#pragma once

inline constexpr float optionsFileVersion = 3.07f;
// The older layout, still read unchanged: the same fields up to the year, 123 bytes.
inline constexpr float previousOptionsFileVersion = 2.11f;
inline constexpr int optionsFileSize = 143;

// At start-up, after the defaults are set: reads the file, writing it first when there is none.
// A file without a known version resets the high-score lists; false when their file could not be written then.
bool loadOptions();
// Writes every option; firstRun takes today's date as the creation date, otherwise the stored one is kept.
void saveOptions(bool firstRun);
