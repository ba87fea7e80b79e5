#include "platform/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/BakedLightVolume.h"
#include "platform/render/Beam.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Light.h"
#include "platform/render/LightFalloff.h"
#include "platform/render/LightFlashes.h"
#include "platform/render/MeshPrograms.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"
#include "platform/render/PictureCopy.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/Shaders.h"
#include "platform/render/SpotShadow.h"
#include "platform/render/StillPicture.h"
#include "platform/render/TextureCache.h"

namespace {
constexpr int kMaxAgeFrames = 120;  // GPU copies unused this long are freed
// A frame submitting more triangles than this (the whole maze seen from above before its still
// picture holds) is waited for at once: a software driver keeps some 200 bytes a triangle
// until the frame is drawn.
constexpr long kHeavyFrameTriangles = 32768;

// What makes two renderers drawable together, plus the chunk they stand in.
struct BatchKey {
    const Mesh* mesh = nullptr;
    const Image* texture = nullptr;
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    glm::vec2 tiling{1.0f};
    int cx = 0, cz = 0;
    int layer = 0;  // the renderer's object layer, so cameras can leave layers out
    bool operator==(const BatchKey& o) const {
        return mesh == o.mesh && texture == o.texture && color == o.color &&
               emission == o.emission && tiling == o.tiling && cx == o.cx && cz == o.cz &&
               layer == o.layer;
    }
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        size_t h = std::hash<const void*>()(k.mesh) ^ (std::hash<const void*>()(k.texture) * 31u);
        auto mix = [&h](float f) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = h * 1099511628211ull ^ bits;
        };
        for (int i = 0; i < 4; ++i) mix(k.color[i]);
        for (int i = 0; i < 3; ++i) mix(k.emission[i]);
        mix(k.tiling.x);
        mix(k.tiling.y);
        h = h * 31u ^ static_cast<size_t>(k.cx * 73856093 ^ k.cz * 19349663);
        h = h * 31u ^ static_cast<size_t>(k.layer);
        return h;
    }
};

// Moving opaque batches that look alike in a camera's view, whatever chunks they stand in:
// the same mesh (or copy of it) drawn, material, program and lights. They take one draw.
// Each camera has its own: a buffer drawn by one camera and filled again for the next in
// the same frame would make the driver wait for the first camera's drawing.
struct MergeKey {
    const void* camera = nullptr;  // only told apart, never followed
    BatchKey look;                 // the mesh drawn and the material; no chunk or layer
    int variant = 0;
    int lightCount = 0;
    int lights[Renderer::kMaxPointLights] = {};
    bool operator==(const MergeKey& o) const {
        return camera == o.camera && look == o.look && variant == o.variant &&
               lightCount == o.lightCount && std::equal(lights, lights + lightCount, o.lights);
    }
};

struct MergeKeyHash {
    size_t operator()(const MergeKey& k) const {
        size_t h = BatchKeyHash()(k.look) * 31u ^ static_cast<size_t>(k.variant);
        h = h * 31u ^ std::hash<const void*>()(k.camera);
        for (int i = 0; i < k.lightCount; ++i) h = h * 31u ^ static_cast<size_t>(k.lights[i]);
        return h;
    }
};

// The one instance buffer of a merged draw, kept between frames.
struct MergedDraw {
    GLuint vao = 0, instanceVbo = 0;
    size_t capacity = 0;
    unsigned meshGeneration = 0;
    GLuint meshVbo = 0;
    std::vector<glm::mat4> list, uploaded;
    long frame = -1;
};

struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
    unsigned generation = 0;  // changes when the buffers are made anew
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    glm::vec3 sphereCentre{0.0f};  // bounding sphere, local: the bounds' centre and the
    float sphereRadius = 0.0f;     // farthest vertex from it
    long lastUsed = 0;
};

struct LightInfo {
    LightType type;
    glm::vec3 position;
    glm::vec3 direction;
    glm::vec3 color;  // times intensity
    float intensity;
    float range;
    float cosHalfAngle;
};

struct Batch {
    // Per frame.
    std::shared_ptr<const Mesh> mesh;
    Material material;
    std::vector<glm::mat4> collected;  // every renderer's matrix, in scene order
    std::vector<glm::mat4> matrices;   // what is drawn: opaque duplicates dropped
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    int lights[Renderer::kMaxPointLights] = {};
    int lightCount = 0;
    std::uint32_t layerBit = 1u;
    long frame = -1;
    std::uint64_t still = 0;  // while it has stood still, the serial naming its state
    // Kept between frames.
    GLuint vao = 0, instanceVbo = 0;
    size_t capacity = 0;
    unsigned meshGeneration = 0;
    GLuint meshVbo = 0;
    std::vector<glm::mat4> lastCollected;
    std::vector<glm::mat4> drawList;  // per camera: the instances in view, in drawing order
    std::vector<std::pair<float, std::uint32_t>> order;
    std::vector<glm::mat4> uploaded;
    // The mesh's coarser copies (Mesh::coarser), each in a vertex array of its own over the
    // same instances, made when first drawn; detail is the copy the present camera draws
    // (0 the mesh itself, n its n-th copy).
    struct Coarser {
        GLuint vao = 0;
        unsigned meshGeneration = 0;
        GLuint meshVbo = 0;
    };
    std::vector<Coarser> coarser;
    int detail = 0;
    int group = -1;  // per camera: its merged draw (Impl::groups), or -1 when drawn alone
};

// Sends instance matrices to their buffer unless it holds them already; true when sent.
bool uploadInstances(GLuint vbo, size_t& capacity, std::vector<glm::mat4>& uploaded,
                     const std::vector<glm::mat4>& list) {
    // No memcmp of two empty lists: their data may be null, which memcmp must not get.
    bool same = uploaded.size() == list.size() &&
                (list.empty() ||
                 std::memcmp(uploaded.data(), list.data(), list.size() * sizeof(glm::mat4)) == 0);
    if (same) return false;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    auto bytes = static_cast<GLsizeiptr>(list.size() * sizeof(glm::mat4));
    if (list.size() > capacity) {
        glBufferData(GL_ARRAY_BUFFER, bytes, list.data(), GL_DYNAMIC_DRAW);
        capacity = list.size();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.data());
    }
    uploaded = list;
    return true;
}

// The mesh a batch draws in the present camera: its own or one of its coarser copies.
const Mesh* drawnMesh(const Batch& b) {
    const Mesh* m = b.mesh.get();
    for (int i = 0; i < b.detail; ++i) m = m->coarser.get();
    return m;
}

// Points a vertex array at a mesh's buffers and at per-instance matrices.
void bindMeshAttributes(GLuint vao, GLuint meshVbo, GLuint meshIbo, GLuint instanceVbo) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (int col = 0; col < 4; ++col) {
        GLuint loc = static_cast<GLuint>(3 + col);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(
            loc, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
            reinterpret_cast<void*>(static_cast<size_t>(col) * sizeof(glm::vec4)));
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
}

// Points a vertex array at the mesh's buffers again when they were made anew since it last
// was (generation and vbo remember what it points at).
void bindWhenChanged(GLuint vao, unsigned& generation, GLuint& vbo, const GpuMesh& g,
                     GLuint instanceVbo) {
    if (generation == g.generation && vbo == g.vbo) return;
    bindMeshAttributes(vao, g.vbo, g.ibo, instanceVbo);
    generation = g.generation;
    vbo = g.vbo;
}

