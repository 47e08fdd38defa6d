// The three top-ten lists of the timed and counted game types, and their file.
#pragma once

#include "state/state.h"

inline constexpr int highScoreFileSize = 1200;
// Scores are stored multiplied by this, so that an edited score shows as damage; it divides 100000.
inline constexpr int highScoreFactor = 8;

// Fills the lists from the file; a missing or damaged file is replaced by the defaults.
void loadHighScores();
// Writes the lists; when the file cannot be written the lists are reset to the defaults.
void saveHighScores();
// Installs the default lists, writes them and reads them back.
void resetHighScores();
// Enters a finished game's result if it beats the list's last entry, sets game.highScoreMade and saves.
// Game types without a list change nothing.
void insertHighScore(int gameType, const PlayerRecord& player);
inline void insertHighScore(GameType type, const PlayerRecord& player) {
    insertHighScore(static_cast<int>(type), player);
}
