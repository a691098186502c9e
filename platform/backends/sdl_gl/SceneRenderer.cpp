/*
 * Draws one frame of the 3D scene with OpenGL, from the mesh renderers, batched scenery, sky and
 * particles to the image in the window. Draw runs the frame: it picks a target, lets Collect sort
 * the renderers in view into groups, has UploadScenery refresh the scenery buffers if their
 * version moved, renders the shadow map, then draws solids, sky, see-through surfaces and
 * particles in that order. Meshes are drawn instanced, with scenery kept on the GPU in ground
 * squares and the renderers' instances sent anew each frame. Init must succeed on a current
 * context before Draw does anything, and the passes share GL state, so their order matters.
 */
#include "platform/backends/sdl_gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "platform/backends/sdl_gl/GlApi.h"
#include "platform/backends/sdl_gl/PrimitiveMeshes.h"
#include "platform/backends/sdl_gl/SceneShaders.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/RectTransform.h"

namespace platform {

using SceneRendererInstance = SceneRenderer::Instance;

namespace {

// The order must match the values of PrimitiveType and the rows of kExtents: Init fills meshes_[t]
// from kTypes[t], while Collect and UploadScenery index by the enum's value. A type out of place
// would be drawn with another's shape or culled by another's box.
constexpr PrimitiveType kTypes[] = {PrimitiveType::Cube,     PrimitiveType::Sphere,
                                    PrimitiveType::Cylinder, PrimitiveType::Capsule,
                                    PrimitiveType::Plane,    PrimitiveType::Quad};

// An instance is 33 floats, 132 bytes: the model matrix at float 0, the normal matrix at 16, the
// colour at 25 and the parameters at 29. The buffers are filled by sizeof(Instance), so that
// struct must have this layout with no padding.
constexpr GLsizei kInstanceStride = static_cast<GLsizei>(sizeof(float) * (16 + 9 + 4 + 4));

// Half the size of each primitive in its own space (the plane is ten units square, cylinders
// and capsules two high).
constexpr glm::vec3 kExtents[] = {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f},
                                  {0.5f, 1.0f, 0.5f}, {5.0f, 0.0f, 5.0f}, {0.5f, 0.5f, 0.0f}};

// Scenery is culled in squares of this side, in world units.
constexpr float kChunkSide = 48.0f;
// Scenery pieces whose box has a half diagonal below this are details.
constexpr float kDetailSize = 3.0f;

// The centre and half size in the world of a primitive's box under a transform.
void WorldBox(const glm::mat4& model, int type, glm::vec3& centre, glm::vec3& half) {
    // The primitives are centred on their own origin, so the translation column is the centre of
    // the box.
    centre = glm::vec3(model[3]);
    const glm::vec3 e = kExtents[type];
    // Each world axis takes the absolute share of the three local axes, which gives the tightest
    // axis-aligned box around the turned one. A unit cube turned 45 degrees about y gets 0.707 *
    // 0.5 + 0.707 * 0.5, about 0.707, as its half size in x.
    half = glm::abs(glm::vec3(model[0])) * e.x + glm::abs(glm::vec3(model[1])) * e.y +
           glm::abs(glm::vec3(model[2])) * e.z;
}

// The six planes of a view-projection (inside where dot(plane, (p, 1)) >= 0).
void FrustumPlanes(const glm::mat4& m, glm::vec4 (&planes)[6]) {
    // glm stores columns, so the transpose makes the matrix's rows available as t[0] to t[3]. A
    // point is inside when -w <= x <= w, which is row 3 plus or minus row 0, and likewise for y
    // and z. The planes are not normalised: only the sign of a distance to them can be used.
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
}

// Tests the box's corner furthest along each plane's normal; if even that one is outside, the
// whole box is. With a plane x >= 0 and a centre at x = -2, a half size of 1 gives -1 and is
// refused, one of 3 gives 1 and is kept. A box near a corner of the view may be kept although it
// lies outside, which costs a draw but loses nothing.
bool BoxInView(const glm::vec4 (&planes)[6], const glm::vec3& centre, const glm::vec3& half) {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), half) < 0) return false;
    }
    return true;
}

// Nearest distance from the eye to a box, so a long facade is kept while any part is near.
float DistanceToBox(const glm::vec3& eye, const glm::vec3& centre, const glm::vec3& half) {
    // Axes on which the eye lies within the box count as 0, so an eye inside it is at distance 0.
    // From the origin to a box centred at (10, 0, 0) with half size (4, 1, 1) it is 6.
    const glm::vec3 d = glm::max(glm::abs(eye - centre) - half, glm::vec3(0));
    return glm::length(d);
}

// Fills one instance in the layout PointInstances describes. Normals need the inverse transpose to
// stay perpendicular under uneven scaling, so the matrix must be invertible; both callers skip
// near-zero determinants first. The surface kind travels as a float, and the last two parameters
// are zero.
void FillInstance(SceneRendererInstance& inst, const glm::mat4& model, const Color& c,
                  Surface surface, float variant) {
    const glm::mat3 linear(model);
    const glm::mat3 normal = glm::transpose(glm::inverse(linear));
    std::memcpy(inst.model, glm::value_ptr(model), sizeof(inst.model));
    std::memcpy(inst.normal, glm::value_ptr(normal), sizeof(inst.normal));
    inst.color[0] = c.r;
    inst.color[1] = c.g;
    inst.color[2] = c.b;
    inst.color[3] = c.a;
    inst.params[0] = static_cast<float>(surface);
    inst.params[1] = variant;
    inst.params[2] = inst.params[3] = 0;
}

// With a buffer bound, OpenGL reads the pointer argument of an attribute as a byte offset into
// that buffer.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Points the per-instance attributes at the instance `first` of the bound instance buffer.
void PointInstances(std::size_t first) {
    // Shifting the attribute offsets is how a draw starts at a later instance: for first = 10 the
    // base is 1320 bytes. The mesh's vertex array and the instance buffer must both be bound
    // before the call, because each pointer is recorded in the one and refers to the other.
    const std::size_t base = first * kInstanceStride;
    for (int i = 0; i < 4; ++i)
        gl.VertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                               Offset(base + sizeof(float) * 4 * i));
    // A matrix attribute takes one location per column: 2 to 5 hold the model matrix, 6 to 8 the
    // normal matrix. The normal matrix's columns are three floats apart, so its second one starts
    // at float 19.
    for (int i = 0; i < 3; ++i)
        gl.VertexAttribPointer(6 + i, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                               Offset(base + sizeof(float) * (16 + 3 * i)));
    gl.VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                           Offset(base + sizeof(float) * 25));
    gl.VertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                           Offset(base + sizeof(float) * 29));
}

}  // namespace

