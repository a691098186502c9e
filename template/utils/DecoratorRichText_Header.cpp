/*
 * Puts TAG_OPEN at {0} and TAG_CLOSE at {1}; literal braces must be doubled.
 */
#include "template/utils/DecoratorRichText_Header.h"

#include "template/utils/CompositeFormat.h"

namespace Template {

std::string DecoratorRichText_Header::DecoratedText(const std::string& txt) {
    return FormatComposite(txt, {TAG_OPEN, TAG_CLOSE});
}

}  // namespace Template
