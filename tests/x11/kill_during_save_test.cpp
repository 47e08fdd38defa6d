// The real Linux build killed at random moments while it saves: each data file is the old one or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "files/options_file.h"
#include "tests/support/test_folder.h"
#include "tests/x11/xserver.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    std::vector<char*> args, envs;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    for (const std::string& env : environment) envs.push_back(const_cast<char*>(env.c_str()));
    args.push_back(nullptr);
    envs.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), envs.data()) != 0) return -1;
    return pid;
}

void killAndReap(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KillDuringSave : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(xtest::startServer(server, 1024, 768, false)) << server.failure; }
    void TearDown() override { xtest::stopServer(server); }

    fs::path folder() const { return home / "swishbox"; }
    fs::path scores() const { return folder() / ".Serocs.dat"; }
    fs::path options() const { return folder() / ".Options.dat"; }

    // A data folder with a damaged high-score file and no options: start-up writes both.
    void prepareFolder() const {
        fs::remove_all(folder());
        fs::create_directories(folder());
        std::ofstream(scores(), std::ios::binary) << damaged;
    }

    pid_t startGame() const {
        return spawn({GAME_PATH}, {"DISPLAY=" + server.name, "XDG_DATA_HOME=" + home.string(), "SDL_AUDIODRIVER=dummy"});
    }

    // Both files written, by a game left alone until then; how long that took. A game that ends by itself
    // first leaves its exit status in `referenceEnd`.
    std::chrono::milliseconds referenceRun() {
        prepareFolder();
        auto start = std::chrono::steady_clock::now();
        pid_t pid = startGame();
        int status = 0;
        while (contents(scores()).size() != 1200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                referenceEnd = "the game ended by itself, status " + std::to_string(status);
                pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (pid > 0) killAndReap(pid);
        newScores = contents(scores());
        newOptions = contents(options());
        return took;
    }

    const std::string damaged = "not a high-score file";
    const support::TestFolder dataHome;
    const fs::path& home = dataHome.path;
    xtest::Server server;
    std::string newScores, newOptions, referenceEnd;
};

TEST_F(KillDuringSave, EachFileIsTheOldOrTheNewOneAfterEveryKill) {
    std::chrono::milliseconds window = referenceRun();
    ASSERT_EQ(newScores.size(), 1200u) << referenceEnd;
    ASSERT_EQ(newOptions.size(), std::size_t(optionsFileSize));
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> delay(0, int(window.count() * 5 / 4));
    int tornScores = 0, tornOptions = 0, keptOld = 0;
    for (int kill = 0; kill < 200; ++kill) {
        prepareFolder();
        pid_t pid = startGame();
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        killAndReap(pid);
        std::string nowScores = contents(scores()), nowOptions = contents(options());
        // The fillers' colours are drawn at random each run; the names are the defaults' own.
        bool scoresWhole =
            nowScores == damaged || (nowScores.size() == 1200 && nowScores.compare(0, 600, newScores, 0, 600) == 0);
        bool optionsWhole = !fs::exists(options()) || nowOptions == newOptions;
        tornScores += !scoresWhole;
        tornOptions += !optionsWhole;
        keptOld += nowScores == damaged;
        EXPECT_TRUE(scoresWhole) << "kill " << kill << ": a torn high-score file of " << nowScores.size() << " bytes";
        EXPECT_TRUE(optionsWhole) << "kill " << kill << ": a torn options file of " << nowOptions.size() << " bytes";
    }
    EXPECT_EQ(tornScores + tornOptions, 0);
    // Where wall-clock kills land depends on the machine's load: a figure to read, not a result.
    std::printf("kills before the first save: %d of 200 (a save took %lld ms)\n", keptOld, (long long)window.count());
    RecordProperty("killsBeforeTheFirstSave", keptOld);
}

// What a killed save leaves beside the file goes with the next save, unless its writer still lives.
TEST_F(KillDuringSave, TheNextSaveClearsWhatAKilledSaveLeftBehind) {
    pid_t gone = spawn({"true"}, {});
    ASSERT_GT(gone, 0);
    killAndReap(gone);
    prepareFolder();
    const fs::path abandoned = folder() / (".Serocs.dat.new-" + std::to_string(gone));
    const fs::path stillWritten = folder() / (".Serocs.dat.new-" + std::to_string(getpid()));
    std::ofstream(abandoned) << "cut short";
    std::ofstream(stillWritten) << "being written";
    pid_t pid = startGame();
    auto start = std::chrono::steady_clock::now();
    while (contents(scores()).size() != 1200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    killAndReap(pid);
    EXPECT_EQ(contents(scores()).size(), 1200u);
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(stillWritten));
}

}  // namespace