// Interleaves position and normal into six floats per vertex and records the whole layout in a
// vertex array. data.normals must be at least as long as data.positions, since both are read with
// the same index.
void SceneRenderer::MakeMesh(const MeshData& data, Mesh& mesh) {
    std::vector<float> vertices;
    vertices.reserve(data.positions.size() * 6);
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        const Vector3& p = data.positions[i];
        const Vector3& n = data.normals[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    mesh.indexCount = static_cast<int>(data.indices.size());
    mesh.vertexCount = static_cast<int>(data.positions.size());
    gl.GenVertexArrays(1, &mesh.vao);
    gl.BindVertexArray(mesh.vao);
    gl.GenBuffers(1, &mesh.vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                  vertices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 6, Offset(0));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 6, Offset(sizeof(float) * 3));
    gl.GenBuffers(1, &mesh.indexBuffer);
    // The vertex array remembers its index buffer, so this has to be bound while the array is; the
    // draws pass a null index offset and rely on it.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                  data.indices.data(), GL_STATIC_DRAW);
    gl.GenBuffers(1, &mesh.instanceBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
    for (int a = 2; a <= 10; ++a) {
        gl.EnableVertexAttribArray(a);
        gl.VertexAttribDivisor(a, 1);
    }
    // Only the layout is recorded here, the instance buffer has no store yet. Draws point the
    // attributes again, and scenery draws aim them at sceneryBuffers_ instead.
    PointInstances(0);
    gl.BindVertexArray(0);
}

// Deletes GL objects, so the context they were made on has to be current when the renderer is
// destroyed.
SceneRenderer::~SceneRenderer() {
    Shutdown();
}

// Builds the programs, meshes and buffers; a second call after success does nothing. A program
// that fails to build undoes what was made so far through Shutdown, so Init may be tried again.
bool SceneRenderer::Init(std::string& error) {
    if (program_) return true;
    // The order is what ProgramFor counts on: entry 0 is lit without the per-pixel variant,
    // entries 1 to 3 are per-pixel with shadow settings 0, 1 and 2.
    const struct {
        bool perPixel;
        int shadows;
    } ways[] = {{false, 0}, {true, 0}, {true, 1}, {true, 2}};
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        MeshProgram& p = programs_[i];
        p.id = BuildProgram(scene_shaders::MeshVertex(ways[i].perPixel, ways[i].shadows).c_str(),
                            scene_shaders::MeshFragment(ways[i].perPixel, ways[i].shadows).c_str(),
                            error);
        if (!p.id) {
            Shutdown();
            return false;
        }
        p.viewProj = gl.GetUniformLocation(p.id, "uViewProj");
        p.lightDir = gl.GetUniformLocation(p.id, "uLightDir");
        p.lightColor = gl.GetUniformLocation(p.id, "uLightColor");
        p.ambient = gl.GetUniformLocation(p.id, "uAmbient");
        p.camera = gl.GetUniformLocation(p.id, "uCamera");
        p.sky = gl.GetUniformLocation(p.id, "uSky");
        p.fog = gl.GetUniformLocation(p.id, "uFog");
        p.shadowMatrix = gl.GetUniformLocation(p.id, "uShadowMatrix");
        p.shadowMap = gl.GetUniformLocation(p.id, "uShadowMap");
        p.shadowTexel = gl.GetUniformLocation(p.id, "uShadowTexel");
    }
    // program_ also serves as the mark that Init got this far: Init and Draw test it, and Shutdown
    // sets it back to 0.
    program_ = programs_[0].id;
    particleProgram_ =
        BuildProgram(scene_shaders::kParticleVertex, scene_shaders::kParticleFragment, error);
    shadowProgram_ =
        BuildProgram(scene_shaders::kShadowVertex, scene_shaders::kShadowFragment, error);
    skyProgram_ = BuildProgram(scene_shaders::kSkyVertex, scene_shaders::kSkyFragment, error);
    smoothProgram_ =
        BuildProgram(scene_shaders::kFullScreenVertex, scene_shaders::kSmoothFragment, error);
    if (!particleProgram_ || !shadowProgram_ || !skyProgram_ || !smoothProgram_) {
        Shutdown();
        return false;
    }
    particleViewProjLocation_ = gl.GetUniformLocation(particleProgram_, "uViewProj");
    particleCameraLocation_ = gl.GetUniformLocation(particleProgram_, "uCamera");
    particleSkyLocation_ = gl.GetUniformLocation(particleProgram_, "uSky");
    particleFogLocation_ = gl.GetUniformLocation(particleProgram_, "uFog");
    shadowViewProjLocation_ = gl.GetUniformLocation(shadowProgram_, "uViewProj");
    skyInverseLocation_ = gl.GetUniformLocation(skyProgram_, "uInverseViewProj");
    skyCameraLocation_ = gl.GetUniformLocation(skyProgram_, "uCamera");
    skyHorizonLocation_ = gl.GetUniformLocation(skyProgram_, "uHorizon");
    skyZenithLocation_ = gl.GetUniformLocation(skyProgram_, "uZenith");
    skySunDirLocation_ = gl.GetUniformLocation(skyProgram_, "uSunDir");
    skySunColorLocation_ = gl.GetUniformLocation(skyProgram_, "uSunColor");
    smoothSceneLocation_ = gl.GetUniformLocation(smoothProgram_, "uScene");
    smoothTexelLocation_ = gl.GetUniformLocation(smoothProgram_, "uTexel");
    // This vertex array has no attributes enabled. The sky and smoothing passes draw three
    // vertices without vertex data, and a core profile still wants some vertex array bound for
    // that.
    gl.GenVertexArrays(1, &skyVao_);
    gl.GenBuffers(kMeshTypes, sceneryBuffers_.data());
    // No version is expected to equal this value, so the next UploadScenery fills the new, still
    // empty buffers even when the scenery itself has not changed.
    sceneryVersion_ = ~0ull;
    chunks_.clear();

    // Scenery is small and seen from afar: its round shapes get a third of the steps around.
    for (int t = 0; t < kMeshTypes; ++t) {
        // A sphere with the default 24 steps has 17 rings of 25 vertices, 425 in all; with 8 steps
        // it has 6 rings of 9, which is 54.
        MakeMesh(MakePrimitiveMesh(kTypes[t]), meshes_[t]);
        MakeMesh(MakePrimitiveMesh(kTypes[t], 8), sceneryMeshes_[t]);
    }

    GLint samples = 0;
    gl.GetIntegerv(GL_MAX_SAMPLES, &samples);
    // A limit of one sample is no multisampling, so it is stored as 0, the value that makes
    // PrepareTarget decline.
    maxSamples_ = samples > 1 ? samples : 0;
    // The driver's name may come back null, hence the check before it becomes a string. A software
    // rasterizer pays for every sample on the CPU, so multisampling is turned off there unless
    // multisampleInSoftware asks for it.
    const auto* name = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software") != std::string::npos;
    if (software && maxSamples_ > 0 && !multisampleInSoftware) {
        Debug::Log("Scene: no multisampling on the software renderer " + renderer);
        maxSamples_ = 0;
    }
    targetFailed_ = false;

    gl.GenVertexArrays(1, &particleVao_);
    gl.BindVertexArray(particleVao_);
    gl.GenBuffers(1, &particleBuffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // A particle vertex is nine floats, 36 bytes: position (3), colour with alpha (4) and corner
    // (2). DrawParticles must write them in this order and divides by the same nine.
    const GLsizei stride = sizeof(float) * 9;
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(sizeof(float) * 3));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(sizeof(float) * 7));
    gl.BindVertexArray(0);
    return true;
}

