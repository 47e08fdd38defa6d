// A 2 PLAYER game set to the lowest score limit: both names, turns that pass on a miss, the winner named at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/flows/flow_run.h"

namespace flows {
namespace {

// Padded to the full 20 characters, because drawn texts and saved state are matched exactly.
const std::string firstName = "DAN                 ", secondName = "EVE                 ";

// The script is played once, at the first call, and all three tests read that recording. The
// folder is made before the run and destroyed after it.
const FlowRun& twoPlayerRun() {
    static support::TestFolder folder;
    static const FlowRun run = runFlow("two_players", folder.path, {70000, {}});
    return run;
}

// Takes the first pressed GO!, or -1 if there is none.
int pressedGo(const FlowRun& run) {
    for (const TextDrawn& text : run.texts())
        if (text.text == "GO!" && text.red == 100) return text.t;
    return -1;
}

TEST(TwoPlayers, TheLimitAndBothNamesAreSetBeforeTheGame) {
    const FlowRun& run = twoPlayerRun();
    const Json& state = run.state();
    EXPECT_EQ(state["game"]["type"].integer(), 4);
    EXPECT_EQ(state["game"]["targetScore"].integer(), 2) << "the knob at the strip's left end";
    EXPECT_EQ(state["players"][0]["name"].text, firstName);
    EXPECT_EQ(state["players"][1]["name"].text, secondName);
    // The 310 by 195 window is looked at after each of its moves, since the names are typed one
    // after the other; one moment must show both together.
    bool bothShown = false;
    for (const WindowMove& move : run.windows("ball")) {
        if (move.width != 310 || move.height != 195) continue;
        const std::vector<TextDrawn> page = textsAt(run, move.t);
        bothShown |= hasText(page, firstName, 15, 50) && hasText(page, secondName, 15, 110);
    }
    EXPECT_TRUE(bothShown);
    EXPECT_TRUE(hasText(run.texts(), "Top of Scoreboard shows", 20, 10)) << "the introduction";
}

// The scoreboard names the player at the shot; the same name drawn again is the same turn.
std::vector<std::string> turns(const FlowRun& run) {
    std::vector<std::string> names;
    const int go = pressedGo(run);
    // Row 70 is left out because the game-over screen writes the winner's name there, which is no
    // turn. Names drawn as DAN, DAN, EVE, DAN give three turns.
    for (const TextDrawn& text : run.texts())
        if (text.t > go && text.win == "ball" && text.y != 70 && (text.text == firstName || text.text == secondName) &&
            (names.empty() || names.back() != text.text))
            names.push_back(text.text);
    return names;
}

TEST(TwoPlayers, EachMissPassesTheBallAndTheFirstBasketToTheLimitWins) {
    const FlowRun& run = twoPlayerRun();
    const std::vector<std::string> shooters = turns(run);
    // Must hold before the indexing below, which would otherwise read past the end.
    ASSERT_EQ(shooters.size(), 3u) << "a miss each, then the basket";
    EXPECT_NE(shooters[0], shooters[1]);
    EXPECT_NE(shooters[1], shooters[2]);

    const int goal = firstPlayed(run, "GOAL"), whistle = firstPlayed(run, "WHISTLE");
    ASSERT_GT(goal, pressedGo(run));
    // Also fails when no whistle was played, as -1 is less than the goal's time.
    EXPECT_GE(whistle, goal);
    const Json& players = run.state()["players"];
    // The last to shoot made the basket, so the winner follows from the turns whichever player
    // began.
    const int winner = shooters.back() == firstName ? 0 : 1;
    EXPECT_GE(players[std::size_t(winner)]["score"].integer(), 2);
    EXPECT_EQ(players[std::size_t(1 - winner)]["score"].integer(), 0);
    // The run ends with the game-over screen still pending, unlike the standard games, whose runs
    // go on to the high-score page.
    EXPECT_EQ(run.state()["game"]["overPending"].integer(), 1);
}

TEST(TwoPlayers, TheGameOverScreenNamesTheWinnerAndNoHighScoreIsWritten) {
    const FlowRun& run = twoPlayerRun();
    const std::vector<WindowMove> moves = run.windows("ball");
    const auto screen =
        std::find_if(moves.begin(), moves.end(), [](const WindowMove& m) { return m.width == 280 && m.height == 150; });
    ASSERT_NE(screen, moves.end());
    const std::vector<TextDrawn> shown = textsAt(run, screen->t);
    EXPECT_TRUE(hasText(shown, "GAME OVER!", 40, 10));
    EXPECT_TRUE(hasText(shown, "And the WINNER IS...", 10, 50));
    // The winner's line takes the very position where a standard game puts its congratulation.
    EXPECT_FALSE(hasText(shown, "Congradulations you made", 10, 50));
    // Found by position, not by text, so a wrong name shows up in the comparison below instead of
    // as a missing line.
    const auto name =
        std::find_if(shown.begin(), shown.end(), [](const TextDrawn& t) { return t.x == 10 && t.y == 70; });
    ASSERT_NE(name, shown.end());
    EXPECT_EQ(name->text, turns(run).back());
    EXPECT_EQ(name->red, 150);
    EXPECT_EQ(name->green, 0);
    EXPECT_EQ(name->blue, 0);
    // Goes through every recorded write of the file; a single one after time 0 fails the test.
    for (const Json* file : run.named("file"))
        if ((*file)["name"].text == "Serocs.dat") {
            EXPECT_EQ((*file)["t"].integer(), 0) << "only the start-up writes the lists";
        }
}

}  // namespace
}  // namespace flows