void deleteBatchObjects(Batch& b) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.instanceVbo);
    for (Batch::Coarser& c : b.coarser) glDeleteVertexArrays(1, &c.vao);
}

// Opaque pieces drawn twice at the same place (a wall shared by two cells) look the same
// drawn once; see-through ones would blend twice, so they keep every copy.
void dropDuplicates(Batch& b) {
    if (b.collected == b.lastCollected) return;
    b.lastCollected = b.collected;
    if (b.material.color.a < 1.0f || b.collected.size() < 2) {
        b.matrices = b.collected;
        return;
    }
    std::vector<size_t> order(b.collected.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto bytes = [&b](size_t i) { return reinterpret_cast<const void*>(&b.collected[i]); };
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        int c = std::memcmp(bytes(x), bytes(y), sizeof(glm::mat4));
        return c < 0 || (c == 0 && x < y);
    });
    std::vector<bool> keep(order.size(), true);
    for (size_t i = 1; i < order.size(); ++i) {
        if (std::memcmp(bytes(order[i - 1]), bytes(order[i]), sizeof(glm::mat4)) == 0)
            keep[order[i]] = false;
    }
    b.matrices.clear();
    for (size_t i = 0; i < keep.size(); ++i) {
        if (keep[i]) b.matrices.push_back(b.collected[i]);
    }
}

// World bounds of a local box under a matrix.
void transformBounds(const glm::mat4& m, glm::vec3 lo, glm::vec3 hi, glm::vec3& outLo,
                     glm::vec3& outHi) {
    glm::vec3 centre = (lo + hi) * 0.5f;
    glm::vec3 half = (hi - lo) * 0.5f;
    glm::vec3 c = glm::vec3(m * glm::vec4(centre, 1.0f));
    glm::mat3 a(m);
    glm::vec3 e(0.0f);
    for (int col = 0; col < 3; ++col) e += glm::abs(a[col]) * half[col];
    outLo = c - e;
    outHi = c + e;
}

// The world bounding sphere of a mesh instance: its centre into c, its radius returned.
float instanceSphere(const glm::mat4& m, const GpuMesh& g, glm::vec3& c) {
    c = glm::vec3(m * glm::vec4(g.sphereCentre, 1.0f));
    float scale = std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return g.sphereRadius * scale;
}

float distanceToBox(glm::vec3 p, glm::vec3 lo, glm::vec3 hi) {
    glm::vec3 q = glm::clamp(p, lo, hi);
    return glm::length(p - q);
}

// Whether a box's bounding sphere lies wholly outside a spot light's cone (a flashlight
// behind a wall section must not take one of its few light slots).
bool outsideCone(const LightInfo& l, glm::vec3 lo, glm::vec3 hi) {
    glm::vec3 centre = (lo + hi) * 0.5f;
    float radius = glm::length(hi - lo) * 0.5f;
    glm::vec3 v = centre - l.position;
    float along = glm::dot(v, l.direction);
    float across = std::sqrt(std::max(glm::dot(v, v) - along * along, 0.0f));
    float sinHalf = std::sqrt(std::max(1.0f - l.cosHalfAngle * l.cosHalfAngle, 0.0f));
    // Distance from the centre to the cone's surface, positive outside.
    return l.cosHalfAngle * across - along * sinHalf > radius;
}

// The pixel rect of a camera's viewport in a drawable: x, y from the bottom-left, w, h.
glm::ivec4 viewportOf(const Camera& camera, glm::ivec2 drawable) {
    const ViewportRect& r = camera.rect;
    auto px = [](float f, int size) {
        return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * static_cast<float>(size)));
    };
    int x = px(r.x, drawable.x), y = px(r.y, drawable.y);
    int w = std::min(px(r.width, drawable.x), drawable.x - x);
    int h = std::min(px(r.height, drawable.y), drawable.y - y);
    return {x, y, w, h};
}

bool covers(glm::ivec4 outer, glm::ivec4 inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.z >= inner.x + inner.z &&
           outer.y + outer.w >= inner.y + inner.w;
}
}  // namespace

struct Renderer::Impl {
    // The quad program draws the first frame (a menu); each variant of the mesh program is
    // built when a draw first needs it, the effects with the first thing drawn in 3D.
    QuadRenderer quads;
    MeshPrograms programs;
    MeshProgram* current = nullptr;  // in use while a camera draws
    long cameraSerial = 0;           // counts the cameras drawn
    // The drawing camera's uniforms, given to each program it uses.
    glm::mat4 viewProj{1.0f};
    glm::vec3 eye{0.0f}, ambient{0.0f};
    float focalPixels = 0.0f;  // the camera's: pixels on screen for a unit at unit depth
    glm::vec3 dirDirection[kMaxDirectionalLights], dirColor[kMaxDirectionalLights];
    TextureCache textures;
    std::unique_ptr<BakedLightVolume> baked;
    std::vector<BakedLightVolume::Source> staticLights;
    GLsync frameFence = nullptr;
    // The kept pictures' copy program.
    PictureCopy pictureCopy;
    // Effects and the one shadowed spot light, made when first needed.
    std::unique_ptr<EffectRenderer> effects;
    std::unique_ptr<SpotShadow> shadow;
    RenderSettings* settings = nullptr;
    bool hasShadowLight = false;
    LightInfo shadowLight{};
    glm::mat4 shadowViewProj{1.0f};
    std::unique_ptr<Frustum> shadowFrustum;
    std::vector<Batch*> casters;  // opaque batches the light may see
    // The light's view and its casters' meshes and matrices when the map was last drawn,
    // and this frame's.
    std::vector<unsigned char> shadowLastSeen, shadowSeen;
    bool shadowDrawn = false;
    long shadowSerial = 0;  // counts the shadow map's redraws
    // The pictures of what stands still, and the state bytes being gathered.
    StillPicture still{pictureCopy};
    StateBytes state;
    std::vector<std::pair<const Batch*, std::uint64_t>> stillInView;
    std::vector<glm::ivec4> depthRects, stillRects;
    glm::ivec2 drawable{0};
    bool depthKept = false;  // a later camera draws over this one's depth
    struct BeamInfo {
        glm::vec3 foot;
        const Beam* beam;
        std::uint32_t layerBit;
    };
    std::vector<BeamInfo> beams;
    std::vector<EffectRenderer::Billboard> billboards;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<BatchKey, Batch, BatchKeyHash> batches;
    std::vector<Batch*> frameBatches;
    std::vector<LightInfo> lights;
    std::vector<int> directional;
    std::vector<Camera*> cameras;
    std::vector<std::pair<float, Batch*>> visible;  // per camera: distance, batch
    struct MergeGroup {
        MergeKey key;
        std::vector<Batch*> members;  // nearest first
    };
    std::vector<MergeGroup> groups;  // per camera
    std::unordered_map<MergeKey, size_t, MergeKeyHash> groupOf;
    std::unordered_map<MergeKey, MergedDraw, MergeKeyHash> merged;
    unsigned nextGeneration = 1;
    long frame = 0;
    RenderStats stats;

