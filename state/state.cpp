// The game's process-wide records and their values at process start.
#include "state/state.h"

#include <algorithm>
#include <initializer_list>

#include "state/random.h"

// Defines the records the whole program shares and puts them back to their starting values on
// request. The reset assigns a fresh default to each, which brings back non-zero defaults such as
// the limit of 21, so a new record needs a line in both places.
ScreenRecord screen;
WindowsRecord windows;
BallRecord ball;
TrailRecord trail;
NetRecord net;
ZoneRecord zone;
PhysicsRecord physics;
SettingsRecord settings;
PlayerRecord players[2];
PlayerRecord editPlayer;
GameRecord game;
ModesRecord modes;
OptionsRecord options;
ShotRecord shot;
ComposeRecord compose;
FrameRecord frame;
TickerRecord ticker;
TickerRecord tickerFullScreen;
MenuRecord menu;
GdiRecord gdi;
BitmapsRecord bitmaps;
OptionsFileRecord optionsFile;
DataFilesRecord dataFiles;
PlayClockRecord playClock;
PlayerRecord clockHighScores[highScoreCount];
PlayerRecord gameTo21HighScores[highScoreCount];
PlayerRecord consecutiveHighScores[highScoreCount];
MenuIdleRecord menuIdle;
HighScoreRollRecord highScoreRoll;
BallPreviewRecord ballPreview;
FlightRandomRecord flightRandom;

void resetGameState() {
    screen = {};
    windows = {};
    ball = {};
    trail = {};
    net = {};
    zone = {};
    physics = {};
    settings = {};
    players[0] = players[1] = {};
    editPlayer = {};
    game = {};
    modes = {};
    options = {};
    shot = {};
    compose = {};
    frame = {};
    ticker = {};
    tickerFullScreen = {};
    menu = {};
    // Forgets the handles without freeing them, so the drawing objects have to be released before
    // the reset.
    gdi = {};
    bitmaps = {};
    optionsFile = {};
    dataFiles = {};
    playClock = {};
    // A plain array cannot be assigned from empty braces, so the lists are filled entry by entry.
    for (PlayerRecord* list : {clockHighScores, gameTo21HighScores, consecutiveHighScores})
        std::fill(list, list + highScoreCount, PlayerRecord{});
    menuIdle = {};
    highScoreRoll = {};
    ballPreview = {};
    flightRandom = {};
    // The draw generator keeps its state in its own file, outside these records.
    resetDraws();
}
