/*
 * Reads drone models from JSON text into plain data and builds game objects from that data. Load
 * reads the file within a size limit and hands the text to Parse, which collects the named
 * materials first and then the models, because a part may refer to a material by name. ReadModel
 * returns either a whole model or a reason for leaving it out, so the builder does not meet
 * half-read entries. BuildDroneModel then creates the object tree for one model and adds its rotor
 * pivots to the caller's rotator.
 */
#include "content/DroneModels.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "game/flight/HelixRotator.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/files/BoundedFile.h"
#include "platform/json/JsonNode.h"
#include "platform/render/Material.h"

namespace content {

using platform::JsonNode;
using platform::Vector3;

namespace {

// The largest models file read: five models of a few parts each take a few kilobytes.
constexpr std::size_t kMaxModelsBytes = 1024 * 1024;

// A null node gives `missing`, so the caller decides whether the field is optional: Vector3(0)
// supplies a default, while nullopt makes the field required. A value that is there but malformed
// gives nullopt and never the default, so a mistake is reported and not hidden.
std::optional<Vector3> ReadVector(const JsonNode& node, std::optional<Vector3> missing) {
    if (node.IsNull()) return missing;
    if (!node.IsArray() || node.Count() != 3) return std::nullopt;
    float v[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!node[i].IsNumber()) return std::nullopt;
        // The limit below includes its end: 1000 and -1000 are accepted, 1000.5 is not.
        v[i] = node[i].AsFloat();
        // Beyond this a part would be out of any view, or a typo.
        if (!std::isfinite(v[i]) || std::abs(v[i]) > 1000) return std::nullopt;
    }
    return Vector3(v[0], v[1], v[2]);
}

// Values are clamped only after ReadVector has accepted them: [2, 0.5, -1] becomes 1, 0.5, 0,
// while a component above 1000 rejects the colour. Alpha is fixed at 1.
std::optional<platform::Color> ReadColor(const JsonNode& node) {
    const auto v = ReadVector(node, std::nullopt);
    if (!v) return std::nullopt;
    return platform::Color(std::clamp(v->x, 0.0f, 1.0f), std::clamp(v->y, 0.0f, 1.0f),
                           std::clamp(v->z, 0.0f, 1.0f), 1);
}

std::optional<platform::PrimitiveType> ReadMesh(const std::string& name) {
    using P = platform::PrimitiveType;
    const std::pair<const char*, P> meshes[] = {{"Cube", P::Cube},         {"Sphere", P::Sphere},
                                                {"Cylinder", P::Cylinder}, {"Capsule", P::Capsule},
                                                {"Plane", P::Plane},       {"Quad", P::Quad}};
    // The match is exact, including upper and lower case, so "cube" finds nothing.
    for (const auto& [n, p] : meshes)
        if (name == n) return p;
    return std::nullopt;
}

// One model, or the reason it cannot be read.
std::optional<DroneModelData> ReadModel(const JsonNode& node, const DroneModels& all,
                                        std::string& why) {
    DroneModelData m;
    const auto mark = Dron::DroneMarkFromName(node["mark"].AsString());
    if (!mark) {
        why = "unknown mark \"" + node["mark"].AsString() + "\"";
        return std::nullopt;
    }
    m.base.mark = *mark;
    m.tinted = node["tinted"].AsBool(false);
    // Three outcomes: a readable colour is taken, a null node keeps the default white, and
    // anything else rejects the model.
    if (const auto body = ReadColor(node["body"]))
        m.body = *body;
    else if (!node["body"].IsNull()) {
        why = "its body colour is not [r, g, b]";
        return std::nullopt;
    }
    const JsonNode base = node["base"];
    // Base values out of range are pulled to the nearest end and do not reject the model: 0
    // becomes 1 and 15 becomes 10. A value that gives no integer counts as 1.
    m.base.velocity = std::clamp(base["velocity"].AsInt(1), 1, 10);
    m.base.capasity = std::clamp(base["capasity"].AsInt(1), 1, 10);
    m.base.comfort = std::clamp(base["comfort"].AsInt(1), 1, 10);
    for (const auto& entry : node["parts"]) {
        const JsonNode& p = entry.value;
        DronePart part;
        part.name = p["name"].AsString("Part");
        const auto mesh = ReadMesh(p["mesh"].AsString());
        const auto pos = ReadVector(p["position"], Vector3(0));
        const auto scale = ReadVector(p["scale"], Vector3(1));
        const auto rot = ReadVector(p["rotation"], Vector3(0));
        part.material = p["material"].AsString("body");
        // "body" is a reserved name that needs no entry among the materials. Other names are
        // looked up in `all`, so Parse must have filled its materials before it reads a model.
        const bool known =
            part.material == "body" ||
            std::any_of(all.materials.begin(), all.materials.end(),
                        [&](const auto& named) { return named.first == part.material; });
        // One bad part rejects the whole model, so a drone is never shown with a piece missing.
        if (!mesh || !pos || !scale || !rot || !known) {
            why = "its part \"" + part.name + "\" has a bad mesh, material or vector";
            return std::nullopt;
        }
        part.mesh = *mesh;
        part.position = *pos;
        part.scale = *scale;
        part.rotation = *rot;
        m.parts.push_back(std::move(part));
    }
    for (const auto& entry : node["rotors"]) {
        const JsonNode& r = entry.value;
        DroneRotor rotor;
        // The position has no default, unlike the blade, which falls back to the size set in
        // DroneRotor.
        const auto pos = ReadVector(r["position"], std::nullopt);
        const auto blade = ReadVector(r["blade"], rotor.blade);
        if (!pos || !blade) {
            why = "a rotor has a bad position or blade";
            return std::nullopt;
        }
        rotor.position = *pos;
        rotor.blade = *blade;
        // A count outside 1 to 2 is clamped, so 0 gives one blade and 4 gives two.
        rotor.blades = std::clamp(r["blades"].AsInt(1), 1, 2);
        m.rotors.push_back(rotor);
    }
    return m;
}

}  // namespace