    ~Impl();
    void prepare3d();
    // What the graded mesh program's colours are scaled by (1 when not graded).
    float exposureGain() const { return settings->graded ? settings->exposure : 1.0f; }
    // The sky's exposure: the scene's when graded, else 0 (its colours show as set).
    float gradedExposure() const { return settings->graded ? settings->exposure : 0.0f; }
    MeshVariant variantOf(const Batch& b) const;
    bool useProgram(const Batch& b);
    void collectEffects(Scene& scene);
    void drawShadowMap();
    void drawCasters();
    void drawGlow(const Camera& camera, Scene& scene);
    float fogEnd() const { return settings && settings->hasFog() ? settings->fogEnd : 1e30f; }
    GpuMesh* gpuMesh(const std::shared_ptr<const Mesh>& m);
    // What the scene holds for drawing (findParts), kept between frames.
    struct Part {
        enum Kind : std::uint8_t { MeshPart, LightPart, CameraPart, BeamPart } kind;
        Component* component;
        const GameObject* object;  // the component's
    };
    std::vector<Part> parts;
    const Scene* partsScene = nullptr;
    std::uint64_t partsRevision = 0;
    void findParts(Scene& scene);
    void collectMesh(MeshRenderer& r);
    void collectLight(const Light& l);
    void collect(Scene& scene);
    void bakeStaticLights();
    void chooseLights(Batch& b);
    void prepare(Batch& b);
    void chooseDetail(Batch& b, float focalPixels);
    void orderInstances(Batch& b, const Frustum& frustum, glm::vec3 eye, float maxDistance = 1e30f);
    void noteLight(const LightInfo& l);
    void trackStill(Batch& b);
    bool drawStill(const Camera& camera, Scene& scene, glm::ivec4 viewport);
    void drawStillPicture(const Camera& camera, glm::ivec4 viewport);
    void clearViewport(const Camera& camera, glm::ivec4 viewport, GLbitfield mask);
    void drawCamera(Camera& camera, Scene& scene, glm::ivec4 viewport);
    void drawCameras(Scene& scene, glm::ivec2 drawable);
    void drawBatch(Batch& b);
    void drawInstances(const Batch& b, GLuint vao, const Mesh* drawn, size_t count);
    void groupMoving(const Camera& camera);
    void drawGroup(const MergeGroup& g);
    // RenderSettings::countShading: the viewport's colour zeroed and added to, then read.
    void beginCounting(glm::ivec4 vp);
    void endCounting(glm::ivec4 vp);
    void evict();
    void dropUnusedDrawing(bool effectsUsed);
    bool dropUnused = false;  // the next evict frees what this frame did not use
};

Renderer::Impl::~Impl() {
    for (auto& [k, b] : batches) deleteBatchObjects(b);
    for (auto& [k, m] : merged) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.instanceVbo);
    }
    for (auto& [k, m] : meshes) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    if (frameFence) glDeleteSync(frameFence);
}

void Renderer::Impl::prepare3d() {
    if (!baked) baked = std::make_unique<BakedLightVolume>();
    if (!effects) effects = std::make_unique<EffectRenderer>();
}

MeshVariant Renderer::Impl::variantOf(const Batch& b) const {
    MeshVariant v;
    v.directionalLights = static_cast<int>(directional.size());
    v.pointSlots = b.lightCount;
    for (int i = 0; i < b.lightCount; ++i)
        v.cones |= lights[static_cast<size_t>(b.lights[i])].type == LightType::Spot;
    v.baked = baked->reaches(b.boundsMin, b.boundsMax);
    v.shadow = hasShadowLight && shadowFrustum->intersects(b.boundsMin, b.boundsMax) &&
               distanceToBox(shadowLight.position, b.boundsMin, b.boundsMax) < shadowLight.range;
    v.graded = settings->graded;
    v.counting = settings->countShading;
    return v;
}

// False (the batch is not drawn) when the variant it needs did not build.
bool Renderer::Impl::useProgram(const Batch& b) {
    MeshProgram& p = programs.get(variantOf(b));
    if (!p.program.ok()) return false;
    if (&p != current) {
        p.program.use();
        current = &p;
    }
    if (p.cameraSerial == cameraSerial) return true;
    p.cameraSerial = cameraSerial;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(eye));
    const float gain = exposureGain();
    glUniform3fv(p.ambient, 1, glm::value_ptr(ambient * gain));
    glUniform1i(p.texture, 0);
    if (p.variant.shadow) {
        glUniform1i(p.shadowMap, 2);
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE,
                           glm::value_ptr(SpotShadow::lookupMatrix(shadowViewProj)));
        glUniform4fv(
            p.shadowPosRange, 1,
            glm::value_ptr(lightfalloff::positionReach(shadowLight.position, shadowLight.range)));
        glUniform4fv(p.shadowSpot, 1,
                     glm::value_ptr(
                         lightfalloff::coneLine(shadowLight.direction, shadowLight.cosHalfAngle)));
        glUniform3fv(p.shadowColor, 1, glm::value_ptr(shadowLight.color * gain));
    }
    if (p.variant.graded) {
        glUniform3fv(p.fogColor, 1, glm::value_ptr(settings->fogColor * gain));
        glm::vec2 fog =
            settings->hasFog()
                ? glm::vec2(settings->fogStart, 1.0f / (settings->fogEnd - settings->fogStart))
                : glm::vec2(1e30f, 0.0f);
        glUniform2fv(p.fog, 1, glm::value_ptr(fog));
    }
    if (p.variant.baked) {
        glUniform1i(p.baked, 1);
        glUniform3fv(p.bakedOrigin, 1, glm::value_ptr(baked->origin()));
        glUniform3fv(p.bakedInvSize, 1, glm::value_ptr(baked->inverseSize()));
        glUniform1f(p.bakedTop, static_cast<float>(baked->layers() - 1));
        glUniform1f(p.bakedScale, BakedLightVolume::kRange * gain);
    }
    if (p.variant.directionalLights > 0) {
        glUniform3fv(p.dirDirection, p.variant.directionalLights, glm::value_ptr(dirDirection[0]));
        glm::vec3 colors[MeshPrograms::kMaxDirectional];
        for (int i = 0; i < p.variant.directionalLights; ++i) colors[i] = dirColor[i] * gain;
        glUniform3fv(p.dirColor, p.variant.directionalLights, glm::value_ptr(colors[0]));
    }
    return true;
}

