// Data files of the X11 backend: where they live, crash-safe saves, and a data folder that cannot be made.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("swishbox-files-" + std::to_string(getpid()));
        fs::create_directories(root);
        setenv("XDG_DATA_HOME", root.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root); }

    static bool save(const char* name, const std::string& content) {
        platform::File file = platform::openDataFileForWrite(name);
        if (!file) return false;
        bool whole = platform::writeFile(file, content.data(), content.size()) == content.size();
        platform::closeFile(file);
        return whole;
    }
    static std::string load(const char* name) {
        platform::File file = platform::openDataFileForRead(name);
        if (!file) return "<none>";
        char buffer[4096];
        std::size_t n = platform::readFile(file, buffer, sizeof buffer);
        platform::closeFile(file);
        return std::string(buffer, n);
    }
    std::size_t filesInFolder() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "swishbox")) ++n;
        return n;
    }

    fs::path root;
};

TEST_F(DataFiles, SavesAreHiddenDotFilesReadBackWhole) {
    EXPECT_EQ(load(platform::highScoreFileName), "<none>");
    ASSERT_TRUE(save(platform::highScoreFileName, std::string(1200, '7')));
    ASSERT_TRUE(save(platform::optionsFileName, "options"));
    EXPECT_TRUE(fs::exists(root / "swishbox" / ".Serocs.dat"));
    EXPECT_TRUE(fs::exists(root / "swishbox" / ".Options.dat"));
    EXPECT_EQ(load(platform::highScoreFileName), std::string(1200, '7'));
    EXPECT_EQ(load(platform::optionsFileName), "options");
    EXPECT_EQ(filesInFolder(), 2u);
}

TEST_F(DataFiles, TheOldFileStaysUntilTheNewOneIsClosed) {
    ASSERT_TRUE(save(platform::optionsFileName, "old content"));
    platform::File file = platform::openDataFileForWrite(platform::optionsFileName);
    ASSERT_NE(file, nullptr);
    platform::writeFile(file, "new", 3);
    EXPECT_EQ(load(platform::optionsFileName), "old content");
    platform::closeFile(file);
    EXPECT_EQ(load(platform::optionsFileName), "new");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(DataFiles, AFailedWriteLeavesTheOldFile) {
    ASSERT_TRUE(save(platform::highScoreFileName, "kept"));
    // A file size limit makes the write fail as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{}, small{16, 16};
    getrlimit(RLIMIT_FSIZE, &old);
    small.rlim_max = old.rlim_max;
    setrlimit(RLIMIT_FSIZE, &small);
    bool whole = save(platform::highScoreFileName, std::string(1200, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(whole);
    EXPECT_EQ(load(platform::highScoreFileName), "kept");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(DataFiles, AFolderThatCannotBeMadeGivesNoFile) {
    std::ofstream(root / "blocker") << "a file where the folder should go";
    setenv("XDG_DATA_HOME", (root / "blocker").c_str(), 1);
    EXPECT_EQ(platform::openDataFileForWrite(platform::optionsFileName), nullptr);
    EXPECT_EQ(platform::openDataFileForRead(platform::optionsFileName), nullptr);
}

TEST_F(DataFiles, ARelativeXdgDataHomeFallsBackToHome) {
    setenv("XDG_DATA_HOME", "relative/path", 1);
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", root.c_str(), 1);
    bool saved = save(platform::optionsFileName, "home");
    setenv("HOME", oldHome.c_str(), 1);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(fs::exists(root / ".local" / "share" / "swishbox" / ".Options.dat"));
}

}  // namespace
