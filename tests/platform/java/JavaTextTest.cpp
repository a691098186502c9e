// Text on its way to Java and back: our UTF-8 against Java's UTF-16.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/java/JavaText.h"

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

namespace {
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};
}  // namespace

TEST(JavaText, Utf8BecomesUtf16WithBrokenBytesReplaced) {
    // The number of replacements matters. A sequence that starts well and is cut short gives one
    // U+FFFD, as E2 82 does. Bytes that cannot form a sequence are replaced one by one: ED A0 80
    // gives three, because A0 may not follow ED.
    const std::vector<Utf8Case> cases = {
        {"ascii", "drone", u"drone"},
        {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two and three bytes", "é€", u"é€"},
        {"four bytes", "😀", u"\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at end", "a\xE2\x82", u"a\uFFFD"},
        {"truncated before ascii", "\xE2\x82z", u"\uFFFDz"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond unicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", u"\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(JavaText, Utf16BecomesUtf8WithLoneSurrogatesReplaced) {
    EXPECT_EQ(Utf16ToUtf8(u"Grüße 😀 日本"), "Grüße 😀 日本");
    // The length 3 is passed because a string built from a bare literal would stop at the NUL.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
    // D83D is a high surrogate with no low one after it; EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D)}), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDE00), u'z'}), "\xEF\xBF\xBDz");
}