GpuMesh* Renderer::Impl::gpuMesh(const std::shared_ptr<const Mesh>& m) {
    GpuMesh& g = meshes[m.get()];
    bool replaced = g.owner.expired();  // new, or a new mesh at a freed address
    if (replaced || g.version != m->version || !g.vbo) {
        glBindVertexArray(0);  // the index buffer binding belongs to the bound vertex array
        if (replaced) {
            if (g.vbo) glDeleteBuffers(1, &g.vbo);
            if (g.ibo) glDeleteBuffers(1, &g.ibo);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            g.generation = nextGeneration++;
            g.owner = m;
        }
        // Interleaved: position, normal, uv (8 floats).
        size_t n = m->positions.size();
        std::vector<float> data(n * 8, 0.0f);
        for (size_t i = 0; i < n; ++i) {
            float* v = &data[i * 8];
            v[0] = m->positions[i].x;
            v[1] = m->positions[i].y;
            v[2] = m->positions[i].z;
            if (i < m->normals.size()) {
                v[3] = m->normals[i].x;
                v[4] = m->normals[i].y;
                v[5] = m->normals[i].z;
            }
            if (i < m->uvs.size()) {
                v[6] = m->uvs[i].x;
                v[7] = m->uvs[i].y;
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m->indices.size() * sizeof(std::uint32_t)),
                     m->indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(m->indices.size());
        g.version = m->version;
        g.boundsMin = m->boundsMin();
        g.boundsMax = m->boundsMax();
        g.sphereCentre = (g.boundsMin + g.boundsMax) * 0.5f;
        float far2 = 0.0f;
        for (const glm::vec3& p : m->positions) {
            glm::vec3 d = p - g.sphereCentre;
            far2 = std::max(far2, glm::dot(d, d));
        }
        g.sphereRadius = std::sqrt(far2);
        ++stats.meshUploads;
    }
    g.lastUsed = frame;
    return &g;
}

// The scene's drawn pieces, lights, cameras and beams, in the order a walk over its active
// components meets them, found again only when Scene::revision() changes.
void Renderer::Impl::findParts(Scene& scene) {
    if (&scene == partsScene && Scene::revision() == partsRevision) return;
    partsScene = &scene;
    partsRevision = Scene::revision();
    parts.clear();
    scene.forEachActive([this](Component& c) {
        if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
            parts.push_back({Part::MeshPart, r, &r->gameObject()});
        } else if (auto* l = dynamic_cast<Light*>(&c)) {
            parts.push_back({Part::LightPart, l, &l->gameObject()});
        } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
            parts.push_back({Part::CameraPart, cam, &cam->gameObject()});
        } else if (auto* beam = dynamic_cast<Beam*>(&c)) {
            parts.push_back({Part::BeamPart, beam, &beam->gameObject()});
        }
    });
}

void Renderer::Impl::collectMesh(MeshRenderer& r) {
    if (!r.mesh || r.mesh->indices.empty()) return;
    glm::mat4 m = r.transform().localToWorldMatrix();
    BatchKey key{r.mesh.get(),
                 r.material.texture.get(),
                 r.material.color,
                 r.material.emission,
                 r.material.uvTiling,
                 static_cast<int>(std::floor(m[3].x / kChunkSize)),
                 static_cast<int>(std::floor(m[3].z / kChunkSize)),
                 r.gameObject().layer()};
    Batch& b = batches[key];
    const GpuMesh* g = gpuMesh(r.mesh);
    glm::vec3 lo, hi;
    transformBounds(m, g->boundsMin, g->boundsMax, lo, hi);
    if (b.frame != frame) {
        b.frame = frame;
        b.mesh = r.mesh;
        b.material = r.material;
        b.layerBit = 1u << (static_cast<unsigned>(key.layer) & 31u);
        b.collected.clear();
        b.boundsMin = lo;
        b.boundsMax = hi;
        frameBatches.push_back(&b);
    } else {
        b.boundsMin = glm::min(b.boundsMin, lo);
        b.boundsMax = glm::max(b.boundsMax, hi);
    }
    b.collected.push_back(m);
}

void Renderer::Impl::collectLight(const Light& l) {
    bool isDirectional = l.type == LightType::Directional;
    if (l.intensity <= 0.0f || (!isDirectional && l.range <= 0.0f)) return;
    const Transform& t = l.transform();
    LightInfo info;
    info.type = l.type;
    info.position = t.position();
    info.direction = glm::normalize(t.forward());
    info.color = l.color * l.intensity;
    info.intensity = l.intensity;
    info.range = l.range;
    info.cosHalfAngle = std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f));
    if (l.isStatic && !isDirectional) {
        staticLights.push_back({info.position, info.direction, info.color, info.range,
                                l.type == LightType::Spot ? info.cosHalfAngle : -2.0f});
        return;
    }
    if (l.castsShadow && l.type == LightType::Spot &&
        (!hasShadowLight || info.intensity > shadowLight.intensity)) {
        // The strongest shadowed spot gets the map; one it displaces lights as usual.
        if (hasShadowLight) lights.push_back(shadowLight);
        shadowLight = info;
        hasShadowLight = true;
        return;
    }
    if (isDirectional) directional.push_back(static_cast<int>(lights.size()));
    lights.push_back(info);
}

void Renderer::Impl::collect(Scene& scene) {
    frameBatches.clear();
    lights.clear();
    beams.clear();
    hasShadowLight = false;
    staticLights.clear();
    directional.clear();
    cameras.clear();
    findParts(scene);
    // The pieces lie all over the heap: each one's component and transform are asked for
    // from memory a few pieces ahead of their turn.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i + kAhead < parts.size()) {
            const Part& next = parts[i + kAhead];
            __builtin_prefetch(next.component);
            __builtin_prefetch(reinterpret_cast<const char*>(next.component) + 64);
            next.object->prefetch();
        }
        const Part& p = parts[i];
        switch (p.kind) {
            case Part::MeshPart:
                collectMesh(*static_cast<MeshRenderer*>(p.component));
                break;
            case Part::LightPart:
                collectLight(*static_cast<Light*>(p.component));
                break;
            case Part::CameraPart:
                cameras.push_back(static_cast<Camera*>(p.component));
                break;
            case Part::BeamPart: {
                auto* beam = static_cast<Beam*>(p.component);
                beams.push_back({beam->transform().position(), beam,
                                 1u << (static_cast<unsigned>(beam->gameObject().layer()) & 31u)});
                break;
            }
        }
    }
    collectEffects(scene);
    // Strongest directional lights first.
    std::stable_sort(directional.begin(), directional.end(),
                     [this](int a, int b) { return lights[a].intensity > lights[b].intensity; });
    if (directional.size() > static_cast<size_t>(kMaxDirectionalLights))
        directional.resize(kMaxDirectionalLights);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Batch* b : frameBatches) {
        dropDuplicates(*b);
        prepare(*b);
        trackStill(*b);
    }
}

void Renderer::Impl::collectEffects(Scene& scene) {
    // Short-lived flashes light like point lights at their present strength.
    for (const LightFlashes::Flash& f : LightFlashes::of(scene).live()) {
        float strength = LightFlashes::strength(f);
        if (strength <= 0.0f || f.range <= 0.0f) continue;
        LightInfo info{
            LightType::Point, f.position, {0.0f, 0.0f, 1.0f}, f.color * strength, strength,
            f.range,          -2.0f};
        lights.push_back(info);
    }
    if (hasShadowLight) {
        shadowViewProj = SpotShadow::viewProjection(shadowLight.position, shadowLight.direction,
                                                    shadowLight.range, shadowLight.cosHalfAngle);
        shadowFrustum = std::make_unique<Frustum>(shadowViewProj);
    }
}

