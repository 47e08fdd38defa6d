// The tip ticker of the scoreboard: texts slide into a 150-pixel box and scroll left one pixel per step.
#include "play/ticker.h"

#include <string_view>

#include "files/site.h"
#include "platform/draw.h"
#include "play/play_clock.h"
#include "state/random.h"
#include "state/state.h"

namespace {

using platform::Rop;

// Draws a line of text into an off-screen strip and copies first a growing, then a sliding part of
// it to the scoreboard. tickerStep drives it all: it picks the display's record, loads a text if
// one is asked for or due, copies the visible part and then advances the counters for the next
// step. Each display keeps its own counters, but both write into the one strip in gdi.digitsDC. A
// full pass takes 650 steps, 150 to fill the box and 500 to scroll through the strip, so at least
// 32.5 seconds.
constexpr Tick stepMs = 50;
constexpr int stripY = 25, stripWidth = 500, stripBottom = 40;
constexpr int boxLeft = 5, boxTop = 55, boxRight = 155, boxBottom = 69;
constexpr int boxWidth = boxRight - boxLeft;
constexpr int boxHeight = boxBottom - boxTop;
constexpr int tipCount = 11;   // 0 is the menu hint, 1 to 10 the tips
constexpr platform::Colour textColour = platform::rgb(200, 0, 0);
constexpr platform::Colour black = platform::rgb(0, 0, 0);
constexpr const char* welcomeLine = "Welcome to Swishbox by Pelkor Inc.";
constexpr const char* openingMenuHint = "To activate the menu, right click on the BALL or NET";

TickerRecord& tickerOf(DisplayMode display) {
    return display == DisplayMode::FullScreen ? tickerFullScreen : ticker;
}

void clearStrip() {
    platform::fillRect(gdi.digitsDC, {0, stripY, stripWidth, stripBottom}, black);
}

void clearBox(const NetPlace& place) {
    platform::Dc dc = platform::getDC(place.window);
    platform::fillRect(dc, {place.x + boxLeft, place.y + boxTop, place.x + boxRight, place.y + boxBottom}, black);
    platform::releaseDC(place.window, dc);
}

void startMessage(TickerRecord& state, const NetPlace& place, int message) {
    clearStrip();
    // The first steps copy only a few columns at the right edge, so without this the previous text
    // would stay visible to their left.
    clearBox(place);
    loadTickerMessage(message);
    state.offset = 0;
    state.visibleWidth = 1;
    // Cancels a text that was due; the rotation resumes once this message has scrolled through.
    // introStep is left alone, so opening lines not yet loaded still follow.
    state.needText = 0;
    state.scrolling = 0;
}

// The welcome line and the menu hint open each ticker once; then the texts come at random.
void loadNextText(TickerRecord& state) {
    // Text is drawn with a transparent background, so the old letters would show through the new
    // ones if the strip were not blacked out first.
    clearStrip();
    if (state.introStep == 1) {
        writeTickerStrip(0, textColour, welcomeLine);
        // The step moves on when the line is loaded, so a welcome cut short by another message is
        // not repeated.
        state.introStep = 2;
    } else if (state.introStep == 2) {
        writeTickerStrip(0, textColour, openingMenuHint);
        state.introStep = 0;
    } else {
        loadTickerMessage(0);
    }
    state.needText = 0;
}

void showVisiblePart(const TickerRecord& state, const NetPlace& place) {
    platform::Dc dc = platform::getDC(place.window);
    // The part is flush with the box's right edge: at visibleWidth 40 it starts at place.x + 115
    // and shows 40 strip columns from offset on.
    platform::bitBlt(dc, place.x + boxRight - state.visibleWidth, place.y + boxTop, state.visibleWidth, boxHeight,
                     gdi.digitsDC, state.offset, stripY, Rop::SrcCopy);
    platform::releaseDC(place.window, dc);
}

void advance(TickerRecord& state) {
    state.visibleWidth += 1;
    // Width 151 is cut back to 150 and scrolling begins in this same call, so the text does not
    // pause for a step when the box is full.
    if (state.visibleWidth > boxWidth) {
        state.visibleWidth = boxWidth;
        state.scrolling = 1;
    }
    if (state.scrolling == 1) state.offset += 1;
    // Offset 500 is still shown; 501 rewinds the counters and makes the next step load a text.
    if (state.offset > stripWidth) {
        state.offset = 0;
        state.visibleWidth = 1;
        state.needText = 1;
        state.scrolling = 0;
    }
}

}  // namespace

std::string tickerMessageText(int n) {
    switch (n) {
    case 1: return "You can change Wind and Gravity in the menus: GAME -> CUSTOMIZE";
    case 2: return "There are two theories to arguing with women. Neither one works.";
    case 3: return "For daily updates and the newest version visit " + siteName();
    case 4: return "Got an idea on making Swishbox better share it at " + siteName();
    case 5: return "High Scores are recorded for STANDARD games only";
    case 6: return "Don't forget to TRANSFER your high scores to " + siteName();
    case 7: return "No one ever says ''It's only a game'' when their team is winning.";
    case 8: return "I used to have a handle on life... but it broke.";
    case 9: return "Therapy is expensive, poppin' bubble wrap is cheap! You choose.";
    case 10: return "To improve your shot try cleaning your mouse and mouse pad.";
    case 12: return "- WOW!! NICE SHOT ...ALL NET";
    case 13: return "Hey you're only one away from tieing high score... Nervous?";
    default: return "To activate the menu, right click on the net or ball";
    }
}

void writeTickerStrip(int x, platform::Colour colour, const char* text) {
    // The font found in the shared DC is put back at the end; the background mode and text colour
    // stay as set here.
    platform::Font previous = platform::selectFont(gdi.digitsDC, gdi.scoreFont);
    platform::setBkMode(gdi.digitsDC, platform::BkMode::Transparent);
    platform::setTextColour(gdi.digitsDC, colour);
    platform::textOut(gdi.digitsDC, x, stripY, text, int(std::string_view(text).size()));
    platform::selectFont(gdi.digitsDC, previous);
}

void loadTickerMessage(int n) {
    // The remainder runs from 0 to 10, so messages 12 and 13 appear only when asked for by number;
    // a drawn 0 falls to the default text, the menu hint.
    if (n == 0) n = nextDraw() % tipCount;
    writeTickerStrip(0, textColour, tickerMessageText(n).c_str());
}

// A message asked for within 50 ms of the last step is dropped.
void tickerStep(int message) {
    const DisplayMode display = currentDisplay();
    TickerRecord& state = tickerOf(display);
    Tick now = playTick();
    if (now - state.lastTick < stepMs) return;
    state.lastTick = now;
    NetPlace place = netPlace(display);
    if (message != 0) startMessage(state, place, message);
    else if (state.needText == 1) loadNextText(state);
    // Copying comes before advancing, so a fresh text starts with a single column.
    showVisiblePart(state, place);
    advance(state);
}

