// Player names: the field typed into with its caret, the colour, where each way out leads, and the score limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/high_scores.h"
#include "screens/name_entry.h"
#include "tests/screens/menu_fixture.h"

namespace {

// Drives the name pages with simulated clicks, keys and drags, then checks the player records, the
// menu state and what was drawn. A test opens a page, clicks Change to reach the entry field,
// edits the shared editPlayer and leaves by OK, Enter or Escape; the way out decides whether the
// record in players changes. Caret, text and pixel checks read what the simulator recorded, and
// mark() sets the point from which drawn text is searched. Names hold 20 characters filled up with
// spaces, then a terminator, so expected names are padded before they are compared.
class PlayerNamesTest : public StartedMenuTest {
protected:
    // Change on the one-player page.
    void enterNameForPlayerOne() {
        openScreen(MenuPage::PlayerName);
        game.currentPlayer = 1;
        click(170, 150);
    }
    static void typeText(const std::string& text) {
        // Going through unsigned char keeps a character above 127 from being sign-extended into a
        // huge message parameter where char is signed.
        for (char c : text) type(platform::WParam(static_cast<unsigned char>(c)));
    }
    // The name is read as a C string, so a zero byte stored in it would cut the result short and
    // fail the comparison with a padded name.
    static std::string editedName() { return editPlayer.name; }
    // The field is composed off screen, where the name is the one text drawn at its place.
    static std::string shownName() {
        // The loop runs over the whole record and keeps the last match, so the result is the
        // latest drawing of the field. With no match it stays empty, which can never equal a
        // padded name.
        std::string shown;
        for (const sim::TextEvent& text : sim::records().texts)
            if (text.window.empty() && text.x == 12 && text.y == 9) shown = text.text;
        return shown;
    }
    // The name may have at most 20 characters: the subtraction is unsigned and would wrap for a
    // longer one. "Kim" gets 17 spaces.
    static std::string padded(const std::string& name) { return name + std::string(20 - name.size(), ' '); }
    static void setName(PlayerRecord& player, const std::string& name) {
        // 21 bytes are the 20 padded characters and the terminator.
        std::memcpy(player.name, padded(name).c_str(), 21);
    }
};

TEST_F(PlayerNamesTest, ChangeStartsABlankFieldWithACaretOfTheFontsWidth) {
    enterNameForPlayerOne();
    EXPECT_EQ(menu.page, MenuPage::NameEntry);
    EXPECT_EQ(editedName(), padded(""));
    // The expected width is measured from the entry font itself, so the test does not depend on
    // the size of the font in use.
    platform::Dc probe = platform::createCompatibleDC(nullptr);
    platform::selectFont(probe, gdi.entryFont);
    const int width = platform::textMetrics(probe).averageCharWidth;
    platform::deleteDC(probe);
    // A width of 0 would let the comparisons below pass without a usable font.
    ASSERT_GT(width, 0);
    EXPECT_EQ(menu.charWidth, width);
    const sim::CaretState caret = sim::caret();
    EXPECT_EQ(caret.owner, windows.ball);
    EXPECT_TRUE(caret.shown);
    EXPECT_EQ(caret.width, width);
    EXPECT_EQ(caret.height, 22);
    // This is the left edge of place 0; the caret for place i stands at 22 + i * charWidth.
    EXPECT_EQ(caret.x, 22);
    EXPECT_EQ(caret.y, 65);
}

TEST_F(PlayerNamesTest, TypingOverwritesAndStopsAtTheNineteenthPlace) {
    enterNameForPlayerOne();
    typeText("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // A to R fill places 0 to 17 and S lands on 18. The caret stays there, so T to Y overwrite one
    // another and Y remains, while place 19 is still a space.
    EXPECT_EQ(editedName(), "ABCDEFGHIJKLMNOPQRY ");
    EXPECT_EQ(menu.caretIndex, lastNameIndex);
    EXPECT_EQ(sim::caret().x, 22 + 18 * menu.charWidth);
    EXPECT_TRUE(drewText("ABCDEFGHIJKLMNOPQRY ")) << "the field is redrawn after each character";
}

TEST_F(PlayerNamesTest, EditingKeysMoveTheCaretAndBlankWhatTheyErase) {
    struct Edit {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the key sequences work
        // through static helpers and globals.
        void (*keys)();
        const char* name;
        int index;
    };
    // Backspace, Page Up and Delete step back one place and blank it: "abc" then Delete gives "ab"
    // with the caret at 2. Control codes other than the editing keys are stored like letters, as
    // the tab shows.
    const Edit edits[] = {
        {"backspace at the start", [] { type(8); }, "", 0},
        {"backspace", [] { typeText("ab"); type(8); }, "a", 1},
        {"page up", [] { typeText("ab"); key(platform::VkPrior); }, "a", 1},
        {"delete", [] { typeText("abc"); key(platform::VkDelete); }, "ab", 2},
        {"left then overwrite",
         [] {
             // The caret stands at 3 after "abc" and at 1 after two steps left, so X replaces b
             // and moves the caret to 2.
             typeText("abc");
             key(platform::VkLeft);
             key(platform::VkLeft);
             typeText("X");
         },
         "aXc", 2},
        {"left stops at 0", [] { key(platform::VkLeft); typeText("q"); }, "q", 1},
        {"right stops at 18", [] { for (int i = 0; i < 25; ++i) key(platform::VkRight); }, "", 18},
        {"tilde is stored as a backquote", [] { typeText("a~"); }, "a`", 2},
        {"control characters are stored", [] { type(9); }, "\t", 1},
        {"a zero byte is not stored", [] { typeText("a"); type(0); typeText("b"); }, "ab", 2},
        {"delete at the start", [] { key(platform::VkDelete); }, "", 0},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        // Entering through Change again blanks the field and puts the caret at 0, which keeps the
        // cases independent of each other.
        enterNameForPlayerOne();
        e.keys();
        EXPECT_EQ(editedName(), padded(e.name));
        EXPECT_EQ(shownName(), padded(e.name)) << "the field shows what the name holds";
        EXPECT_EQ(menu.caretIndex, e.index);
        EXPECT_EQ(sim::caret().x, 22 + e.index * menu.charWidth);
    }
}

TEST_F(PlayerNamesTest, ColourDragsRecolourTheSwatchAndTheNameAtOnce) {
    enterNameForPlayerOne();
    typeText("Kim");
    // Marked after the typing, so the texts examined below were drawn by the drags alone.
    mark();
    // The three drags set red, green and blue in turn. A channel is 255 * (x - 21) / 98 cut to an
    // integer: x 118 gives 252, x 22 gives 2 and x 70 gives 127.
    drag(118, 130);
    drag(22, 150);
    drag(70, 180);
    EXPECT_EQ(editPlayer.red, 252);
    EXPECT_EQ(editPlayer.green, 2);
    EXPECT_EQ(editPlayer.blue, 127);
    const platform::Colour chosen = platform::rgb(252, 2, 127);
    EXPECT_EQ(pixel(240, 150), chosen);
    const std::vector<sim::TextEvent> texts = textEventsSinceMark();
    // back() on an empty vector is undefined, so the test has to stop here if nothing was drawn.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, padded("Kim"));
    EXPECT_EQ(texts.back().colour, chosen);
}

TEST_F(PlayerNamesTest, EscapeKeepsTheOldNameAndColour) {
    setName(players[0], "Old Name");
    players[0].red = 100;
    enterNameForPlayerOne();
    typeText("New");
    // This drag changes red in editPlayer only; the record must still hold 100 after Escape.
    drag(22, 130);
    type(27);
    EXPECT_EQ(std::string(players[0].name), padded("Old Name"));
    EXPECT_EQ(players[0].red, 100);
    EXPECT_EQ(menu.page, MenuPage::PlayerName);
    EXPECT_EQ(sim::caret().owner, nullptr);
}

TEST_F(PlayerNamesTest, EachWayOutKeepsTheNameForItsPlayerAndLeadsToItsPage) {
    struct Exit {
        const char* what;
        int startPage;       // 1: the one-player page, 2: the page with both names
        int changeY;         // where Change is clicked on that page
        GameType type;
        bool byEnter;
        int player;          // whose record takes the name
        MenuPage next;
    };
    // OK returns to the page that suits the game type, both names for a two-player game and the
    // single name otherwise. Enter goes to the one-player page even when the entry began on the
    // page with both names.
    const Exit exits[] = {
        {"OK for player 1 of a standard game", 1, 150, GameType::GameTo21, false, 1, MenuPage::PlayerName},
        {"OK for player 1 of a two-player game", 2, 60, GameType::TwoPlayer, false, 1, MenuPage::TwoPlayerNames},
        {"OK for player 2", 2, 120, GameType::TwoPlayer, false, 2, MenuPage::TwoPlayerNames},
        {"Enter for player 2", 2, 120, GameType::TwoPlayer, true, 2, MenuPage::PlayerName},
        {"Change on the one-player page edits player 1", 1, 150, GameType::TwoPlayer, true, 1,
         MenuPage::PlayerName},
    };
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.what);
        // Both names are written afresh for each case because the case before it has stored "Ace"
        // in one of them.
        setName(players[0], "One");
        setName(players[1], "Two");
        // The 7 marks player 2's record, so the check after the click can tell which record's
        // colour was copied into editPlayer.
        players[1].blue = 7;
        game.type = int(e.type);
        openScreen(e.startPage == 1 ? MenuPage::PlayerName : MenuPage::TwoPlayerNames);
        click(e.startPage == 1 ? 170 : 250, e.changeY);
        ASSERT_EQ(menu.page, MenuPage::NameEntry);
        EXPECT_EQ(game.currentPlayer, e.player);
        if (e.startPage == 2) {
            EXPECT_EQ(editPlayer.blue, e.player == 2 ? 7 : players[0].blue);
        }
        typeText("Ace");
        if (e.byEnter)
            type(13);
        else
            click(10, 220);
        EXPECT_EQ(std::string(players[e.player - 1].name), padded("Ace"));
        // The index 2 - player picks the other record: players[1] for player 1 and players[0] for
        // player 2. It must be untouched.
        EXPECT_EQ(std::string(players[2 - e.player].name), padded(e.player == 1 ? "Two" : "One"));
        EXPECT_EQ(menu.page, e.next);
        EXPECT_EQ(sim::caret().owner, nullptr);
    }
}

