#pragma once
// GLSL ES 3.00 sources of the renderer's programs (the dialect phones run natively).
namespace shaders {
// The mesh program's variant switches, defined before each body: DIR_LIGHTS (0 to 2) and
// POINT_LIGHTS (0, 1, 2, 4 or 8 slots) give every light loop a fixed length, so a draw no
// light reaches pays for none (an unused slot holds a light of no colour and no reach);
// CONES: some slot holds a spot light (else the cone's factor, 1 for a point light, is
// left out); BAKED reads the baked light volume; SHADOW lights the draw with the spot light that
// casts a shadow (the flashlight), through its shadow map; GRADED lights in linear space with fog,
// exposure, a tone map and gamma-coded output (RenderSettings.h); COUNTING puts out one step of red
// for each fragment instead, to be added up (RenderSettings::countShading).
inline constexpr const char* kMeshVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec2 uTiling;
#if BAKED
// Where the baked light volume is read (BakedLightVolume.h): across and along its layers, and
// the height in layers; linear in the world point, so it interpolates exactly.
uniform vec3 uBakedOrigin;
uniform vec3 uBakedInvSize;
out vec3 vBaked;
#endif
#if SHADOW
uniform mat4 uShadowMatrix;
out vec4 vShadow;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Normals under rotation R and scale S: (R S)^-T n = (R S) S^-2 n, with S^2 the
    // squared column lengths (exact unless a parent's non-uniform scale shears a child).
    mat3 m3 = mat3(model);
    vec3 s2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vNormal = m3 * (aNormal / max(s2, vec3(1e-12)));
    // Mesh v runs up from the bottom; image rows run down.
    vUv = vec2(aUv.x * uTiling.x, 1.0 - aUv.y * uTiling.y);
#if BAKED
    vBaked = (world.xzy - uBakedOrigin) * uBakedInvSize;
#endif
#if SHADOW
    vShadow = uShadowMatrix * world;
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragmentBody = R"(
precision highp float;
// Light colours, the ambient, the baked scale, the emission and the fog colour come scaled by
// the exposure when the scene is graded (the exposure scales the colour before the tone map,
// and the colour is linear in each of them), so no fragment multiplies by it.
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
#if BAKED
// The static lights (BakedLightVolume.h): one layer per height, the amounts square-root coded.
uniform highp sampler2DArray uBaked;
uniform float uBakedTop;  // the highest layer
uniform float uBakedScale;
in vec3 vBaked;
#endif
#if DIR_LIGHTS > 0
uniform vec3 uDirDirection[DIR_LIGHTS];
uniform vec3 uDirColor[DIR_LIGHTS];
#endif
#if POINT_LIGHTS > 0
// Position and one over the squared range; the cone as a line in the cosine to the axis,
// 0 on the cone's edge and 1 where it is whole (LightFalloff.h): the direction times the
// line's slope, and its offset (a point light: no direction, offset 1).
uniform vec4 uLightPosRange[POINT_LIGHTS];
uniform vec3 uLightColor[POINT_LIGHTS];
uniform vec4 uLightSpot[POINT_LIGHTS];
#endif
#if SHADOW
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadowPosRange;  // as a point light's
uniform vec3 uShadowColor;
uniform vec4 uShadowSpot;      // as a spot light's (the line is 0 on the cone's edge)
in vec4 vShadow;
#endif
#if GRADED
uniform vec3 uFogColor;  // linear
uniform vec2 uFog;       // where fog starts, and one over the distance to where it is whole
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;

// A light's reach at squared distance x2 over the squared range (below 1), and its cone at
// the line's value t (LightFalloff.h): the same curves as the baked lights'.
float reachAround(float x2) {
    float a = 1.0 - x2;
    return a * a / (1.0 + 4.0 * x2);
}
float reach(float x2, float t) {
    t = clamp(t, 0.0, 1.0);
    return reachAround(x2) * (t * t * (3.0 - 2.0 * t));
}

void main() {
    vec4 base = uColor * texture(uTexture, vUv);
#if GRADED
    base.rgb *= base.rgb;  // colours and textures are authored gamma-coded (about 2)
#endif
    vec3 diffuse = uAmbient;
#if BAKED
    // The layer below the point, read bilinearly: the light's amount there and one layer up,
    // blended by height (trilinear), and its shares of red and green.
    float height = clamp(vBaked.z, 0.0, uBakedTop);
    float layer = floor(height);
    vec4 baked = texture(uBaked, vec3(vBaked.xy, layer));
    float amount = mix(baked.x, baked.y, height - layer);
    diffuse += vec3(baked.zw, 1.0 - baked.z - baked.w) * (amount * amount * uBakedScale);
#endif
    vec3 specular = vec3(0.0);
#if DIR_LIGHTS > 0 || POINT_LIGHTS > 0 || SHADOW
    vec3 n = normalize(vNormal);
#endif
#if DIR_LIGHTS > 0
    vec3 toEye = normalize(uCameraPos - vWorld);
    for (int i = 0; i < DIR_LIGHTS; ++i) {
        vec3 l = -uDirDirection[i];
        float nl = max(dot(n, l), 0.0);
        diffuse += uDirColor[i] * nl;
        float shine = pow(max(dot(n, normalize(l + toEye)), 0.0), 32.0) * 0.2;
        specular += uDirColor[i] * (nl > 0.0 ? shine : 0.0);
    }
#endif
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        // Past its range a light adds nothing. A phone's GPU skips the branch for a block of
        // pixels wholly out of reach; the software rasteriser only masks it, and pays anyway.
        vec3 d = uLightPosRange[i].xyz - vWorld;
        float dist2 = dot(d, d);
        float x2 = dist2 * uLightPosRange[i].w;
        if (x2 < 1.0) {
            float inv = inversesqrt(max(dist2, 1e-8));
#if CONES
            float att = reach(x2, uLightSpot[i].w - dot(d, uLightSpot[i].xyz) * inv);
#else
            // A point light's line is 1 everywhere, and so is its cone: the same value.
            float att = reachAround(x2);
#endif
            diffuse += uLightColor[i] * (max(dot(n, d), 0.0) * inv * att);
        }
    }
#endif
#if SHADOW
    {
        // Only what lies inside the cone and within reach reads the map (the map has one
        // level, so its read needs no derivatives).
        vec3 d = uShadowPosRange.xyz - vWorld;
        float dist2 = dot(d, d);
        float x2 = dist2 * uShadowPosRange.w;
        if (x2 < 1.0) {
            float inv = inversesqrt(max(dist2, 1e-8));
            float t = uShadowSpot.w - dot(d, uShadowSpot.xyz) * inv;
            if (t > 0.0) {
                float att = reach(x2, t);
                float lit = vShadow.w > 0.0 ? textureProjLod(uShadowMap, vShadow, 0.0) : 0.0;
                diffuse += uShadowColor * (max(dot(n, d), 0.0) * inv * att * lit);
            }
        }
    }
#endif
    vec3 color = base.rgb * diffuse + specular + uEmission;
#if GRADED
    float fog = clamp((length(uCameraPos - vWorld) - uFog.x) * uFog.y, 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    // A filmic curve (after Narkowicz): dark stays dark, bright rolls off instead of clipping.
    color = clamp(color * (2.51 * color + 0.03) / (color * (2.43 * color + 0.59) + 0.14), 0.0, 1.0);
    color = sqrt(color);
#endif
    fragColor = vec4(color, base.a);
#if COUNTING
    fragColor = vec4(1.0 / 255.0, 0.0, 0.0, 0.0);
#endif
}
)";

