#include "platform/backends/sdl_gl/SceneShaders.h"

namespace platform::scene_shaders {

namespace {

std::string Header(bool perPixel, int shadows) {
    return std::string("#version 330 core\n#define PER_PIXEL ") + (perPixel ? "1" : "0") +
           "\n#define SHADOWS " + std::to_string(shadows) + "\n";
}

// Surfaces as the instance's first parameter gives them (platform::Surface's order).
const char* const kSurfaces = R"(
#define SURFACE_PLAIN 0
#define SURFACE_FACADE 1
#define SURFACE_GLOW 2
#define SURFACE_RIM 3
)";

const char* const kVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform mat4 uShadowMatrix;
out vec4 vColor;
out vec3 vWorld;
out vec3 vNormal;
// The surface's own coordinates in metres: along the face, up from the mesh's bottom, and
// which way the face looks in the mesh (for the facade's pattern).
out vec3 vMetres;
flat out vec2 vParams;
#if !PER_PIXEL
out vec3 vLight;
#endif
#if SHADOWS
out vec4 vShadow;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 size = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
    float along = abs(aNormal.x) > 0.5 ? aPos.z * size.z : aPos.x * size.x;
    vMetres = vec3(along + iParams.y * 7.0, (aPos.y + 0.5) * size.y, aNormal.y);
    vColor = iColor;
    vWorld = world.xyz;
    vNormal = n;
    vParams = iParams.xy;
#if !PER_PIXEL
    vLight = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#endif
#if SHADOWS
    // Pushed off the surface along its normal, so a face does not shadow itself.
    vShadow = uShadowMatrix * vec4(world.xyz + n * 0.12, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const kFragmentBody = R"(
in vec4 vColor;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vMetres;
flat in vec2 vParams;
#if !PER_PIXEL
in vec3 vLight;
#endif
#if SHADOWS
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
uniform vec3 uCamera;
uniform vec3 uSky;
uniform vec2 uFog;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 outColor;

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

// A building's face: shop fronts under an awning on the ground floor, then storeys of windows
// between ledges; the roof plain and darker. glass is 1 where a window is. The pattern gives
// way to its average where it would be finer than a pixel.
vec3 Facade(vec3 base, out float glass) {
    glass = 0.0;
    if (vMetres.z > 0.5) return base * 0.55;
    if (vMetres.z < -0.5) return base * 0.4;
    vec2 m = vMetres.xy;
    float variant = vParams.y;
    float blur = clamp(length(fwidth(m)) * 1.2 - 0.3, 0.0, 1.0);
    vec3 pane = vec3(0.16, 0.22, 0.30);
    vec3 colour;
    float isGlass = 0.0;
    const float ground = 4.2;
    if (m.y < ground) {
        float bay = fract(m.x / 4.5);
        vec3 awning = mix(vec3(0.80, 0.42, 0.22), vec3(0.15, 0.45, 0.35), step(0.5, fract(variant * 3.7)));
        if (m.y > 3.25 && m.y < 3.8) colour = awning;
        else if (m.y > 0.35 && m.y < 3.0 && bay > 0.08 && bay < 0.92) {
            colour = pane + vec3(0.35, 0.28, 0.16) * step(0.45, Hash(vec2(floor(m.x / 4.5), variant)));
            isGlass = 1.0;
        } else colour = base * 0.78;
        vec3 average = mix(base * 0.78, pane + vec3(0.15), 0.55);
        glass = isGlass * (1.0 - blur);
        return mix(colour, average, blur);
    }
    float storey = 3.2;
    float spacing = mix(2.4, 3.4, fract(variant * 1.618));
    float y = (m.y - ground) / storey;
    float fy = fract(y);
    float fx = fract(m.x / spacing);
    if (fy < 0.09) colour = base * 1.12 + vec3(0.04);
    else if (fx > 0.22 && fx < 0.78 && fy > 0.32 && fy < 0.86) {
        float lit = step(0.82, Hash(vec2(floor(m.x / spacing), floor(y) + variant * 13.0)));
        colour = mix(pane, vec3(0.95, 0.86, 0.58), lit * 0.55);
        isGlass = 1.0;
    } else colour = base;
    vec3 average = mix(base, pane, 0.3);
    glass = isGlass * (1.0 - blur);
    return mix(colour, average, blur);
}

float Sunlit() {
#if SHADOWS == 0
    return 1.0;
#else
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS == 1
    return texture(uShadowMap, p);
#else
    float d = uShadowTexel * 1.2;
    return 0.25 * (texture(uShadowMap, p + vec3(-d, -d, 0.0)) + texture(uShadowMap, p + vec3(d, -d, 0.0)) +
                   texture(uShadowMap, p + vec3(-d, d, 0.0)) + texture(uShadowMap, p + vec3(d, d, 0.0)));
#endif
#endif
}

void main() {
    int surface = int(vParams.x + 0.5);
    float dist = distance(vWorld, uCamera);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    if (surface == SURFACE_GLOW) {
        // Lights carry further through the haze than what they light.
        outColor = vec4(mix(vColor.rgb, uSky, fog * fog), vColor.a);
        return;
    }
    vec3 base = vColor.rgb;
    float glass = 0.0;
    if (surface == SURFACE_FACADE) base = Facade(base, glass);
    float sun = Sunlit();
#if PER_PIXEL
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0) * sun;
#else
    vec3 n = vNormal;
    vec3 light = uAmbient + (vLight - uAmbient) * sun;
#endif
    vec3 toEye = (uCamera - vWorld) / max(dist, 0.001);
    // What must read against anything carries its own fill light from the eye's side, so a
    // shadow never swallows it.
    if (surface == SURFACE_RIM) light += vec3(0.45) * max(dot(n, toEye), 0.0);
    vec3 colour = base * light;
    if (glass > 0.0) {
        // Windows mirror the sky, and the sun where it glances off them.
        colour = mix(colour, uSky * 0.9, 0.25 * glass);
#if PER_PIXEL
        vec3 h = normalize(toEye - uLightDir);
        colour += uLightColor * pow(max(dot(n, h), 0.0), 60.0) * 0.8 * glass * sun;
#endif
    }
    if (surface == SURFACE_RIM) {
        float rim = 1.0 - abs(dot(normalize(vNormal), toEye));
        colour += vec3(1.0, 0.95, 0.8) * pow(rim, 2.5) * 0.7;
    }
    outColor = vec4(mix(colour, uSky, fog), vColor.a);
}
)";

}  // namespace

