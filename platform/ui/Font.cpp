#include "platform/ui/Font.h"

#include <stb_truetype.h>
#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"

namespace {
constexpr unsigned kFirstChar = 32;
constexpr unsigned kCharCount = 224;  // 32..255
constexpr unsigned kAsciiCount = 95;  // 32..126, all a size bakes until another is asked for
constexpr unsigned kFallback = '?';
#ifndef __EMSCRIPTEN__
constexpr size_t kMostHelpers = 1;
#endif
}  // namespace

struct Font::Info {
    stbtt_fontinfo font{};
};

struct Font::Baked {
    int size = 0;
    unsigned count = 0;  // code points from kFirstChar in the atlas
    Image image;
    std::vector<stbtt_packedchar> chars;
    LineMetrics metrics;
};

struct Font::Bake {
    int size = 0;
    unsigned count = 0;
    bool ok = false;
    Image image;
    std::vector<stbtt_packedchar> chars;
};

namespace {
struct Wanted {
    Font* font;
    int size;
    bool latin1;
};
std::vector<Wanted>& wantedBakes() {
    static std::vector<Wanted> list;
    return list;
}

#ifndef __EMSCRIPTEN__
// The processors this process may run on (all of them unless it was pinned to some).
size_t usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}
#endif
}  // namespace

Font& Font::standard() {
    static Font font(kDefaultPath);
    return font;
}

Font& Font::bold() {
    static Font* font = [] {
        static std::unique_ptr<Font> own;
        if (std::ifstream(kBoldPath).good()) own = std::make_unique<Font>(kBoldPath);
        return own && own->valid() ? own.get() : &standard();
    }();
    return *font;
}

Font::Font(const std::string& path) : data_(path), info_(std::make_unique<Info>()) {
    if (data_.empty() || !stbtt_InitFont(&info_->font, data_.data(), 0)) {
        Log::error("ui", "cannot load the font '" + path + "'; text will not be drawn");
        data_.reset();
    }
}

Font::~Font() = default;

int Font::roundSize(float pixelSize) {
    if (!(pixelSize > 0.0f)) return 4;
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
}

Font::LineMetrics Font::metrics(float pixelSize) const {
    if (!valid()) return {};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    float s = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(roundSize(pixelSize)));
    return {ascent * s, -descent * s, (ascent - descent + gap) * s};
}

// The first atlas of the series 128x128, 256x128, 256x256, 512x256 ... (each side a power of
// two, at most twice as wide as high) whose area holds the boxes the packer gives count glyphs
// from kFirstChar at size pixels (one texel of padding each); as a step in that series.
int Font::smallestStep(int size, unsigned count) const {
    float scale = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(size));
    long area = 0;
    for (unsigned i = 0; i < count; ++i) {
        int glyph = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(kFirstChar + i));
        if (glyph == 0) continue;  // missing: the packer keeps one box for them all
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBoxSubpixel(&info_->font, glyph, scale, scale, 0, 0, &x0, &y0, &x1,
                                        &y1);
        area += static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1);
    }
    int step = 0;
    while (step < kLastStep && atlasSize(step).x * static_cast<long>(atlasSize(step).y) < area)
        ++step;
    return step;
}

glm::ivec2 Font::atlasSize(int step) {
    int height = 128 << (step / 2);
    return {step % 2 ? height * 2 : height, height};
}

namespace {
bool needsLatin1(const std::vector<unsigned>& codePoints) {
    for (unsigned cp : codePoints) {
        if (cp >= kFirstChar + kAsciiCount && cp < kFirstChar + kCharCount) return true;
    }
    return false;
}
}  // namespace

Font::Baked* Font::baked(float pixelSize, bool latin1) {
    if (!valid()) return nullptr;
    int size = roundSize(pixelSize);
    auto it = sizes_.find(size);
    if (it != sizes_.end() && (!latin1 || it->second->count == kCharCount)) return it->second.get();
    return install(bake(size, latin1));
}

Font::Bake Font::bake(int size, bool latin1) const {
    Bake b;
    b.size = size;
    b.count = latin1 ? kCharCount : kAsciiCount;
    b.chars.assign(kCharCount, stbtt_packedchar{});
    // Grow the atlas until the whole range fits, from the first size with room for the glyphs'
    // boxes at all: every smaller one would fail, and a failed try draws the glyphs it placed.
    for (int step = smallestStep(size, b.count); step <= kLastStep; ++step) {
        const glm::ivec2 side = atlasSize(step);
        Image coverage(side.x, side.y, Image::Format::Coverage);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.rgba.data(), side.x, side.y, 0, 1, nullptr)) break;
        int ok = stbtt_PackFontRange(&pack, data_.data(), 0, static_cast<float>(size),
                                     static_cast<int>(kFirstChar), static_cast<int>(b.count),
                                     b.chars.data());
        stbtt_PackEnd(&pack);
        if (!ok) continue;
        b.image = std::move(coverage);
        b.ok = true;
        break;
    }
    return b;
}