// Works on a half-built renderer as well as on a full one: objects with id 0 are skipped and ids
// are zeroed after deletion, so a second call finds nothing left. When the GL functions were never
// loaded, nothing can have been made.
void SceneRenderer::Shutdown() {
    if (!gl.loaded()) return;
    ReleaseTarget();
    for (auto* set : {&meshes_, &sceneryMeshes_}) {
        for (Mesh& m : *set) {
            if (m.vao) gl.DeleteVertexArrays(1, &m.vao);
            if (m.vertexBuffer) gl.DeleteBuffers(1, &m.vertexBuffer);
            if (m.indexBuffer) gl.DeleteBuffers(1, &m.indexBuffer);
            if (m.instanceBuffer) gl.DeleteBuffers(1, &m.instanceBuffer);
            m = Mesh();
        }
    }
    if (particleVao_) gl.DeleteVertexArrays(1, &particleVao_);
    if (particleBuffer_) gl.DeleteBuffers(1, &particleBuffer_);
    if (skyVao_) gl.DeleteVertexArrays(1, &skyVao_);
    // The buffers are generated in one call, so the first id speaks for the whole array.
    if (sceneryBuffers_[0]) gl.DeleteBuffers(kMeshTypes, sceneryBuffers_.data());
    sceneryBuffers_ = {};
    for (MeshProgram& p : programs_) {
        if (p.id) gl.DeleteProgram(p.id);
        p = MeshProgram();
    }
    ReleaseSmoothTarget();
    for (unsigned int* id : {&particleProgram_, &shadowProgram_, &skyProgram_, &smoothProgram_}) {
        if (*id) gl.DeleteProgram(*id);
        *id = 0;
    }
    ReleaseShadows();
    chunks_.clear();
    particleVao_ = particleBuffer_ = program_ = skyVao_ = 0;
}

// Makes the multisampled target fit this size and the current quality level, and returns its
// sample count, or 0 when the scene must be drawn another way. A level asking for 8 samples on a
// driver that allows 4 gets 4; below 2 there is nothing to gain.
int SceneRenderer::PrepareTarget(int width, int height) {
    const int wanted = std::min(QualitySettings::current().antiAliasing, maxSamples_);
    if (wanted < 2 || targetFailed_) return 0;
    if (target_.fbo && target_.width == width && target_.height == height &&
        target_.samples == wanted)
        return wanted;
    // A change of size or sample count rebuilds everything. The error loop that follows stops
    // after 16 reads, so a context that keeps reporting errors cannot hold the frame up.
    ReleaseTarget();
    // Errors left by earlier drawing must not count against the new target.
    for (int i = 0; i < 16 && gl.GetError() != GL_NO_ERROR; ++i) {
    }
    gl.GenRenderbuffers(1, &target_.color);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target_.color);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_RGBA8, width, height);
    gl.GenRenderbuffers(1, &target_.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_DEPTH_COMPONENT24, width, height);
    gl.GenFramebuffers(1, &target_.fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                               target_.color);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Resolving straight into the window needs identical formats, which a window need not
    // have; a plain target of the same format in between takes any window.
    gl.GenRenderbuffers(1, &target_.resolveColor);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target_.resolveColor);
    // Zero samples means plain storage, which is what a multisampled image can be resolved into.
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, width, height);
    gl.GenFramebuffers(1, &target_.resolveFbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target_.resolveFbo);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                               target_.resolveColor);
    complete = complete && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The error check catches storage the driver could not allocate, which the completeness test
    // alone may not show.
    if (!complete || gl.GetError() != GL_NO_ERROR) {
        Debug::LogWarning("The driver refused a " + std::to_string(wanted) +
                          "-sample scene target; the scene is drawn without multisampling");
        ReleaseTarget();
        // Remembered until the next Init, so a refusing driver is not asked, and the warning not
        // logged, again every frame.
        targetFailed_ = true;
        return 0;
    }
    // The size is recorded only after success; these fields are what the reuse test at the top
    // compares.
    target_.width = width;
    target_.height = height;
    target_.samples = wanted;
    return wanted;
}

void SceneRenderer::ReleaseTarget() {
    if (target_.fbo) gl.DeleteFramebuffers(1, &target_.fbo);
    if (target_.resolveFbo) gl.DeleteFramebuffers(1, &target_.resolveFbo);
    if (target_.color) gl.DeleteRenderbuffers(1, &target_.color);
    if (target_.depth) gl.DeleteRenderbuffers(1, &target_.depth);
    if (target_.resolveColor) gl.DeleteRenderbuffers(1, &target_.resolveColor);
    target_ = Target();
}

// Gives a framebuffer whose colour is a texture, because the smoothing program has to read it,
// while the depth is only tested against and stays a renderbuffer. It is reused while the size
// holds, and 0 means there is none.
unsigned int SceneRenderer::PrepareSmoothTarget(int width, int height) {
    if (smooth_.failed) return 0;
    if (smooth_.fbo && smooth_.width == width && smooth_.height == height) return smooth_.fbo;
    ReleaseSmoothTarget();
    gl.GenTextures(1, &smooth_.color);
    gl.BindTexture(GL_TEXTURE_2D, smooth_.color);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture could not be
    // sampled. Linear filtering also blends neighbouring pixels when the image is enlarged.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Lookups beside the border must repeat the edge pixel rather than wrap to the opposite side.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenRenderbuffers(1, &smooth_.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, smooth_.depth);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_DEPTH_COMPONENT24, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.GenFramebuffers(1, &smooth_.fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, smooth_.fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, smooth_.color, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, smooth_.depth);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Debug::LogWarning("The driver refused the smoothing pass's image; edges stay as drawn");
        ReleaseSmoothTarget();
        smooth_.failed = true;
        return 0;
    }
    smooth_.width = width;
    smooth_.height = height;
    return smooth_.fbo;
}

// Drops the objects and the size but keeps the failed mark, so releasing the target does not lead
// to a new attempt on a driver that refused it.
void SceneRenderer::ReleaseSmoothTarget() {
    if (smooth_.fbo) gl.DeleteFramebuffers(1, &smooth_.fbo);
    if (smooth_.color) gl.DeleteTextures(1, &smooth_.color);
    if (smooth_.depth) gl.DeleteRenderbuffers(1, &smooth_.depth);
    const bool failed = smooth_.failed;
    smooth_ = SmoothTarget();
    smooth_.failed = failed;
}

