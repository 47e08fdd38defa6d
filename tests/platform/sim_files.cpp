// The simulated data files: saves replace the old file whole or not at all, and the folder's own failures.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"
#include "platform/sim/sim.h"
#include "tests/support/run_game.h"

namespace {

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override { useFolder(folder.path / "data"); }

    // Resetting the simulator also empties its records, so a test that changes folder counts from
    // there.
    void useFolder(const std::filesystem::path& path) {
        sim::Config config;
        config.dataDir = path;
        sim::reset(config);
    }

    // False means the file could not be opened. A short write is not reported, so tests of failing
    // writes call writeFile themselves.
    static bool save(const char* name, const std::string& bytes) {
        platform::File file = platform::openDataFileForWrite(name);
        if (!file) return false;
        platform::writeFile(file, bytes.data(), bytes.size());
        platform::closeFile(file);
        return true;
    }

    // A missing file reads as an empty string.
    std::string contents(const char* name) const {
        std::ifstream in(folder.path / "data" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    support::TestFolder folder;
};

TEST_F(DataFiles, SaveAndReadBackWithRecords) {
    ASSERT_TRUE(save(platform::optionsFileName, "0123456789"));
    EXPECT_EQ(contents(platform::optionsFileName), "0123456789");
    platform::File file = platform::openDataFileForRead(platform::optionsFileName);
    ASSERT_NE(file, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(platform::readFile(file, buffer, 4), 4u);
    // Asks for 16 bytes and gets the 6 that are left. They overwrite the buffer from its start,
    // and the zeroes it was filled with end the string for the next check.
    EXPECT_EQ(platform::readFile(file, buffer, sizeof buffer), 6u);
    EXPECT_STREQ(buffer, "456789");
    platform::closeFile(file);
    const auto& files = sim::records().files;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].write);
    EXPECT_EQ(files[0].bytes, 10u);
    EXPECT_FALSE(files[1].write);
    // One record per opened file, in order; the two reads add up to 4 + 6 = 10.
    EXPECT_EQ(files[1].bytes, 10u);
    EXPECT_EQ(platform::openDataFileForRead(platform::highScoreFileName), nullptr);
}

TEST_F(DataFiles, AWriteThatFailsPartWayLeavesTheOldFile) {
    // Each limit is below the 11 bytes of the new content, so the write breaks off at once, midway
    // or near the end.
    for (std::size_t limit : {0u, 4u, 9u}) {
        SCOPED_TRACE(limit);
        ASSERT_TRUE(save(platform::highScoreFileName, "old content"));
        sim::failWritesAfter(limit);
        platform::File file = platform::openDataFileForWrite(platform::highScoreFileName);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(platform::writeFile(file, "new content", 11), limit);
        EXPECT_EQ(platform::writeFile(file, "more", 4), 0u);
        platform::closeFile(file);
        EXPECT_EQ(contents(platform::highScoreFileName), "old content");
        // The old file must be the single entry, so a partly written one has to be gone after
        // closing.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path / "data"), {}), 1) << "nothing is left beside it";
        // Lifts the limit, or the save that opens the next round would fail.
        sim::failWritesAfter(SIZE_MAX);
    }
}

TEST_F(DataFiles, AMissingFolderIsMadeAndOneThatCannotBeGivesNoFile) {
    useFolder(folder.path / "deep" / "er");
    EXPECT_TRUE(save(platform::optionsFileName, "x"));
    // A plain file in the path's place makes creating a folder below it impossible.
    std::ofstream(folder.path / "plain") << "a file, not a folder";
    useFolder(folder.path / "plain" / "data");
    EXPECT_EQ(platform::openDataFileForWrite(platform::optionsFileName), nullptr);
    EXPECT_TRUE(sim::records().files.empty());
}

}  // namespace
