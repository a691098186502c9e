#pragma once
// The framework's helper for creating and deleting text files. Everything is static; the class
// may also sit on a scene object, where the first one survives scene loads and any later one
// destroys itself.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "sdk/core/logging/RovaLogger.h"

namespace RovaUtils {

class RovaFiles : public platform::Behaviour {
  public:
    // Writes fileContent as UTF-8 with a byte-order mark to filePath + "/" + fileName, creating
    // the folder when missing and replacing an existing file. File errors throw.
    static void Create(const std::string& filePath, const std::string& fileName,
                       const std::string& fileContent);
    // Deletes the file at path if there is one; a missing file is only warned about.
    static void Delete(const std::string& path);

    // When the object wakes: the first one becomes the instance and is kept across scene
    // loads; a later one destroys its object.
    void Awake() override;

  private:
    static RovaLogging::RovaLogger& Logger();
    static inline platform::Ref<RovaFiles> instance;
};

}  // namespace RovaUtils
