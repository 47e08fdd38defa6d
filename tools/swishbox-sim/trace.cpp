// The run as JSON lines, each with "t" in virtual ms since the start and "ev" naming the event.
#include "trace.h"

#include <string>

#include "game_state.h"
#include "json.h"

namespace trace {

namespace {

// The two windows by the part they play; any other by its title, a memory context as null.
std::string windowName(const std::string& title) {
    if (title == "Swishbox") return jsonString("ball");
    if (title == "Swishbox Net") return jsonString("net");
    // A bare null, not a quoted string, which is why callers pass the result to put and not to
    // putText.
    return title.empty() ? "null" : jsonString(title);
}

Fields startOf(std::uint32_t tick, const char* event) {
    Fields f;
    // The subtraction is taken modulo 2^32, so a tick counter that wraps during the run still
    // gives the right time: from 0xFFFFFF00 to 0x00000100 is 512 ms.
    put(f, "t", std::int64_t(std::uint32_t(tick - sim::config().startTick)));
    putText(f, "ev", event);
    return f;
}

// Lowest byte first, with the top byte dropped: 0x0080FF becomes [255,128,0].
std::string colour(std::uint32_t c) {
    return array({std::to_string(c & 0xFF), std::to_string((c >> 8) & 0xFF), std::to_string((c >> 16) & 0xFF)});
}

std::string windowLine(const sim::WindowEvent& e) {
    Fields f = startOf(e.tick, "window");
    put(f, "win", windowName(e.window));
    put(f, "x", e.x);
    put(f, "y", e.y);
    put(f, "w", e.width);
    put(f, "h", e.height);
    putFlag(f, "visible", e.visible);
    return object(f);
}

std::string textLine(const sim::TextEvent& e) {
    Fields f = startOf(e.tick, "text");
    put(f, "win", windowName(e.window));
    put(f, "x", e.x);
    put(f, "y", e.y);
    putText(f, "face", e.face);
    put(f, "height", e.height);
    put(f, "color", colour(e.colour));
    putText(f, "text", e.text);
    put(f, "ink", array({std::to_string(e.ink.left), std::to_string(e.ink.top), std::to_string(e.ink.right),
                         std::to_string(e.ink.bottom)}));
    return object(f);
}

std::string fileLine(const sim::FileEvent& e) {
    Fields f = startOf(e.tick, "file");
    putText(f, "name", e.name);
    putText(f, "op", e.write ? "write" : "read");
    put(f, "bytes", std::int64_t(e.bytes));
    return object(f);
}

std::string textOnlyLine(const sim::TextOnlyEvent& e, const char* event, const char* name) {
    Fields f = startOf(e.tick, event);
    putText(f, name, e.text);
    return object(f);
}

std::string soundLine(const sim::SoundEvent& e) {
    Fields f = startOf(e.tick, "sound");
    putText(f, "name", e.name);
    return object(f);
}

std::string messageBoxLine(const sim::MessageBoxEvent& e) {
    Fields f = startOf(e.tick, "messagebox");
    putText(f, "text", e.text);
    putText(f, "caption", e.caption);
    return object(f);
}

// The index counts within the list of the event's own kind, so kind has to choose the list before
// index means anything.
std::string eventLine(const sim::EventRef& ref) {
    const sim::Records& r = sim::records();
    switch (ref.kind) {
    case sim::EventKind::Sound: return soundLine(r.sounds[ref.index]);
    case sim::EventKind::Text: return textLine(r.texts[ref.index]);
    case sim::EventKind::Window: return windowLine(r.windows[ref.index]);
    case sim::EventKind::File: return fileLine(r.files[ref.index]);
    case sim::EventKind::Clipboard: return textOnlyLine(r.clipboard[ref.index], "clipboard", "text");
    case sim::EventKind::Url: return textOnlyLine(r.urls[ref.index], "url", "url");
    case sim::EventKind::MessageBox: return messageBoxLine(r.messageBoxes[ref.index]);
    }
    return {};
}

// A program stopped after its deadline has no exit code of its own.
std::string exitLine(const sim::RunResult& result, std::uint32_t endTick) {
    Fields f = startOf(endTick, "exit");
    put(f, "code", result.stopped ? std::string("null") : std::to_string(result.exitCode));
    // Written only for a stopped run; a line without this key means that the program ended by
    // itself.
    if (result.stopped) putFlag(f, "stopped", true);
    return object(f);
}

std::string stateLine(std::uint32_t endTick) {
    Fields f = startOf(endTick, "state");
    // The records are appended to the same object as "t" and "ev", so no record may use either of
    // those names.
    for (std::string& field : gameState()) f.push_back(std::move(field));
    return object(f);
}

// Borrowed from the caller of startTrace, which also closes it. It is null until then, so no line
// may be written earlier.
std::FILE* traceFile = nullptr;

// %s would end at a zero byte and a raw newline would split the record, but jsonString escapes
// both.
void writeLine(const std::string& line) { std::fprintf(traceFile, "%s\n", line.c_str()); }

void writeEvent(const sim::EventRef& ref) { writeLine(eventLine(ref)); }

}  // namespace

void startTrace(std::FILE* out, const std::filesystem::path& dataDir) {
    traceFile = out;
    // setvbuf has to come before any other use of the stream. With line buffering, each finished
    // line is passed on at once, so a run that breaks off keeps the lines before it.
    std::setvbuf(out, nullptr, _IOLBF, 1 << 16);
    Fields start = startOf(sim::config().startTick, "start");
    putText(start, "dataDir", dataDir.string());
    writeLine(object(start));
    // Registered after the start line is written, so that line comes first in the trace.
    sim::setRecordListener(writeEvent);
}

void finishTrace(const sim::RunResult& result) {
    // Detached first, so that no further event can land between or after the two closing lines.
    sim::setRecordListener(nullptr);
    // startOf subtracts the start tick again, so both closing lines carry the elapsed time: 8000
    // ms of running gives "t" 8000.
    std::uint32_t endTick = sim::config().startTick + sim::elapsedMs();
    writeLine(exitLine(result, endTick));
    writeLine(stateLine(endTick));
    std::fflush(traceFile);
}

}  // namespace trace
