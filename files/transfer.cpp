// The score transfer: the best result of each list as one disguised line on the clipboard, for the site to read.
#include "files/transfer.h"

#include <algorithm>
#include <iterator>

#include "files/high_scores.h"
#include "files/number_fields.h"
#include "platform/clipboard.h"
#include "state/random.h"

namespace {

constexpr int fillerLength = 13;
constexpr int fillerFirst = 'A', fillerRange = 50;

// The lists' default top scores mean "no result yet" and go out as the site's own "nothing" values.
struct TransferredList {
    const PlayerRecord* list;
    int defaultTopScore;
    int sentInstead;
};

const TransferredList transferredLists[] = {
    {clockHighScores, 41, 0},
    {gameTo21HighScores, 56, 600},
    {consecutiveHighScores, 9, 0},
};

std::string filler() {
    std::string text;
    for (int i = 0; i < fillerLength; ++i) text += char(fillerFirst + nextDraw() % fillerRange);
    return text;
}

char shifted(char c, int shift) { return char(static_cast<unsigned char>(c) + shift); }

// A byte the shift would turn into the separator, a control code or a zero goes out as its two nibbles.
std::string disguisedByte(unsigned char byte) {
    if (byte >= transferPlainFirst && byte <= transferPlainLast) return std::string(1, char(byte + transferNameShift));
    return {' ', char(transferNibbleFirst + (byte >> 4)), char(transferNibbleFirst + (byte & 0x0F))};
}

std::string disguisedName(const PlayerRecord& entry) {
    const char* end = std::find(std::begin(entry.name), std::end(entry.name), '\0');
    if (end == entry.name) return ".";
    std::string name;
    for (const char* c = entry.name; c != end; ++c) name += disguisedByte(static_cast<unsigned char>(*c));
    return name;
}

std::string disguisedScore(const TransferredList& transferred) {
    const int score = transferred.list[0].score;
    std::string digits;
    for (char digit : formatFiveDigits(score == transferred.defaultTopScore ? transferred.sentInstead : score))
        digits += shifted(digit, transferDigitShift);
    return digits;
}

}  // namespace

std::string makeClipboardText() {
    std::string text = "&KWZ211" + filler();
    for (const TransferredList& transferred : transferredLists)
        text += disguisedName(transferred.list[0]) + "~" + disguisedScore(transferred) + "~";
    return text + "....STEP 2 Done.";
}

void transferScores() { platform::setClipboardText(makeClipboardText().c_str()); }
