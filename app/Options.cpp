/*
 * Turns the command line into an Options struct or one error sentence. parseOptions looks each
 * argument up in two tables, one of bare flags and one of options that take the next argument as
 * their value, and the entry found writes straight into the result. Small parsers accept a value
 * only when the whole string fits. Rules between options are checked after the last argument, so
 * their order does not matter. Parsing stops at the first error, with the options read so far left
 * in the result.
 */
#include "app/Options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace {
// The end check refuses leftovers: "12" passes, while "12x", "" and numbers beyond int fail. For
// "12x" out has already been written, so callers must go by the return value.
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool toFloat(const std::string& s, float& out) {
    // For an empty string strtof leaves end at the start, which is also the end, so the check
    // below would take it for 0.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it, so an old value would make a good
    // number fail.
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

bool toSize(const std::string& s, int& w, int& h) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is no integer.
    auto x = s.find('x');
    return x != std::string::npos && toInt(s.substr(0, x), w) && toInt(s.substr(x + 1), h) &&
           w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

// "N" for every edge or "L,T,R,B", pixels >= 0 each.
bool toMargin(const std::string& s, std::array<float, 4>& out) {
    std::array<float, 4> m{};
    size_t start = 0;
    int n = 0;
    for (; n < 4; ++n) {
        size_t comma = s.find(',', start);
        std::string part = s.substr(start, comma == std::string::npos ? comma : comma - start);
        if (!toFloat(part, m[static_cast<size_t>(n)]) || m[static_cast<size_t>(n)] < 0.0f)
            return false;
        // Leaves n at the index of the last part: "8" ends with n 0, "1,2,3,4" with n 3. A fifth
        // part, or a comma after the fourth, runs the loop out with n 4, refused below just like
        // "1,2" with n 1.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (n == 0)
        m.fill(m[0]);
    else if (n != 3)
        return false;
    // Copied only now, so a refused value leaves the caller's margins as they were.
    out = m;
    return true;
}

using Setter = std::function<bool(Options&, const std::string&)>;

struct ValueOption {
    // Ends the error sentence "--dt needs ...", so it must read as a noun phrase.
    const char* what;
    Setter set;
};

// Built on the first call and kept for the run, so iterators into the table stay valid.
const std::map<std::string, ValueOption>& valueOptions() {
    static const std::map<std::string, ValueOption> table = {
        {"--frames",
         {"a frame count >= 0",
          [](Options& o, const std::string& v) { return toInt(v, o.frames) && o.frames >= 0; }}},
        {"--dt",
         {"seconds > 0",
          [](Options& o, const std::string& v) {
              return toFloat(v, o.fixedDt) && o.fixedDt > 0.0f;
          }}},
        {"--size",
         {"WIDTHxHEIGHT",
          [](Options& o, const std::string& v) { return toSize(v, o.width, o.height); }}},
        {"--safe-margin",
         {"pixels N or L,T,R,B, each >= 0",
          [](Options& o, const std::string& v) { return toMargin(v, o.safeMargin); }}},
        {"--screenshot",
         {"a file path",
          [](Options& o, const std::string& v) {
              o.screenshotPath = v;
              return !v.empty();
          }}},
        {"--save",
         {"a file path",
          [](Options& o, const std::string& v) {
              o.savePath = v;
              return !v.empty();
          }}},
        {"--scene",
         {"a scene name",
          [](Options& o, const std::string& v) {
              o.scene = v;
              return !v.empty();
          }}},
        {"--level",
         {"a level number >= 0",
          [](Options& o, const std::string& v) {
              // Parsed into a local so that a refused value leaves the optional empty. An explicit
              // 0 fills it, unlike no --level at all.
              int n;
              if (!toInt(v, n) || n < 0) return false;
              o.level = n;
              return true;
          }}},
        {"--seed",
         {"a whole number >= 0",
          [](Options& o, const std::string& v) {
              // Read as an int, so seeds above 2147483647 are refused although the field is
              // unsigned.
              int n;
              if (!toInt(v, n) || n < 0) return false;
              o.seed = static_cast<unsigned>(n);
              return true;
          }}},
        {"--script",
         {"a file path",
          [](Options& o, const std::string& v) {
              o.scriptPath = v;
              return !v.empty();
          }}},
        {"--campaign-levels",
         {"a level count >= 1",
          [](Options& o, const std::string& v) {
              // Zero is refused because campaignLevels 0 stands for "not given" in the checks
              // parseOptions makes at the end.
              return toInt(v, o.campaignLevels) && o.campaignLevels >= 1;
          }}},
        {"--ready-fd",
         {"an open file descriptor >= 0",
          [](Options& o, const std::string& v) { return toInt(v, o.readyFd) && o.readyFd >= 0; }}},
        {"--report",
         {"a file path or -",
          [](Options& o, const std::string& v) {
              o.reportPath = v;
              return !v.empty();
          }}},
    };
    return table;
}

const std::map<std::string, std::function<void(Options&)>>& flagOptions() {
    static const std::map<std::string, std::function<void(Options&)>> table = {
        {"--headless", [](Options& o) { o.headless = true; }},
        {"--fullscreen", [](Options& o) { o.fullscreen = true; }},
        {"--no-vsync", [](Options& o) { o.vsync = false; }},
        {"--autopilot", [](Options& o) { o.autopilot = true; }},
        {"--campaign", [](Options& o) { o.campaign = true; }},
        {"--quiet", [](Options& o) { o.quiet = true; }},
        {"--help", [](Options& o) { o.help = true; }},
        {"-h", [](Options& o) { o.help = true; }},
    };
    return table;
}
}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flagOptions().find(a); f != flagOptions().end()) {
            f->second(r.options);
            continue;
        }
        auto v = valueOptions().find(a);
        if (v == valueOptions().end()) {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
        if (i + 1 >= args.size()) {
            r.error = a + " needs " + v->second.what;
            return r;
        }
        // Taken as it stands, even with a leading dash, which lets "--report -" through. Advancing
        // i keeps the loop from reading the value as an option.
        const std::string& value = args[++i];
        if (!v->second.set(r.options, value)) {
            r.error = a + " needs " + v->second.what + ", not '" + value + "'";
            return r;
        }
    }
    // The chain reports the first broken rule. The level is tested for presence, not for its
    // number, so --level 0 clashes with --campaign too.
    if (r.options.campaign && !r.options.autopilot) {
        r.error = "--campaign goes with --autopilot";
    } else if (r.options.campaignLevels && !r.options.campaign) {
        r.error = "--campaign-levels goes with --campaign";
    } else if (r.options.campaign && (!r.options.scene.empty() || r.options.level)) {
        r.error = "--campaign starts at the main menu: no --scene or --level";
    }
    return r;
}