// A size is baked once for ASCII (a smaller atlas, quicker to make), and again in place, the
// same Image, if text of that size needs Latin-1.
Font::Baked* Font::install(Bake&& done) {
    if (!done.ok) {
        Log::error("ui", "font size " + std::to_string(done.size) + " does not fit an atlas");
        sizes_.erase(done.size);
        return nullptr;
    }
    std::unique_ptr<Baked>& slot = sizes_[done.size];
    if (!slot) slot = std::make_unique<Baked>();
    Baked* b = slot.get();
    b->size = done.size;
    b->count = done.count;
    b->chars = std::move(done.chars);
    b->metrics = metrics(static_cast<float>(done.size));
    std::uint32_t version = b->image.version + 1;
    b->image = std::move(done.image);
    b->image.version = version;
    return b;
}

void Font::want(std::string_view utf8, float pixelSize) {
    if (!valid()) return;
    int size = roundSize(pixelSize);
    bool ascii = std::all_of(utf8.begin(), utf8.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    bool latin1 = !ascii && needsLatin1(decodeUtf8(utf8));
    auto it = sizes_.find(size);
    if (it != sizes_.end() && (!latin1 || it->second->count == kCharCount)) return;
    for (Wanted& w : wantedBakes()) {
        if (w.font == this && w.size == size) {
            w.latin1 = w.latin1 || latin1;
            return;
        }
    }
    wantedBakes().push_back({this, size, latin1});
}

void Font::bakeWanted() {
    std::vector<Wanted> wanted;
    wanted.swap(wantedBakes());
    if (wanted.empty()) return;
    std::vector<Bake> done(wanted.size());
    auto run = [&](size_t i) { done[i] = wanted[i].font->bake(wanted[i].size, wanted[i].latin1); };
#ifdef __EMSCRIPTEN__
    for (size_t i = 0; i < wanted.size(); ++i) run(i);
#else
    // The largest sizes take longest: those go to helpers first, the smallest stay here.
    std::vector<size_t> order(wanted.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return wanted[a].size > wanted[b].size; });
    // One helper at most: a screen's sizes bake in a few milliseconds, about as fast on two
    // threads as on fifteen (starting a thread costs what it saves), while every helper that
    // ends leaves its heap's pages resident, about 2 MiB for a level's dozen sizes.
    const size_t helpers = std::min({order.size() - 1, usableCores() - 1, kMostHelpers});
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next++) < order.size();) run(order[k]);
    };
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
#endif
    for (size_t i = 0; i < wanted.size(); ++i) wanted[i].font->install(std::move(done[i]));
}

const Image* Font::atlas(float pixelSize) {
    Baked* b = baked(pixelSize, false);
    return b ? &b->image : nullptr;
}

std::vector<unsigned> Font::decodeUtf8(std::string_view text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(kFallback);
            ++i;
            continue;
        }
        unsigned cp = extra == 0 ? c : c & (0x3Fu >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) good = false;
            cp = (cp << 6) | (n & 0x3Fu);
        }
        out.push_back(good ? cp : kFallback);
        i += good ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

namespace {
int glyphIndex(unsigned cp) {
    if (cp < kFirstChar || cp >= kFirstChar + kCharCount) cp = kFallback;
    return static_cast<int>(cp - kFirstChar);
}
}  // namespace

// Each code point's advance at a size, worked out as the packer does for the atlas (the
// pixel-height scale times the glyph's advance; a glyph the font lacks advances as its
// missing glyph), so a width measured here is the width laid out.
const std::vector<float>& Font::advances(float pixelSize) {
    int size = roundSize(pixelSize);
    if (auto known = advances_.find(size); known != advances_.end()) return known->second;
    auto it = advances_.try_emplace(size).first;
    float scale = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(size));
    it->second.resize(kCharCount);
    for (unsigned i = 0; i < kCharCount; ++i) {
        int advance = 0, lsb = 0;
        int glyph = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(kFirstChar + i));
        stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &lsb);
        it->second[i] = scale * advance;
    }
    return it->second;
}

float Font::lineWidth(std::string_view utf8, float pixelSize) {
    if (!valid()) return 0.0f;
    const std::vector<float>& advance = advances(pixelSize);
    float width = 0.0f;
    for (unsigned cp : decodeUtf8(utf8)) width += advance[static_cast<size_t>(glyphIndex(cp))];
    return width;
}

std::vector<Font::Glyph> Font::layoutLine(std::string_view utf8, float pixelSize) {
    std::vector<Glyph> out;
    std::vector<unsigned> text = decodeUtf8(utf8);
    Baked* b = baked(pixelSize, needsLatin1(text));
    if (!b) return out;
    float x = 0.0f, y = 0.0f;
    for (unsigned cp : text) {
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(b->chars.data(), b->image.width, b->image.height, glyphIndex(cp), &x,
                            &y, &q, 0);
        if (q.x1 <= q.x0 || q.y1 <= q.y0) continue;  // a space
        out.push_back({{q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0}, {q.s0, q.t0, q.s1, q.t1}});
    }
    return out;
}
