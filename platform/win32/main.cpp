// The Windows entry point: the game runs with the module and the show command it was started with.
#include <windows.h>

#include "app/program.h"
#include "platform/window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    return runSwishbox(platform::programInstance(), static_cast<platform::ShowCommand>(showCommand));
}
