/*
 * Draws 2D lists with OpenGL through a Dear ImGui context of its own. Init builds the fonts
 * without GL, and InitGl adds the shader, the shared buffers and the font texture. A frame runs
 * from NewFrame, through drawing into background() or foreground() and handing in outside lists
 * with Submit, to Render, which draws background, submitted lists and the rest in that order.
 * Submitted lists keep their GPU buffers between frames and are uploaded again when their version
 * changes. TextureFor caches one GL texture per image and drops it once the image is gone.
 */
#include "platform/backends/sdl_gl/ImGuiLayer.h"

#include <cstdint>
#include <filesystem>

#include "platform/backends/sdl_gl/GlApi.h"
#include "platform/core/Debug.h"
#include "platform/gui/Texture2D.h"
#include "platform/render/QualitySettings.h"

namespace platform {

namespace {

// Sizes of the two rasterised copies of the font: small texts scale the first, large ones the
// second, so neither is stretched far.
constexpr float kSmallFontPixels = 18.0f;
constexpr float kLargeFontPixels = 40.0f;

// The attribute locations 0, 1 and 2 must match those set up in MakeVertexArray.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// Font atlas texels are white with the glyph's coverage in alpha, so this one product tints text
// and images alike.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)";

// The cast goes through uintptr_t because a GL name is narrower than a pointer on 64-bit systems;
// Render casts it back the same way. Name 0 becomes the null id.
ImTextureID ToId(unsigned int texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

// The texture belongs to the caller and is left bound. No mipmaps are made, so the minifying
// filter must be set to GL_LINEAR: GL's default one expects mipmaps and would leave the texture
// incomplete.
unsigned int Upload(const unsigned char* rgba, int width, int height) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return texture;
}

}  // namespace

// Shutdown clears whatever it frees, so running it again here after an explicit call does no harm.
ImGuiLayer::~ImGuiLayer() {
    Shutdown();
}

// Needs no GL, so texts can be measured before a window exists. A second call returns at once,
// even with another font path. A context that was current before is made current again.
void ImGuiLayer::Init(const std::string& fontPath) {
    if (context_) return;
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of this layer is worth keeping on disk
    io.LogFilename = nullptr;
    // Promises that Render honours each command's vertex offset, which lets a list hold more than
    // 65536 vertices even with 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.BackendRendererName = "skyfare-gl33";

    // The error_code overload reports a bad path as false instead of throwing.
    std::error_code ec;
    if (!fontPath.empty() && std::filesystem::is_regular_file(fontPath, ec)) {
        // Latin, Cyrillic, and the general punctuation that texts in both use (dashes,
        // quotes, the ellipsis), which the atlas would otherwise draw as '?'.
        static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0400, 0x052F, 0x2000, 0x206F,
                                         0x2DE0, 0x2DFF, 0xA640, 0xA69F, 0};
        ImFontConfig config;
        config.OversampleH = 2;
        // The atlas keeps the pointer to ranges until it is built, which is why that array is
        // static.
        small_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kSmallFontPixels, &config, ranges);
        large_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kLargeFontPixels, &config, ranges);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Both sizes have to load. If either fails, Clear throws away the other as well, and both
    // pointers share the built-in font, so FontFor still has an answer for each size.
    if (small_ && large_ && io.Fonts->Build()) {
        fullFont_ = true;
    } else {
        Debug::LogWarning("UI font \"" + fontPath +
                          "\" could not be loaded; texts use the built-in font (no Cyrillic)");
        io.Fonts->Clear();
        small_ = large_ = io.Fonts->AddFontDefault();
        fullFont_ = false;
    }
    // Builds the atlas if that has not happened yet, as with the built-in font; ImGui::NewFrame
    // requires a built one. The pixels themselves are fetched again in InitGl.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (previous) ImGui::SetCurrentContext(previous);
}

