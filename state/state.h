// The game's process-wide records, all of them: every layer above reads and writes them directly.
#pragma once

#include <cstdint>
#include <random>

#include "platform/draw.h"
#include "platform/window.h"

using Tick = std::uint32_t;   // milliseconds of the platform tick count; differences are taken unsigned

enum class GameType : int { Free = 0, TwoMinClock = 1, GameTo21 = 2, ConsecutiveShots = 3, TwoPlayer = 4 };

struct Setting {
    float def = 0, cur = 0, max = 0, min = 0;
};

// A player, and an entry of the high-score lists: 20 characters padded with blanks, then a zero.
struct PlayerRecord {
    char name[21] = {};
    int score = 0;
    int red = 0, green = 0, blue = 0;
};

// Work-area geometry; written once by start-up.
struct ScreenRecord {
    int workRight = 0;
    int workBottom = 0;
    float pixelsPerMetre = 0;
};

// The two windows and the module; written by start-up, live for the run.
struct WindowsRecord {
    platform::Window ball = nullptr;
    platform::Window net = nullptr;
    platform::Instance instance = nullptr;
};

inline constexpr int ballKindCount = 9;

// Position, flight and drag of the ball; written by start-up, input, the frame tick and the flight step.
struct BallRecord {
    int windowX = 50, windowY = 400;
    int prevWindowX = 0, prevWindowY = 0;
    int diameter = 0;
    int radius = 0;
    int grabOffset = 0;
    float x = 0, y = 0;   // the flight's place: x from the left, y the height above the bottom of the work area
    float launchX = 0, launchY = 0;
    float launchVX = 0, launchVY = 0;
    float vx = 0, vy = 0;
    Tick launchTickX = 0, launchTickY = 0;
    float elapsedX = 0, elapsedY = 0;
    int dragging = 0;
    int atRest = 0;
    int restRefreshArmed = 1;
    int nearNet = 0;
    int backspin = 1;
    int spinFrame = 0;
    float lastSpinX = 0;
    Tick lastSpinTick = 0;
    int releaseX = 0;
    int releaseY = 0;
    int kind = 0;   // the ball design, 0 to ballKindCount - 1
    int requestedDiameter = 0;
    float stepTime = 0;
    int lastStepX = 0;
    int lastStepY = 0;
    int bounceSoundCount = 0;
};

// The last five mouse samples while dragging, index 0 newest; written by the frame tick, read by the release.
struct TrailRecord {
    int x[5] = {};
    int y[5] = {};
    Tick tick[5] = {};
};

struct ContactPoint {
    int x = 0;        // screen x
    int height = 0;   // above the floor
};

// Basket geometry; written by start-up and the return to play.
struct NetRecord {
    int width = 0;
    int height = 0;
    int elevation = 300;
    int left = 0;
    int top = 0;
    ContactPoint contact[4];   // index 0 unused
    int swishFrames[11] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 0};
};

// The shot zone; written by start-up and CUSTOMIZE.
struct ZoneRecord {
    int top = 0;
    int limitX = 0;
    int threePointX = 0;
    int lineWidth = 0;
};

// Forces of the flight; written by start-up, CUSTOMIZE, the ball choice and the options.
struct PhysicsRecord {
    float gravity = 0;
    float drag = 0;
    float wind = 0;
    float throwFactor = 0;
};

// The seven adjustable numbers; written by start-up, CUSTOMIZE and the options.
struct SettingsRecord {
    Setting maxSpeed;
    Setting ballSize;
    Setting gravity;
    Setting wind;
    Setting netHeight;
    Setting shotZone;
    Setting mouseSensitivity;
};

// The game being played; written by scoring, the clock and the menus.
struct GameRecord {
    int type = 0;   // a GameType
    int clockSeconds = 0;
    Tick lastClockTick = 0;
    int currentPlayer = 1;
    int targetScore = 21;
    int highScoreMade = 0;
    int overPending = 0;
};

// What the main loop and the window procedure do; written by input, the menus and the return to play.
struct ModesRecord {
    int menu = 0;
    int hidden = 0;
    int hiddenForOtherProgram = 0;   // hidden because another program went full screen, not by the player
    int fullScreen = 0;   // the display of play: written by setDisplay only, read through currentDisplay
};

// What the player sets that survives a run; written by the options file and the options screen.
struct OptionsRecord {
    int sound = 1;
    int askName = 1;
    char hideKey = 'h';
    int backgroundPicture = 0;
    int freezeBackground = 0;
    int showShotZone = 0;
    int showMessage = 1;
};

