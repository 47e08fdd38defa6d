// The game's records, windows and buffers set as start-up leaves them on a 1024 x 738 work area, without start-up.
#include "tests/support/game_records.h"

#include <cstring>
#include <initializer_list>

#include "app/startup.h"

namespace support {
namespace {

// Fills the game's global records with fixed numbers, then makes the windows and the memory
// pictures that its code draws through, so a fixture can use that code directly. Each group has a
// function of its own. createGameBuffers makes its pictures through newContext, which notes each
// context and picture in a GameBuffers, and releaseGameBuffers walks those two lists; the fonts
// are not noted there and are freed from gdi itself.
platform::Dc newContext(GameBuffers& buffers, int width, int height, platform::Bitmap* bitmap) {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap picture = platform::createCompatibleBitmap(dc, width, height);
    platform::selectBitmap(dc, picture);
    buffers.contexts.push_back(dc);
    buffers.pictures.push_back(picture);
    *bitmap = picture;
    return dc;
}

}  // namespace

void setPlayer(PlayerRecord& player, const char* name) {
    // Blanks go in first and the name is copied without its terminator, so "Player 1" becomes 8
    // letters and 12 blanks. The name may have at most 20 characters, as the copy takes its whole
    // length.
    std::memset(player.name, ' ', 20);
    std::memcpy(player.name, name, std::strlen(name));
    player.name[20] = '\0';
    player.score = 0;
    player.red = 100;
    player.green = 220;
    player.blue = 100;
}

void setRecordsAsStartUp() {
    screen.workRight = 1024;
    screen.workBottom = 738;
    screen.pixelsPerMetre = 85.0f;
    ball.diameter = 51;
    ball.radius = 25;
    ball.grabOffset = 13;
    // Metres become pixels at the 85 per metre set above: -9.8 x 85 = -833.
    physics.gravity = -9.8f * 85.0f;
    physics.drag = 0.6f;
    // The first three come to 368, 474 and 324.
    zone = {738 - 370, 1024 - 550, 1024 - 550 - 150, 5};
    net.width = 162;
    net.height = 372;
    net.elevation = 205;
    // The net ends at the right edge of the work area, 862 + 162 = 1024, and its bottom lies 205
    // above the lower edge: 161 + 372 = 533 = 738 - 205.
    net.left = 1024 - 162;
    net.top = 738 - 205 - 372;
    settings.maxSpeed = {1300, 1300, 2500, 600};
    setPlayer(players[0], "Player 1");
    setPlayer(players[1], "Player 2");
}

void createGameWindows(platform::WindowProc proc) {
    windows.instance = platform::programInstance();
    platform::registerClass("Swishbox", proc, windows.instance, nullptr, platform::ClassBrush::Null);
    windows.ball = platform::createWindow("Swishbox", "Swishbox", platform::WindowStyle::Popup, 280, 133, 51, 51,
                                          windows.instance);
    windows.net = platform::createWindow("Swishbox", "Swishbox Net", platform::WindowStyle::ToolPopup, 1024 - 162,
                                         738 - 205 - 372, 162, 372, windows.instance);
    platform::showWindow(windows.ball, platform::ShowCommand::Show);
}

void createGameBuffers(GameBuffers& buffers) {
    gdi.composeDC = newContext(buffers, 500, 500, &gdi.composeBitmap);
    gdi.underBallDC = newContext(buffers, 101, 101, &gdi.underBallBitmap);
    gdi.ballImageDC = newContext(buffers, 202, 101, &gdi.ballImageBitmap);
    gdi.digitsDC = newContext(buffers, 500, 40, &bitmaps.digits);
    gdi.netSwishDC = newContext(buffers, 760, 79, &bitmaps.netSwish);
    gdi.imageDC = newContext(buffers, 760, 79, &bitmaps.netSwishMask);
    gdi.spriteDC = newContext(buffers, 96, 150, &gdi.netUnderBitmap);
    gdi.netFrameDC = newContext(buffers, 96, 150, &gdi.netFrameBitmap);
    gdi.netDC = newContext(buffers, 162, 372, &bitmaps.net);
    gdi.netMaskDC = newContext(buffers, 162, 372, &bitmaps.netMask);
    gdi.workDC = newContext(buffers, 500, 500, &gdi.workBitmap);
    createFonts();
}

void releaseGameBuffers(const GameBuffers& buffers) {
    // Each picture is still selected into its context, and Windows does not delete a bitmap in
    // that state, so the contexts go first.
    for (platform::Dc dc : buffers.contexts) platform::deleteDC(dc);
    for (platform::Bitmap bitmap : buffers.pictures) platform::deleteBitmap(bitmap);
    for (platform::Font font : {gdi.headlineFont, gdi.scoreFont, gdi.smallFont, gdi.entryFont}) platform::deleteFont(font);
}

}  // namespace support
