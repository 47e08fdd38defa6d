// The run as JSON lines: the start, what the program did in order, its exit and the game's records at the end.
#pragma once

#include <cstdio>
#include <filesystem>

#include "platform/sim/sim.h"

namespace trace {

// Line by line as the run goes, so that a run that crashes still leaves its trace.
void startTrace(std::FILE* out, const std::filesystem::path& dataDir);
void finishTrace(const sim::RunResult& result);

}  // namespace trace