std::string DroneModelsPath() {
    return platform::Application::assetsPath() + "/drones/models.json";
}

DroneModels DroneModels::Load(const std::string& path) {
    std::string error;
    const std::optional<std::string> text =
        platform::BoundedFile::Read(path, kMaxModelsBytes, error);
    // An unreadable file gives an empty DroneModels and not an exception, so callers must be ready
    // for a list without models.
    if (!text) {
        platform::Debug::LogError("Drone models: cannot read " + path + " (" + error + ")");
        return {};
    }
    return Parse(*text, path);
}

DroneModels DroneModels::Parse(const std::string& text, const std::string& name) {
    DroneModels out;
    std::string error;
    const auto root = JsonNode::TryParse(text, &error);
    if (!root || !root->IsObject()) {
        platform::Debug::LogError("Drone models: " + name + " is not a JSON object" +
                                  (error.empty() ? "" : ": " + error));
        return out;
    }
    // A material that cannot be read is skipped with an error. A model with a part that names it
    // is then left out too, as the name is unknown to ReadModel.
    for (const std::string& key : (*root)["materials"].Keys()) {
        if (const auto c = ReadColor((*root)["materials"][key]))
            out.materials.emplace_back(key, *c);
        else
            platform::Debug::LogError("Drone models: " + name + ": material \"" + key +
                                      "\" is not [r, g, b]");
    }
    // Counts rejected models as well, so the number in an error message is the entry's position in
    // the file, starting at 0.
    std::size_t index = 0;
    for (const auto& entry : (*root)["models"]) {
        std::string why;
        auto model = ReadModel(entry.value, out, why);
        // Only accepted models are searched. When two entries share a mark the first one stays,
        // but a mark whose first entry was rejected is still free for a later one.
        if (model && out.Find(model->base.mark)) {
            why = "its mark is given twice";
            model.reset();
        }
        if (model)
            out.models.push_back(std::move(*model));
        else
            platform::Debug::LogError("Drone models: " + name + ": model " + std::to_string(index) +
                                      " left out: " + why);
        ++index;
    }
    if (out.models.empty()) platform::Debug::LogError("Drone models: " + name + " has no model");
    return out;
}

// The pointer leads into the models vector, so it holds only while this object lives and the
// vector is not changed.
const DroneModelData* DroneModels::Find(Dron::DroneMark mark) const {
    for (const DroneModelData& m : models)
        if (m.base.mark == mark) return &m;
    return nullptr;
}

// The rotator's list is only added to, so building several models with one rotator, as the flying
// drone does, collects the rotors of them all.
platform::GameObject* BuildDroneModel(const DroneModels& all, const DroneModelData& model,
                                      platform::Transform* parent,
                                      const std::shared_ptr<platform::Material>& tintedBody,
                                      Dron::HelixRotator& rotors) {
    using platform::GameObject;
    const std::string markName = Dron::DroneMarkName(model.base.mark);
    GameObject* root = GameObject::Create("Model_" + markName, parent);
    root->AddComponent<Dron::DroneId>()->Mark(model.base.mark);
    std::shared_ptr<platform::Material> body = tintedBody;
    // An untinted model gets a body material of its own, so recolouring the shared one leaves it
    // alone. A tinted model without a material to share falls back to its own as well.
    if (!model.tinted || !body) {
        body = std::make_shared<platform::Material>(markName + "Body");
        body->color(model.body);
    }
    // Each call for a named material creates a new object, so two parts with the same material
    // name do not share one, while parts with "body" do.
    auto material = [&](const std::string& name) {
        if (name == "body") return body;
        for (const auto& [n, c] : all.materials) {
            if (n != name) continue;
            auto m = std::make_shared<platform::Material>(n);
            m->color(c);
            return m;
        }
        // Part materials were checked by ReadModel, but the "rotor" asked for below was not.
        // Without an entry of that name the blades take the body's material.
        return body;
    };
    auto piece = [](const std::string& name, platform::Transform* at, platform::PrimitiveType mesh,
                    const std::shared_ptr<platform::Material>& mat, const Vector3& pos,
                    const Vector3& scale, const Vector3& euler) {
        GameObject* go = GameObject::Create(name, at);
        go->transform().localPosition(pos);
        go->transform().localEulerAngles(euler);
        go->transform().localScale(scale);
        auto* r = go->AddComponent<platform::MeshRenderer>();
        r->mesh(mesh);
        r->material(mat);
        return go;
    };
    for (const DronePart& p : model.parts)
        piece(p.name, &root->transform(), p.mesh, material(p.material), p.position, p.scale,
              p.rotation);
    // Looked up once, so all blades of the model share one material.
    const auto blade = material("rotor");
    int i = 0;
    for (const DroneRotor& r : model.rotors) {
        GameObject* rotor = GameObject::Create("Helix" + std::to_string(i++), &root->transform());
        rotor->transform().localPosition(r.position);
        // Each blade is turned 90 degrees from the one before it about the vertical axis, so two
        // blades form a cross.
        for (int b = 0; b < r.blades; ++b)
            piece("Blade" + std::to_string(b), &rotor->transform(), platform::PrimitiveType::Cube,
                  blade, {0, 0.05f, 0}, r.blade, {0, 90.0f * b, 0});
        // The pivot is registered and not the blades, so all blades of a rotor turn together about
        // its position.
        rotors.Helixes.push_back(&rotor->transform());
    }
    return root;
}

}  // namespace content
