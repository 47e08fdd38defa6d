// The game's records as one JSON object, by their names in state/state.h.
#pragma once

#include "json.h"

namespace trace {

Fields gameState();   // one field per record

}  // namespace trace
