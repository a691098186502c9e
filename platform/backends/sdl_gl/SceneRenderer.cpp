/*
 * Draws one frame of 3D content through OpenGL. Init builds two shader programs, the buffers of
 * each primitive mesh and one particle buffer, which Draw then relies on. Draw clears the
 * framebuffer, has Collect sort the mesh renderers into batches by mesh type and group, uploads
 * each type's instances and issues one instanced draw per non-empty group. Solid groups come
 * first, then see-through ones, then particles, since the later passes test depth without writing
 * it. When a multisampled target is in use, ResolveTarget copies the result into the window last.
 */
#include "platform/backends/sdl_gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/sdl_gl/GlApi.h"
#include "platform/backends/sdl_gl/PrimitiveMeshes.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Lighting per vertex keeps the software rasteriser's per-pixel work to the fog; the faces of
// the city's boxes are flat, so nothing is lost on them.
const char* kMeshVertexShader = R"(#version 330 core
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
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLit;
out float vAlpha;
out vec3 vWorld;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vLit = iColor.rgb * (uAmbient + uLightColor * diffuse);
    vAlpha = iColor.a;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// Fog is the share of the way from uFog.x to uFog.y: with 50 and 100, a point 75 away is mixed
// half with the sky. The max() keeps the division defined when both distances are equal.
const char* kMeshFragmentShader = R"(#version 330 core
in vec3 vLit;
in float vAlpha;
in vec3 vWorld;
uniform vec3 uCamera;
uniform vec3 uSky;
uniform vec2 uFog;
out vec4 outColor;
void main() {
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    outColor = vec4(mix(vLit, uSky, fog), vAlpha);
}
)";

// Positions arrive as world-space billboard corners, so there is no model matrix. aCorner runs
// from -1 to 1 across the square and lets the fragment stage measure the distance from its centre.
const char* kParticleVertexShader = R"(#version 330 core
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

// Cuts a soft disc out of the square: full alpha up to 0.6 of the radius, half at 0.8, none from
// 1.0 on. The square's corners lie at about 1.41 and are discarded.
const char* kParticleFragmentShader = R"(#version 330 core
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

// Init fills mesh slot t from entry t, while Collect picks the slot by the enum's numeric value.
// The order here therefore has to follow the values of PrimitiveType, or renderers draw the wrong
// shape.
constexpr PrimitiveType kTypes[] = {PrimitiveType::Cube,     PrimitiveType::Sphere,
                                    PrimitiveType::Cylinder, PrimitiveType::Capsule,
                                    PrimitiveType::Plane,    PrimitiveType::Quad};

// 29 floats, 116 bytes, which has to equal sizeof(Instance): Draw uploads whole Instance structs
// and the attribute pointers step through them by this stride.
constexpr GLsizei kInstanceStride = static_cast<GLsizei>(sizeof(float) * (16 + 9 + 4));

// GL takes a byte offset into the bound buffer through a pointer parameter.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Points the per-instance attributes at the instance `first` of the bound instance buffer.
void PointInstances(std::size_t first) {
    // The whole layout shifts by the start instance, because a GL 3.3 draw call cannot be given a
    // first instance. For instance 3 the base is 348 bytes, its normal matrix starts at 348 + 64 =
    // 412 and its colour at 348 + 100 = 448.
    const std::size_t base = first * kInstanceStride;
    for (int i = 0; i < 4; ++i)
        gl.VertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                               Offset(base + sizeof(float) * 4 * i));
    for (int i = 0; i < 3; ++i)
        gl.VertexAttribPointer(6 + i, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                               Offset(base + sizeof(float) * (16 + 3 * i)));
    gl.VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                           Offset(base + sizeof(float) * 25));
}

}  // namespace

// Deletes GL objects, so the context that made them still has to be current when the renderer is
// destroyed.
SceneRenderer::~SceneRenderer() {
    Shutdown();
}

