/*
 * Replaces the bare revenue and property lines of LineBridge with ones that include the arguments.
 * Each override only builds text and passes it to Line, so DebugMode and the "Call iOS. " prefix
 * apply as usual. The property overrides call Line directly and so skip the PropertyLine hook.
 */
#include "sdk/analytics/bridges/iOSBridge.h"

#include "platform/base/NumberText.h"

namespace Tallivo {

// A quantity of 2 for product gems ends the line with "quantity: 2" and starts it with
// "TLlogRevenue. ProductID: gems"; the price text comes from platform::FloatToString.
void iOSBridge::TLlogRevenue(const std::string& productID, float price, int quantity) {
    Line("TLlogRevenue. ProductID: " + productID + " price: " + platform::FloatToString(price) +
         " quantity: " + std::to_string(quantity));
}

// All six arguments go into the line, with type, receipt and data written as given.
void iOSBridge::TLlogRevenueWithData(const std::string& productID, float price, int quantity,
                                     const std::string& type, const std::string& receipt,
                                     const std::string& data) {
    Line("TLlogRevenueWithData. ProductID: " + productID +
         " price: " + platform::FloatToString(price) + " quantity: " + std::to_string(quantity) +
         " type: " + type + " receipt: " + receipt + " data: " + data);
}

void iOSBridge::SetProperty(const std::string& property, const std::string& value) {
    Line("SetProperty. Property: " + property + " Value: " + value);
}

void iOSBridge::SetPropertyOnce(const std::string& property, const std::string& value) {
    Line("SetPropertyOnce. Property: " + property + " Value: " + value);
}

void iOSBridge::UnsetProperty(const std::string& property) {
    Line("UnsetProperty. Property: " + property);
}

// The value comes first in the parameters but last in the line, to match the other property lines.
void iOSBridge::AddValue(float value, const std::string& property) {
    Line("AddValue. Property: " + property + " Value: " + platform::FloatToString(value));
}

void iOSBridge::AppendProperty(const std::string& property, const std::string& value) {
    Line("AppendProperty. Property: " + property + " Value: " + value);
}

void iOSBridge::PrependProperty(const std::string& property, const std::string& value) {
    Line("PrependProperty. Property: " + property + " Value: " + value);
}

// The properties arrive as one string and are written unparsed.
void iOSBridge::SetUserProperties(const std::string& properties) {
    Line("SetUserProperties. Properties: " + properties);
}

}  // namespace Tallivo
