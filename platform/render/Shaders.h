#pragma once
// GLSL ES 3.00 sources of the renderer's programs (the dialect phones run natively).
namespace shaders {
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec2 uTiling;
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
    gl_Position = uViewProj * world;
}
)";

// The mesh fragment program's body: a variant is built for each count of directional
// lights (DIR_LIGHTS, 0 to 2), of point or spot light slots (POINT_LIGHTS: 0, 2, 4 or 8)
// and for whether the baked light volume reaches the draw (BAKED, 0 or 1), defined before
// it, so every loop has a fixed length and a draw no light reaches pays for none. An
// unused slot holds a light of no colour and no reach.
inline constexpr const char* kMeshFragmentBody = R"(
precision highp float;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec3 uAmbient;
#if BAKED
uniform highp sampler3D uBaked;  // the static lights (BakedLightVolume.h), square-root coded
uniform vec3 uBakedOrigin;
uniform vec3 uBakedInvSize;
uniform float uBakedScale;
#endif
#if DIR_LIGHTS > 0
uniform vec3 uCameraPos;
uniform vec3 uDirDirection[DIR_LIGHTS];
uniform vec3 uDirColor[DIR_LIGHTS];
#endif
#if POINT_LIGHTS > 0
uniform vec4 uLightPosRange[POINT_LIGHTS];
uniform vec3 uLightColor[POINT_LIGHTS];
uniform vec4 uLightSpot[POINT_LIGHTS];  // direction, cosine of the half angle (-2: point light)
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 diffuse = uAmbient;
#if BAKED
    vec3 baked = texture(uBaked, (vWorld - uBakedOrigin) * uBakedInvSize).rgb;
    diffuse += baked * baked * uBakedScale;
#endif
    vec3 specular = vec3(0.0);
#if DIR_LIGHTS > 0 || POINT_LIGHTS > 0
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
        vec3 d = uLightPosRange[i].xyz - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        // Smooth falloff reaching zero at the range (LightFalloff.h).
        float x = dist / uLightPosRange[i].w;
        float a = clamp(1.0 - x * x, 0.0, 1.0);
        float att = a * a / (1.0 + 4.0 * x * x);
        float cosOuter = uLightSpot[i].w;
        float c = dot(-l, uLightSpot[i].xyz);
        float cone = cosOuter > -1.5 ? smoothstep(cosOuter, mix(cosOuter, 1.0, 0.3), c) : 1.0;
        diffuse += uLightColor[i] * (max(dot(n, l), 0.0) * att * cone);
    }
#endif
    fragColor = vec4(base.rgb * diffuse + specular + uEmission, base.a);
}
)";

inline constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";
}  // namespace shaders
