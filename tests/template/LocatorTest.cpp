#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/prefs/Prefs.h"
#include "template/locator/BaseProfile.h"
#include "template/locator/GeneralManager.h"
#include "template/locator/SimpleIoC.h"
#include "template/utils/NullReferenceException.h"

namespace Template {
namespace {

struct IClock {
    virtual ~IClock() = default;
};
struct Clock : IClock {};
struct IWorld {
    virtual ~IWorld() = default;
    // Exposes the injected clock, so a test can compare it with the one the locator hands out.
    virtual IClock* ClockUsed() const = 0;
};
// Built by constructor injection of its clock.
struct World : IWorld {
    using Inject = SimpleIoC::Dependencies<IClock>;
    explicit World(std::shared_ptr<IClock> c) : clock(std::move(c)) {}
    IClock* ClockUsed() const override { return clock.get(); }
    std::shared_ptr<IClock> clock;
};
// Only the game knows how to make one; the locator is handed it.
struct Settings {
    explicit Settings(int v) : value(v) {}
    int value;
};
// Egg and Chicken each need the other in their constructor, so neither can be built first. The
// forward declaration lets Egg name Chicken before it is defined.
struct Chicken;
struct Egg {
    using Inject = SimpleIoC::Dependencies<Chicken>;
    explicit Egg(std::shared_ptr<Chicken>) {}
};
struct Chicken {
    using Inject = SimpleIoC::Dependencies<Egg>;
    explicit Chicken(std::shared_ptr<Egg>) {}
};

class LocatorTest : public ::testing::Test {
  protected:
    // Registrations live in the shared locator and would otherwise reach the next test, where a
    // type expected to be unregistered could be found.
    void TearDown() override { locator.Reset(); }
    SimpleIoC& locator = SimpleIoC::Instance();
};

TEST_F(LocatorTest, SingletonIsSharedAndPlainRegistrationBuildsAnew) {
    locator.RegisterSingleton<IClock, Clock>();
    EXPECT_EQ(locator.Resolve<IClock>(), locator.Resolve<IClock>());
    // The second registration of the same service takes the place of the singleton, so each
    // Resolve now builds a new clock.
    locator.Register<IClock, Clock>();
    // Both temporaries live until the comparison ends, so the two clocks cannot share an address.
    EXPECT_NE(locator.Resolve<IClock>(), locator.Resolve<IClock>());
}

TEST_F(LocatorTest, ConstructorParametersAreResolvedThroughTheLocator) {
    locator.RegisterSingleton<IClock, Clock>();
    locator.Register<IWorld, World>();
    auto world = locator.Resolve<IWorld>();
    // The clock is a singleton here, so equal pointers show that World received the locator's own
    // clock and not a separate one.
    EXPECT_EQ(world->ClockUsed(), locator.Resolve<IClock>().get());
    // The untyped lookup gives the same kind of object.
    EXPECT_NE(locator.Resolve(typeid(IWorld)), nullptr);
}

TEST_F(LocatorTest, ANewerRegistrationReplacesAnInstance) {
    // The test keeps its own reference, so the old clock stays alive after it is replaced and its
    // address cannot be reused by the new one.
    auto kept = std::make_shared<Clock>();
    locator.RegisterInstance<IClock, Clock>(kept);
    EXPECT_EQ(locator.Resolve<IClock>(), kept);
    locator.Register<IClock, Clock>();
    EXPECT_NE(locator.Resolve<IClock>(), kept);
}

TEST_F(LocatorTest, AClassTheLocatorCannotBuildIsServedByInstance) {
    locator.RegisterInstance<Settings>(std::make_shared<Settings>(7));
    EXPECT_EQ(locator.Resolve<Settings>()->value, 7);
    // An abstract service with no instance has nothing to build.
    locator.RegisterInstance<IWorld>(std::shared_ptr<IWorld>());
    // The registration exists but holds a null instance, and IWorld is abstract, so there is no
    // fallback. out_of_range derives from logic_error, so this check alone does not tell the two
    // apart.
    EXPECT_THROW(locator.Resolve<IWorld>(), std::logic_error);
}

TEST_F(LocatorTest, UnregisteredTypesAndCyclesFailNamingTheType) {
    try {
        locator.Resolve<IWorld>();
        // FAIL records the failure and returns from the test, so it does not pass through the
        // catch clause below.
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "The type IWorld has not been registered");
    }
    // A parameter that was never registered fails the same way.
    locator.Register<IWorld, World>();
    // IWorld itself is now registered. The exception comes from IClock, which World asks for in
    // its constructor.
    EXPECT_THROW(locator.Resolve<IWorld>(), std::out_of_range);
    locator.Register<Egg>();
    locator.Register<Chicken>();
    try {
        locator.Resolve<Egg>();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        // Only part of the text is checked, because a cycle may be reported with more than the
        // name of the type.
        EXPECT_NE(std::string(e.what()).find("Egg"), std::string::npos) << e.what();
    }
}

TEST(GeneralManagerTest, NamesAreUniqueAndUnknownNamesFail) {
    int a = 1, b = 2;
    GeneralManager<int>::AddNewClass("a", &a);
    // The refused call must leave the first entry in place, which the next line checks by
    // comparing with the address of a.
    EXPECT_THROW(GeneralManager<int>::AddNewClass("a", &b), std::invalid_argument);
    EXPECT_EQ(GeneralManager<int>::GetItem("a"), &a);
    try {
        GeneralManager<int>::GetItem("b");
        FAIL() << "no error";
    } catch (const NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "Key Not Found In Manager!");
    }
}

TEST(BaseProfileTest, FreshStoreDefaultsAndFirstLaunchReadsTrueOnce) {
    platform::Prefs::OpenMemory();
    BaseProfile& profile = BaseProfile::instance();
    EXPECT_TRUE(profile.firstLaunch());
    // Reading the flag changes it: the first read answers true and the second false. The
    // application-launch flag below is separate and still reads true afterwards.
    EXPECT_FALSE(profile.firstLaunch());
    EXPECT_TRUE(profile.firstApplicationLaunch());
    EXPECT_EQ(profile.Money(), 2000);
    profile.Money(0);
    // A stored zero must stay zero. Treating it as missing would bring back the default of 2000.
    EXPECT_EQ(profile.Money(), 0);
    // The default of -1 would show a missing key, so 0 here means that the value was really
    // written.
    EXPECT_EQ(platform::Prefs::GetInt("Money", -1), 0);
    profile.currentGameMode(BaseProfile::GameMode::Mode3);
    // The mode is stored as its number counted from zero, so Mode3 is saved as 2. Reordering the
    // enumerators would change the meaning of saved data.
    EXPECT_EQ(platform::Prefs::GetInt("currentGameMode"), 2);
    platform::Prefs::Close();
}

}  // namespace
}  // namespace Template
