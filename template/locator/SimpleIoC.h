#pragma once
// The template's service locator: a service type maps to the class built for it, once per
// lookup or once for good. Constructor injection: a class that needs services lists them as
//   using Inject = Template::SimpleIoC::Dependencies<IFirst, ISecond>;
// and takes them, in that order, as std::shared_ptr<IFirst>, std::shared_ptr<ISecond>; a lookup
// resolves each through this locator before it builds the class. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Template {

class SimpleIoC {
  public:
    // The services a class's constructor takes, in declaration order.
    template <typename... TServices>
    struct Dependencies {};

    // One registration: what is built for a service type, and whether it is kept.
    class RegisteredObject {
      public:
        using Builder = std::function<std::shared_ptr<void>(SimpleIoC&)>;
        RegisteredObject(std::type_index concreteType, bool isSinglton,
                         std::shared_ptr<void> instance, Builder builder)
            : ConcreteType(concreteType),
              IsSinglton(isSinglton),
              SingletonInstance(std::move(instance)),
              builder_(std::move(builder)) {}
        // Builds ConcreteType with its services looked up through locator; kept as the
        // SingletonInstance when IsSinglton.
        std::shared_ptr<void> CreateInstance(SimpleIoC& locator);

        std::type_index ConcreteType;
        bool IsSinglton;
        std::shared_ptr<void> SingletonInstance;

      private:
        Builder builder_;
    };

    // The single locator of the process.
    static SimpleIoC& Instance();

    // A new TConcrete on every lookup of TType.
    template <typename TType, typename TConcrete = TType>
    void Register() {
        Register<TType, TConcrete>(false, nullptr);
    }
    // One TConcrete, built by the first lookup of TType and returned by every later one.
    template <typename TType, typename TConcrete = TType>
    void RegisterSingleton() {
        Register<TType, TConcrete>(true, nullptr);
    }
    // Every lookup of TType returns instance.
    template <typename TType, typename TConcrete = TType>
    void RegisterInstance(std::shared_ptr<TConcrete> instance) {
        Register<TType, TConcrete>(true, std::move(instance));
    }

    // The object registered for TTypeToResolve (null stays null). An unregistered type throws
    // std::out_of_range "The type <name> has not been registered"; a cycle of constructor
    // dependencies throws std::logic_error naming the type met twice.
    template <typename TTypeToResolve>
    std::shared_ptr<TTypeToResolve> Resolve() {
        return std::static_pointer_cast<TTypeToResolve>(Resolve(typeid(TTypeToResolve)));
    }
    // The same by a run-time type identity; the object is a TType of that registration.
    std::shared_ptr<void> Resolve(std::type_index type);

    // Whether type has a registration.
    bool IsRegistered(std::type_index type) const { return RegisteredObjects.count(type) > 0; }
    // Forgets every registration (in-process tests).
    void Reset();

    // A type's name without its namespaces, as the locator's errors give it.
    static std::string SimpleName(std::type_index type);

  private:
    template <typename TType, typename TConcrete>
    void Register(bool isSingleton, std::shared_ptr<TConcrete> instance) {
        static_assert(std::is_base_of_v<TType, TConcrete> || std::is_same_v<TType, TConcrete>,
                      "the concrete class must be a TType");
        // Stored as a TType, so Resolve<TType> casts back without knowing the concrete class.
        std::shared_ptr<void> held = std::static_pointer_cast<TType>(instance);
        // A class that cannot be built from its listed services (abstract, or a constructor
        // the locator cannot call) can still be registered by instance.
        RegisteredObject::Builder build;
        if constexpr (CanBuild<TConcrete>(typename InjectOf<TConcrete>::type{}))
            build = [](SimpleIoC& locator) -> std::shared_ptr<void> {
                return std::static_pointer_cast<TType>(locator.Build<TConcrete>());
            };
        RegisteredObjects.erase(typeid(TType));
        RegisteredObjects.emplace(
            typeid(TType),
            RegisteredObject(typeid(TConcrete), isSingleton, std::move(held), std::move(build)));
    }

    template <typename T, typename = void>
    struct InjectOf {
        using type = Dependencies<>;
    };
    template <typename T>
    struct InjectOf<T, std::void_t<typename T::Inject>> {
        using type = typename T::Inject;
    };

    template <typename TConcrete, typename... TServices>
    static constexpr bool CanBuild(Dependencies<TServices...>) {
        return !std::is_abstract_v<TConcrete> &&
               std::is_constructible_v<TConcrete, std::shared_ptr<TServices>...>;
    }

    template <typename TConcrete>
    std::shared_ptr<TConcrete> Build() {
        return BuildWith<TConcrete>(typename InjectOf<TConcrete>::type{});
    }
    template <typename TConcrete, typename... TServices>
    std::shared_ptr<TConcrete> BuildWith(Dependencies<TServices...>) {
        // A braced list resolves the parameters left to right, in declaration order.
        std::tuple<std::shared_ptr<TServices>...> args{Resolve<TServices>()...};
        return std::apply([](auto&&... a) { return std::make_shared<TConcrete>(std::move(a)...); },
                          std::move(args));
    }

    std::map<std::type_index, RegisteredObject> RegisteredObjects;
    // Types whose lookup is under way, to report a dependency cycle instead of recursing.
    std::set<std::type_index> resolving_;
};

}  // namespace Template
