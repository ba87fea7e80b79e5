// libFuzzer target: the automation script parser, on any bytes. A script either loads or
// fails with "FILE:LINE: what went wrong"; nothing it reads may crash, hang or leave
// undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScriptRunner.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LogCapture quiet;  // collected, not printed
    ScriptRunner runner;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool loaded = runner.loadText(text, "fuzz.txt");
    if (loaded == runner.failed()) __builtin_trap();  // loaded exactly when it did not fail
    if (!loaded && runner.error().rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    return 0;
}