// Written by hand apart from the tables: a new option, or a changed default in Options, has to be
// entered here as well.
std::string usageText() {
    return R"(Usage: maze [OPTIONS]
  --size WxH          window size (default 1280x720)
  --safe-margin M     pixels the interface keeps clear of the screen's edges where the
                      platform reports no safe area: N for all, or L,T,R,B
  --fullscreen        start fullscreen (F11 toggles)
  --no-vsync          do not wait for the display
  --save PATH         save file (default: the per-user preference folder)
  --scene NAME        start scene: MenuScreen (default), SelectLevel, MazeLevel, FirstPersonRange
  --level N           write N into the saved level number before the scene starts
  --headless          no window, no rendering, silent audio
  --frames N          stop after N frames
  --dt SECONDS        fixed frame time instead of the real clock
  --screenshot PATH   write a PNG of the last frame
  --script FILE       run an automation script (see the README)
  --report PATH       write a JSON report of the state at exit (- for stdout)
  --ready-fd N        write the line "first frame" to the open file descriptor N once
                      the first frame is on screen (for launchers and start-up timing)
  --seed N            seed the shared random generator (reproducible play tests)
  --autopilot         play the maze level through the joystick and buttons
  --campaign          with --autopilot: from a fresh profile (a new --save file) at the
                      menu, level after level with shopping between, until out of hearts
                      or level 48 is won; logs each level and a summary
  --campaign-levels N with --campaign: stop once N levels are won
  --quiet             log warnings and errors only
  --help              this text
)";
}
