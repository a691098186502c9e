/*
 * Two markers follow the passengers' spawn points, both working in LateUpdate. A beam copies the
 * state and colour of its point's indicator onto a ring and a column. The arrow picks a target
 * afresh each frame, measures the distance to it and projects it onto the canvas, then either
 * floats the label over it or pins an arrow to a frame inside the screen's edge. A waiting group
 * counts as a target only while its indicator plays, the same condition that lights its beam.
 */
#include "content/TargetMarkers.h"

#include <algorithm>
#include <cmath>

#include "content/ScreenParts.h"
#include "game/passengers/IPassenger.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/SpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shapes.h"
#include "platform/ui/Text.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kRingRadius = 3.2f;
constexpr float kBeamRadius = 1.3f;
// How see-through the beam and the ring are: the beam lets the city show through it.
constexpr float kBeamAlpha = 0.42f, kRingAlpha = 0.85f;
// The arrow keeps this far (canvas units) from the screen's edge.
constexpr float kEdge = 90.0f;

GameObject* Piece(const std::string& name, platform::Transform* parent, const Vector3& at,
                  const Vector3& scale, const std::shared_ptr<platform::Material>& m) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition(at);
    go->transform().localScale(scale);
    auto* r = go->AddComponent<platform::MeshRenderer>();
    r->mesh(platform::PrimitiveType::Cylinder);
    r->material(m);
    return go;
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Metres as the arrow shows them: whole metres, "1.2 km" from a kilometre on.
std::string Metres(float d) {
    if (d >= 1000.0f) {
        // Rounding to whole tenths first lets the carry come out right: 1234 m gives 12 and "1.2
        // km", 1960 m gives 20 and "2.0 km".
        const int tenths = static_cast<int>(std::lround(d / 100.0f));
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " km";
    }
    return std::to_string(static_cast<int>(std::lround(d))) + " m";
}

}  // namespace

TargetBeam* TargetBeam::AddTo(Dron::SpawnPoint& point, float height) {
    GameObject& owner = point.gameObject();
    auto* beam = owner.AddComponent<TargetBeam>();
    beam->point_ = &point;
    // Each beam has materials of its own because LateUpdate recolours them; shared ones would
    // change the colour of other points' markers too.
    beam->ringMaterial_ = std::make_shared<platform::Material>("TargetRing");
    beam->beamMaterial_ = std::make_shared<platform::Material>("TargetBeam");
    // A unit cylinder is two units tall: the scale's y is half the height.
    beam->ring_ = Piece("Ring", &owner.transform(), {0, 0.06f, 0},
                        {2 * kRingRadius, 0.04f, 2 * kRingRadius}, beam->ringMaterial_);
    // With a height of 40 the centre lies at 20 and the y scale is 20, so the beam runs from the
    // ground at 0 up to 40.
    beam->beam_ = Piece("Beam", &owner.transform(), {0, height / 2, 0},
                        {2 * kBeamRadius, height / 2, 2 * kBeamRadius}, beam->beamMaterial_);
    // The pieces are created active and lit_ starts true to match. Running the update now hides
    // them at once if the indicator is not playing.
    beam->LateUpdate();
    return beam;
}

void TargetBeam::LateUpdate() {
    const platform::ParticleSystem* fx = point_ ? point_->Indicator.get() : nullptr;
    const bool lit = fx && fx->isPlaying();
    // The colour is copied on every lit frame, not just when the light comes on, so an indicator
    // that changes colour while playing is followed.
    if (lit) {
        const Color c = fx->startColor();
        ringMaterial_->color(WithAlpha(c, kRingAlpha));
        beamMaterial_->color(WithAlpha(c, kBeamAlpha));
    }
    // The pieces are switched only when the state changes; lit_ has to keep matching their active
    // state for this to hold.
    if (lit == lit_) return;
    lit_ = lit;
    ring_->SetActive(lit);
    beam_->SetActive(lit);
}

TargetArrow* TargetArrow::Build(GameObject* canvas, Dron::PassengersController* passengers,
                                platform::Transform* drone) {
    GameObject* holder = GameObject::Create("TargetArrow", &canvas->transform());
    holder->AddComponent<platform::RectTransform>()->Stretch();
    auto* self = holder->AddComponent<TargetArrow>();
    self->passengers_ = passengers;
    self->drone_ = drone;
    // drone_ is a plain pointer and cannot tell when the drone is gone. This reference can, and
    // Target() tests it before drone_ is used.
    self->droneObject_ = drone ? &drone->gameObject() : nullptr;
    self->canvas_ = canvas->GetComponent<platform::Canvas>();

    // The arrow and the label are anchored at the canvas's {0, 0} corner, so LateUpdate can assign
    // canvas coordinates to their positions directly.
    self->arrow_ = Element("Arrow", holder, {0, 0}, {0, 0}, {96, 96});
    // The disc must not catch taps meant for the controls it passes over.
    Panel(self->arrow_, {0.08f, 0.09f, 0.14f, 0.72f}, 48)->raycastTarget = false;
    self->arrowRect_ = self->arrow_->GetComponent<platform::RectTransform>();
    self->arrowShape_ = self->arrow_->AddComponent<platform::Shapes>();
    self->label_ = Element("Distance", holder, {0, 0}, {0, 0}, {220, 60});
    self->labelRect_ = self->label_->GetComponent<platform::RectTransform>();
    self->labelText_ = Label(self->label_, "Text", "", 38, Color::white());
    // Only the arrow and the label are hidden. The holder stays active, since its LateUpdate is
    // what brings them back.
    self->Hide();
    return self;
}