void Renderer::Impl::drawShadowMap() {
    if (!hasShadowLight) {
        shadowDrawn = false;
        return;
    }
    if (!shadow) shadow = std::make_unique<SpotShadow>();
    if (!shadow->ok()) {
        hasShadowLight = false;
        lights.push_back(shadowLight);  // lit, unshadowed, as any spot
        return;
    }
    // What the light sees: its view and every opaque piece that may stand in it. When
    // neither changed since the map was drawn, the map still holds.
    casters.clear();
    shadowSeen.clear();
    auto note = [this](const void* p, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        shadowSeen.insert(shadowSeen.end(), bytes, bytes + n);
    };
    note(&shadowViewProj, sizeof shadowViewProj);
    for (Batch* b : frameBatches) {
        if (b->material.color.a < 1.0f || !shadowFrustum->intersects(b->boundsMin, b->boundsMax))
            continue;
        casters.push_back(b);
        const GpuMesh& g = meshes[b->mesh.get()];
        const void* mesh = b->mesh.get();
        note(&mesh, sizeof mesh);
        note(&g.generation, sizeof g.generation);
        note(&g.version, sizeof g.version);
        size_t count = b->matrices.size();
        note(&count, sizeof count);
        note(b->matrices.data(), count * sizeof(glm::mat4));
    }
    if (!shadowDrawn || shadowSeen != shadowLastSeen) {
        shadowLastSeen.swap(shadowSeen);
        shadowDrawn = true;
        ++shadowSerial;
        drawCasters();
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadow->texture());
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::Impl::drawCasters() {
    shadow->begin(shadowViewProj);
    for (Batch* b : casters) {
        orderInstances(*b, *shadowFrustum, shadowLight.position, shadowLight.range);
        if (b->drawList.empty()) continue;
        if (uploadInstances(b->instanceVbo, b->capacity, b->uploaded, b->drawList))
            ++stats.instanceUploads;
        glBindVertexArray(b->vao);
        glDrawElementsInstanced(GL_TRIANGLES, meshes[b->mesh.get()].indexCount, GL_UNSIGNED_INT,
                                nullptr, static_cast<GLsizei>(b->drawList.size()));
        ++stats.shadowDraws;
        stats.triangles += static_cast<long>(meshes[b->mesh.get()].indexCount / 3) *
                           static_cast<long>(b->drawList.size());
    }
    glBindVertexArray(0);
    shadow->end();
}

void Renderer::Impl::drawGlow(const Camera& camera, Scene& scene) {
    billboards.clear();
    if (camera.cullingMask & 1u) {  // particles belong to the default layer
        for (const Particles::Particle& p : Particles::of(scene).live()) {
            glm::vec3 glow = Particles::glow(p);
            billboards.push_back(
                {p.position, EffectRenderer::kDisc, glm::vec2(p.size), glm::vec4(glow, 1.0f)});
        }
    }
    for (const BeamInfo& b : beams) {
        if ((b.layerBit & camera.cullingMask) == 0) continue;
        billboards.push_back({b.foot, EffectRenderer::kBeam,
                              glm::vec2(b.beam->width * 0.5f, b.beam->height),
                              glm::vec4(b.beam->color, b.beam->fogFactor)});
    }
    if (billboards.empty()) return;
    const Transform& t = camera.transform();
    glm::vec2 fog = settings->hasFog() ? glm::vec2(settings->fogStart,
                                                   1.0f / (settings->fogEnd - settings->fogStart))
                                       : glm::vec2(1e30f, 0.0f);
    effects->drawBillboards(billboards, viewProj, eye, t.right(), t.up(), fog);
    stats.billboards += static_cast<int>(billboards.size());
    ++stats.drawCalls;
}

void Renderer::Impl::bakeStaticLights() {
    // The volume need not reach above or below everything drawn.
    float lo = 1e30f, hi = -1e30f;
    for (const Batch* b : frameBatches) {
        lo = std::min(lo, b->boundsMin.y);
        hi = std::max(hi, b->boundsMax.y);
    }
    int before = baked->bakes();
    baked->update(staticLights, lo, hi);
    stats.lightBakes += baked->bakes() - before;
    stats.bakedLights = static_cast<int>(staticLights.size());
}

void Renderer::Impl::chooseLights(Batch& b) {
    // Score each point or spot light that reaches the batch by its brightness at the
    // batch's nearest point; keep the strongest few.
    std::pair<float, int> best[kMaxPointLights];
    int count = 0;
    for (size_t i = 0; i < lights.size(); ++i) {
        const LightInfo& l = lights[i];
        if (l.type == LightType::Directional) continue;
        float d = distanceToBox(l.position, b.boundsMin, b.boundsMax);
        if (d >= l.range) continue;
        if (l.type == LightType::Spot && outsideCone(l, b.boundsMin, b.boundsMax)) continue;
        float x = d / l.range;
        float score = l.intensity * (1.0f - x * x);
        if (count < kMaxPointLights) {
            best[count++] = {score, static_cast<int>(i)};
        } else {
            auto weakest = std::min_element(best, best + count);
            if (score > weakest->first) *weakest = {score, static_cast<int>(i)};
        }
    }
    b.lightCount = count;
    for (int i = 0; i < count; ++i) b.lights[i] = best[i].second;
}

void Renderer::Impl::prepare(Batch& b) {
    chooseLights(b);
    GpuMesh* g = gpuMesh(b.mesh);
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.instanceVbo);
    }
    bindWhenChanged(b.vao, b.meshGeneration, b.meshVbo, *g, b.instanceVbo);
}

// The coarsest copy of the batch's mesh that still looks the same for the camera: the
// largest piece in view decides for the whole group, so a near piece keeps the full mesh.
// focalPixels is the camera's projection scale: pixels on screen for a unit at unit depth.
void Renderer::Impl::chooseDetail(Batch& b, float focalPixels) {
    b.detail = 0;
    const Mesh* m = b.mesh.get();
    if (!m->coarser || b.order.empty()) return;
    const GpuMesh& g = meshes[m];
    float largest = 0.0f;
    for (const auto& [key, i] : b.order) {
        glm::vec3 c;
        float r = instanceSphere(b.matrices[i], g, c);
        float w = (viewProj * glm::vec4(c, 1.0f)).w;  // depth in front of the camera
        if (w <= r * 1.01f) return;                   // the camera is at the piece
        largest = std::max(largest, 2.0f * r * focalPixels / std::sqrt(w * w - r * r));
    }
    int level = 0;
    while (m->coarser && largest < m->coarserBelowPixels) {
        m = m->coarser.get();
        ++level;
    }
    if (level == 0) return;
    if (b.coarser.size() < static_cast<size_t>(level)) b.coarser.resize(static_cast<size_t>(level));
    m = b.mesh.get();
    for (int i = 0; i < level; ++i) {
        const std::shared_ptr<const Mesh>& copy = m->coarser;
        const GpuMesh* cg = gpuMesh(copy);
        Batch::Coarser& c = b.coarser[static_cast<size_t>(i)];
        if (!c.vao) glGenVertexArrays(1, &c.vao);
        bindWhenChanged(c.vao, c.meshGeneration, c.meshVbo, *cg, b.instanceVbo);
        m = copy.get();
    }
    b.detail = level;
}

