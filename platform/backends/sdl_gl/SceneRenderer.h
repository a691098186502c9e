#pragma once
// Draws the main camera's view of the scene: every active mesh renderer as its primitive mesh
// in its material's "_Color", lit by the main light (one directional light plus ambient), fading
// into the sky colour with distance, and every live particle as a camera-facing billboard.
// Renderers of one mesh type go out in one instanced draw.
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

    // Fog starts at this fraction of the camera's far plane and hides everything at fogEnd.
    float fogStart = 0.35f;
    float fogEnd = 1.0f;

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

    void Collect();
    void DrawGroup(Mesh& mesh, const std::array<std::size_t, kGroups + 1>& starts, int group);
    void DrawParticles(const float* viewProjection);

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
};

}  // namespace platform
