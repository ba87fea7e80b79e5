/*
 * Checks text and quads without a GPU, from number formatting to the glyphs' texels. The drawing
 * tests build a small scene, have the canvases or the immediate-mode calls fill Draw2D's quad
 * list, then read that list for order, colour, place and size. The font tests work a level lower,
 * comparing measuring, layout and the baked atlas with each other and with stb_truetype's own
 * bitmaps. Atlases are kept per whole pixel size and carry a version that changes when they are
 * baked again, so the order in which a test asks for widths, layouts and atlases is often part of
 * what it proves.
 */
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/FileBytes.h"
#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "tests/platform/ui/UiTestScene.h"

// A table of value, format and expected text. The zeros before the point give the least number of
// whole digits and those after it a fixed number of decimals, so 7.6 with "00" rounds to 8 and is
// padded to "08", while 1234 keeps all its digits.
TEST(LabelFormat, NumberFormatsAsTheScreensUseThem) {
    struct Case {
        double value;
        const char* fmt;
        const char* text;
    };
    // The edge cases are halves, which round away from zero (2.5 to 3, -2.5 to -3), and a negative
    // value that rounds to zero, which loses its minus sign. An empty format gives the shortest
    // text at float precision: 0.1f widened to double still prints as 0.1, not as the digits of
    // the widened value.
    const Case cases[] = {
        {7.6, "00", "08"},   {50, "000", "050"},         {9.5, "", "9.5"},
        {10.0, "", "10"},    {0.1f, "", "0.1"},          {2.5, "0", "3"},
        {-2.5, "0", "-3"},   {1234, "00", "1234"},       {0.4, "00", "00"},
        {-0.4, "0", "0"},    {3.14159f, "0.00", "3.14"}, {7, "00.0", "07.0"},
        {-0.0, "", "0"},     {123456.0, "", "123456"},   {1.0f / 3.0f, "", "0.33333334"},
        {0.05f, "", "0.05"}, {-12.25, "", "-12.25"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Label::format(k.value, k.fmt), k.text) << k.value << " '" << k.fmt << "'";
    }
    // A format that is not understood does not fail: the value comes out as with an empty format
    // and the log names the problem.
    LogCapture log;
    EXPECT_EQ(Label::format(9.5, "#.##"), "9.5");
    EXPECT_TRUE(log.contains("unknown number format"));
}

