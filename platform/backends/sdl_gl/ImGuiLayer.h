#pragma once
// The window's 2D layer: a Dear ImGui context used only as a drawing library (font atlas, draw
// lists) and its OpenGL renderer. The retained UI hands in draw lists it keeps from frame to
// frame, the immediate-mode overlays draw into the foreground list; Render puts the background
// list, the kept lists in the order handed in, then the foreground list over the scene. A kept
// list has its own buffers on the GPU, filled again only when its version changes.
#include <imgui.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Texture2D;

class ImGuiLayer {
  public:
    // The font that covers Latin and Cyrillic texts.
    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    ImGuiLayer() = default;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    // Makes the context and the font atlas (no GL needed); a missing or broken font file is
    // logged and the built-in font (Latin only) is used instead.
    void Init(const std::string& fontPath = kDefaultFontPath);
    // Makes the GL objects on the current context; false with the reason.
    bool InitGl(std::string& error);
    void Shutdown();
    bool initialized() const { return context_ != nullptr; }
    // True when the Cyrillic-capable font file was loaded.
    bool hasFullFont() const { return fullFont_; }

    // Starts the frame's drawing for a screen of this size in pixels.
    void NewFrame(int width, int height, float deltaSeconds);
    ImDrawList* background();
    ImDrawList* foreground();
    // The atlas font that renders best at this pixel size.
    ImFont* FontFor(float pixelSize) const;
    // Draws a list kept by the caller in this frame, after the lists handed in before it; its
    // vertices are sent to the GPU when version differs from the one last drawn. The list must
    // stay alive until Render; one not handed in for a frame loses its GPU buffers.
    void Submit(const ImDrawList* list, std::uint64_t version);
    // Kept lists whose vertices went to the GPU in the last Render.
    int retainedUploads() const { return retainedUploads_; }
    // Ends the frame and draws the lists over what the framebuffer holds (needs InitGl).
    void Render();
    // Ends the frame without drawing (no GL).
    void EndFrame();

    // The texture id of an image for the draw lists, uploaded on first use (and again when
    // its size or the global texture limit changes) at the size the limit allows; images no
    // longer alive are released at the next frame.
    ImTextureID TextureFor(const std::shared_ptr<const Texture2D>& image);
    // Width and height of the image's uploaded texture; zeros when it has none.
    std::pair<int, int> UploadedSize(const Texture2D* image) const;

  private:
    struct CachedTexture {
        std::weak_ptr<const Texture2D> image;
        unsigned int texture = 0;
        int width = 0, height = 0;
        int limit = 0;
        int uploadedWidth = 0, uploadedHeight = 0;
    };
    void ReleaseDeadTextures();
    // A kept list's GPU buffers and the version they hold.
    struct Retained {
        unsigned int vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        bool used = false;
    };
    void ReleaseRetained(Retained& r);

    ImGuiContext* context_ = nullptr;
    ImFont* small_ = nullptr;
    ImFont* large_ = nullptr;
    bool fullFont_ = false;
    bool frameOpen_ = false;
    unsigned int program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, fontTexture_ = 0;
    int projLocation_ = -1, textureLocation_ = -1;
    std::map<const Texture2D*, CachedTexture> textures_;
    ImDrawList* backgroundList_ = nullptr;
    std::vector<std::pair<const ImDrawList*, std::uint64_t>> submitted_;
    std::map<const ImDrawList*, Retained> retained_;
    int retainedUploads_ = 0;
};

}  // namespace platform
