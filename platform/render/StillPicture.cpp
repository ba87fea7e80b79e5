/*
 * Decides in each frame whether a camera's still pieces are drawn as usual, drawn into an
 * offscreen target or taken from it, and carries the target's pixels to the window. beginFrame
 * must come first, as it advances the counter that ages are measured against; track then hands out
 * group serials, and use compares the caller's view bytes with those of earlier frames. After Draw
 * the order is beginDraw, the pieces, endDraw, copy; after Copy it is copy alone. Blits are
 * preferred, and what the first one of each kind shows holds for all cameras.
 */
#include "platform/render/StillPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Shaders.h"

#ifndef GL_UPPER_LEFT_EXT
#define GL_LOWER_LEFT_EXT 0x8CA1
#define GL_UPPER_LEFT_EXT 0x8CA2
#define GL_NEGATIVE_ONE_TO_ONE_EXT 0x935E
#endif

namespace {
// Each pixel takes the kept picture's depth, read as its colour is (kPictureFragment).
constexpr const char* kDepthFragment = R"(#version 300 es
precision highp float;
uniform highp sampler2D uDepth;
in vec2 vPicture;
out vec4 fragColor;
void main() {
    gl_FragDepth = texture(uDepth, vPicture).r;
    fragColor = vec4(0.0);
}
)";
}  // namespace

StillPicture::~StillPicture() = default;

// makeTarget calls this early when depth blits are known not to work, so a failed program shows
// before a picture is drawn. Otherwise copy builds it once a blit is refused.
GlProgram& StillPicture::depthProgram() {
    if (!depthCopy_) {
        depthCopy_ =
            std::make_unique<GlProgram>("still depth", shaders::kPictureVertex, kDepthFragment);
    }
    return *depthCopy_;
}

void StillPicture::beginFrame() {
    ++frame_;
    for (auto it = groups_.begin(); it != groups_.end();) {
        // In frame 10 a group last seen in 9 stays and one last seen in 8 goes. A forgotten group
        // also loses its lengthened wait.
        it = it->second.seen < frame_ - 1 ? groups_.erase(it) : std::next(it);
    }
    for (auto it = views_.begin(); it != views_.end();) {
        View& v = it->second;
        if (frame_ - v.seen > kMaxUnusedFrames) {
            freeTarget(v);
            it = views_.erase(it);
            continue;
        }
        // A camera still drawn whose view keeps changing gives its picture's memory back.
        if (v.target.frameBuffer() && frame_ - v.copied > kMaxUnusedFrames) freeTarget(v);
        ++it;
    }
}

// Call this after the frame's cameras have been through use; before that no view has the current
// frame number and every picture would go.
void StillPicture::dropUnseen() {
    for (auto it = views_.begin(); it != views_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        freeTarget(it->second);
        it = views_.erase(it);
    }
}

// The first sight of a state counts as 0, so with a wait of 8 the serial is first returned in the
// eighth unchanged frame after it. Serials start at 1, which leaves 0 free to mean not still.
std::uint64_t StillPicture::track(const void* group, const StateBytes& state) {
    Group& g = groups_[group];
    if (g.seen == frame_) return g.sameFrames >= g.needed ? g.serial : 0;  // told twice
    bool fresh = g.seen < frame_ - 1;
    g.seen = frame_;
    if (!fresh && g.state == state) {
        // The count stops at the longest possible wait, so it can reach any needed value and never
        // overflows.
        if (g.sameFrames < kMaxSettleFrames) ++g.sameFrames;
    } else {
        // A group that was still and changed waits longer before it counts as still again.
        if (!fresh && g.sameFrames >= g.needed) g.needed = std::min(g.needed * 4, kMaxSettleFrames);
        // Successive waits are 8, 32, 128, 512 and then 1024; a change during a wait does not
        // lengthen it. The new serial sets this state apart from the earlier one in any view bytes
        // that include it.
        g.state = state;
        g.serial = nextSerial_++;
        g.sameFrames = 0;
    }
    return g.sameFrames >= g.needed ? g.serial : 0;
}