namespace {

// A vertex array reading draw-list vertices from a new pair of buffers.
void MakeVertexArray(unsigned int& vao, unsigned int& vbo, unsigned int& ibo) {
    gl.GenVertexArrays(1, &vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ibo);
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    // The index buffer binding is stored in the vertex array, the GL_ARRAY_BUFFER binding is not.
    // That is why Render binds only the latter again before an upload.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Colours are four bytes, normalised so that 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    gl.BindVertexArray(0);
}

// Fills whichever buffers are bound, so the target vertex array and its vertex buffer must be
// bound first. BufferData replaces the whole storage, so a list may grow or shrink between
// uploads.
void UploadList(const ImDrawList* list, GLenum usage) {
    gl.BufferData(GL_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                  list->VtxBuffer.Data, usage);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                  list->IdxBuffer.Data, usage);
}

}  // namespace

// Call with the context current and gl loaded. If the program cannot be built, program_ stays 0;
// Render then draws nothing and TextureFor returns the null id.
bool ImGuiLayer::InitGl(std::string& error) {
    if (!context_) Init();
    if (program_) return true;
    program_ = BuildProgram(kVertexShader, kFragmentShader, error);
    if (!program_) return false;
    projLocation_ = gl.GetUniformLocation(program_, "uProjection");
    textureLocation_ = gl.GetUniformLocation(program_, "uTexture");
    MakeVertexArray(vao_, vbo_, ibo_);

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    fontTexture_ = Upload(pixels, w, h);
    // Draw commands for text carry this id, which Render binds like any other texture.
    ImGui::GetIO().Fonts->SetTexID(ToId(fontTexture_));
    ImGui::SetCurrentContext(previous);
    return true;
}

// The GL context must still be current if GL objects were made; without loaded GL only the memory
// side is cleared. Everything returns to its starting state, so Init and InitGl can run again
// afterwards.
void ImGuiLayer::Shutdown() {
    if (gl.loaded()) {
        for (auto& [key, t] : textures_) gl.DeleteTextures(1, &t.texture);
        if (fontTexture_) gl.DeleteTextures(1, &fontTexture_);
        if (vbo_) gl.DeleteBuffers(1, &vbo_);
        if (ibo_) gl.DeleteBuffers(1, &ibo_);
        if (vao_) gl.DeleteVertexArrays(1, &vao_);
        if (program_) gl.DeleteProgram(program_);
        for (auto& [list, r] : retained_) ReleaseRetained(r);
    }
    retained_.clear();
    submitted_.clear();
    backgroundList_ = nullptr;
    textures_.clear();
    fontTexture_ = vbo_ = ibo_ = vao_ = program_ = 0;
    if (context_) {
        if (frameOpen_) {
            ImGui::SetCurrentContext(context_);
            ImGui::EndFrame();
        }
        ImGui::DestroyContext(context_);
        context_ = nullptr;
    }
    frameOpen_ = false;
    small_ = large_ = nullptr;
}

// A frame still open is dropped without being drawn. ImGui does not accept a zero time step
// between frames, so zero or negative times become 1/60 s.
void ImGuiLayer::NewFrame(int width, int height, float deltaSeconds) {
    if (!context_) Init();
    ImGui::SetCurrentContext(context_);
    if (frameOpen_) ImGui::EndFrame();
    // Done between frames, when no open frame's draw commands can still name a texture deleted
    // here.
    ReleaseDeadTextures();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width > 0 ? width : 1),
                            static_cast<float>(height > 0 ? height : 1));
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    ImGui::NewFrame();
    frameOpen_ = true;
    backgroundList_ = ImGui::GetBackgroundDrawList();
    submitted_.clear();
}

// Only the pointer is kept, so the list must stay alive and unchanged until Render. Version 0
// means "always upload". Calls outside a frame are ignored.
void ImGuiLayer::Submit(const ImDrawList* list, std::uint64_t version) {
    if (list && frameOpen_) submitted_.emplace_back(list, version);
}

// Calls GL without checking, so callers make sure it is loaded. The reset also forgets the
// version, so no old upload is taken for a current one.
void ImGuiLayer::ReleaseRetained(Retained& r) {
    if (r.vbo) gl.DeleteBuffers(1, &r.vbo);
    if (r.ibo) gl.DeleteBuffers(1, &r.ibo);
    if (r.vao) gl.DeleteVertexArrays(1, &r.vao);
    r = Retained();
}

