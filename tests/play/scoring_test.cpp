// The rules: basket values by release point, the all-net bonus, and how each game type runs and ends.
#include <algorithm>
#include <limits>
#include <vector>

#include "files/high_scores.h"
#include "platform/clock.h"
#include "platform/embedded/resources.h"
#include "platform/sim/sim.h"
#include "play/flight.h"
#include "play/scoring.h"
#include "play_fixture.h"

namespace {

// The tests write the global ball, shot, game and player records directly, then call the rules and
// read back scores, flags, sounds and texts. Resolving a shot pays a basket or handles a miss; the
// game end check follows the ball in and out of the zone, settles shots that are due and ends the
// game when its type says so. One helper gathers the signs of a finished game, so each test asks
// for all of them at once. Most rules are tested through tables whose rows sit on either side of a
// limit.
constexpr const char* allNetText = "- WOW!! NICE SHOT ...ALL NET";
constexpr const char* oneAwayText = "Hey you're only one away from tieing high score... Nervous?";
// The limits come to 375 and 525. A releaseX of 375 still earns three and 376 two; 524 earns two
// and 525 nothing.
constexpr int threePointX = 324 + 51;   // the release tests add the diameter
constexpr int zoneLimitX = 474 + 51;

// Takes a row counted down the screen and stores the height counted up from the bottom: row 500
// becomes 238.
void release(int x, int screenY) {
    ball.releaseX = x;
    ball.releaseY = 738 - screenY;
}

// With the same score in each place, the first entry alone shows whether a result got in at the
// top.
void fillList(PlayerRecord* list, int score) {
    for (int i = 0; i < highScoreCount; ++i) list[i].score = score;
}

bool contains(const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

class ScoringTest : public PlayTest {
protected:
    void SetUp() override {
        // The base goes first: it resets the game state and would undo the menu values set below.
        PlayTest::SetUp();
        menu.page = MenuPage::Top;   // as in play, so that the game end visibly replaces it
        menu.restoreBallImage = 0;
        platform::validateRect(windows.ball, nullptr);   // only a posted repaint may wait in the queue
        platform::validateRect(windows.net, nullptr);
    }
    // Sets the type and nothing else. Scores, clock and target stay as set-up left them unless the
    // test fills them in.
    static void startGame(GameType type) { game.type = int(type); }
    // Returns whether the game is over and also checks the side effects, so a plain false still
    // demands that no whistle was blown. The sounds looked at are those since set-up, not since
    // the last call.
    static bool gameEnded() {
        platform::Message posted;
        // The peek comes first in the condition because posted holds a message only if there was
        // one.
        bool repaintPosted = platform::peekMessage(posted) && posted.window == windows.ball &&
                             posted.message == platform::WmPaint;
        // Both flags are needed. A game that set just one of them counts as going on, and a
        // whistle would then fail the test.
        bool ended = modes.menu == 1 && game.overPending == 1;
        if (ended) {
            EXPECT_TRUE(repaintPosted);
            EXPECT_EQ(menu.page, MenuPage::GameOver);
            EXPECT_EQ(menu.restoreBallImage, 1);
            EXPECT_FALSE(sim::windowVisible(windows.net));
            EXPECT_TRUE(contains(sounds(), "WHISTLE"));
        } else {
            EXPECT_FALSE(contains(sounds(), "WHISTLE"));
        }
        return ended;
    }
    // The state after a decided shot, ready for the next one. The touched flag is not part of it.
    static bool shotFlagsClear() {
        return shot.scored == 0 && shot.underWay == 0 && shot.backInZone == 0;
    }
};

struct ReleaseCase {
    int x, screenY;
    int points;
};

class ReleasePointTest : public ScoringTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleasePointTest, BasketIsWorthWhatItsReleasePointSays) {
    release(GetParam().x, GetParam().screenY);
    shot.scored = 1;
    resolveShot();
    EXPECT_EQ(players[0].score, GetParam().points);
}

// The zone has a limit in height too: row 369 is height 369 and earns three, while row 368 is
// height 370 and earns nothing, however far left the ball was let go.
INSTANTIATE_TEST_SUITE_P(Zone, ReleasePointTest,
                         ::testing::Values(ReleaseCase{threePointX, 500, 3}, ReleaseCase{threePointX + 1, 500, 2},
                                           ReleaseCase{zoneLimitX - 1, 500, 2}, ReleaseCase{zoneLimitX, 500, 0},
                                           ReleaseCase{100, 369, 3}, ReleaseCase{100, 368, 0}, ReleaseCase{0, 737, 3}));

struct AllNetCase {
    GameType type;
    int releaseX;
    int touched;
    bool cheers;
    bool showsMessage;
};

class AllNetTest : public ScoringTest, public ::testing::WithParamInterface<AllNetCase> {};

TEST_P(AllNetTest, AllNetThreeCheersOutsideFreePlayAndShowsTheMessage) {
    const AllNetCase& c = GetParam();
    startGame(c.type);
    release(c.releaseX, 500);
    shot.scored = 1;
    shot.touched = c.touched;
    resolveShot();
    EXPECT_EQ(contains(sounds(), "CHEER"), c.cheers);
    // The message is drawn into a memory context, so it is found under the empty window name.
    EXPECT_EQ(contains(textsOn(""), allNetText), c.showsMessage);
    EXPECT_EQ(ball.bounceSoundCount, c.showsMessage ? 3 : 0);
    EXPECT_EQ(players[0].score, c.releaseX <= threePointX ? 3 : 2);
    EXPECT_EQ(shot.scored, 1);   // these game types leave the flags alone
}

// The last two rows each break one condition of the second: a release at 400 is worth two, and a
// touched ball is not all net. Free play alone shows the message without the cheer.
INSTANTIATE_TEST_SUITE_P(Kinds, AllNetTest,
                         ::testing::Values(AllNetCase{GameType::Free, 100, 0, false, true},
                                           AllNetCase{GameType::TwoMinClock, 100, 0, true, true},
                                           AllNetCase{GameType::GameTo21, 100, 0, true, true},
                                           AllNetCase{GameType::TwoMinClock, 400, 0, false, false},
                                           AllNetCase{GameType::TwoMinClock, 100, 1, false, false}));

TEST_F(ScoringTest, ConsecutiveBasketExtendsTheRunAndWarnsOneAwayFromTheRecord) {
    startGame(GameType::ConsecutiveShots);
    consecutiveHighScores[0].score = 5;
    players[0].score = 2;
    release(400, 500);
    // Each basket adds one to the run, though a release at 400 is worth two elsewhere. Against a
    // record of 5 the run of 3 is silent and the run of 4 warns, which makes one message in all.
    for (int expected : {3, 4}) {
        shot.scored = 1;
        shot.underWay = 1;
        resolveShot();
        EXPECT_EQ(players[0].score, expected);
        EXPECT_TRUE(shotFlagsClear());
        platform::sleepMs(60);   // past the ticker's gate
    }
    std::vector<std::string> strip = textsOn("");
    EXPECT_EQ(std::count(strip.begin(), strip.end(), oneAwayText), 1);
    EXPECT_FALSE(gameEnded());
}

struct RunCase {
    const char* name;
    int run;
    int listScore;
    int releaseX;
    bool entersList;
};

class BrokenRunTest : public ScoringTest, public ::testing::WithParamInterface<RunCase> {};

// Only a broken run of 3 or more that makes the list ends the game; any other starts a new run.
TEST_P(BrokenRunTest, MissEndsTheRun) {
    const RunCase& c = GetParam();
    startGame(GameType::ConsecutiveShots);
    fillList(consecutiveHighScores, c.listScore);
    players[0].score = c.run;
    release(c.releaseX, 500);
    // A basket from 600 is past the limit of 525, so it breaks the run as a miss does.
    shot.scored = c.releaseX < zoneLimitX ? 0 : 1;   // a miss, or a basket from outside the zone
    resolveShot();
    EXPECT_EQ(players[0].score, 0);
    // The run has to reach the list before the score is cleared, as the entry holds the old run
    // while the player's score is already 0.
    EXPECT_EQ(consecutiveHighScores[0].score, c.entersList ? c.run : c.listScore);
    EXPECT_EQ(game.highScoreMade, c.entersList ? 1 : 0);
    EXPECT_EQ(gameEnded(), c.entersList);
    EXPECT_TRUE(shotFlagsClear());
}

// The run of 2 would beat a list of zeros, so its length alone keeps it out. The runs of 3 differ
// only in the list they meet, 9 or 2.
INSTANTIATE_TEST_SUITE_P(Runs, BrokenRunTest,
                         ::testing::Values(RunCase{"RunOf2NeverOffered", 2, 0, 400, false},
                                           RunCase{"RunOf3BelowTheList", 3, 9, 400, false},
                                           RunCase{"RunOf3MakesTheList", 3, 2, 400, true},
                                           RunCase{"BasketFromOutsideTheZone", 5, 9, 600, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Players are numbered from 1 here and in game.currentPlayer, while the players array starts at 0:
// score1 belongs to players[0].
struct TwoPlayerCase {
    const char* name;
    int current, score1, score2;
    int scored, releaseX, target;
    int newScore1, newScore2, newCurrent;
    bool ends;
};

class TwoPlayerTest : public ScoringTest, public ::testing::WithParamInterface<TwoPlayerCase> {};

TEST_P(TwoPlayerTest, ScorerKeepsTheBallAndAMissPassesIt) {
    const TwoPlayerCase& c = GetParam();
    startGame(GameType::TwoPlayer);
    game.currentPlayer = c.current;
    game.targetScore = c.target;
    players[0].score = c.score1;
    players[1].score = c.score2;
    shot.scored = c.scored;
    shot.touched = 0;
    release(c.releaseX, 500);
    resolveShot();
    EXPECT_EQ(players[0].score, c.newScore1);
    EXPECT_EQ(players[1].score, c.newScore2);
    EXPECT_EQ(game.currentPlayer, c.newCurrent);
    EXPECT_EQ(gameEnded(), c.ends);
    // The first row is an untouched three, which would be cheered in the clock game or the game to
    // 21. Between two players it is not.
    EXPECT_FALSE(contains(sounds(), "CHEER"));
    EXPECT_TRUE(shotFlagsClear());
}

// The target may be passed as well as met: 20 + 2 = 22 ends a game to 21, and 9 + 2 = 11 ends a
// game to 11, but 8 + 2 = 10 does not. The winner stays the current player. A basket from 600
// earns nothing and passes the ball.
INSTANTIATE_TEST_SUITE_P(
    Turns, TwoPlayerTest,
    ::testing::Values(TwoPlayerCase{"ThreeForPlayer1", 1, 0, 0, 1, 100, 21, 3, 0, 1, false},
                      TwoPlayerCase{"TwoForPlayer2", 2, 0, 0, 1, 400, 21, 0, 2, 2, false},
                      TwoPlayerCase{"MissPassesTo2", 1, 5, 0, 0, 400, 21, 5, 0, 2, false},
                      TwoPlayerCase{"MissPassesTo1", 2, 5, 0, 0, 400, 21, 5, 0, 1, false},
                      TwoPlayerCase{"OutsideTheZonePasses", 1, 5, 0, 1, 600, 21, 5, 0, 2, false},
                      TwoPlayerCase{"TwentyPlusTwoWins", 1, 20, 0, 1, 400, 21, 22, 0, 1, true},
                      TwoPlayerCase{"SetLimitReached", 2, 0, 9, 1, 400, 11, 0, 11, 2, true},
                      TwoPlayerCase{"SetLimitNotYet", 2, 0, 8, 1, 400, 11, 0, 10, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClockCase {
    int seconds;
    float vx;
    int dragging;
    bool ends;
};

class TwoMinClockTest : public ScoringTest, public ::testing::WithParamInterface<ClockCase> {};

// A shot in the air at the two-minute mark may still score, for up to five more seconds.
TEST_P(TwoMinClockTest, EndsAfterTwoMinutesOnceNoShotIsInTheAir) {
    const ClockCase& c = GetParam();
    startGame(GameType::TwoMinClock);
    fillList(clockHighScores, 0);
    game.clockSeconds = c.seconds;
    // A sideways speed marks a shot in the air, unless the ball is being dragged.
    ball.vx = c.vx;
    ball.dragging = c.dragging;
    players[0].score = 7;
    checkGameEnd();
    EXPECT_EQ(gameEnded(), c.ends);
    // Ending the game also sets the clock back to 0; a game that goes on keeps its seconds.
    EXPECT_EQ(game.clockSeconds, c.ends ? 0 : c.seconds);
    EXPECT_EQ(clockHighScores[0].score, c.ends ? 7 : 0);
}

// The limits have to be passed, not just met: 120 seconds go on and 121 end. With a shot in the
// air 125 still go on and 126 end, whichever way the ball flies. A dragged ball gets no extra
// time.
INSTANTIATE_TEST_SUITE_P(Seconds, TwoMinClockTest,
                         ::testing::Values(ClockCase{120, 0, 0, false}, ClockCase{121, 0, 0, true},
                                           ClockCase{121, 300, 0, false}, ClockCase{121, 300, 1, true},
                                           ClockCase{125, -300, 0, false}, ClockCase{126, -300, 0, true}));

// The lists keep the result in memory; the player is told that the file could not take it.
TEST_F(ScoringTest, AResultTheFileCannotTakeShowsTheMessage) {
    startGame(GameType::TwoMinClock);
    fillList(clockHighScores, 0);
    game.clockSeconds = 121;
    players[0].score = 7;
    // With no writes allowed, the save made at the game end fails at its first one.
    sim::failWritesAfter(0);
    checkGameEnd();
    // Lifted before any check, because a failed ASSERT leaves the test at once and would keep the
    // limit in force.
    sim::failWritesAfter(std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(clockHighScores[0].score, 7);
    const std::vector<sim::TextEvent>& texts = sim::records().texts;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "Could not open File");
    EXPECT_EQ(texts.back().x, 5);
    EXPECT_EQ(texts.back().y, 10);
}

struct To21Case {
    int score, seconds;
    bool ends, offered;
};

class GameTo21Test : public ScoringTest, public ::testing::WithParamInterface<To21Case> {};

TEST_P(GameTo21Test, EndsAtTwentyOnePointsOrAfterTwentyMinutesAndRecordsTheTime) {
    const To21Case& c = GetParam();
    startGame(GameType::GameTo21);
    fillList(gameTo21HighScores, 2000);
    // This list holds times, where less is better. At 2000 seconds each entry loses to every time
    // in the table, so a result kept out was refused by another rule.
    game.targetScore = 11;   // not this game's target
    players[0].score = c.score;
    game.clockSeconds = c.seconds;
    checkGameEnd();
    EXPECT_EQ(gameEnded(), c.ends);
    // At the end the score gives way to the time taken, since that is what the list ranks.
    EXPECT_EQ(players[0].score, c.ends ? c.seconds : c.score);
    EXPECT_EQ(game.highScoreMade, c.offered ? 1 : 0);
    EXPECT_EQ(gameTo21HighScores[0].score, c.offered ? c.seconds : 2000);
}

// A win in 599 seconds is offered to the list and one in 600 is not. 1200 seconds go on, and 1201
// end the game without an offer. The score of 11 meets the target set in the test and still ends
// nothing.
INSTANTIATE_TEST_SUITE_P(Results, GameTo21Test,
                         ::testing::Values(To21Case{20, 500, false, false}, To21Case{11, 500, false, false},
                                           To21Case{21, 599, true, true}, To21Case{21, 600, true, false},
                                           To21Case{0, 1200, false, false}, To21Case{0, 1201, true, false}));

struct ReachCase {
    GameType type;
    int windowX;
    bool underWay;
};

class ReachTest : public ScoringTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, ShotIsUnderWayOnlyFromTheZoneAndFarEnoughRight) {
    startGame(GetParam().type);
    // The first check sees the ball inside the zone and notes it; without that note the second
    // check would not count the shot as under way.
    ball.windowX = 100;
    ball.windowY = 500;
    checkGameEnd();
    EXPECT_EQ(shot.backInZone, 1);
    ball.windowX = GetParam().windowX;
    ball.windowY = 200;
    checkGameEnd();
    EXPECT_EQ(shot.underWay, GetParam().underWay ? 1 : 0);
    EXPECT_EQ(shot.backInZone, GetParam().underWay ? 0 : 1);
}

// The reach depends on the game: the window must get to 785 for consecutive shots and to 775 for
// two players. One pixel less leaves the ball noted as in the zone.
INSTANTIATE_TEST_SUITE_P(Reaches, ReachTest,
                         ::testing::Values(ReachCase{GameType::ConsecutiveShots, 785, true},
                                           ReachCase{GameType::ConsecutiveShots, 784, false},
                                           ReachCase{GameType::TwoPlayer, 775, true},
                                           ReachCase{GameType::TwoPlayer, 774, false}));

TEST_F(ScoringTest, BallLeavingFromOutsideTheZoneIsNotTracked) {
    startGame(GameType::TwoPlayer);
    // Far enough right to count, but no earlier check has seen this ball in the zone.
    ball.windowX = 900;
    ball.windowY = 200;
    checkGameEnd();
    EXPECT_EQ(shot.underWay, 0);
}

// The three parts share one game and must stay in order: the first miss passes the ball to player
// 2, the second passes it back, and the basket is then paid to player 1.
TEST_F(ScoringTest, ShotUnderWayIsDecidedByTheFirstOfReturnFloorAndBasket) {
    startGame(GameType::TwoPlayer);
    release(400, 500);

    shot.underWay = 1;   // back in the zone without a basket: a miss
    ball.windowX = 100;
    ball.windowY = 500;
    checkGameEnd();
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(shot.backInZone, 1);

    shot.underWay = 1;   // the floor
    shot.backInZone = 0;
    // The ball is 51 px high and its top starts at 52, one pixel clear of the floor, so a single
    // step at this speed brings it down.
    launch(600, 738 - 52, 0, -1000);
    nextFrame();
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(shot.underWay, 0);

    // The flight is no longer marked as under way, so the scored flag alone has to settle this
    // shot. The release at 400 makes it worth two.
    shot.scored = 1;   // the basket, seen by the next check
    ball.windowX = 900;
    ball.windowY = 200;
    checkGameEnd();
    EXPECT_EQ(players[0].score, 2);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_TRUE(shotFlagsClear());
}

// The length of a sound resource as the player hears it.
Tick lengthOfSound(const char* name) {
    // Reads a WAV with the plain 44-byte header: bytes a second at offset 28 and data size at 40,
    // both little-endian. For example, 22050 bytes at 11025 a second last 2000 ms.
    const embedded::Resource wave = embedded::find(embedded::Kind::Wave, name);
    // The last field read ends at byte 43, so a shorter resource would be read past its end.
    if (wave.size < 44) return 0;
    auto field = [&](std::size_t at) {
        return std::uint32_t(wave.data[at]) | std::uint32_t(wave.data[at + 1]) << 8 |
               std::uint32_t(wave.data[at + 2]) << 16 | std::uint32_t(wave.data[at + 3]) << 24;
    };
    // Widened before multiplying, as a data size above about 4.29 million times 1000 no longer
    // fits in 32 bits.
    return Tick(std::uint64_t(field(40)) * 1000 / field(28));   // data bytes over bytes a second
}

// Gives the tick of the first sound of that name, or 0 if none was played.
Tick tickOf(const std::string& name) {
    for (const sim::SoundEvent& sound : sim::records().sounds)
        if (sound.name == name) return sound.tick;
    return 0;
}

struct FinalBasketCase {
    const char* name;
    GameType type;
    int scoreBefore, seconds;
    bool ends;
};

class FinalBasketTest : public ScoringTest, public ::testing::WithParamInterface<FinalBasketCase> {};

// An all-net three that ends the game is cheered in full before the whistle.
TEST_P(FinalBasketTest, TheWhistleWaitsForTheCheer) {
    const FinalBasketCase& c = GetParam();
    startGame(c.type);
    players[0].score = c.scoreBefore;
    game.clockSeconds = c.seconds;
    // A release at 100 with nothing touched is an all-net three, so each row cheers.
    release(100, 500);
    shot.scored = 1;
    const Tick before = platform::tickCount();
    // Resolving starts the cheer and adds the points; the check after it finds the game over and
    // has to wait before whistling.
    resolveShot();
    checkGameEnd();
    ASSERT_TRUE(contains(sounds(), "CHEER"));
    EXPECT_EQ(gameEnded(), c.ends);
    if (c.ends) {
        EXPECT_EQ(sounds().back(), "WHISTLE");
        EXPECT_GE(tickOf("WHISTLE") - tickOf("CHEER"), lengthOfSound("CHEER"));
    } else {
        // Only sleeping moves the clock in these tests, so an unchanged tick proves that nothing
        // waited.
        EXPECT_EQ(platform::tickCount(), before) << "a game that goes on does not wait";
    }
}

// With the three points added, 18 becomes 21 and wins while 10 becomes 13 and goes on. The clock
// rows depend on the seconds instead, 121 against 100.
INSTANTIATE_TEST_SUITE_P(Games, FinalBasketTest,
                         ::testing::Values(FinalBasketCase{"GameTo21Won", GameType::GameTo21, 18, 300, true},
                                           FinalBasketCase{"GameTo21GoesOn", GameType::GameTo21, 10, 300, false},
                                           FinalBasketCase{"TwoMinutesUp", GameType::TwoMinClock, 10, 121, true},
                                           FinalBasketCase{"ClockRunning", GameType::TwoMinClock, 10, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run that makes the list ends the game on the floor bounce that misses: its whistle is the last sound.
TEST_F(ScoringTest, TheBounceThatEndsAGameIsNotHeardOverTheWhistle) {
    startGame(GameType::ConsecutiveShots);
    fillList(consecutiveHighScores, 2);
    players[0].score = 4;
    release(400, 500);
    // Marks the shot as in flight, so that touching the floor decides it as a miss. Launching
    // leaves this flag alone.
    shot.underWay = 1;
    launch(600, 738 - 52, 0, -1000);
    nextFrame();
    ASSERT_TRUE(gameEnded());
    // The whole list is compared, so a bounce sound before or after the whistle would fail the
    // test.
    EXPECT_EQ(sounds(), std::vector<std::string>{"WHISTLE"});
}

}  // namespace
