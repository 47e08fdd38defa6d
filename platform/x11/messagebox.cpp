// The message box: a small window of our own with caption, text and an OK button, modal until OK or Enter.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

constexpr const char* boxClass = "Swishbox message box";
// boxSize, openBox and paintBox all lay out by these numbers, so a change must suit the size, the
// button's place and the drawing alike.
constexpr int captionHeight = 24, margin = 16, buttonWidth = 80, buttonHeight = 26;

// The box on screen; only one at a time, as the box is modal.
struct Box {
    std::string caption;
    std::vector<std::string> lines;
    // In the box's client coordinates; openBox fills it once the size is known, and both painting
    // and hit testing read it.
    platform::Rect button;
    bool done = false;
};

Box box;

// What the last paint wrote, each in program pixels at its cell's top-left, for a box that no face draws.
struct Words {
    int x, y;
    std::string text;
    platform::Colour colour;
};
// Emptied at the start of each paint, so it holds the words of one paint only.
std::vector<Words> painted;

// The list starts with one empty line, so null or empty text still gives one line. "a\r\nb" gives
// "a" and "b", and a newline at the end adds an empty line.
std::vector<std::string> splitLines(const char* text) {
    std::vector<std::string> lines(1);
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n') lines.emplace_back();
        else if (*p != '\r') lines.back() += *p;
    }
    return lines;
}

void drawText(platform::Dc dc, int x, int y, const std::string& text, platform::Colour colour) {
    platform::setTextColour(dc, colour);
    platform::textOut(dc, x, y, text.c_str(), int(text.size()));
    painted.push_back({x, y, text, colour});
}

// The server's own core font, which needs no font of the system's: drawn on a pixmap of one bit, read back and
// laid into the window's store, so that the words stay through every repaint of the store.
void drawWithCoreFont(platform::Window window, const Words& words) {
    Connection& c = connection();
    // Loaded once for the process; a failed load is kept too, and every later call then returns at
    // the next check.
    static XFontStruct* font = XLoadQueryFont(c.display, "fixed");
    if (!font || words.text.empty()) return;
    const int length = int(words.text.size());
    const int width = XTextWidth(font, words.text.data(), length), height = font->ascent + font->descent;
    if (width <= 0 || height <= 0) return;
    Pixmap bits = XCreatePixmap(c.display, c.root, unsigned(width), unsigned(height), 1);
    GC gc = XCreateGC(c.display, bits, 0, nullptr);
    // A new pixmap's bits are undefined, so all are set to 0 before the glyphs are drawn in 1.
    XSetForeground(c.display, gc, 0);
    XFillRectangle(c.display, bits, gc, 0, 0, unsigned(width), unsigned(height));
    XSetForeground(c.display, gc, 1);
    XSetFont(c.display, gc, font->fid);
    // XDrawString takes the baseline, so a y of the ascent puts the top of the cell on row 0 of
    // the pixmap.
    XDrawString(c.display, bits, gc, 0, font->ascent, words.text.data(), length);
    XImage* image = XGetImage(c.display, bits, 0, 0, unsigned(width), unsigned(height), 1, XYPixmap);
    XFreeGC(c.display, gc);
    XFreePixmap(c.display, bits);
    if (!image) return;
    const platform::Colour colour = words.colour;
    // Swaps the lowest and third bytes and keeps the middle one: 0x8C4628 becomes 0x28468C.
    const std::uint32_t xrgb = (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
    // Only the position is scaled; the glyphs keep the font's own pixel size at any scale.
    const int left = platform::toDevice(words.x, c.scale), top = platform::toDevice(words.y, c.scale), storeW = storeWidth(window), storeH = storeHeight(window);
    // Only set bits are written, which leaves the background between the strokes, and pixels
    // outside the store are skipped because a long line may reach past its edge.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (XGetPixel(image, x, y) && left + x >= 0 && left + x < storeW && top + y >= 0 && top + y < storeH)
                window->store[std::size_t(top + y) * std::size_t(storeW) + std::size_t(left + x)] = xrgb;
    XDestroyImage(image);
    present(window, {left, top, left + width, top + height});
}

void paintBox(platform::Window window) {
    painted.clear();
    platform::PaintInfo paint;
    platform::Dc dc = platform::beginPaint(window, paint);
    int width = clientWidth(window), height = clientHeight(window);
    platform::setBkMode(dc, platform::BkMode::Transparent);
    int lineHeight = platform::textMetrics(dc).height + 4;
    platform::fillRect(dc, {0, 0, width, height}, platform::rgb(236, 233, 226));
    platform::frameRect(dc, {0, 0, width, height}, platform::rgb(60, 60, 60));
    platform::fillRect(dc, {1, 1, width - 1, captionHeight}, platform::rgb(40, 70, 140));
    // lineHeight includes a gap of 4, which is taken out again to centre the text itself: a text
    // height of 14 gives 18, and y is (24 - 18 + 4) / 2 = 5.
    drawText(dc, 8, (captionHeight - lineHeight + 4) / 2, box.caption, platform::rgb(255, 255, 255));
    for (std::size_t i = 0; i < box.lines.size(); ++i)
        drawText(dc, margin, captionHeight + margin + int(i) * lineHeight, box.lines[i], platform::rgb(0, 0, 0));
    platform::fillRect(dc, box.button, platform::rgb(250, 250, 250));
    platform::frameRect(dc, box.button, platform::rgb(60, 60, 60));
    int okWidth = 2 * std::max(platform::textMetrics(dc).averageCharWidth, 6);
    drawText(dc, (box.button.left + box.button.right - okWidth) / 2, box.button.top + (buttonHeight - lineHeight + 4) / 2, "OK",
             platform::rgb(0, 0, 0));
    platform::endPaint(window, paint);
    // The core font writes straight into the window's store, so it comes after endPaint, over the
    // finished background.
    if (!platform::fontsFound())
        for (const Words& words : painted) drawWithCoreFont(window, words);
}

// The right and bottom edges lie outside, so a button from 119 to 199 takes x from 119 to 198.
bool onButton(platform::LParam lParam) {
    int x = platform::pointParamX(lParam), y = platform::pointParamY(lParam);
    return x >= box.button.left && x < box.button.right && y >= box.button.top && y < box.button.bottom;
}

platform::LResult boxProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintBox(window); return 0;
    // The release alone decides, wherever the press was. Once done is true, no later click or key
    // sets it back.
    case platform::WmLButtonUp: box.done = box.done || onButton(lParam); return 0;
    case platform::WmKeyDown: box.done = box.done || wParam == platform::VkReturn; return 0;
    case platform::WmSetCursor: platform::setCursor(platform::loadArrowCursor()); return 0;
    default: return platform::defWindowProc(window, message, wParam, lParam);
    }
}

