/*
 * Parses the document in use afresh for each walk and keeps the node reached, without starting the
 * configuration pass itself.
 */
#include "remote/components/CustomDataParser.h"

#include <optional>

#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/components/AcsParseData.h"

namespace GameDev::OfferTemplates {

void CustomDataParser::Parse(const std::string& dataPath) {
    const std::optional<platform::JsonNode> document =
        platform::JsonNode::TryParse(GCCconfigsHandler::DocumentInUse());
    currentJson =
        document ? AcsParseData::Walk(*document, dataPath, dataLinkArray) : platform::JsonNode();
}

std::string CustomDataParser::GetElement() {
    // A reached node is reused, so a changed dataLink needs an explicit Parse; a null one is
    // looked up again at each call.
    if (currentJson.IsNull()) Parse(dataLink);
    return currentJson.IsNull() ? std::string() : currentJson.ToString();
}

}  // namespace GameDev::OfferTemplates
