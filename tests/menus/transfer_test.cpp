// The transfer text character by character, and its way to the clipboard.
#include <cstdlib>
#include <cstring>
#include <string>

#include "records/high_scores.h"
#include "records/transfer.h"
#include "tests/menus/menu_fixture.h"

namespace {

// Checks the transfer text as a fixed start of 7 characters, 13 characters of changing filler, and
// then three names with their scores and a fixed ending. The tests set the top entry of each high
// score list, build the text and compare the parts around the filler exactly. The last test
// follows the text to the clipboard.
constexpr std::size_t fillerStart = 7, fillerLength = 13;

// Clears the whole name first, so nothing of a longer old name stays behind the new terminator.
void setTop(PlayerRecord* list, const char* name, int score) {
    std::memset(list[0].name, 0, sizeof list[0].name);
    std::strcpy(list[0].name, name);
    list[0].score = score;
}

using TransferTest = MenuTest;

TEST_F(TransferTest, DefaultTopScoresGoOutAsNoResult) {
    setTop(clockHighScores, "Ann", 41);
    setTop(gameTo21HighScores, "Bo", 56);
    setTop(consecutiveHighScores, "Cy", 9);
    const std::string text = makeClipboardText();
    EXPECT_EQ(text.substr(0, fillerStart), "&KWZ211");
    // Each letter moves up by one, so Ann becomes Boo. The scores 41 and 9 go out as 00000 and 56
    // as 00600, with A standing for 0.
    EXPECT_EQ(text.substr(fillerStart + fillerLength), "Boo~AAAAA~Cp~AAGAA~Dz~AAAAA~....STEP 2 Done.");
    for (char c : text.substr(fillerStart, fillerLength)) {
        EXPECT_GE(c, 'A');
        EXPECT_LE(c, 'r');
    }
}

TEST_F(TransferTest, RealScoresAndWholePaddedNamesGoOutDisguised) {
    setTop(clockHighScores, "Ann                 ", 123);
    setTop(gameTo21HighScores, "", 77);
    setTop(consecutiveHighScores, "z", 40);
    const std::string text = makeClipboardText();
    // Here the digits are real: 123 is 00123, written AABCD. The 17 padding spaces become
    // exclamation marks, and the empty name goes out as a single dot.
    EXPECT_EQ(text.substr(fillerStart + fillerLength),
              "Boo!!!!!!!!!!!!!!!!!~AABCD~.~AAAHH~{~AAAEA~....STEP 2 Done.");
    EXPECT_EQ(text.size(), 57u + 20 + 1 + 1);
}

TEST_F(TransferTest, DefaultListsGiveAtLeastSixtyCharacters) {
    const std::string text = makeClipboardText();
    const std::size_t names = std::strlen(clockHighScores[0].name) + std::strlen(gameTo21HighScores[0].name) +
                              std::strlen(consecutiveHighScores[0].name);
    // The fixed part is 20 characters of start and filler, 3 * 7 for scores and separators, and 16
    // of ending, 57 in all. Three names of 1 to 20 characters give 60 to 117.
    EXPECT_EQ(text.size(), 57 + names);
    EXPECT_GE(text.size(), 60u);
    EXPECT_LE(text.size(), 117u);
}

TEST_F(TransferTest, TwoTransfersDifferOnlyInTheFiller) {
    const std::string first = makeClipboardText();
    const std::string second = makeClipboardText();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first.substr(0, fillerStart), second.substr(0, fillerStart));
    EXPECT_EQ(first.substr(fillerStart + fillerLength), second.substr(fillerStart + fillerLength));
    EXPECT_NE(first.substr(fillerStart, fillerLength), second.substr(fillerStart, fillerLength));
}

TEST_F(TransferTest, TransferPutsTheTextOnTheClipboard) {
    std::srand(7);
    const std::string expected = makeClipboardText();
    // The same seed repeats the filler, so both texts can be compared whole.
    std::srand(7);
    transferScores();
    EXPECT_EQ(clipboardSinceMark(), std::vector<std::string>{expected});
}

}  // namespace
