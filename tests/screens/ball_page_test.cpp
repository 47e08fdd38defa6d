// The ball designs: free-play sizes and gravities, the arrows, rebuilt pictures, the preview, and GO!.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "screens/ball_page.h"
#include "screens/idle_tick.h"
#include "tests/screens/menu_fixture.h"

namespace {

// Drives the ball page by clicks and compares the resulting pictures pixel by pixel with the
// designs' own strips. Stretched strips made for a comparison belong to the fixture and live until
// TearDown.
class BallCatalogueTest : public StartedMenuTest {
protected:
    // SELECT BALL on the options screen.
    void openBallPage() {
        openScreen(MenuPage::Options);
        click(5, 237);
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_EQ(menu.page, MenuPage::Ball);
    }
    static void nextBall() { click(185, 235); }
    static void previousBall() { click(100, 235); }
    static void okBall() { click(5, 275); }

    // How many pixels of a square differ between two pictures.
    static int differing(platform::Bitmap a, int ax, platform::Bitmap b, int bx, int size) {
        // ax and bx are the left edges of the two squares, and both squares start at row 0. A
        // result of 0 means the squares are identical.
        int count = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) count += bitmapColour(a, ax + x, y) != bitmapColour(b, bx + x, y);
        return count;
    }
    // The strip of a design stretched to `d` as the platform stretches it.
    platform::Bitmap stripAt(const char* picture, int d) {
        // A strip is 663 by 51: thirteen cells of 51, twelve turning pictures and then the mask.
        // For a diameter of 62 the result is 806 by 62, with the mask starting at 12 * 62 = 744.
        platform::Bitmap strip = platform::loadBitmap(windows.instance, picture);
        platform::Dc from = platform::createCompatibleDC(nullptr);
        platform::Dc to = platform::createCompatibleDC(nullptr);
        platform::Bitmap scaled = platform::createCompatibleBitmap(nullptr, 13 * d, d);
        platform::selectBitmap(from, strip);
        platform::selectBitmap(to, scaled);
        platform::stretchBlt(to, 0, 0, 13 * d, d, from, 0, 0, 663, 51, platform::Rop::SrcCopy);
        // GDI does not delete a bitmap that is still selected into a device context, so both
        // contexts go before the strip.
        platform::deleteDC(from);
        platform::deleteDC(to);
        platform::deleteBitmap(strip);
        // The caller gets a handle it must not delete, since TearDown deletes everything in this
        // list.
        made.push_back(scaled);
        return scaled;
    }
    void TearDown() override {
        for (platform::Bitmap bitmap : made) platform::deleteBitmap(bitmap);
        StartedMenuTest::TearDown();
    }
    std::vector<platform::Bitmap> made;
};

TEST_F(BallCatalogueTest, DesignsChangeSizeAndGravityOnlyInFreePlay) {
    struct Design {
        int kind;
        int freeDiameter;
        float freeGravity;
    };
    // Free play scales the standard -833: kind 3 has half of it, kind 4 nine tenths, kind 5 eight
    // tenths and kind 7 twice as much. The other designs keep the standard gravity and the
    // diameter of 51.
    const Design designs[] = {
        {0, 51, -833.0f},     {1, 51, -833.0f},  {2, 51, -833.0f},  {3, 62, -416.5f}, {4, 25, -749.7f},
        {5, 31, -666.4f},     {6, 51, -833.0f},  {7, 51, -1666.0f}, {8, 51, -833.0f},
    };
    // On the live desktop the window in play is just the ball's square, which the width check at
    // the end of the loop relies on.
    options.backgroundPicture = options.freezeBackground = 0;
    for (GameType type : {GameType::Free, GameType::TwoMinClock}) {
        for (const Design& d : designs) {
            SCOPED_TRACE("kind " + std::to_string(d.kind) + " in game type " + std::to_string(int(type)));
            game.type = int(type);
            openBallPage();
            // Counting clicks from 0 works only if opening the page puts the design back to kind
            // 0. Were kind 2 kept from the round before, three clicks would lead to 5 and the
            // assertion below would stop the test.
            for (int i = 0; i < d.kind; ++i) nextBall();
            ASSERT_EQ(ball.kind, d.kind);
            okBall();
            // Outside free play a design changes only the look: the same nine choices must all
            // give diameter 51 and gravity -833.
            const bool free = type == GameType::Free;
            EXPECT_EQ(ball.diameter, free ? d.freeDiameter : 51);
            EXPECT_FLOAT_EQ(physics.gravity, free ? d.freeGravity : -833.0f);
            EXPECT_FLOAT_EQ(settings.gravity.cur, physics.gravity);
            EXPECT_EQ(modes.menu, 0) << "OK plays on";
            EXPECT_EQ(menu.page, MenuPage::Top);
            const platform::Rect rect = ballRect();
            EXPECT_EQ(rect.right - rect.left, ball.diameter);
        }
    }
}

