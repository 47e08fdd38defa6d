// The whole game started on the simulator over hostile data files and pictures, in a folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "files/high_scores.h"
#include "files/options_file.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "state/state.h"
#include "tests/support/run_game.h"

class HostileStart : public ::testing::Test {
protected:
    // In memory where there can be: each save waits for the disk otherwise, and these tests make thousands.
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = std::string("swishbox-hardening-") + test->test_suite_name() + "-" + test->name() + "-" +
                           std::to_string(getpid());
        for (char& c : leaf)
            if (c == '/') c = '-';
        std::error_code error;
        std::filesystem::path root = std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                                                       : std::filesystem::temp_directory_path();
        folder = root / leaf;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        config.dataDir = folder;
        config.currentDir = folder;
    }

    void TearDown() override {
        std::error_code error;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(folder, error);
    }

    void writeBytes(const char* name, std::string_view bytes) const {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    std::string readBytes(const char* name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The two files a first run writes, as they come out of the game itself, which quits as a player quits it.
    void writeFirstRunFiles() {
        sim::RunResult result = support::runGame(config, leaveTitle() + "key Escape\n", 5000);
        ASSERT_EQ(result.exitCode, 0);
        defaultScores = readBytes(platform::highScoreFileName);
        defaultOptions = readBytes(platform::optionsFileName);
        ASSERT_EQ(defaultScores.size(), 1200u);
        ASSERT_EQ(defaultOptions.size(), std::size_t(optionsFileSize));
    }

    // Runs the game from start-up; it must still be running when the quit comes at the deadline.
    void startAndRun(std::string_view script, std::uint32_t untilMs) {
        sim::RunResult result = support::runGame(config, script, untilMs);
        EXPECT_TRUE(result.quitAtDeadline) << "the game ended early, exit code " << result.exitCode;
        EXPECT_FALSE(result.stopped);
    }

    // A click on the title picture, centred on the work area, starts play.
    std::string leaveTitle() const {
        int x = (config.workWidth - 546) / 2 + 150, y = (config.workHeight - 181) / 2 + 110;
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown left\nup left\nwait 500\n";
    }

    // The names are the defaults' own; the fillers' colours are drawn at random each time.
    bool holdsDefaultHighScoreFile() const {
        std::string file = readBytes(platform::highScoreFileName);
        return file.size() == 1200 && file.compare(0, 600, defaultScores, 0, 600) == 0 && showsDefaultHighScores();
    }

    static bool showsDefaultHighScores() {
        return std::strncmp(clockHighScores[0].name, "Swish Master", 12) == 0 && clockHighScores[0].score == 41 &&
               gameTo21HighScores[0].score == 56 && consecutiveHighScores[0].score == 9;
    }

    static bool textDrawn(std::string_view text) {
        for (const sim::TextEvent& event : sim::records().texts)
            if (event.text == text) return true;
        return false;
    }

    std::filesystem::path folder;
    sim::Config config;
    std::string defaultScores, defaultOptions;
};
