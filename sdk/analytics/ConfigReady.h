#pragma once
// The analytics SDK's one tie to the configuration reader: the SDK may start only once the
// reader has read the three configuration files.
#include <functional>

namespace Tallivo {

// Makes sure a reader exists and runs onReady once it has parsed the files (at once when it has).
void WhenConfigParsed(std::function<void()> onReady);

}  // namespace Tallivo
