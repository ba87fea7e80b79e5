#include "app/GameApp.h"

#include "app/GameSession.h"
#include "platform/audio/Audio.h"

int runGame(const Options& options) {
    int status = 0;
    {
        GameSession session(options);
        while (session.frame()) {
        }
        status = session.finish();
    }
    // The sound device closes beside the rest of the session's end (the window, the save).
    Audio::finishClosing();
    return status;
}
