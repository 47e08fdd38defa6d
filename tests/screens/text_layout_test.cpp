// Every text of every menu page and box: its ink lies inside its panel, clear of the frame rings, and overlaps no
// other text drawn with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "screens/options.h"
#include "tests/screens/menu_fixture.h"
#include "ui/boxes.h"

namespace {

// Opens each menu page or draws each box, then checks where its texts landed. expectLaidOutIn
// takes the texts recorded since the last mark(), tests their ink boxes against the panel less its
// five-pixel frame rings, reads the pixels under them and compares each pair for overlap. Pages
// use the whole ball window as their panel, boxes a fixed rectangle inside it. The pixels are read
// from the window as it stands after drawing, so the check has to follow at once, before anything
// else is painted.
constexpr int rings = 5;

// A 250 by 310 window leaves 5, 5 to 245, 305 for text.
platform::Rect inside(const platform::Rect& panel) {
    return {panel.left + rings, panel.top + rings, panel.right - rings, panel.bottom - rings};
}

bool contains(const platform::Rect& outer, const platform::Rect& inner) {
    // Ink may touch the limits, since right and bottom name the first column and row past it.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

bool overlap(const platform::Rect& a, const platform::Rect& b) {
    // The comparisons are strict, so ink that ends at 50 and ink that starts at 50 do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A text of nothing but spaces leaves no ink and has no place to check.
bool inked(const sim::TextEvent& text) { return text.ink.right > text.ink.left && text.ink.bottom > text.ink.top; }

// Captions are drawn on their pictures on purpose: the push buttons' faces, the hide key's key.
bool isCaption(const sim::TextEvent& text) {
    // Besides the two caption colours, a text that consists of just the hide key's character
    // counts as a caption.
    return text.colour == platform::rgb(234, 244, 38) || text.colour == platform::rgb(100, 100, 100) ||
           text.text == std::string(1, options.hideKey);
}

int channel(platform::Colour colour, int shift) { return int(colour >> shift & 0xFF); }

// A pixel of text drawn on the bare panel is the panel's colour, the text's, or a blend of the two.
bool isPanelOrInk(platform::Colour pixel, platform::Colour ink, platform::Colour panel) {
    // A negative share means that no channel has given one yet.
    double share = -1;
    for (int shift : {0, 8, 16}) {
        const int p = channel(panel, shift), t = channel(ink, shift), c = channel(pixel, shift);
        // Where panel and ink differ by less than 24, the quotient below would be too coarse, so
        // the channel only has to lie between the two, give or take 3.
        if (std::abs(p - t) < 24) {
            if (c < std::min(p, t) - 3 || c > std::max(p, t) + 3) return false;
            continue;
        }
        // The share is how far the pixel has moved from panel to ink. With panel 255, 255, 246 and
        // ink 12, 12, 192, the pixel 133, 133, 219 gives 0.50 in all channels and passes; 133,
        // 133, 246 gives 0 for the last and fails.
        const double channelShare = double(p - c) / double(p - t);
        if (channelShare < -0.05 || channelShare > 1.05) return false;
        if (share >= 0 && std::abs(channelShare - share) > 0.15) return false;
        share = channelShare;
    }
    return true;
}

std::string describe(const sim::TextEvent& text) {
    return "\"" + text.text + "\" at (" + std::to_string(text.x) + ", " + std::to_string(text.y) + ") inked to (" +
           std::to_string(text.ink.right) + ", " + std::to_string(text.ink.bottom) + ")";
}

void setName(PlayerRecord& player, const char* name) {
    // The name is laid over 20 spaces, so it must not be longer than 20 characters.
    std::memset(player.name, ' ', 20);
    std::memcpy(player.name, name, std::strlen(name));
    player.name[20] = '\0';
}

class TextLayoutTest : public StartedMenuTest {
protected:
    // The texts drawn on the ball window since the mark, each inside `panel` and none over another.
    void expectLaidOutIn(const platform::Rect& panel, const std::string& what) {
        std::vector<sim::TextEvent> texts;
        // Texts composed off screen carry no window name and use other coordinates, so only those
        // drawn on the ball window count.
        for (const sim::TextEvent& text : textEventsSinceMark())
            if (text.window == "Swishbox" && inked(text)) texts.push_back(text);
        // Without this check a page that drew nothing would pass, as the loops below would have
        // nothing to test.
        EXPECT_FALSE(texts.empty()) << what << " drew no text";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(contains(inside(panel), texts[i].ink)) << what << ": " << describe(texts[i]) << " leaves its panel";
            EXPECT_TRUE(isCaption(texts[i]) || liesOnBarePanel(texts[i]))
                << what << ": " << describe(texts[i]) << " lies on a picture";
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                // The same words at the same place are a repaint, not a collision.
                const bool redrawn = texts[i].text == texts[j].text && texts[i].x == texts[j].x && texts[i].y == texts[j].y;
                EXPECT_FALSE(!redrawn && overlap(texts[i].ink, texts[j].ink))
                    << what << ": " << describe(texts[i]) << " runs into " << describe(texts[j]);
            }
        }
    }

    static bool liesOnBarePanel(const sim::TextEvent& text) {
        const platform::Colour panel = platform::rgb(255, 255, 246);
        // Every pixel of the ink box is tested, so a picture showing between the letters is found
        // too.
        for (int y = text.ink.top; y < text.ink.bottom; ++y)
            for (int x = text.ink.left; x < text.ink.right; ++x)
                if (!isPanelOrInk(pixel(x, y), text.colour, panel)) return false;
        return true;
    }

    void expectPageLaidOut(MenuPage page, const std::string& what, int helpTopic = 0) {
        // Marked before the page opens, because opening it is what draws the texts.
        mark();
        openScreen(page, helpTopic);
        // The size is read after opening, since a page may resize the window. The panel starts at
        // 0, 0 because the ink is in window coordinates.
        const platform::Rect window = ballRect();
        expectLaidOutIn({0, 0, window.right - window.left, window.bottom - window.top}, what);
    }
};

TEST_F(TextLayoutTest, EveryPageKeepsItsTextsInsideAndApart) {
    // Both names have 19 characters, as many as the entry field takes, so they need about the most
    // room a typed name can.
    setName(players[0], "Christopher Johnson");
    setName(players[1], "Alexandra Robertson");
    setName(editPlayer, "Christopher Johnson");
    struct Page {
        const char* what;
        MenuPage page;
    };
    const Page pages[] = {
        {"top page", MenuPage::Top},        {"GAMES", MenuPage::Games},
        {"STANDARD", MenuPage::Standard},   {"INTERNET", MenuPage::Internet},
        {"HELP MENU", MenuPage::Help},      {"CUSTOMIZE", MenuPage::Customize},
        {"ENTER NEW NAME", MenuPage::NameEntry}, {"options", MenuPage::Options},
        {"SET SCORE LIMIT", MenuPage::ScoreLimit}, {"both names", MenuPage::TwoPlayerNames},
    };
    for (const Page& page : pages) expectPageLaidOut(page.page, page.what);
    // The ball selection is laid over the options screen, in its window.
    openScreen(MenuPage::Options);
    expectPageLaidOut(MenuPage::Ball, "balls");
    for (int topic = 0; topic < helpTopicCount; ++topic)
        expectPageLaidOut(MenuPage::HelpTopic, "help topic " + std::to_string(topic + 1), topic);
    for (int category = 1; category <= 3; ++category) {
        // The category is set before the page opens, as it selects what is drawn.
        menu.highScoreCategory = category;
        expectPageLaidOut(MenuPage::HighScores, "high scores " + std::to_string(category));
    }
    for (int type = 0; type <= 4; ++type) {
        game.type = type;
        // For player 2 the page omits the current name's heading, so player 1 gives the fuller
        // layout to test.
        game.currentPlayer = 1;
        expectPageLaidOut(MenuPage::PlayerName, "player name for game type " + std::to_string(type));
        expectPageLaidOut(MenuPage::GameIntro, "introduction of game type " + std::to_string(type));
    }
    struct Ending {
        int type;
        int highScore;
    };
    for (const Ending ending : {Ending{1, 0}, Ending{1, 1}, Ending{3, 1}, Ending{4, 0}}) {
        // The type, score and flags must stand before the page opens, since it is painted from
        // them.
        game.type = ending.type;
        game.highScoreMade = ending.highScore;
        players[0].score = 21;
        game.overPending = 1;
        expectPageLaidOut(MenuPage::GameOver, "game over of type " + std::to_string(ending.type));
    }
}

TEST_F(TextLayoutTest, EveryBoxKeepsItsTextsInsideAndApart) {
    struct Box {
        const char* what;
        void (*draw)();
        // The rectangle is in window coordinates and starts at the point handed to the drawing
        // call, where that call takes one.
        platform::Rect panel;
    };
    const Box boxes[] = {
        {"Are You Sure", [] { drawConfirmBox(windows.ball, 150, 160); }, {150, 160, 350, 240}},
        {"shot-zone warning", [] { showShotZoneWarning(windows.ball, 10, 100); }, {10, 100, 242, 160}},
        {"picture warning", [] { showPictureMissingWarning(windows.ball, 10, 100); }, {10, 100, 225, 160}},
        {"no-freeze warning", [] { showNoFreezeWarning(windows.ball, 10, 100); }, {10, 100, 242, 160}},
        {"hide key", [] { drawHideKeyPrompt(windows.ball); }, {20, 20, 215, 145}},
    };
    // The page is opened once, before the first mark, so its own texts are never counted among a
    // box's.
    openScreen(MenuPage::Options);
    for (const Box& box : boxes) {
        mark();
        box.draw();
        expectLaidOutIn(box.panel, box.what);
    }
}

}  // namespace
