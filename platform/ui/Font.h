#pragma once
// A TrueType font rasterised with stb_truetype into glyph atlases, one per pixel size (baked
// on first use and kept for the program's life, so atlas Images outlive every frame). Covers
// the code points 32..255 (ASCII and Latin-1); text is UTF-8, others draw as '?'. A size
// holds ASCII until text of that size needs Latin-1, when its atlas is baked again whole.
// Measuring text bakes nothing: widths come from the font's advances, as the atlas has them,
// so a size tried only to see whether text fits costs no atlas.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FileBytes.h"
#include "platform/core/Image.h"
#include "platform/render/Draw2D.h"

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // DejaVu Sans, loaded on first use. A missing file logs one error; the font then reads
    // as not valid and lays out nothing.
    static Font& standard();
    // DejaVu Sans Bold (titles, buttons, counters); the standard font where it is missing.
    static Font& bold();

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return !data_.empty(); }

    struct Glyph {
        ScreenRect rect;  // pixels, relative to the pen at the start of the line's baseline
        glm::vec4 uv;
    };
    struct LineMetrics {
        float ascent = 0;      // above the baseline, pixels
        float descent = 0;     // below the baseline, pixels (positive)
        float lineHeight = 0;  // baseline to baseline
    };

    // Pixel sizes are rounded to whole pixels and clamped to 4..256.
    LineMetrics metrics(float pixelSize) const;
    float lineWidth(std::string_view utf8, float pixelSize);
    // Glyph quads of one line (no line breaks), pen starting at x = 0 on the baseline.
    std::vector<Glyph> layoutLine(std::string_view utf8, float pixelSize);
    // The atlas for a size: white, the coverage in alpha. Null when the font is not valid.
    const Image* atlas(float pixelSize);

    // Notes that text is about to be drawn at a size; bakeWanted() then bakes every size
    // noted and not baked yet, of every font, side by side on two threads (a screen's first
    // frame wants several). Drawing without noting first bakes as before.
    void want(std::string_view utf8, float pixelSize);
    static void bakeWanted();

    static int roundSize(float pixelSize);
    static std::vector<unsigned> decodeUtf8(std::string_view text);

private:
    struct Baked;
    struct Bake;
    Baked* baked(float pixelSize, bool latin1);
    // Packs and draws a size's atlas; reads only the font, so several run at once.
    Bake bake(int size, bool latin1) const;
    Baked* install(Bake&& done);
    static constexpr int kLastStep = 10;  // 4096x4096
    int smallestStep(int size, unsigned count) const;
    static glm::ivec2 atlasSize(int step);
    const std::vector<float>& advances(float pixelSize);

    FileBytes data_;  // the font file, mapped where the system can
    struct Info;
    std::unique_ptr<Info> info_;
    std::map<int, std::unique_ptr<Baked>> sizes_;
    std::map<int, std::vector<float>> advances_;  // per size: each code point's pen advance
};
