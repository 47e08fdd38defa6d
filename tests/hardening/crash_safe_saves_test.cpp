// Saves cut off after every possible number of bytes: the file reads back as the old content or the new, never torn.
#include <string>

#include "files/options_file.h"
#include "tests/hardening/hostile_start.h"

namespace {

using InterruptedSave = HostileStart;

// The lists as the first run leaves them, with one entry of the clock list changed: the new content.
void changeTheLists() {
    std::memcpy(clockHighScores[0].name, "Changed Name        ", 21);
    clockHighScores[0].score = 77;
}

void changeTheOptions() {
    std::memcpy(players[0].name, "Someone Else        ", 21);
    options.sound = 0;
    settings.mouseSensitivity.cur = 3.5f;
}

struct SaveCase {
    const char* name;
    bool (*load)();
    void (*change)();
    void (*save)();
};

const SaveCase saves[] = {
    {platform::highScoreFileName, loadHighScores, changeTheLists, [] { saveHighScores(); }},
    {platform::optionsFileName, loadOptions, changeTheOptions, [] { saveOptions(false); }},
};

TEST_F(InterruptedSave, LeavesTheOldFileOrTheNewOneAfterEveryByteCount) {
    for (const SaveCase& c : saves) {
        writeFirstRunFiles();
        const std::string old = readBytes(c.name);
        c.change();
        c.save();
        const std::string changed = readBytes(c.name);
        ASSERT_NE(changed, old) << c.name;
        for (std::size_t budget = 0; budget <= changed.size(); ++budget) {
            // A failed save resets what memory holds, so each try starts from the old file again.
            writeBytes(c.name, old);
            c.load();
            c.change();
            sim::failWritesAfter(budget);
            c.save();
            const std::string now = readBytes(c.name);
            ASSERT_TRUE(now == old || now == changed) << c.name << " torn after " << budget << " bytes";
            ASSERT_EQ(now == changed, budget == changed.size()) << c.name << " after " << budget << " bytes";
            sim::failWritesAfter(SIZE_MAX);
        }
        // Nothing is left beside the file either.
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string(c.name) + ".new"))) << c.name;
    }
}

}  // namespace
