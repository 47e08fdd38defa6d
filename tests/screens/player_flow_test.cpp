// A player's way through the menus of the running game: from play to the beach ball and back to play.
#include <gtest/gtest.h>

#include <cstring>

#include "files/high_scores.h"
#include "files/options_file.h"
#include "platform/sim/sim.h"
#include "state/state.h"
#include "tests/support/run_game.h"

namespace {

// Plays a scripted session in two passes. The first sends only Escape and shows where the ball
// comes to rest, because the top page opens beside the ball and the later clicks depend on that
// place. The test then appends those clicks to the same script and runs it again from the start,
// so the second pass repeats the first up to the settled moment. Simulator and game state are
// reset before a pass, while the script and the test folder last through both.
class PlayerFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.dataDir = folder.path;
        config.currentDir = folder.path;
        writeDesktopOptions();
    }

    // Options of a player who plays on the live desktop, so the net has a window of its own to right-click.
    void writeDesktopOptions() {
        sim::reset(config);
        resetGameState();
        for (PlayerRecord& player : players) {
            // The name field holds 20 characters padded with spaces, and the 21st byte copied is
            // the terminator.
            std::memcpy(player.name, "Player              ", 21);
            player.red = player.green = player.blue = 100;
        }
        settings.mouseSensitivity.cur = 7.0f;
        options.showShotZone = options.showMessage = 1;
        saveOptions(true);
        loadHighScores();
    }

    // Appends one event and moves the script's end to it, so events have to be added in time
    // order. A KeyDown stands for Escape here, whatever the other arguments are.
    void at(std::uint32_t ms, sim::ScriptAction action, int x = 0, int y = 0, bool right = false) {
        sim::ScriptEvent event;
        event.atMs = ms;
        event.action = action;
        event.x = x;
        event.y = y;
        event.right = right;
        if (action == sim::ScriptAction::KeyDown) event.key = platform::VkEscape;
        script.events.push_back(event);
        script.endMs = ms;
    }
    // The press follows the move by 20 ms and carries no coordinates of its own, so it lands where
    // the move left the pointer.
    void clickAt(std::uint32_t ms, int x, int y, bool right = false) {
        at(ms, sim::ScriptAction::MouseMove, x, y);
        at(ms + 20, sim::ScriptAction::ButtonDown, 0, 0, right);
        at(ms + 40, sim::ScriptAction::ButtonUp, 0, 0, right);
    }
    void run(std::uint32_t untilMs) {
        sim::reset(config);
        resetGameState();
        sim::loadScript(script);
        sim::run(support::startGame, untilMs);
    }

    // Where the top page opens beside a ball at (bx, by) on 1024 x 738.
    static platform::Point menuBeside(int bx, int by) {
        // A ball at (900, 400) gives x 900 - 160 = 740, which is then held to 714, and y 400 - 300
        // = 100.
        platform::Point place{bx > 512 ? bx - 160 : bx, by > 369 ? by - 300 : by};
        if (place.y < 10) place.y = 10;
        if (place.x > 1024 - 310) place.x = 1024 - 310;
        return place;
    }

    support::TestFolder folder;
    sim::Config config;
    sim::Script script;
};

TEST_F(PlayerFlowTest, TheBeachBallChosenFromTheOptionsIsBigSlowAndSoundsItsOwn) {
    constexpr std::uint32_t settled = 9000;
    at(0, sim::ScriptAction::KeyDown);
    run(settled);
    // A ball still moving would make the menu position worthless for the second pass. The page
    // also changes sides just past 512 and 369, so a ball resting on either value is refused.
    ASSERT_EQ(ball.atRest, 1);
    ASSERT_NE(ball.windowX, 512);
    ASSERT_NE(ball.windowY, 369);
    const platform::Point menuAt = menuBeside(ball.windowX, ball.windowY);

    clickAt(settled, 940, 400, true);
    clickAt(settled + 1000, menuAt.x + 60, menuAt.y + 65);
    clickAt(settled + 2000, menuAt.x + 50, menuAt.y + 237);
    // Three clicks 500 ms apart, at 12000, 12500 and 13000, end a second before OK is pressed at
    // 14000.
    for (std::uint32_t i = 0; i < 3; ++i) clickAt(settled + 3000 + 500 * i, menuAt.x + 185, menuAt.y + 235);
    constexpr std::uint32_t ok = settled + 5000;
    clickAt(ok, menuAt.x + 50, menuAt.y + 275);
    run(ok + 8000);

    EXPECT_EQ(modes.menu, 0);
    EXPECT_EQ(ball.kind, 3);
    EXPECT_EQ(ball.diameter, 62);
    // Half of the default gravity of -833.
    EXPECT_FLOAT_EQ(physics.gravity, -416.5f);
    const platform::Rect rect = sim::windowRect(windows.ball);
    EXPECT_EQ(rect.right - rect.left, 62);
    int beach = 0, plain = 0;
    for (const sim::SoundEvent& sound : sim::records().sounds) {
        // Sounds from before OK belong to the ball used until then, so counting starts at that
        // moment of the simulated clock.
        if (sound.tick < config.startTick + ok) continue;
        beach += sound.name == "BEACHB";
        plain += sound.name == "BOUNCE";
    }
    EXPECT_GT(beach, 0);
    EXPECT_EQ(plain, 0);
}

}  // namespace
