/*
 * Supplies the compiled half of a set of static helpers: hex colour parsing, scrollbar
 * notification, clearing an object's children, a wrapping counter and Gaussian sampling.
 * CheckRange guards the shuffle templates in the header, which call it after their empty-list
 * return and before the first draw. The counter sends its constructor and its step operators
 * through one setter, so wrapping is decided in a single place. The Gaussian sampler keeps its
 * spare value in static members, so callers share it whichever generator they pass.
 */
#include "template/utils/MasterScript.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Scrollbar.h"

namespace Template {

platform::RandomSource& MasterScript::rand() {
    static platform::RandomSource generator;
    return generator;
}

platform::Color MasterScript::HexToColor(const std::string& hex) {
    int bytes[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // The size test covers both digits of the pair, so a short string yields -1 instead of an
        // index past its end. "FF8" fails at i = 1, where index 3 would be needed.
        int hi = hex.size() > static_cast<std::size_t>(2 * i + 1)
                     ? platform::HexDigitValue(hex[2 * i])
                     : -1;
        int lo = hi >= 0 ? platform::HexDigitValue(hex[2 * i + 1]) : -1;
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("HexToColor: \"" + hex +
                                        "\" does not start with six hexadecimal digits");
        bytes[i] = hi * 16 + lo;
    }
    return platform::Color(platform::Color32(static_cast<std::uint8_t>(bytes[0]),
                                             static_cast<std::uint8_t>(bytes[1]),
                                             static_cast<std::uint8_t>(bytes[2]), 255));
}

void MasterScript::TouchMyTalala(platform::Scrollbar* Scroll) {
    if (Scroll) Scroll->onValueChanged.Invoke(1.0f);
}

void MasterScript::DestroyAllChildrens(platform::GameObject* go) {
    if (!go) return;
    auto& t = go->transform();
    // Counting down keeps the remaining indices valid even if a child leaves the list while it is
    // destroyed.
    for (int i = t.childCount() - 1; i >= 0; --i)
        platform::GameObject::Destroy(&t.GetChild(i)->gameObject());
}

void MasterScript::CheckRange(std::size_t count, int From) {
    if (From < 0 || static_cast<std::size_t>(From) >= count)
        throw std::out_of_range("MasterScript: shuffle start " + std::to_string(From) +
                                " is outside a list of " + std::to_string(count));
}

MasterScript::CircleInt::CircleInt(int currentvalue, int maxvalue) : _maxvalue(maxvalue) {
    Value(currentvalue);
}

void MasterScript::CircleInt::Value(int v) {
    // One correction per side is enough for a single step: with a maximum of 5, 5 becomes 0 and -1
    // becomes 4.
    if (v >= _maxvalue) v -= _maxvalue;
    if (v < 0) v = _maxvalue + v;
    _value = v;
}

MasterScript::CircleInt& MasterScript::CircleInt::operator++() {
    Value(_value + 1);
    return *this;
}

MasterScript::CircleInt MasterScript::CircleInt::operator++(int) {
    CircleInt before = *this;
    ++*this;
    return before;
}

MasterScript::CircleInt& MasterScript::CircleInt::operator--() {
    Value(_value - 1);
    return *this;
}

MasterScript::CircleInt MasterScript::CircleInt::operator--(int) {
    CircleInt before = *this;
    --*this;
    return before;
}

double MasterScript::RandomNormal::NextGaussian(platform::RandomSource& rand) {
    if (haveNextNextGaussian) {
        haveNextNextGaussian = false;
        return nextNextGaussian;
    }
    double x, y, s;
    // Draws points in the square from -1 to 1 until one lies inside the unit circle. Values of s
    // close to 0 are rejected too, because log(s) / s grows without bound there.
    do {
        double u1 = rand.NextDouble();
        double u2 = rand.NextDouble();
        x = 2 * u1 - 1;
        y = 2 * u2 - 1;
        s = x * x + y * y;
    } while (!(s < 1 && std::fabs(static_cast<float>(s)) > 0.0001f));
    double m = std::sqrt(-2 * std::log(s) / s);
    // One accepted point pays for two samples: x = 0.5 and y = -0.5 give s = 0.5 and m of about
    // 1.67, so this call returns 0.83 and the next one -0.83.
    nextNextGaussian = y * m;
    haveNextNextGaussian = true;
    return x * m;
}

double MasterScript::RandomNormal::Next(platform::RandomSource& rand, double range,
                                        double variance) {
    return NextGaussian(rand) * variance + range;
}

}  // namespace Template
