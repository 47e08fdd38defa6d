// Runs the scenario driver as a player's whole session and reads back its JSON-lines trace.
#include "tests/flows/flow_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace flows {

namespace {

// Turns one scripted session into data that tests can query. A shell command is built from
// single-quoted words, so that spaces in paths survive, and is run to its end; the trace it wrote
// is then parsed into events in file order. The lookups filter those events by name and copy out
// typed records, and the free helpers narrow these further by time, text or place.
std::string quoted(const std::string& word) { return "'" + word + "'"; }

std::string commandFor(std::string_view script, const std::filesystem::path& dataDir,
                       const std::filesystem::path& trace, const RunOptions& options) {
    std::string command =
        quoted(SWISHBOX_SIM) + " --data-dir " + quoted(dataDir.string()) + " --trace " + quoted(trace.string());
    // Zero adds no option at all, which leaves the end of the run to the driver.
    if (options.untilMs) command += " --until " + std::to_string(options.untilMs);
    for (const std::string& shot : options.shots) command += " --shot " + quoted(shot);
    if (!options.site.empty()) command += " --site " + quoted(options.site);
    return command + " " + quoted(std::string(FLOW_SCRIPTS) + "/" + std::string(script) + ".txt");
}

// A bad line fails the current test but reading goes on, so one run reports each of them. A trace
// that cannot be opened gives an empty list without a failure here.
std::vector<Json> readTrace(const std::filesystem::path& trace) {
    std::vector<Json> events;
    std::ifstream in(trace);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        Json event;
        if (parseJson(line, event))
            events.push_back(std::move(event));
        else
            ADD_FAILURE() << trace << ":" << lineNumber << ": not a JSON line: " << line;
    }
    return events;
}

// Searches from the end, so a repeated event yields its latest values. The static null value keeps
// the returned reference valid when nothing matches, but it reads as 0 through integer(), so a
// test that expects 0 has to check the kind to notice a missing event.
const Json& lastNamed(const std::vector<Json>& events, std::string_view ev) {
    static const Json none;
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if ((*it)["ev"].text == ev) return *it;
    return none;
}

}  // namespace

// The pointers lead into this run's own events and hold only while that list is alive and
// unchanged.
std::vector<const Json*> FlowRun::named(std::string_view ev) const {
    std::vector<const Json*> found;
    for (const Json& event : events)
        if (event["ev"].text == ev) found.push_back(&event);
    return found;
}

std::vector<TextDrawn> FlowRun::texts() const {
    std::vector<TextDrawn> found;
    for (const Json* e : named("text")) {
        const Json& colour = (*e)["color"];
        found.push_back({(*e)["t"].integer(), (*e)["win"].text, (*e)["x"].integer(), (*e)["y"].integer(),
                         (*e)["text"].text, colour[0].integer(), colour[1].integer(), colour[2].integer()});
    }
    return found;
}

std::vector<WindowMove> FlowRun::windows(std::string_view win) const {
    std::vector<WindowMove> found;
    for (const Json* e : named("window"))
        if ((*e)["win"].text == win)
            found.push_back({(*e)["t"].integer(), (*e)["win"].text, (*e)["x"].integer(), (*e)["y"].integer(),
                             (*e)["w"].integer(), (*e)["h"].integer(), (*e)["visible"].flag});
    return found;
}

std::vector<Played> FlowRun::sounds() const {
    std::vector<Played> found;
    for (const Json* e : named("sound")) found.push_back({(*e)["t"].integer(), (*e)["name"].text});
    return found;
}

std::vector<std::string> FlowRun::urls() const {
    std::vector<std::string> found;
    for (const Json* e : named("url")) found.push_back((*e)["url"].text);
    return found;
}

const Json& FlowRun::exit() const { return lastNamed(events, "exit"); }

const Json& FlowRun::state() const { return lastNamed(events, "state"); }

std::string FlowRun::dataFile(std::string_view name) const {
    // Binary mode keeps zero bytes and line ends as they are, so sizes and offsets match the file.
    std::ifstream in(dataDir / std::string(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

FlowRun runFlow(std::string_view script, const std::filesystem::path& folder, const RunOptions& options) {
    FlowRun run;
    run.dataDir = folder / "data";
    std::filesystem::create_directories(run.dataDir);
    // The trace is named after the script, so different scripts run in one folder keep separate
    // traces.
    const std::filesystem::path trace = folder / (std::string(script) + ".jsonl");
    // The call waits for the command to end, so the trace is read only afterwards.
    const int status = std::system(commandFor(script, run.dataDir, trace, options).c_str());
    // -1 stands for a command that did not exit normally or could not be started, which no exit
    // status (0 to 255) can equal.
    run.driverStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.events = readTrace(trace);
    return run;
}

int firstPlayed(const FlowRun& run, std::string_view name, int from) {
    for (const Played& sound : run.sounds())
        if (sound.name == name && sound.t >= from) return sound.t;
    return -1;
}

std::vector<TextDrawn> textsAt(const FlowRun& run, int t) {
    std::vector<TextDrawn> found;
    // The records belong to a temporary list that lives until the loop ends, so their strings can
    // be moved out.
    for (TextDrawn& text : run.texts())
        if (text.t == t) found.push_back(std::move(text));
    return found;
}

bool hasText(const std::vector<TextDrawn>& texts, std::string_view text, int x, int y) {
    for (const TextDrawn& drawn : texts)
        if (drawn.text == text && drawn.x == x && drawn.y == y) return true;
    return false;
}

}  // namespace flows
