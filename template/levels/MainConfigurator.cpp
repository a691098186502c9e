/*
 * Registers the level services on the first construction only; the flag is never cleared, so later
 * components leave a game's own registrations alone.
 */
#include "template/levels/MainConfigurator.h"

#include <memory>

#include "template/levels/LevelModel.h"
#include "template/levels/SimpleLevelFactory.h"
#include "template/locator/SimpleIoC.h"

namespace Template {

MainConfigurator::MainConfigurator() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    SimpleIoC& locator = SimpleIoC::Instance();
    // This stores only how to build LevelModel; the first lookup builds it, so its factory can be
    // registered afterwards.
    locator.RegisterSingleton<ILevelModel, LevelModel>();
    locator.RegisterInstance<AbstractLevelFactory, SimpleLevelFactory>(
        std::make_shared<SimpleLevelFactory>());
}

}  // namespace Template