// Depth alone, seen from a light (SpotShadow.h).
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// One triangle over the whole viewport, at the far plane.
inline constexpr const char* kFullScreenVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vNdc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// A gradient from the horizon up to the zenith (below the horizon, the horizon's colour),
// with a scatter of faint stars; graded like surfaces when the scene is (uGraded 1: the
// colours are linear and take the exposure and tone map), else as they show on screen.
// The sky (SkyDome.h): each vertex a direction, seen from the eye at the far plane, with its
// colour worked out here: the gradient from the horizon (at and below it) to the zenith, a
// star's glow fading in from a little above the horizon (aDirection.w: the star's rank, or
// below 0 for the dome), and in a graded scene the exposure and the tone map as surfaces
// have them. uStar.x is a star's width in pixels straight ahead, uStar.y the widest point;
// uViewport the viewport's size in pixels.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uGraded;
uniform float uExposure;
uniform vec2 uStar;
uniform vec2 uViewport;
layout(location = 0) in vec4 aDirection;
out vec3 vColor;
void main() {
    vec3 dir = aDirection.xyz;
    float up = max(dir.y, 0.0);
    vec3 color = mix(uHorizon, uZenith, sqrt(up));
    bool star = aDirection.w >= 0.0;
    if (star) color += vec3(0.5, 0.55, 0.7) * smoothstep(0.05, 0.4, up);
    if (uGraded > 0.5) {
        color *= uExposure;
        color = clamp(color * (2.51 * color + 0.03) / (color * (2.43 * color + 0.59) + 0.14), 0.0, 1.0);
        color = sqrt(color);
    }
    vColor = color;
    // A direction is a point at infinity (w 0: where the eye stands does not matter), laid
    // on the far plane.
    vec4 p = uViewProj * vec4(dir, 0.0);
    gl_Position = p.xyww;
    // Away from the middle of the view the same patch of sky spreads over more pixels (p.w
    // is the cosine to the view's axis); a star narrower than a pixel shows as one pixel as
    // often as its share of one, when its rank is below that share.
    float width = uStar.x * inversesqrt(max(p.w * p.w * p.w, 1e-6));
    float size = clamp(width, 1.0, uStar.y);
    // A point is not clipped to the viewport (only its centre to the near and far planes):
    // a star shows only where it lies wholly inside.
    vec2 inside = p.w - size / uViewport * p.w;
    if (star && (aDirection.w >= width * width || any(greaterThan(abs(p.xy), inside))))
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
    gl_PointSize = size;
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// A kept picture (PictureTarget.h: the sky, a camera's still pieces, the 2D layer): the
// picture's pixel under this one. vPicture falls on the pixel's centre in the picture, and
// the picture is read nearest, unfiltered, so each pixel gets its own texel exactly; a
// filtered read at an interpolated point costs the software rasteriser about a third less
// than fetching by the pixel's own coordinates. The point is highp: at half precision a
// picture over a thousand pixels wide would be read a pixel off.
inline constexpr const char* kPictureFragment = R"(#version 300 es
precision highp float;
uniform mediump sampler2D uPicture;
in vec2 vPicture;
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vPicture);
}
)";

