#pragma once
// Draws the main camera's view of the scene in passes: the sun's shadow map, the solid meshes,
// the sky behind them, then see-through meshes and particles. Meshes are the active mesh
// renderers (their material's "_Color" and surface) and the items of the active mesh batches,
// lit by the main light (one directional light plus ambient) and fading into the horizon's
// colour with distance; particles are camera-facing billboards.
//
// What it costs follows what is in view, not the size of the scene: a mesh whose bounds lie
// outside the view or beyond the fog is not drawn. Batches, the still scenery, live in buffers
// on the GPU, in squares of the ground culled as a whole, and are uploaded again only when a
// batch changes; renderers, which may move, are uploaded each frame. The quality level in use
// (platform/render/QualitySettings.h) sets the fog distances, the lighting, the shadows and the
// samples per pixel: with multisampling the scene goes to an offscreen target that is resolved
// into the window.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct MeshData;
struct QualityLevel;

class SceneRenderer {
  public:
    struct Stats {
        // Draws of meshes and particles into the view (the sky and the smoothing pass are
        // told by their own flags below, the shadow map by its casters).
        int drawCalls = 0;
        int instances = 0;
        // Vertices those draws sent through the vertex shader, per mesh type (cube, sphere,
        // cylinder, capsule, plane, quad): on a software rasterizer that work is the calling
        // thread's.
        std::array<int, 6> vertices{};
        int particles = 0;
        // Samples per pixel the scene was drawn with (0: straight into the window).
        int samples = 0;
        // Size in pixels of the image the scene was drawn into before it was scaled up to the
        // window (the window's own size at full resolution).
        int sceneWidth = 0;
        int sceneHeight = 0;
        // Where the fog started and where it hid everything, in world units from the camera.
        float fogStart = 0;
        float fogEnd = 0;
        // Meshes left out because they lay outside the view or beyond the fog.
        int culled = 0;
        // Mesh instances sent to the GPU this frame (batches only when they changed).
        int uploaded = 0;
        // Meshes drawn into the shadow map (0: no shadows at this level).
        int shadowCasters = 0;
        // The sky was drawn behind the scene.
        bool sky = false;
        // The edges were smoothed by the pass over the finished image.
        bool smoothed = false;
    };

    // One instance: model matrix, normal matrix, colour, surface and its variant (two spare).
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float params[4];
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
    // A mesh program for one way of lighting, with its uniforms.
    struct MeshProgram {
        unsigned int id = 0;
        int viewProj = -1, camera = -1, lightDir = -1, lightColor = -1, ambient = -1, sky = -1,
            fog = -1, shadowMatrix = -1, shadowMap = -1, shadowTexel = -1;
    };
    // A square of the ground and the range of each mesh type's batch instances that lie in it.
    struct Chunk {
        glm::vec3 min{0}, max{0};
        // Holds only small pieces, which are left out from the level's detail distance on.
        bool detail = false;
        std::array<std::size_t, kMeshTypes> first{}, count{};
    };
    // The sun's depth map and its framebuffer, and the still scenery's alone that it starts
    // from each frame, with what that one was drawn for; remade when the size changes.
    struct ShadowMap {
        unsigned int fbo = 0, depth = 0, stillFbo = 0, stillDepth = 0;
        int size = 0;
        bool valid = false;
        std::uint64_t version = 0;
        glm::mat4 viewProj{1.0f};
        glm::vec3 sunDir{0, -1, 0};
    };
    struct Mesh {
        unsigned int vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
        int indexCount = 0, vertexCount = 0;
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
    // Uploads a mesh's vertices and indices and sets up its instance attributes.
    static void MakeMesh(const MeshData& data, Mesh& mesh);
    // Resolves the multisampled image into the window's width x height.
    void ResolveTarget(int width, int height);

