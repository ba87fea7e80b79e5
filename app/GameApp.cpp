#include "app/GameApp.h"

#include "app/GameSession.h"

int runGame(const Options& options) {
    GameSession session(options);
    while (session.frame()) {
    }
    return session.finish();
}