// Brings the smoothing image into the window, either by a plain scaled copy or through the
// smoothing program, and leaves the window's framebuffer bound. PrepareSmoothTarget must have
// succeeded for this frame.
void SceneRenderer::Smooth(int width, int height, bool smoothEdges) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!smoothEdges) {
        // Only scaled up: the blit filters between the image's pixels.
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, smooth_.fbo);
        gl.BlitFramebuffer(0, 0, smooth_.width, smooth_.height, 0, 0, width, height,
                           GL_COLOR_BUFFER_BIT, GL_LINEAR);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    gl.Viewport(0, 0, width, height);
    // The pass has to write each pixel of the window exactly once, so depth, blending and culling
    // left over from the scene are turned off.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.UseProgram(smoothProgram_);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, smooth_.color);
    gl.Uniform1i(smoothSceneLocation_, 0);
    // The step from one pixel of the image to the next in texture coordinates: 1/1280 across for
    // an image 1280 wide. It follows the image's size, not the window's.
    gl.Uniform2f(smoothTexelLocation_, 1.0f / static_cast<float>(smooth_.width),
                 1.0f / static_cast<float>(smooth_.height));
    gl.BindVertexArray(skyVao_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    stats_.smoothed = true;
}

// Takes two copies to reach the window: the first merges the samples, the second scales. They
// cannot be one, because a multisampled source must be copied between rectangles of the same size.
void SceneRenderer::ResolveTarget(int width, int height) {
    const int w = target_.width, h = target_.height;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.resolveFbo);
    gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target_.resolveFbo);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes are copied pixel for pixel; linear filtering is kept for a scene image smaller
    // than the window.
    gl.BlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                       w == width && h == height ? GL_NEAREST : GL_LINEAR);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Sorts the active mesh renderers into batches_, by mesh type and group, and into casters_ for the
// shadow pass. An object can land in both, in one or in neither, since being seen and casting a
// shadow are decided separately.
void SceneRenderer::Collect(const glm::vec4 (&planes)[6], const glm::vec3& eye, float fogEnd,
                            float shadowReach) {
    // Clearing keeps each list's memory, so a steady scene does not allocate here every frame.
    for (auto& type : batches_)
        for (auto& group : type) group.clear();
    for (auto& list : casters_) list.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r || !r->isActiveAndEnabled()) continue;
        const int t = static_cast<int>(r->mesh());
        if (t < 0 || t >= kMeshTypes) continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        // A determinant of nearly zero, or one that is not finite, has no usable inverse for the
        // normals, so such a renderer is left out before FillInstance. The sign is used further
        // down.
        const float det = glm::determinant(glm::mat3(model));
        if (!std::isfinite(det) || std::abs(det) < 1e-12f) continue;  // flat to nothing
        glm::vec3 centre, half;
        WorldBox(model, t, centre, half);
        const float distance = DistanceToBox(eye, centre, half);
        // Beyond fogEnd the object is treated as out of sight even when its box is within the
        // view.
        const bool seen = distance <= fogEnd && BoxInView(planes, centre, half);
        const std::shared_ptr<Material>& material = r->material();
        const Color c = material ? material->color() : Color::white();
        const bool transparent = c.a < 0.999f;
        // Something out of view may still throw its shadow into it.
        const bool casts = r->castShadows && !transparent && distance <= shadowReach;
        // Counts what the view does not show, including objects that are kept for their shadow
        // alone.
        if (!seen) stats_.culled++;
        if (!seen && !casts) continue;
        Instance inst;
        FillInstance(inst, model, c, material ? material->surface() : Surface::Plain, 0);
        if (casts) casters_[t].push_back(inst);
        if (!seen) continue;
        // A negative determinant means the transform mirrors, as a scale of (-1, 1, 1) does with
        // -1. That reverses the winding of the triangles, so these go to groups drawn with the
        // opposite front face.
        const bool mirrored = det < 0;
        const int group = transparent ? (mirrored ? TransparentMirrored : Transparent)
                                      : (mirrored ? OpaqueMirrored : Opaque);
        batches_[t][group].push_back(inst);
    }
}

// Rebuilds the scenery buffers and chunks_ when the batches' version has changed, and otherwise
// returns at once. It places each item in a square, sorts the items of each mesh type by square,
// and notes for each square where its run begins and how long it is, so DrawScenery can draw by
// range.
void SceneRenderer::UploadScenery() {
    if (sceneryVersion_ == MeshBatch::SceneryVersion()) return;
    sceneryVersion_ = MeshBatch::SceneryVersion();
    // Every item goes to the square of the ground its centre stands on; the squares are laid
    // out in the same order in each mesh type's buffer, so squares side by side in a row are
    // one range there.
    struct Placed {
        std::int64_t key;
        const MeshBatch::Item* item;
        glm::vec3 centre, half;
    };
    std::array<std::vector<Placed>, kMeshTypes> placed;
    std::vector<std::int64_t> keys;
    for (MeshBatch* batch : MeshBatch::All()) {
        if (!batch || !batch->isActiveAndEnabled()) continue;
        for (const MeshBatch::Item& item : batch->items()) {
            const int t = static_cast<int>(item.mesh);
            if (t < 0 || t >= kMeshTypes) continue;
            const float det = glm::determinant(glm::mat3(item.model));
            if (!std::isfinite(det) || std::abs(det) < 1e-12f) continue;
            Placed p{0, &item, {}, {}};
            WorldBox(item.model, t, p.centre, p.half);
            // floor, not a cast, decides the square: x = 10 falls in column 0 and x = -10 in
            // column -1, where truncation would put both in column 0 and make that square twice as
            // wide.
            const auto row = static_cast<std::int64_t>(std::floor(p.centre.z / kChunkSide));
            const auto col = static_cast<std::int64_t>(std::floor(p.centre.x / kChunkSide));
            // Small pieces (lamps, markings, trees) go to squares of their own, which the view
            // gives up nearer than the fog.
            const bool detail = glm::length(p.half) < kDetailSize;
            // Packs row, column and the detail mark into one number that sorts by row, then
            // column, then detail. The column is shifted up by 2^31 so that negative ones stay
            // positive and in order: columns -1 and 0 give 2^31 - 1 and 2^31. Doubling frees the
            // lowest bit for the mark.
            p.key = ((row << 32) + (col + (1ll << 31))) * 2 + (detail ? 1 : 0);
            placed[t].push_back(p);
            keys.push_back(p.key);
        }
    }
    // One sorted list of squares serves the mesh types together, so an index into chunks_ means
    // the same square for each of them.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    chunks_.assign(keys.size(), Chunk());
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        Chunk& c = chunks_[i];
        c.detail = (keys[i] & 1) != 0;
        // Starts inside out so that the first box sets both corners. Each key came from a placed
        // item, so no square keeps these values after the loop below.
        c.min = glm::vec3(std::numeric_limits<float>::max());
        c.max = glm::vec3(-std::numeric_limits<float>::max());
    }
    int total = 0;
    for (int t = 0; t < kMeshTypes; ++t) {
        auto& list = placed[t];
        // The sort brings the items of a square together, which the single first and count per
        // square depend on; items within a square keep their batch order.
        std::stable_sort(list.begin(), list.end(),
                         [](const Placed& a, const Placed& b) { return a.key < b.key; });
        upload_.clear();
        upload_.reserve(list.size());
        // Both lists are in key order and each item's key is in keys, so this index only moves
        // forward and one pass matches them.
        std::size_t chunk = 0;
        for (const Placed& p : list) {
            while (keys[chunk] != p.key) ++chunk;
            Chunk& c = chunks_[chunk];
            // The first item met marks the start of the square's run. With 3 cubes in one square
            // and 2 in the next, the runs are first 0, count 3 and first 3, count 2.
            if (c.count[t] == 0) c.first[t] = upload_.size();
            c.count[t]++;
            // The bounds grow over the items of the different mesh types and cover whole boxes, so
            // they may reach past the 48-unit square.
            c.min = glm::min(c.min, p.centre - p.half);
            c.max = glm::max(c.max, p.centre + p.half);
            Instance inst;
            FillInstance(inst, p.item->model, p.item->color, p.item->surface, p.item->variant);
            upload_.push_back(inst);
        }
        gl.BindBuffer(GL_ARRAY_BUFFER, sceneryBuffers_[t]);
        // Done for an empty list too, which drops whatever the buffer held before.
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
                      upload_.empty() ? nullptr : upload_.data(), GL_STATIC_DRAW);
        total += static_cast<int>(upload_.size());
    }
    stats_.uploaded += total;
}

