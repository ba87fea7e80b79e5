/*
 * Formats numbers for labels and lays text out into glyph quads. Drawing and measuring share
 * breakLines(), so a block is drawn with the same line breaks it was measured with. Within a pass,
 * prepare() fits the size and notes it with the font for baking, then draw() uses that size once;
 * a draw without a matching prepare() fits it again. Shrinking works by measuring at ever smaller
 * whole pixel sizes.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"

namespace {
// "00.000" -> 2 integer digits, 3 decimals; false when fmt is not such a pattern.
bool parseZeros(std::string_view fmt, int& digits, int& decimals) {
    size_t dot = fmt.find('.');
    std::string_view whole = fmt.substr(0, dot);
    std::string_view frac =
        dot == std::string_view::npos ? std::string_view() : fmt.substr(dot + 1);
    // Both parts must consist of zeros alone, so "0." and ".0" are refused along with "#". The
    // outputs are set only once the pattern has passed.
    if (whole.empty() || whole.find_first_not_of('0') != std::string_view::npos) return false;
    if (dot != std::string_view::npos &&
        (frac.empty() || frac.find_first_not_of('0') != std::string_view::npos))
        return false;
    digits = static_cast<int>(whole.size());
    decimals = static_cast<int>(frac.size());
    return digits <= 20 && decimals <= 15;
}

std::string fixed(double value, int digits, int decimals) {
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::abs(value) * scale) / scale;  // half away from zero
    // The printf width counts the point as well: "00.0" gives 2 + 1 + 1 = 4, so 7.25 rounds to 7.3
    // and prints as "07.3".
    int width = digits + (decimals > 0 ? decimals + 1 : 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0*.*f", width, decimals, rounded);
    // The sign is put on after padding, so it takes no digit's place: -7 in "00" is "-07". A
    // negative value that rounds to zero loses it: -0.2 in "0" is "0".
    bool negative = value < 0.0 && rounded != 0.0;
    return negative ? "-" + std::string(buf) : std::string(buf);
}

std::string shortest(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0) return "0";
    char buf[64];
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    // As few decimals as read back to the same float: the values come from float fields.
    auto target = static_cast<float>(value);
    // 0.1f arrives as the double 0.10000000149; one decimal, "0.1", already reads back to the same
    // float, so the loop stops there.
    for (int d = 1; d <= 12; ++d) {
        std::snprintf(buf, sizeof buf, "%.*f", d, value);
        if (static_cast<float>(std::strtod(buf, nullptr)) == target) return buf;
    }
    // Reached by values too small for twelve decimals, such as 1e-20, which would print as zero.
    // Nine significant digits are enough to identify any float.
    std::snprintf(buf, sizeof buf, "%.9g", value);
    return buf;
}
}  // namespace

std::string Label::format(double value, std::string_view fmt) {
    if (fmt.empty()) return shortest(value);
    int digits = 0, decimals = 0;
    if (!parseZeros(fmt, digits, decimals)) {
        Log::warning("ui", "unknown number format '" + std::string(fmt) + "'");
        return shortest(value);
    }
    // NaN and the infinities come out as words whatever the pattern, since zero padding means
    // nothing for them.
    if (!std::isfinite(value)) return shortest(value);
    return fixed(value, digits, decimals);
}

void Label::draw(const ScreenRect& rect, float scale) const {
    // Only the rect and scale are compared, so the text and font settings must stay unchanged
    // between prepare() and draw().
    bool prepared = preparedSize_ >= 0.0f && scale == preparedScale_ && rect.x == preparedRect_.x &&
                    rect.y == preparedRect_.y && rect.width == preparedRect_.width &&
                    rect.height == preparedRect_.height;
    float size = prepared ? preparedSize_ : fittedSize(rect, scale);
    // A fitted size serves one draw; the next one without a prepare() measures afresh, as the text
    // may have changed by then.
    preparedSize_ = -1.0f;
    if (shadowColor.a > 0.0f) {
        ScreenRect r{rect.x + shadowOffset.x * scale, rect.y + shadowOffset.y * scale, rect.width,
                     rect.height};
        // The shadow's alpha is multiplied by the text's, so both fade together: 0.5 under text at
        // 0.5 draws at 0.25.
        drawText(text, r, size, shadowColor * glm::vec4(1, 1, 1, color.a), align, verticalAlign,
                 wrap, bold);
    }
    drawText(text, rect, size, color, align, verticalAlign, wrap, bold);
}

void Label::prepare(const ScreenRect& rect, float scale) const {
    preparedSize_ = -1.0f;
    if (text.empty() || color.a <= 0.0f) return;  // drawText draws nothing then
    preparedSize_ = fittedSize(rect, scale);
    preparedRect_ = rect;
    preparedScale_ = scale;
    (bold ? Font::bold() : Font::standard()).want(text, preparedSize_);
}

// Tries whole sizes downwards and returns the first whose measured block fits both ways. With wrap
// on, lines break at the rect's width, so height usually decides, though a single word that is too
// wide still forces a smaller size.
float Label::fittedSize(const ScreenRect& rect, float scale) const {
    float size = fontSize * scale;
    if (!shrinkToFit || text.empty()) return size;
    // Whole pixel sizes, the way the font bakes them, down to a third of the size.
    for (float s = std::round(size); s >= std::max(4.0f, size / 3.0f); s -= 1.0f) {
        glm::vec2 m = measure(text, s, wrap ? rect.width : 0.0f, bold);
        if (m.x <= rect.width && m.y <= rect.height) return s;
    }
    // Nothing fitted, so the smallest size is used and the text may overflow. For a size of 31 the
    // loop ends at 11, as 10 is below 31 / 3, and this returns 10.
    return std::max(4.0f, std::round(size / 3.0f));
}

namespace {
Font& faceOf(bool bold) {
    return bold ? Font::bold() : Font::standard();
}
}  // namespace

glm::vec2 Label::measure(std::string_view text, float pixelSize, float maxWidth, bool bold) {
    Font& font = faceOf(bold);
    if (text.empty() || !font.valid()) return glm::vec2(0.0f);
    std::vector<std::string_view> lines = breakLines(text, pixelSize, maxWidth, bold);
    Font::LineMetrics m = font.metrics(pixelSize);
    float width = 0.0f;
    for (std::string_view line : lines) width = std::max(width, font.lineWidth(line, pixelSize));
    // breakLines() returns at least one line, so the unsigned size() - 1 cannot wrap round. Three
    // lines add two line heights to one ascent and descent.
    return {width, m.ascent + m.descent + m.lineHeight * static_cast<float>(lines.size() - 1)};
}

int Label::drawText(std::string_view text, const ScreenRect& rect, float pixelSize,
                    const glm::vec4& color, TextAlign align, VerticalAlign verticalAlign, bool wrap,
                    bool bold) {
    if (text.empty() || color.a <= 0.0f) return 0;
    Font& font = faceOf(bold);
    const Image* atlas = font.atlas(pixelSize);
    if (!atlas) return 0;

    std::vector<std::string_view> lines =
        breakLines(text, pixelSize, wrap ? rect.width : 0.0f, bold);
    Font::LineMetrics m = font.metrics(pixelSize);
    float blockHeight = m.ascent + m.descent + m.lineHeight * static_cast<float>(lines.size() - 1);
    float top = rect.y;
    // A block taller than the rect makes this offset negative, so it sticks out equally above and
    // below; with Bottom it sticks out at the top alone.
    if (verticalAlign == VerticalAlign::Middle) top += (rect.height - blockHeight) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) top += rect.height - blockHeight;

    int quads = 0;
    float baseline = std::round(top + m.ascent);
    for (std::string_view line : lines) {
        float width = font.lineWidth(line, pixelSize);
        float x = rect.x;
        if (align == TextAlign::Center) x += (rect.width - width) * 0.5f;
        if (align == TextAlign::Right) x += rect.width - width;
        // Each line starts on a whole pixel, as the first baseline does, so centring cannot leave
        // the pen at a fraction.
        x = std::round(x);
        for (const Font::Glyph& g : font.layoutLine(line, pixelSize)) {
            ScreenRect r{x + g.rect.x, baseline + g.rect.y, g.rect.width, g.rect.height};
            Draw2D::quad(r, color, atlas, g.uv);
            ++quads;
        }
        baseline += m.lineHeight;
    }
    return quads;
}

namespace {
// Appends the lines of one paragraph (no '\n'), greedily filled with whole words.
void wrapParagraph(std::string_view para, Font& font, float pixelSize, float maxWidth,
                   std::vector<std::string_view>& out) {
    // If "aa bb" fits but "aa bb cc" does not, the third word pushes [0, 5) and starts a new line
    // at 6, so the space at the break belongs to neither line.
    size_t lineStart = 0, lineEnd = 0;  // the line so far: para[lineStart, lineEnd)
    size_t i = 0;
    bool empty = true;
    // The bound includes size(), so an empty paragraph still makes one pass and yields one empty
    // line, which keeps blank lines in the text.
    while (i <= para.size()) {
        size_t wordEnd = para.find(' ', i);
        if (wordEnd == std::string_view::npos) wordEnd = para.size();
        std::string_view candidate = para.substr(lineStart, wordEnd - lineStart);
        // The first word is taken without measuring, so a word wider than maxWidth never pushes an
        // empty line ahead of itself.
        if (!empty && font.lineWidth(candidate, pixelSize) > maxWidth) {
            out.push_back(para.substr(lineStart, lineEnd - lineStart));
            lineStart = i;
        }
        lineEnd = wordEnd;
        empty = false;
        i = wordEnd + 1;
    }
    out.push_back(para.substr(lineStart, lineEnd - lineStart));
}
}  // namespace

// The returned views point into text, so its storage must outlive them. Empty text gives one empty
// line, and "a\n" gives "a" followed by an empty line.
std::vector<std::string_view> Label::breakLines(std::string_view text, float pixelSize,
                                                float maxWidth, bool bold) {
    std::vector<std::string_view> lines;
    Font& font = faceOf(bold);
    for (size_t start = 0;;) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (maxWidth > 0.0f && font.valid()) {
            wrapParagraph(para, font, pixelSize, maxWidth, lines);
        } else {
            lines.push_back(para);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}
