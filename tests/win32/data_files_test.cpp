// The data files on Windows: where they live, hidden, replaced in one step, and taken over from drive C: once.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"

namespace {

std::string userFolder() {
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
    return std::string(path) + "\\Swishbox";
}

std::string userPath(const char* name) { return userFolder() + "\\" + name; }
std::string legacyPath(const char* name) { return std::string("c:\\") + name; }

// DeleteFileA refuses a read-only file, so the attributes are reset first. On a missing file both
// calls fail and the results are ignored, so this can run whether or not the file exists.
void removeFile(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the content is in the file before
// the caller reads it.
void writePlain(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// "(none)" means that nothing could be opened, while an empty file gives "". One read fetches at
// most 256 bytes, so test contents must stay within that. Opening can also bring a file over from
// drive C:, so a read may change the user folder.
std::string readThroughPlatform(const char* name) {
    platform::File file = platform::openDataFileForRead(name);
    if (!file) return "(none)";
    char buffer[256];
    const std::size_t count = platform::readFile(file, buffer, sizeof buffer);
    platform::closeFile(file);
    return std::string(buffer, count);
}

void writeThroughPlatform(const char* name, const std::string& content) {
    platform::File file = platform::openDataFileForWrite(name);
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(platform::writeFile(file, content.data(), content.size()), content.size());
    platform::closeFile(file);
}

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    // Runs on both sides of each test, so files left by an interrupted run don't count. The drive
    // C: copies must go too, or the next read would take them over.
    static void clean() {
        for (const char* name : {platform::highScoreFileName, platform::optionsFileName}) {
            removeFile(userPath(name));
            removeFile(userPath(name) + ".new");
            removeFile(legacyPath(name));
        }
    }
};

TEST_F(DataFiles, WrittenFilesAreHiddenInTheUserFolderAndReadBack) {
    EXPECT_EQ(readThroughPlatform(platform::optionsFileName), "(none)");
    writeThroughPlatform(platform::optionsFileName, "00001Player 1");
    const DWORD attributes = GetFileAttributesA(userPath(platform::optionsFileName).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without this check a missing file would pass
    // as hidden.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(readThroughPlatform(platform::optionsFileName), "00001Player 1");

    // Shorter than the first content on purpose: 5 bytes written over 13 without truncation would
    // read back as "22222Player 1".
    writeThroughPlatform(platform::optionsFileName, "22222");
    EXPECT_EQ(readThroughPlatform(platform::optionsFileName), "22222") << "replaces a hidden file";
    EXPECT_EQ(GetFileAttributesA((userPath(platform::optionsFileName) + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DataFiles, TheOldFileStaysWholeUntilTheNewOneIsClosed) {
    writeThroughPlatform(platform::highScoreFileName, "old scores");
    platform::File file = platform::openDataFileForWrite(platform::highScoreFileName);
    ASSERT_NE(file, nullptr);
    platform::writeFile(file, "new", 3);
    // Read directly from the user folder while the platform's file is still open for writing.
    EXPECT_EQ(contentOf(userPath(platform::highScoreFileName)), "old scores");
    platform::closeFile(file);
    EXPECT_EQ(contentOf(userPath(platform::highScoreFileName)), "new");
}

TEST_F(DataFiles, AFileAtTheOldPlaceIsTakenOverOnceAndNeverOverTheUsersOwn) {
    writePlain(legacyPath(platform::optionsFileName), "from drive C");
    EXPECT_EQ(readThroughPlatform(platform::optionsFileName), "from drive C");
    // With the source gone, the next read can only be served by the copy.
    removeFile(legacyPath(platform::optionsFileName));
    EXPECT_EQ(readThroughPlatform(platform::optionsFileName), "from drive C") << "kept in the user folder";
    EXPECT_NE(GetFileAttributesA(userPath(platform::optionsFileName).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

    writePlain(legacyPath(platform::optionsFileName), "stale");
    writeThroughPlatform(platform::optionsFileName, "the user's own");
    EXPECT_EQ(readThroughPlatform(platform::optionsFileName), "the user's own");
}

}  // namespace
