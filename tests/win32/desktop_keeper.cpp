// Holds Wine's desktop open for a whole test run, so that its desktop process is started once, quietly, by the
// run script and not by whichever test comes first, whose output it would hold open until it ended.
// With any argument it returns once the desktop is up, for the script to wait on.
#include <windows.h>

int main(int argc, char**) {
    GetDesktopWindow();
    if (argc > 1) return 0;
    Sleep(INFINITE);
}