void Renderer::Impl::orderInstances(Batch& b, const Frustum& frustum, glm::vec3 eye,
                                    float maxDistance) {
    // In view only, nearest first so hidden surfaces fail the depth test before shading;
    // see-through pieces farthest first, for blending.
    const GpuMesh& g = meshes[b.mesh.get()];
    const bool nearFirst = b.material.color.a >= 1.0f;
    b.order.clear();
    for (size_t i = 0; i < b.matrices.size(); ++i) {
        glm::vec3 c;
        float radius = instanceSphere(b.matrices[i], g, c);
        if (!frustum.intersectsSphere(c, radius)) continue;
        glm::vec3 d = c - eye;
        float key = glm::dot(d, d);
        if (key > (maxDistance + radius) * (maxDistance + radius)) continue;  // wholly fogged
        b.order.push_back({nearFirst ? key : -key, static_cast<std::uint32_t>(i)});
    }
    std::stable_sort(b.order.begin(), b.order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    b.drawList.clear();
    for (const auto& [key, i] : b.order) b.drawList.push_back(b.matrices[i]);
}

void Renderer::Impl::drawBatch(Batch& b) {
    if (b.drawList.empty()) return;
    if (uploadInstances(b.instanceVbo, b.capacity, b.uploaded, b.drawList)) ++stats.instanceUploads;
    drawInstances(b, b.detail ? b.coarser[static_cast<size_t>(b.detail - 1)].vao : b.vao,
                  drawnMesh(b), b.drawList.size());
}

// Draws count instances from a vertex array with a batch's material, lights and program;
// nothing when the program it needs did not build.
void Renderer::Impl::drawInstances(const Batch& b, GLuint vao, const Mesh* drawn, size_t count) {
    if (!useProgram(b)) return;
    const MeshProgram& p = *current;
    const Material& m = b.material;
    glUniform4fv(p.color, 1, glm::value_ptr(m.color));
    const float gain = exposureGain();
    glUniform3fv(p.emission, 1, glm::value_ptr(m.emission * gain));
    glUniform2fv(p.tiling, 1, glm::value_ptr(m.uvTiling));
    glBindTexture(GL_TEXTURE_2D, textures.get(m.texture.get(), true));
    if (p.variant.pointSlots > 0) {
        // Slots past the batch's lights hold a light of no colour that reaches nothing.
        glm::vec4 posRange[kMaxPointLights];
        glm::vec3 color[kMaxPointLights];
        glm::vec4 spot[kMaxPointLights];
        for (int i = 0; i < p.variant.pointSlots; ++i) {
            posRange[i] = glm::vec4(glm::vec3(1e6f), 1.0f);
            color[i] = glm::vec3(0.0f);
            spot[i] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
        for (int i = 0; i < b.lightCount; ++i) {
            const LightInfo& l = lights[static_cast<size_t>(b.lights[i])];
            float cosOuter = l.type == LightType::Spot ? l.cosHalfAngle : -2.0f;
            posRange[i] = lightfalloff::positionReach(l.position, l.range);
            color[i] = l.color * gain;
            spot[i] = lightfalloff::coneLine(l.direction, cosOuter);
        }
        glUniform4fv(p.lightPosRange, p.variant.pointSlots, glm::value_ptr(posRange[0]));
        glUniform3fv(p.lightColor, p.variant.pointSlots, glm::value_ptr(color[0]));
        glUniform4fv(p.lightSpot, p.variant.pointSlots, glm::value_ptr(spot[0]));
    }
    glBindVertexArray(vao);
    glDrawElementsInstanced(GL_TRIANGLES, meshes[drawn].indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(count);
    if (drawn != b.mesh.get()) stats.coarserInstances += static_cast<int>(count);
    stats.triangles += static_cast<long>(meshes[drawn].indexCount / 3) * static_cast<long>(count);
    stats.pointLightsBound += b.lightCount;
}

// Gathers the camera's moving opaque batches that look alike into groups drawn at once: the
// figures of a maze seen whole stand in many chunks, and each draw has a cost of its own.
void Renderer::Impl::groupMoving(const Camera& camera) {
    groups.clear();
    groupOf.clear();
    for (auto& [d, b] : visible) {
        b->group = -1;
        if (b->still || b->material.color.a < 1.0f || b->drawList.empty()) continue;
        MergeKey k;
        k.camera = &camera;
        k.look.mesh = drawnMesh(*b);
        k.look.texture = b->material.texture.get();
        k.look.color = b->material.color;
        k.look.emission = b->material.emission;
        k.look.tiling = b->material.uvTiling;
        k.variant = variantOf(*b).key();
        k.lightCount = b->lightCount;
        std::copy(b->lights, b->lights + b->lightCount, k.lights);
        auto [it, added] = groupOf.try_emplace(k, groups.size());
        if (added) groups.push_back({k, {}});
        groups[it->second].members.push_back(b);
        b->group = static_cast<int>(it->second);
    }
    for (MergeGroup& g : groups) {
        if (g.members.size() == 1) g.members.front()->group = -1;  // drawn as its batch is
    }
}

// One draw of a group's instances, in its members' order, from a buffer of its own.
void Renderer::Impl::drawGroup(const MergeGroup& g) {
    MergedDraw& m = merged[g.key];
    m.frame = frame;
    m.list.clear();
    for (const Batch* b : g.members)
        m.list.insert(m.list.end(), b->drawList.begin(), b->drawList.end());
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.instanceVbo);
    }
    const GpuMesh& mesh = meshes[g.key.look.mesh];
    bindWhenChanged(m.vao, m.meshGeneration, m.meshVbo, mesh, m.instanceVbo);
    if (uploadInstances(m.instanceVbo, m.capacity, m.uploaded, m.list)) ++stats.instanceUploads;
    drawInstances(*g.members.front(), m.vao, g.key.look.mesh, m.list.size());
}

void Renderer::Impl::beginCounting(glm::ivec4 vp) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
}

void Renderer::Impl::endCounting(glm::ivec4 vp) {
    glDisable(GL_BLEND);
    if (vp.z <= 0 || vp.w <= 0) return;
    std::vector<std::uint8_t> counts(static_cast<size_t>(vp.z) * static_cast<size_t>(vp.w) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp.x, vp.y, vp.z, vp.w, GL_RGBA, GL_UNSIGNED_BYTE, counts.data());
    for (size_t i = 0; i < counts.size(); i += 4) {
        stats.shadedFragments += counts[i];
        stats.coveredPixels += counts[i] > 0;
    }
}

void Renderer::Impl::noteLight(const LightInfo& l) {
    state.add(l.type);
    state.add(l.position);
    state.add(l.direction);
    state.add(l.color);
    state.add(l.range);
    state.add(l.cosHalfAngle);
}

// An opaque batch's pixels depend on its mesh, material, matrices and live lights; the
// scene-wide rest is noted per camera (drawStill).
void Renderer::Impl::trackStill(Batch& b) {
    b.still = 0;
    if (b.material.color.a < 1.0f) return;  // blended after the sky, always drawn
    state.clear();
    const GpuMesh& g = meshes[b.mesh.get()];
    const Material& m = b.material;
    state.add(b.mesh.get());
    state.add(g.generation);
    state.add(g.version);
    state.add(m.color);
    state.add(m.emission);
    state.add(m.uvTiling);
    const Image* texture = m.texture.get();
    state.add(texture);
    if (texture) state.add(texture->version);
    state.add(b.layerBit);
    state.add(b.lightCount);
    for (int i = 0; i < b.lightCount; ++i) noteLight(lights[static_cast<size_t>(b.lights[i])]);
    state.add(b.matrices.size());
    state.add(b.matrices.data(), b.matrices.size() * sizeof(glm::mat4));
    b.still = still.track(&b, state);
}

