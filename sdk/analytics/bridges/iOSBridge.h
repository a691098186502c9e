#pragma once
// The analytics bridge of iOS builds. This application ships no iOS plug-in, so every
// operation only writes its debug line; property and revenue lines name what they carry.
#include <string>

#include "sdk/analytics/bridges/LineBridge.h"

namespace Tallivo {

class iOSBridge : public LineBridge {
  public:
    iOSBridge() : LineBridge("Call iOS. ") {}

    void TLlogRevenue(const std::string& productID, float price, int quantity) override;
    void TLlogRevenueWithData(const std::string& productID, float price, int quantity,
                              const std::string& type, const std::string& receipt,
                              const std::string& data) override;
    void SetProperty(const std::string& property, const std::string& value) override;
    void SetPropertyOnce(const std::string& property, const std::string& value) override;
    void UnsetProperty(const std::string& property) override;
    void AddValue(float value, const std::string& property) override;
    void AppendProperty(const std::string& property, const std::string& value) override;
    void PrependProperty(const std::string& property, const std::string& value) override;
    void SetUserProperties(const std::string& properties) override;
};

}  // namespace Tallivo
