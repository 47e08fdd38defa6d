// A fresh simulated desktop for the tests of drawing and input in play, with its data folder.
#pragma once

#include <filesystem>

#include "platform/sim/sim.h"

inline sim::Config desktopConfig(const std::filesystem::path& folder, bool composited, int height = 738) {
    sim::Config config;
    config.workHeight = height;
    config.composited = composited;
    config.dataDir = folder;
    config.currentDir = folder;
    return config;
}