// Draws the still batches in view into the camera's picture, bound now. The sky, drawn after them
// where none stands, is kept in it too.
void Renderer::Impl::drawStillPicture(const Camera& camera, glm::ivec4 vp) {
    const glm::mat4 upright = viewProj;
    viewProj = still.beginDraw(&camera, upright, vp);
    ++cameraSerial;  // the programs take the picture's projection
    for (auto& [d, b] : visible) {
        if (b->still) drawBatch(*b);
    }
    if (settings->sky.enabled) {
        effects->drawSky(viewProj, settings->sky, gradedExposure(), focalPixels, {vp.z, vp.w});
        current = nullptr;
    }
    still.endDraw(&camera, vp);
    viewProj = upright;
    ++cameraSerial;
    ++stats.stillDraws;
}

// Shows the still opaque batches in view from the camera's kept picture, drawing it first
// when needed; false when they must be drawn as usual.
bool Renderer::Impl::drawStill(const Camera& camera, Scene& scene, glm::ivec4 vp) {
    if (camera.clearFlags != CameraClear::Color || !settings->keepStillPicture ||
        settings->countShading || !still.available())
        return false;
    state.clear();
    state.add(drawable);
    state.add(vp);
    state.add(viewProj);
    state.add(eye);
    state.add(camera.backgroundColor);
    state.add(ambient);
    state.add(directional.size());
    state.add(dirDirection, directional.size() * sizeof(glm::vec3));
    state.add(dirColor, directional.size() * sizeof(glm::vec3));
    state.add(settings->graded);
    state.add(settings->exposure);
    state.add(settings->fogColor);
    state.add(settings->fogStart);
    state.add(settings->fogEnd);
    state.add(baked->bakes());
    state.add(hasShadowLight);
    if (hasShadowLight) {
        noteLight(shadowLight);
        state.add(shadowSerial);
    }
    const SkySettings& sky = settings->sky;
    state.add(sky.enabled);
    if (sky.enabled) {
        state.add(sky.zenith);
        state.add(sky.horizon);
        state.add(sky.stars);
    }
    // The still batches in view as a set: equally near batches may swap places in the
    // drawing order from frame to frame.
    stillInView.clear();
    for (const auto& [d, b] : visible) {
        if (b->still) stillInView.push_back({b, b->still});
    }
    if (stillInView.empty()) return false;
    std::sort(stillInView.begin(), stillInView.end());
    state.add(stillInView.data(), stillInView.size() * sizeof stillInView[0]);
    StillPicture::Use use =
        still.use(&camera, state, drawable, camera.backgroundColor, settings->pictureShortcuts);
    if (use == StillPicture::Use::None) return false;
    if (use == StillPicture::Use::Draw) drawStillPicture(camera, vp);
    // Depth matters only where more is drawn: what moves, see-through pieces, glows, and
    // everywhere for a later camera that keeps the depth.
    depthRects.clear();
    if (depthKept) depthRects.push_back(vp);
    for (const auto& [d, b] : visible) {
        if (!b->still)
            StillPicture::addScreenBox(depthRects, viewProj, b->boundsMin, b->boundsMax, vp);
    }
    for (const BeamInfo& b : beams) {
        if ((b.layerBit & camera.cullingMask) == 0) continue;
        glm::vec3 half(b.beam->width, 0.0f, b.beam->width);
        StillPicture::addScreenBox(depthRects, viewProj, b.foot - half,
                                   b.foot + half + glm::vec3(0.0f, b.beam->height, 0.0f), vp);
    }
    if (camera.cullingMask & 1u) {  // particles belong to the default layer
        for (const Particles::Particle& p : Particles::of(scene).live()) {
            glm::vec3 half(p.size * 1.5f);
            StillPicture::addScreenBox(depthRects, viewProj, p.position - half, p.position + half,
                                       vp);
        }
    }
    // Colour only where still pieces lie (elsewhere the picture is the camera's clear), or
    // everywhere with the sky.
    stillRects.clear();
    for (const auto& [b, serial] : stillInView) {
        StillPicture::addScreenBox(stillRects, viewProj, b->boundsMin, b->boundsMax, vp);
    }
    const glm::ivec4 drawn = settings->sky.enabled ? vp : StillPicture::boundsOf(stillRects);
    // The window needs no clear where the copy lays the picture's colour, nor of its depth:
    // nothing after the copy tests depth outside depthRects, where the copy lays the
    // picture's.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!covers(drawn, vp)) clearViewport(camera, vp, GL_COLOR_BUFFER_BIT);
    bool copied = still.copy(&camera, vp, drawn, depthRects);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    current = nullptr;
    if (!copied) return false;
    ++stats.stillCopies;
    return true;
}