StillPicture::Use StillPicture::use(const void* camera, const StateBytes& view, glm::ivec2 drawable,
                                    glm::vec4 background, bool shortcuts) {
    if (!available_) return Use::None;
    View& v = views_[camera];
    v.seen = frame_;
    // The target's size and format choice are checked beside the view bytes. The background is
    // not, so a kept picture retains the colour it was cleared with.
    if (v.holds && v.target.frameBuffer() && v.target.size() == drawable && view == v.drawn &&
        v.shortcuts == shortcuts) {
        v.copied = frame_;
        // A reuse shows that the picture paid for itself, so the next wait starts from the
        // shortest again.
        v.neededFrames = kSteadyFrames;
        v.reused = true;
        return Use::Copy;
    }
    if (v.holds) {
        // A picture dropped before it was ever reused cost more than it gave: wait longer
        // before the next (a camera that stops for a frame now and then).
        if (!v.reused) v.neededFrames = std::min(v.neededFrames * 2, kMaxSteadyFrames);
        // It is never copied again (the next one is drawn afresh): its memory goes now.
        freeTarget(v);
    }
    // Unlike in track, the first frame of a view counts as 1: with 8 needed, the picture is drawn
    // in the eighth equal frame. The wait doubles 8, 16, 32, 64 while pictures go unused.
    if (view == v.last) {
        ++v.sameFrames;
    } else {
        v.last = view;
        v.sameFrames = 1;
    }
    if (v.sameFrames < v.neededFrames) return Use::None;
    if (!makeTarget(v, drawable, shortcuts)) return Use::None;
    v.drawn = view;
    v.holds = true;
    v.reused = false;
    v.copied = frame_;
    glBindFramebuffer(GL_FRAMEBUFFER, v.target.frameBuffer());
    // A scissor or a closed depth mask left by earlier drawing would hold back the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return Use::Draw;
}

// The camera must have just got Draw from use, which made its view and bound its target. With clip
// control the driver turns the image over, so projection and winding stay; without it both are
// changed here.
glm::mat4 StillPicture::beginDraw(const void* camera, const glm::mat4& viewProj, glm::ivec4 vp) {
    const View& v = views_.at(camera);
    const glm::ivec4 pv = ScreenFormat::flipped(vp, v.target.size().y);
    glViewport(pv.x, pv.y, pv.z, pv.w);
    if (v.format.clipControl) {
        v.format.clipControl(GL_UPPER_LEFT_EXT, GL_NEGATIVE_ONE_TO_ONE_EXT);
        return viewProj;
    }
    glFrontFace(GL_CW);  // turned over, the front faces wind the other way
    return ScreenFormat::flipped(viewProj);
}

// Undoes whichever change beginDraw made. The picture's framebuffer stays bound until copy binds
// the window's.
void StillPicture::endDraw(const void* camera, glm::ivec4 vp) {
    const View& v = views_.at(camera);
    if (v.format.clipControl) {
        v.format.clipControl(GL_LOWER_LEFT_EXT, GL_NEGATIVE_ONE_TO_ONE_EXT);
    } else {
        glFrontFace(GL_CCW);
    }
    glViewport(vp.x, vp.y, vp.z, vp.w);
}

// Colour goes first over one rect, then depth over the merged rects. The caller's depthRects are
// changed by the merging, and framebuffer 0 is bound even when the result is false.
bool StillPicture::copy(const void* camera, glm::ivec4 vp, glm::ivec4 drawn,
                        std::vector<glm::ivec4>& depthRects) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    auto it = views_.find(camera);
    if (it == views_.end() || !it->second.target.frameBuffer()) return false;
    const View& v = it->second;
    glDisable(GL_SCISSOR_TEST);                     // a blit is scissored too
    if (drawn.z <= 0 || drawn.w <= 0) return true;  // nothing but the clear colour
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    // Colour everywhere, without the depth test.
    glDisable(GL_DEPTH_TEST);
    if (!v.format.colorBlit || !blit(v, drawn, GL_COLOR_BUFFER_BIT, colorBlit_)) {
        drawCopy(colorCopy_.program(), "uPicture", v.target.texture(), v, vp, &drawn, 1);
    }
    // Depth where it is tested again.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    mergeRects(depthRects);
    // Counts the rects done by blit; the first refusal ends the loop and the drawn pass takes over
    // from that rect.
    size_t blitted = 0;
    while (v.format.depthBlit && blitted < depthRects.size() &&
           blit(v, depthRects[blitted], GL_DEPTH_BUFFER_BIT, depthBlit_))
        ++blitted;
    if (blitted < depthRects.size()) {
        // The depth program also outputs a zero colour, which would wipe out the colour just
        // copied.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawCopy(depthProgram(), "uDepth", v.target.depthTexture(), v, vp,
                 depthRects.data() + blitted, depthRects.size() - blitted);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    return true;
}

