// Fonts: creation with the Win32 meaning of height, width and weight, the default window font, metrics.
#include <cstdlib>
#include <unordered_set>

#include "platform/raster/objects.h"
#include "platform/raster/typefaces.h"

namespace {

// Every font not yet freed; lives for the process and is never destroyed, so that the fonts of a program that was
// stopped rather than quit stay held, as the system holds a process's objects until it ends.
std::unordered_set<platform::Font>& liveFonts = *new std::unordered_set<platform::Font>;

constexpr int stockHeight = 16, stockWeight = 700;
constexpr const char* stockFace = "System";

void findFace(platform::Font font, int height, int width, int weight) {
    font->typeface = raster::findTypeface(font->face.c_str(), height, std::abs(width), weight);
    font->height = font->typeface ? font->typeface->height : std::abs(height);
    font->requestedHeight = height;
    font->requestedWidth = std::abs(width);
    font->weight = weight;
}

platform::Font newFont(int height, int width, int weight, bool underline, const char* face) {
    auto* font = new platform::FontObject;
    font->face = face ? face : "";
    findFace(font, height, width, weight);
    font->underline = underline;
    liveFonts.insert(font);
    return font;
}

void freeFont(platform::Font font) {
    liveFonts.erase(font);
    delete font;
}

}  // namespace

namespace raster {

bool isLiveFont(platform::Font font) { return font && liveFonts.contains(font); }

// The stock font a fresh context starts with: a bold sans with a 16-pixel cell, named as Win32 names it. Every
// context starts with it, but few draw with it, and the first search for a face reads the whole font configuration:
// the search waits until the font is used, so that the first picture shows sooner.
platform::Font defaultWindowFont() {
    static platform::Font font = [] {
        auto* created = new platform::FontObject;
        created->face = stockFace;
        created->height = stockHeight;
        created->stock = true;
        created->facePending = true;
        liveFonts.insert(created);
        return created;
    }();
    return font;
}

void findFaceIfPending(platform::Font font) {
    if (!font->facePending) return;
    font->facePending = false;
    findFace(font, stockHeight, 0, stockWeight);
}

// Text is drawn from outlines at the device size, never enlarged.
Typeface* typefaceAt(platform::Font font, platform::DeviceScale scale) {
    findFaceIfPending(font);
    if (scale == platform::unitScale || !font->typeface) return font->typeface;
    int height = font->requestedHeight != 0 ? font->requestedHeight : font->typeface->height;
    if (font->deviceScale != scale) {
        font->deviceTypeface = findTypeface(font->face.c_str(), height, font->requestedWidth, font->weight, scale);
        font->deviceScale = scale;
    }
    return font->deviceTypeface ? font->deviceTypeface : font->typeface;
}

void holdFont(platform::Font font) { ++font->selections; }

void dropFont(platform::Font font) {
    --font->selections;
    if (font->selections == 0 && font->deletePending) freeFont(font);
}

}  // namespace raster

namespace platform {

Font createFont(int height, int width, int weight, bool underline, const char* face) {
    return newFont(height, width, weight, underline, face);
}

// A font still selected somewhere is freed when the last context lets go of it.
void deleteFont(Font font) {
    if (!raster::isLiveFont(font) || font->stock) return;
    if (font->selections > 0) {
        font->deletePending = true;
        return;
    }
    freeFont(font);
}

// The stock font's search falls back to any face the system has, so it finds none only where there is none.
bool fontsFound() { return raster::findTypeface(stockFace, stockHeight, 0, stockWeight) != nullptr; }

TextMetrics textMetrics(Dc dc) {
    if (!raster::isLiveDc(dc)) return {};
    raster::findFaceIfPending(dc->font);
    const raster::Typeface* typeface = dc->font->typeface;
    if (!typeface) return {dc->font->height, dc->font->height, 0, 0};
    return {typeface->height, typeface->ascent, typeface->descent, typeface->averageCharWidth};
}

}  // namespace platform
