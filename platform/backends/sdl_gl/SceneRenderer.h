#pragma once
// Draws the main camera's view of the scene: every active mesh renderer as its primitive mesh
// in its material's "_Color", lit by the main light (one directional light plus ambient), fading
// into the sky colour with distance, and every live particle as a camera-facing billboard.
// Renderers of one mesh type go out in one instanced draw. The quality level in use
// (platform/render/QualitySettings.h) sets the fog distances and the samples per pixel: with
// multisampling the scene goes to an offscreen target that is resolved into the window.
#include <array>
#include <string>
#include <vector>

namespace platform {

class SceneRenderer {
  public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int particles = 0;
        // Samples per pixel the scene was drawn with (0: straight into the window).
        int samples = 0;
        // Where the fog started and where it hid everything, in world units from the camera.
        float fogStart = 0;
        float fogEnd = 0;
    };

    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Makes the meshes and programs on the current GL context; false with the reason.
    bool Init(std::string& error);
    void Shutdown();
    bool initialized() const { return program_ != 0; }

    // Clears a width x height framebuffer to the sky and draws the scene into it. Without a
    // main camera only the clear colour shows.
    void Draw(int width, int height);
    // What the last Draw sent to the GPU.
    const Stats& lastStats() const { return stats_; }

    // Most samples per pixel the context offers for an offscreen target (0: none). A software
    // rasterizer offers none: there smoothing the edges costs several times the whole frame.
    int maxSamples() const { return maxSamples_; }
    // Lets a software rasterizer multisample all the same (tests of the smoothing); set before
    // Init.
    static inline bool multisampleInSoftware = false;

  private:
    static constexpr int kMeshTypes = 6;
    // One instance: model matrix, normal matrix, colour.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
    };
    struct Mesh {
        unsigned int vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
        int indexCount = 0;
        std::size_t instanceCapacity = 0;
    };
    // Instances of one mesh type, grouped so each group is one draw: opaque, then
    // transparent, each with mirrored (negative scale) transforms apart.
    enum Group { Opaque, OpaqueMirrored, Transparent, TransparentMirrored, kGroups };

    // The multisampled target and the single-sampled one it resolves into, remade when the
    // size or the sample count changes.
    struct Target {
        unsigned int fbo = 0, color = 0, depth = 0, resolveFbo = 0, resolveColor = 0;
        int width = 0, height = 0, samples = 0;
    };
    // Samples to draw this frame with, the target made ready for them; 0 draws into the window.
    int PrepareTarget(int width, int height);
    void ReleaseTarget();
    void ResolveTarget();

    void Collect();
    void DrawGroup(Mesh& mesh, const std::array<std::size_t, kGroups + 1>& starts, int group);
    // fog: where fog starts and where it hides everything, in world units.
    void DrawParticles(const float* viewProjection, const float fog[2]);

    unsigned int program_ = 0;
    int viewProjLocation_ = -1, cameraLocation_ = -1, lightDirLocation_ = -1,
        lightColorLocation_ = -1, ambientLocation_ = -1, skyLocation_ = -1, fogLocation_ = -1;
    unsigned int particleProgram_ = 0, particleVao_ = 0, particleBuffer_ = 0;
    int particleViewProjLocation_ = -1, particleCameraLocation_ = -1, particleSkyLocation_ = -1,
        particleFogLocation_ = -1;
    std::array<Mesh, kMeshTypes> meshes_;
    std::array<std::array<std::vector<Instance>, kGroups>, kMeshTypes> batches_;
    std::vector<Instance> upload_;
    std::vector<float> particleVertices_;
    Stats stats_;
    Target target_;
    int maxSamples_ = 0;
    // Set when the driver refused a multisampled target; the scene is then drawn without one.
    bool targetFailed_ = false;
};

}  // namespace platform