ImDrawList* ImGuiLayer::background() {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetBackgroundDrawList();
}

ImDrawList* ImGuiLayer::foreground() {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetForegroundDrawList();
}

ImFont* ImGuiLayer::FontFor(float pixelSize) const {
    return pixelSize > kSmallFontPixels * 1.25f ? large_ : small_;
}

// Closes the frame without drawing it, so a later Render returns early.
void ImGuiLayer::EndFrame() {
    if (!frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    ImGui::EndFrame();
    frameOpen_ = false;
}

// Closes the ImGui frame, puts its lists and the submitted ones in one order, uploads what changed
// and draws it all, then frees the buffers of lists that were not used. Without an open frame it
// does nothing, and the kept buffers survive.
void ImGuiLayer::Render() {
    retainedUploads_ = 0;
    if (!frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    frameOpen_ = false;
    ImDrawData* data = ImGui::GetDrawData();
    for (auto& [list, r] : retained_) r.used = false;
    const float fbW = data ? data->DisplaySize.x * data->FramebufferScale.x : 0;
    const float fbH = data ? data->DisplaySize.y * data->FramebufferScale.y : 0;
    if (program_ && fbW > 0 && fbH > 0) {
        // The background list, the kept lists, then the rest (windows, foreground): each with
        // the buffers it is drawn from, 0 for the shared ones refilled every frame.
        std::vector<std::pair<const ImDrawList*, Retained*>> order;
        order.reserve(static_cast<std::size_t>(data->CmdListsCount) + submitted_.size());
        int next = 0;
        // ImGui leaves an empty background list out of its output, so the first list has to be
        // compared instead of assumed.
        if (next < data->CmdListsCount && data->CmdLists[next] == backgroundList_)
            order.emplace_back(data->CmdLists[next++], nullptr);
        for (const auto& [list, version] : submitted_) {
            // Skipped before being marked as used, so the buffers of a list that became empty are
            // freed below.
            if (list->VtxBuffer.Size == 0 || list->IdxBuffer.Size == 0) continue;
            Retained& r = retained_[list];
            if (!r.vao) MakeVertexArray(r.vao, r.vbo, r.ibo);
            if (r.used) continue;  // handed in twice: drawn once
            r.used = true;
            // With version 5 on the GPU, handing in 5 again reuses the buffers and 6 refills them.
            // Contents changed under the same non-zero version would not be uploaded.
            if (r.version != version || r.version == 0) {
                gl.BindVertexArray(r.vao);
                gl.BindBuffer(GL_ARRAY_BUFFER, r.vbo);
                UploadList(list, GL_STATIC_DRAW);
                r.version = version;
                retainedUploads_++;
            }
            // The pointer must survive later insertions into retained_, so that container needs
            // stable element addresses.
            order.emplace_back(list, &r);
        }
        for (; next < data->CmdListsCount; ++next)
            order.emplace_back(data->CmdLists[next], nullptr);

        // Earlier drawing may have left other state behind, so all that matters here is set again.
        // Without a depth test, the order of the lists alone decides what covers what.
        gl.Enable(GL_BLEND);
        gl.BlendEquation(GL_FUNC_ADD);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.Disable(GL_CULL_FACE);
        gl.Disable(GL_DEPTH_TEST);
        gl.Enable(GL_SCISSOR_TEST);
        gl.Viewport(0, 0, static_cast<GLsizei>(fbW), static_cast<GLsizei>(fbH));
        const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
        const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
        // Stored column by column, as GL expects. For an 800x600 display, x runs from 0 to 800
        // onto -1 to 1 and y from 0 to 600 onto 1 to -1, which puts y = 0 at the top.
        const float projection[16] = {
            2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
            (t + b) / (b - t), 0, 1};
        gl.UseProgram(program_);
        gl.UniformMatrix4fv(projLocation_, 1, GL_FALSE, projection);
        gl.Uniform1i(textureLocation_, 0);
        gl.ActiveTexture(GL_TEXTURE0);
        const ImVec2 clipOff = data->DisplayPos, clipScale = data->FramebufferScale;
        for (const auto& [list, kept] : order) {
            if (kept) {
                gl.BindVertexArray(kept->vao);
            } else {
                gl.BindVertexArray(vao_);
                gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
                UploadList(list, GL_STREAM_DRAW);
            }
            for (const ImDrawCmd& cmd : list->CmdBuffer) {
                // ImDrawCallback_ResetRenderState is a marker value and not a real function, so it
                // must never be called.
                if (cmd.UserCallback) {
                    if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                        cmd.UserCallback(list, &cmd);
                    continue;
                }
                const float x0 = (cmd.ClipRect.x - clipOff.x) * clipScale.x;
                const float y0 = (cmd.ClipRect.y - clipOff.y) * clipScale.y;
                const float x1 = (cmd.ClipRect.z - clipOff.x) * clipScale.x;
                const float y1 = (cmd.ClipRect.w - clipOff.y) * clipScale.y;
                // An empty rectangle shows nothing, and a negative width or height would be a GL
                // error in Scissor.
                if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
                // GL counts scissor rows from the bottom: with a height of 600, a clip from y 100
                // to 150 starts at 450 and is 50 high.
                gl.Scissor(static_cast<GLint>(x0), static_cast<GLint>(fbH - y1),
                           static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
                gl.BindTexture(
                    GL_TEXTURE_2D,
                    static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
                // IdxOffset counts indices and is turned into bytes; VtxOffset is added to each
                // index by GL.
                gl.DrawElementsBaseVertex(
                    GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                    sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(
                        static_cast<std::uintptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))),
                    static_cast<GLint>(cmd.VtxOffset));
            }
        }
        // The scissor also limits glClear, so left on it would cut the next frame's clear to the
        // last clip rectangle.
        gl.Disable(GL_SCISSOR_TEST);
        gl.BindVertexArray(0);
    }
    // A list not handed in this frame is gone or empty: its buffers go with it.
    for (auto it = retained_.begin(); it != retained_.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        if (gl.loaded()) ReleaseRetained(it->second);
        it = retained_.erase(it);
    }
    submitted_.clear();
}

ImTextureID ImGuiLayer::TextureFor(const std::shared_ptr<const Texture2D>& image) {
    if (!image || !program_ || image->width() <= 0 || image->height() <= 0) return ToId(0);
    CachedTexture& cached = textures_[image.get()];
    const int limit = QualitySettings::globalTextureLimit();
    // The map is keyed by address, and a new image can land where a dead one was. Comparing the
    // locked pointer catches that; the other tests catch a new size or quality limit.
    const bool stale = cached.image.lock() != image || cached.width != image->width() ||
                       cached.height != image->height() || cached.limit != limit;
    if (cached.texture && !stale) return ToId(cached.texture);
    if (cached.texture) gl.DeleteTextures(1, &cached.texture);
    int w = image->width(), h = image->height();
    const std::vector<std::uint8_t> pixels =
        QualitySettings::LimitTexture(image->pixels(), w, h, limit);
    cached.texture = Upload(pixels.data(), w, h);
    cached.image = image;
    // The image's own size is kept for the stale test above, while w and h, as they stand after
    // LimitTexture, are the size on the GPU.
    cached.width = image->width();
    cached.height = image->height();
    cached.limit = limit;
    cached.uploadedWidth = w;
    cached.uploadedHeight = h;
    return ToId(cached.texture);
}

// Looks the image up by address without uploading anything; {0, 0} means it has no texture yet.
std::pair<int, int> ImGuiLayer::UploadedSize(const Texture2D* image) const {
    auto it = textures_.find(image);
    if (it == textures_.end() || !it->second.texture) return {0, 0};
    return {it->second.uploadedWidth, it->second.uploadedHeight};
}

void ImGuiLayer::ReleaseDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache holds images weakly, so it does not keep them alive; an expired entry means
        // the last owner let go.
        if (it->second.image.expired()) {
            if (gl.loaded() && it->second.texture) gl.DeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
