// The game's entry: start-up, then the main loop until the quit message.
#pragma once

#include "platform/window.h"

// Returns the exit code of the quit message; 0 when start-up failed.
int runSwishbox(platform::Instance instance, platform::ShowCommand showCommand);
