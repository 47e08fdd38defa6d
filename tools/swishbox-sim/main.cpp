// swishbox-sim: the game on the simulated desktop, driven by a script, traced as JSON lines with screenshots.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/program.h"
#include "arguments.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "state/state.h"
#include "trace.h"

namespace {

// Turns the command line and an optional script file into one simulated run of the game, with its
// trace going to a file or standard output. main settles the arguments, the script, the extra
// screenshots and the end time before it makes any folder. runInFolders then prepares the run
// folder, opens the trace and hands over to runGame, and main clears away the temporary folders
// whatever status comes back. Errors are told on standard error and end with status 2.
constexpr int badInput = 2;
// Time left after the last scripted moment when no end was asked for: a script ending at 2000 ms
// runs until 7000.
constexpr std::uint32_t afterScriptMs = 5000;

int startGame() { return runSwishbox(platform::programInstance(), platform::ShowCommand::ShowNormal); }

std::filesystem::path newTemporaryFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp writes the folder's real name over the six X's, so the pattern must be a writable
    // string; on failure the empty path tells the caller.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

bool readScript(const driver::Arguments& arguments, sim::Script& script) {
    std::string text;
    if (!arguments.script.empty()) {
        std::ifstream in(arguments.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "swishbox-sim: cannot read %s\n", arguments.script.string().c_str());
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    sim::ScriptError error;
    // Without a script path the text is empty but is parsed all the same.
    if (sim::parseScript(text, script, error)) return true;
    std::fprintf(stderr, "swishbox-sim: %s:%d: %s\n", arguments.script.string().c_str(), error.line, error.message.c_str());
    return false;
}

// Screenshots asked for on the command line join the script's own; both name files from where the driver started.
std::uint32_t addShots(sim::Script& script, const std::vector<driver::Shot>& shots) {
    // Starts from the script's own end, so an early shot never shortens the run: an end of 4000
    // with shots at 1000 and 6000 gives 6000.
    std::uint32_t last = script.endMs;
    for (const driver::Shot& shot : shots) {
        sim::ScriptEvent event;
        event.atMs = shot.atMs;
        event.action = sim::ScriptAction::Shot;
        event.file = std::filesystem::absolute(shot.file);
        // Goes last whatever its time, so the list need not be in time order afterwards.
        script.events.push_back(event);
        last = std::max(last, shot.atMs);
    }
    return last;
}

sim::Config configOf(const driver::Arguments& arguments, const std::filesystem::path& dataDir, const std::filesystem::path& runDir) {
    sim::Config config;
    config.workWidth = arguments.workWidth;
    config.workHeight = arguments.workHeight;
    config.composited = arguments.composited;
    config.epochSeconds = arguments.epochSeconds;
    config.dataDir = dataDir;
    config.currentDir = runDir;
    config.shotDir = std::filesystem::current_path();
    // Left unset when not given; a relative path is taken from the driver's folder, not from the
    // run folder the game sees as current.
    if (!arguments.desktop.empty()) config.desktopPicture = std::filesystem::absolute(arguments.desktop);
    if (!arguments.site.empty()) config.siteFolder = std::filesystem::absolute(arguments.site).string();
    return config;
}

// The program looks for its picture in its current folder, so each run gets a folder of its own.
bool prepareRunFolder(const driver::Arguments& arguments, std::filesystem::path& runDir) {
    // Set through the reference before the copy can fail, so main can still remove the folder when
    // this returns false.
    runDir = newTemporaryFolder("swishbox-sim-run-");
    if (runDir.empty()) return false;
    std::error_code error;
    if (!arguments.back.empty()) std::filesystem::copy_file(arguments.back, runDir / "BACK.BMP", error);
    return !error;
}

sim::RunResult runGame(const sim::Config& config, const sim::Script& script, std::uint32_t untilMs, std::FILE* out) {
    sim::reset(config);
    resetGameState();
    sim::loadScript(script);
    trace::startTrace(out, config.dataDir);
    // The trace has to be started before this, as its lines are written during the run, and
    // finishing it needs the result.
    sim::RunResult result = sim::run(startGame, untilMs);
    trace::finishTrace(result);
    return result;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "swishbox-sim: %s\n", message.c_str());
    return badInput;
}

int runInFolders(const driver::Arguments& arguments, const sim::Script& script, std::uint32_t untilMs, const std::filesystem::path& dataDir,
                 std::filesystem::path& runDir) {
    if (!prepareRunFolder(arguments, runDir)) return fail("cannot make a temporary folder");
    std::FILE* out = arguments.trace.empty() ? stdout : std::fopen(arguments.trace.string().c_str(), "w");
    if (!out) return fail("cannot write " + arguments.trace.string());
    runGame(configOf(arguments, dataDir, runDir), script, untilMs, out);
    // Only a file opened here is closed; standard output belongs to the process.
    if (out != stdout) std::fclose(out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    driver::Arguments arguments;
    std::string error;
    if (!driver::parseArguments(argc, argv, arguments, error)) return fail(error + "\n" + driver::usage);
    if (arguments.help) {
        std::fputs(driver::usage, stdout);
        return 0;
    }
    sim::Script script;
    if (!readScript(arguments, script)) return badInput;
    std::uint32_t lastMs = addShots(script, arguments.shots);
    // An explicit end wins even when it falls before the last event.
    std::uint32_t untilMs = arguments.hasUntil ? arguments.untilMs : lastMs + afterScriptMs;

    // A data folder the driver made for the run goes with it; one it was given stays.
    const bool ownDataDir = arguments.dataDir.empty();
    std::filesystem::path dataDir = ownDataDir ? newTemporaryFolder("swishbox-sim-data-") : std::filesystem::absolute(arguments.dataDir);
    std::filesystem::path runDir;
    int status = dataDir.empty() ? fail("cannot make a temporary folder") : runInFolders(arguments, script, untilMs, dataDir, runDir);
    // Takes any error from the removals, so a failed cleanup neither throws nor changes the
    // status.
    std::error_code ignored;
    if (!runDir.empty()) std::filesystem::remove_all(runDir, ignored);
    if (ownDataDir && !dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
    return status;
}
