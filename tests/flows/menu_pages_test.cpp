// The menu walked from the title to QUIT: every list page and help topic, the row clicks, the site pages, the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "files/options_file.h"
#include "tests/flows/flow_run.h"

namespace flows {
namespace {

// Plays one scripted walk through the menu and checks its trace from several sides: the pages
// drawn, the rows lit and clicked, the addresses opened and the way the program ends. The expected
// pages are tables of a window size and some labels, matched in order against the ball window's
// moves and the texts drawn at the same time. Most tests share a single run that is made on first
// use, so they must only read it; the test without installed pages makes its own.
constexpr int untilMs = 60000;
// A row counts as chosen when its text is drawn in exactly this colour; highlights() relies on it.
constexpr int highlightRed = 224, highlightGreen = 118, highlightBlue = 137;

// The space in the path is deliberate test data: the opened address must show it as %20.
constexpr const char* installedPages = "/opt/swishbox games/site";

// Both statics are set up once, so the driver runs a single time for the tests that call this. The
// folder is declared first because the run needs its path, and it is therefore also destroyed
// last.
const FlowRun& menuRun() {
    static support::TestFolder folder;
    static const FlowRun run = runFlow("menu_pages", folder.path, {untilMs, {}, installedPages});
    return run;
}

// A text with the exact position at which it must be drawn.
struct Label {
    const char* text;
    int x, y;
};

// The labels are a required subset: a page may draw more texts than those listed and still match.
struct Page {
    const char* name;
    int width, height;
    std::vector<Label> labels;
};

// Its name also marks the pages that set the menu's place in the walk test.
const Page topPage{"top", 160, 300, {{"GAMES", 50, 20}, {"OPTIONS", 50, 60}, {"QUIT", 50, 220}, {"RESUME", 50, 260}}};
const Page gamesPage{
    "GAMES", 175, 175, {{"STANDARD", 50, 20}, {"2 PLAYER", 50, 60}, {"CUSTOMIZE", 50, 100}, {"LAST MENU", 50, 140}}};
const Page standardPage{
    "STANDARD",
    220,
    175,
    {{"2 MIN CLOCK", 50, 20}, {"CONSECUTIVE SHOTS", 50, 60}, {"GAME TO 21", 50, 100}, {"LAST MENU", 50, 140}}};
// The row at y 100 is left out because its text depends on the site the build names; visitLabel()
// reads it from the trace instead.
const Page internetPage{"INTERNET",
                        310,
                        255,
                        {{"TOP WORLD WIDE HIGH SCORES", 50, 20},
                         {"TRANSFER YOUR HIGH SCORES", 50, 140},
                         {"CONTACT US (HAVE A SUGGESTION)", 50, 180},
                         {"LAST MENU", 50, 220}}};
const Page helpPage{"HELP MENU",
                    305,
                    300,
                    {{"HELP MENU", 20, 10},
                     {"How do I play Swishbox?", 10, 50},
                     {"Explain the SHOT ZONE", 10, 200},
                     {"ABOUT SWISHBOX", 10, 225},
                     {"OK", 143, 265}}};

// Only the first and last lines of a help text are compared, which tells the topics apart and
// shows that the text was drawn to its end. All topics share one window size and one OK button.
Page topic(const char* name, Label first, Label last) { return {name, 305, 300, {first, last, {"OK", 143, 265}}}; }

// In the order the script shows them; each page stands where the last top page put the menu.
std::vector<Page> walk() {
    // Repeated pages are separate steps: going from STANDARD back to the top passes through GAMES
    // again, and the two top pages at the end need two window moves.
    return {
        topPage,
        gamesPage,
        standardPage,
        gamesPage,
        topPage,
        internetPage,
        topPage,
        helpPage,
        topic("how to play", {"Swishbox is a Basketball shooting", 7, 5}, {"list. GOOD LUCK!", 7, 243}),
        helpPage,
        topic("shot tips", {"There are several things you can", 7, 5}, {"5. Practice, practice practice!", 7, 221}),
        helpPage,
        topic("internet", {"If one of your high scores in any ", 7, 5}, {"the INTERNET menu. ", 7, 103}),
        helpPage,
        topic("options", {"The OPTIONS menu choice allows", 7, 5}, {"direction.", 7, 201}),
        helpPage,
        topic("desktop", {"Swishbox supports any setting of", 7, 5}, {"will appear where you right clicked.", 7, 229}),
        helpPage,
        topic("shot zone", {"You can find the shot zones by ", 7, 5}, {"were behind.", 7, 145}),
        helpPage,
        topic("about", {"Swishbox", 10, 10}, {" 3.07", 179, 20}),
        helpPage,
        topPage,
        topPage};
}

// The size is compared first, which spares the search through all texts for most moves. The texts
// must carry the same time as the move, so a page painted at another moment does not count.
bool shows(const FlowRun& run, const WindowMove& move, const Page& page) {
    if (move.width != page.width || move.height != page.height) return false;
    const std::vector<TextDrawn> drawn = textsAt(run, move.t);
    return std::all_of(page.labels.begin(), page.labels.end(),
                       [&](const Label& label) { return hasText(drawn, label.text, label.x, label.y); });
}

TEST(MenuPages, EachPageOfTheWalkIsDrawnWithItsRowsAtItsSizeWhereTheTopPagePutTheMenu) {
    const FlowRun& run = menuRun();
    const std::vector<WindowMove> moves = run.windows("ball");
    auto next = moves.begin();
    WindowMove menuPlace;
    for (const Page& page : walk()) {
        // The search goes on from the previous match, so pages must appear in order, while moves
        // that fit no expected page are skipped.
        next = std::find_if(next, moves.end(), [&](const WindowMove& move) { return shows(run, move, page); });
        ASSERT_NE(next, moves.end()) << "the " << page.name << " page is not drawn next";
        // The walk begins with a top page, so the place is set before another page is compared
        // with it. For a top page itself the two checks below hold trivially.
        if (std::string_view(page.name) == topPage.name) menuPlace = *next;
        EXPECT_EQ(next->x, menuPlace.x) << page.name << " at " << next->t;
        EXPECT_EQ(next->y, menuPlace.y) << page.name << " at " << next->t;
        // Stepping past the match keeps one window move from serving two equal pages in a row.
        ++next;
    }
}

// Keeps the order of drawing, which the tests use as the order in which rows were chosen.
std::vector<TextDrawn> highlights(const FlowRun& run) {
    std::vector<TextDrawn> found;
    for (const TextDrawn& text : run.texts())
        if (text.red == highlightRed && text.green == highlightGreen && text.blue == highlightBlue)
            found.push_back(text);
    return found;
}

// Finds the row by its place and its first word, since the rest varies with the build. An empty
// result means that the row was never drawn.
std::string visitLabel(const FlowRun& run) {
    for (const TextDrawn& text : run.texts())
        if (text.x == 50 && text.y == 100 && text.text.starts_with("VISIT ")) return text.text;
    return {};
}

TEST(MenuPages, EveryRowChosenLightsUpAndClicksOnce) {
    const FlowRun& run = menuRun();
    // LAST MENU stands twice in a row because leaving STANDARD leads to GAMES, and only the second
    // click leads to the top page.
    const std::vector<std::string> chosen = {"GAMES",
                                             "STANDARD",
                                             "LAST MENU",
                                             "LAST MENU",
                                             "INTERNET",
                                             "TOP WORLD WIDE HIGH SCORES",
                                             visitLabel(run),
                                             "TRANSFER YOUR HIGH SCORES",
                                             "CONTACT US (HAVE A SUGGESTION)",
                                             "LAST MENU",
                                             "HELP",
                                             "RESUME",
                                             "QUIT"};
    std::vector<std::string> lit;
    std::vector<int> litAt, clicks;
    for (const TextDrawn& text : highlights(run)) {
        lit.push_back(text.text);
        litAt.push_back(text.t);
    }
    for (const Played& sound : run.sounds())
        if (sound.name == "BUTTON") clicks.push_back(sound.t);
    EXPECT_EQ(lit, chosen);
    // Comparing whole lists of times checks both count and moment: a missing, extra or late click
    // makes them differ.
    EXPECT_EQ(clicks, litAt) << "one BUTTON sound with each row chosen, none for the help links and OK buttons";
}

std::string capitals(std::string text) {
    // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(MenuPages, TheInternetRowsOpenTheSitePagesAndTheTransferFillsTheClipboard) {
    const FlowRun& run = menuRun();
    const std::vector<std::string> urls = run.urls();
    // The count must stop the test here, because the lines below index all four addresses.
    ASSERT_EQ(urls.size(), 4u);
    const std::string page = "HighScor.htm";
    ASSERT_TRUE(urls[0].ends_with(page)) << urls[0];
    // Cutting the known page name off the first address leaves the base with its closing slash,
    // against which the other addresses are compared.
    const std::string base = urls[0].substr(0, urls[0].size() - page.size());
    const std::string configured = SWISHBOX_SITE_URL;
    if (configured.empty()) {
        EXPECT_EQ(base, "file:///opt/swishbox%20games/site/");
        EXPECT_EQ(urls[1], base + "index.html");
        EXPECT_EQ(visitLabel(run), "VISIT SWISHBOX HOME");
    } else {
        // Closing slashes are stripped from the configured address and exactly one is added, so it
        // matches with or without them, and only at the end of a path part.
        EXPECT_TRUE(base.starts_with(configured.substr(0, configured.find_last_not_of('/') + 1) + "/")) << base;
        // With a web site the home page is the bare folder, so its address lacks the slash that
        // the base ends with.
        EXPECT_EQ(urls[1] + "/", base);
        // The host starts after the three characters of "://" and runs to the next slash, or to
        // the end when there is none.
        const std::string host = configured.substr(configured.find("://") + 3);
        EXPECT_EQ(visitLabel(run), "VISIT " + capitals(host.substr(0, host.find('/'))));
    }
    EXPECT_EQ(urls[2], base + "Transfer.htm");
    EXPECT_EQ(urls[3], base + "FeedTop.htm");

    const std::vector<const Json*> clipboard = run.named("clipboard");
    // urls() drops the times, so the events themselves are needed to compare moments; index 2 is
    // the transfer page.
    const std::vector<const Json*> opened = run.named("url");
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ((*clipboard[0])["t"].integer(), (*opened[2])["t"].integer()) << "the transfer text goes with its page";
    EXPECT_FALSE((*clipboard[0])["text"].text.empty());
}

TEST(MenuPages, WithoutInstalledPagesOrAWebSiteTheRowsOpenNothingYetTheTransferFillsTheClipboard) {
    // The macro is a string literal, so its first character is zero only when the build names no
    // site.
    if (*SWISHBOX_SITE_URL) GTEST_SKIP() << "this build names a web site";
    support::TestFolder folder;
    // An empty site leaves the --site option out of the command. The separate folder keeps this
    // run's files away from the shared one.
    const FlowRun run = runFlow("menu_pages", folder.path, {untilMs, {}, ""});
    EXPECT_TRUE(run.urls().empty());
    EXPECT_EQ(run.named("clipboard").size(), 1u);
    EXPECT_EQ(visitLabel(run), "VISIT SWISHBOX HOME");
}

TEST(MenuPages, ResumePlaysOnAndQuitSavesTheOptionsAndEndsTheProgram) {
    const FlowRun& run = menuRun();
    const std::vector<TextDrawn> lit = highlights(run);
    ASSERT_GE(lit.size(), 2u);
    // RESUME and QUIT are the last two rows chosen in the walk, so they are taken from the end of
    // the list.
    const int resumed = lit[lit.size() - 2].t, quit = lit.back().t;
    const std::vector<WindowMove> moves = run.windows("ball");
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [&](const WindowMove& m) {
        return m.t > resumed && m.t < quit && m.width == 1024 && m.height == 738;
    })) << "play over the whole work area between RESUME and QUIT";

    // The last complete write wins; if there was none, -1 stays and fails the comparison with the
    // time of QUIT.
    int saved = -1;
    for (const Json* file : run.named("file"))
        if ((*file)["name"].text == "Options.dat" && (*file)["op"].text == "write" && (*file)["bytes"].integer() == optionsFileSize)
            saved = (*file)["t"].integer();
    EXPECT_GE(saved, quit);
    EXPECT_EQ(run.driverStatus, 0);
    // A missing exit event would also read as code 0, so the kind is checked to prove that the
    // event exists.
    EXPECT_EQ(run.exit()["code"].kind, Json::Kind::Number);
    EXPECT_EQ(run.exit()["code"].integer(), 0);
    EXPECT_LT(run.exit()["t"].integer(), quit + 1000) << "the program ends on QUIT, not at the run's deadline";
    EXPECT_FALSE(moves.back().visible);
    const std::string options = run.dataFile("Options.dat");
    EXPECT_EQ(options.size(), std::size_t(optionsFileSize));
    EXPECT_EQ(options.substr(0, 5), " 3.07");
}

}  // namespace
}  // namespace flows