// Draws the squares that visible accepts and returns how many instances that made. The view passes
// its eye to get them nearest first; the shadow pass passes none and keeps buffer order, which
// joins more neighbours into one draw. countStats keeps the shadow pass out of the view's figures.
template <typename Visible>
int SceneRenderer::DrawScenery(const Visible& visible, bool countStats, const glm::vec3* eye) {
    order_.clear();
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        const Chunk& c = chunks_[i];
        if (visible(c)) {
            // Measured to the square's box, so the square the eye stands in has distance 0 and
            // comes first.
            const float distance =
                eye ? DistanceToBox(*eye, (c.min + c.max) * 0.5f, (c.max - c.min) * 0.5f) : 0.0f;
            order_.emplace_back(distance, i);
        } else if (countStats) {
            for (std::size_t n : c.count) stats_.culled += static_cast<int>(n);
        }
    }
    // Nearest first: what stands behind is then mostly refused by the depth test before it
    // is shaded, and shading is what a software rasterizer pays for.
    if (eye) std::stable_sort(order_.begin(), order_.end());
    int drawn = 0;
    // Scenery is drawn with one winding, clockwise on screen because the view flips z. The shadow
    // pass has culling off, so there it makes no difference.
    gl.FrontFace(GL_CW);
    for (int t = 0; t < kMeshTypes; ++t) {
        Mesh& mesh = sceneryMeshes_[t];
        bool bound = false;
        std::size_t runFirst = 0, runCount = 0;
        // Draws the pending run and empties it. The mesh is bound at its first run only, so a type
        // with nothing visible changes no GL state.
        auto flush = [&] {
            if (runCount == 0) return;
            if (!bound) {
                gl.BindVertexArray(mesh.vao);
                gl.BindBuffer(GL_ARRAY_BUFFER, sceneryBuffers_[t]);
                bound = true;
            }
            PointInstances(runFirst);
            gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                     static_cast<GLsizei>(runCount));
            if (countStats) {
                stats_.drawCalls++;
                stats_.vertices[t] += mesh.vertexCount * static_cast<int>(runCount);
            }
            drawn += static_cast<int>(runCount);
            runCount = 0;
        };
        // A run grows while the next square begins where it ends: first 0, count 3 followed by
        // first 3, count 2 becomes one draw of 5 instances. Squares without this mesh type are
        // passed over first and do not break a run.
        for (const auto& [distance, i] : order_) {
            const Chunk& c = chunks_[i];
            if (c.count[t] == 0) continue;
            // Squares next to each other in the buffer and in the order are one draw.
            if (runCount && runFirst + runCount == c.first[t]) {
                runCount += c.count[t];
            } else {
                flush();
                runFirst = c.first[t];
                runCount = c.count[t];
            }
        }
        // The last run has no successor to push it out, so it is drawn here.
        flush();
    }
    if (countStats) stats_.instances += drawn;
    return drawn;
}

// Follows the order of the table in Init. Per-pixel levels map shadows 0, 1 and 2 to programs 1, 2
// and 3, and a setting of 5 is held to 3.
const SceneRenderer::MeshProgram& SceneRenderer::ProgramFor(const QualityLevel& level) const {
    if (!level.perPixelLighting) return programs_[0];
    return programs_[static_cast<std::size_t>(1 + std::clamp(level.shadows, 0, 2))];
}

namespace {

// A depth texture the shadow lookups compare against, and a framebuffer drawing into it; false
// when the driver refuses it.
bool MakeDepthTarget(int size, unsigned int& fbo, unsigned int& depth) {
    gl.GenTextures(1, &depth);
    gl.BindTexture(GL_TEXTURE_2D, depth);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                  GL_UNSIGNED_INT, nullptr);
    // Compared in the lookup, filtered between four texels: the edges come out smoothed.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Turns a lookup into a comparison: it yields 1 where the given depth is no greater than the
    // stored one and 0 where it is, and linear filtering then mixes the results of neighbouring
    // texels.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenFramebuffers(1, &fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // There is no colour attachment, so drawing to and reading from colour are switched off for
    // this framebuffer; some drivers call it incomplete otherwise.
    gl.DrawBuffer(GL_NONE);
    gl.ReadBuffer(GL_NONE);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The ids stay set when this is false, and the caller has to release them.
    return complete;
}

}  // namespace

// Resets the whole record, including valid, so a new map is drawn in full before it is used.
void SceneRenderer::ReleaseShadows() {
    for (unsigned int* fbo : {&shadow_.fbo, &shadow_.stillFbo})
        if (*fbo) gl.DeleteFramebuffers(1, fbo);
    for (unsigned int* tex : {&shadow_.depth, &shadow_.stillDepth})
        if (*tex) gl.DeleteTextures(1, tex);
    shadow_ = ShadowMap();
}