bool SceneRenderer::Init(std::string& error) {
    // A non-zero program_ marks the renderer as initialised, so a repeated call changes nothing.
    // After a failed Init it is zero again and Init can be retried.
    if (program_) return true;
    program_ = BuildProgram(kMeshVertexShader, kMeshFragmentShader, error);
    if (!program_) return false;
    particleProgram_ = BuildProgram(kParticleVertexShader, kParticleFragmentShader, error);
    if (!particleProgram_) {
        Shutdown();
        return false;
    }
    // A uniform that is not active in its program yields -1, and GL silently ignores uploads to
    // that location.
    viewProjLocation_ = gl.GetUniformLocation(program_, "uViewProj");
    lightDirLocation_ = gl.GetUniformLocation(program_, "uLightDir");
    lightColorLocation_ = gl.GetUniformLocation(program_, "uLightColor");
    ambientLocation_ = gl.GetUniformLocation(program_, "uAmbient");
    cameraLocation_ = gl.GetUniformLocation(program_, "uCamera");
    skyLocation_ = gl.GetUniformLocation(program_, "uSky");
    fogLocation_ = gl.GetUniformLocation(program_, "uFog");
    particleViewProjLocation_ = gl.GetUniformLocation(particleProgram_, "uViewProj");
    particleCameraLocation_ = gl.GetUniformLocation(particleProgram_, "uCamera");
    particleSkyLocation_ = gl.GetUniformLocation(particleProgram_, "uSky");
    particleFogLocation_ = gl.GetUniformLocation(particleProgram_, "uFog");

    for (int t = 0; t < kMeshTypes; ++t) {
        const MeshData data = MakePrimitiveMesh(kTypes[t]);
        std::vector<float> vertices;
        // Position and normal are interleaved, six floats or 24 bytes a vertex with the normal at
        // byte 12. The loop reads one normal for each position, so the mesh has to supply as many
        // of both.
        vertices.reserve(data.positions.size() * 6);
        for (std::size_t i = 0; i < data.positions.size(); ++i) {
            const Vector3& p = data.positions[i];
            const Vector3& n = data.normals[i];
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        Mesh& mesh = meshes_[t];
        mesh.indexCount = static_cast<int>(data.indices.size());
        gl.GenVertexArrays(1, &mesh.vao);
        gl.BindVertexArray(mesh.vao);
        gl.GenBuffers(1, &mesh.vertexBuffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                      vertices.data(), GL_STATIC_DRAW);
        // Each pointer call records the array buffer bound at that moment in the vertex array.
        // That is why the vertex attributes are set up before the instance buffer is bound for
        // attributes 2 to 9.
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 6, Offset(0));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 6,
                               Offset(sizeof(float) * 3));
        gl.GenBuffers(1, &mesh.indexBuffer);
        // The index buffer binding belongs to the bound vertex array, so DrawGroup gets it back by
        // binding the vertex array alone.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                      data.indices.data(), GL_STATIC_DRAW);
        gl.GenBuffers(1, &mesh.instanceBuffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
        // A divisor of 1 advances these attributes once per instance; attributes 0 and 1 keep the
        // default 0 and advance per vertex.
        for (int a = 2; a <= 9; ++a) {
            gl.EnableVertexAttribArray(a);
            gl.VertexAttribDivisor(a, 1);
        }
        PointInstances(0);
        gl.BindVertexArray(0);
    }

    GLint samples = 0;
    gl.GetIntegerv(GL_MAX_SAMPLES, &samples);
    // A limit of 1 means no smoothing and is stored as 0, so the limit is either 0 or at least 2.
    maxSamples_ = samples > 1 ? samples : 0;
    const auto* name = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software") != std::string::npos;
    if (software && maxSamples_ > 0 && !multisampleInSoftware) {
        Debug::Log("Scene: no multisampling on the software renderer " + renderer);
        maxSamples_ = 0;
    }
    // A new Init may come with another context, so an earlier refusal no longer counts.
    targetFailed_ = false;

    gl.GenVertexArrays(1, &particleVao_);
    gl.BindVertexArray(particleVao_);
    gl.GenBuffers(1, &particleBuffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // Nine floats or 36 bytes a vertex: position at float 0, colour at 3, billboard corner at 7.
    // DrawParticles has to append its values in this order.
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

// Zeroes each handle after deleting it, so a second call finds nothing to delete and a later Init
// starts afresh. If the GL functions were never loaded, nothing can have been created and it
// returns at once.
void SceneRenderer::Shutdown() {
    if (!gl.loaded()) return;
    ReleaseTarget();
    for (Mesh& m : meshes_) {
        if (m.vao) gl.DeleteVertexArrays(1, &m.vao);
        if (m.vertexBuffer) gl.DeleteBuffers(1, &m.vertexBuffer);
        if (m.indexBuffer) gl.DeleteBuffers(1, &m.indexBuffer);
        if (m.instanceBuffer) gl.DeleteBuffers(1, &m.instanceBuffer);
        m = Mesh();
    }
    if (particleVao_) gl.DeleteVertexArrays(1, &particleVao_);
    if (particleBuffer_) gl.DeleteBuffers(1, &particleBuffer_);
    if (program_) gl.DeleteProgram(program_);
    if (particleProgram_) gl.DeleteProgram(particleProgram_);
    particleVao_ = particleBuffer_ = program_ = particleProgram_ = 0;
}

int SceneRenderer::PrepareTarget(int width, int height) {
    // The lower of the quality setting and the context's limit wins: a setting of 8 with a limit
    // of 4 asks for 4. Anything below 2 draws straight into the window.
    const int wanted = std::min(QualitySettings::current().antiAliasing, maxSamples_);
    if (wanted < 2 || targetFailed_) return 0;
    // An existing target is reused while size and sample count stay the same, so the allocation
    // below runs only after a change.
    if (target_.fbo && target_.width == width && target_.height == height &&
        target_.samples == wanted)
        return wanted;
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
    // Zero samples asks for ordinary single-sampled storage. This target needs no depth, since
    // only colour is copied through it.
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, width, height);
    gl.GenFramebuffers(1, &target_.resolveFbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target_.resolveFbo);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                               target_.resolveColor);
    complete = complete && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The framebuffer status covers the attachments, while storage the driver could not allocate
    // shows up as a GL error, so both are checked.
    if (!complete || gl.GetError() != GL_NO_ERROR) {
        Debug::LogWarning("The driver refused a " + std::to_string(wanted) +
                          "-sample scene target; the scene is drawn without multisampling");
        ReleaseTarget();
        // Keeps later frames from repeating the failed allocation and the warning; only a new Init
        // after Shutdown clears it.
        targetFailed_ = true;
        return 0;
    }
    // The size is stored only on success, as it is what the reuse test compares against.
    target_.width = width;
    target_.height = height;
    target_.samples = wanted;
    return wanted;
}

