// Cursors: the program's .cur resources and the arrow, shown over all of our windows as Windows shows one cursor.
#include <X11/Xcursor/Xcursor.h>

#include <cctype>
#include <map>
#include <string>

#include "platform/embedded/resources.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

// The cursor last set; the game loads its cursor again for every mouse message, so loaded ones are kept.
platform::Cursor current = nullptr;

std::string upper(const char* name) {
    std::string s = name ? name : "";
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

constexpr int cursorSize = 32;

// The cursors are drawn again for each scale as NAME@125 ... NAME@300; a cursor with no drawing of its own at the
// scale is enlarged from its plain size, each screen pixel taking the pixel it falls in by the rounding every
// drawing uses, hot spot with it, so that its outline stays hard.
IconImage enlargedTo(const IconImage& icon, platform::DeviceScale scale) {
    using platform::toDevice;
    if (icon.width <= 0 || icon.height <= 0 || icon.width != cursorSize || scale == platform::unitScale) return icon;
    IconImage big{toDevice(icon.width, scale), toDevice(icon.height, scale), toDevice(icon.hotX, scale), toDevice(icon.hotY, scale), {}};
    big.argb.resize(std::size_t(big.width) * std::size_t(big.height));
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.argb[std::size_t(y) * std::size_t(big.width) + std::size_t(x)] =
                icon.argb[std::size_t(platform::gamePixelAt(y, scale)) * std::size_t(icon.width) + std::size_t(platform::gamePixelAt(x, scale))];
    return big;
}

}  // namespace

IconImage cursorImage(const std::string& name, platform::DeviceScale scale) {
    const int size = platform::toDevice(cursorSize, scale);
    embedded::Resource resource = embedded::find(embedded::Kind::Cursor, platform::scaledResourceName(name, scale));
    IconImage icon = decodeIconFile(resource.data, resource.size, size);
    if (icon.width == size) return icon;
    resource = embedded::find(embedded::Kind::Cursor, name);
    icon = decodeIconFile(resource.data, resource.size, size);
    return icon.width == size ? icon : enlargedTo(icon, scale);
}

namespace {

::Cursor makeCursor(const IconImage& icon) {
    XcursorImage* image = XcursorImageCreate(icon.width, icon.height);
    if (!image) return 0;
    image->xhot = XcursorDim(std::min(icon.hotX, icon.width - 1));
    image->yhot = XcursorDim(std::min(icon.hotY, icon.height - 1));
    // Xcursor wants premultiplied alpha.
    for (std::size_t i = 0; i < icon.argb.size(); ++i) {
        std::uint32_t p = icon.argb[i], a = p >> 24;
        std::uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, b = (p & 0xFF) * a / 255;
        image->pixels[i] = a << 24 | r << 16 | g << 8 | b;
    }
    ::Cursor cursor = XcursorImageLoadCursor(connection().display, image);
    XcursorImageDestroy(image);
    return cursor;
}

}  // namespace

void applyCursorTo(::Window xid) {
    Display* display = connection().display;
    if (current && current->xcursor) XDefineCursor(display, xid, current->xcursor);
    else XUndefineCursor(display, xid);
}

void applyCursorTo(platform::Window window) { applyCursorTo(window->xid); }

}  // namespace x11

namespace platform {

Cursor loadCursor(Instance, const char* name) {
    static std::map<std::string, CursorObject> loaded;
    std::string key = x11::upper(name);
    auto found = loaded.find(key);
    if (found != loaded.end()) return found->second.xcursor ? &found->second : nullptr;
    x11::IconImage icon = x11::cursorImage(key, x11::connection().scale);
    CursorObject& cursor = loaded[key];
    if (!icon.argb.empty()) cursor.xcursor = x11::makeCursor(icon);
    return cursor.xcursor ? &cursor : nullptr;
}

Cursor loadArrowCursor() {
    static CursorObject arrow{XcursorLibraryLoadCursor(x11::connection().display, "left_ptr")};
    return &arrow;
}

void setCursor(Cursor cursor) {
    if (cursor == x11::current) return;
    x11::current = cursor;
    for (auto& w : x11::allWindows())
        if (!w.destroyed && !w.internal) x11::applyCursorTo(&w);
    // The pointer cover lies over our main window whenever it is shown: the pointer keeps our cursor there.
    if (x11::connection().pointerCover) x11::applyCursorTo(x11::connection().pointerCover);
}

}  // namespace platform
