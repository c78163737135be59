// The choices of the Options screen put into effect: at start-up, when the
// screen changes one, and when F11 switches the window.
#include "files/Language.h"
#include "files/Settings.h"
#include "session/TovrelDoc.h"

void CTovrelDoc::OnFullscreenChanged(bool on)
{
    m_options.fullscreen = on;
}

void CTovrelDoc::ApplySettings(const GameSettings& settings)
{
    m_mixer.SetVolumes(settings.musicVolume, settings.effectsVolume);
    m_look.m_camera = settings.camera;
    tovrel::SetLanguage(settings.language);
    if (m_switchFullscreen)
        m_switchFullscreen(settings.fullscreen);
}
