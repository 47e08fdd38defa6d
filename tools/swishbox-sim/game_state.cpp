// The game's records as one JSON object, by their names in core/state.h.
#include "game_state.h"

#include <cstring>

#include "json.h"
#include "state/state.h"

namespace trace {

namespace {

std::string ballRecord() {
    const BallRecord& b = ball;
    Fields f;
    put(f, "windowX", b.windowX); put(f, "windowY", b.windowY); put(f, "prevWindowX", b.prevWindowX); put(f, "prevWindowY", b.prevWindowY);
    put(f, "diameter", b.diameter); put(f, "radius", b.radius); put(f, "grabOffset", b.grabOffset);
    putFloat(f, "x", b.x); putFloat(f, "y", b.y); putFloat(f, "launchX", b.launchX); putFloat(f, "launchY", b.launchY);
    putFloat(f, "launchVX", b.launchVX); putFloat(f, "launchVY", b.launchVY); putFloat(f, "vx", b.vx); putFloat(f, "vy", b.vy);
    put(f, "launchTickX", b.launchTickX); put(f, "launchTickY", b.launchTickY);
    putFloat(f, "elapsedX", b.elapsedX); putFloat(f, "elapsedY", b.elapsedY);
    put(f, "dragging", b.dragging); put(f, "atRest", b.atRest); put(f, "restRefreshArmed", b.restRefreshArmed); put(f, "nearNet", b.nearNet);
    put(f, "backspin", b.backspin); put(f, "spinFrame", b.spinFrame); putFloat(f, "lastSpinX", b.lastSpinX); put(f, "lastSpinTick", b.lastSpinTick);
    put(f, "releaseX", b.releaseX); put(f, "releaseY", b.releaseY); put(f, "kind", b.kind); put(f, "requestedDiameter", b.requestedDiameter);
    putFloat(f, "stepTime", b.stepTime); put(f, "lastStepX", b.lastStepX); put(f, "lastStepY", b.lastStepY);
    put(f, "bounceSoundCount", b.bounceSoundCount);
    return object(f);
}

std::string gameRecord() {
    Fields f;
    put(f, "type", game.type); put(f, "clockSeconds", game.clockSeconds); put(f, "lastClockTick", game.lastClockTick);
    put(f, "currentPlayer", game.currentPlayer); put(f, "targetScore", game.targetScore);
    put(f, "highScoreMade", game.highScoreMade); put(f, "overPending", game.overPending);
    return object(f);
}

std::string playerRecord(const PlayerRecord& player) {
    Fields f;
    putText(f, "name", std::string_view(player.name, strnlen(player.name, sizeof player.name)));
    put(f, "score", player.score); put(f, "red", player.red); put(f, "green", player.green); put(f, "blue", player.blue);
    return object(f);
}

std::string optionsRecord() {
    Fields f;
    put(f, "sound", options.sound); put(f, "askName", options.askName); putText(f, "hideKey", std::string(1, options.hideKey));
    put(f, "backgroundPicture", options.backgroundPicture); put(f, "freezeBackground", options.freezeBackground);
    put(f, "showShotZone", options.showShotZone); put(f, "showMessage", options.showMessage);
    return object(f);
}

std::string modesRecord() {
    Fields f;
    put(f, "menu", modes.menu); put(f, "hidden", modes.hidden); put(f, "hiddenForOtherProgram", modes.hiddenForOtherProgram); put(f, "fullScreen", modes.fullScreen);
    return object(f);
}

std::string zoneRecord() {
    Fields f;
    put(f, "top", zone.top); put(f, "limitX", zone.limitX); put(f, "threePointX", zone.threePointX); put(f, "lineWidth", zone.lineWidth);
    return object(f);
}

std::string netRecord() {
    Fields f;
    put(f, "width", net.width); put(f, "height", net.height); put(f, "elevation", net.elevation); put(f, "left", net.left); put(f, "top", net.top);
    std::vector<std::string> contacts, frames;
    for (const ContactPoint& point : net.contact) {
        Fields c;
        put(c, "x", point.x); put(c, "height", point.height);
        contacts.push_back(object(c));
    }
    for (int frame : net.swishFrames) frames.push_back(std::to_string(frame));
    put(f, "contact", array(contacts)); put(f, "swishFrames", array(frames));
    return object(f);
}

std::string setting(const Setting& s) {
    Fields f;
    putFloat(f, "def", s.def); putFloat(f, "cur", s.cur); putFloat(f, "max", s.max); putFloat(f, "min", s.min);
    return object(f);
}

std::string settingsRecord() {
    Fields f;
    put(f, "maxSpeed", setting(settings.maxSpeed)); put(f, "ballSize", setting(settings.ballSize)); put(f, "gravity", setting(settings.gravity));
    put(f, "wind", setting(settings.wind)); put(f, "netHeight", setting(settings.netHeight)); put(f, "shotZone", setting(settings.shotZone));
    put(f, "mouseSensitivity", setting(settings.mouseSensitivity));
    return object(f);
}

std::string physicsRecord() {
    Fields f;
    putFloat(f, "gravity", physics.gravity); putFloat(f, "drag", physics.drag); putFloat(f, "wind", physics.wind);
    putFloat(f, "throwFactor", physics.throwFactor);
    return object(f);
}

std::string shotRecord() {
    Fields f;
    put(f, "touched", shot.touched); put(f, "scored", shot.scored); put(f, "underWay", shot.underWay);
    put(f, "backInZone", shot.backInZone);
    return object(f);
}

std::string menuRecord() {
    const MenuRecord& m = menu;
    Fields f;
    put(f, "titleShown", m.titleShown); put(f, "topPage", m.topPage); put(f, "gamesPage", m.gamesPage); put(f, "standardPage", m.standardPage);
    put(f, "playerNamePage", m.playerNamePage); put(f, "internetPage", m.internetPage); put(f, "customizePage", m.customizePage);
    put(f, "helpPage", m.helpPage);
    std::vector<std::string> topics;
    for (int topic : m.helpTopic) topics.push_back(std::to_string(topic));
    put(f, "helpTopic", array(topics));
    put(f, "nameEntry", m.nameEntry); put(f, "optionsPage", m.optionsPage); put(f, "highScorePage", m.highScorePage); put(f, "gameIntro", m.gameIntro);
    put(f, "scoreLimitPage", m.scoreLimitPage); put(f, "twoPlayerNamesPage", m.twoPlayerNamesPage); put(f, "ballPage", m.ballPage);
    put(f, "restoreBallImage", m.restoreBallImage); put(f, "pointerX", m.pointerX); put(f, "pointerY", m.pointerY);
    put(f, "subPointerX", m.subPointerX); put(f, "subPointerY", m.subPointerY); put(f, "windowX", m.windowX); put(f, "windowY", m.windowY);
    put(f, "linkHover", m.linkHover); put(f, "skipFirstDrag", m.skipFirstDrag); put(f, "ballSizeChanged", m.ballSizeChanged);
    put(f, "caretIndex", m.caretIndex); put(f, "charWidth", m.charWidth);
    return object(f);
}

}  // namespace

Fields gameState() {
    Fields f;
    put(f, "ball", ballRecord()); put(f, "game", gameRecord());
    put(f, "players", array({playerRecord(players[0]), playerRecord(players[1])}));
    put(f, "options", optionsRecord()); put(f, "modes", modesRecord()); put(f, "zone", zoneRecord()); put(f, "net", netRecord());
    put(f, "settings", settingsRecord()); put(f, "physics", physicsRecord()); put(f, "shot", shotRecord()); put(f, "menu", menuRecord());
    return f;
}

}  // namespace trace
