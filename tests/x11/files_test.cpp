// Data files of the X11 backend: where they live, crash-safe saves, a data folder that cannot be made, and what is
// not a readable regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/files.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder as its data home. Tests write and read through the platform
// calls, then look at the folder with std::filesystem, so they check both what the calls answer
// and what is really on disk.
class DataFiles : public ::testing::Test {
protected:
    // Set anew before each test, because some tests below point the variable elsewhere and leave
    // it so.
    void SetUp() override { setenv("XDG_DATA_HOME", root.c_str(), 1); }

    // True only if the file opened and took every byte. A short write is still closed, so the
    // close is what settles which content stays under the name.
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
    // Dot files count too, so a temporary file left by a save shows up as one entry too many. The
    // folder must exist, or the iterator throws.
    std::size_t filesInFolder() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "swishbox")) ++n;
        return n;
    }

    const support::TestFolder scratch;
    const fs::path& root = scratch.path;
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
    // These bytes belong to a save still in progress: reading by name must give the old content
    // until the close.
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
    // The soft limit of 16 bytes cuts the 1200-byte save short. SIGXFSZ is ignored because its
    // default action would end the test process instead of letting the write fail.
    rlimit old{}, small{16, 16};
    getrlimit(RLIMIT_FSIZE, &old);
    // The hard limit stays as it was, since an unprivileged process could not raise it again
    // afterwards.
    small.rlim_max = old.rlim_max;
    setrlimit(RLIMIT_FSIZE, &small);
    bool whole = save(platform::highScoreFileName, std::string(1200, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(whole);
    EXPECT_EQ(load(platform::highScoreFileName), "kept");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(DataFiles, AFolderThatCannotBeMadeGivesNoFile) {
    // The temporary stream closes at the end of the statement. No folder can be made beneath a
    // regular file, not even by root.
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
    // Restored before the assertion, which would leave the test on failure.
    setenv("HOME", oldHome.c_str(), 1);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(fs::exists(root / ".local" / "share" / "swishbox" / ".Options.dat"));
}

// A FIFO, a folder or a device at a data file's place is not opened (a FIFO would wait for a writer), counts as
// unreadable, and no save takes its place. Should the open wait all the same, a writer comes after a while so that
// the test ends and says so.
TEST_F(DataFiles, WhatIsNotARegularFileIsNeitherOpenedNorReplaced) {
    const fs::path folder = root / "swishbox";
    const fs::path place = folder / ".Options.dat";
    for (const char* what : {"fifo", "folder", "device"}) {
        SCOPED_TRACE(what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (std::string(what) == "fifo") {
            ASSERT_EQ(mkfifo(place.c_str(), 0644), 0);
        } else if (std::string(what) == "folder") {
            // The entry inside keeps a plain remove from clearing the folder away.
            fs::create_directories(place / "inside");
        } else {
            fs::create_symlink("/dev/zero", place);
        }
        std::atomic<bool> opened{false};
        auto writer = std::async(std::launch::async, [&] {
            // Up to 200 waits of 50 ms, about 10 s, cut short once the open has returned. True
            // means that the open was still waiting at the end.
            for (int i = 0; i < 200 && !opened; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (opened) return false;
            // Without blocking, this open fails at once if no reader waits on the FIFO, so the
            // helper cannot hang itself.
            int fd = open(place.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
            return true;
        });
        platform::File file = platform::openDataFileForRead(platform::optionsFileName);
        opened = true;
        EXPECT_FALSE(writer.get()) << "the open waited";
        EXPECT_EQ(file, nullptr);
        if (file) platform::closeFile(file);
        EXPECT_TRUE(platform::dataFileUnreadable(platform::optionsFileName));
        EXPECT_EQ(platform::openDataFileForWrite(platform::optionsFileName), nullptr);
        // The link itself is examined, not its target: a save that replaced it would leave a
        // regular file here.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(place)));
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// Mode 000 stops any user but root; as root the look is taken by a child that has become nobody.
TEST_F(DataFiles, AFileThisUserMayNotReadIsUnreadableAndAMissingOneIsNot) {
    EXPECT_FALSE(platform::dataFileUnreadable(platform::optionsFileName)) << "missing";
    ASSERT_TRUE(save(platform::optionsFileName, "mine"));
    EXPECT_FALSE(platform::dataFileUnreadable(platform::optionsFileName)) << "readable";
    fs::permissions(root / "swishbox" / ".Options.dat", fs::perms::none);
    auto unreadable = [] {
        platform::File file = platform::openDataFileForRead(platform::optionsFileName);
        if (file) platform::closeFile(file);
        return !file && platform::dataFileUnreadable(platform::optionsFileName);
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(unreadable());
        return;
    }
    // Others may pass through the scratch folder, so that the child's failure comes from the
    // file's own mode.
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user is no longer root, it could not be changed.
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0 && geteuid() == 65534;
        // Exit code 2 means still privileged, 0 unreadable as expected, 1 readable. _exit skips
        // the fixture's teardown and the test runner's exit work in the child.
        _exit(!dropped ? 2 : unreadable() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "the child could not become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
