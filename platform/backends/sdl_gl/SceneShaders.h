#pragma once
// The scene's shader sources. The mesh program is built once per way of lighting (the quality
// levels pick one), from one source with a few switches in front of it, so the levels cannot
// drift apart in what they draw.
#include <string>

namespace platform::scene_shaders {

// Switches of the mesh program: light per pixel (else per vertex) and the shadow samples per
// pixel (0: no shadows).
std::string MeshVertex(bool perPixel, int shadows);
std::string MeshFragment(bool perPixel, int shadows);
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A triangle over the whole screen, its corners in vNdc.
extern const char* const kFullScreenVertex;
// The full-screen triangle behind everything drawn: the sky's gradient and the sun.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The anti-aliasing pass, over the full-screen triangle: the scene's image onto the window,
// its stair-stepped edges blended along their direction.
extern const char* const kSmoothFragment;
// Camera-facing billboards of the particles.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace platform::scene_shaders
