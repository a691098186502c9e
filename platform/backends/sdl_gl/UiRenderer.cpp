/*
 * Turns the object tree under each enabled canvas into ImGui draw commands, skipping that work
 * when a hash of the tree's state matches the last one. Draw sorts the canvases, runs SignBranch
 * over each, calls DrawBranch on a first sight or a mismatch, and submits the list either way.
 * Both walks visit children in the same order and stop at inactive objects and nested canvases.
 * The slider, toggle and ping helpers work in screen pixels on boxes made by ToScreen, while
 * TurnedRect takes canvas units and converts its own points. Kept lists outlive the frame but
 * belong to one ImGui context and font texture.
 */
#include "platform/backends/sdl_gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backends/sdl_gl/ImGuiLayer.h"
#include "platform/backends/sdl_gl/RichText.h"
#include "platform/backends/sdl_gl/TextDrawing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shapes.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

// A canvas rectangle (origin bottom-left, UI units) as screen pixels with y down.
struct Box {
    // min is the top-left corner and max the bottom-right, since y grows downwards here.
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

// The flip makes the rectangle's top edge (y + height) the smaller screen y. With scale 2 on a
// screen 720 high, {10, 20, 100, 50} becomes min (20, 580) and max (220, 680).
Box ToScreen(const UiRect& r, float scale, float screenHeight) {
    return {{r.x * scale, screenHeight - (r.y + r.height) * scale},
            {(r.x + r.width) * scale, screenHeight - r.y * scale}};
}

// Buttons that take no clicks are shown washed out.
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

// Multiplies channel by channel, alpha included, so kDisabledTint also halves the opacity: opaque
// white becomes 0.78 grey at alpha 0.5.
Color Tint(const Color& c, const Color& t) {
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

// Every measure follows from the box's height: at 20 pixels high the inset is 6, the track 8 high
// with ends rounded by 4, and the knob's radius 9. The knob is centred on the fill's edge, so at
// either end of the range it reaches past the box by its radius.
void DrawSlider(ImDrawList* list, const Slider& slider, const Box& b, float alpha, ImU32 accent) {
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const float inset = b.height() * 0.3f;
    const ImVec2 trackMin(b.min.x, b.min.y + inset), trackMax(b.max.x, b.max.y - inset);
    const float round = (trackMax.y - trackMin.y) * 0.5f;
    list->AddRectFilled(trackMin, trackMax, ToImColor({0, 0, 0, 0.35f}, alpha), round);
    const float fillX = b.min.x + b.width() * t;
    // The accent is a packed colour, so it is unpacked to scale its alpha by the branch's fade and
    // packed again for the list.
    ImVec4 accentColor = ImGui::ColorConvertU32ToFloat4(accent);
    accentColor.w *= alpha;
    // At value 0 the fill has no width and is left out; the knob is still drawn.
    if (fillX > trackMin.x)
        list->AddRectFilled(trackMin, ImVec2(fillX, trackMax.y),
                            ImGui::ColorConvertFloat4ToU32(accentColor), round);
    const float knob = std::max(2.0f, b.height() * 0.45f);
    list->AddCircleFilled(ImVec2(fillX, (b.min.y + b.max.y) * 0.5f), knob,
                          ToImColor(Color::white(), alpha), 20);
}

// A five-pointed star in the box: gold up to `fill` of its width from the left (nothing while
// off), pale beyond, with a dark rim.
void DrawStar(ImDrawList* list, const Toggle& toggle, const Box& b, float alpha) {
    // Sized by the shorter side, so the star keeps its proportions in an oblong box. A 100 by 60
    // box gives an outer radius of 28.8; below 2 pixels nothing is drawn.
    const float outer = std::min(b.width(), b.height()) * 0.48f;
    if (outer < 2) return;
    const float inner = outer * 0.45f;
    // The lower tips reach only about 0.81 of the radius below the centre while the top tip
    // reaches all of it, so the star is moved down a little to look centred.
    const ImVec2 centre((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f + outer * 0.06f);
    ImVec2 rim[10];
    for (int i = 0; i < 10; ++i) {
        // With y down, -90 degrees points straight up. Steps of 36 degrees then alternate between
        // tips (even i) and notches (odd i).
        const float a = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
        const float r = i % 2 ? inner : outer;
        rim[i] = ImVec2(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    // The star is seen whole from its centre, so a fan of triangles fills it.
    auto fan = [&](ImU32 colour) {
        for (int i = 0; i < 10; ++i)
            list->AddTriangleFilled(centre, rim[i], rim[(i + 1) % 10], colour);
    };
    // The pale star goes down whole first; the gold one is painted over its left part, so their
    // shapes match exactly.
    fan(ToImColor({1, 1, 1, 0.85f}, alpha));
    const float fill = toggle.isOn() ? std::clamp(toggle.fill, 0.0f, 1.0f) : 0.0f;
    if (fill > 0) {
        // The cut runs from the left end of the outer circle to its right end: fill 0.5 puts it at
        // the centre, 1 at centre.x + outer.
        const float right = centre.x - outer + 2 * outer * fill;
        // Intersecting with the current clip keeps the gold inside any mask around the toggle. The
        // extra pixel on the other sides keeps the edges from being shaved.
        list->PushClipRect(ImVec2(centre.x - outer - 1, centre.y - outer - 1),
                           ImVec2(right, centre.y + outer + 1), true);
        fan(ToImColor({1.0f, 0.76f, 0.12f, 1}, alpha));
        list->PopClipRect();
    }
    list->AddPolyline(rim, 10, ToImColor({0.35f, 0.25f, 0.05f, 1}, alpha), ImDrawFlags_Closed,
                      std::max(1.0f, outer * 0.06f));
}

void DrawToggle(ImDrawList* list, const Toggle& toggle, const Box& b, float alpha, ImU32 accent) {
    if (toggle.look == Toggle::Look::Star) return DrawStar(list, toggle, b, alpha);
    // The check box is a square of 0.8 of the shorter side, centred vertically and set in from the
    // left by the same margin as above it. A box 100 wide and 20 high gives a side of 16 and a
    // margin of 2.
    const float side = std::min(b.width(), b.height()) * 0.8f;
    if (side < 2) return;
    const float margin = (b.height() - side) * 0.5f;
    const ImVec2 min(b.min.x + std::max(0.0f, margin), b.min.y + margin);
    const ImVec2 max(min.x + side, min.y + side);
    const float round = side * 0.15f;
    ImVec4 accentColor = ImGui::ColorConvertU32ToFloat4(accent);
    accentColor.w *= alpha;
    if (toggle.isOn()) {
        list->AddRectFilled(min, max, ImGui::ColorConvertFloat4ToU32(accentColor), round);
        // The tick's points are fractions of the side, from its left end through the low corner to
        // the upper right, so it scales with the square.
        const ImVec2 tick[3] = {{min.x + side * 0.22f, min.y + side * 0.52f},
                                {min.x + side * 0.42f, min.y + side * 0.72f},
                                {min.x + side * 0.78f, min.y + side * 0.30f}};
        list->AddPolyline(tick, 3, ToImColor(Color::white(), alpha), 0,
                          std::max(1.5f, side * 0.12f));
    } else {
        list->AddRectFilled(min, max, ToImColor({1, 1, 1, 0.85f}, alpha), round);
    }
    list->AddRect(min, max, ToImColor({0.2f, 0.2f, 0.2f, 1}, alpha), round, 0,
                  std::max(1.0f, side * 0.06f));
}

// A rounded rectangle turned by m (layout to canvas), as a convex outline in screen pixels.
void TurnedRect(ImDrawList* list, const UiRect& r, const glm::mat3& m, float round, float scale,
                float screenHeight, ImU32 colour) {
    // The point is turned first, in canvas units with y up, and only then scaled and flipped. The
    // third component of 1 lets the matrix's translation apply.
    auto toScreen = [&](float x, float y) {
        const glm::vec3 c = m * glm::vec3(x, y, 1);
        return ImVec2(c.x * scale, screenHeight - c.y * scale);
    };
    // The radius is in layout units, as r is, and is capped at half the shorter side so that
    // opposite corner arcs cannot cross.
    round = std::clamp(round, 0.0f, std::min(r.width, r.height) * 0.5f);
    // A negligible radius needs just the four corners, which saves building the arcs.
    if (round <= 0.5f) {
        list->AddQuadFilled(toScreen(r.x, r.y), toScreen(r.x + r.width, r.y),
                            toScreen(r.x + r.width, r.y + r.height), toScreen(r.x, r.y + r.height),
                            colour);
        return;
    }
    // Corner centres counter-clockwise from the bottom-left, each with its quarter arc.
    const float cx[4] = {r.x + round, r.x + r.width - round, r.x + r.width - round, r.x + round};
    const float cy[4] = {r.y + round, r.y + round, r.y + r.height - round, r.y + r.height - round};
    constexpr int kSteps = 6;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= kSteps; ++i) {
            // Corner k sweeps the quarter turn starting at 180 + 90k degrees: the bottom-left one
            // goes from 180 to 270 in steps of 15. Each corner gives 7 points, 28 in all, and the
            // straight edges arise from joining one arc's end to the next one's start.
            const float a = glm::radians(180.0f + 90.0f * k + 90.0f * i / kSteps);
            list->PathLineTo(toScreen(cx[k] + round * std::cos(a), cy[k] + round * std::sin(a)));
        }
    }
    list->PathFillConvex(colour);
}

// A particle effect on a UI element pings: each live particle is a ring that grows out of the
// element and fades over its life.
void DrawPings(ImDrawList* list, const ParticleSystem& effect, const Box& b, float alpha) {
    // Only the particles' ages and lifetimes are used, not their positions; all rings share the
    // element's centre. For a 40 by 40 box the radius grows from 20 to 60, and a particle halfway
    // through its life has radius 40 and half the start colour's alpha.
    const Color c = effect.startColor();
    const ImVec2 centre((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f);
    const float base = std::max(2.0f, std::min(b.width(), b.height()) * 0.5f);
    for (const auto& p : effect.particles()) {
        // A particle without a positive lifetime counts as finished, which avoids dividing by zero
        // and makes it fully transparent.
        const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const float a = c.a * (1.0f - life);
        // An alpha this low is about half a step of an 8-bit channel, so the ring would not be
        // seen.
        if (a * alpha <= 0.002f) continue;
        list->AddCircle(centre, base * (1.0f + 2.0f * life), ToImColor({c.r, c.g, c.b, a}, alpha),
                        24, std::max(1.5f, base * 0.25f));
    }
}

// A running hash (64-bit FNV-1a) of everything a canvas's drawing reads: equal hashes, the
// same list.
class Signature {
  public:
    // Each byte is mixed in before the multiplication, so the result depends on the order of the
    // bytes as well as on their values.
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    // Hashes the value's memory as it stands, so it suits types without padding, whose stray bytes
    // could differ between equal values. A pointer is hashed by its address, not by what it points
    // to.
    template <typename T>
    void Add(const T& value) {
        Bytes(&value, sizeof(value));
    }
    void Add(const Color& c) {
        const float v[4] = {c.r, c.g, c.b, c.a};
        Bytes(v, sizeof(v));
    }
    void Add(const UiRect& r) {
        const float v[4] = {r.x, r.y, r.width, r.height};
        Bytes(v, sizeof(v));
    }
    // The length goes in first, so that neighbouring texts cannot run together: "ab" then "c"
    // signs differently from "a" then "bc".
    void Add(const std::string& text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// What DrawBranch reads of a branch, in the same walk: the drawing comes out the same when
// this does.
void SignBranch(Signature& sig, GameObject& go, bool root) {
    // The flag is added before the early return, so switching an object on or off changes the
    // signature of the canvas above it.
    sig.Add(go.activeSelf());
    if (!go.activeSelf()) return;
    // A nested canvas leaves just a marker here, because Draw signs and draws it under its own
    // entry; changes inside it do not redraw this one.
    if (!root && go.GetComponent<Canvas>()) {
        sig.Add('c');
        return;
    }
    for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) sig.Add(g->alpha);
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
        sig.Add(rt->rect());
        const glm::mat3 turn = rt->layoutToCanvas();
        sig.Bytes(&turn, sizeof(turn));
        if (const Image* image = go.GetComponent<Image>(); image && image->enabled()) {
            // The letter marks which kind of component follows. A disabled one adds nothing, so
            // enabling or disabling it alters the signature.
            sig.Add('i');
            sig.Add(image->color);
            sig.Add(image->cornerRadius);
            // Interactability matters to the drawing only through the image's tint, so it is
            // signed only along with an image.
            if (const Button* button = go.GetComponent<Button>()) sig.Add(button->IsInteractable());
        }
        if (const Shapes* shapes = go.GetComponent<Shapes>(); shapes && shapes->enabled()) {
            sig.Add('s');
            sig.Add(shapes->boxes.size());
            for (const Shapes::Box& box : shapes->boxes) {
                sig.Add(box.centre.x);
                sig.Add(box.centre.y);
                sig.Add(box.size.x);
                sig.Add(box.size.y);
                sig.Add(box.color);
                sig.Add(box.cornerRadius);
            }
        }
        for (const ParticleSystem* effect : go.GetComponents<ParticleSystem>()) {
            if (!effect->enabled()) continue;
            sig.Add('p');
            sig.Add(effect->startColor());
            // Ages are part of the signature, so a canvas is laid out again whenever a particle on
            // it has aged since the last frame.
            sig.Add(effect->particles().size());
            for (const auto& p : effect->particles()) {
                sig.Add(p.age);
                sig.Add(p.lifetime);
            }
        }
        if (const Slider* slider = go.GetComponent<Slider>(); slider && slider->enabled()) {
            sig.Add('l');
            sig.Add(slider->normalizedValue());
        }
        if (const Toggle* toggle = go.GetComponent<Toggle>(); toggle && toggle->enabled()) {
            sig.Add('t');
            sig.Add(toggle->isOn());
        }
        if (const Text* text = go.GetComponent<Text>(); text && !text->text().empty()) {
            sig.Add('x');
            sig.Add(text->text());
            sig.Add(text->color());
            sig.Add(text->fontSize());
        }
        if (const RectMask* mask = go.GetComponent<RectMask>(); mask && mask->enabled())
            sig.Add('m');
    }
    const auto& children = go.transform().children();
    // The child count and each child's address record the tree's shape, so adding, removing or
    // reordering children changes the signature even where their contents are equal.
    sig.Add(children.size());
    for (Transform* child : children) {
        sig.Add(&child->gameObject());
        SignBranch(sig, child->gameObject(), false);
    }
}

}  // namespace

// One canvas's drawing, kept between frames. version is 0 until the first drawing and then takes a
// fresh number with each redraw; signature is the hash the list was built from; seen marks the
// entries met in the current Draw, and the rest are erased at its end.
struct UiRenderer::Kept {
    ImDrawList list;
    std::uint64_t signature = 0;
    std::uint64_t version = 0;
    bool seen = false;
    explicit Kept(const ImDrawListSharedData* shared) : list(shared) {}
};

// Constructor and destructor are defined here, after Kept, because kept_ owns Kept objects through
// unique_ptr and the header only declares that type; destroying them needs the full definition.
UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

// Runs once a frame on the layer's ImGui context; without a context it returns with rebuilt_ at 0
// and submits nothing.
void UiRenderer::Draw(ImGuiLayer& layer) {
    rebuilt_ = 0;
    layer.background();  // makes the layer's context current
    const ImGuiContext* context = ImGui::GetCurrentContext();
    if (!context) return;
    // Lists made in another context hold its shared drawing data and font texture.
    const void* fontTexture = ImGui::GetIO().Fonts->TexID;
    if (context != context_ || fontTexture != fontTexture_) {
        kept_.clear();
        context_ = context;
        fontTexture_ = fontTexture;
    }
    std::vector<Canvas*> canvases;
    for (GameObject* go : GameObject::All()) {
        if (!go->activeInHierarchy()) continue;
        for (Canvas* c : go->GetComponents<Canvas>())
            if (c->enabled()) canvases.push_back(c);
    }
    // The sort is stable, so canvases with equal sortingOrder stay in the order they were
    // collected instead of swapping places between frames.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (auto& [canvas, kept] : kept_) kept->seen = false;
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    for (Canvas* canvas : canvases) {
        std::unique_ptr<Kept>& kept = kept_[canvas];
        if (!kept) kept = std::make_unique<Kept>(ImGui::GetDrawListSharedData());
        if (kept->seen) continue;  // the same canvas twice: drawn once
        kept->seen = true;
        const Pass pass{&kept->list, &layer, canvas->scaleFactor(), screenHeight};
        Signature sig;
        // These inputs apply to the whole canvas rather than to an object in it: a resized screen,
        // another scale, accent or layer forces a new layout even if the tree is unchanged.
        sig.Add(pass.scale);
        sig.Add(screenWidth);
        sig.Add(screenHeight);
        sig.Add(accent);
        sig.Add(&layer);
        SignBranch(sig, canvas->gameObject(), true);
        if (kept->version == 0 || sig.value() != kept->signature) {
            ImDrawList& list = kept->list;
            // A reset list has no texture or clip rectangle, so both are pushed before anything is
            // drawn. The font texture also serves the solid shapes, which sample its white pixel.
            // The screen clip replaces rather than intersects, as there is no outer clip to
            // respect.
            list._ResetForNewFrame();
            list.PushTextureID(ImGui::GetIO().Fonts->TexID);
            list.PushClipRect(ImVec2(0, 0), ImVec2(screenWidth, screenHeight), false);
            DrawBranch(pass, canvas->gameObject(), 1.0f, true);
            kept->signature = sig.value();
            // One counter serves all canvases and starts at 1, so no two drawings share a version
            // and 0 stays free to mean never drawn.
            kept->version = nextVersion_++;
            rebuilt_++;
        }
        // Submitted whether or not it was rebuilt, in sorted order, so later canvases lie on top;
        // an unchanged version tells that the list is the same as before.
        layer.Submit(&kept->list, kept->version);
    }
    // A canvas gone or switched off gives up its list.
    for (auto it = kept_.begin(); it != kept_.end();)
        it = it->second->seen ? std::next(it) : kept_.erase(it);
}

// Draws an object's own parts first and its children after them, so children cover their parent
// and later siblings cover earlier ones. alpha is passed by value: a group's fade reaches
// everything below it but not its siblings. Nested groups multiply, so 0.5 within 0.5 gives 0.25.
void UiRenderer::DrawBranch(const Pass& pass, GameObject& go, float alpha, bool root) {
    if (!go.activeSelf()) return;
    // A canvas below another one is drawn in its own right, in its own order.
    if (!root && go.GetComponent<Canvas>()) return;
    for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) alpha *= g->alpha;
    // Alpha is only ever passed on after this product, so a branch faded out here is skipped
    // whole, children included.
    if (alpha <= 0.002f) return;

    bool clipped = false;
    // An object without a RectTransform draws nothing itself, but its children are still visited.
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
        const UiRect layout = rt->rect();
        const glm::mat3 turn = rt->layoutToCanvas();
        const bool turned = turn != glm::mat3(1);
        // A turned element's other parts (text, slider, check box) stay upright around the
        // place its centre is turned to.
        UiRect placed = layout;
        if (turned) {
            const glm::vec3 centre = turn * glm::vec3(layout.center(), 1);
            // The size stays as laid out and only the centre moves: an element 20 wide whose
            // centre is turned to x = 80 is placed at x = 70.
            placed.x = centre.x - layout.width / 2;
            placed.y = centre.y - layout.height / 2;
        }
        const Box b = ToScreen(placed, pass.scale, pass.screenHeight);
        if (const Image* image = go.GetComponent<Image>(); image && image->enabled()) {
            Color c = image->color;
            if (const Button* button = go.GetComponent<Button>();
                button && !button->IsInteractable())
                c = Tint(c, kDisabledTint);
            // This radius is in pixels, for the upright rectangle. TurnedRect is given the
            // unscaled one, since it scales the finished points itself.
            const float round = std::clamp(image->cornerRadius * pass.scale, 0.0f,
                                           std::min(b.width(), b.height()) * 0.5f);
            const bool visible = c.a * alpha > 0.002f;
            if (visible && turned)
                TurnedRect(pass.list, layout, turn, image->cornerRadius, pass.scale,
                           pass.screenHeight, ToImColor(c, alpha));
            else if (visible)
                pass.list->AddRectFilled(b.min, b.max, ToImColor(c, alpha), round);
        }
        if (const Shapes* shapes = go.GetComponent<Shapes>(); shapes && shapes->enabled()) {
            const Vector2 centre = layout.center();
            // A big plan under a small mask: what lies wholly outside the clip is not sent.
            const ImVec2 clipMin = pass.list->GetClipRectMin(),
                         clipMax = pass.list->GetClipRectMax();
            for (const Shapes::Box& box : shapes->boxes) {
                if (box.color.a * alpha <= 0.002f) continue;
                // Shape boxes are placed relative to the element's centre in layout units, then
                // turned with the element as a whole.
                const glm::vec3 at = turn * glm::vec3(centre + box.centre, 1);
                // Half the diagonal is the farthest a corner lies from the box's centre, so the
                // test holds at any rotation without computing corners. A 6 by 8 box at scale 1
                // has a reach of 5.
                const float reach = glm::length(box.size) * 0.5f * pass.scale;
                const ImVec2 s(at.x * pass.scale, pass.screenHeight - at.y * pass.scale);
                if (s.x + reach < clipMin.x || s.x - reach > clipMax.x || s.y + reach < clipMin.y ||
                    s.y - reach > clipMax.y)
                    continue;
                // The rectangle is left unturned here, because TurnedRect applies the matrix to
                // its points; using the turned position would turn it twice.
                const UiRect r{centre.x + box.centre.x - box.size.x / 2,
                               centre.y + box.centre.y - box.size.y / 2, box.size.x, box.size.y};
                TurnedRect(pass.list, r, turn, box.cornerRadius, pass.scale, pass.screenHeight,
                           ToImColor(box.color, alpha));
            }
        }
        for (const ParticleSystem* effect : go.GetComponents<ParticleSystem>())
            if (effect->enabled()) DrawPings(pass.list, *effect, b, alpha);
        if (const Slider* slider = go.GetComponent<Slider>(); slider && slider->enabled())
            DrawSlider(pass.list, *slider, b, alpha, accent);
        if (const Toggle* toggle = go.GetComponent<Toggle>(); toggle && toggle->enabled())
            DrawToggle(pass.list, *toggle, b, alpha, accent);
        if (const Text* text = go.GetComponent<Text>(); text && !text->text().empty()) {
            // The font size is in UI units and is scaled before the font is chosen, so size 20 at
            // scale 1.5 asks for a 30-pixel font.
            const float size = static_cast<float>(text->fontSize()) * pass.scale;
            TextBox box;
            box.min = b.min;
            box.max = b.max;
            DrawText(pass.list, pass.fonts->FontFor(size), size,
                     ParseRichText(text->text(), text->color()), box, alpha);
        }
        // The clip is pushed after the element's own parts are drawn, so it limits the children
        // and not the mask's own image or text.
        if (const RectMask* mask = go.GetComponent<RectMask>(); mask && mask->enabled()) {
            // The clip is upright: a turned mask clips to the box around its corners.
            ImVec2 min(1e9f, 1e9f), max(-1e9f, -1e9f);
            for (const Vector2& p : rt->corners()) {
                const ImVec2 s(p.x * pass.scale, pass.screenHeight - p.y * pass.scale);
                min = ImVec2(std::min(min.x, s.x), std::min(min.y, s.y));
                max = ImVec2(std::max(max.x, s.x), std::max(max.y, s.y));
            }
            // Intersecting with the clip in force means a nested mask can only narrow the visible
            // area, never widen it.
            pass.list->PushClipRect(min, max, true);
            clipped = true;
        }
    }
    for (Transform* child : go.transform().children())
        DrawBranch(pass, child->gameObject(), alpha, false);
    // Popped once the children are done, so the clip does not carry over to the siblings; the flag
    // keeps pushes and pops paired.
    if (clipped) pass.list->PopClipRect();
}

}  // namespace platform