// Line lengths are counted in bytes. One line of 40 with an average width of 7 and a line height
// of 18 gives 40 * 7 + 32 + 7 = 319 wide and 24 + 32 + 18 + 26 + 16 = 116 high.
platform::Size boxSize(int averageWidth, int lineHeight) {
    std::size_t longest = box.caption.size();
    for (const auto& line : box.lines) longest = std::max(longest, line.size());
    int width = std::max(240, int(longest) * averageWidth + 2 * margin + averageWidth);
    int height = captionHeight + 2 * margin + int(box.lines.size()) * lineHeight + buttonHeight + margin;
    return {width, height};
}

platform::Window openBox() {
    // The class is registered on the first call only, and a failure then makes every later call
    // return null.
    static bool registered = platform::registerClass(boxClass, boxProc, nullptr, "BALL", platform::ClassBrush::Null);
    if (!registered) return nullptr;
    // Made 1 by 1 because the real size needs text metrics from the window's own device context;
    // it is moved and sized before it is shown.
    platform::Window window = platform::createWindow(boxClass, box.caption.c_str(), platform::WindowStyle::Popup, 0, 0, 1, 1, nullptr);
    // postCloseOnce passes over internal windows, so an end from outside posts its close to one of
    // the program's own windows and not to the box.
    window->internal = true;
    platform::Dc dc = platform::getDC(window);
    platform::TextMetrics metrics = platform::textMetrics(dc);
    platform::releaseDC(window, dc);
    platform::Size size = boxSize(std::max(metrics.averageCharWidth, 7), std::max(metrics.height, 14) + 4);
    platform::Rect area = platform::workArea();
    int x = (area.left + area.right - size.width) / 2, y = (area.top + area.bottom - size.height) / 2;
    // For a box of 319 by 116 this is 119 to 199 across and 74 to 100 down. It must be set before
    // the window is shown, since paintBox draws from it.
    box.button = {(size.width - buttonWidth) / 2, size.height - margin - buttonHeight, (size.width + buttonWidth) / 2, size.height - margin};
    platform::moveWindow(window, x, y, size.width, size.height, true);
    platform::showWindow(window, platform::ShowCommand::ShowNormal);
    return window;
}

bool isInput(std::uint32_t message) {
    return message == platform::WmKeyDown || message == platform::WmKeyUp || message == platform::WmChar ||
           (message >= platform::WmMouseMove && message <= platform::WmRButtonUp) || message == platform::WmSetCursor;
}

// The box's own loop: the program's other windows still paint, but their input waits for the box to close.
void runBox(platform::Window window) {
    platform::Message message;
    while (!box.done) {
        // getMessage returns false when it has taken the quit message off the queue, so the
        // message is posted again with its exit code for the loop outside to end on.
        if (!platform::getMessage(message)) {
            platform::postQuitMessage(int(message.wParam));
            return;
        }
        // The message has already left the queue, so skipping it here drops it for good.
        if (message.window != window && isInput(message.message)) continue;
        platform::translateMessage(message);
        platform::dispatchMessage(message);
    }
}

}  // namespace

}  // namespace x11

namespace platform {

void messageBox(const char* text, const char* caption, MessageIcon) {
    // Replaces every field, done included; a true left by the last box would end runBox at once.
    x11::box = {caption ? caption : "", x11::splitLines(text), {}, false};
    // Read before the box opens, so that it names the window to give the focus back to.
    Window previous = x11::focusWindow();
    Window window = x11::openBox();
    if (!window) return;
    if (previous) x11::moveFocus(window);
    else x11::takeFocusAtStart(window);
    x11::runBox(window);
    // The loop still dispatches messages to other windows, so the earlier focus window may be gone
    // by now and is checked before it is used.
    if (previous && x11::isOurWindow(previous)) x11::moveFocus(previous);
    x11::destroyWindow(window);
}

}  // namespace platform
