// The three top-ten lists of the timed and counted game types, and their file.
#pragma once

#include "state/state.h"

inline constexpr int highScoreFileSize = 1200;
// Scores are stored multiplied by this, so that an edited score shows as damage; it divides 100000.
inline constexpr int highScoreFactor = 8;

// Each returns false when a file it had to write could not be written; telling the player is the caller's part.

// Fills the lists from the file; a missing or damaged file is replaced by the defaults.
bool loadHighScores();
// Writes the lists; when the file cannot be written the lists stay as they are and the old file too.
bool saveHighScores();
// Installs the default lists, writes them and reads them back.
bool resetHighScores();
// Enters a finished game's result if it beats the list's last entry, sets game.highScoreMade and saves.
// Game types without a list change nothing.
bool insertHighScore(int gameType, const PlayerRecord& player);
inline bool insertHighScore(GameType type, const PlayerRecord& player) {
    return insertHighScore(static_cast<int>(type), player);
}