// Quads are checked by index, so the order of drawing is itself the expectation: parents before
// children, siblings in order of creation, canvases by rising sortOrder.
TEST(CanvasDraw, ElementsDrawInHierarchyOrderAndHiddenOnesNot) {
    UiGlobalsReset globals;
    Scene scene("Draw", 0);
    GameObject& back = addCanvas(scene, "Back");
    GameObject& front = addCanvas(scene, "Front");
    // Both canvases get an explicit order that goes against their contents' order of creation, so
    // creation order alone cannot pass the test.
    front.getComponent<Canvas>()->sortOrder = 1;
    back.getComponent<Canvas>()->sortOrder = 0;
    // Created first but sorted on top.
    addRect(scene, front, "Top", {0.5f, 0.5f}, {0, 0}, {10, 10}).addComponent<Panel>().color = {
        1, 0, 0, 1};
    GameObject& panel = addRect(scene, back, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 100});
    panel.addComponent<Panel>().color = {0, 0, 1, 1};
    GameObject& bar = addRect(scene, panel, "Bar", {0, 0.5f}, {0, 0}, {200, 20});
    // With the pivot and the anchor both at the left middle, the bar's left edge falls on the
    // panel's: 640 - 400 / 2 = 440.
    bar.getComponent<UiRect>()->pivot = {0, 0.5f};
    UiImage& fill = bar.addComponent<UiImage>();
    fill.color = {0, 1, 0, 1};
    fill.fillAmount = 0.25f;
    GameObject& hidden = addRect(scene, panel, "Hidden", {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden.addComponent<Panel>();
    hidden.setActive(false);
    addRect(scene, back, "Slider", {0.5f, 0.9f}, {0, 0}, {300, 20})
        .addComponent<Slider>()
        .setValue(0.5f);

    UiModule::drawCanvases(scene);
    const auto& q = Draw2D::quads();
    ASSERT_EQ(q.size(), 6u);  // panel, fill, slider (track, fill, handle), top
    EXPECT_EQ(q[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(q[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(q[1].rect.x, 440.0f);  // the panel's left edge
    // A quarter of the bar's 200 units, at scale 1.
    EXPECT_FLOAT_EQ(q[1].rect.width, 50.0f);
    EXPECT_FLOAT_EQ(q[1].uv.z, 0.25f);         // the texture is cut, not squeezed
    EXPECT_FLOAT_EQ(q[3].rect.width, 150.0f);  // slider fill at half
    EXPECT_EQ(q[5].color, glm::vec4(1, 0, 0, 1));
}

// The rect is found once, then the same label is drawn for each alignment and the outer edges of
// its glyph quads are compared with that rect.
TEST(LabelDraw, TextSitsInsideItsRectAtEachAlignment) {
    // Twice the 1280 x 720 reference gives a canvas scale of 2, so the test also shows that glyphs
    // are laid out in screen pixels and not in canvas units.
    UiGlobalsReset globals({2560, 1440});
    Scene scene("Text", 0);
    GameObject& canvas = addCanvas(scene);
    GameObject& o = addRect(scene, canvas, "Label", {0.5f, 0.5f}, {0, 0}, {600, 100});
    Label& label = o.addComponent<Label>();
    label.text = "Level 12";
    label.color = {1, 1, 0, 1};
    ScreenRect r = label.screenRect();  // 1200 x 200 pixels
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        label.align = align;
        // The count and the first and last quad below must come from this alignment alone, so the
        // list is emptied before each draw.
        Draw2D::clear();
        UiModule::drawCanvases(scene);
        const auto& q = Draw2D::quads();
        ASSERT_EQ(q.size(), 7u);  // the space draws no quad
        // Quads come in reading order, so the first and the last one bound the line.
        float left = q.front().rect.x, right = q.back().rect.x + q.back().rect.width;
        float top = 1e9f, bottom = -1e9f;
        for (const Quad2D& g : q) {
            EXPECT_EQ(g.color, label.color);
            ASSERT_NE(g.texture, nullptr);
            top = std::min(top, g.rect.y);
            bottom = std::max(bottom, g.rect.y + g.rect.height);
        }
        // 32 units at scale 2: glyphs about 64 pixels tall, centred vertically.
        EXPECT_GT(bottom - top, 40.0f);
        EXPECT_LT(bottom - top, 70.0f);
        // The slack is needed because "Level 12" has no descenders: the middle of its visible
        // glyphs is not the middle of the font's line.
        EXPECT_NEAR((top + bottom) / 2, r.y + r.height / 2, 12.0f);
        float width = right - left;
        EXPECT_GT(width, 150.0f);
        switch (align) {
            case TextAlign::Left:
                EXPECT_NEAR(left, r.x, 6.0f);
                break;
            case TextAlign::Center:
                EXPECT_NEAR((left + right) / 2, r.x + r.width / 2, 6.0f);
                break;
            case TextAlign::Right:
                EXPECT_NEAR(right, r.x + r.width, 6.0f);
                break;
        }
    }
}

// Also fixes what callers may get from a font that did not load: a null atlas and an empty layout,
// with the failure logged once at construction.
TEST(Font, AtlasHoldsGlyphCoverageAndAMissingFileDrawsNothing) {
    Font& font = Font::standard();
    ASSERT_TRUE(font.valid());
    const Image* atlas = font.atlas(20);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas, font.atlas(20.3f));  // one atlas per whole pixel size
    int covered = 0;
    for (int y = 0; y < atlas->height; ++y)
        for (int x = 0; x < atlas->width; ++x) covered += atlas->alphaAt(x, y) > 128;
    EXPECT_GT(covered, 1000);
    EXPECT_GT(font.lineWidth("WWW", 20), font.lineWidth("iii", 20));

    // The capture has to exist before the font is built, since the constructor is what logs the
    // failure.
    LogCapture log;
    Font missing("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(missing.valid());
    EXPECT_TRUE(log.contains("cannot load the font"));
    EXPECT_EQ(missing.atlas(20), nullptr);
    EXPECT_TRUE(missing.layoutLine("abc", 20).empty());
}

// A size holds ASCII until Latin-1 text of that size comes: then the same atlas is baked
// again with both, and ASCII text lays out as before.
TEST(Font, LatinOneTextGrowsTheSizesAtlasInPlace) {
    // The standard font is shared, so its atlases outlive a test. Size 37 must not have met
    // Latin-1 text on it before, or the atlas would already hold both sets and the version would
    // not change.
    Font& font = Font::standard();
    const Image* atlas = font.atlas(37);
    ASSERT_NE(atlas, nullptr);
    // Copied out because the atlas is rewritten in place: the pointer stays the same, so only the
    // version tells a user of the pixels that they changed.
    std::uint32_t version = atlas->version;
    float ascii = font.lineWidth("Level 48", 37);
    // Five UTF-8 bytes that must decode to three glyphs, not one per byte.
    std::vector<Font::Glyph> accented = font.layoutLine("\xc3\xa9t\xc3\xa9", 37);  // "été"
    EXPECT_EQ(font.atlas(37), atlas);
    EXPECT_NE(atlas->version, version);
    ASSERT_EQ(accented.size(), 3u);
    EXPECT_GT(accented[0].rect.height, accented[1].rect.height * 0.5f);
    EXPECT_FLOAT_EQ(font.lineWidth("Level 48", 37), ascii);
    EXPECT_EQ(font.atlas(37)->version, atlas->version);  // baked once more, not every time
}

// Each glyph's quad reads, one texel a pixel, exactly the glyph's own coverage from the atlas
// at every size, whatever the atlas's width and height (sizes whose atlas is wider than high
// among them).
TEST(Font, EachGlyphReadsItsOwnCoverageFromTheAtlas) {
    Font font(Font::kDefaultPath);
    // stb_truetype keeps a pointer to these bytes and does not copy them, so they must live as
    // long as info is used.
    FileBytes file(Font::kDefaultPath);
    stbtt_fontinfo info{};
    ASSERT_TRUE(font.valid());
    ASSERT_TRUE(stbtt_InitFont(&info, file.data(), 0));
    const std::string text = "Wg&jQ";
    for (int size : {18, 26, 40, 48, 60, 108}) {
        std::vector<Font::Glyph> glyphs = font.layoutLine(text, static_cast<float>(size));
        const Image* atlas = font.atlas(static_cast<float>(size));
        ASSERT_NE(atlas, nullptr);
        ASSERT_EQ(glyphs.size(), text.size());
        const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
        for (size_t i = 0; i < text.size(); ++i) {
            const Font::Glyph& g = glyphs[i];
            // The texture coordinates are fractions of the atlas's size. The product can land just
            // under a whole texel, so it is rounded; a plain cast would then read one texel too
            // low.
            const int x0 = static_cast<int>(std::lround(g.uv.x * atlas->width));
            const int y0 = static_cast<int>(std::lround(g.uv.y * atlas->height));
            const int x1 = static_cast<int>(std::lround(g.uv.z * atlas->width));
            const int y1 = static_cast<int>(std::lround(g.uv.w * atlas->height));
            EXPECT_NEAR(static_cast<float>(x1 - x0), g.rect.width, 1e-3f) << size << text[i];
            EXPECT_NEAR(static_cast<float>(y1 - y0), g.rect.height, 1e-3f) << size << text[i];
            int w = 0, h = 0;
            // The reference picture, rasterised straight from the outline at the same scale. Its
            // size must match first, since w is the row stride of the comparison below.
            unsigned char* own =
                stbtt_GetCodepointBitmap(&info, scale, scale, text[i], &w, &h, nullptr, nullptr);
            ASSERT_EQ(w, x1 - x0) << size << text[i];
            ASSERT_EQ(h, y1 - y0) << size << text[i];
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    wrong += atlas->alphaAt(x0 + x, y0 + y) != own[y * w + x];
            stbtt_FreeBitmap(own, nullptr);
            EXPECT_EQ(wrong, 0) << size << text[i];
        }
    }
}

// A measured width is the pen's travel when the text is laid out: the glyph after a prefix
// starts where it would alone, moved by the prefix's width, at every size and for Latin-1.
TEST(Font, MeasuredWidthsAreThePensTravelInLayout) {
    Font font(Font::kDefaultPath);
    ASSERT_TRUE(font.valid());
    struct Case {
        const char* prefix;
        float size;
    };
    // Covers a prefix with spaces, which advance the pen without a glyph, a fractional size, a
    // two-byte character, and 0x7f, just past printable ASCII, which measuring and layout must
    // treat alike.
    const Case cases[] = {
        {"Wa", 18}, {"MAZE", 108}, {"Level 48: ", 22.4f}, {"\xc3\xa9t", 37}, {"\x7f?", 30}};
    for (const Case& c : cases) {
        float width = font.lineWidth(c.prefix, c.size);  // before the size has an atlas
        std::vector<Font::Glyph> alone = font.layoutLine("k", c.size);
        std::vector<Font::Glyph> after = font.layoutLine(std::string(c.prefix) + "k", c.size);
        ASSERT_FALSE(alone.empty());
        ASSERT_FALSE(after.empty());
        // Subtracting the lone glyph's x cancels the bearing of "k", leaving pure pen travel. The
        // last glyph is taken because a prefix can yield fewer glyphs than characters.
        EXPECT_FLOAT_EQ(after.back().rect.x - alone[0].rect.x, width) << c.prefix;
    }
}

// Sizes noted before drawing are baked side by side into the atlases a draw would have made
// one by one; a size already baked is not baked again.
TEST(Font, WantedSizesBakeAsDrawingWouldHave) {
    // Two separate fonts on the same file: one is baked ahead through want and bakeWanted, the
    // other on demand by layout, so neither can borrow the other's atlases.
    Font together(Font::kDefaultPath), alone(Font::kDefaultPath);
    ASSERT_TRUE(together.valid());
    struct Case {
        const char* text;
        float size;
    };
    const Case cases[] = {{"MAZE", 108}, {"\xc3\xa9t\xc3\xa9", 37}, {"Tap PLAY", 22}, {"0", 54}};
    // This only notes the text and size; the baking happens in bakeWanted, which is static and
    // takes no font.
    for (const Case& c : cases) together.want(c.text, c.size);
    Font::bakeWanted();
    for (const Case& c : cases) {
        std::vector<Font::Glyph> expected = alone.layoutLine(c.text, c.size);
        const Image* atlas = together.atlas(c.size);
        // Read before the layout call, which would bake again if the noted text had left
        // characters out of the atlas.
        std::uint32_t version = atlas->version;
        std::vector<Font::Glyph> got = together.layoutLine(c.text, c.size);
        EXPECT_EQ(atlas->version, version) << c.text << ": baked on drawing after all";
        EXPECT_EQ(atlas->rgba, alone.atlas(c.size)->rgba) << c.text;
        ASSERT_EQ(got.size(), expected.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].uv, expected[i].uv) << c.text;
            EXPECT_FLOAT_EQ(got[i].rect.x, expected[i].rect.x) << c.text;
        }
    }
    const Image* title = together.atlas(108);
    std::uint32_t version = title->version;
    together.want("MAZE", 108);
    Font::bakeWanted();
    EXPECT_EQ(title->version, version);
}

TEST(Gui, ImmediateQuadsUseTheGlobalColour) {
    UiGlobalsReset globals;
    Image icon(4, 4);
    Gui::setColor({1, 1, 1, 0.5f});
    Gui::drawTexture({10, 20, 30, 40}, &icon);
    Gui::label({0, 0, 200, 40}, "Hi");
    const auto& q = Draw2D::quads();
    // One quad for the texture and one for each letter of "Hi".
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].texture, &icon);
    EXPECT_FLOAT_EQ(q[0].rect.y, 20.0f);
    for (const Quad2D& g : q) EXPECT_FLOAT_EQ(g.color.a, 0.5f);
}

TEST(LabelDraw, WrapBreaksBetweenWordsWithinTheWidth) {
    const std::string text = "Find the exit before the monsters find you\nGood luck";
    // The lines are views that own no characters, so the string must outlive them.
    std::vector<std::string_view> lines = Label::breakLines(text, 32, 260);
    ASSERT_GE(lines.size(), 4u);
    std::string joined, flat = text;
    for (std::string_view line : lines) {
        EXPECT_LE(Font::standard().lineWidth(line, 32), 260.0f) << line;
        joined += std::string(line) + " ";
    }
    // Each line is joined with a trailing space, so turning the newline into a space makes both
    // strings equal only if breaking dropped nothing but the separator at each break.
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    EXPECT_EQ(joined, flat + " ");  // every word kept, in order, breaks only at spaces
    EXPECT_EQ(lines.back(), "Good luck");

    // A word wider than the rect keeps a line of its own; no width means no wrapping.
    EXPECT_EQ(Label::breakLines("a Labyrinthine b", 32, 60),
              (std::vector<std::string_view>{"a", "Labyrinthine", "b"}));
    EXPECT_EQ(Label::breakLines("one two\nthree", 32, 0),
              (std::vector<std::string_view>{"one two", "three"}));
}
