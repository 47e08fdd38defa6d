// The whole program on the simulated desktop: a data folder, options written before the run, scripted input.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/high_scores.h"
#include "files/options_file.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "state/state.h"
#include "tests/support/run_game.h"

// Input written the way a player gives it; times are ms since the start.
struct Input {
    sim::Script script;

    Input& moveTo(std::uint32_t at, int x, int y) {
        sim::ScriptEvent event;
        event.atMs = at;
        event.action = sim::ScriptAction::MouseMove;
        event.x = x;
        event.y = y;
        return add(event);
    }
    Input& button(std::uint32_t at, bool down, bool right = false) {
        sim::ScriptEvent event;
        event.atMs = at;
        event.action = down ? sim::ScriptAction::ButtonDown : sim::ScriptAction::ButtonUp;
        event.right = right;
        return add(event);
    }
    Input& key(std::uint32_t at, platform::WParam key, bool shift = false) {
        sim::ScriptEvent event;
        event.atMs = at;
        event.action = sim::ScriptAction::KeyDown;
        event.key = key;
        event.shift = shift;
        return add(event);
    }
    // The cursor goes from one point to another in even steps; returns the time of arrival.
    std::uint32_t glide(std::uint32_t at, int fromX, int fromY, int toX, int toY, int steps, std::uint32_t stepMs = 20) {
        for (int i = 1; i <= steps; ++i)
            moveTo(at + stepMs * std::uint32_t(i), fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        return at + stepMs * std::uint32_t(steps);
    }
    Input& add(const sim::ScriptEvent& event) {
        script.events.push_back(event);
        script.endMs = event.atMs;
        return *this;
    }
};

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.dataDir = folder.path;
        config.currentDir = folder.path;
    }

    // The data files as a player leaves them who plays on the live desktop (or, with `fullScreen`, frozen).
    void writeOptions(bool fullScreen = false) {
        sim::reset(config);
        resetGameState();
        for (int i = 0; i < 2; ++i) {
            std::memcpy(players[i].name, i == 0 ? "Player 1            " : "Player 2            ", 21);
            players[i].red = 100;
            players[i].green = 220;
            players[i].blue = 100;
        }
        settings.mouseSensitivity.cur = 7.0f;
        options.backgroundPicture = 0;
        options.freezeBackground = fullScreen ? 1 : 0;
        options.showShotZone = 1;
        options.showMessage = 1;
        saveOptions(true);
        // With both files in place every later run starts the same way.
        loadHighScores();
    }

    // A fresh desktop and a fresh process state; `prepare` may set records the way a menu would before play.
    sim::RunResult play(const Input& input, std::uint32_t untilMs, void (*prepare)() = nullptr) {
        sim::reset(config);
        resetGameState();
        if (prepare) prepare();
        sim::loadScript(leavingTheTitle(input.script));
        return sim::run(support::startGame, untilMs);
    }

    // Every run starts at the title screen; Escape leaves it for play before the scripted input begins.
    static sim::Script leavingTheTitle(sim::Script script) {
        sim::ScriptEvent escape;
        escape.action = sim::ScriptAction::KeyDown;
        escape.key = platform::VkEscape;
        script.events.insert(script.events.begin(), escape);
        return script;
    }

    // Where the ball lies once it has settled after `input`; the simulator makes every run the same.
    platform::Point restingBall(std::uint32_t afterMs, const Input& input = Input{}, void (*prepare)() = nullptr) {
        play(input, afterMs, prepare);
        EXPECT_EQ(ball.atRest, 1) << "the ball has not settled after " << afterMs << " ms";
        return {ball.windowX, ball.windowY};
    }

    // The tick of the first time `name` was played from `fromTick` on; 0 when it was not.
    static std::uint32_t firstPlayed(const std::string& name, std::uint32_t fromTick = 0) {
        for (const sim::SoundEvent& event : sim::records().sounds)
            if (event.name == name && event.tick >= fromTick) return event.tick;
        return 0;
    }
    static bool soundPlayed(const std::string& name, std::uint32_t fromTick = 0) {
        return firstPlayed(name, fromTick) != 0;
    }

    std::uint32_t tickAt(std::uint32_t ms) const { return config.startTick + ms; }

    support::TestFolder folder;
    sim::Config config;
};
