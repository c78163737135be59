#include <cstdio>

#include <SDL.h>

#include "app/TovrelApp.h"

int main(int, char**)
{
    CTovrelApp app;
    if (!app.InitInstance()) {
        std::fprintf(stderr, "Tovrel: cannot open the game window: %s\n", SDL_GetError());
        return 1;
    }
    return app.Run();
}