// Resetting the struct zeroes the handles, so calling this with no target, or twice, does nothing.
void SceneRenderer::ReleaseTarget() {
    if (target_.fbo) gl.DeleteFramebuffers(1, &target_.fbo);
    if (target_.resolveFbo) gl.DeleteFramebuffers(1, &target_.resolveFbo);
    if (target_.color) gl.DeleteRenderbuffers(1, &target_.color);
    if (target_.depth) gl.DeleteRenderbuffers(1, &target_.depth);
    if (target_.resolveColor) gl.DeleteRenderbuffers(1, &target_.resolveColor);
    target_ = Target();
}

// The first blit averages the samples at equal size, the second copies the plain image to the
// window. Blits obey the scissor test, which Draw has switched off. Framebuffer 0 stays bound
// afterwards, so later drawing lands in the window.
void SceneRenderer::ResolveTarget() {
    const int w = target_.width, h = target_.height;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.resolveFbo);
    gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target_.resolveFbo);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Rebuilds the batches from scratch each frame. clear() keeps the vectors' storage, so a steady
// scene soon stops allocating here.
void SceneRenderer::Collect() {
    for (auto& type : batches_)
        for (auto& group : type) group.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r || !r->isActiveAndEnabled()) continue;
        const int t = static_cast<int>(r->mesh());
        if (t < 0 || t >= kMeshTypes) continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        const glm::mat3 linear(model);
        const float det = glm::determinant(linear);
        // The inverse below divides by the determinant, so a zero, tiny or non-finite one would
        // put infinities or NaN into the normal matrix. A uniform scale of 0.001 gives 1e-9 and is
        // drawn; 0.00001 gives 1e-15 and is skipped.
        if (!std::isfinite(det) || std::abs(det) < 1e-12f) continue;  // flat to nothing
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
        // scale of (2, 1, 1) multiplies a normal's x by 0.5. The vertex shader restores unit
        // length.
        const glm::mat3 normal = glm::transpose(glm::inverse(linear));
        const Color c = r->material() ? r->material()->color() : Color::white();
        Instance inst;
        // glm stores matrices column by column, which is how the shader reassembles them from the
        // attributes iModel0 to iModel3.
        std::memcpy(inst.model, glm::value_ptr(model), sizeof(inst.model));
        std::memcpy(inst.normal, glm::value_ptr(normal), sizeof(inst.normal));
        inst.color[0] = c.r;
        inst.color[1] = c.g;
        inst.color[2] = c.b;
        inst.color[3] = c.a;
        // A negative determinant means the transform reverses winding, as a scale of (-1, 1, 1)
        // does. Two negative axes cancel out and count as not mirrored.
        const bool mirrored = det < 0;
        // Alpha from 0.999 up counts as solid, so such a surface writes depth and is not blended.
        const bool transparent = c.a < 0.999f;
        const int group = transparent ? (mirrored ? TransparentMirrored : Transparent)
                                      : (mirrored ? OpaqueMirrored : Opaque);
        batches_[t][group].push_back(inst);
    }
}

