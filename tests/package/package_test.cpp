// The Debian package on this machine: installed with dpkg, the game started from /usr/bin on Xvfb up to its
// title and into play over its court picture, quit with Escape, its transfer page opened from where it was
// installed, then the package removed without a file left behind.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

namespace fs = std::filesystem;

struct Output {
    int status = -1;
    std::string text;
};

Output run(const std::string& command) {
    Output output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.text.append(buffer, n);
    output.status = pclose(pipe);
    return output;
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) all.push_back(line);
    return all;
}

fs::path builtPackage() {
    for (const fs::directory_entry& entry : fs::directory_iterator(PACKAGE_DIR))
        if (entry.path().extension() == ".deb") return entry.path();
    return {};
}

bool installed() { return run("dpkg-query -W -f='${Status}' swishbox").text == "install ok installed"; }

// A directory the package used may stay only for another package that owns it too.
bool ownedByAnotherPackage(const std::string& folder) {
    const Output owners = run("dpkg-query -S " + quoted(folder));
    return owners.status == 0 && owners.text.find("swishbox") == std::string::npos;
}

// The top page's INTERNET row, then the INTERNET page's TRANSFER row, each chosen by y in its band.
constexpr int rowX = 80, internetRowY = 107, transferRowY = 147;

class PackageTest : public gametest::GameTest {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            if (run("sudo -n true").status != 0) GTEST_SKIP() << "installing a package needs root or sudo without a password";
            asRoot = "sudo -n ";
        }
        // Other builds on this machine may run the same test: one package install at a time.
        lock = open("/tmp/swishbox-package-test.lock", O_RDWR | O_CREAT, 0666);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(flock(lock, LOCK_EX), 0);
        if (installed()) GTEST_SKIP() << "swishbox is installed on this machine already; the test would remove it";
        package = builtPackage();
        ASSERT_FALSE(package.empty()) << "no .deb in " << PACKAGE_DIR;
        gametest::GameTest::SetUp();
    }
    void TearDown() override {
        gametest::GameTest::TearDown();
        if (weInstalled && installed()) dpkg("-r swishbox");
        if (lock >= 0) close(lock);
    }

    // dpkg waits for no lock of its own; another install on the machine may hold it for a while.
    Output dpkg(const std::string& arguments) {
        Output output;
        for (int attempt = 0; attempt < 60; ++attempt) {
            output = run(asRoot + "dpkg " + arguments);
            if (output.status == 0 || output.text.find("lock") == std::string::npos) break;
            sleep(2);
        }
        return output;
    }

    void install() {
        const Output result = dpkg("-i " + quoted(package.string()));
        weInstalled = true;
        ASSERT_EQ(result.status, 0) << result.text;
        ASSERT_TRUE(installed());
    }

    std::string asRoot;
    int lock = -1;
    fs::path package;
    bool weInstalled = false;
};

TEST_P(PackageTest, InstalledTheGameStartsFromUsrBinQuitsWithEscapeOpensItsPagesAndRemovalLeavesNoFile) {
    install();
    const std::vector<std::string> files = lines(run("dpkg-query -L swishbox").text);
    for (const char* expected : {"/usr/bin/swishbox", "/usr/share/applications/example.pelkor.swishbox.desktop",
                                 "/usr/share/metainfo/example.pelkor.swishbox.metainfo.xml", "/usr/share/swishbox/BACK.BMP",
                                 "/usr/share/swishbox/site/Transfer.htm", "/usr/share/icons/hicolor/16x16/apps/swishbox.png",
                                 "/usr/share/icons/hicolor/256x256/apps/swishbox.png"})
        EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;

    start(gametest::Picture::Missing, "");
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 546; }, 10000)) << "the title";
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) > 546 * 100; }, 10000))
        << "the title drawn over the desktop";
    // Escape leaves the title; a first start then plays full screen over the picture of the launcher's folder.
    xtest::typeKey(server, XK_Escape);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 1024; }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) > 500000; }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);

    startInPlay(gametest::desktopOptions(false));
    clickIn(openTopPage(), rowX, internetRowY);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 310; }, 10000)) << "the INTERNET page";
    clickIn(xtest::windowBox(server, ball), rowX, transferRowY);
    EXPECT_TRUE(xtest::eventually([&] {
        return gametest::contentsOf(openedAddresses()) == "file:///usr/share/swishbox/site/Transfer.htm\n";
    }, 10000)) << gametest::contentsOf(openedAddresses());
    xtest::stopChild(game);

    const Output removal = dpkg("-r swishbox");
    ASSERT_EQ(removal.status, 0) << removal.text;
    EXPECT_FALSE(installed());
    for (const std::string& path : files) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (!fs::exists(status)) continue;
        if (fs::is_directory(status))
            EXPECT_TRUE(ownedByAnotherPackage(path)) << path << " stayed";
        else
            ADD_FAILURE() << path << " stayed";
    }
}

INSTANTIATE_TEST_SUITE_P(Installed, PackageTest, ::testing::Values(false));

}  // namespace
