// The three top-ten lists of the timed and counted game types, and their file.
#pragma once

#include "core/state.h"

inline constexpr int highScoreCount = 10;
inline constexpr int highScoreFileSize = 1200;
// Scores are stored multiplied by this, so that an edited score shows as damage; it divides 100000.
inline constexpr int highScoreFactor = 8;

// Index 0 is the best; equal scores stand oldest first. Filled at start-up, live for the run.
extern PlayerRecord clockHighScores[highScoreCount];         // 2 MIN CLOCK: points, higher is better
extern PlayerRecord gameTo21HighScores[highScoreCount];      // GAME TO 21: seconds, lower is better
extern PlayerRecord consecutiveHighScores[highScoreCount];   // CONSECUTIVE SHOTS: shots in a row, higher is better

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
