// The game's records, windows and buffers set as start-up leaves them on a 1024 x 738 work area, without start-up.
#pragma once

#include <vector>

#include "platform/draw.h"
#include "platform/window.h"
#include "state/state.h"

namespace support {

// A 20-character name padded with blanks, no score, the default colour.
void setPlayer(PlayerRecord& player, const char* name);

// The work area, the ball's size, the physics, the zone, the net, the top speed and both players;
// a fixture adds the rest its tests read.
void setRecordsAsStartUp();

// The ball and net windows of the game's class, at start-up's places and sizes; only the ball is shown.
void createGameWindows(platform::WindowProc proc);

// What the fixture created, freed at its end.
struct GameBuffers {
    std::vector<platform::Dc> contexts;
    std::vector<platform::Bitmap> pictures;
};

// Every memory context start-up makes, each holding a picture of start-up's size, and the game's fonts.
void createGameBuffers(GameBuffers& buffers);
// The contexts, then the pictures, then the fonts.
void releaseGameBuffers(const GameBuffers& buffers);

}  // namespace support