TEST_F(BallCatalogueTest, TheArrowsStepPastTheEnds) {
    openBallPage();
    // There are nine kinds, 0 to 8, so one step back from 0 gives 8 and one step on from 8 gives
    // 0.
    previousBall();
    EXPECT_EQ(ball.kind, 8);
    nextBall();
    EXPECT_EQ(ball.kind, 0);
    nextBall();
    EXPECT_EQ(ball.kind, 1);
    // These points lie around the working spots (100, 235) and (185, 235). The first and last
    // differ from the left arrow's spot only in x, the middle two from the right arrow's only in
    // y.
    click(145, 235);
    click(185, 220);
    click(185, 250);
    click(65, 235);
    EXPECT_EQ(ball.kind, 1) << "clicks on the arrows' edges choose nothing";
}

TEST_F(BallCatalogueTest, RebuildStretchesTheDesignsStripAndPlacesPictureAndMask) {
    for (auto [kind, picture, d] :
         {std::tuple{3, "BEACH", 62}, std::tuple{4, "BASEBALL", 25}, std::tuple{8, "HAPPY", 80}}) {
        SCOPED_TRACE(picture);
        // Kind and requested diameter are the inputs of the rebuild; diameter, radius and grab
        // offset follow from them. An odd size rounds down: 25 gives radius 12 and grab offset 0,
        // while 62 gives 31 and 19.
        ball.kind = kind;
        ball.requestedDiameter = d;
        rebuildBallImages();
        EXPECT_EQ(ball.diameter, d);
        EXPECT_EQ(ball.radius, d / 2);
        EXPECT_EQ(ball.grabOffset, d / 2 - 12);
        platform::Bitmap expected = stripAt(picture, d);
        // The rebuilt bitmap holds two squares side by side, the picture at x 0 and the mask at x
        // d. The mask therefore comes from x 12 * d in the strip but is looked up at d here.
        EXPECT_EQ(differing(gdi.ballImageBitmap, 0, expected, 0, d), 0) << "cell 0 is the picture";
        EXPECT_EQ(differing(gdi.ballImageBitmap, d, expected, 12 * d, d), 0) << "cell 12 is the mask";
        // The mask is white where the ball is and black outside it, so its centre and its corner
        // must differ.
        EXPECT_EQ(bitmapColour(gdi.ballImageBitmap, d + d / 2, d / 2), platform::rgb(255, 255, 255));
        EXPECT_EQ(bitmapColour(gdi.ballImageBitmap, d, 0), platform::rgb(0, 0, 0));
    }
}

TEST_F(BallCatalogueTest, ThePreviewTurnsOneCellEveryTwoHundredMillisecondsInTheChosenDesign) {
    openBallPage();
    // Starting the interval at this moment makes the limit exact: after 200 ms the cell must still
    // be the same, and one more millisecond turns it.
    menuIdle.animationTick = now();
    const int frame = ballPreview.frame;
    platform::sleepMs(200);
    menuIdleTick();
    EXPECT_EQ(ballPreview.frame, frame);
    platform::sleepMs(1);
    menuIdleTick();
    // The remainder by 12 keeps the preview on cells 0 to 11; cell 12 is the mask and is not a
    // picture to show.
    EXPECT_EQ(ballPreview.frame, (frame + 1) % 12);

    nextBall();
    // Twelve steps of 201 ms go once round the ball, so each picture cell of the new design is
    // compared, whichever cell the preview starts from.
    for (int step = 0; step < 12; ++step) {
        platform::sleepMs(201);
        menuIdleTick();
        EXPECT_EQ(differing(gdi.ballImageBitmap, 0, bitmaps.soccer, ballPreview.frame * 51, 51), 0)
            << "the soccer ball's cell " << ballPreview.frame;
        const int centre = 25;
        // The preview's square starts at (105, 160) in the window, so its centre is read at (130,
        // 185). This checks what is really painted, where the comparison above looks only at the
        // stored bitmap.
        EXPECT_EQ(pixel(105 + centre, 160 + centre),
                  bitmapColour(bitmaps.soccer, ballPreview.frame * 51 + centre, centre));
    }
}

