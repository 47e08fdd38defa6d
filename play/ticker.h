// The tip ticker of the scoreboard: texts slide into a 150-pixel box and scroll left one pixel per step.
#pragma once

#include <string>

#include "platform/draw.h"
#include "play/display.h"

// Writes text into the ticker strip (the band under the digits of the DIGITS picture) at (x, 25).
void writeTickerStrip(int x, platform::Colour colour, const char* text);
// Writes message n into the strip; 0 draws one of the tips at random.
void loadTickerMessage(int n);
// The text of message n (0 and unknown numbers give the menu hint).
std::string tickerMessageText(int n);

// One step, at most every 50 ms: message 0 goes on with the rotation, another number starts that message at once.
// Each display has its own ticker, drawn where the display puts the net.
void tickerStep(int message);