bool StillPicture::blit(const View& v, glm::ivec4 r, GLbitfield mask, Blit& kind) {
    if (kind.tried && !kind.allowed) return false;
    if (!kind.tried) {
        // Clears errors left by earlier calls, so that the check after the first blit sees only
        // its own.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // The picture's rows are upside down: its rect runs from the top down.
    const int h = v.target.size().y;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, v.target.frameBuffer());
    // The source rows run backwards to turn the image upright. In a picture 720 high, a rect at y
    // 100 and 50 high reads from 620 down to 570.
    glBlitFramebuffer(r.x, h - r.y, r.x + r.z, h - r.y - r.w, r.x, r.y, r.x + r.z, r.y + r.w, mask,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Only the first blit of a kind is checked. A refused one changed no pixels, so the caller can
    // still draw the same rect.
    if (!kind.tried) {
        kind.tried = true;
        kind.allowed = glGetError() == GL_NO_ERROR;
        if (!kind.allowed) {
            Log::info("render", mask == GL_COLOR_BUFFER_BIT
                                    ? "the still picture's colour is drawn, not blitted"
                                    : "the still picture's depth is drawn, not blitted");
        }
    }
    return kind.allowed;
}

void StillPicture::drawCopy(GlProgram& program, const char* sampler, GLuint texture, const View& v,
                            glm::ivec4 vp, const glm::ivec4* rects, size_t count) {
    program.use();
    glUniform1i(program.uniform(sampler), 0);
    // The copy's triangle covers the viewport; its part of the picture, upside down.
    const glm::vec2 size(v.target.size());
    // A viewport filling the picture gives (0, 1, 1, -1): start at the top edge and run down the
    // full height.
    const glm::vec4 part(vp.x / size.x, (size.y - vp.y) / size.y, vp.z / size.x, -vp.w / size.y);
    glUniform4fv(program.uniform("uRect"), 1, &part[0]);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    for (size_t i = 0; i < count; ++i) {
        // The triangle always spans the whole viewport and the scissor cuts out each rect, so one
        // uRect serves them all.
        glScissor(rects[i].x, rects[i].y, rects[i].z, rects[i].w);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Projects the eight corners and takes their extremes. One corner behind the camera is enough to
// give up on a tight rect.
void StillPicture::addScreenBox(std::vector<glm::ivec4>& rects, const glm::mat4& viewProj,
                                glm::vec3 lo, glm::vec3 hi, glm::ivec4 vp) {
    glm::vec2 mn(1e30f), mx(-1e30f);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        glm::vec4 c = viewProj * glm::vec4(corner, 1.0f);
        if (c.w <= 1e-4f) {  // behind the camera: no bound on the screen
            rects.push_back(vp);
            return;
        }
        glm::vec2 ndc = glm::vec2(c) / c.w;
        mn = glm::min(mn, ndc);
        mx = glm::max(mx, ndc);
    }
    // To pixels, a pixel wider on each side, within the viewport.
    auto px = [](float ndc, int origin, int size) {
        return static_cast<float>(origin) + (ndc * 0.5f + 0.5f) * static_cast<float>(size);
    };
    // In a viewport 800 wide from x 0, -0.5 to 0.25 maps to 200 to 500 and widens to 199 to 501.
    int x0 = std::max(vp.x, static_cast<int>(std::floor(px(mn.x, vp.x, vp.z))) - 1);
    int y0 = std::max(vp.y, static_cast<int>(std::floor(px(mn.y, vp.y, vp.w))) - 1);
    int x1 = std::min(vp.x + vp.z, static_cast<int>(std::ceil(px(mx.x, vp.x, vp.z))) + 1);
    int y1 = std::min(vp.y + vp.w, static_cast<int>(std::ceil(px(mx.y, vp.y, vp.w))) + 1);
    // A box wholly outside the viewport ends up with no width or height after the clamping and
    // adds nothing.
    if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
}

glm::ivec4 StillPicture::boundsOf(const std::vector<glm::ivec4>& rects) {
    // copy takes this empty rect to mean that no piece was drawn.
    if (rects.empty()) return glm::ivec4(0);
    glm::ivec2 lo(rects[0].x, rects[0].y), hi = lo;
    for (const glm::ivec4& r : rects) {
        lo = glm::min(lo, glm::ivec2(r.x, r.y));
        hi = glm::max(hi, glm::ivec2(r.x + r.z, r.y + r.w));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void StillPicture::mergeRects(std::vector<glm::ivec4>& rects) {
    // Overlapping or touching rects become their union, until none overlap.
    auto meets = [](glm::ivec4 a, glm::ivec4 b) {
        // Shared edges count as meeting: {0, 0, 10, 10} and {10, 5, 10, 10} become {0, 0, 20, 15},
        // which also covers corners neither had.
        return a.x <= b.x + b.z && b.x <= a.x + a.z && a.y <= b.y + b.w && b.y <= a.y + a.w;
    };
    bool merged = true;
    // A grown rect may now meet one it was already compared with, hence another round. Each merge
    // removes a rect, so this ends.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (!meets(rects[i], rects[j])) continue;
                glm::ivec4 a = rects[i], b = rects[j];
                int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
                int x1 = std::max(a.x + a.z, b.x + b.z), y1 = std::max(a.y + a.w, b.y + b.w);
                rects[i] = {x0, y0, x1 - x0, y1 - y0};
                rects[j] = rects.back();
                rects.pop_back();
                merged = true;
                // The last rect has moved into slot j and must be compared too.
                --j;
            }
        }
    }
}

bool StillPicture::makeTarget(View& v, glm::ivec2 size, bool shortcuts) {
    if (v.target.frameBuffer() && v.target.size() == size && v.shortcuts == shortcuts) return true;
    freeTarget(v);
    // A camera drawn neither this frame nor the last (the map once play begins) gives its
    // picture back now that another needs one.
    for (auto& [camera, other] : views_) {
        // Only the target is freed; erasing the entry would upset this loop and the caller's
        // reference walk through views_.
        if (other.seen < frame_ - 1) freeTarget(other);
    }
    // An empty drawable is no lasting failure: available_ stays true and a later frame may try
    // again.
    if (size.x <= 0 || size.y <= 0) return false;
    if (!formatKnown_) {
        window_ = ScreenFormat::query();
        formatKnown_ = true;
    }
    v.shortcuts = shortcuts;
    v.format = shortcuts ? window_ : ScreenFormat{};
    v.target.setFormat(v.format);
    // The drawn copies' programs are built only where blits cannot do (each program holds
    // the driver's compiled code).
    const bool drawsColor = !v.format.colorBlit || (colorBlit_.tried && !colorBlit_.allowed);
    const bool drawsDepth = !v.format.depthBlit || (depthBlit_.tried && !depthBlit_.allowed);
    if (!v.target.resize(size) || (drawsColor && !colorCopy_.program().ok()) ||
        (drawsDepth && !depthProgram().ok())) {
        freeTarget(v);
        // Nothing sets this back, so use answers None for every camera from here on.
        available_ = false;
        Log::warning("render", "no offscreen picture can be kept; drawing every piece");
        return false;
    }
    return true;
}

int StillPicture::pictures() const {
    int n = 0;
    for (const auto& [camera, v] : views_) n += v.target.frameBuffer() != 0;
    return n;
}

// holds is cleared with the target so that use cannot offer an emptied picture; the frame counts
// and the wait survive.
void StillPicture::freeTarget(View& v) {
    v.target.release();
    v.holds = false;
}
