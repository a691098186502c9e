#pragma once
// The rendering quality of the process: one of a fixed list of named levels, and the global
// texture limit. Drawing reads them every frame, so a change shows in the next frame.
//
// What a level changes, lowest level first:
// - fog: the distances (fractions of the camera's far plane) where fog starts and where it hides
//   everything come nearer, so less of the far city needs to be seen clearly;
// - particles: effects emit this share of their rate, and keep at most this share of their cap
//   alive (headless runs honour it too);
// - multisampling: the samples per pixel of the scene, where the context allows (the window
//   clamps to what the driver offers and draws without it when it offers none);
// - light: per vertex on the lowest level, per pixel above it;
// - detail: small still scenery is given up nearer on the lower levels;
// - smoothing: above the lowest level, a pass over the finished image blends stair-stepped
//   edges where the scene is not multisampled (a software rasterizer affords this, not that);
// - shadows: none on the lowest level; above it the sun casts them from a shadow map, with
//   softer edges (more samples) and a finer map on the highest;
// - resolution: the lower levels draw the 3D scene into a smaller image that is scaled up to
//   the window (filling pixels is what a software rasterizer pays most for); the UI is drawn
//   over it at the window's own size, so texts stay sharp.
// The texture limit is independent of the level: each step halves the width and height of every
// image texture when it is uploaded (never below one pixel). Font atlases are left alone, so
// texts stay readable.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What one quality level draws.
struct QualityLevel {
    std::string name;
    // Fog starts at fogStart and hides everything at fogEnd, both times the far plane.
    float fogStart = 0.35f;
    float fogEnd = 1.0f;
    // Share (0..1] of each particle effect's emission rate and live-particle cap.
    float particleShare = 1.0f;
    // Samples per pixel of the scene; 0 draws without multisampling.
    int antiAliasing = 0;
    // Light worked out for every pixel (else for every vertex, which flat faces cannot tell).
    bool perPixelLighting = true;
    // 0: no shadows; 1: shadows with lightly smoothed edges; 2: soft edges.
    int shadows = 2;
    // Side in texels of the sun's shadow map, and the half side in metres of the square around
    // the view that it covers.
    int shadowMapSize = 2048;
    float shadowRange = 90.0f;
    // World units from the eye beyond which small still scenery (lamps, markings, trees) is
    // not drawn, when that is nearer than the fog's end.
    float detailDistance = 1e9f;
    // Smooths the scene's edges in a pass over its image when it is not multisampled.
    bool postAntiAliasing = true;
    // Share (0..1] of the window's width and height the 3D scene is drawn at.
    float renderScale = 1.0f;
};

class QualitySettings {
  public:
    // Highest texture limit: beyond it every texture would be a pixel or two.
    static constexpr int kMaxTextureLimit = 8;

    // The levels, lowest first; a level number is an index into this list.
    static const std::vector<QualityLevel>& levels();
    // The names of the levels, lowest first.
    static std::vector<std::string> names();

    // The level in use (the highest one until someone sets another).
    static int GetQualityLevel();
    // Switches to a level, clamped to the list. The drawing parts pick the level up in their
    // next frame either way; applyExpensiveChanges is kept for callers that state it, since
    // nothing here is deferred (the multisampled target is remade when its frame comes).
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // What the level in use draws.
    static const QualityLevel& current();

    // The global texture limit: 0 is full resolution, each step halves textures.
    static int globalTextureLimit();
    // Sets the limit, clamped to 0..kMaxTextureLimit.
    static void globalTextureLimit(int limit);

    // One side of a texture under a limit: halved `limit` times, never below 1 (0 stays 0).
    static int LimitedSide(int side, int limit);
    // An RGBA image (rows of four bytes a pixel) reduced under a limit: each halving averages
    // blocks of two by two pixels (an odd last row or column stands alone). Width and height
    // are updated; the pixels are returned unchanged at limit 0 or when the size is not that of
    // the pixels.
    static std::vector<std::uint8_t> LimitTexture(const std::vector<std::uint8_t>& rgba, int& width,
                                                  int& height, int limit);

    // Back to the highest level and full-resolution textures (in-process tests).
    static void Reset();
};

}  // namespace platform
