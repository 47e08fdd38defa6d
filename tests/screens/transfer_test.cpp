// The transfer text character by character, and its way to the clipboard.
#include <cstring>
#include <string>
#include <vector>

#include "files/high_scores.h"
#include "files/transfer.h"
#include "state/random.h"
#include "tests/screens/menu_fixture.h"

namespace {

// Checks the text that carries the three top scores: a fixed head of 7 characters, 13 characters
// of random filler, three pairs of name and score ended by '~', and a fixed trailer. The first
// tests compare the text after the filler literally. Later ones read it back with a small decoder
// and expect the original names and scores. The filler changes from call to call, so tests step
// over it or seed the random draws alike.
constexpr std::size_t fillerStart = 7, fillerLength = 13;

// Clears the whole field first so that nothing of a longer earlier name remains. The name has to
// fit the field together with its terminator.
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
    // Name characters go out one code higher, so Ann becomes Boo. Score digits become letters from
    // A for 0: the default 56 goes out as AAGAA, which reads 00600, and the defaults 41 and 9 go
    // out as zero.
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
    // The 17 padding blanks become '!', as code 32 turns into 33, and 123 becomes AABCD. An empty
    // name goes out as a single '.', so its place between the separators is not left empty.
    EXPECT_EQ(text.substr(fillerStart + fillerLength),
              "Boo!!!!!!!!!!!!!!!!!~AABCD~.~AAAHH~{~AAAEA~....STEP 2 Done.");
    // The fixed part is 7 + 13 + 15 score letters + 6 separators + 16 of trailer = 57. The names
    // add 20, 1 for the '.' and 1.
    EXPECT_EQ(text.size(), 57u + 20 + 1 + 1);
}

TEST_F(TransferTest, DefaultListsGiveAtLeastSixtyCharacters) {
    const std::string text = makeClipboardText();
    const std::size_t names = std::strlen(clockHighScores[0].name) + std::strlen(gameTo21HighScores[0].name) +
                              std::strlen(consecutiveHighScores[0].name);
    EXPECT_EQ(text.size(), 57 + names);
    // Three names of at least one character give 57 + 3 = 60, and three of 20 give 57 + 60 = 117.
    EXPECT_GE(text.size(), 60u);
    EXPECT_LE(text.size(), 117u);
}

// Reads a transfer text back as docs/transfer-text.md tells the site to: the three names and their scores.
struct Received {
    std::vector<std::string> names;
    std::vector<int> scores;
    std::string trailer;
};

// Undoes both forms of a character: one code higher, or a blank followed by two letters for the
// high and low four bits. The second form is needed for '}', which would otherwise become the
// separator '~'. It is sent as a blank and HN: H is 7, N is 13, and 7 * 16 + 13 = 125.
std::string undisguisedName(const std::string& sent) {
    std::string name;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] != ' ') {
            name += char(sent[i] - 1);
            continue;
        }
        // A blank with fewer than two characters after it is a broken group. The marker returned
        // matches none of the tested names, so the comparison fails visibly.
        if (i + 2 >= sent.size()) return "<short group>";
        name += char((sent[i + 1] - 'A') << 4 | (sent[i + 2] - 'A'));
        i += 2;
    }
    return name;
}

// Reads the letters as decimal digits, so AABCD gives 123. A length other than five gives -1,
// which is not a score these tests send.
int undisguisedScore(const std::string& sent) {
    int score = 0;
    for (char c : sent) score = score * 10 + (c - 'A');
    return sent.size() == 5 ? score : -1;
}

Received receive(const std::string& text) {
    Received received;
    std::vector<std::string> parts;
    std::size_t from = fillerStart + fillerLength;
    // What follows the last separator is not added to the parts and becomes the trailer.
    for (std::size_t sep; (sep = text.find('~', from)) != std::string::npos; from = sep + 1)
        parts.push_back(text.substr(from, sep - from));
    received.trailer = text.substr(from);
    // Parts are taken in pairs, and a name left without a score is dropped, which shows up as a
    // wrong number of names.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        received.names.push_back(undisguisedName(parts[i]));
        received.scores.push_back(undisguisedScore(parts[i + 1]));
    }
    return received;
}

TEST_F(TransferTest, NamesOfEveryByteComeBackAsTheyWereAndTheTextStaysPrintable) {
    std::vector<std::string> names;
    // Bytes 1 to 255 are spread over 13 names of up to 20, the last holding 241 to 255. Zero is
    // left out because it ends a name.
    for (int first = 1; first <= 255; first += 20) {
        std::string name;
        for (int b = first; b < first + 20 && b <= 255; ++b) name += char(b);
        names.push_back(name);
    }
    // The longest case: each of the 20 characters needs a group of three, so the name goes out as
    // 60 characters.
    names.push_back("}}}}}}}}}}}}}}}}}}}}");
    names.push_back("Player 1            ");
    PlayerRecord* lists[] = {clockHighScores, gameTo21HighScores, consecutiveHighScores};
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "name from byte " << int(static_cast<unsigned char>(names[i][0])));
        // The names rotate through the lists, so each one is sent once from each of the three
        // places. The scores 100, 101 and 102 reveal lists that were swapped.
        for (int list = 0; list < 3; ++list) setTop(lists[list], names[(i + std::size_t(list)) % names.size()].c_str(), 100 + list);
        const std::string text = makeClipboardText();
        for (char c : text) {
            // The cast matters where char is signed, as a byte of 128 or more would otherwise
            // compare as a negative number.
            EXPECT_GE(static_cast<unsigned char>(c), 32u);
            EXPECT_LE(static_cast<unsigned char>(c), 126u);
        }
        const Received received = receive(text);
        ASSERT_EQ(received.names.size(), 3u) << "the separator appears only between the parts";
        for (int list = 0; list < 3; ++list) {
            EXPECT_EQ(received.names[std::size_t(list)], names[(i + std::size_t(list)) % names.size()]);
            EXPECT_EQ(received.scores[std::size_t(list)], 100 + list);
        }
        EXPECT_EQ(received.trailer, "....STEP 2 Done.");
    }
}

TEST_F(TransferTest, TwoTransfersDifferOnlyInTheFiller) {
    const std::string first = makeClipboardText();
    const std::string second = makeClipboardText();
    // Equal lengths are checked first because the parts after the filler are cut out by fixed
    // positions.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first.substr(0, fillerStart), second.substr(0, fillerStart));
    EXPECT_EQ(first.substr(fillerStart + fillerLength), second.substr(fillerStart + fillerLength));
    EXPECT_NE(first.substr(fillerStart, fillerLength), second.substr(fillerStart, fillerLength));
}

TEST_F(TransferTest, TransferPutsTheTextOnTheClipboard) {
    seedDraws(7);
    const std::string expected = makeClipboardText();
    // Building the expected text has used up draws. Without seeding again the transfer would get
    // different filler and the two texts could not be compared.
    seedDraws(7);
    transferScores();
    EXPECT_EQ(clipboardSinceMark(), std::vector<std::string>{expected});
}

}  // namespace