void SceneRenderer::DrawGroup(Mesh& mesh, const std::array<std::size_t, kGroups + 1>& starts,
                              int group) {
    // starts holds running offsets into the instance buffer. Group sizes 3, 0, 2, 1 give {0, 3, 3,
    // 5, 6}, so Transparent begins at 3 and has 5 - 3 = 2 instances. Draw must have uploaded the
    // type's instances first.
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
}

void SceneRenderer::Draw(int width, int height) {
    // Reset before the early returns, so a frame that draws nothing reports zeros and not the
    // previous figures.
    stats_ = Stats();
    if (!program_ || width <= 0 || height <= 0) return;
    Camera* camera = Camera::main();
    const Color sky = camera ? camera->backgroundColor() : Color(0.1f, 0.1f, 0.12f, 1);
    // Without a camera the clear goes directly to the window, so the return right after it has
    // nothing to resolve.
    const int samples = camera ? PrepareTarget(width, height) : 0;
    gl.BindFramebuffer(GL_FRAMEBUFFER, samples ? target_.fbo : 0);
    stats_.samples = samples;
    gl.Viewport(0, 0, width, height);
    // glClear obeys the depth mask and the scissor box; with either left over from other drawing,
    // old depth or part of the old picture would survive.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(sky.r, sky.g, sky.b, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    // The camera's viewport: the sky fills the screen, the scene its part of it.
    const Viewport v = camera->rect();
    const int vw = static_cast<int>(v.width * static_cast<float>(width));
    const int vh = static_cast<int>(v.height * static_cast<float>(height));
    if (vw <= 0 || vh <= 0) return;
    gl.Viewport(static_cast<int>(v.x * static_cast<float>(width)),
                static_cast<int>(v.y * static_cast<float>(height)), vw, vh);

    Collect();
    // Matrices apply from right to left: world to view space first, then projection.
    const glm::mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
    const Vector3 eye = camera->transform().position();
    const QualityLevel& quality = QualitySettings::current();
    // The quality level gives fog as fractions of the far plane: 0.5 with a far plane at 200
    // starts it at 100 units.
    const float fog[2] = {camera->farClipPlane() * quality.fogStart,
                          camera->farClipPlane() * quality.fogEnd};
    stats_.fogStart = fog[0];
    stats_.fogEnd = fog[1];
    // Used when there is no main light: no directional part and full ambient, so materials show in
    // their plain colours.
    Vector3 lightDir(0, -1, 0), lightColor(0, 0, 0), ambient(1, 1, 1);
    if (Light* light = Light::main()) {
        // This is the direction the light travels, so the shader negates it before comparing it
        // with a normal. Its diffuse term needs unit length.
        lightDir = glm::normalize(light->transform().forward());
        lightColor = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
        ambient = Vector3(light->ambient.r, light->ambient.g, light->ambient.b);
    }
    const float skyRgb[3] = {sky.r, sky.g, sky.b};

    gl.UseProgram(program_);
    gl.UniformMatrix4fv(viewProjLocation_, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl.Uniform3fv(lightDirLocation_, 1, glm::value_ptr(lightDir));
    gl.Uniform3fv(lightColorLocation_, 1, glm::value_ptr(lightColor));
    gl.Uniform3fv(ambientLocation_, 1, glm::value_ptr(ambient));
    gl.Uniform3fv(cameraLocation_, 1, glm::value_ptr(eye));
    gl.Uniform3fv(skyLocation_, 1, skyRgb);
    gl.Uniform2f(fogLocation_, fog[0], fog[1]);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.Disable(GL_BLEND);

    // Kept for all types beyond the first loop, because the see-through pass runs later and reads
    // its ranges from the same uploaded buffers.
    std::array<std::array<std::size_t, kGroups + 1>, kMeshTypes> starts{};
    for (int t = 0; t < kMeshTypes; ++t) {
        upload_.clear();
        for (int g = 0; g < kGroups; ++g) {
            starts[t][g] = upload_.size();
            upload_.insert(upload_.end(), batches_[t][g].begin(), batches_[t][g].end());
        }
        starts[t][kGroups] = upload_.size();
        // All offsets of this type are then 0, so the see-through pass skips it as well.
        if (upload_.empty()) continue;
        Mesh& mesh = meshes_[t];
        gl.BindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
        // A fresh store each frame lets the driver keep drawing from the last one.
        mesh.instanceCapacity = std::max(mesh.instanceCapacity, upload_.size());
        // Capacity only grows: after a frame with 100 instances, one with 40 still allocates room
        // for 100 and fills the first 40.
        gl.BufferData(GL_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(mesh.instanceCapacity * sizeof(Instance)), nullptr,
                      GL_STREAM_DRAW);
        gl.BufferSubData(GL_ARRAY_BUFFER, 0,
                         static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
                         upload_.data());
        DrawGroup(mesh, starts[t], Opaque);
        DrawGroup(mesh, starts[t], OpaqueMirrored);
    }
    // See-through surfaces go over everything solid, without hiding what lies behind them.
    gl.Enable(GL_BLEND);
    // Alpha gets its own source factor of 1 so the cleared alpha of 1 is kept: at 0.5 the result
    // is 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);
    for (int t = 0; t < kMeshTypes; ++t) {
        DrawGroup(meshes_[t], starts[t], Transparent);
        DrawGroup(meshes_[t], starts[t], TransparentMirrored);
    }
    // Billboards are drawn whichever way they wind, so culling goes off, and the front face
    // returns to GL's default.
    gl.Disable(GL_CULL_FACE);
    gl.FrontFace(GL_CCW);
    DrawParticles(glm::value_ptr(viewProj), fog);
    // Depth writes, blending and depth testing go back to GL's defaults for whatever draws next.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.BindVertexArray(0);
    if (samples) ResolveTarget();
}

// Sets no blend, depth or culling state itself and relies on what Draw has set up: blending on,
// depth tested but not written, culling off.
void SceneRenderer::DrawParticles(const float* viewProjection, const float fog[2]) {
    Camera* camera = Camera::main();
    if (!camera || !particleProgram_) return;
    const Transform& view = camera->transform();
    const Vector3 right = view.right(), up = view.up();
    particleVertices_.clear();
    for (ParticleSystem* system : ParticleSystem::All()) {
        if (!system || !system->isActiveAndEnabled()) continue;
        // An effect on a UI element is the UI's to draw, in the element's place.
        if (system->gameObject().GetComponent<RectTransform>()) continue;
        const Color c = system->startColor();
        const float half = system->startSize * 0.5f;
        for (const auto& p : system->particles()) {
            // Share of the lifetime used up, by which the particle fades: age 1 of 4 gives 0.25
            // and leaves 0.75 of the start alpha. A lifetime of 0 counts as used up, so the
            // particle is skipped.
            const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            const float alpha = c.a * (1.0f - life);
            if (alpha <= 0.0f) continue;
            const Vector3 corners[4] = {
                p.position + (-right - up) * half, p.position + (right - up) * half,
                p.position + (right + up) * half, p.position + (-right + up) * half};
            const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            // Two triangles share the diagonal from corner 0 to corner 2. Six vertices of nine
            // floats make 54 floats a particle.
            for (int k : {0, 1, 2, 0, 2, 3})
                particleVertices_.insert(particleVertices_.end(),
                                         {corners[k].x, corners[k].y, corners[k].z, c.r, c.g, c.b,
                                          alpha, uv[k][0], uv[k][1]});
            stats_.particles++;
        }
    }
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
    // Nine floats a vertex: two particles give 108 floats, hence 12 vertices.
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / 9));
    stats_.drawCalls++;
}

}  // namespace platform
