// The Linux program: opens the display and the sound device, then runs the game.
#include "core/program.h"
#include "platform/window.h"
#include "platform/x11/x11.h"

int main() {
    platform::Instance instance = platform::programInstance();
    if (!x11::becomeTheOnlyGame()) return 0;
    x11::openSound();
    return runSwishbox(instance, platform::ShowCommand::ShowNormal);
}
