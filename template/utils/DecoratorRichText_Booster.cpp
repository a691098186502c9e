/*
 * Replaces {0} and {1} with the colour tags, so "Win {0}x2{1}" colours only x2.
 */
#include "template/utils/DecoratorRichText_Booster.h"

#include "template/utils/CompositeFormat.h"

namespace Template {

std::string DecoratorRichText_Booster::DecoratedText(const std::string& txt) {
    return FormatComposite(txt, {TAG_OPEN, TAG_CLOSE});
}

}  // namespace Template
