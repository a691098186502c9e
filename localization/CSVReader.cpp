/*
 * Turns a text resource into rows of cells in one pass at construction. The constructor loads the
 * text, and init parses it or leaves no rows when the load failed.
 */
#include "localization/CSVReader.h"

#include "platform/base/Text.h"
#include "platform/core/Debug.h"
#include "platform/files/Resources.h"

namespace {

// Keeps empty parts: n separators give n + 1 parts, so cells keep their column numbers and an
// empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        auto end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string CleanCell(std::string cell) {
    // Rows that end in CR LF read as if they ended in LF.
    if (auto cr = cell.find('\r'); cr != std::string::npos) cell.erase(cr);
    platform::ReplaceAll(cell, "\\n", "\n");
    platform::ReplaceAll(cell, "\\t", "\t");
    return cell;
}

}  // namespace

CSVReader::CSVReader(const std::string& csvName) {
    if (auto asset = platform::Resources::LoadText(csvName)) {
        _text = std::move(asset->text);
        loaded_ = true;
    } else {
        platform::Debug::LogError("Localization: text resource \"" + csvName + "\" not found");
    }
    init();
}

void CSVReader::init() {
    _data = loaded_ ? Parse(_text) : Rows{};
}

CSVReader::Rows CSVReader::Parse(const std::string& text) {
    Rows rows;
    for (auto& line : Split(text, '\n')) {
        std::vector<std::string> cells;
        // Cells are cleaned only after both splits, so a line feed or tab written as an escape
        // stays inside its cell.
        for (auto& cell : Split(line, '\t')) cells.push_back(CleanCell(std::move(cell)));
        rows.push_back(std::move(cells));
    }
    return rows;
}
