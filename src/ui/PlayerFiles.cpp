/*
 * Holds the player's folder and joins relative names to it; without a folder the path comes back
 * empty.
 */
#include "ui/PlayerFiles.h"

namespace tovrel {
namespace {
std::string g_folder;
} // namespace

void SetPlayerFolder(const std::string& folder)
{
    g_folder = folder;
    // A lone "/" stays, so root never becomes "no folder".
    while (g_folder.size() > 1 && g_folder.back() == '/')
        g_folder.pop_back();
}

const std::string& PlayerFolder() { return g_folder; }

std::string PlayerFile(const std::string& relative)
{
    if (g_folder.empty())
        return std::string();
    return g_folder + "/" + relative;
}

} // namespace tovrel
