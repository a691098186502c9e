#include "sdk/core/JsonValue.h"

namespace RovaUtils {

namespace {
const std::string kEmptyString;
const JsonValue::List kEmptyList;
const JsonValue::Table kEmptyTable;
}  // namespace

const JsonValue& NoneJsonValue() {
    static const JsonValue none;
    return none;
}

JsonValue::JsonValue(const char* text) {
    if (text != nullptr) value = std::string(text);
}

bool JsonValue::AsBool(bool fallback) const {
    const bool* flag = std::get_if<bool>(&value);
    return flag ? *flag : fallback;
}

double JsonValue::AsNumber(double fallback) const {
    const double* number = std::get_if<double>(&value);
    return number ? *number : fallback;
}

const std::string& JsonValue::AsString() const {
    const std::string* text = IfString();
    return text ? *text : kEmptyString;
}

const JsonValue::List& JsonValue::AsList() const {
    const List* list = IfList();
    return list ? *list : kEmptyList;
}

const JsonValue::Table& JsonValue::AsTable() const {
    const Table* table = IfTable();
    return table ? *table : kEmptyTable;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    const Table* table = IfTable();
    if (table == nullptr) return nullptr;
    auto it = table->find(key);
    return it == table->end() ? nullptr : &it->second;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* member = Find(key);
    return member ? *member : NoneJsonValue();
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    const List* list = IfList();
    if (list == nullptr || index >= list->size()) return NoneJsonValue();
    return (*list)[index];
}

std::size_t JsonValue::Size() const {
    if (const List* list = IfList()) return list->size();
    if (const Table* table = IfTable()) return table->size();
    return 0;
}

}  // namespace RovaUtils
