// A ui file that reaches past the platform interface into a backend: the layer check must refuse it.
#include "platform/sim/sim.h"
