// The options screen: SOUND off and a new hide key take effect at once, reach the options file and the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/options_file.h"
#include "tests/flows/flow_run.h"

namespace flows {
namespace {

// Changes options in one scripted run and follows them through the screen, the sounds, the saved
// file and a second start. Both runs share a data folder, so the second can know the changes only
// from what the first one saved. The offsets here cut five-byte fields out of that file. The ball
// choice is tested the same way with a folder and two runs of its own.
constexpr std::size_t soundAt = 75, askNameAt = 80, hideKeyAt = 85, fieldLength = 5;

// The run that changes the options, and a second start over the same data folder.
struct OptionRuns {
    // Members are initialised in the order of declaration, and the order matters: the folder must
    // exist before either run, and the restart must follow the run that saves the options.
    support::TestFolder folder;
    FlowRun changed = runFlow("options_sound_and_hide_key", folder.path, {60000, {}});
    FlowRun restarted = runFlow("options_read_back", folder.path, {30000, {}});
};

const OptionRuns& optionRuns() {
    // Made on the first call and then shared, so the tests may run in any order or alone.
    static const OptionRuns runs;
    return runs;
}

// When the options screen first showed the given state word for SOUND; -1 when it never did.
int soundShownAs(const FlowRun& run, const std::string& word) {
    for (const TextDrawn& text : run.texts())
        if (text.x == 100 && text.y == 21 && text.text == word) return text.t;
    return -1;
}

// Hidden means shrunk to 1 by 1 pixel strictly after the given time. The search for the full-size
// window starts at that move, so a size from before the hiding does not count.
bool hidAndShowed(const FlowRun& run, int from) {
    const std::vector<WindowMove> moves = run.windows("ball");
    const auto hidden = std::find_if(moves.begin(), moves.end(),
                                     [&](const WindowMove& m) { return m.t > from && m.width == 1 && m.height == 1; });
    return hidden != moves.end() &&
           std::any_of(hidden, moves.end(), [](const WindowMove& m) { return m.width == 1024 && m.height == 738; });
}

TEST(Options, SoundOffSilencesEverythingAfterIt) {
    const FlowRun& run = optionRuns().changed;
    const int on = soundShownAs(run, "ON"), off = soundShownAs(run, "OFF");
    ASSERT_GE(on, 0);
    ASSERT_GT(off, on);
    // Without an earlier click the loop below could pass on a run that had no sound at all.
    EXPECT_GE(firstPlayed(run, "BUTTON"), 0) << "the menu clicked before";
    for (const Played& sound : run.sounds()) EXPECT_LT(sound.t, off) << sound.name << " after SOUND went off";
    EXPECT_EQ(run.state()["options"]["sound"].integer(), 0);
}

TEST(Options, TheNewHideKeyIsShownAndHidesTheGameInPlay) {
    const FlowRun& run = optionRuns().changed;
    const std::vector<TextDrawn> texts = run.texts();
    const auto prompt =
        std::find_if(texts.begin(), texts.end(), [](const TextDrawn& t) { return t.text == "CURRENT HIDE KEY IS :"; });
    ASSERT_NE(prompt, texts.end());
    // The prompt's own paint must still show the old key; the new one is searched for from there
    // on.
    EXPECT_TRUE(hasText(textsAt(run, prompt->t), "h", 110, 63));
    EXPECT_TRUE(std::any_of(prompt, texts.end(), [](const TextDrawn& t) {
        return t.text == "k" && t.x == 16 && t.y == 168;
    })) << "the key picture shows the new key";
    EXPECT_TRUE(hidAndShowed(run, prompt->t));
    EXPECT_EQ(run.state()["options"]["hideKey"].text, "k");
}

TEST(Options, TheOptionsFileHoldsThemAfterQuitting) {
    const FlowRun& run = optionRuns().changed;
    EXPECT_EQ(run.exit()["code"].integer(), 0);
    EXPECT_LT(run.exit()["t"].integer(), 60000);
    const std::string file = run.dataFile("Options.dat");
    ASSERT_EQ(file.size(), std::size_t(optionsFileSize));
    EXPECT_EQ(file.substr(soundAt, fieldLength), "00000");
    // The neighbouring field lies between the two changed ones and must keep its value.
    EXPECT_EQ(file.substr(askNameAt, fieldLength), "00001");
    // The length is given because a string built from the literal alone would stop at the first
    // zero byte.
    EXPECT_EQ(file.substr(hideKeyAt, fieldLength), std::string("k\0\0\0\0", fieldLength));
}

TEST(Options, TheNextStartReadsThemBack) {
    const FlowRun& run = optionRuns().restarted;
    const Json& options = run.state()["options"];
    EXPECT_EQ(options["sound"].integer(), 0);
    EXPECT_EQ(options["hideKey"].text, "k");
    EXPECT_TRUE(run.sounds().empty()) << "the ball bounces in silence";
    EXPECT_TRUE(hidAndShowed(run, 0));
    EXPECT_EQ(run.driverStatus, 0);
}

// The ball chosen on the ball page is the ball of the next start, at its free-play size, and stays in the file.
TEST(Options, TheChosenBallIsTheBallOfTheNextStart) {
    support::TestFolder folder;
    const FlowRun chosen = runFlow("ball_choice", folder.path, {30000, {}});
    ASSERT_EQ(chosen.state()["ball"]["kind"].integer(), 3);
    // The rest of the file after the layout must be exactly these five characters, so extra bytes
    // would fail too.
    EXPECT_EQ(chosen.dataFile("Options.dat").substr(optionsLayoutSize), "00003");

    // The same folder is used again, which is how the choice reaches this start.
    const FlowRun next = runFlow("play_and_quit", folder.path, {20000, {}});
    EXPECT_EQ(next.state()["ball"]["kind"].integer(), 3);
    EXPECT_EQ(next.state()["ball"]["diameter"].integer(), 62);
    const std::vector<WindowMove> moves = next.windows("ball");
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [](const WindowMove& m) { return m.width == 62; }))
        << "the beach ball plays";
    EXPECT_EQ(next.dataFile("Options.dat").substr(optionsLayoutSize), "00003") << "and is written again at quit";
}

}  // namespace
}  // namespace flows