// Decides whether this frame has shadows, makes the maps fit the level's size and works out the
// light's matrix. sunDir points from the sun towards the ground, so a y above -0.05 means a sun
// less than about three degrees up, or below the horizon, and gives no shadows.
bool SceneRenderer::PrepareShadows(const glm::vec3& eye, const glm::vec3& forward,
                                   const glm::vec3& sunDir, glm::mat4& lightViewProj) {
    const QualityLevel& level = QualitySettings::current();
    if (level.shadows <= 0 || level.shadowMapSize <= 0 || sunDir.y > -0.05f) return false;
    const int size = level.shadowMapSize;
    if (shadow_.size != size) {
        ReleaseShadows();
        shadow_.size = size;  // a refused size is not asked for again
        if (!MakeDepthTarget(size, shadow_.fbo, shadow_.depth) ||
            !MakeDepthTarget(size, shadow_.stillFbo, shadow_.stillDepth)) {
            Debug::LogWarning("The driver refused the shadow map; the scene is drawn without");
            ReleaseShadows();
            // Releasing cleared the size, so it is noted once more: the next frame finds it equal,
            // skips the attempt and leaves at the check for a framebuffer.
            shadow_.size = size;
            return false;
        }
    }
    if (!shadow_.fbo) return false;
    // The still scenery's shadows are drawn again only when the square they cover or the sun
    // has moved on noticeably: the square's centre moves in steps of an eighth of its side
    // and the sun in steps of a quarter degree, so most frames reuse them.
    const float range = level.shadowRange;
    // The square reaches range to each side, so its side is 2 * range and an eighth of that is
    // range / 4: for a range of 60, steps of 15 in a side of 120.
    const float step = range / 4;
    // Only the direction along the ground counts. Looking straight up or down leaves none, and
    // normalising a zero vector would spoil the matrix, so +z stands in.
    glm::vec3 ahead(forward.x, 0, forward.z);
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    glm::vec3 focus(eye.x, 0, eye.z);
    // Pushing the centre ahead spends more of the map on what is in front: with a range of 60 it
    // moves 24, covering about 36 behind the eye and 84 ahead when looking along an axis of the
    // map.
    focus += ahead * range * 0.4f;
    // Rounds to whole steps: with a step of 15, x = 37 becomes 30 and stays there until it passes
    // 37.5. The matrix is therefore bit for bit the same between steps, which DrawShadows tests
    // for.
    focus = glm::vec3(std::round(focus.x / step) * step, 0, std::round(focus.z / step) * step);
    // Both directions have length 1, so their dot product is the cosine of the angle between them
    // and falls below this bound once the sun has turned by more than a quarter degree. Until then
    // the old direction is kept.
    if (!shadow_.valid || glm::dot(shadow_.sunDir, sunDir) < std::cos(glm::radians(0.25f)))
        shadow_.sunDir = sunDir;
    const glm::vec3 sun = shadow_.sunDir;
    // The up vector must not run along the view direction, so a sun almost overhead uses z instead
    // of y.
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's eye sits 300 units back along the rays, and the depth range of 1 to 600 puts the
    // centre about halfway, leaving room for casters on both sides of it.
    const glm::mat4 lightView = glm::lookAt(focus - sun * 300.0f, focus, up);
    lightViewProj = glm::ortho(-range, range, -range, range, 1.0f, 600.0f) * lightView;
    return true;
}

// Returns the depth texture to look shadows up in. Scenery has a map of its own that is kept
// between frames, and moving casters are added on a copy of it. Call it after PrepareShadows
// returned true and the instances are uploaded; it changes the viewport and may change the
// framebuffer, which Draw sets again.
unsigned int SceneRenderer::DrawShadows(
    const glm::mat4& lightViewProj,
    const std::array<std::array<std::size_t, kGroups + 1>, kMeshTypes>& starts,
    const std::array<std::size_t, kMeshTypes>& casters) {
    gl.Viewport(0, 0, shadow_.size, shadow_.size);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    // Both sides of a surface are drawn, so flat meshes cast from either side and mirrored casters
    // need no group of their own.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, or surfaces would shade themselves in
    // patches from rounding. It has to be turned off on both ways out.
    gl.PolygonOffset(1.5f, 2.0f);
    gl.UseProgram(shadowProgram_);
    gl.UniformMatrix4fv(shadowViewProjLocation_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // The kept map serves only if it has been drawn, holds the scenery now in the buffers and was
    // seen through exactly this matrix. UploadScenery has already brought sceneryVersion_ up to
    // date in this frame.
    const bool still =
        shadow_.valid && shadow_.version == sceneryVersion_ && shadow_.viewProj == lightViewProj;
    if (!still) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, shadow_.stillFbo);
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        glm::vec4 planes[6];
        FrustumPlanes(lightViewProj, planes);
        // Squares are chosen by what the light sees, not the camera, so scenery behind the viewer
        // still casts. These casters are counted only in frames that draw the map again.
        stats_.shadowCasters += DrawScenery(
            [&planes](const Chunk& c) {
                return BoxInView(planes, (c.min + c.max) * 0.5f, (c.max - c.min) * 0.5f);
            },
            false);
        shadow_.valid = true;
        shadow_.version = sceneryVersion_;
        shadow_.viewProj = lightViewProj;
    }
    std::size_t moving = 0;
    for (std::size_t n : casters) moving += n;
    if (moving == 0) {
        // Nothing that moves casts a shadow: the still scenery's map serves as it is.
        gl.Disable(GL_POLYGON_OFFSET_FILL);
        return shadow_.stillDepth;
    }
    // What moves is drawn each frame over a copy of the still scenery's shadows.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, shadow_.stillFbo);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_.fbo);
    // A depth copy needs matching formats and nearest filtering; both maps come from
    // MakeDepthTarget at the same size.
    gl.BlitFramebuffer(0, 0, shadow_.size, shadow_.size, 0, 0, shadow_.size, shadow_.size,
                       GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    for (int t = 0; t < kMeshTypes; ++t) {
        if (casters[t] == 0) continue;
        gl.BindVertexArray(meshes_[t].vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, meshes_[t].instanceBuffer);
        // The casters lie behind the last group in the instance buffer, which is where the entry
        // at kGroups points.
        PointInstances(starts[t][kGroups]);
        gl.DrawElementsInstanced(GL_TRIANGLES, meshes_[t].indexCount, GL_UNSIGNED_INT, nullptr,
                                 static_cast<GLsizei>(casters[t]));
        stats_.shadowCasters += static_cast<int>(casters[t]);
    }
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    return shadow_.depth;
}

