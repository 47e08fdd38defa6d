// The Linux program: opens the display and the sound device, then runs the game.
#include "app/program.h"
#include "platform/window.h"
#include "platform/x11/x11.h"

int main() {
    platform::Instance instance = platform::programInstance();
    x11::openSound();
    x11::endOnSignalsAndLostConnection();
    return runSwishbox(instance, platform::ShowCommand::ShowNormal);
}
