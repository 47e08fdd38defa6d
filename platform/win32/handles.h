// The Win32 handles behind the platform's opaque handle types, and what the backend's files share.
#pragma once

#include <windows.h>

#include <string>

#include "platform/draw.h"
#include "platform/window.h"

namespace win32 {

inline HWND hwnd(platform::Window window) { return reinterpret_cast<HWND>(window); }
inline platform::Window window(HWND handle) { return reinterpret_cast<platform::Window>(handle); }
inline HINSTANCE hinstance(platform::Instance instance) { return reinterpret_cast<HINSTANCE>(instance); }
inline HDC hdc(platform::Dc dc) { return reinterpret_cast<HDC>(dc); }
inline platform::Dc dc(HDC handle) { return reinterpret_cast<platform::Dc>(handle); }
inline HBITMAP hbitmap(platform::Bitmap bitmap) { return reinterpret_cast<HBITMAP>(bitmap); }
inline platform::Bitmap bitmap(HBITMAP handle) { return reinterpret_cast<platform::Bitmap>(handle); }
inline HFONT hfont(platform::Font font) { return reinterpret_cast<HFONT>(font); }
inline platform::Font font(HFONT handle) { return reinterpret_cast<platform::Font>(handle); }
inline HCURSOR hcursor(platform::Cursor cursor) { return reinterpret_cast<HCURSOR>(cursor); }
inline platform::Cursor cursor(HCURSOR handle) { return reinterpret_cast<platform::Cursor>(handle); }

// The see-through colour of our layered windows; no picture or drawing of ours uses it.
constexpr COLORREF clearKey = RGB(255, 0, 255);

// A top-down 32-bit bitmap whose pixels the backend can reach; null on failure.
HBITMAP createPixelBitmap(int width, int height, DWORD** pixels);
// Moves every pixel of the clear key to a neighbouring colour, so that pictures never show holes.
void avoidClearKey(HBITMAP bitmap);

// scale.cpp: screen pixels per game pixel, from the player's SWISHBOX_SCALE, else the primary monitor's DPI at 96
// per step (either may be missing: null, 0); chosen once.
int chooseScale(const char* swishboxScale, double monitorDpi);
int deviceScale();
// Game pixels from screen pixels: a point's, a region that covers the screen's, the largest inside a screen area.
int toGame(int device);
platform::Rect coveringGameRect(const RECT& device);
platform::Rect insideGameRect(const RECT& device);
RECT toDevice(const platform::Rect& game);
// A resource drawn again at `scale`: NAME@2, NAME@3.
std::string scaledName(const char* name, int scale);
// The point of a mouse message, between the screen's pixels and the game's.
bool carriesPoint(UINT message);
LPARAM gamePointParam(LPARAM device);
LPARAM devicePointParam(LPARAM game);

// draw.cpp: makes a window's context take the game's coordinates and the game's default font.
void drawAtDeviceScale(HDC dc);

// From the first window on: posts WmOtherFullScreen when another program's window covering its monitor comes to the
// foreground or leaves it.
void startFullScreenWatch();

// hotkey.cpp
void hotKeyWindowGone(HWND window);

}  // namespace win32
