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

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
const int kMaxDirectional = 2;
const int kMaxLights = 8;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uDirCount;
uniform vec3 uDirDirection[kMaxDirectional];
uniform vec3 uDirColor[kMaxDirectional];
uniform int uLightCount;
uniform vec4 uLightPosRange[kMaxLights];
uniform vec3 uLightColor[kMaxLights];
uniform vec4 uLightSpot[kMaxLights];  // direction, cosine of the half angle (-2: point light)
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < kMaxDirectional; ++i) {
        if (i >= uDirCount) break;
        vec3 l = -uDirDirection[i];
        float nl = max(dot(n, l), 0.0);
        diffuse += uDirColor[i] * nl;
        if (nl > 0.0) specular += uDirColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), 32.0) * 0.2;
    }
    for (int i = 0; i < kMaxLights; ++i) {
        if (i >= uLightCount) break;
        vec3 d = uLightPosRange[i].xyz - vWorld;
        float dist = length(d);
        float range = uLightPosRange[i].w;
        if (dist >= range) continue;
        vec3 l = d / max(dist, 1e-4);
        float x = dist / range;
        // Smooth falloff reaching zero at the range.
        float att = clamp(1.0 - x * x, 0.0, 1.0);
        att = att * att / (1.0 + 4.0 * x * x);
        float cosOuter = uLightSpot[i].w;
        if (cosOuter > -1.5) {
            float c = dot(-l, uLightSpot[i].xyz);
            att *= smoothstep(cosOuter, mix(cosOuter, 1.0, 0.3), c);
        }
        diffuse += uLightColor[i] * (max(dot(n, l), 0.0) * att);
    }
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
