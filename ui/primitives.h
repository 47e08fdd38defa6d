// The menus' drawing primitives: captions, the framed panel, frame rings, the slider and the two kinds of button.
#pragma once

#include "platform/draw.h"
#include "ui/menu_text.h"

inline constexpr platform::Colour panelColour = platform::rgb(255, 255, 246);
inline constexpr platform::Colour labelColour = platform::rgb(0, 0, 0);
inline constexpr platform::Colour highlightColour = platform::rgb(224, 118, 137);   // the row just clicked
inline constexpr platform::Colour restingCaptionColour = platform::rgb(234, 244, 38);
inline constexpr platform::Colour pressedCaptionColour = platform::rgb(100, 100, 100);

// Every copy and text below goes to the menu window, the ball window.

// Red grows with the ring's left edge and wraps past 255, so boxes away from the corner get other shades.
platform::Colour frameRingColour(int left);

// Courier New of `height` pixels and `weight`, made for this one call.
void drawCourierText(int x, int y, platform::Colour colour, const char* text, int height, int weight, bool underline);
// Text in one of the fonts made at start-up, on a transparent background.
void drawFontText(platform::Font font, int x, int y, platform::Colour colour, const char* text);
// Text in the headline font into the work buffer, where the high-score list is composed for its roll.
void drawWorkText(int x, int y, platform::Colour colour, const char* text);

// The cream page of width x height with five rings; pages call it right after sizing the window.
void drawMenuPanel(int width, int height);
// A one-pixel outline, right and bottom exclusive, on the window or into the work buffer.
void drawFrameRing(int left, int top, int right, int bottom);
void drawFrameRingInWork(int left, int top, int right, int bottom);

inline constexpr int sliderWidth = 120, sliderHeight = 22;
// The slider strip with its top-left at (x, y); knobX is the knob's centre from the strip's left edge.
void drawSlider(int x, int y, int knobX);

inline constexpr int itemButtonSize = 35;
// The resting 35 x 35 button at the left of a page row.
void drawItemButton(int x, int y);
// The pressed button with the click sound, then 300 ms, with or without sound, so the press is seen.
void pressItemButton(int x, int y);

// The 85 x 30 push button: a face of BUTTONRT or BUTTONR2 and a Courier caption of weight 600.
enum class ButtonLook { Resting, Pressed };
struct PushButton {
    int x = 0, y = 0;
    int captionX = 0, captionY = 0;
    const char* caption = "";
    int captionHeight = 16;
};
void drawPushButton(const PushButton& button, ButtonLook look);
void drawPushButton(const PushButton& button, ButtonLook look, platform::Bitmap faces);
// A click on the face, every side open; a screen whose click band reaches past the face's bottom passes it.
bool onPushButton(const PushButton& button, int x, int y);
bool onPushButton(const PushButton& button, int x, int y, int bandBottom);

// How every page answers WM_PAINT: its drawing between BeginPaint and EndPaint.
void paintPage(platform::Window window, void (*draw)(platform::Window));
