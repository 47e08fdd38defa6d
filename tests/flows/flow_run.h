// The scenario driver run on one script of scripts/, and what its trace and its data folder show.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/flows/json_value.h"
#include "tests/support/test_folder.h"

namespace flows {


struct TextDrawn {
    int t = 0;
    std::string win;  // "ball", "net", or empty for a memory context
    int x = 0, y = 0;
    std::string text;
    int red = 0, green = 0, blue = 0;
};

struct WindowMove {
    int t = 0;
    std::string win;
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
};

struct Played {
    int t = 0;
    std::string name;
};

struct FlowRun {
    int driverStatus = -1;
    std::filesystem::path dataDir;
    std::vector<Json> events;  // one per trace line, in order

    std::vector<const Json*> named(std::string_view ev) const;
    std::vector<TextDrawn> texts() const;
    std::vector<WindowMove> windows(std::string_view win) const;
    std::vector<Played> sounds() const;
    std::vector<std::string> urls() const;
    const Json& exit() const;
    const Json& state() const;
    // A data file's bytes as the run left them; empty when it is missing.
    std::string dataFile(std::string_view name) const;
};

struct RunOptions {
    std::uint32_t untilMs = 0;       // 0: the driver's own end, a while after the script
    std::vector<std::string> shots;  // MS:FILE.png, passed as --shot
    std::string site = {};           // where the game's pages are installed, passed as --site; empty: nowhere
};

// Runs scripts/<script>.txt with the data folder `folder`/data (kept between runs in the same folder).
FlowRun runFlow(std::string_view script, const std::filesystem::path& folder, const RunOptions& options = {});

// The first time at or after `from` when `name` was played; -1 when it was not.
int firstPlayed(const FlowRun& run, std::string_view name, int from = 0);
// The texts drawn at one moment, that is in one paint.
std::vector<TextDrawn> textsAt(const FlowRun& run, int t);
bool hasText(const std::vector<TextDrawn>& texts, std::string_view text, int x, int y);

}  // namespace flows
