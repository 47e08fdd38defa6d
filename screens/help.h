// The HELP MENU and its seven topics: one page of text each, their links, the OK button and the link cursor.
#pragma once

#include <cstdint>

#include "platform/window.h"
#include "state/state.h"
#include "ui/primitives.h"

void drawHelpPage(platform::Window window);
void drawHelpHowToPlay(platform::Window window);
void drawHelpImproveShot(platform::Window window);
void drawHelpInternet(platform::Window window);
void drawHelpOptions(platform::Window window);
void drawHelpDesktopVideo(platform::Window window);
void drawHelpShotZone(platform::Window window);
void drawHelpAbout(platform::Window window);
// At the bottom of every topic page and of the HELP MENU; a click anywhere in its rows closes the page.
inline constexpr PushButton helpOkButton = {110, 260, 143, 265, "OK", 16};

// A topic as the HELP MENU lists it: its link at (10, y) and the page it opens.
struct HelpTopic {
    int y = 0;
    const char* label = "";
    void (*draw)(platform::Window) = nullptr;
};
extern const HelpTopic helpTopics[helpTopicCount];

// The help topic whose page is up, 0 to 6, or -1 for none.
int activeHelpTopic();

bool helpPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool helpTopicInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
