/*
 * Supplies GLSL 3.30 source text for the scene's passes: mesh lighting, shadow depth, sky, edge
 * smoothing and particles. The mesh sources are assembled on request from a switch header, shared
 * surface numbers and a body, while the others are complete constants carrying their own version
 * line. In the mesh pair, per-instance attributes become world position, normal and surface
 * coordinates, which the fragment stage turns into pattern, light and finally fog. Meshes and
 * particles both fade to uSky, so that colour has to agree with the sky's uHorizon for distant
 * things to melt into the background.
 */
#include "platform/backends/sdl_gl/SceneShaders.h"

namespace platform::scene_shaders {

namespace {

// Both macros are written out even when off, because the bodies test them with #if and GLSL does
// not read an undefined name there as 0. Header(true, 2) yields PER_PIXEL 1 and SHADOWS 2. The
// bodies take 0 as no shadows, 1 as a single lookup and other values as the two-lookup version.
std::string Header(bool perPixel, int shadows) {
    // The leading std::string makes each + a string concatenation; two bare literals cannot be
    // added. The closing newline ends the last directive, so whatever is appended starts on a line
    // of its own.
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

// The lengths of the model matrix's columns give the instance's scale, so the pattern is measured
// in world units and does not stretch with the mesh. On a box scaled 10 wide and 20 high, a
// front-face point at aPos (0.25, 0.5) gets vMetres 2.5 along, before the variant's shift, and 20
// up. This relies on meshes whose bottom lies at y = -0.5. vParams is flat so the surface number
// reaches the fragments uninterpolated. vLight holds ambient and sunlight together, and the
// fragment stage separates them again.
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

// Fog grows linearly between uFog's two distances: with 50 and 150, a point 100 away is half
// faded, but a glowing one only a quarter, as its fog is squared. Points outside the shadow map
// count as sunlit, and uShadowMatrix must bring positions into the 0 to 1 range tested there. With
// light per vertex, ambient is subtracted before shadowing and added back, so shadows dim the
// sun's share alone. In the facade, a height of 9 gives (9 - 4.2) / 3.2 = 1.5: halfway up storey
// 1, inside the window band. Fog leaves alpha unchanged.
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

// A pattern's random pick from arithmetic alone: a sine costs a long polynomial per pixel on
// a software rasterizer.
float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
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
    // Two filtered lookups a texel and a half apart on either side: each already blends four
    // texels, so the edge fades over several of them at half the cost of four lookups.
    vec3 d = vec3(uShadowTexel * 1.5, -uShadowTexel * 0.75, 0.0);
    return 0.5 * (texture(uShadowMap, p - d) + texture(uShadowMap, p + d));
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
#if PER_PIXEL
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uLightDir), 0.0);
    // A face turned from the sun has no sunlight for a shadow to take away: the lookups,
    // most of a lit pixel's cost, are left out there.
    float sun = facing > 0.0 ? Sunlit() : 1.0;
    vec3 light = uAmbient + uLightColor * facing * sun;
#else
    float sun = Sunlit();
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

// Only zero or non-zero shadows matters to this stage: 1 and 2 both just add the vShadow output,
// and the number of lookups is settled in the fragment stage.
std::string MeshVertex(bool perPixel, int shadows) {
    // The header has to stay in front, since GLSL allows nothing but blanks and comments before
    // #version.
    return Header(perPixel, shadows) + kSurfaces + kVertexBody;
}

// Call this with the same switches as the MeshVertex it is linked with. The vLight and vShadow
// inputs exist only under certain switches, and a fragment input that the vertex stage does not
// declare fails to link when it is read.
std::string MeshFragment(bool perPixel, int shadows) {
    // The surface numbers must come before the body, whose main compares against SURFACE_GLOW,
    // SURFACE_FACADE and SURFACE_RIM.
    return Header(perPixel, shadows) + kSurfaces + kFragmentBody;
}

// Attribute locations match the mesh program's, with 1 skipped, so the same vertex and instance
// layout serves both. Moving an attribute in one shader means moving it in the other.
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

// Depth is written by the fixed pipeline, so the body can stay empty. Nothing is discarded and
// alpha is not read, so a see-through mesh drawn with this would cast a full shadow.
const char* const kShadowFragment = R"(#version 330 core
void main() {
}
)";

