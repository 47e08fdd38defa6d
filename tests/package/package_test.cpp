// The Debian package on this machine: installed with dpkg, the game started from /usr/bin on Xvfb up to its
// title and into play over its court picture, quit with Escape, then removed without a file left behind.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

class PackageTest : public ::testing::Test {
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
        folder = fs::temp_directory_path() / ("swishbox-package-" + std::to_string(getpid()));
        fs::create_directories(folder / "data");
    }
    void TearDown() override {
        xtest::stopChild(game);
        xtest::stopServer(server);
        if (weInstalled && installed()) dpkg("-r swishbox");
        if (!folder.empty()) fs::remove_all(folder);
        if (lock >= 0) close(lock);
    }

    // dpkg waits for no lock of its own; another install on the machine may hold it for a while.
    Output dpkg(const std::string& arguments) {
        Output output;
        for (int attempt = 0; attempt < 60; ++attempt) {
            output = run(asRoot + "dpkg " + arguments);
            if (output.text.find("lock") == std::string::npos || output.status == 0) break;
            sleep(2);
        }
        return output;
    }

    std::string asRoot;
    int lock = -1;
    fs::path package, folder;
    bool weInstalled = false;
    xtest::Server server;
    xtest::Child game;
};

TEST_F(PackageTest, InstalledTheGameStartsFromUsrBinQuitsWithEscapeAndRemovalLeavesNoFile) {
    const Output install = dpkg("-i " + quoted(package.string()));
    weInstalled = true;
    ASSERT_EQ(install.status, 0) << install.text;
    ASSERT_TRUE(installed());
    const std::vector<std::string> files = lines(run("dpkg-query -L swishbox").text);
    for (const char* expected : {"/usr/bin/swishbox", "/usr/share/applications/swishbox.desktop", "/usr/share/swishbox/BACK.BMP",
                                 "/usr/share/swishbox/site/Transfer.htm", "/usr/share/icons/hicolor/256x256/apps/swishbox.png"})
        EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;

    ASSERT_TRUE(xtest::startServer(server, 1024, 768, false));
    xtest::setWorkArea(server, {0, 0, 1024, 738});
    game = xtest::startChild(server, {"/usr/bin/swishbox"},
                             {"SDL_AUDIODRIVER=dummy", "HOME=" + folder.string(), "XDG_DATA_HOME=" + (folder / "data").string()},
                             "/");
    const ::Window ball = xtest::findWindowNamed(server, "Swishbox", 10000);
    ASSERT_NE(ball, 0u);
    auto width = [&] { const xtest::Box b = xtest::windowBox(server, ball); return b.right - b.left; };
    ASSERT_TRUE(xtest::eventually([&] { return width() == 546; }, 10000)) << "the title";
    EXPECT_TRUE(xtest::eventually([&] {
        return xtest::differencesOutside(xtest::screenshot(server), {}) > 546 * 100;
    }, 10000)) << "the title drawn over the desktop";
    // Escape leaves the title; the first start then plays full screen over the picture the launcher's folder holds.
    xtest::typeKey(server, XK_Escape);
    EXPECT_TRUE(xtest::eventually([&] { return width() == 1024; }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) > 500000; }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);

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

}  // namespace
