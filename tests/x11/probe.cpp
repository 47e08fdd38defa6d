// A tiny program on the platform interface for the backend tests: two windows, every message printed, keys as commands.
#include <cstdio>
#include <cstring>

#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/clipboard.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

// Opens two popup windows, prints each message they get as one line of text, and obeys single
// letters typed into them. main() registers probeProc for both windows and runs the message loop;
// probeProc prints, paints, and hands typed characters to command(). Most commands print a word
// through say() once their work has returned, so a reader of the output can wait for it. The two
// window handles and squareShift are the state that these functions share.
platform::Window windowA = nullptr, windowB = nullptr;
int squareShift = 0;   // A's square is drawn this far left, so that a nudged A shows it at the same place

const char* nameOf(std::uint32_t message) {
    switch (message) {
    case platform::WmCreate: return "WmCreate";
    case platform::WmDestroy: return "WmDestroy";
    case platform::WmSetFocus: return "WmSetFocus";
    case platform::WmKillFocus: return "WmKillFocus";
    case platform::WmPaint: return "WmPaint";
    case platform::WmClose: return "WmClose";
    case platform::WmEraseBkgnd: return "WmEraseBkgnd";
    case platform::WmSetCursor: return "WmSetCursor";
    case platform::WmKeyDown: return "WmKeyDown";
    case platform::WmKeyUp: return "WmKeyUp";
    case platform::WmChar: return "WmChar";
    case platform::WmMouseMove: return "WmMouseMove";
    case platform::WmLButtonDown: return "WmLButtonDown";
    case platform::WmLButtonUp: return "WmLButtonUp";
    case platform::WmRButtonDown: return "WmRButtonDown";
    case platform::WmRButtonUp: return "WmRButtonUp";
    default: return "other";
    }
}

void say(const char* text) {
    std::printf("%s\n", text);
    // Output to a pipe is held back until its buffer fills, so without the flush a reader waiting
    // for this line would not see it in time.
    std::fflush(stdout);
}

// Each window is unpainted but for a square in the middle: red in A, blue in B.
void paint(platform::Window window) {
    platform::PaintInfo info;
    platform::Dc dc = platform::beginPaint(window, info);
    int shift = window == windowA ? squareShift : 0;
    platform::fillRect(dc, {40 - shift, 20, 80 - shift, 60}, window == windowA ? platform::rgb(255, 0, 0) : platform::rgb(0, 0, 255));
    platform::endPaint(window, info);
}

// A ticker in B's top rows: a strip of columns in colours of their own scrolls left a pixel a step through a box.
void scrollStrip() {
    constexpr int boxWidth = 100, boxHeight = 14, steps = 30;
    platform::Dc window = platform::getDC(windowB);
    platform::Dc strip = platform::createCompatibleDC(window);
    // The strip is 130 columns wide so that the last step, 30, still reads a full box: columns 30
    // to 129.
    platform::Bitmap bits = platform::createCompatibleBitmap(window, boxWidth + steps, boxHeight);
    platform::Bitmap previous = platform::selectBitmap(strip, bits);
    // 53 is odd, so the red value repeats only after 256 columns and differs in each of the 130;
    // column 5 gets red 265 & 0xFF = 9 and green 209. A copy that is off by one pixel therefore
    // shows.
    for (int x = 0; x < boxWidth + steps; ++x)
        platform::fillRect(strip, {x, 0, x + 1, boxHeight}, platform::rgb((x * 53) & 0xFF, (x * 29 + 64) & 0xFF, 200));
    for (int step = 0; step <= steps; ++step) platform::bitBlt(window, 10, 2, boxWidth, boxHeight, strip, step, 0, platform::Rop::SrcCopy);
    platform::selectBitmap(strip, previous);
    platform::deleteBitmap(bits);
    platform::deleteDC(strip);
    platform::releaseDC(windowB, window);
}

void writeDataFile() {
    platform::File file = platform::openDataFileForWrite(platform::optionsFileName);
    if (file) {
        platform::writeFile(file, "probe", 5);
        platform::closeFile(file);
    }
    // Said after the file is closed, so a reader of the line finds the write finished.
    say(file ? "written" : "not written");
}

