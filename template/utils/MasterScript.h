#pragma once
// Small list, colour and random helpers shared by the template's screens.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Random.h"
#include "platform/base/RandomSource.h"

namespace platform {
class GameObject;
class Scrollbar;
}  // namespace platform

namespace Template {

class MasterScript {
  public:
    // The helpers' own random generator, made on first use.
    static platform::RandomSource& rand();

    // "RRGGBB..." (first six characters, hexadecimal) as an opaque colour; throws
    // std::invalid_argument when they are not six hexadecimal digits.
    static platform::Color HexToColor(const std::string& hex);
    // Raises the scrollbar's value-changed notification with 1 (nothing without a scrollbar).
    static void TouchMyTalala(platform::Scrollbar* Scroll);
    // Destroys every child of go, last child first (as GameObject::Destroy: during a frame,
    // at its end).
    static void DestroyAllChildrens(platform::GameObject* go);

    // Exchanges two elements; throws std::out_of_range for an index outside the list.
    template <typename T>
    static void Swap(std::vector<T>& list, int index1, int index2);
    // Swaps each element with one drawn uniformly from From..count-1 (rand()).
    template <typename T>
    static void MasterShuffle(std::vector<T>& list, int From);
    // count x 10 swaps of two indices drawn uniformly from From..count-1 (engine random).
    template <typename T>
    static void Shuffle(std::vector<T>& list, int From);

    // A counter that wraps into [0, max).
    class CircleInt {
      public:
        CircleInt(int currentvalue, int maxvalue);
        int Value() const { return _value; }
        // Stores v, less max when v >= max, then max + that when it is negative.
        void Value(int v);
        int MaxValue() const { return _maxvalue; }
        CircleInt& operator++();
        CircleInt operator++(int);
        CircleInt& operator--();
        CircleInt operator--(int);
        operator int() const { return _value; }

      private:
        int _value = 0;
        int _maxvalue = 0;
    };

    // Normal (Gaussian) samples by the polar method; every second sample comes from a cache.
    class RandomNormal {
      public:
        // A standard normal sample (mean 0, deviation 1).
        static double NextGaussian(platform::RandomSource& rand);
        // NextGaussian(rand) x variance + range.
        static double Next(platform::RandomSource& rand, double range, double variance);

        static inline bool haveNextNextGaussian = false;
        static inline double nextNextGaussian = 0;
    };

  private:
    static void CheckRange(std::size_t count, int From);
};

template <typename T>
void MasterScript::Swap(std::vector<T>& list, int index1, int index2) {
    // Both checked before anything moves, so a bad index leaves the list intact.
    const int count = static_cast<int>(list.size());
    if (index1 < 0 || index2 < 0 || index1 >= count || index2 >= count)
        throw std::out_of_range("MasterScript::Swap: index outside a list of " +
                                std::to_string(count));
    T held = std::move(list.at(static_cast<std::size_t>(index1)));
    list.at(static_cast<std::size_t>(index1)) =
        std::move(list.at(static_cast<std::size_t>(index2)));
    list.at(static_cast<std::size_t>(index2)) = std::move(held);
}

template <typename T>
void MasterScript::MasterShuffle(std::vector<T>& list, int From) {
    const int count = static_cast<int>(list.size());
    if (count == 0) return;
    CheckRange(list.size(), From);
    for (int i = 0; i < count; ++i) Swap(list, i, rand().Next(From, count));
}

template <typename T>
void MasterScript::Shuffle(std::vector<T>& list, int From) {
    const int count = static_cast<int>(list.size());
    if (count == 0) return;
    CheckRange(list.size(), From);
    for (int i = 0; i < count * 10; ++i) {
        int a = platform::Random::Range(From, count);
        int b = platform::Random::Range(From, count);
        Swap(list, a, b);
    }
}

}  // namespace Template
