// Ends that other programs or the desktop ask for keep the options the player changed, in play and in the menus.
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "app/startup.h"
#include "files/options_file.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "state/state.h"
#include "tests/app/desktop_fixture.h"
#include "tests/support/run_game.h"

namespace {

// Starts the program on a simulated desktop, changes two options in memory, and posts one close or
// session-end message to the ball or net window. That message is dispatched by hand; then the
// program either runs to its own end or has its assets released directly. Last, the records are
// wiped and the options file is read again, so the changed values can come back only through the
// file.
struct OutsideEnd {
    const char* what;
    bool inMenu;
    bool toNet;
    std::uint32_t message;
    platform::WParam wParam;
    bool ends;   // the program quits by itself; at the session's end the system stops it
};

class OutsideEndTest : public ::testing::TestWithParam<OutsideEnd> {
protected:
    support::TestFolder folder;
};

TEST_P(OutsideEndTest, TheChangedOptionsAreInTheFile) {
    const OutsideEnd& end = GetParam();
    sim::reset(desktopConfig(folder.path, false));
    resetGameState();
    ASSERT_TRUE(startUp(platform::programInstance(), platform::ShowCommand::ShowNormal));
    modes.menu = end.inMenu ? 1 : 0;
    menu.page = end.inMenu ? MenuPage::Options : MenuPage::Top;
    // Both values differ from the defaults, sound 1 and key h, so a file left as start-up wrote it
    // fails the test.
    options.sound = 0;
    options.hideKey = 'q';
    platform::postMessage(end.toNet ? windows.net : windows.ball, end.message, end.wParam, 0);
    platform::Message message;
    ASSERT_TRUE(platform::getMessage(message));
    platform::dispatchMessage(message);
    if (end.ends) {
        EXPECT_EQ(runMainLoop(), 0);
    } else {
        // The main loop is not entered here, so the save cannot depend on its orderly end.
        releaseAssets();
    }
    resetGameState();
    loadOptions();
    EXPECT_EQ(options.sound, 0);
    EXPECT_EQ(options.hideKey, 'q');
}

INSTANTIATE_TEST_SUITE_P(
    Ends, OutsideEndTest,
    ::testing::Values(OutsideEnd{"CloseInPlay", false, false, platform::WmClose, 0, true},
                      OutsideEnd{"CloseOnTheNet", false, true, platform::WmClose, 0, true},
                      OutsideEnd{"CloseInTheMenu", true, false, platform::WmClose, 0, true},
                      OutsideEnd{"SessionEndsInPlay", false, false, platform::WmEndSession, 1, false},
                      OutsideEnd{"SessionEndsInTheMenu", true, false, platform::WmEndSession, 1, false}),
    [](const auto& info) { return info.param.what; });

}  // namespace
