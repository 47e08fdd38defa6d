// A fresh simulated desktop with an empty data folder, and the records as start-up leaves them before the files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sim/sim.h"
#include "state/random.h"
#include "state/state.h"
#include "tests/support/test_folder.h"

// A number field as the files hold it.
inline std::string five(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%05d", value);
    return text;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Config config;
        config.dataDir = folder;
        sim::reset(config);
        resetGameState();
        setStartupDefaults();
        seedDraws(7);
    }

    // What start-up sets before the options file is read.
    static void setStartupDefaults() {
        for (PlayerRecord& player : players) {
            player = {};
            player.red = 100;
            player.green = 220;
            player.blue = 100;
        }
        std::strcpy(players[0].name, "Player 1            ");
        std::strcpy(players[1].name, "Player 2            ");
        settings.mouseSensitivity.cur = 7.0f;
        options.backgroundPicture = 1;
        options.showShotZone = 1;
        options.showMessage = 1;
    }

    std::filesystem::path pathOf(const char* name) const { return folder / name; }

    bool exists(const char* name) const { return std::filesystem::exists(pathOf(name)); }

    std::string readBytes(const char* name) const {
        std::ifstream in(pathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void writeBytes(const char* name, const std::string& bytes) const {
        std::ofstream out(pathOf(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // File events of the simulator for one name.
    int countFileEvents(const char* name, bool write) const {
        int count = 0;
        for (const sim::FileEvent& event : sim::records().files)
            count += event.name == name && event.write == write;
        return count;
    }

    support::TestFolder scratch;
    const std::filesystem::path& folder = scratch.path;
};