// The corners come from gl_VertexID, so the draw needs three vertices and no attributes: 0, 1 and
// 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that covers the whole -1 to 1 square without a
// diagonal seam. Depth lands exactly on the far plane, so with depth testing on, a buffer cleared
// to 1 needs a less-or-equal comparison for it to show.
const char* const kFullScreenVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The ray through each corner is worked out per vertex: scaled by the far point's w it is
// linear across the screen, so interpolating it costs the pixels nothing but a normalize.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
uniform vec3 uCamera;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(corner, 1.0, 1.0);
    vRay = far.xyz - uCamera * far.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Powers by repeated squaring: the shader's general power costs a logarithm and an
// exponential for every pixel of the sky.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
    vec3 ray = normalize(vRay);
    float up = clamp(ray.y, 0.0, 1.0);
    vec3 colour = mix(uHorizon, uZenith, sqrt(up));
    float t = max(dot(ray, -uSunDir), 0.0);
    float t2 = t * t, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8, t32 = t16 * t16;
    float t64 = t32 * t32, t128 = t64 * t64, t256 = t128 * t128;
    colour += uSunColor * (t16 * t8 * 0.25 + t256 * t128 * t16 * 0.5);
    colour = mix(colour, vec3(1.0, 0.98, 0.9), smoothstep(0.9993, 0.9996, t));
    outColor = vec4(colour, 1.0);
}
)";

// The early return also keeps contrast at 0.06 or more, so the later division cannot meet zero.
// Take a white corner pixel with white to the north and east and black to the south and west:
// across and along are both 1, and the tie picks north and south, whose average is 0.5. The
// neighbours average 0.5, so edge is 0.5, amount is 0.3 and the pixel becomes 0.85. The blend
// stops at 60 percent, so a pixel keeps at least 40 percent of its own colour. uTexel must be the
// size of one pixel of uScene in texture coordinates.
const char* const kSmoothFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 outColor;
float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
// Five lookups a pixel: where the four neighbours show a stair-stepped edge, the pixel is
// blended with the pair that lies across the edge, as far as the contrast asks. A pass with a
// second round of lookups along the edge smooths better but costs nearly twice as much on a
// software rasterizer.
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 m = texture(uScene, uv).rgb;
    vec3 n = texture(uScene, uv + vec2(0.0, uTexel.y)).rgb;
    vec3 s = texture(uScene, uv - vec2(0.0, uTexel.y)).rgb;
    vec3 e = texture(uScene, uv + vec2(uTexel.x, 0.0)).rgb;
    vec3 w = texture(uScene, uv - vec2(uTexel.x, 0.0)).rgb;
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    float contrast = hi - lo;
    // Flat areas and faint contrasts are left alone.
    if (contrast < max(0.06, hi * 0.15)) {
        outColor = vec4(m, 1.0);
        return;
    }
    // A horizontal edge changes from north to south: its pixels blend with those two.
    float across = abs(ln + ls - 2.0 * lm), along = abs(le + lw - 2.0 * lm);
    vec3 pair = across >= along ? 0.5 * (n + s) : 0.5 * (e + w);
    float edge = abs(0.25 * (ln + ls + le + lw) - lm) / contrast;
    float amount = smoothstep(0.0, 1.0, edge) * 0.6;
    outColor = vec4(mix(m, pair, amount), 1.0);
}
)";

// Positions arrive already in world space, with the billboard's corners turned to the camera
// beforehand; there is no model matrix here. aCorner does not move the vertex, it only tells the
// fragment stage how far from the centre it is.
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

// Cuts a soft disc out of the square: opaque up to 0.6 of the radius, half as strong at 0.8 and
// gone at 1, where discard also keeps the corners from writing depth. The falloff goes into alpha
// and the colour is not multiplied by it, so blending has to weight the colour by source alpha.
// The fog formula is the meshes' own, which keeps both fading at the same distances.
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
