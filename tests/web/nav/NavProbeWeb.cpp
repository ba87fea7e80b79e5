// The navigation probe in the browser (tests/web/nav/probe.html): the page hands it a
// fixture's input text and gets the results of the browser's navigation back as JSON.
#include <emscripten.h>

#include <string>

#include "tests/web/nav/NavProbe.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* nav_probe_run(const char* text) {
    static std::string out;  // read by the page before the next run
    NavProbeInput input;
    std::string error;
    if (!readNavProbeText(text, input, error)) {
        out = "{\"error\":\"" + error + "\"}";
        return out.c_str();
    }
    out = runNavProbe(input);
    return out.c_str();
}

int main() {
    return 0;
}
