#pragma once
// The sky as last drawn, kept in a picture the size of the viewport while the view holds
// still. The sky depends only on the directions the view looks in (not where the eye
// stands) and its colours, so while they stay the same a frame copies the kept pixels (one
// read a pixel) where no surface was drawn, instead of working out the gradient, the stars
// and the tone map again. Directions count as the same within kRayTolerance (about a
// hundredth of a pixel: a camera settling by a hair keeps its sky). A view that turns is
// drawn as before; one that has held for a frame is drawn once whole into the picture.
//
// Only the rows where the view can look above the horizon are kept: below it the sky is the
// horizon's colour without stars, cheap to work out, and those rows (the whole viewport for
// a view looking down on a maze) are drawn as before, so the picture is no larger than the
// part of the sky that costs.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "platform/render/PictureCopy.h"
#include "platform/render/PictureTarget.h"

class SkyPicture {
public:
    static constexpr float kRayTolerance = 1e-5f;

    // Everything the sky's pixels depend on.
    struct View {
        glm::vec3 rays[3];  // unit directions through the sky triangle's corners
        glm::vec3 zenith{0.0f}, horizon{0.0f};
        float stars = 0.0f, exposure = 0.0f;
        glm::ivec4 viewport{0};
        // The height of the sky's ray (before its length is made one) over the viewport:
        // up.x * x + up.y * y + up.z at x, y from -1 to 1; the sky rises above the horizon
        // where it is above 0.
        glm::vec3 up{0.0f};
        // The sky triangle's corner rays of a camera, as its vertex shader finds them.
        static View of(const glm::mat4& viewProj, glm::vec3 eye);
        bool sameSky(const View& o) const;
        // The viewport's rows (from its bottom, the first and one past the last) holding
        // every pixel whose ray may point above the horizon, a few rows to spare; kept
        // rows are rounded to kRowStep, so a view tilting a little keeps its picture's size.
        glm::ivec2 skyRows() const;
    };
    static constexpr int kRowStep = 32;
    enum class Step {
        Direct,   // draw the sky as usual
        Fill,     // draw it whole between beginFill and endFill, then draw()
        Picture,  // the picture holds it: draw()
    };

    explicit SkyPicture(PictureCopy& copy) : copy_(copy) {}
    ~SkyPicture();
    SkyPicture(const SkyPicture&) = delete;
    SkyPicture& operator=(const SkyPicture&) = delete;

    // Once a sky drawn: what to do for this view.
    Step next(const View& view);
    void beginFill();  // a frame buffer the viewport's size bound, the viewport on it
    void endFill();    // the kept rows copied; the frame buffer and viewport as they were
    // The kept sky where no surface was drawn (depth still at the far plane), over the kept
    // rows; the viewport as it was.
    void draw();
    // Gives the picture back; the sky is drawn as before until the view has held again.
    void release();
    // The part of the viewport below (or above) the kept rows, for the sky drawn as before;
    // false when the picture holds every row.
    bool restOfViewport(glm::ivec4& rect) const;

private:
    bool make(glm::ivec2 size);

    View last_{}, drawn_{};  // the previous frame's, the picture's
    glm::ivec2 rows_{0};     // the picture's rows of drawn_'s viewport
    bool seen_ = false;      // last_ holds a view
    bool holds_ = false;     // the picture shows drawn_
    bool failed_ = false;    // no picture can be made here
    PictureCopy& copy_;
    PictureTarget picture_;
    PictureTarget whole_;  // the whole viewport, while a fill draws the sky
    GLuint vao_ = 0;
    GLint target_ = 0;  // the frame buffer bound before a fill
};
