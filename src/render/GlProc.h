#pragma once
#include <SDL.h>

// A GL entry point of the current context by name, with an extension's
// suffix ("EXT") where the core name is missing; null where the driver
// lacks it.
template <typename T>
T GlProc(const char* name, const char* suffix = "")
{
    char full[64];
    SDL_snprintf(full, sizeof(full), "%s%s", name, suffix);
    return reinterpret_cast<T>(SDL_GL_GetProcAddress(full));
}
