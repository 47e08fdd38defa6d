// The driver's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace driver {

struct Shot {
    std::uint32_t atMs = 0;
    std::filesystem::path file;
};

struct Arguments {
    int workWidth = 1024, workHeight = 738;
    std::filesystem::path dataDir;   // empty: a new temporary folder
    std::filesystem::path desktop;
    std::filesystem::path back;
    std::filesystem::path site;      // where the game finds its web pages installed; empty: nowhere
    bool composited = false;
    std::int64_t epochSeconds = 1798761600;
    bool hasUntil = false;
    std::uint32_t untilMs = 0;
    std::filesystem::path trace;     // empty: standard output
    std::vector<Shot> shots;
    std::filesystem::path script;    // empty: no input
    bool help = false;
};

extern const char* const usage;

// False with a message for an argument that is unknown, lacks its value or has a bad one.
bool parseArguments(int argc, char** argv, Arguments& arguments, std::string& error);

}  // namespace driver