    // The renderers within the fog and the view into the groups (planes: the view's six), and
    // those that cast shadows within shadowReach of the eye into the casters.
    void Collect(const glm::vec4 (&planes)[6], const glm::vec3& eye, float fogEnd,
                 float shadowReach);
    // Refills the batches' buffers when a batch changed since the last frame.
    void UploadScenery();
    void DrawGroup(int type, const std::array<std::size_t, kGroups + 1>& starts, int group);
    // Draws the batch instances of the chunks that pass the test, nearest to eye first when
    // one is given, merging neighbours in the buffer into one draw; returns the instances
    // drawn.
    template <typename Visible>
    int DrawScenery(const Visible& visible, bool countStats, const glm::vec3* eye = nullptr);
    // The sun's view that the shadow map is drawn in, around what the camera looks at; false
    // when this level has no shadows.
    bool PrepareShadows(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& sunDir,
                        glm::mat4& lightViewProj);
    // The still scenery's shadows (from the cache when nothing moved), then the casters, which
    // follow the groups in each mesh's instance buffer; returns the depth texture to look the
    // shadows up in (the still scenery's own when no caster moves).
    unsigned int DrawShadows(
        const glm::mat4& lightViewProj,
        const std::array<std::array<std::size_t, kGroups + 1>, kMeshTypes>& starts,
        const std::array<std::size_t, kMeshTypes>& casters);
    void ReleaseShadows();
    void DrawSky(const glm::mat4& viewProj, const glm::vec3& eye, const glm::vec3& sunDir,
                 const glm::vec3& sunColor);
    const MeshProgram& ProgramFor(const QualityLevel& level) const;
    // fog: where fog starts and where it hides everything, in world units.
    void DrawParticles(const float* viewProjection, const float fog[2]);

    unsigned int program_ = 0;  // the first of programs_, standing for all of them
    // Per vertex without shadows; per pixel without, with light and with soft shadows.
    std::array<MeshProgram, 4> programs_;
    unsigned int shadowProgram_ = 0, skyProgram_ = 0, skyVao_ = 0;
    int shadowViewProjLocation_ = -1, skyInverseLocation_ = -1, skyCameraLocation_ = -1,
        skyHorizonLocation_ = -1, skyZenithLocation_ = -1, skySunDirLocation_ = -1,
        skySunColorLocation_ = -1;
    unsigned int particleProgram_ = 0, particleVao_ = 0, particleBuffer_ = 0;
    int particleViewProjLocation_ = -1, particleCameraLocation_ = -1, particleSkyLocation_ = -1,
        particleFogLocation_ = -1;
    std::array<Mesh, kMeshTypes> meshes_;
    // The same shapes, coarser where they are round, for the batches' scenery.
    std::array<Mesh, kMeshTypes> sceneryMeshes_;
    std::array<std::array<std::vector<Instance>, kGroups>, kMeshTypes> batches_;
    std::array<std::vector<Instance>, kMeshTypes> casters_;
    std::vector<Instance> upload_;
    // The batches' instances on the GPU, per mesh type, in chunk order.
    std::array<unsigned int, kMeshTypes> sceneryBuffers_{};
    std::vector<Chunk> chunks_;
    // The chunks DrawScenery draws, with their distance from the eye, in drawing order.
    std::vector<std::pair<float, std::size_t>> order_;
    std::uint64_t sceneryVersion_ = ~0ull;
    ShadowMap shadow_;
    std::vector<float> particleVertices_;
    Stats stats_;
    Target target_;
    // The single-sampled image the smoothing pass reads, remade when the size changes.
    struct SmoothTarget {
        unsigned int fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        bool failed = false;
    } smooth_;
    unsigned int smoothProgram_ = 0;
    int smoothSceneLocation_ = -1, smoothTexelLocation_ = -1;
    // The image ready for the scene to be drawn into for the smoothing pass (0 when refused).
    unsigned int PrepareSmoothTarget(int width, int height);
    void ReleaseSmoothTarget();
    // The smoothing image into the window's width x height, through the edge-smoothing pass
    // or, without smoothEdges, only scaled.
    void Smooth(int width, int height, bool smoothEdges);
    int maxSamples_ = 0;
    // Set when the driver refused a multisampled target; the scene is then drawn without one.
    bool targetFailed_ = false;
};

}  // namespace platform
