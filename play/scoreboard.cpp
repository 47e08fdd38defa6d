// The net picture with its scoreboard: wind gauge, player name, game clock and both scores.
#include "play/scoreboard.h"

#include <cstring>

#include "state/state.h"

namespace {

using platform::Rop;

// The digit cells stand side by side from the left edge of the digits picture, so digit 7 is
// copied from x = 112.
constexpr int digitWidth = 16, digitHeight = 22;
constexpr int gaugeLeft = 81, gaugeTop = 44, gaugeBottom = 55;
constexpr platform::Colour gaugeColour = platform::rgb(25, 200, 25);
constexpr platform::Colour labelColour = platform::rgb(200, 50, 50);
constexpr platform::Colour black = platform::rgb(0, 0, 0);
// Serves both as the text position and as the area blacked out before a name is drawn. Its bottom
// edge is exclusive and equals clockY, so clearing the name leaves the clock digits alone.
constexpr platform::Rect nameLine = {5, 3, 157, 20};
constexpr int clockY = 20, scoreY = 34;
constexpr int clockX[4] = {45, 61, 83, 99};
constexpr int scoreX[2][2] = {{10, 26}, {120, 136}};

struct ClockDigits {
    int minuteTens, minuteUnits, secondTens, secondUnits;
};

// Minutes and seconds played; whole hours are dropped.
ClockDigits clockDigits(int seconds) {
    // For 3725 seconds the hour is dropped, 125 seconds remain, and the clock reads 02:05.
    int minutes = seconds >= 3600 ? (seconds % 3600) / 60 : seconds / 60;
    int secs = seconds % 60;
    return {minutes / 10, minutes % 10, secs / 10, seconds % 10};
}

struct ScoreDigits {
    int tens, units;
};

// Scores show modulo 100.
ScoreDigits scoreDigits(int score) {
    // A score of 107 shows as 07; below 100 the tens cell is simply score / 10, so 7 also shows as
    // 07.
    return {score > 99 ? (score % 100) / 10 : score / 10, score % 10};
}

// A calm or leftward wind leaves the bar empty.
int windGaugeRight(float wind) {
    // The result is the bar's right edge in net coordinates, cut to a whole pixel. Wind 100 gives
    // 115, a bar 34 pixels wide from gaugeLeft; wind 0 gives 80, left of gaugeLeft, so nothing is
    // filled.
    return int(double(wind) * 0.35 + 80);
}

void drawText(platform::Window window, int x, int y, platform::Colour colour, const char* text) {
    platform::Dc dc = platform::getDC(window);
    platform::selectFont(dc, gdi.smallFont);
    platform::setBkMode(dc, platform::BkMode::Transparent);
    platform::setTextColour(dc, colour);
    platform::textOut(dc, x, y, text, int(std::strlen(text)));
    platform::releaseDC(window, dc);
}

void drawPlaceText(const NetPlace& place, int x, int y, platform::Colour colour, const char* text) {
    drawText(place.window, place.x + x, place.y + y, colour, text);
}

// The cell is copied opaquely, background included, so a new digit replaces the old one without
// clearing first.
void drawPlaceDigit(const NetPlace& place, int x, int y, int d) {
    if (d < 0 || d > 9) return;
    platform::Dc dc = platform::getDC(place.window);
    platform::bitBlt(dc, place.x + x, place.y + y, digitWidth, digitHeight, gdi.digitsDC, digitWidth * d, 0, Rop::SrcCopy);
    platform::releaseDC(place.window, dc);
}

platform::Rect shifted(const platform::Rect& rect, const NetPlace& place) {
    return {rect.left + place.x, rect.top + place.y, rect.right + place.x, rect.bottom + place.y};
}

// Player numbers start at 1 and the array at 0; a value other than 1 selects the second record.
const PlayerRecord& currentPlayer() {
    return game.currentPlayer == 1 ? players[0] : players[1];
}

platform::Colour colourOf(const PlayerRecord& player) {
    return platform::rgb(player.red, player.green, player.blue);
}

void drawPlayerName(const NetPlace& place) {
    const PlayerRecord& player = currentPlayer();
    drawPlaceText(place, nameLine.left, nameLine.top, colourOf(player), player.name);
}

void drawNetPicture(platform::Dc dc, const NetPlace& place) {
    // Two passes make the net's surroundings transparent. The first blacks out the destination
    // wherever the mask is white and leaves it alone where the mask is black; the second ORs the
    // picture in. The picture must be black outside the net, or it would tint the background
    // there.
    platform::bitBlt(dc, place.x, place.y, net.width, net.height, gdi.netMaskDC, 0, 0, Rop::DSna);
    platform::bitBlt(dc, place.x, place.y, net.width, net.height, gdi.netDC, 0, 0, Rop::SrcPaint);
}

// Reached only through drawNet, so a changed wind shows at the next drawing of the whole net. The
// picture drawn just before wipes the old bar, which lets the bar shrink as well as grow.
void drawWindGauge(platform::Dc dc, const NetPlace& place) {
    int right = windGaugeRight(settings.wind.cur);
    if (right > gaugeLeft) platform::fillRect(dc, shifted({gaugeLeft, gaugeTop, right, gaugeBottom}, place), gaugeColour);
    platform::selectFont(dc, gdi.scoreFont);
    platform::setBkMode(dc, platform::BkMode::Transparent);
    platform::setTextColour(dc, labelColour);
    // The label follows the fill so that it stays readable across the bar; 8 is its length in
    // characters.
    platform::textOut(dc, place.x + 52, place.y + 41, "<-Wind->", 8);
}

void drawNetAt(const NetPlace& place) {
    platform::Dc dc = platform::getDC(place.window);
    drawNetPicture(dc, place);
    drawWindGauge(dc, place);
    // The context is released first because the name and scoreboard helpers each get their own.
    platform::releaseDC(place.window, dc);
    drawPlayerName(place);
    drawScoreboard();
}

}  // namespace

