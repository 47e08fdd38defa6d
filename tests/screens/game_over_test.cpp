// The game-over screen for each game type, repainted before its click, and the click back into play.
#include <string>
#include <vector>

#include "screens/game_over.h"
#include "tests/screens/menu_fixture.h"
#include "ui/primitives.h"

namespace {

// Puts the program straight into the state at the end of a game, without playing one, and sends
// the window's messages to the game-over screen's own handler. Each test then picks the game type
// and scores and repaints or clicks.
class GameOverTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        route = [](platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
            gameOverInput(window, message, wParam, lParam);
        };
        modes.menu = 1;
        menu.page = MenuPage::GameOver;
        game.overPending = 1;
        // A clock that is not zero lets the tests tell a click that clears the results from one
        // that is ignored.
        game.clockSeconds = 75;
    }
    std::vector<std::string> paintedTexts() {
        // Marking first limits the result to this one repaint, in painting order. The mark stays
        // in place, so a test can afterwards read the same texts with their fonts and colours.
        mark();
        platform::invalidateRect(windows.ball, nullptr, false);
        pump();
        return textsSinceMark();
    }
};

struct Ending {
    GameType type;
    int highScoreMade;
    int score1, score2;
    std::vector<std::string> texts;
};

TEST_F(GameOverTest, EachGameTypeShowsItsResultAgainOnEveryRepaint) {
    // A high score adds two lines, and consecutive shots leave out the GAME OVER! heading. With
    // two players the higher score decides the name, so 19 to 21 names the second, padded with
    // blanks to 20 characters as stored.
    const Ending endings[] = {
        {GameType::TwoMinClock, 0, 30, 0, {"GAME OVER!", "OK"}},
        {GameType::TwoMinClock, 1, 60, 0, {"GAME OVER!", "Congradulations you made", "The HIGH SCORE list!", "OK"}},
        {GameType::GameTo21, 1, 22, 0, {"GAME OVER!", "Congradulations you made", "The HIGH SCORE list!", "OK"}},
        {GameType::ConsecutiveShots, 1, 12, 0, {"Congradulations you made", "The HIGH SCORE list!", "OK"}},
        {GameType::TwoPlayer, 0, 21, 14, {"GAME OVER!", "And the WINNER IS...", "Player 1            ", "OK"}},
        {GameType::TwoPlayer, 0, 19, 21, {"GAME OVER!", "And the WINNER IS...", "Player 2            ", "OK"}},
    };
    for (const Ending& ending : endings) {
        game.type = int(ending.type);
        game.highScoreMade = ending.highScoreMade;
        players[0].score = ending.score1;
        players[1].score = ending.score2;
        EXPECT_EQ(paintedTexts(), ending.texts) << "type " << game.type;
        // Painting must not use up the result: a second repaint with unchanged state has to give
        // the same texts in the same order.
        EXPECT_EQ(paintedTexts(), ending.texts) << "repainted, type " << game.type;
        const platform::Rect rect = ballRect();
        // The window is 280 by 150 and centred on 1024 by 738, so it starts at 512 - 140 = 372 and
        // 369 - 75 = 294.
        EXPECT_EQ(rect.left, 512 - 140);
        EXPECT_EQ(rect.top, 369 - 75);
        EXPECT_EQ(rect.right - rect.left, 280);
        EXPECT_EQ(rect.bottom - rect.top, 150);
    }
}

TEST_F(GameOverTest, TextsUseTheirFontsAndColours) {
    game.type = int(GameType::TwoPlayer);
    players[1].score = 21;
    paintedTexts();
    const std::vector<sim::TextEvent> texts = textEventsSinceMark();
    // The four texts are the heading, the winner line, the name and the OK caption, and the
    // indexes below depend on that order.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].face, "Times New Roman");
    EXPECT_EQ(texts[0].height, 40);
    EXPECT_EQ(texts[0].colour, platform::rgb(255, 0, 255));
    EXPECT_EQ(texts[1].face, "Courier New");
    EXPECT_EQ(texts[1].height, 22);
    EXPECT_EQ(texts[1].colour, platform::rgb(30, 100, 30));
    EXPECT_EQ(texts[2].colour, platform::rgb(150, 0, 0));
    EXPECT_EQ(texts[2].x, 10);
    EXPECT_EQ(texts[2].y, 70);
    EXPECT_EQ(texts[3].colour, restingCaptionColour);
    // This point lies on the face of the OK button, which must look unpressed before a click.
    EXPECT_EQ(pixel(90, 110), restingFaceColour);
    EXPECT_EQ(pixel(0, 0), platform::rgb(120, 24, 24));
}

TEST_F(GameOverTest, ClickKeepsConsecutiveShotsElseFreePlayAndClearsTheResults) {
    struct Case { GameType before, after; };
    for (const Case& c : {Case{GameType::ConsecutiveShots, GameType::ConsecutiveShots},
                          Case{GameType::TwoMinClock, GameType::Free}, Case{GameType::GameTo21, GameType::Free},
                          Case{GameType::TwoPlayer, GameType::Free}}) {
        // The click of the previous case has left the screen and cleared the results, so each case
        // sets up the whole state again.
        modes.menu = 1;
        game.overPending = 1;
        menu.page = MenuPage::GameOver;
        game.type = int(c.before);
        game.highScoreMade = 1;
        players[0].score = 21;
        players[1].score = 3;
        paintedTexts();
        // Marking after the repaint leaves out the resting OK caption, so the first text found
        // below is the one painted by the click, in the pressed colour.
        mark();
        const std::uint32_t start = now();
        click(140, 120);
        EXPECT_EQ(game.type, int(c.after));
        EXPECT_EQ(game.overPending, 0);
        EXPECT_EQ(menu.page, MenuPage::Top);
        EXPECT_EQ(modes.menu, 0);
        EXPECT_EQ(game.highScoreMade, 0);
        EXPECT_EQ(game.clockSeconds, 0);
        EXPECT_EQ(players[0].score, 0);
        EXPECT_EQ(players[1].score, 0);
        EXPECT_GE(now() - start, 200u + 400u);   // the pressed OK, then the return to play
        ASSERT_FALSE(textEventsSinceMark().empty());
        EXPECT_EQ(textEventsSinceMark()[0].text, "OK");
        EXPECT_EQ(textEventsSinceMark()[0].colour, pressedCaptionColour);
    }
}

TEST_F(GameOverTest, ClickOnTheTopEdgeLeavesTheScreenUp) {
    game.type = int(GameType::TwoMinClock);
    paintedTexts();
    // The same x at y 120 closes the screen in the test above. At y 0 nothing may change, and the
    // clock keeps the 75 from SetUp.
    click(140, 0);
    EXPECT_EQ(game.overPending, 1);
    EXPECT_EQ(modes.menu, 1);
    EXPECT_EQ(game.clockSeconds, 75);
}

}  // namespace
