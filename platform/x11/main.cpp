// The Linux program: opens the display, then runs the game; the sound device opens with the first sound.
#include "core/program.h"
#include "platform/window.h"

int main() {
    platform::Instance instance = platform::programInstance();
    return runSwishbox(instance, platform::ShowCommand::ShowNormal);
}
