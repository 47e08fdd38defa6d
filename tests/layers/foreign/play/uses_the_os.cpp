// A play file that calls the operating system itself: the layer check must refuse it.
#include <windows.h>
