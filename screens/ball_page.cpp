// The ball page: the nine ball designs, rebuilding the ball pictures, and the selection box whose arrows step
// through the designs and whose OK plays with the chosen one.
#include "screens/ball_page.h"

#include "play/flight.h"
#include "play/return_to_play.h"
#include "screens/options.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/boxes.h"
#include "ui/menu_pictures.h"
#include "ui/primitives.h"

namespace {

using platform::Rop;

constexpr int stripCells = 13;
constexpr int maskCell = 12;
constexpr int turnCells = 12;
constexpr int standardDiameter = 51;
constexpr int okBandBottom = 295;
constexpr int arrowHalfWidth = 50, arrowHeight = 27;
constexpr int arrowY = 220, arrowBandWidth = 80, arrowBandHeight = 30;   // each arrow takes clicks past its picture

struct Arrow {
    int x;
    int pictureX;   // its half of the ARROW picture
    int step;
};

constexpr Arrow arrows[] = {{65, 0, -1}, {145, arrowHalfWidth, +1}};
constexpr int previewX = 105, previewY = 160;

// What a design changes in free play; other game types play every ball at the standard size and gravity.
struct BallDesign {
    const char* picture;
    platform::Bitmap BitmapsRecord::*handle;
    int freePlayDiameter;
    double freePlayGravity;   // times the standard gravity
};

constexpr BallDesign ballDesigns[ballKindCount] = {
    {"BALLS", &BitmapsRecord::balls, standardDiameter, 1.0},
    {"SOCCER", &BitmapsRecord::soccer, standardDiameter, 1.0},
    {"MARBLE", &BitmapsRecord::marble, standardDiameter, 1.0},
    {"BEACH", &BitmapsRecord::beach, 62, 0.5},
    {"BASEBALL", &BitmapsRecord::baseball, 25, 0.9},
    {"TENNIS", &BitmapsRecord::tennis, 31, 0.8},
    {"EYE", &BitmapsRecord::eye, standardDiameter, 1.0},
    {"EARTH", &BitmapsRecord::earth, standardDiameter, 2.0},
    {"HAPPY", &BitmapsRecord::happy, standardDiameter, 1.0},
};

const BallDesign& designOf(int kind) { return ballDesigns[kind >= 0 && kind < ballKindCount ? kind : 0]; }

void requestBall(int diameter, float gravity) {
    settings.ballSize.cur = float(diameter);
    ball.requestedDiameter = diameter;
    settings.gravity.cur = physics.gravity = gravity;
}

// The default strip's handle also serves the rebuilds, so the design is loaded afresh; the old copy goes only
// once the new one has taken its place.
void selectDefaultStrip() {
    platform::Bitmap fresh = platform::loadBitmap(windows.instance, ballDesigns[0].picture);
    platform::selectBitmap(gdi.ballStripDC, fresh);
    if (bitmaps.balls) platform::deleteBitmap(bitmaps.balls);
    bitmaps.balls = fresh;
}

// Only the designs with a size of their own need pictures at another diameter.
bool changesSize(int kind) { return kind == 3 || kind == 4 || kind == 5; }

void playWithChosenBall(platform::Window window) {
    showMenuPage(MenuPage::Top);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawPushButton(optionsOkButton, ButtonLook::Pressed);
    if (changesSize(ball.kind)) rebuildBallImages();
    returnToPlay();
}

void stepBallKind(int step) {
    ball.kind = (ball.kind + step + ballKindCount) % ballKindCount;
    applyBallKind();
}

bool onArrow(const Arrow& arrow, int x, int y) {
    return y > arrowY && y < arrowY + arrowBandHeight && x > arrow.x && x < arrow.x + arrowBandWidth;
}

void buttonReleased(platform::Window window, platform::LParam lParam) {
    menu.subPointerX = platform::pointParamX(lParam);
    menu.subPointerY = platform::pointParamY(lParam);
    const int x = menu.subPointerX, y = menu.subPointerY;
    if (y > optionsOkButton.y && y < okBandBottom) {
        playWithChosenBall(window);
        return;
    }
    for (const Arrow& arrow : arrows)
        if (onArrow(arrow, x, y)) stepBallKind(arrow.step);
}

// The other designs are decoded when the page first shows them: most players never leave the basketball.
platform::Bitmap designPicture(const BallDesign& design) {
    platform::Bitmap& picture = bitmaps.*design.handle;
    if (!picture) picture = platform::loadBitmap(windows.instance, design.picture);
    return picture;
}

}  // namespace

void applyBallKind() {
    requestBall(standardDiameter, gravityTimes(1.0));
    if (ball.kind == 0)
        selectDefaultStrip();
    else
        platform::selectBitmap(gdi.ballStripDC, designPicture(designOf(ball.kind)));
    if (game.type != int(GameType::Free)) return;
    const BallDesign& design = designOf(ball.kind);
    requestBall(design.freePlayDiameter, gravityTimes(design.freePlayGravity));
}

void rebuildBallImages() {
    platform::Dc source = platform::createCompatibleDC(nullptr);
    platform::selectBitmap(gdi.ballStripDC, gdi.scaledStripBitmap);
    if (bitmaps.balls) platform::deleteBitmap(bitmaps.balls);
    bitmaps.balls = platform::loadBitmap(windows.instance, designOf(ball.kind).picture);
    platform::selectBitmap(source, bitmaps.balls);
    const int cell = int(settings.ballSize.def);
    const int r = ball.requestedDiameter;
    platform::stretchBlt(gdi.ballStripDC, 0, 0, stripCells * r, r, source, 0, 0,
                         int(stripCells * settings.ballSize.def), cell, Rop::SrcCopy);
    ball.diameter = r;
    platform::bitBlt(gdi.ballImageDC, 0, 0, r, r, gdi.ballStripDC, 0, 0, Rop::SrcCopy);
    platform::bitBlt(gdi.ballImageDC, r, 0, r, r, gdi.ballStripDC, maskCell * r, 0, Rop::SrcCopy);
    platform::deleteDC(source);
    ball.grabOffset = r / 2 - 12;
    ball.radius = r / 2;
}

void drawBallPage(platform::Window) {
    drawBox(20, 120, 210, 180);
    drawMenuText(60, 135, labelColour, "SELECT NEW BALL");
    for (const Arrow& arrow : arrows)
        copyPictureToMenu(bitmaps.arrow, arrow.pictureX, arrowHalfWidth, arrowHeight, arrow.x, arrowY);
    drawPushButton(optionsOkButton, ButtonLook::Resting);
}

// The cell shown last stays the ball's picture in play.
void spinBallPreview(platform::Window window) {
    if (++ballPreview.frame >= turnCells) ballPreview.frame = 0;
    const int d = ball.diameter;
    platform::bitBlt(gdi.ballImageDC, 0, 0, d, d, gdi.ballStripDC, ballPreview.frame * d, 0, Rop::SrcCopy);
    platform::Dc dc = platform::getDC(window);
    platform::bitBlt(dc, previewX, previewY, d, d, gdi.ballImageDC, d, 0, Rop::DSna);
    platform::bitBlt(dc, previewX, previewY, d, d, gdi.ballImageDC, 0, 0, Rop::SrcPaint);
    platform::releaseDC(window, dc);
}

// The preview turns by itself in the menu idle tick.
bool ballPageInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawBallPage); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp: buttonReleased(window, lParam); return true;
    default: return false;
    }
}
