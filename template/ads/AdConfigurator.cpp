/*
 * Leaves a trace message and then requests an interstitial, whether called statically or on a
 * component.
 */
#include "template/ads/AdConfigurator.h"

#include "sdk/events/units/Ad.h"
#include "template/utils/Utils.h"

namespace Template {

void AdConfigurator::ShowAdStatic() {
    Utils::PrintSimpleMessage("show ad", Utils::ImportantEvent);
    RovaEvents::Ad::Interstitial::Show();
}

void AdConfigurator::ShowAd() {
    ShowAdStatic();
}

}  // namespace Template