void command(char key) {
    switch (key) {
    // The byte e9 is é in Latin-1; followed by a space it is not valid UTF-8.
    case 'c': platform::setClipboardText("Caf\xe9 au lait"); say("clipboard"); break;
    case 'f': platform::setFocus(windowB); break;
    case 'g': platform::setFocus(windowA); break;
    case 'm': platform::moveWindow(windowA, 300, 300, 120, 80, true); say("moved"); break;
    // With A still at its first place, B now spans 200 to 320 across and 150 to 230 down, over A's
    // corner from 200,150 to 220,180.
    case 'o': platform::moveWindow(windowB, 200, 150, 120, 80, true); say("overlapped"); break;
    case 'v': platform::moveWindow(windowB, 30, 150, 120, 80, true); say("under"); break;
    case 'r': scrollStrip(); say("scrolled"); break;
    case 'n':
        // A goes 10 to the right and its square 10 to the left within it: 100 + 40 and 110 + 30
        // both put the left edge at 140 on the screen. The shift is set first, so a paint that the
        // move causes already uses it.
        squareShift = 10;
        platform::moveWindow(windowA, 110, 100, 120, 80, true);
        say("nudged");
        break;
    case 'x': platform::moveWindow(windowA, 0, 0, 0, 0, true); say("collapsed"); break;
    case 'y':
        platform::moveWindow(windowA, 300, 300, 120, 80, true);
        say("sleeping");
        // The message loop stands still for these 8 seconds, as command() runs inside the handling
        // of a message.
        platform::sleepMs(8000);
        say("woke");
        break;
    case 'h': platform::showWindow(windowB, platform::ShowCommand::Hide); say("hidden"); break;
    case 'w': writeDataFile(); break;
    case 's': platform::playSound("GOAL"); say("played"); break;
    case 'b': platform::messageBox("Something to say.", "Probe box", platform::MessageIcon::Stop); say("box closed"); break;
    case 'p':
        // The screen is captured before A grows over it; the other way round A itself could be in
        // the picture.
        platform::captureScreenInto(windowA);
        platform::moveWindow(windowA, 0, 0, 800, 600, true);
        say("captured");
        break;
    case 'k':
        platform::createCaret(windowA, 3, 20);
        platform::setCaretPos(10, 10);
        platform::showCaret(windowA);
        say("caret shown");
        break;
    case 'j': platform::hideCaret(windowA); say("caret hidden"); break;
    case 'u': platform::openUrl("https://swishbox.example.org/Transfer.htm?a=1&b=2; echo $HOME"); say("opened"); break;
    case 'q': platform::postQuitMessage(3); break;
    default: break;
    }
}

platform::LResult probeProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    // The line goes out before the message is handled, so a typed letter is printed ahead of its
    // command's word. Until createWindow has returned, the variable for the new window is not
    // assigned, so a message that arrives during the call is marked with "?".
    std::printf("%s %s %lu %d %d\n", window == windowA ? "A" : window == windowB ? "B" : "?", nameOf(message),
                static_cast<unsigned long>(message == platform::WmSetCursor ? 0 : wParam), platform::pointParamX(lParam),
                platform::pointParamY(lParam));
    std::fflush(stdout);
    if (message == platform::WmPaint) {
        paint(window);
        return 0;
    }
    if (message == platform::WmChar) command(char(wParam));
    return platform::defWindowProc(window, message, wParam, lParam);
}

}  // namespace

int main() {
    platform::Instance instance = platform::programInstance();
    if (!platform::registerClass("Probe", probeProc, instance, "BALL", platform::ClassBrush::Null)) return 1;
    windowA = platform::createWindow("Probe", "Probe A", platform::WindowStyle::Popup, 100, 100, 120, 80, instance);
    windowB = platform::createWindow("Probe", "Probe B", platform::WindowStyle::ToolPopup, 400, 100, 120, 80, instance);
    platform::showWindow(windowA, platform::ShowCommand::ShowNormal);
    platform::showWindow(windowB, platform::ShowCommand::ShowNormal);
    platform::Rect area = platform::workArea();
    std::printf("ready %d %d %d %d\n", area.left, area.top, area.right, area.bottom);
    std::fflush(stdout);
    platform::Message message;
    while (platform::getMessage(message)) {
        platform::translateMessage(message);
        platform::dispatchMessage(message);
    }
    // The 3 that the q command gives to postQuitMessage comes back in wParam, as in Win32, and
    // becomes the exit status.
    return int(message.wParam);
}
