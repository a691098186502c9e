#pragma once
// The registry of panel effects by the keys that scenes store in a popup's appearIndex and
// disappearIndex. It holds "None" and the four 0.5 s effects from its first use.
#include <map>
#include <memory>
#include <string>

#include "template/panels/PanelEffect.h"

namespace Template {

class EditorUtils {
  public:
    using EffectMap = std::map<std::string, std::shared_ptr<PanelEffect>>;

    // A copy of the registry (the entries are shared with it).
    static EffectMap PanelEffects();
    // Replaces the registry.
    static void PanelEffects(EffectMap value);
    // A fresh copy of the effect under index, so callers never share an effect object; throws
    // std::out_of_range for an unknown key.
    static std::unique_ptr<PanelEffect> GetPanelEffectByKey(const std::string& index);

  private:
    // The registry, filled with the five built-in entries on first use.
    static EffectMap& panelEffects();
};

}  // namespace Template
