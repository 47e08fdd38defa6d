// The Linux program: opens the display, then runs the game; the sound device opens with the first sound.
#include "app/program.h"
#include "platform/window.h"
#include "platform/x11/x11.h"

int main() {
    platform::Instance instance = platform::programInstance();
    if (!x11::becomeTheOnlyGame()) return 0;
    x11::endOnSignalsAndLostConnection();
    const int exitCode = runSwishbox(instance, platform::ShowCommand::ShowNormal);
    x11::keepClipboardAfterExit();
    return exitCode;
}
