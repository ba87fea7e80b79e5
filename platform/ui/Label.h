#pragma once
// A text label: UTF-8 text drawn inside its rect with an alignment, a size in canvas units and
// a colour, in DejaVu Sans (or its bold face). Lines break at '\n' and, with wrap set,
// between words where the rect's width ends (a word wider than the rect keeps a line of its
// own). With shrinkToFit the size steps down until the text fits the rect (a caption that
// must stay inside its button at every length).
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiElement.h"

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label : public UiElement {
public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 32.0f;  // canvas units: the line's em height
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = false;
    bool bold = false;
    bool shrinkToFit = false;
    glm::vec4 shadowColor{0.0f};  // alpha 0: none; else a copy drawn offset under the text
    glm::vec2 shadowOffset{0.0f, 2.0f};

    void setText(std::string value) { text = std::move(value); }
    // Sets the text to a number through format().
    void setNumber(double value, std::string_view fmt = "") { text = format(value, fmt); }

    void draw(const ScreenRect& rect, float scale) const override;
    void prepare(const ScreenRect& rect, float scale) const override;
    // The pixel size the label draws at in rect at a scale (its fontSize, or smaller to fit).
    float fittedSize(const ScreenRect& rect, float scale) const;

    // Number formatting as the game's screens use it:
    //   "0", "00", "000", ...  rounded half away from zero, zero-padded to that many digits
    //                          ("00" of 7.6 is "08", "000" of 50 is "050", "0" of -2.5 is "-3");
    //   "0.0", "00.00", ...    fixed decimals, the integer part padded likewise;
    //   ""                     whole values without decimals ("10"), others with as few
    //                          decimals as read back to the same float ("9.5", 0.1f -> "0.1").
    // Any other format logs a warning and uses "".
    static std::string format(double value, std::string_view fmt = "");

    // Draws text inside rect at a pixel size with the standard font (used by labels, the
    // immediate-mode pass and the 3D labels). Returns the number of glyph quads added.
    static int drawText(std::string_view text, const ScreenRect& rect, float pixelSize,
                        const glm::vec4& color, TextAlign align, VerticalAlign verticalAlign,
                        bool wrap = false, bool bold = false);
    // The lines text is drawn in at a pixel size; maxWidth <= 0 breaks only at '\n'.
    static std::vector<std::string_view> breakLines(std::string_view text, float pixelSize,
                                                    float maxWidth, bool bold = false);
    // Width (the widest line) and height (ascent of the first line to descent of the last)
    // of text drawn at a pixel size.
    static glm::vec2 measure(std::string_view text, float pixelSize, float maxWidth = 0.0f,
                             bool bold = false);

private:
    // The size prepare() fitted, for the draw that follows in the same pass (the rect and
    // scale it was fitted for); a shrinking label measures its text once a frame.
    mutable float preparedSize_ = -1.0f;
    mutable ScreenRect preparedRect_{};
    mutable float preparedScale_ = 0.0f;
};