// Shot tracking of the current throw; written by collisions, scoring and the end-of-game check.
struct ShotRecord {
    int touched = 0;
    int scored = 0;
    int underWay = 0;
    int backInZone = 0;
};

// Where the moving ball lies in the composition buffer; written by the move-and-compose operations each frame.
struct ComposeRecord {
    int dx = 0, dy = 0;
    int width = 0, height = 0;
    int ballX = 0, ballY = 0;
};

// The frame tick's own state; lives for the run.
struct FrameRecord {
    int netRefreshPending = 0;
    Tick netRefreshTick = 0;
    Tick netRefreshDelay = 80;
    float spinMinDistance = 4.448333f;
};

// The tip ticker in the scoreboard; written by the ticker step.
struct TickerRecord {
    Tick lastTick = 0;
    int needText = 1;
    int visibleWidth = 1;
    int scrolling = 0;
    int offset = 0;
    int introStep = 1;
};

// When the options file was first created; read from the file and written back unchanged, for the run.
struct OptionsFileRecord {
    int firstRunMonth = 0;
    int firstRunDay = 0;
    int firstRunYear = 0;
    int freezeHeldBack = 0;   // FREEZE BACKGROUND was on in the file, and this desktop cannot be copied
};

// The game's clock, which leaves out the pauses of the process; written by the play clock only.
struct PlayClockRecord {
    int started = 0;
    Tick lastPlatformTick = 0;   // the platform's tick count at the last read
    Tick lastPlayTick = 0;       // what that read gave
    Tick askedMs = 0;            // the game's own waits since then
};

// Data files that were there but could not be read: kept as they are, never written, for the run; written by the
// data-file reads.
struct DataFilesRecord {
    int optionsKept = 0;
    int highScoresKept = 0;
};

inline constexpr int highScoreCount = 10;

// The animation clocks of menu mode; written by the idle tick, live for the run.
struct MenuIdleRecord {
    Tick animationTick = 0;   // the last preview or roll step, shared by both screens
    Tick lampTick = 0;
    int lampFrame = 0;        // 0 to 3: the left lamp's picture, the right one's is 4 further
};

// How far the roll of the high-score list has gone; written by the roll and the screen's input, lives for the run.
struct HighScoreRollRecord {
    int revealHeight = 0;   // rows of the 150-pixel band already shown, growing upward from y 350
    int scrollOffset = 0;   // the row of the composed list at the band's top, 0 to 451
    int scrolling = 0;      // the band is full and the list moves up
};

// The cell the spinning preview of the ball page shows; written by the preview, lives for the run.
struct BallPreviewRecord {
    int frame = 0;
};

// The bounces' chance, apart from every other draw, so a tip or a filler drawn earlier cannot change a flight;
// seeded by start-up, drawn by the flight.
struct FlightRandomRecord {
    std::minstd_rand engine;
};

constexpr int helpTopicCount = 7;

// The screen the menu shows; one at a time. In play it keeps the page the menu reopens on.
enum class MenuPage {
    Title, Top, Games, Standard, PlayerName, Internet, Customize, Help, HelpTopic,
    NameEntry, Options, HighScores, GameOver, GameIntro, ScoreLimit, TwoPlayerNames, Ball,
};

// A box laid over the page, which the page's own screen draws and answers.
enum class MenuOverlay {
    None,
    HideKeyPrompt,   // over OPTIONS, until a key is typed
    ResetConfirm,    // "Are You Sure" of Reset, over HIGH SCORES
};

// What the menu window procedure still has to do with the message in hand.
enum class MenuAction {
    None,
    PassOn,   // a page left without taking the message: the page it opened gets it too
};

// The menu's page and pointer fields; written by the menu screens, and by play only through state/menu_state.h.
struct MenuRecord {
    MenuPage page = MenuPage::Title;
    MenuOverlay overlay = MenuOverlay::None;
    MenuAction pending = MenuAction::None;
    int helpTopic = 0;     // the topic HelpTopic shows, 0 to helpTopicCount - 1
    int optionsSized = 0;  // OPTIONS has sized the window since it opened
    int restoreBallImage = 1;
    int pointerX = 0, pointerY = 0;
    int subPointerX = 0, subPointerY = 0;
    int windowX = 0, windowY = 0;
    int linkHover = 0;
    int highScoreCategory = 1;   // the list the high-score screen shows first: 1 clock, 2 to 21, 3 consecutive
    int skipFirstDrag = 0;
    int ballSizeChanged = 0;
    int caretIndex = 0;
    int charWidth = 10;
};

