// Fuzz target: the scenario driver's input scripts.
#include <string_view>

#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    sim::Script script;
    sim::ScriptError error;
    if (!sim::parseScript(text, script, error)) {
        fuzz::require(error.line >= 1 && !error.message.empty(), "a refused script says where and why");
        return 0;
    }
    // The script's clock never runs backwards, so its events are in time order as written.
    std::uint32_t last = 0;
    for (const sim::ScriptEvent& event : script.events) {
        fuzz::require(event.atMs >= last, "events come in time order");
        last = event.atMs;
    }
    fuzz::require(script.endMs >= last, "the script ends after its last event");
    return 0;
}
