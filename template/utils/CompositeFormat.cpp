/*
 * Builds the result in one pass from left to right, copying plain text and replacing numbered
 * items. Inserted arguments are not scanned again, so braces inside them stay as they are. A
 * malformed format throws, so no partial text is returned.
 */
#include "template/utils/CompositeFormat.h"

namespace Template {

std::string FormatComposite(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError("unbalanced '}' at " + std::to_string(i) + " in \"" + format + "\"");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        if (close == std::string::npos)
            throw FormatError("unclosed '{' at " + std::to_string(i) + " in \"" + format + "\"");
        std::string item = format.substr(i + 1, close - i - 1);
        // Six digits at most keep the number within stoul's range. Signs, spaces and format
        // suffixes are refused as well, so {0:F2} is malformed.
        if (item.empty() || item.size() > 6 ||
            item.find_first_not_of("0123456789") != std::string::npos)
            throw FormatError("malformed item {" + item + "} in \"" + format + "\"");
        std::size_t index = std::stoul(item);
        if (index >= args.size())
            throw FormatError("item {" + item + "} has no argument in \"" + format + "\"");
        out += args[index];
        // Continues from the closing brace, which the loop's increment then steps over.
        i = close;
    }
    return out;
}

}  // namespace Template
