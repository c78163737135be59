#include <cstdio>

#include <SDL.h>

#include "app/MainFrm.h"
#include "app/SingleInstance.h"
#include "app/TovrelApp.h"
#include "files/PlayerFiles.h"

int main(int, char**)
{
    // The folders come first, so that a second copy on the same player's
    // folder steps aside before it opens a window or writes anything.
    CMainFrame::ChoosePlayerFolder(CMainFrame::EnterProgramFolder());
    // Static: the Quit button ends the process with exit(), and the
    // listening thread is still stopped and joined then.
    static CSingleInstance instance(tovrel::PlayerFolder());
    if (instance.ClaimFolder() == CSingleInstance::Claim::AlreadyRunning) {
        std::printf("%s\n", instance.AlreadyRunningLine().c_str());
        return 0;
    }

    CTovrelApp app;
    if (!app.InitInstance(false)) {
        std::fprintf(stderr, "Tovrel: cannot open the game window: %s\n", SDL_GetError());
        return 1;
    }
    CMainFrame::ComeForwardEvent();  // registered here, before the listening thread may ask
    instance.Listen(&CMainFrame::AskToComeForward);
    const int status = app.Run();
    instance.StopListening();
    return status;
}
