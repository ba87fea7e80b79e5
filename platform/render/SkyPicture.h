#pragma once
// The sky as last drawn, kept in a picture the size of the viewport while the view holds
// still. The sky depends only on the directions the view looks in (not where the eye
// stands) and its colours, so while they stay the same a frame copies the kept pixels (one
// read a pixel) where no surface was drawn, instead of working out the gradient, the stars
// and the tone map again. Directions count as the same within kRayTolerance (about a
// hundredth of a pixel: a camera settling by a hair keeps its sky). A view that turns is
// drawn as before; one that has held for a frame is drawn once whole into the picture.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <memory>

#include "platform/render/GlProgram.h"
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
        // The sky triangle's corner rays of a camera, as its vertex shader finds them.
        static View of(const glm::mat4& viewProj, glm::vec3 eye);
        bool sameSky(const View& o) const;
    };
    enum class Step {
        Direct,   // draw the sky as usual
        Fill,     // draw it whole between beginFill and endFill, then draw()
        Picture,  // the picture holds it: draw()
    };

    SkyPicture() = default;
    ~SkyPicture();
    SkyPicture(const SkyPicture&) = delete;
    SkyPicture& operator=(const SkyPicture&) = delete;

    // Once a sky drawn: what to do for this view.
    Step next(const View& view);
    void beginFill();  // the picture's frame buffer bound, the viewport at its size
    void endFill();    // the frame buffer and viewport as they were
    // The kept sky where no surface was drawn (depth still at the far plane).
    void draw();

private:
    bool make(glm::ivec2 size);

    View last_{}, drawn_{};  // the previous frame's, the picture's
    bool seen_ = false;      // last_ holds a view
    bool holds_ = false;     // the picture shows drawn_
    bool failed_ = false;    // no picture can be made here
    std::unique_ptr<GlProgram> copy_;
    PictureTarget picture_;
    GLuint vao_ = 0;
    GLint target_ = 0;  // the frame buffer bound before a fill
};
