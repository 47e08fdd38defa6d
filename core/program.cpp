// The game's entry: start-up, then the main loop until the quit message.
#include "core/program.h"

#include "core/main_loop.h"
#include "core/startup.h"

int runSwishbox(platform::Instance instance, platform::ShowCommand showCommand) {
    if (!startUp(instance, showCommand)) return 0;
    return runMainLoop();
}