void drawScoreboard() {
    NetPlace place = netPlace(currentDisplay());
    platform::Dc dc = platform::getDC(place.window);
    // Names are written with a transparent background, so without this the previous player's name
    // would show through the new one.
    platform::fillRect(dc, shifted(nameLine, place), black);
    platform::releaseDC(place.window, dc);
    drawPlayerName(place);
    ClockDigits clock = clockDigits(game.clockSeconds);
    drawPlaceDigit(place, clockX[0], clockY, clock.minuteTens);
    drawPlaceDigit(place, clockX[1], clockY, clock.minuteUnits);
    drawPlaceDigit(place, clockX[2], clockY, clock.secondTens);
    drawPlaceDigit(place, clockX[3], clockY, clock.secondUnits);
    // The left pair of cells belongs to players[0] and the right pair to players[1]; both are
    // drawn in every game type.
    for (int p = 0; p < 2; ++p) {
        ScoreDigits score = scoreDigits(players[p].score);
        drawPlaceDigit(place, scoreX[p][0], scoreY, score.tens);
        drawPlaceDigit(place, scoreX[p][1], scoreY, score.units);
    }
}

// The clock shows minutes 0 to 59 and starts again after an hour.
int changedClockDigits(int seconds, ClockDigit digits[4]) {
    const ClockDigits clock = clockDigits(seconds);
    const int values[4] = {clock.minuteTens, clock.minuteUnits, clock.secondTens, clock.secondUnits};
    // A digit changes only when those to its right roll over to zero: 131 redraws one digit, 130
    // two, 120 three and 600 all four. This holds while the clock advances one second between
    // redraws; after a larger jump or a reset, drawScoreboard is the one that redraws every digit.
    const int first = seconds % 600 == 0 ? 0 : seconds % 60 == 0 ? 1 : seconds % 10 == 0 ? 2 : 3;
    int count = 0;
    for (int i = first; i < 4; ++i) digits[count++] = {clockX[i], clockY, values[i]};
    return count;
}

void clockDigitsUpdate() {
    ClockDigit digits[4];
    const int count = changedClockDigits(game.clockSeconds, digits);
    for (int i = 0; i < count; ++i) drawDigit(digits[i].x, digits[i].y, digits[i].digit);
}

void drawNet() {
    drawNetAt(netPlace(currentDisplay()));
    if (currentDisplay() == DisplayMode::NetWindow) platform::setFocus(windows.ball);
}

void drawDigit(int x, int y, int d) { drawPlaceDigit(netPlace(currentDisplay()), x, y, d); }
