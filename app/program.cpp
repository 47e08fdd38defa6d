// The game's entry: start-up, then the main loop until the quit message.
#include "app/program.h"

#include "app/main_loop.h"
#include "app/startup.h"

int runSwishbox(platform::Instance instance, platform::ShowCommand showCommand) {
    if (!startUp(instance, showCommand)) return 0;
    return runMainLoop();
}
