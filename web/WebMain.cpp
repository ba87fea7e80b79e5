// main() of the browser build. The page (web/index.html) turns its address's query into
// command-line options, reads the save back from the browser's storage and starts this;
// the browser then calls one frame per animation frame until the run is over.
#include <emscripten.h>
#include <emscripten/html5_webgl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/Report.h"
#include "platform/render/EventInjector.h"
#include "platform/render/RenderModule.h"
#include "platform/web/Page.h"

namespace {
GameSession* session = nullptr;  // lives until the run is over: main() returns at once

void end(int status) {
    emscripten_cancel_main_loop();
    delete session;
    session = nullptr;
    page::finished(status);
}

void frame() {
    auto start = std::chrono::steady_clock::now();
    bool more = session->frame();
    page::frameDone(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (!more) end(session->finish());
}

// The browser dropped the canvas's WebGL context (the page put away, memory short, its GPU
// process restarted) or gave it back. Asking for it back (preventDefault, by returning true)
// is what makes the browser restore it at all.
EM_BOOL contextLost(int, const void*, void*) {
    if (session) session->render().contextLost();
    return EM_TRUE;
}

EM_BOOL contextRestored(int, const void*, void*) {
    page::contextRestored();
    if (session) session->render().contextRestored();
    return EM_TRUE;
}
}  // namespace

// The page calls this when it is hidden or shown.
extern "C" EMSCRIPTEN_KEEPALIVE void maze_set_background(int background) {
    if (session) session->render().setInBackground(background != 0);
}

// The browser's back gesture: a phone's Back key, as SDL delivers it on a phone (the level's
// pause card opens or closes on it).
extern "C" EMSCRIPTEN_KEEPALIVE void maze_back() {
    if (!session) return;
    EventInjector::key("Back", true);
    EventInjector::key("Back", false);
}

// The page asks for the state report at any moment (tests in the browser); it goes to the
// console, where the page keeps it as window.mazeReport.
extern "C" EMSCRIPTEN_KEEPALIVE void maze_report() {
    if (session) std::puts(buildReport(session->engine()).c_str());
}

int main(int argc, char** argv) {
    ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "maze: %s\n", parsed.error.c_str());
        page::finished(2);
        return 2;
    }
    session = new GameSession(parsed.options);
    session->setAfterCommit(page::persistSave);
    if (!session->started()) {
        int status = session->finish();
        delete session;
        session = nullptr;
        page::finished(status);
        return status;
    }
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, contextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, contextRestored);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