void Renderer::Impl::clearViewport(const Camera& camera, glm::ivec4 vp, GLbitfield mask) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glDepthMask(GL_TRUE);
    const glm::vec4& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::drawCamera(Camera& camera, Scene& scene, glm::ivec4 vp) {
    ++stats.cameras;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // A camera that clears to its colour does so once it is known whether its kept picture
    // covers the viewport instead (drawStill).
    const bool clearsColor = camera.clearFlags == CameraClear::Color;
    if (camera.clearFlags == CameraClear::DepthOnly) clearViewport(camera, vp, GL_DEPTH_BUFFER_BIT);
    if (frameBatches.empty()) {
        if (clearsColor) clearViewport(camera, vp, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    viewProj = camera.projectionMatrix() * camera.viewMatrix();
    Frustum frustum(viewProj);
    focalPixels = camera.projectionMatrix()[1][1] * static_cast<float>(vp.w) * 0.5f;
    eye = camera.transform().position();
    ambient = RenderSettings::of(scene).ambientColor;
    for (size_t i = 0; i < directional.size(); ++i) {
        dirDirection[i] = lights[static_cast<size_t>(directional[i])].direction;
        dirColor[i] = lights[static_cast<size_t>(directional[i])].color;
    }
    ++cameraSerial;
    current = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, baked->texture());
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // Visible batches nearest first, so hidden surfaces fail the depth test before
    // shading (the software rasteriser gains the most from this).
    visible.clear();
    const float far = fogEnd();
    for (Batch* b : frameBatches) {
        if ((b->layerBit & camera.cullingMask) == 0 ||
            !frustum.intersects(b->boundsMin, b->boundsMax))
            continue;
        float d = distanceToBox(eye, b->boundsMin, b->boundsMax);
        if (d > far) continue;
        visible.push_back({d, b});
        orderInstances(*b, frustum, eye, far);
        chooseDetail(*b, focalPixels);
    }
    // Stable, so equally near batches keep their order from frame to frame: where two
    // surfaces meet at one depth the same one shows in every frame.
    std::stable_sort(visible.begin(), visible.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Opaque first, then see-through surfaces far to near, blended without writing depth.
    // What stands still may come from the camera's kept picture.
    glDisable(GL_BLEND);
    const bool stillShown = drawStill(camera, scene, vp);
    // The sky, drawn after the surfaces where depth stays at the far plane, lays every pixel
    // they leave: then only depth is cleared.
    const bool skyLaid = settings->sky.enabled && clearsColor && !stillShown && effects->ok();
    if (!stillShown && clearsColor)
        clearViewport(camera, vp,
                      skyLaid ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    groupMoving(camera);
    if (settings->countShading) beginCounting(vp);
    for (auto& [d, b] : visible) {
        if (b->material.color.a < 1.0f || (stillShown && b->still)) continue;
        if (b->group < 0) {
            drawBatch(*b);
        } else if (groups[static_cast<size_t>(b->group)].members.front() == b) {
            drawGroup(groups[static_cast<size_t>(b->group)]);
        }
    }
    if (settings->countShading) endCounting(vp);
    if (settings->sky.enabled && camera.clearFlags == CameraClear::Color && !stillShown) {
        effects->drawSky(viewProj, settings->sky, gradedExposure(), focalPixels, {vp.z, vp.w});
        current = nullptr;
        ++stats.drawCalls;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        if (it->second->material.color.a < 1.0f) drawBatch(*it->second);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    drawGlow(camera, scene);
    current = nullptr;
}

void Renderer::Impl::drawCameras(Scene& scene, glm::ivec2 drawable) {
    this->drawable = drawable;
    std::vector<glm::ivec4> rects;
    bool screenCleared = false;
    for (Camera* c : cameras) {
        rects.push_back(viewportOf(*c, drawable));
        screenCleared |= c->clearFlags == CameraClear::Color &&
                         covers(rects.back(), glm::ivec4(0, 0, drawable.x, drawable.y));
    }
    if (!screenCleared) {
        glViewport(0, 0, drawable.x, drawable.y);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (rects[i].z <= 0 || rects[i].w <= 0) continue;
        // A camera drawn later that clears the whole of this one's viewport hides it.
        bool hidden = false;
        for (size_t j = i + 1; j < cameras.size() && !hidden; ++j) {
            hidden = cameras[j]->clearFlags == CameraClear::Color && covers(rects[j], rects[i]);
        }
        // A later camera that keeps this one's depth tests against all of it.
        depthKept = false;
        for (size_t j = i + 1; j < cameras.size(); ++j)
            depthKept |= cameras[j]->clearFlags == CameraClear::Nothing;
        if (!hidden) drawCamera(*cameras[i], scene, rects[i]);
    }
}

void Renderer::Impl::evict() {
    const long maxAge = dropUnused ? 0 : kMaxAgeFrames;
    dropUnused = false;
    for (auto it = batches.begin(); it != batches.end();) {
        if (frame - it->second.frame > maxAge) {
            deleteBatchObjects(it->second);
            it = batches.erase(it);
        } else {
            // Drop the frame's mesh reference so a mesh nobody uses can go.
            if (it->second.frame != frame) it->second.mesh.reset();
            ++it;
        }
    }
    for (auto it = merged.begin(); it != merged.end();) {
        if (frame - it->second.frame > maxAge) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.instanceVbo);
            it = merged.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastUsed > maxAge || it->second.owner.expired()) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// A new scene's first frame: what it drew nothing with (the last scene's mesh program
// variants, baked light, shadow map, effects and kept pictures) is given back, and built
// again when a later frame needs it.
void Renderer::Impl::dropUnusedDrawing(bool effectsUsed) {
    still.dropUnseen();
    if (frameBatches.empty()) {
        current = nullptr;
        programs = MeshPrograms();
        baked.reset();
    }
    if (!hasShadowLight) {
        shadow.reset();
        shadowLastSeen.clear();
    }
    if (!effectsUsed) effects.reset();
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::ok() const {
    return impl_->quads.ok() && impl_->programs.allBuilt();
}

namespace {
// Waits until the fence's commands are done, two seconds at most. A browser paces frames
// itself and allows no waiting.
void waitFor(GLsync fence) {
#ifndef __EMSCRIPTEN__
    constexpr GLuint64 kStepNs = 100'000'000;  // 0.1 s a try
    for (int i = 0; i < 20; ++i) {
        GLenum r = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kStepNs);
        if (r != GL_TIMEOUT_EXPIRED) break;
    }
#else
    (void)fence;
#endif
}
}  // namespace

void Renderer::endFrame() {
    // At most one frame in flight: wait for the previous frame's commands before going on
    // (without it a driver that never blocks, such as one drawing offscreen, queues frames
    // without bound).
    Impl& d = *impl_;
    if (d.frameFence) {
        waitFor(d.frameFence);
        glDeleteSync(d.frameFence);
        d.frameFence = nullptr;
    }
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (d.stats.triangles > kHeavyFrameTriangles) {
        // None after a heavy frame: the driver holds a frame's binned triangles until it is
        // drawn, and a next frame binned meanwhile would hold its own on top.
        waitFor(fence);
        glDeleteSync(fence);
        return;
    }
    d.frameFence = fence;
}

void Renderer::dropUnusedAfterNextScene() {
    impl_->dropUnused = true;
}

void Renderer::beginFrame() {
    impl_->stats = RenderStats{};
}

void Renderer::renderScene(Scene& scene, glm::ivec2 drawable) {
    Impl& d = *impl_;
    ++d.frame;  // each call gathers the scene afresh
    d.still.beginFrame();
    d.settings = &RenderSettings::of(scene);
    d.collect(scene);
    d.stats.batches = static_cast<int>(d.frameBatches.size());
    bool effectsWanted =
        !d.beams.empty() || !Particles::of(scene).live().empty() || d.settings->sky.enabled;
    if (effectsWanted || !d.frameBatches.empty()) d.prepare3d();
    if (!d.frameBatches.empty()) d.bakeStaticLights();
    d.drawShadowMap();
    d.drawCameras(scene, drawable);
    d.stats.stillPictures = d.still.pictures();
    bool overlaid = false;
    if (d.effects || ScreenEffects::of(scene).vignette > 0.0f ||
        ScreenEffects::of(scene).flashAmount > 0.0f) {
        d.prepare3d();
        overlaid = d.effects->drawOverlay(ScreenEffects::of(scene), drawable);
        if (overlaid) ++d.stats.drawCalls;
    }
    if (d.dropUnused) d.dropUnusedDrawing(effectsWanted || overlaid);
    d.evict();
}

void Renderer::renderQuads(const std::vector<Quad2D>& quads, glm::ivec2 drawable) {
    Impl& d = *impl_;
    d.textures.endFrame(kMaxAgeFrames);
    d.quads.draw(quads, drawable, d.textures, d.stats);
    d.stats.textureUploads = d.textures.uploads();
    d.stats.textureParts = d.textures.partUploads();
}

Image Renderer::readPixels(glm::ivec2 drawable) const {
    Image img(drawable.x, drawable.y);
    if (drawable.x <= 0 || drawable.y <= 0) return img;
    std::vector<std::uint8_t> raw(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const size_t row = static_cast<size_t>(drawable.x) * 4;
    for (int y = 0; y < drawable.y; ++y) {
        std::memcpy(&img.rgba[static_cast<size_t>(y) * row],
                    &raw[static_cast<size_t>(drawable.y - 1 - y) * row], row);
    }
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

const RenderStats& Renderer::stats() const {
    return impl_->stats;
}
