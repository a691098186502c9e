#pragma once
// A component that reads one value of the saved configuration document by its path under
// "offers" / "config", for scene code that wants the raw JSON text.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/json/JsonNode.h"

namespace GameDev::OfferTemplates {

class CustomDataParser : public platform::Component {
  public:
    // Walks "offers" / "config" / dataPath through the document saved under
    // "default_storage_configs"; an absent member (or no document) reaches nothing.
    void Parse(const std::string& dataPath);
    // The JSON text of the value at dataLink (parsed first when nothing was reached yet);
    // empty when there is none.
    std::string GetElement();

    std::string dataLink;
    std::vector<std::string> dataLinkArray;
    platform::JsonNode currentJson;
};

}  // namespace GameDev::OfferTemplates