TEST_F(BallCatalogueTest, GoStartsTheChosenGameWithTheStandardSettingsAndTheChosenDesign) {
    // Everything GO! has to reset is first moved off its standard value, so a reset that is left
    // out shows up. Kind 2 and the game type are set as well, but those two must survive.
    ball.kind = 2;
    ball.requestedDiameter = 80;
    rebuildBallImages();
    physics.gravity = settings.gravity.cur = -1200;
    physics.wind = settings.wind.cur = 40;
    net.elevation = 300;
    settings.netHeight.cur = 300;
    zone.limitX = 600;
    zone.top = 100;
    settings.shotZone.cur = 600;
    settings.maxSpeed.cur = 2000;
    game.type = int(GameType::GameTo21);
    game.clockSeconds = 33;
    game.highScoreMade = 1;
    players[0].score = 9;
    players[1].score = 4;
    shot = {1, 1, 1, 1};
    openScreen(MenuPage::GameIntro);
    click(140, 60);
    EXPECT_EQ(modes.menu, 0);
    EXPECT_EQ(menu.page, MenuPage::Top);
    EXPECT_EQ(game.type, int(GameType::GameTo21));
    EXPECT_EQ(game.clockSeconds, 0);
    EXPECT_EQ(game.highScoreMade, 0);
    EXPECT_EQ(players[0].score + players[1].score, 0);
    EXPECT_FLOAT_EQ(physics.gravity, -833.0f);
    EXPECT_FLOAT_EQ(physics.wind, 1.0f);
    EXPECT_EQ(net.elevation, 205);
    // The zone follows from the 1024 by 738 work area: 1024 - 550 = 474, 738 - 370 = 368, and 1024
    // - 700 = 324 for the three-point line.
    EXPECT_EQ(zone.limitX, 474);
    EXPECT_EQ(zone.top, 368);
    EXPECT_EQ(zone.threePointX, 324);
    EXPECT_FLOAT_EQ(settings.shotZone.cur, 474);
    EXPECT_FLOAT_EQ(settings.maxSpeed.cur, 1300);
    EXPECT_EQ(shot.backInZone + shot.scored + shot.underWay, 0);
    EXPECT_EQ(ball.kind, 2) << "the design stays";
    EXPECT_EQ(ball.diameter, 51);
    const platform::Bitmap marble = platform::loadBitmap(windows.instance, "MARBLE");
    // At diameter 51 the strip is already at its own size, so cell 0 can be compared without
    // stretching. This bitmap is not in the fixture's list, so the test deletes it.
    EXPECT_EQ(differing(gdi.ballImageBitmap, 0, marble, 0, 51), 0);
    platform::deleteBitmap(marble);
}

TEST_F(BallCatalogueTest, TheIntroductionSaysWhatEachGameAsks) {
    struct Intro {
        GameType type;
        const char* first;
        int firstX;
        const char* second;
        int secondX;
    };
    const Intro intros[] = {
        {GameType::TwoMinClock, "Make as many points as", 15, "you can in 2 minutes!", 25},
        {GameType::GameTo21, "Score 21 points or more", 15, "as fast as you can!", 25},
        {GameType::ConsecutiveShots, "Make as many shots in", 15, "a row as you can!", 25},
        {GameType::TwoPlayer, "Top of Scoreboard shows", 20, "which PLAYER is shooting!", 15},
    };
    for (const Intro& intro : intros) {
        SCOPED_TRACE(intro.first);
        game.type = int(intro.type);
        // The mark has to come before the screen opens, or texts from the previous game type would
        // be counted too.
        mark();
        openScreen(MenuPage::GameIntro);
        std::vector<sim::TextEvent> lines;
        // Only the two introduction lines are painted in this green; the filter drops other texts,
        // such as button captions.
        for (const sim::TextEvent& text : textEventsSinceMark())
            if (text.colour == platform::rgb(30, 100, 30)) lines.push_back(text);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, intro.first);
        EXPECT_EQ(lines[0].x, intro.firstX);
        EXPECT_EQ(lines[0].y, 10);
        EXPECT_EQ(lines[1].text, intro.second);
        EXPECT_EQ(lines[1].x, intro.secondX);
        EXPECT_EQ(lines[1].y, 35);
        const platform::Rect rect = ballRect();
        // The window is 285 wide and centred on the work area: half of 1024 is 512, and 285 / 2
        // rounds down to 142.
        EXPECT_EQ(rect.left, 512 - 142);
        EXPECT_EQ(rect.top, 369 - 55);
        EXPECT_EQ(rect.right - rect.left, 285);
    }
}

}  // namespace
