// The game's records as one JSON object, by their names in state/state.h.
#include "game_state.h"

#include <cstring>

#include "json.h"
#include "state/state.h"

namespace trace {

namespace {

// Each record is taken apart whole by a structured binding, so a field added to it stops this file from building
// until the trace names it too.

void add(Fields& f, std::string_view name, int value) { put(f, name, value); }
// Widening to 64 bits keeps a tick count above int's range, such as 3000000000, from being traced
// as a negative number.
void add(Fields& f, std::string_view name, Tick value) { put(f, name, std::int64_t(value)); }
// A double converts equally well to each of these three parameter types, so a field of that type
// makes the call ambiguous and needs an overload of its own.
void add(Fields& f, std::string_view name, float value) { putFloat(f, name, value); }

std::string ballRecord() {
    // The names bind by position, not by spelling, so they must stay in the order the record
    // declares its fields. The build checks only how many there are: two fields of one type
    // swapped in the record would compile and be traced under each other's names. The binding is a
    // reference, so nothing is copied.
    const auto& [windowX, windowY, prevWindowX, prevWindowY, diameter, radius, grabOffset, x, y, launchX, launchY,
                 launchVX, launchVY, vx, vy, launchTickX, launchTickY, elapsedX, elapsedY, dragging, atRest,
                 restRefreshArmed, nearNet, backspin, spinFrame, lastSpinX, lastSpinTick, releaseX, releaseY, kind,
                 requestedDiameter, stepTime, lastStepX, lastStepY, bounceSoundCount] = ball;
    Fields f;
    add(f, "windowX", windowX); add(f, "windowY", windowY); add(f, "prevWindowX", prevWindowX); add(f, "prevWindowY", prevWindowY);
    add(f, "diameter", diameter); add(f, "radius", radius); add(f, "grabOffset", grabOffset);
    add(f, "x", x); add(f, "y", y); add(f, "launchX", launchX); add(f, "launchY", launchY);
    add(f, "launchVX", launchVX); add(f, "launchVY", launchVY); add(f, "vx", vx); add(f, "vy", vy);
    add(f, "launchTickX", launchTickX); add(f, "launchTickY", launchTickY);
    add(f, "elapsedX", elapsedX); add(f, "elapsedY", elapsedY);
    // A bool has no overload of its own and promotes to int, so a flag is traced as 0 or 1 rather
    // than as false or true.
    add(f, "dragging", dragging); add(f, "atRest", atRest); add(f, "restRefreshArmed", restRefreshArmed); add(f, "nearNet", nearNet);
    add(f, "backspin", backspin); add(f, "spinFrame", spinFrame); add(f, "lastSpinX", lastSpinX); add(f, "lastSpinTick", lastSpinTick);
    add(f, "releaseX", releaseX); add(f, "releaseY", releaseY); add(f, "kind", kind); add(f, "requestedDiameter", requestedDiameter);
    add(f, "stepTime", stepTime); add(f, "lastStepX", lastStepX); add(f, "lastStepY", lastStepY);
    // The binding forces a new field to be named above, but not to be written here. Each one still
    // needs its own add, or it is missing from the trace without an error.
    add(f, "bounceSoundCount", bounceSoundCount);
    return object(f);
}

std::string gameRecord() {
    const auto& [type, clockSeconds, lastClockTick, currentPlayer, targetScore, highScoreMade, overPending] = game;
    Fields f;
    add(f, "type", type); add(f, "clockSeconds", clockSeconds); add(f, "lastClockTick", lastClockTick);
    add(f, "currentPlayer", currentPlayer); add(f, "targetScore", targetScore);
    add(f, "highScoreMade", highScoreMade); add(f, "overPending", overPending);
    return object(f);
}

// Takes its record as a parameter, where most of the others read a global, because gameState()
// calls it once for each of two players.
std::string playerRecord(const PlayerRecord& player) {
    const auto& [name, score, red, green, blue] = player;
    Fields f;
    // The length stops at the first zero byte or at the end of the array, so a name that fills the
    // array with no terminator is not read past its end. With "Ann" stored, three characters are
    // traced and the bytes after them are left out. The bound holds only while name is an array in
    // the record: for a pointer, sizeof would give the pointer's size.
    putText(f, "name", std::string_view(name, strnlen(name, sizeof name)));
    add(f, "score", score); add(f, "red", red); add(f, "green", green); add(f, "blue", blue);
    return object(f);
}

std::string optionsRecord() {
    const auto& [sound, askName, hideKey, backgroundPicture, freezeBackground, showShotZone, showMessage] = options;
    Fields f;
    // The key becomes a string of length one so that it is traced as a character; add would
    // promote a char to int and give its code, 65 for 'A'. A zero key still makes a string of
    // length one, not an empty one.
    add(f, "sound", sound); add(f, "askName", askName); putText(f, "hideKey", std::string(1, hideKey));
    add(f, "backgroundPicture", backgroundPicture); add(f, "freezeBackground", freezeBackground);
    add(f, "showShotZone", showShotZone); add(f, "showMessage", showMessage);
    return object(f);
}

std::string modesRecord() {
    const auto& [menu, hidden, hiddenForOtherProgram, fullScreen] = modes;
    Fields f;
    add(f, "menu", menu); add(f, "hidden", hidden); add(f, "hiddenForOtherProgram", hiddenForOtherProgram); add(f, "fullScreen", fullScreen);
    return object(f);
}

std::string zoneRecord() {
    const auto& [top, limitX, threePointX, lineWidth] = zone;
    Fields f;
    add(f, "top", top); add(f, "limitX", limitX); add(f, "threePointX", threePointX); add(f, "lineWidth", lineWidth);
    return object(f);
}

std::string netRecord() {
    const auto& [width, height, elevation, left, top, contact, swishFrames] = net;
    Fields f;
    add(f, "width", width); add(f, "height", height); add(f, "elevation", elevation); add(f, "left", left); add(f, "top", top);
    std::vector<std::string> contacts, frames;
    for (const ContactPoint& point : contact) {
        // Called pointHeight here so that it doesn't hide the net's own height, though its key in
        // the trace is still "height".
        const auto& [x, pointHeight] = point;
        Fields c;
        add(c, "x", x); add(c, "height", pointHeight);
        contacts.push_back(object(c));
    }
    // These elements are bare digits, so the array holds JSON numbers, while the contacts are
    // objects already turned into text. Both lists keep the order of the net's own arrays, and an
    // element's index in the trace is its index there.
    for (int frame : swishFrames) frames.push_back(std::to_string(frame));
    put(f, "contact", array(contacts)); put(f, "swishFrames", array(frames));
    return object(f);
}

std::string setting(const Setting& s) {
    // The maximum comes before the minimum in this record. Both are bound by position, so
    // reversing them here would swap the limits in the trace.
    const auto& [def, cur, max, min] = s;
    Fields f;
    add(f, "def", def); add(f, "cur", cur); add(f, "max", max); add(f, "min", min);
    return object(f);
}

std::string settingsRecord() {
    const auto& [maxSpeed, ballSize, gravity, wind, netHeight, shotZone, mouseSensitivity] = settings;
    Fields f;
    put(f, "maxSpeed", setting(maxSpeed)); put(f, "ballSize", setting(ballSize)); put(f, "gravity", setting(gravity));
    put(f, "wind", setting(wind)); put(f, "netHeight", setting(netHeight)); put(f, "shotZone", setting(shotZone));
    put(f, "mouseSensitivity", setting(mouseSensitivity));
    return object(f);
}

std::string physicsRecord() {
    const auto& [gravity, drag, wind, throwFactor] = physics;
    Fields f;
    add(f, "gravity", gravity); add(f, "drag", drag); add(f, "wind", wind); add(f, "throwFactor", throwFactor);
    return object(f);
}

std::string shotRecord() {
    const auto& [touched, scored, underWay, backInZone] = shot;
    Fields f;
    add(f, "touched", touched); add(f, "scored", scored); add(f, "underWay", underWay); add(f, "backInZone", backInZone);
    return object(f);
}

// Switches without a default, so that a value added to an enum stops this file from building too.
std::string_view pageName(MenuPage page) {
    using enum MenuPage;
    // A new page needs its case here, with a string spelled like the enumerator, since that string
    // is what the trace shows.
    switch (page) {
    case Title: return "Title";
    case Top: return "Top";
    case Games: return "Games";
    case Standard: return "Standard";
    case PlayerName: return "PlayerName";
    case Internet: return "Internet";
    case Customize: return "Customize";
    case Help: return "Help";
    case HelpTopic: return "HelpTopic";
    case NameEntry: return "NameEntry";
    case Options: return "Options";
    case HighScores: return "HighScores";
    case GameOver: return "GameOver";
    case GameIntro: return "GameIntro";
    case ScoreLimit: return "ScoreLimit";
    case TwoPlayerNames: return "TwoPlayerNames";
    case Ball: return "Ball";
    }
    // Reached only when the value matches no enumerator, such as a number cast to MenuPage. The
    // trace then shows "?" and the function still returns a value.
    return "?";
}

std::string_view overlayName(MenuOverlay overlay) {
    switch (overlay) {
    case MenuOverlay::None: return "None";
    case MenuOverlay::HideKeyPrompt: return "HideKeyPrompt";
    case MenuOverlay::ResetConfirm: return "ResetConfirm";
    }
    return "?";
}

std::string_view actionName(MenuAction action) {
    switch (action) {
    case MenuAction::None: return "None";
    case MenuAction::PassOn: return "PassOn";
    }
    return "?";
}

std::string menuRecord() {
    const auto& [page, overlay, pending, helpTopic, optionsSized, restoreBallImage, pointerX, pointerY, subPointerX,
                 subPointerY, windowX, windowY, linkHover, highScoreCategory, skipFirstDrag, ballSizeChanged,
                 caretIndex, charWidth] = menu;
    Fields f;
    // The three enums are written as names, so renumbering their values leaves the trace as it
    // was, while renaming a string above changes it.
    putText(f, "page", pageName(page)); putText(f, "overlay", overlayName(overlay)); putText(f, "pending", actionName(pending));
    add(f, "helpTopic", helpTopic); add(f, "optionsSized", optionsSized);
    add(f, "restoreBallImage", restoreBallImage); add(f, "pointerX", pointerX); add(f, "pointerY", pointerY);
    // The ball record has windowX and windowY too. The keys don't clash, because each record
    // becomes a nested object of its own.
    add(f, "subPointerX", subPointerX); add(f, "subPointerY", subPointerY); add(f, "windowX", windowX); add(f, "windowY", windowY);
    add(f, "linkHover", linkHover); add(f, "highScoreCategory", highScoreCategory);
    add(f, "skipFirstDrag", skipFirstDrag); add(f, "ballSizeChanged", ballSizeChanged);
    add(f, "caretIndex", caretIndex); add(f, "charWidth", charWidth);
    return object(f);
}

}  // namespace

// Returns the fields still open rather than as finished text, so a caller can put more beside them
// before closing the object. The records are read from the globals one after another, so the state
// must not change during the call, or the parts would belong to different moments.
Fields gameState() {
    Fields f;
    put(f, "ball", ballRecord()); put(f, "game", gameRecord());
    // The players are picked by index, so the build would not notice a longer array: a third
    // player has to be added here by hand.
    put(f, "players", array({playerRecord(players[0]), playerRecord(players[1])}));
    put(f, "options", optionsRecord()); put(f, "modes", modesRecord()); put(f, "zone", zoneRecord()); put(f, "net", netRecord());
    // A whole new record is not caught by the bindings either. It appears in the trace only once
    // it has its own function and a put here.
    put(f, "settings", settingsRecord()); put(f, "physics", physicsRecord()); put(f, "shot", shotRecord()); put(f, "menu", menuRecord());
    return f;
}

}  // namespace trace
