// The input script's parser: what each command becomes, when, and the line of a bad one.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/sim.h"
#include "platform/window.h"

namespace {

using sim::ScriptAction;

// Each test runs script text through the parser and compares the resulting events field by field.
// Texts that must parse go through this helper, which reports the parser's own line and message on
// failure and still returns the script. Times come from a running clock in milliseconds that
// starts at 0: waits, drags and stops push it on, and events are stamped from it. Texts that must
// fail are given to the parser directly.
sim::Script parsed(const char* text) {
    sim::Script script;
    sim::ScriptError error;
    EXPECT_TRUE(sim::parseScript(text, script, error)) << error.line << ": " << error.message;
    return script;
}

TEST(Script, CommandsBecomeTimedEvents) {
    // Twelve lines give eight events: the comment, the blank line and the two waits add none, and
    // the trailing comment and the carriage return are dropped.
    sim::Script script = parsed(
        "# a comment line\n"
        "   \n"
        "move 10 -20   # the pointer\n"
        "wait 100\n"
        "down right\r\n"
        "up left\n"
        "key Escape\n"
        "shift down\n"
        "key q\n"
        "shot out.png\n"
        "wait 5\n"
        "stop 2000\n");
    const auto& e = script.events;
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0].action, ScriptAction::MouseMove);
    EXPECT_EQ(e[0].atMs, 0u);
    EXPECT_EQ(e[0].x, 10);
    EXPECT_EQ(e[0].y, -20);
    EXPECT_EQ(e[1].action, ScriptAction::ButtonDown);
    EXPECT_TRUE(e[1].right);
    EXPECT_EQ(e[1].atMs, 100u);
    EXPECT_EQ(e[2].action, ScriptAction::ButtonUp);
    EXPECT_FALSE(e[2].right);
    EXPECT_EQ(e[3].key, platform::VkEscape);
    EXPECT_EQ(e[4].action, ScriptAction::Shift);
    EXPECT_EQ(e[5].key, platform::WParam('Q'));
    EXPECT_TRUE(e[5].shift) << "a key pressed while shift is held";
    EXPECT_EQ(e[6].file, "out.png");
    EXPECT_EQ(e[7].action, ScriptAction::Stop);
    // The stop is stamped with its start, 100 + 5, and its 2000 ms then go onto the script's end,
    // 2105.
    EXPECT_EQ(e[7].atMs, 105u);
    EXPECT_EQ(e[7].ms, 2000u);
    EXPECT_EQ(script.endMs, 2105u) << "the script's time goes on past the stop";
}

TEST(Script, NamedKeysHaveTheirVirtualCodes) {
    const std::pair<const char*, platform::WParam> keys[] = {{"Escape", 27}, {"F12", 123}, {"Enter", 13}, {"Left", 37}, {"Right", 39},
                                                             {"Delete", 46}, {"PageUp", 33}, {"Backspace", 8}, {"z", 'Z'}, {"7", '7'}};
    for (auto [name, code] : keys) EXPECT_EQ(parsed(("key " + std::string(name)).c_str()).events.at(0).key, code) << name;
}

TEST(Script, DragHoldsTheButtonAndMovesOncePerFrame) {
    // From (0, 100) at 10 ms the drag lasts 40 ms, with a move every 15 ms and one at the end: 25,
    // 40 and 50. The first x is 100 * 15 / 40 = 37.5, cut to 37.
    sim::Script script = parsed("move 0 100\nwait 10\ndrag 100 0 40\n");
    const auto& e = script.events;
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[1].action, ScriptAction::ButtonDown);
    EXPECT_EQ(e[1].atMs, 10u);
    const std::uint32_t times[] = {25, 40, 50};
    const int xs[] = {37, 75, 100};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e[2 + i].action, ScriptAction::MouseMove);
        EXPECT_EQ(e[2 + i].atMs, times[i]);
        EXPECT_EQ(e[2 + i].x, xs[i]);
        // The offset is cut, not the position: the first y is 100 - 37 = 63, where cutting 62.5
        // would give 62.
        EXPECT_EQ(e[2 + i].y, 100 - xs[i]);
    }
    EXPECT_EQ(e[5].action, ScriptAction::ButtonUp);
    EXPECT_EQ(e[5].atMs, 50u);
    EXPECT_EQ(script.endMs, 50u);
}

TEST(Script, TypeTakesTheRestOfTheLineWithShiftForCapitals) {
    // The # does not open a comment here, as it does after a move. The space is an event too,
    // e[2].
    sim::Script script = parsed("type Hi #1\n");
    const auto& e = script.events;
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].key, platform::WParam('H'));
    EXPECT_TRUE(e[0].shift);
    EXPECT_EQ(e[1].key, platform::WParam('I'));
    EXPECT_FALSE(e[1].shift);
    EXPECT_EQ(e[3].key, platform::WParam('3'));
    EXPECT_TRUE(e[3].shift) << "# is shift and 3";
}

TEST(Script, ABadLineIsReportedWithItsNumber) {
    const std::pair<const char*, int> bad[] = {
        {"jump 1 2", 1},           {"wait", 1},          {"wait -5", 1},       {"move 1", 1},          {"move 1 2 3", 1},
        {"move 0 0\ndrag 1 2", 2}, {"down middle", 1},   {"up", 1},            {"key Home", 1},        {"key ab", 1},
        {"\n\nshift left", 3},     {"type", 1},          {"type \x01", 1},     {"shot", 1},            {"wait 1x", 1},
        {"stop", 1},               {"stop -1", 1},
    };
    for (auto [text, line] : bad) {
        sim::Script script;
        sim::ScriptError error;
        EXPECT_FALSE(sim::parseScript(text, script, error)) << text;
        EXPECT_EQ(error.line, line) << text;
        EXPECT_FALSE(error.message.empty());
    }
}

}  // namespace
