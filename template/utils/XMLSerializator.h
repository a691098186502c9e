#pragma once
// Keeps one value of type T as an XML file in the app's persistent data folder.
//
// T describes its own document through two functions found by argument-dependent lookup:
//   void ToXml(pugi::xml_node document, const T& value);  // appends T's elements
//   bool FromXml(pugi::xml_node document, T& value);      // false: not a T document
// Either may throw std::exception to report a failure with its reason.
#include <exception>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Debug.h"

namespace Template {

// Folder the serializers use instead of the persistent data folder; empty (the default) for
// the persistent data folder itself. Read when a serializer is made.
const std::string& XMLSerializatorPath();
void XMLSerializatorPath(const std::string& folder);

// A document that could not be written or read.
class XMLSerializationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {
std::string XmlFolder();
// Writes doc to path through a temporary file, so a failed write leaves the old file whole.
void SaveXml(const pugi::xml_document& doc, const std::string& path);
// Loads path into doc; nullopt when the file is missing, else an empty text or the reason.
std::optional<std::string> LoadXml(pugi::xml_document& doc, const std::string& path);
void LogMissingFile(const std::string& fileName);
void LogFailure(const char* what, const std::string& reason);
}  // namespace detail

template <typename T>
class XMLSerializator {
  public:
    XMLSerializator(T data, std::string filename)
        : Data(std::move(data)), FileName(std::move(filename)), apppath(detail::XmlFolder()) {}

    // Writes Data to apppath/FileName. A failure is logged and thrown on (the file on disk is
    // then left as it was).
    void Serialize();
    // The value in apppath/FileName; nothing (logged) when it is missing or unreadable.
    std::optional<T> Deserialize();

    T Data;
    std::string FileName;
    std::string apppath;

  private:
    std::string Path() const { return apppath + "/" + FileName; }
};

template <typename T>
void XMLSerializator<T>::Serialize() {
    platform::Debug::Log(apppath);
    pugi::xml_document doc;
    try {
        ToXml(static_cast<pugi::xml_node>(doc), Data);
        detail::SaveXml(doc, Path());
    } catch (const std::exception& e) {
        detail::LogFailure("serialize", e.what());
        throw;
    }
}

template <typename T>
std::optional<T> XMLSerializator<T>::Deserialize() {
    platform::Debug::Log(apppath);
    pugi::xml_document doc;
    auto loaded = detail::LoadXml(doc, Path());
    if (!loaded) {
        detail::LogMissingFile(FileName);
        return std::nullopt;
    }
    if (!loaded->empty()) {
        detail::LogFailure("deserialize", *loaded);
        return std::nullopt;
    }
    try {
        T value{};
        if (FromXml(static_cast<pugi::xml_node>(doc), value)) return value;
        detail::LogFailure("deserialize", "the document does not hold the expected data");
    } catch (const std::exception& e) {
        detail::LogFailure("deserialize", e.what());
    }
    return std::nullopt;
}

}  // namespace Template
