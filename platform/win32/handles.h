// The Win32 handles behind the platform's opaque handle types, and what the backend's files share.
#pragma once

#include <windows.h>

#include "platform/common/device_scale.h"
#include "platform/draw.h"
#include "platform/window.h"

namespace win32 {

inline HWND hwnd(platform::Window window) { return reinterpret_cast<HWND>(window); }
inline platform::Window window(HWND handle) { return reinterpret_cast<platform::Window>(handle); }
inline HINSTANCE hinstance(platform::Instance instance) { return reinterpret_cast<HINSTANCE>(instance); }
inline HDC hdc(platform::Dc dc) { return reinterpret_cast<HDC>(dc); }
inline platform::Dc dc(HDC handle) { return reinterpret_cast<platform::Dc>(handle); }
// The system's bitmap behind one of ours, which a change of scale replaces (draw.cpp).
HBITMAP hbitmap(platform::Bitmap bitmap);
inline HFONT hfont(platform::Font font) { return reinterpret_cast<HFONT>(font); }
inline platform::Font font(HFONT handle) { return reinterpret_cast<platform::Font>(handle); }
inline HCURSOR hcursor(platform::Cursor cursor) { return reinterpret_cast<HCURSOR>(cursor); }
inline platform::Cursor cursor(HCURSOR handle) { return reinterpret_cast<platform::Cursor>(handle); }

// The see-through colour of our layered windows; no picture or drawing of ours uses it.
constexpr COLORREF clearKey = RGB(255, 0, 255);

// The header of top-down 32-bit pixels of that size, as DIB sections are made and read.
BITMAPINFO topDownPixelsInfo(int width, int height);
// A top-down 32-bit bitmap whose pixels the backend can reach; null on failure.
HBITMAP createPixelBitmap(int width, int height, DWORD** pixels);
// Moves every pixel of the clear key to a neighbouring colour, so that pictures never show holes.
void avoidClearKey(HBITMAP bitmap);

// scale.cpp: screen pixels per game pixel, from the player's SWISHBOX_SCALE, else the DPI of the monitor the game
// plays on at 96 per step, taken at the nearest offered scale (either may be missing: null, 0).
platform::DeviceScale chooseScale(const char* swishboxScale, double monitorDpi);
platform::DeviceScale deviceScale();
// The monitor's DPI has changed to `dpi`: true when that changes the scale (the player's setting holds it).
bool followMonitorDpi(double dpi);
// Game pixels from screen pixels: a point's, a region that covers the screen's, the largest inside a screen area;
// and the screen's edges of the game's, at the device scale or another.
int toGame(int device);
int toDevice(int game);
platform::Rect coveringGameRect(const RECT& device);
platform::Rect insideGameRect(const RECT& device);
RECT toDevice(const platform::Rect& game);
RECT toDevice(const platform::Rect& game, platform::DeviceScale scale);
// The point of a mouse message, between the screen's pixels and the game's.
bool carriesPoint(UINT message);
LPARAM gamePointParam(LPARAM device);
LPARAM devicePointParam(LPARAM game);

// draw.cpp: gives a window's context the game's default font.
void selectLabelFont(HDC dc);
// After a change of the device scale: every picture and buffer made at the old one is made again at the new one,
// in place (the game's handles and the contexts they are selected into stay as they are).
void remakePicturesAtDeviceScale();

// enlarge.cpp: `width` x `height` pixels (0xAARRGGBB) enlarged to `toWidth` x `toHeight`, keeping their look; black
// and white pictures (masks) stay black and white.
void enlargePixels(const DWORD* from, int width, int height, DWORD* to, int toWidth, int toHeight);
// A cursor enlarged to a scale the same way, its mask exact and its hot spot where the scale puts it; null on failure.
HCURSOR enlargedCursor(HCURSOR plain, platform::DeviceScale scale);

// From the first window on: posts WmOtherFullScreen when another program's window covering its monitor comes to the
// foreground or leaves it.
void startFullScreenWatch();

// hotkey.cpp
void hotKeyWindowGone(HWND window);

}  // namespace win32
