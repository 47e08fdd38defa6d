// The input script's parser: one command a line, times in virtual ms, # to the end of the line a comment.
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/sim/simulator.h"

namespace sim {

namespace {

constexpr int dragFrameMs = 15;
// A drag makes one event a frame, so a longer one would only be a way to fill the memory.
constexpr std::uint32_t longestDragMs = 60000;

// Where the script stands while it is read: its time and where it has put the pointer.
struct Reader {
    Script& script;
    ScriptError& error;
    int line = 0;
    std::uint32_t now = 0;
    int cursorX = 0, cursorY = 0;
    bool shift = false;
};

bool fail(Reader& reader, const std::string& message) {
    reader.error = {reader.line, message};
    return false;
}

// The script's times are 32-bit ms like the clock's, and must not wrap round to the start.
bool timeLeft(Reader& reader, std::uint32_t ms) {
    return ms <= std::numeric_limits<std::uint32_t>::max() - reader.now || fail(reader, "the script runs past 4294967295 ms");
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::istringstream stream{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool toInt(const std::string& word, int& value) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

bool toDuration(const std::string& word, std::uint32_t& value) {
    int number = 0;
    if (!toInt(word, number) || number < 0) return false;
    value = std::uint32_t(number);
    return true;
}

ScriptEvent& add(Reader& reader, ScriptAction action) {
    ScriptEvent event;
    event.atMs = reader.now;
    event.action = action;
    reader.script.events.push_back(event);
    return reader.script.events.back();
}

void addMove(Reader& reader, int x, int y) {
    ScriptEvent& event = add(reader, ScriptAction::MouseMove);
    event.x = x;
    event.y = y;
    reader.cursorX = x;
    reader.cursorY = y;
}

// The left button held from the start to the end, one pointer move per frame on the straight line.
void addDrag(Reader& reader, int x, int y, std::uint32_t ms) {
    int fromX = reader.cursorX, fromY = reader.cursorY;
    std::uint32_t start = reader.now;
    add(reader, ScriptAction::ButtonDown);
    std::uint32_t step = 0;
    do {
        step = std::min(step + dragFrameMs, ms);
        reader.now = start + step;
        double part = ms ? double(step) / ms : 1.0;
        // In double: the distance between two ints need not fit one. The part of it is cut toward zero.
        int atX = int(fromX + std::trunc((double(x) - fromX) * part));
        int atY = int(fromY + std::trunc((double(y) - fromY) * part));
        addMove(reader, atX, atY);
    } while (step < ms);
    add(reader, ScriptAction::ButtonUp);
}

bool readButton(Reader& reader, const std::vector<std::string>& words, bool down) {
    if (words.size() != 2 || (words[1] != "left" && words[1] != "right")) return fail(reader, words[0] + " takes left or right");
    add(reader, down ? ScriptAction::ButtonDown : ScriptAction::ButtonUp).right = words[1] == "right";
    return true;
}

bool readType(Reader& reader, std::string_view text) {
    if (text.empty()) return fail(reader, "type takes a text");
    for (char character : text) {
        platform::WParam key = 0;
        bool shift = false;
        if (!keyOfCharacter(character, key, shift)) return fail(reader, std::string("no key types '") + character + "'");
        ScriptEvent& event = add(reader, ScriptAction::KeyDown);
        event.key = key;
        event.shift = shift;
    }
    return true;
}

bool readPointer(Reader& reader, const std::vector<std::string>& words) {
    int x = 0, y = 0;
    std::uint32_t ms = 0;
    bool drag = words[0] == "drag";
    if (words.size() != (drag ? 4u : 3u) || !toInt(words[1], x) || !toInt(words[2], y) || (drag && !toDuration(words[3], ms)))
        return fail(reader, drag ? "drag takes X Y MS" : "move takes X Y");
    if (!drag) {
        addMove(reader, x, y);
        return true;
    }
    if (ms > longestDragMs) return fail(reader, "a drag lasts at most " + std::to_string(longestDragMs) + " ms");
    if (!timeLeft(reader, ms)) return false;
    addDrag(reader, x, y, ms);
    return true;
}

bool readCommand(Reader& reader, const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "move" || command == "drag") return readPointer(reader, words);
    if (command == "down" || command == "up") return readButton(reader, words, command == "down");
    if (command == "wait") {
        std::uint32_t ms = 0;
        if (words.size() != 2 || !toDuration(words[1], ms)) return fail(reader, "wait takes MS");
        if (!timeLeft(reader, ms)) return false;
        reader.now += ms;
        return true;
    }
    if (command == "stop") {
        std::uint32_t ms = 0;
        if (words.size() != 2 || !toDuration(words[1], ms)) return fail(reader, "stop takes MS");
        if (!timeLeft(reader, ms)) return false;
        add(reader, ScriptAction::Stop).ms = ms;
        reader.now += ms;
        return true;
    }
    if (command == "key") {
        platform::WParam key = 0;
        if (words.size() != 2 || !keyOfName(words[1], key)) return fail(reader, "key takes a key name, a letter or a digit");
        ScriptEvent& event = add(reader, ScriptAction::KeyDown);
        event.key = key;
        event.shift = reader.shift;
        return true;
    }
    if (command == "shift") {
        if (words.size() != 2 || (words[1] != "down" && words[1] != "up")) return fail(reader, "shift takes down or up");
        reader.shift = words[1] == "down";
        add(reader, ScriptAction::Shift).shift = reader.shift;
        return true;
    }
    if (command == "shot") {
        if (words.size() != 2) return fail(reader, "shot takes a file name");
        add(reader, ScriptAction::Shot).file = words[1];
        return true;
    }
    if (command == "type") return fail(reader, "type takes a text");
    return fail(reader, "unknown command '" + command + "'");
}

// `type` takes the rest of its line as it stands, # included, so that any text can be typed.
bool readLine(Reader& reader, std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return true;
    std::string_view body = line.substr(start);
    if (body.starts_with("type ") || body.starts_with("type\t")) return readType(reader, body.substr(5));
    std::vector<std::string> words = wordsOf(body.substr(0, body.find('#')));
    return words.empty() || readCommand(reader, words);
}

}  // namespace

bool parseScript(std::string_view text, Script& script, ScriptError& error) {
    script = {};
    error = {};
    Reader reader{script, error};
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++reader.line;
        if (!readLine(reader, line)) return false;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    script.endMs = reader.now;
    return true;
}

}  // namespace sim
