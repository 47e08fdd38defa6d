// The real game on Xvfb opening its web pages: an opener that fails is reported on the INTERNET page, and one that
// runs a while is reaped while the page stays up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>
#include <string>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// The top page's INTERNET row, the INTERNET page's VISIT row; the browser warning's box on that page.
constexpr int rowX = 80, internetRowY = 107, visitRowY = 107;
constexpr xtest::Box warningBox{39, 97, 39 + 232, 97 + 60};

// The processes whose parent is `pid`, each with its state letter (Z for one nobody has waited for).
std::string childStates(pid_t pid) {
    std::string states;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const std::size_t end = line.rfind(')');
        if (end == std::string::npos) continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + end + 1, " %c %ld", &state, &parent) == 2 && parent == pid) states += state;
    }
    return states;
}

class BrowserTest : public GameTest {
protected:
    // In play, the INTERNET page up, the desktop's opener replaced by `script`; returns the page's place.
    xtest::Box internetPageWithOpener(const std::string& script) {
        startInPlay(desktopOptions(false));
        const fs::path opener = folder / "bin" / "xdg-open";
        std::ofstream(opener, std::ios::trunc) << "#!/bin/sh\n" << script << "\n";
        fs::permissions(opener, fs::perms::owner_all);
        clickIn(openTopPage(), rowX, internetRowY);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 310; }, 10000));
        const xtest::Box page = xtest::windowBox(server, ball);
        EXPECT_TRUE(xtest::eventually([&] { return xtest::takesClicksAt(server, ball, page.left + rowX, page.top + visitRowY); }, 10000));
        // The page drawn whole: a slower build (the sanitizers') is still drawing it when it first takes clicks.
        EXPECT_TRUE(xtest::eventually([&] {
            const xtest::Shot first = xtest::screenshot(server);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            before = xtest::screenshot(server);
            return samePage(first, before, page);
        }, 10000)) << "the page keeps changing";
        return page;
    }

    static bool samePage(const xtest::Shot& a, const xtest::Shot& b, const xtest::Box& page) {
        for (int y = page.top; y < page.bottom; ++y)
            for (int x = page.left; x < page.right; ++x)
                if (a.at(x, y) != b.at(x, y)) return false;
        return true;
    }

    // Pixels of the warning's bottom rows that changed since the page came up: no row of the page reaches there
    // but TRANSFER's, which stays as it was.
    int warningPixels(const xtest::Box& page) {
        const xtest::Shot now = xtest::screenshot(server);
        int changed = 0;
        for (int y = page.top + warningBox.bottom - 5; y < page.top + warningBox.bottom; ++y)
            for (int x = page.left + warningBox.left; x < page.left + warningBox.right; ++x) changed += now.at(x, y) != before.at(x, y);
        return changed;
    }

    xtest::Shot before;
};

TEST_P(BrowserTest, AnOpenerThatFailsIsReportedOnThePage) {
    const xtest::Box page = internetPageWithOpener("exit 3");
    clickIn(page, rowX, visitRowY);
    EXPECT_TRUE(xtest::eventually([&] { return warningPixels(page) > 200; }, 5000)) << "no warning";
    EXPECT_TRUE(xtest::eventually([&] { return warningPixels(page) == 0; }, 10000)) << "the warning stays";
    EXPECT_EQ(width(ball), 310);
}

TEST_P(BrowserTest, AnOpenerThatRunsAWhileIsReapedWhileThePageStaysUp) {
    const fs::path done = folder / "opener-done";
    const xtest::Box page = internetPageWithOpener("sleep 2\n: > '" + done.string() + "'");
    clickIn(page, rowX, visitRowY);
    ASSERT_TRUE(xtest::eventually([&] { return fs::exists(done); }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return childStates(game.pid).empty(); }, 3000))
        << "children of the game: " << childStates(game.pid);
    EXPECT_EQ(warningPixels(page), 0) << "a warning for an opener that worked";
    EXPECT_EQ(width(ball), 310);
}

INSTANTIATE_TEST_SUITE_P(Desktops, BrowserTest, ::testing::Values(false),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