// Fills the pixels of the viewport that the solids left open. It reads the main camera without a
// check, so it may be called only once Draw has found one. It leaves culling off and its own
// program in use.
void SceneRenderer::DrawSky(const glm::mat4& viewProj, const glm::vec3& eye,
                            const glm::vec3& sunDir, const glm::vec3& sunColor) {
    Camera* camera = Camera::main();
    const Color horizon = camera->backgroundColor(), zenith = camera->skyZenith();
    const glm::mat4 inverse = glm::inverse(viewProj);
    // Behind everything solid: only the pixels nothing covered are shaded.
    gl.DepthFunc(GL_LEQUAL);
    // The sky must not write depth, or it could hide the see-through surfaces drawn after it. Both
    // depth settings are put back at the end.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.UseProgram(skyProgram_);
    gl.UniformMatrix4fv(skyInverseLocation_, 1, GL_FALSE, glm::value_ptr(inverse));
    gl.Uniform3fv(skyCameraLocation_, 1, glm::value_ptr(eye));
    const float horizonRgb[3] = {horizon.r, horizon.g, horizon.b};
    const float zenithRgb[3] = {zenith.r, zenith.g, zenith.b};
    gl.Uniform3fv(skyHorizonLocation_, 1, horizonRgb);
    gl.Uniform3fv(skyZenithLocation_, 1, zenithRgb);
    gl.Uniform3fv(skySunDirLocation_, 1, glm::value_ptr(sunDir));
    gl.Uniform3fv(skySunColorLocation_, 1, glm::value_ptr(sunColor));
    gl.BindVertexArray(skyVao_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    stats_.sky = true;
    gl.DepthMask(GL_TRUE);
    gl.DepthFunc(GL_LESS);
}

// Draws one group of a mesh type from the range between two neighbouring starts; equal starts mean
// an empty group and no draw.
void SceneRenderer::DrawGroup(int type, const std::array<std::size_t, kGroups + 1>& starts,
                              int group) {
    Mesh& mesh = meshes_[type];
    const std::size_t first = starts[group], count = starts[group + 1] - starts[group];
    if (count == 0) return;
    // The view flips z (the scene is left-handed), which turns outside faces clockwise on
    // screen; a mirrored transform turns them back.
    const bool mirrored = group == OpaqueMirrored || group == TransparentMirrored;
    gl.FrontFace(mirrored ? GL_CCW : GL_CW);
    gl.BindVertexArray(mesh.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    PointInstances(first);
    gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                             static_cast<GLsizei>(count));
    stats_.drawCalls++;
    stats_.instances += static_cast<int>(count);
    stats_.vertices[type] += mesh.vertexCount * static_cast<int>(count);
}

// Renders the whole frame for a window of this size. The figures in stats_ are reset first, so
// they are zero when it returns early for lack of programs or area.
void SceneRenderer::Draw(int width, int height) {
    stats_ = Stats();
    if (!program_ || width <= 0 || height <= 0) return;
    Camera* camera = Camera::main();
    const QualityLevel& quality = QualitySettings::current();
    const Color sky = camera ? camera->backgroundColor() : Color(0.1f, 0.1f, 0.12f, 1);
    // The scene's own image may be smaller than the window; it is scaled up at the end.
    const float scale = camera ? std::clamp(quality.renderScale, 0.25f, 1.0f) : 1.0f;
    // Rounded to whole pixels and kept at 1 or more, since a target cannot have a side of 0: 1920
    // at a scale of 0.75 gives 1440.
    int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    int sceneHeight =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    const int samples = camera ? PrepareTarget(sceneWidth, sceneHeight) : 0;
    // Without multisampling, the upper levels smooth edges in a pass over the image instead;
    // a smaller image goes through the same image on its way up.
    const bool scaled = sceneWidth != width || sceneHeight != height;
    // At most one of the two targets is in use. With multisampling this stays 0 and ResolveTarget
    // does the scaling too.
    const unsigned int smoothTarget = camera && !samples && (quality.postAntiAliasing || scaled)
                                          ? PrepareSmoothTarget(sceneWidth, sceneHeight)
                                          : 0;
    if (!samples && !smoothTarget) {
        // Nowhere to draw a smaller image: the scene goes straight into the window.
        sceneWidth = width;
        sceneHeight = height;
    }
    const unsigned int sceneTarget = samples ? target_.fbo : smoothTarget;
    // Brings the scene's image into the window, smoothed or scaled as this level asks.
    auto finish = [&] {
        if (samples) ResolveTarget(width, height);
        if (smoothTarget) Smooth(width, height, quality.postAntiAliasing);
    };
    gl.BindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
    stats_.samples = samples;
    stats_.sceneWidth = sceneWidth;
    stats_.sceneHeight = sceneHeight;
    gl.Viewport(0, 0, sceneWidth, sceneHeight);
    // Clearing obeys the depth mask and the scissor rectangle, so both are set first; a mask left
    // off would keep the last frame's depths.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(sky.r, sky.g, sky.b, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera neither target was prepared, so the clear went straight into the window and
    // there is nothing to bring over.
    if (!camera) return;

    // The camera's viewport: the sky fills the screen, the scene its part of it.
    const Viewport v = camera->rect();
    // The camera's rectangle is in fractions of the image: a width of 0.5 in a scene 1440 wide is
    // 720 pixels. It is applied to the scene's size, not the window's.
    const int vw = static_cast<int>(v.width * static_cast<float>(sceneWidth));
    const int vh = static_cast<int>(v.height * static_cast<float>(sceneHeight));
    if (vw <= 0 || vh <= 0) {
        finish();  // the sky's colour still reaches the window
        return;
    }
    const int vx = static_cast<int>(v.x * static_cast<float>(sceneWidth));
    const int vy = static_cast<int>(v.y * static_cast<float>(sceneHeight));

    const glm::mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
    const Vector3 eye = camera->transform().position();
    // The fog distances are shares of the far plane: with a far plane of 500, a fogStart of 0.5
    // begins at 250. The end also limits what is drawn at all.
    const float fog[2] = {camera->farClipPlane() * quality.fogStart,
                          camera->farClipPlane() * quality.fogEnd};
    stats_.fogStart = fog[0];
    stats_.fogEnd = fog[1];
    glm::vec4 planes[6];
    FrustumPlanes(viewProj, planes);
    const bool shadowLevel = quality.perPixelLighting && quality.shadows > 0;
    // Distances are never negative, so a reach of -1 switches shadow casting off for the
    // renderers.
    Collect(planes, eye, fog[1], shadowLevel ? quality.shadowRange * 2.5f : -1.0f);
    UploadScenery();
    // These stand when the scene has no light: a black sun with full ambient light.
    Vector3 lightDir(0, -1, 0), lightColor(0, 0, 0), ambient(1, 1, 1);
    if (Light* light = Light::main()) {
        lightDir = glm::normalize(light->transform().forward());
        lightColor = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
        ambient = Vector3(light->ambient.r, light->ambient.g, light->ambient.b);
    }
    const float skyRgb[3] = {sky.r, sky.g, sky.b};

    // The renderers' instances go up once and serve the shadow pass and the view alike.
    std::array<std::array<std::size_t, kGroups + 1>, kMeshTypes> starts{};
    std::array<std::size_t, kMeshTypes> casterCounts{};
    for (int t = 0; t < kMeshTypes; ++t) {
        upload_.clear();
        for (int g = 0; g < kGroups; ++g) {
            // Running offsets into the one buffer: groups of 3, 0, 2 and 0 instances start at 0,
            // 3, 3 and 5, and the closing entry, 5, is both the end of the last group and the
            // start of the casters.
            starts[t][g] = upload_.size();
            upload_.insert(upload_.end(), batches_[t][g].begin(), batches_[t][g].end());
        }
        starts[t][kGroups] = upload_.size();
        // The shadow casters follow the groups.
        upload_.insert(upload_.end(), casters_[t].begin(), casters_[t].end());
        casterCounts[t] = casters_[t].size();
        // An empty type keeps its starts at 0 and its caster count at 0, so the later passes skip
        // it and its buffer can stay as it was.
        if (upload_.empty()) continue;
        Mesh& mesh = meshes_[t];
        gl.BindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
        // A fresh store each frame lets the driver keep drawing from the last one; it grows
        // only, so a steady scene asks for the same size every frame.
        mesh.instanceCapacity = std::max(mesh.instanceCapacity, upload_.size());
        gl.BufferData(GL_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(mesh.instanceCapacity * sizeof(Instance)), nullptr,
                      GL_STREAM_DRAW);
        gl.BufferSubData(GL_ARRAY_BUFFER, 0,
                         static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
                         upload_.data());
        stats_.uploaded += static_cast<int>(upload_.size());
    }

    const MeshProgram* program = &ProgramFor(quality);
    glm::mat4 lightViewProj(1.0f);
    const bool shadows =
        quality.perPixelLighting &&
        PrepareShadows(eye, camera->transform().forward(), lightDir, lightViewProj);
    unsigned int shadowTexture = 0;
    if (shadows) {
        shadowTexture = DrawShadows(lightViewProj, starts, casterCounts);
        // The shadow pass may have left its own framebuffer bound, so the scene's target comes
        // back before the viewport is set and anything is drawn.
        gl.BindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
    } else if (quality.perPixelLighting) {
        // The level may ask for shadows while the sun is too low or the map was refused. Then the
        // variant without shadows is used, as no map is there to bind.
        program = &programs_[1];
    }
    gl.Viewport(vx, vy, vw, vh);

    gl.UseProgram(program->id);
    gl.UniformMatrix4fv(program->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl.Uniform3fv(program->lightDir, 1, glm::value_ptr(lightDir));
    gl.Uniform3fv(program->lightColor, 1, glm::value_ptr(lightColor));
    gl.Uniform3fv(program->ambient, 1, glm::value_ptr(ambient));
    gl.Uniform3fv(program->camera, 1, glm::value_ptr(eye));
    gl.Uniform3fv(program->sky, 1, skyRgb);
    gl.Uniform2f(program->fog, fog[0], fog[1]);
    if (shadows) {
        // From world to the map's texture space and depth range.
        const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        // Clip space runs from -1 to 1 and texture space from 0 to 1, so the bias halves and adds
        // 0.5: -1 becomes 0 and 1 stays 1. It has to be applied after the light's matrix, hence on
        // the left.
        const glm::mat4 shadowMatrix = bias * lightViewProj;
        gl.UniformMatrix4fv(program->shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        // The map sits on unit 1, and unit 0 is made active again because the texture calls
        // elsewhere in this renderer expect it.
        gl.ActiveTexture(GL_TEXTURE0 + 1);
        gl.BindTexture(GL_TEXTURE_2D, shadowTexture);
        gl.Uniform1i(program->shadowMap, 1);
        gl.Uniform1f(program->shadowTexel, 1.0f / static_cast<float>(shadow_.size));
        gl.ActiveTexture(GL_TEXTURE0);
    }
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.Disable(GL_BLEND);

    const float fogEnd = fog[1];
    // Details end at their own distance but no later than the fog, which hides things anyway.
    const float detailEnd = std::min(fogEnd, quality.detailDistance);
    const glm::vec3 at = eye;
    DrawScenery(
        [&planes, &at, fogEnd, detailEnd](const Chunk& c) {
            const glm::vec3 centre = (c.min + c.max) * 0.5f, half = (c.max - c.min) * 0.5f;
            return DistanceToBox(at, centre, half) <= (c.detail ? detailEnd : fogEnd) &&
                   BoxInView(planes, centre, half);
        },
        true, &at);
    for (int t = 0; t < kMeshTypes; ++t) {
        DrawGroup(t, starts[t], Opaque);
        DrawGroup(t, starts[t], OpaqueMirrored);
    }
    // After the solids, so that covered pixels are not shaded, and before the see-through
    // surfaces, which have to blend over it.
    if (camera->drawSky()) DrawSky(viewProj, eye, lightDir, lightColor);
    // See-through surfaces go over everything solid, without hiding what lies behind them.
    gl.UseProgram(program->id);
    // DrawSky turns culling off and changes the program, so both are set again here.
    gl.Enable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Alpha has factors of its own so that the image stays opaque: an alpha of 0.3 over the
    // cleared 1 gives 0.3 + 1 * 0.7 = 1.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);
    for (int t = 0; t < kMeshTypes; ++t) {
        DrawGroup(t, starts[t], Transparent);
        DrawGroup(t, starts[t], TransparentMirrored);
    }
    // Particle quads are drawn whichever way they wind, and the front face returns to OpenGL's
    // default for whatever draws next.
    gl.Disable(GL_CULL_FACE);
    gl.FrontFace(GL_CCW);
    DrawParticles(glm::value_ptr(viewProj), fog);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.BindVertexArray(0);
    // Takes the depth map off unit 1, so it is not still bound there when a later frame draws into
    // it.
    if (shadows) {
        gl.ActiveTexture(GL_TEXTURE0 + 1);
        gl.BindTexture(GL_TEXTURE_2D, 0);
        gl.ActiveTexture(GL_TEXTURE0);
    }
    // Comes last, since it copies the finished image; anything drawn into the scene's target after
    // this would not reach the window.
    finish();
}

// Builds a camera-facing quad for each visible particle on the CPU and draws them in one call. It
// relies on the state Draw has set: blending on, depth tested but not written, culling off.
void SceneRenderer::DrawParticles(const float* viewProjection, const float fog[2]) {
    Camera* camera = Camera::main();
    if (!camera || !particleProgram_) return;
    const Transform& view = camera->transform();
    // The quads are spanned by the camera's own axes, which is what keeps them facing it however
    // it turns.
    const Vector3 right = view.right(), up = view.up();
    particleVertices_.clear();
    for (ParticleSystem* system : ParticleSystem::All()) {
        if (!system || !system->isActiveAndEnabled()) continue;
        // An effect on a UI element is the UI's to draw, in the element's place.
        if (system->gameObject().GetComponent<RectTransform>()) continue;
        const Color c = system->startColor();
        const float half = system->startSize * 0.5f;
        for (const auto& p : system->particles()) {
            // A particle fades evenly over its life: at age 1 of 4 a colour alpha of 0.8 becomes
            // 0.6. A lifetime of 0 or less counts as over, which gives alpha 0 and skips the
            // particle instead of dividing by zero.
            const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            const float alpha = c.a * (1.0f - life);
            if (alpha <= 0.0f) continue;
            const Vector3 corners[4] = {
                p.position + (-right - up) * half, p.position + (right - up) * half,
                p.position + (right + up) * half, p.position + (-right + up) * half};
            // Corner coordinates from -1 to 1 put the quad's centre at 0. The corners are used as
            // triangles 0, 1, 2 and 0, 2, 3, so a particle adds six vertices, 54 floats.
            const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k : {0, 1, 2, 0, 2, 3})
                particleVertices_.insert(particleVertices_.end(),
                                         {corners[k].x, corners[k].y, corners[k].z, c.r, c.g, c.b,
                                          alpha, uv[k][0], uv[k][1]});
            stats_.particles++;
        }
    }
    // Leaves before touching the buffer or the program, so a frame without particles adds no draw
    // call.
    if (particleVertices_.empty()) return;
    const Color sky = camera->backgroundColor();
    const float skyRgb[3] = {sky.r, sky.g, sky.b};
    const Vector3 eye = view.position();
    gl.UseProgram(particleProgram_);
    gl.UniformMatrix4fv(particleViewProjLocation_, 1, GL_FALSE, viewProjection);
    gl.Uniform3fv(particleCameraLocation_, 1, glm::value_ptr(eye));
    gl.Uniform3fv(particleSkyLocation_, 1, skyRgb);
    gl.Uniform2f(particleFogLocation_, fog[0], fog[1]);
    gl.BindVertexArray(particleVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
                  particleVertices_.data(), GL_STREAM_DRAW);
    // Nine floats make a vertex: 540 floats are 60 vertices, or 10 particles.
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / 9));
    stats_.drawCalls++;
}

}  // namespace platform