// The kept picture's triangle over the whole viewport (kPictureFragment): uRect is the
// viewport's part of the picture, its corner and size as shares of the picture's size.
inline constexpr const char* kPictureVertex = R"(#version 300 es
uniform vec4 uRect;
out vec2 vPicture;
void main() {
    vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vPicture = uRect.xy + (ndc * 0.5 + 0.5) * uRect.zw;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Glowing billboards (EffectRenderer.h): soft discs facing the camera, and beams standing
// up from their foot turned toward it; fogged by distance, each by its own share.
inline constexpr const char* kGlowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreKind;
layout(location = 2) in vec2 aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uFog;
out vec2 vCorner;
out vec3 vColor;
flat out float vKind;
void main() {
    vec3 c = aCentreKind.xyz;
    vec3 p;
    if (aCentreKind.w < 0.5) {
        p = c + uRight * (aCorner.x * aSize.x) + uUp * (aCorner.y * aSize.y);
    } else {
        vec3 side = cross(vec3(0.0, 1.0, 0.0), uEye - c);
        side = dot(side, side) > 1e-8 ? normalize(side) : uRight;
        p = c + side * (aCorner.x * aSize.x) + vec3(0.0, (aCorner.y * 0.5 + 0.5) * aSize.y, 0.0);
    }
    float fog = clamp((length(uEye - p) - uFog.x) * uFog.y, 0.0, 1.0) * aColor.a;
    vColor = aColor.rgb * (1.0 - fog);
    vCorner = aCorner;
    vKind = aCentreKind.w;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kGlowFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec3 vColor;
flat in float vKind;
out vec4 fragColor;
void main() {
    float a;
    if (vKind < 0.5) {
        a = max(1.0 - dot(vCorner, vCorner), 0.0);
        a *= a;
    } else {
        float across = 1.0 - abs(vCorner.x);
        float along = 1.0 - (vCorner.y * 0.5 + 0.5);
        a = across * across * along;
    }
    fragColor = vec4(vColor * a, 1.0);
}
)";

// The full-screen overlay (ScreenEffects.h): the vignette rises toward the corners, the
// flash covers all; the flash is over the vignette.
inline constexpr const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uVignette;  // colour, strength
uniform vec4 uFlash;     // colour, amount
in vec2 vNdc;
out vec4 fragColor;
void main() {
    float v = smoothstep(0.35, 1.3, length(vNdc)) * uVignette.a;
    float f = uFlash.a;
    float a = f + v * (1.0 - f);
    vec3 color = a > 0.0 ? (uFlash.rgb * f + uVignette.rgb * v * (1.0 - f)) / a : vec3(0.0);
    fragColor = vec4(color, a);
}
)";

inline constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSdf;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vSdf;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSdf = aSdf;
    vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform bool uTextured;  // false: a plain colour, no texture read
in vec2 vUv;
in vec4 vColor;
in vec2 vSdf;
out vec4 fragColor;
void main() {
    if (!uTextured) {
        fragColor = vColor;
        return;
    }
    vec4 t = texture(uTexture, vUv);
    // A distance field: alpha 0.5 on the edge, vSdf.x pixels per whole alpha step; vSdf.y
    // above 0 keeps only a band that wide inside the edge.
    if (vSdf.x > 0.0) {
        float d = (t.a - 0.5) * vSdf.x;
        float c = clamp(d + 0.5, 0.0, 1.0);
        if (vSdf.y > 0.0) c -= clamp(d - vSdf.y + 0.5, 0.0, 1.0);
        t = vec4(1.0, 1.0, 1.0, c);
    }
    fragColor = vColor * t;
}
)";

// The kept layer of the 2D list (QuadRenderer.h) over its touched tiles, each pixel read from
// the tile's slot in the layer (kPictureFragment): aPicture is the layer's point under the
// corner.
inline constexpr const char* kLayerVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aPicture;
uniform vec2 uScreen;
out vec2 vPicture;
void main() {
    vPicture = aPicture;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

}  // namespace shaders
