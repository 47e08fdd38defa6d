// The menus' drawing primitives: captions, the framed panel, frame rings, the slider and the two kinds of button.
#include "ui/primitives.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/sound.h"
#include "state/state.h"

namespace {

using platform::Rop;

constexpr int panelRings = 5;
constexpr int knobSize = 20;
constexpr int knobTop = 1;
constexpr int pushButtonWidth = 85, pushButtonHeight = 30;
constexpr int captionWeight = 600;
constexpr platform::Colour black = platform::rgb(0, 0, 0);
constexpr std::uint32_t itemPressMs = 300;

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

void writeText(platform::Font font, int x, int y, platform::Colour colour, const char* text) {
    platform::Dc dc = platform::getDC(windows.ball);
    platform::setBkMode(dc, platform::BkMode::Transparent);
    platform::setTextColour(dc, colour);
    platform::Font previous = platform::selectFont(dc, font);
    platform::textOut(dc, x, y, text, length(text));
    // The font has to leave the context before drawCourierText deletes it, since GDI does not
    // delete a font that is still selected.
    platform::selectFont(dc, previous);
    platform::releaseDC(windows.ball, dc);
}

void frameIn(platform::Dc dc, int left, int top, int right, int bottom) {
    platform::frameRect(dc, {left, top, right, bottom}, frameRingColour(left));
}

// The shared sprite slot takes each button picture just before its copy; returning to play puts its own back.
void copyPicture(platform::Bitmap picture, int srcX, int width, int height, int x, int y) {
    platform::selectBitmap(gdi.spriteDC, picture);
    platform::Dc dc = platform::getDC(windows.ball);
    platform::bitBlt(dc, x, y, width, height, gdi.spriteDC, srcX, 0, Rop::SrcCopy);
    platform::releaseDC(windows.ball, dc);
}

void composeSliderStrip(int knobX) {
    platform::fillRect(gdi.workDC, {0, 0, 499, 500}, black);
    platform::setTextColour(gdi.workDC, black);
    platform::selectBitmap(gdi.imageDC, bitmaps.slider);
    platform::bitBlt(gdi.workDC, 0, 0, sliderWidth, sliderHeight, gdi.imageDC, 0, 0, Rop::SrcCopy);
    // knobX is the centre: 60 puts the knob on columns 50 to 69, while 5 starts it at -5 and cuts
    // off its first five columns.
    const int knobLeft = knobX - knobSize / 2;
    platform::selectBitmap(gdi.imageDC, bitmaps.knobMask);
    // DSna blackens the strip where the mask is white and keeps the rest, so the OR below lays the
    // knob in unmixed. In the reverse order the mask would erase the knob.
    platform::bitBlt(gdi.workDC, knobLeft, knobTop, knobSize, knobSize, gdi.imageDC, 0, 0, Rop::DSna);
    platform::selectBitmap(gdi.imageDC, bitmaps.knob);
    platform::bitBlt(gdi.workDC, knobLeft, knobTop, knobSize, knobSize, gdi.imageDC, 0, 0, Rop::SrcPaint);
}

}  // namespace

// Lefts 0 to 4 give reds 120, 160, 200, 240 and 24, the last wrapped from 280. The remainder stays
// within 0 to 255 for lefts from -3 up, because C++ gives it the dividend's sign.
platform::Colour frameRingColour(int left) { return platform::rgb((left * 40 + 120) % 256, 24, 24); }

void drawCourierText(int x, int y, platform::Colour colour, const char* text, int height, int weight, bool underline) {
    platform::Font font = platform::createFont(height, 0, weight, underline, "Courier New");
    writeText(font, x, y, colour, text);
    platform::deleteFont(font);
}

void drawFontText(platform::Font font, int x, int y, platform::Colour colour, const char* text) {
    writeText(font, x, y, colour, text);
}

void drawWorkText(int x, int y, platform::Colour colour, const char* text) {
    platform::Font previous = platform::selectFont(gdi.workDC, gdi.headlineFont);
    platform::setBkMode(gdi.workDC, platform::BkMode::Transparent);
    platform::setTextColour(gdi.workDC, colour);
    platform::textOut(gdi.workDC, x, y, text, length(text));
    // Only the font is put back; the transparent mode and the colour stay set on the shared work
    // context.
    platform::selectFont(gdi.workDC, previous);
}

void drawMenuPanel(int width, int height) {
    platform::Dc dc = platform::getDC(windows.ball);
    // The fill can leave out the outermost pixel because ring 0 covers it. The rings must follow
    // the fill, which would hide the inner four.
    platform::fillRect(dc, {1, 1, width - 1, height - 1}, panelColour);
    platform::releaseDC(windows.ball, dc);
    for (int i = 0; i < panelRings; ++i) drawFrameRing(i, i, width - i, height - i);
}

void drawFrameRing(int left, int top, int right, int bottom) {
    platform::Dc dc = platform::getDC(windows.ball);
    frameIn(dc, left, top, right, bottom);
    platform::releaseDC(windows.ball, dc);
}

void drawFrameRingInWork(int left, int top, int right, int bottom) { frameIn(gdi.workDC, left, top, right, bottom); }

// Composed off screen so the knob never flickers over the track; the strip's edges clip the knob.
void drawSlider(int x, int y, int knobX) {
    composeSliderStrip(knobX);
    platform::Dc dc = platform::getDC(windows.ball);
    platform::bitBlt(dc, x, y, sliderWidth, sliderHeight, gdi.workDC, 0, 0, Rop::SrcCopy);
    platform::releaseDC(windows.ball, dc);
}

void drawItemButton(int x, int y) { copyPicture(bitmaps.button1, 0, itemButtonSize, itemButtonSize, x, y); }

void pressItemButton(int x, int y) {
    // The pressed face is still up on return; drawItemButton brings back the resting one.
    copyPicture(bitmaps.button2, 0, itemButtonSize, itemButtonSize, x, y);
    if (options.sound) platform::playSound("BUTTON");
    platform::sleepMs(itemPressMs);
}

void drawPushButton(const PushButton& button, ButtonLook look) { drawPushButton(button, look, bitmaps.buttonRt); }

void drawPushButton(const PushButton& button, ButtonLook look, platform::Bitmap faces) {
    const bool pressed = look == ButtonLook::Pressed;
    // Both faces sit side by side in one picture, resting from column 0 and pressed from column
    // 85.
    copyPicture(faces, pressed ? pushButtonWidth : 0, pushButtonWidth, pushButtonHeight, button.x, button.y);
    drawCourierText(button.captionX, button.captionY, pressed ? pressedCaptionColour : restingCaptionColour,
                    button.caption, button.captionHeight, captionWeight, false);
}

bool onPushButton(const PushButton& button, int x, int y) {
    return onPushButton(button, x, y, button.y + pushButtonHeight);
}

bool onPushButton(const PushButton& button, int x, int y, int bandBottom) {
    // The comparisons are strict, so a button at x 10 takes clicks from 11 to 94.
    return y > button.y && y < bandBottom && x > button.x && x < button.x + pushButtonWidth;
}

void paintPage(platform::Window window, void (*draw)(platform::Window)) {
    platform::PaintInfo paint;
    // The paint context is not handed to draw, whose primitives here fetch their own. The pair is
    // still needed: BeginPaint validates the update region, without which Windows keeps sending
    // WM_PAINT.
    platform::beginPaint(window, paint);
    draw(window);
    platform::endPaint(window, paint);
}
