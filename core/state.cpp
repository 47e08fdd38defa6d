// The game's process-wide records and their values at process start.
#include "core/state.h"

// Holds the one shared instance of each record through which play, drawing, menus and files
// exchange their state; resetGameState returns them all to their initial values.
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

// Frees nothing: window, bitmap and context handles are simply overwritten, so release them
// beforehand.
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
    gdi = {};
    bitmaps = {};
}