Dron::SpawnPoint* TargetArrow::Target() const {
    Dron::PassengersController* pc = passengers_.get();
    if (!pc || !droneObject_) return nullptr;
    // With a group on board its destination is the answer, however near other groups are waiting.
    if (pc->InTransit() && pc->CurrentPassenger())
        return pc->CurrentPassenger()->DestinationPoint();
    Dron::SpawnPoint* best = nullptr;
    float bestDistance = 0;
    const Vector3 here = drone_->position();
    for (const auto& place : pc->SpawnPlaces) {
        Dron::SpawnPoint* p = place.get();
        if (!p || !p->HasPassenger() || !p->Indicator || !p->Indicator->isPlaying()) continue;
        const float d = glm::length(p->Place().position() - here);
        // Distances here are measured in three dimensions. Of two equally near places, the one
        // earlier in SpawnPlaces is kept.
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

bool TargetArrow::Showing() const {
    // This is about the edge arrow alone: with the target in view it is false, although the
    // distance label is up.
    return arrow_->activeSelf();
}

const std::string& TargetArrow::DistanceText() const {
    return distance_;
}

void TargetArrow::Hide() {
    if (arrow_->activeSelf()) arrow_->SetActive(false);
    if (label_->activeSelf()) label_->SetActive(false);
    distance_.clear();
}

void TargetArrow::LateUpdate() {
    Dron::SpawnPoint* target = Target();
    platform::Camera* camera = platform::Camera::main();
    platform::Canvas* canvas = canvas_.get();
    // Target() has already returned null if the drone is gone, so drone_ can be read below this
    // line.
    if (!target || !camera || !canvas || !canvas->enabled()) return Hide();

    const Vector3 here = drone_->position();
    const Vector3 base = target->Place().position();
    // Height is left out of the distance: offsets of 30 and 40 along the ground read "50 m" at any
    // altitude.
    distance_ = Metres(glm::length(Vector3(base.x - here.x, 0, base.z - here.z)));
    labelText_->text(distance_);
    // Aim at the beam at the drone's own height: that is where the player steers.
    const Vector3 aim(base.x, std::max(here.y, 2.0f), base.z);
    const Vector3 s = camera->WorldToScreenPoint(aim);
    const Vector2 size = canvas->size();
    Vector2 at = canvas->ScreenToCanvas({s.x, s.y});
    // A positive depth means the target is in front of the camera. On a canvas of 1920 by 1080, x
    // must lie between 90 and 1830 and y between 90 and 990.
    const bool inView =
        s.z > 0 && at.x > kEdge && at.x < size.x - kEdge && at.y > kEdge && at.y < size.y - kEdge;
    if (!label_->activeSelf()) label_->SetActive(true);
    if (inView) {
        if (arrow_->activeSelf()) arrow_->SetActive(false);
        labelRect_->anchoredPosition = at + Vector2(0, 70);
        return;
    }

    // Out of view: from the screen's centre towards the target (mirrored when it is behind the
    // camera, where the projection flips), to where that line leaves the inner frame.
    const Vector2 centre = size * 0.5f;
    Vector2 d = at - centre;
    if (s.z <= 0) d = -d;
    // A target projected onto the very centre gives no direction, and normalizing a zero vector
    // would give NaN; the arrow points down instead.
    if (glm::length(d) < 1e-3f) d = {0, -1};
    d = glm::normalize(d);
    const Vector2 half = centre - Vector2(kEdge, kEdge);
    // The distance along d to whichever side of the frame is met first. On 1920 by 1080, half is
    // (870, 450); for d = (0.6, 0.8) the sides are 1450 and 562.5 away, so the arrow lands at
    // (1297.5, 990). A direction parallel to a side never meets it, and 1e9 takes that side out of
    // the choice without dividing by zero.
    const float t = std::min(std::abs(d.x) > 1e-4f ? half.x / std::abs(d.x) : 1e9f,
                             std::abs(d.y) > 1e-4f ? half.y / std::abs(d.y) : 1e9f);
    const Vector2 edge = centre + d * t;
    if (!arrow_->activeSelf()) arrow_->SetActive(true);
    arrowRect_->anchoredPosition = edge;
    arrowRect_->rotation(glm::degrees(std::atan2(d.y, d.x)));
    // The label sits 95 units inward from the arrow, so it is not pushed off the screen.
    labelRect_->anchoredPosition = edge - d * 95.0f;

    // A shaft and a stepped head pointing along the element's +x, in the target's colour.
    const Color c =
        WithAlpha(target->Indicator ? target->Indicator->startColor() : Color::white(), 1.0f);
    // The head's four boxes are 8 wide and 8 apart, so they touch, and their heights fall by 12
    // each, from 46 to 10, to form the tip.
    arrowShape_->boxes = {{{-12, 0}, {34, 12}, c, 3},
                          {{8, 0}, {8, 46}, c, 2},
                          {{16, 0}, {8, 34}, c, 2},
                          {{24, 0}, {8, 22}, c, 2},
                          {{32, 0}, {8, 10}, c, 2}};
}

}  // namespace content
