// The driver's command line: options with their values, then at most one script.
#include "arguments.h"

#include <charconv>
#include <string_view>

namespace driver {

// Turns the argument vector into an Arguments record in one pass. For each option that takesValue
// knows, parseArguments hands the next element to takeValue, which picks the parser and stores the
// result. Values go straight into the caller's record, so a failed parse leaves it partly filled.
// A repeated option overwrites the earlier value, except --shot, which adds another entry.
const char* const usage =
    "usage: swishbox-sim [--work-area WxH] [--data-dir DIR] [--desktop FILE] [--back FILE] [--site DIR] [--composited]\n"
    "                    [--time EPOCH_SECONDS] [--until MS] [--trace FILE] [--shot MS:FILE.png]... [SCRIPT]\n";

namespace {

// The whole text has to be the number: "12" passes, while "12px" stops at the p and fails, with 12
// already stored in value.
template <typename Number>
bool toNumber(std::string_view text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "1024x738" gives 1024 and 738, while "1024x738x2" leaves "738x2" for
// the height and fails.
bool parseSize(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    return x != std::string_view::npos && toNumber(text.substr(0, x), width) && toNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

bool parseShot(std::string_view text, Shot& shot) {
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
    shot.file = std::string(text.substr(colon + 1));
    return toNumber(text.substr(0, colon), shot.atMs);
}

bool existingFile(std::string_view text, std::filesystem::path& path) {
    path = std::string(text);
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool nonEmptyPath(std::string_view text, std::filesystem::path& path) {
    path = std::string(text);
    return !path.empty();
}

// Whatever matches no branch is read as a --shot value, so a name added to takesValue needs its
// own branch here too.
bool takeValue(const std::string& option, std::string_view value, Arguments& a) {
    if (option == "--work-area") return parseSize(value, a.workWidth, a.workHeight);
    if (option == "--data-dir") return nonEmptyPath(value, a.dataDir);
    if (option == "--desktop") return existingFile(value, a.desktop);
    if (option == "--back") return existingFile(value, a.back);
    if (option == "--site") return nonEmptyPath(value, a.site);
    if (option == "--time") return toNumber(value, a.epochSeconds);
    if (option == "--until") {
        // Zero is a valid --until value, so this flag tells it apart from an option that was not
        // given.
        a.hasUntil = true;
        return toNumber(value, a.untilMs);
    }
    if (option == "--trace") return nonEmptyPath(value, a.trace);
    Shot shot;
    if (!parseShot(value, shot)) return false;
    a.shots.push_back(shot);
    return true;
}

bool takesValue(const std::string& option) {
    for (const char* known :
         {"--work-area", "--data-dir", "--desktop", "--back", "--site", "--time", "--until", "--trace", "--shot"})
        if (option == known) return true;
    return false;
}

bool fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

}  // namespace

bool parseArguments(int argc, char** argv, Arguments& arguments, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            arguments.help = true;
        } else if (option == "--composited") {
            arguments.composited = true;
        } else if (takesValue(option)) {
            if (i + 1 == argc) return fail(error, option + " needs a value");
            // The next element is taken whatever it looks like: "--trace --shot" names a trace
            // file called "--shot".
            if (!takeValue(option, argv[++i], arguments)) return fail(error, "bad value for " + option + ": " + argv[i]);
        } else if (option.starts_with("--") || !arguments.script.empty()) {
            return fail(error, "unexpected argument: " + option);
        } else {
            arguments.script = option;
        }
    }
    return true;
}

}  // namespace driver
