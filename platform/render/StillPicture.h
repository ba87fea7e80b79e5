#pragma once
// What a camera sees of the pieces that stand still, kept offscreen (colour and depth) and
// copied into later frames while none of it changes, so an overview that looks at a still
// maze draws only what moves.
//
// Each frame the renderer describes every group of pieces it draws by its drawing state
// (mesh, material, matrices, the live lights it takes: everything its pixels depend on);
// a group whose state has stayed the same for a while counts as still and gets a serial
// that names that state. A group that was still and then changed must stay the same for
// longer before it counts as still again, so a figure that pauses now and then does not
// make the picture be drawn again and again.
//
// Then, per camera, the renderer describes the view (camera, viewport, screen size,
// scene-wide lighting and the still groups in view). The picture is copied when the view
// equals the one it was drawn with; drawn anew when the view has held for as many frames as
// a group must to count as still (longer after a picture was dropped before it was ever
// copied); and not used (everything drawn as usual) otherwise, so a camera that moves costs
// nothing more, and one that rests only now and then (a follow camera easing after its
// target) costs no picture it never copies. The copy writes the
// picture's colour over the viewport, and its depth wherever something is drawn after it, so a
// moving piece behind a still wall stays hidden. The pixels equal those of an ordinary frame (the
// same programs and depth test).
//
// The picture has the window's formats and is kept upside down, as drivers keep a window's
// rows (ScreenFormat.h): it rasterises as the window does, and the copy is a blit that a
// software driver does as a copy of memory. Where a blit is refused (other formats, a
// multisampled window), the copy is a drawn pass instead.
#include <GLES3/gl3.h>

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/PictureCopy.h"
#include "platform/render/PictureTarget.h"
#include "platform/render/ScreenFormat.h"

// Bytes describing a drawing state, compared as a whole.
struct StateBytes {
    std::vector<unsigned char> bytes;
    void clear() { bytes.clear(); }
    void add(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    template <class T>
    void add(const T& value) {
        add(&value, sizeof value);
    }
    bool operator==(const StateBytes& o) const { return bytes == o.bytes; }
};

class StillPicture {
public:
    static constexpr int kSettleFrames = 8;        // same state this long: still
    static constexpr int kMaxSettleFrames = 1024;  // for a group that keeps changing
    // A camera not drawn, or its picture not copied, this long: the picture is freed (a
    // picture whose view has changed goes at once, and one of a camera no longer drawn when
    // another camera needs one).
    static constexpr long kMaxUnusedFrames = 120;
    static constexpr int kSteadyFrames = kSettleFrames;  // a view the same this long gets a picture
    static constexpr int kMaxSteadyFrames = 64;          // for a view that keeps changing

    enum class Use {
        None,  // draw every group as usual
        Draw,  // draw the still groups into the target (bound now), then copy
        Copy,  // the picture holds: copy it, then draw the other groups
    };

    // The colour is laid over with the shared copy program.
    explicit StillPicture(PictureCopy& colorCopy) : colorCopy_(colorCopy) {}
    ~StillPicture();
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;

    // Starts a frame; groups and cameras not seen since the last call are forgotten.
    void beginFrame();
    // The pictures of cameras not drawn this frame are given back now (a new scene came in).
    void dropUnseen();
    // A group's serial while its state has held long enough, else 0.
    std::uint64_t track(const void* group, const StateBytes& state);
    // What to do for a camera whose view is described by `view` (its still groups
    // included), drawing into a drawable of the given size. With Draw the target is bound
    // and cleared to `background` (colour and depth); draw into it between beginDraw and
    // endDraw, then call copy.
    // With `shortcuts` the picture takes the window's formats (RenderSettings::
    // pictureShortcuts).
    Use use(const void* camera, const StateBytes& view, glm::ivec2 drawable, glm::vec4 background,
            bool shortcuts = true);
    // After Draw: sets the viewport for drawing into the picture upside down and returns the
    // projection to draw with; endDraw sets the camera's viewport `vp` again.
    glm::mat4 beginDraw(const void* camera, const glm::mat4& viewProj, glm::ivec4 vp);
    void endDraw(const void* camera, glm::ivec4 vp);
    // Copies the camera's picture into framebuffer 0 (bound on return), in its viewport
    // `vp`: the colour within `drawn` (the pixel rect, x, y, width, height from the
    // bottom-left, where its pieces lie; the camera has cleared the rest to the colour the
    // picture was cleared to), the depth only within the given pixel rects (where later
    // pieces are drawn; elsewhere the window's depth is never tested again). Leaves blending, face
    // culling and the scissor test off, the depth test on with GL_ALWAYS. False without a
    // picture.
    bool copy(const void* camera, glm::ivec4 vp, glm::ivec4 drawn,
              std::vector<glm::ivec4>& depthRects);
    // The smallest rect holding all the given rects (none: an empty rect).
    static glm::ivec4 boundsOf(const std::vector<glm::ivec4>& rects);
    // Adds the pixel rect of a world box as a camera (viewProj) sees it in the viewport,
    // or the whole viewport when the box reaches behind the camera.
    static void addScreenBox(std::vector<glm::ivec4>& rects, const glm::mat4& viewProj,
                             glm::vec3 lo, glm::vec3 hi, glm::ivec4 viewport);
    // False once no target or copy program could be made.
    bool available() const { return available_; }
    // Pictures held now (each a colour and a depth texture of the drawable's size).
    int pictures() const;

private:
    struct Group {
        StateBytes state;
        std::uint64_t serial = 0;
        int sameFrames = 0;
        int needed = kSettleFrames;
        long seen = 0;
    };
    struct View {
        StateBytes last;   // last frame's view
        StateBytes drawn;  // the view the picture holds
        bool holds = false;
        bool reused = false;  // copied in a frame after the one it was drawn in
        int sameFrames = 0;   // frames the view has been the same
        int neededFrames = kSteadyFrames;
        PictureTarget target{true};  // colour and depth
        ScreenFormat format;         // the target's
        bool shortcuts = false;      // format is the window's where it can be
        long seen = 0;               // the camera last drawn
        long copied = 0;             // the picture last drawn or copied
    };
    // Whether a blit of one kind (colour or depth) works here: tried once, then known.
    struct Blit {
        bool allowed = false;
        bool tried = false;
    };
    bool makeTarget(View& v, glm::ivec2 size, bool shortcuts);
    GlProgram& depthProgram();  // made when first needed
    // Blits the picture's `mask` into the window's rect; false (nothing done) where that
    // is refused here.
    static bool blit(const View& v, glm::ivec4 rect, GLbitfield mask, Blit& kind);
    // The same by a drawn pass of `program` reading `texture`, over each rect.
    static void drawCopy(GlProgram& program, const char* sampler, GLuint texture, const View& v,
                         glm::ivec4 vp, const glm::ivec4* rects, size_t count);
    static void freeTarget(View& v);
    static void mergeRects(std::vector<glm::ivec4>& rects);

    std::unordered_map<const void*, Group> groups_;
    std::unordered_map<const void*, View> views_;
    // The drawn copy's colour and depth passes, made when first needed.
    PictureCopy& colorCopy_;
    std::unique_ptr<GlProgram> depthCopy_;
    bool formatKnown_ = false;  // window_ queried (with the first picture)
    ScreenFormat window_;
    Blit colorBlit_, depthBlit_;
    std::uint64_t nextSerial_ = 1;
    long frame_ = 0;
    bool available_ = true;
};