TEST_F(PlayerNamesTest, ConfirmationShowsTheBestNameOfTheGamesListAndOkIntroducesTheGame) {
    setName(gameTo21HighScores[0], "Fastest");
    game.type = int(GameType::GameTo21);
    game.currentPlayer = 1;
    openScreen(MenuPage::PlayerName);
    const std::vector<sim::TextEvent> texts = textEventsSinceMark();
    bool holderShown = false;
    // The flag stays set once a single text matches in wording, place and colour together.
    for (const sim::TextEvent& t : texts)
        holderShown |= t.text == padded("Fastest") && t.x == 15 && t.y == 110 && t.colour == platform::rgb(12, 12, 192);
    EXPECT_TRUE(holderShown);

    game.type = int(GameType::Free);
    // A new mark is needed, or the name drawn for the first game type would still be found.
    mark();
    openScreen(MenuPage::PlayerName);
    EXPECT_FALSE(drewText(padded("Fastest"))) << "free play records nothing";
    EXPECT_TRUE(drewText("HIGHEST SCORE BELONGS TO:"));

    // For player 2 the page leaves out the current name's heading but keeps the Change button.
    game.currentPlayer = 2;
    mark();
    openScreen(MenuPage::PlayerName);
    EXPECT_FALSE(drewText("CURRENT PLAYER NAME IS:"));
    EXPECT_TRUE(drewText("Change"));

    click(60, 150);
    EXPECT_EQ(menu.page, MenuPage::GameIntro);
}

