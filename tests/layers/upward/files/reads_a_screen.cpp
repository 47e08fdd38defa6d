// A file of the files layer that reaches up to a screen: the layer check must refuse it.
#include "screens/title.h"
