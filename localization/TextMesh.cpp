/*
 * Keeps the stored font size at 1 or more, so 0 becomes 1.
 */
#include "localization/TextMesh.h"

#include <algorithm>

void TextMesh::fontSize(int value) {
    fontSize_ = std::max(1, value);
}