TEST_F(PlayerNamesTest, ScoreLimitShowsItsDigitsAndLeadsOnByThePromptOption) {
    openScreen(MenuPage::ScoreLimit);
    drag(52, 85);
    ASSERT_EQ(game.targetScore, 2);
    // The limit is shown with two digits, so 2 appears as 02: the tens at x 82 and the units at x
    // 101.
    for (auto [x, digit] : {std::pair{82, 0}, std::pair{101, 2}}) {
        int differing = 0, lit = 0;
        for (int dy = 0; dy < 22; ++dy)
            for (int dx = 0; dx < 16; ++dx) {
                // The digit bitmap holds cells 16 wide and 22 high side by side, so digit 2 starts
                // at column 32.
                const platform::Colour cell = bitmapColour(bitmaps.digits, 16 * digit + dx, dy);
                differing += pixel(x + dx, 43 + dy) != cell;
                // Counting pixels that are not black keeps an all-black cell on an all-black page
                // from passing as a match.
                lit += cell != platform::rgb(0, 0, 0);
            }
        EXPECT_EQ(differing, 0) << "digit " << digit;
        EXPECT_GT(lit, 0) << "digit " << digit;
    }

    // With the prompt option on, OK leads to the page with both names; with it off, that page is
    // skipped.
    for (int askName : {1, 0}) {
        options.askName = askName;
        openScreen(MenuPage::ScoreLimit);
        click(10, 120);
        EXPECT_EQ(menu.page, askName ? MenuPage::TwoPlayerNames : MenuPage::GameIntro);
    }
}

TEST_F(PlayerNamesTest, BothNamesPageOkIntroducesTheGame) {
    openScreen(MenuPage::TwoPlayerNames);
    click(150, 165);
    EXPECT_EQ(menu.page, MenuPage::GameIntro);
}

}  // namespace
