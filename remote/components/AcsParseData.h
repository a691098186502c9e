#pragma once
// Reads the remote configuration for the offer screens' components: a path of member names
// separated by "/" under "offers" / "config" of the document in use.
#include <string>
#include <vector>

#include "platform/json/JsonNode.h"

namespace GameDev::OfferTemplates {

class AcsParseData {
  public:
    // The node at "offers" / "config" / path, or a null node when a member on the way is
    // absent. Runs the configuration pass first when it has not given a document yet.
    static platform::JsonNode GetElementData(const std::string& path);
    // That node's JSON text with blanks and quotes trimmed from both ends; empty for an absent
    // node, and on an error (logged).
    static std::string GetElement(const std::string& path);

    // The node reached from root by "offers", "config" and the members of path (split at
    // "/"), which links receives; null at the first absent member.
    static platform::JsonNode Walk(const platform::JsonNode& root, const std::string& path,
                                   std::vector<std::string>& links);
    // The JSON text of a node, trimmed as GetElement gives it; empty for a null node.
    static std::string ElementText(const platform::JsonNode& node);

    // The last path read, split, and the node it reached.
    static inline std::vector<std::string> dataLinkArray;
    static inline platform::JsonNode currentJson;

    // Forgets the last path (in-process tests).
    static void Reset();
};

}  // namespace GameDev::OfferTemplates
