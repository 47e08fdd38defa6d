// Fuzz target: the high-score file as start-up reads it, whatever its bytes and length.
#include <cstdio>
#include <cstring>

#include "files/high_scores.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

struct Lists {
    PlayerRecord entries[3][highScoreCount];
};

Lists heldLists() {
    Lists lists;
    std::copy(clockHighScores, clockHighScores + highScoreCount, lists.entries[0]);
    std::copy(gameTo21HighScores, gameTo21HighScores + highScoreCount, lists.entries[1]);
    std::copy(consecutiveHighScores, consecutiveHighScores + highScoreCount, lists.entries[2]);
    return lists;
}

bool sameEntry(const PlayerRecord& a, const PlayerRecord& b) {
    return std::strncmp(a.name, b.name, sizeof a.name) == 0 && a.score == b.score && a.red == b.red &&
           a.green == b.green && a.blue == b.blue;
}

// A damaged file can give negative numbers, which a five-digit field cannot hold; the writer wraps them.
bool fitsTheFile(const PlayerRecord& entry) {
    return entry.score >= 0 && entry.red >= 0 && entry.green >= 0 && entry.blue >= 0;
}

// Every entry the file can hold as it was before is as it was.
bool sameLists(const Lists& a, const Lists& b) {
    for (int list = 0; list < 3; ++list)
        for (int index = 0; index < highScoreCount; ++index) {
            const PlayerRecord& before = a.entries[list][index];
            const PlayerRecord& after = b.entries[list][index];
            if (fitsTheFile(before) && !sameEntry(before, after)) {
                std::fprintf(stderr, "list %d entry %d: \"%.20s\" %d (%d, %d, %d) became \"%.20s\" %d (%d, %d, %d)\n", list,
                             index, before.name, before.score, before.red, before.green, before.blue, after.name,
                             after.score, after.red, after.green, after.blue);
                return false;
            }
        }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshDesktop();
    fuzz::putFile(platform::highScoreFileName, data, size);
    loadHighScores();
    Lists loaded = heldLists();
    std::string file = fuzz::fileBytes(platform::highScoreFileName);
    // A longer file is read for its first bytes and kept as it is.
    fuzz::require(file.size() >= std::size_t(highScoreFileSize), "the file after start-up holds every field");

    // A second start finds what the first one kept, and leaves the file alone.
    loadHighScores();
    fuzz::require(sameLists(loaded, heldLists()), "a second load gives the same lists");
    fuzz::require(fuzz::fileBytes(platform::highScoreFileName) == file, "a second load rewrites nothing");

    // A save of what was read comes back as it went out.
    saveHighScores();
    Lists saved = heldLists();
    loadHighScores();
    fuzz::require(sameLists(saved, heldLists()), "a save reads back as memory held it");
    return 0;
}