std::string MeshVertex(bool perPixel, int shadows) {
    return Header(perPixel, shadows) + kSurfaces + kVertexBody;
}

std::string MeshFragment(bool perPixel, int shadows) {
    return Header(perPixel, shadows) + kSurfaces + kFragmentBody;
}

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {
}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCamera;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - uCamera);
    float up = clamp(ray.y, 0.0, 1.0);
    vec3 colour = mix(uHorizon, uZenith, pow(up, 0.55));
    float toSun = max(dot(ray, -uSunDir), 0.0);
    colour += uSunColor * (pow(toSun, 24.0) * 0.25 + pow(toSun, 400.0) * 0.5);
    colour = mix(colour, vec3(1.0, 0.98, 0.9), smoothstep(0.9993, 0.9996, toSun));
    outColor = vec4(colour, 1.0);
}
)";

const char* const kSmoothFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 outColor;
float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 m = texture(uScene, uv).rgb;
    vec3 nw = textureOffset(uScene, uv, ivec2(-1, 1)).rgb;
    vec3 ne = textureOffset(uScene, uv, ivec2(1, 1)).rgb;
    vec3 sw = textureOffset(uScene, uv, ivec2(-1, -1)).rgb;
    vec3 se = textureOffset(uScene, uv, ivec2(1, -1)).rgb;
    float lm = Luma(m), lnw = Luma(nw), lne = Luma(ne), lsw = Luma(sw), lse = Luma(se);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    // Flat areas and faint contrasts are left alone.
    if (hi - lo < max(0.06, hi * 0.15)) {
        outColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 a = 0.5 * (texture(uScene, uv - dir / 6.0).rgb + texture(uScene, uv + dir / 6.0).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    float lb = Luma(b);
    outColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
in vec3 vWorld;
uniform vec3 uCamera;
uniform vec3 uSky;
uniform vec2 uFog;
out vec4 outColor;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    outColor = vec4(mix(vColor.rgb, uSky, fog), vColor.a * edge);
}
)";

}  // namespace platform::scene_shaders
