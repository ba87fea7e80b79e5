#pragma once
// How the game's window opens; filled from the command line by the application.
#include <string>

struct WindowConfig {
    int width = 1280;  // window size in screen pixels
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool headless = false;  // no window, no GL: the frame loop still feeds Input
    bool resizable = true;
    bool pauseOnFocusLoss = true;  // background/minimise always pause; losing focus too when set
    std::string title = "Maze";
    // Written as a PNG of the last presented frame when the module closes (empty: none);
    // see RenderModule::lastFrameComing.
    std::string screenshotAtExit;
};