// Device contexts, buffers and fonts; created by start-up, freed when the ball window is destroyed.
struct GdiRecord {
    platform::Dc composeDC = nullptr;
    platform::Bitmap composeBitmap = nullptr;
    platform::Dc underBallDC = nullptr;
    platform::Bitmap underBallBitmap = nullptr;
    platform::Dc ballStripDC = nullptr;
    platform::Dc ballImageDC = nullptr;
    platform::Bitmap ballImageBitmap = nullptr;
    platform::Bitmap scaledStripBitmap = nullptr;
    platform::Dc zoneBarVDC = nullptr;
    platform::Bitmap blueBarV = nullptr;
    platform::Bitmap redBarV = nullptr;
    platform::Dc zoneBarHDC = nullptr;
    platform::Bitmap redBarH = nullptr;
    platform::Dc workDC = nullptr;
    platform::Bitmap workBitmap = nullptr;
    platform::Dc digitsDC = nullptr;
    platform::Dc netSwishDC = nullptr;
    platform::Dc imageDC = nullptr;
    platform::Dc spriteDC = nullptr;
    platform::Bitmap netUnderBitmap = nullptr;
    platform::Dc netFrameDC = nullptr;
    platform::Bitmap netFrameBitmap = nullptr;
    platform::Dc netDC = nullptr;
    platform::Dc netMaskDC = nullptr;
    platform::Font headlineFont = nullptr;
    platform::Font scoreFont = nullptr;
    platform::Font smallFont = nullptr;
    platform::Font entryFont = nullptr;
};

// The pictures loaded at start-up (BACK.BMP and the other ball designs when first needed); freed when the ball
// window is destroyed.
struct BitmapsRecord {
    platform::Bitmap balls = nullptr;
    platform::Bitmap soccer = nullptr;
    platform::Bitmap marble = nullptr;
    platform::Bitmap beach = nullptr;
    platform::Bitmap baseball = nullptr;
    platform::Bitmap tennis = nullptr;
    platform::Bitmap eye = nullptr;
    platform::Bitmap earth = nullptr;
    platform::Bitmap happy = nullptr;
    platform::Bitmap net = nullptr;
    platform::Bitmap netMask = nullptr;
    platform::Bitmap netSwish = nullptr;
    platform::Bitmap netSwishMask = nullptr;
    platform::Bitmap digits = nullptr;
    platform::Bitmap message = nullptr;
    platform::Bitmap button1 = nullptr;
    platform::Bitmap button2 = nullptr;
    platform::Bitmap buttonRt = nullptr;
    platform::Bitmap buttonR2 = nullptr;
    platform::Bitmap buttonOv = nullptr;
    platform::Bitmap highScoreTitle = nullptr;
    platform::Bitmap arrow = nullptr;
    platform::Bitmap slider = nullptr;
    platform::Bitmap knob = nullptr;
    platform::Bitmap knobMask = nullptr;
    platform::Bitmap key = nullptr;
    platform::Bitmap smallLight = nullptr;
    platform::Bitmap lights = nullptr;
    platform::Bitmap backPicture = nullptr;
    int backPictureWidth = 0;
    int backPictureHeight = 0;
    int backPictureRead = 0;   // BACK.BMP has been looked for
};

extern ScreenRecord screen;
extern WindowsRecord windows;
extern BallRecord ball;
extern TrailRecord trail;
extern NetRecord net;
extern ZoneRecord zone;
extern PhysicsRecord physics;
extern SettingsRecord settings;
extern PlayerRecord players[2];
extern PlayerRecord editPlayer;
extern GameRecord game;
extern ModesRecord modes;
extern OptionsRecord options;
extern ShotRecord shot;
extern ComposeRecord compose;
extern FrameRecord frame;
extern TickerRecord ticker;
extern TickerRecord tickerFullScreen;   // the same ticker drawn into the full-screen ball window
extern MenuRecord menu;
extern GdiRecord gdi;
extern BitmapsRecord bitmaps;
extern OptionsFileRecord optionsFile;
extern DataFilesRecord dataFiles;
extern PlayClockRecord playClock;
// Index 0 is the best; equal scores stand oldest first. Filled at start-up, live for the run.
extern PlayerRecord clockHighScores[highScoreCount];         // 2 MIN CLOCK: points, higher is better
extern PlayerRecord gameTo21HighScores[highScoreCount];      // GAME TO 21: seconds, lower is better
extern PlayerRecord consecutiveHighScores[highScoreCount];   // CONSECUTIVE SHOTS: shots in a row, higher is better
extern MenuIdleRecord menuIdle;
extern HighScoreRollRecord highScoreRoll;
extern BallPreviewRecord ballPreview;
extern FlightRandomRecord flightRandom;

// Puts every record back to its value at process start, so that one process can run the game more than once.
void resetGameState();
