// The main loop: messages first, then the frame of play or the menu's idle tick.
#include "app/main_loop.h"

#include "platform/window.h"
#include "play/frame_tick.h"
#include "screens/idle_tick.h"
#include "state/state.h"

namespace {

void runIdleTick() {
    if (!modes.menu && !modes.hidden)
        frameTick();
    else if (modes.menu) {
        menuIdleTick();
        platform::waitMessage(menuIdleWaitMs());
    }
    else
        platform::waitMessage(platform::waitForever);
}

}  // namespace

int runMainLoop() {
    for (;;) {
        platform::Message message;
        if (platform::peekMessage(message)) {
            if (!platform::getMessage(message)) return int(message.wParam);
            platform::translateMessage(message);
            platform::dispatchMessage(message);
            // The message may have destroyed the ball window and freed everything a tick draws with.
            if (platform::peekMessage(message) && message.message == platform::WmQuit) continue;
        }
        runIdleTick();
    }
}
