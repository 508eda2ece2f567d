/*
 * Tests the string helpers: narrow code page to and from UTF-16, UTF-8 to and from UTF-16 with
 * U+FFFD for anything malformed, byte trimming, ASCII-only case-blind comparison, splitting UTF-8
 * into characters, and case mapping that ignores the locale. Tests that depend on the locale
 * switch the process locale through LocaleScope, which restores the previous one when the test
 * ends. They skip when a locale is not installed.
 */
#include "platform/base/strings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace kx {
namespace {

class LocaleScope {
 public:
  // The old name is copied into a string at once, because the buffer setlocale returns may be
  // overwritten by the next call.
  explicit LocaleScope(const char* name) : m_old(std::setlocale(LC_ALL, nullptr)) {
    // When the named locale does not exist, setlocale fails and leaves the locale as it was; m_ok
    // is then false and the caller skips.
    m_ok = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~LocaleScope() { std::setlocale(LC_ALL, m_old.c_str()); }
  bool Ok() const { return m_ok; }

 private:
  std::string m_old;
  bool m_ok = false;
};

TEST(StringsTest, PlainAsciiLocaleCountsAsUtf8) {
  LocaleScope scope("C");
  // Under the plain C locale the code page is reported as UTF-8, so the narrow conversions below
  // are plain UTF-8 ones.
  EXPECT_EQ(SystemCodePage(), "UTF-8");
  EXPECT_EQ(AnsiToWide("\xD0\x9E\xD1\x88"), u"\u041E\u0448");
  EXPECT_EQ(WideToAnsi(u"\u041E\u0448\u0438\u0431\u043A\u0430"), "Ошибка");
}

TEST(StringsTest, Utf8RoundTripIncludingSurrogatePairs) {
  std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  std::u16string wide = Utf8ToUtf16(text);
  // Five units: one each for the letter, the accented letter and the euro sign, and two (a
  // surrogate pair) for the emoji.
  EXPECT_EQ(wide.size(), 5u);
  EXPECT_EQ(Utf16ToUtf8(wide), text);
}

TEST(StringsTest, MalformedUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b"),
            u"a\uFFFDb");
  // A cut sequence gives one replacement per byte rather than one for the whole sequence: two
  // bytes, two U+FFFD.
  EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), u"\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong NUL
  // A lone high surrogate cannot be encoded, so it becomes the replacement character's three-byte
  // UTF-8 form.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(StringsTest, SingleByteCodePageGoesThroughIconv) {
  LocaleScope scope("ru_RU.CP1251");
  if (!scope.Ok()) GTEST_SKIP() << "the CP1251 locale is not installed";
  EXPECT_EQ(AnsiToWide("\xCE\xF8"), u"\u041E\u0448");
  // A character the code page lacks becomes '?' instead of failing the whole conversion.
  EXPECT_EQ(WideToAnsi(u"\u041E\u0448\u20AC\u4E00"), "\xCE\xF8\x88?");
}

TEST(StringsTest, TrimRemovesControlBytesAndBlanksAtBothEnds) {
  // Every byte up to and including the space counts as blank, so the trailing control byte goes
  // too. Bytes above 0x7F are kept, which leaves a UTF-8 letter whole.
  EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
  EXPECT_EQ(Trim("\x1F\x20"), "");
  EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9");
  EXPECT_TRUE(SameTextAscii("UnEnabledFontColor", "unenabledfontcolor"));
  EXPECT_FALSE(SameTextAscii("a", "ab"));
}

TEST(Utf8Characters, EachWellFormedSequenceIsOneCharacterAndEveryOtherByteOneToo) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
  EXPECT_EQ(Utf8CharSize(text, 0), 1u);
  EXPECT_EQ(Utf8CharSize(text, 1), 2u);
  EXPECT_EQ(Utf8CharSize(text, 3), 3u);
  EXPECT_EQ(Utf8CharSize(text, 6), 4u);
  EXPECT_EQ(Utf8CharSize(text, 10), 0u);
  // Each start offset, then the string's length: 0, 1, 3, 6 and 10 = 1+2+3+4 bytes. An empty
  // string therefore still yields one entry.
  EXPECT_EQ(Utf8CharStarts(text), (std::vector<std::size_t>{0, 1, 3, 6, 10}));
  EXPECT_EQ(Utf8CharCount(text), 4);
  EXPECT_EQ(Utf8CharStarts(""), (std::vector<std::size_t>{0}));
  // Cut, overlong, surrogate and out-of-range sequences and stray continuation
  // bytes: one character per byte.
  for (std::string bad :
       {"\xF0\x9F\x98", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80\xBF", "\xFF\xFE"}) {
    EXPECT_EQ(Utf8CharCount(bad), static_cast<int>(bad.size())) << bad.size();
    char32_t cp = 0;
    // DecodeUtf8 answers 0 for any sequence that is not well formed, the case in which counting
    // falls back to one character per byte.
    EXPECT_EQ(DecodeUtf8(bad, 0, &cp), 0u);
  }
  char32_t cp = 0;
  EXPECT_EQ(DecodeUtf8(text, 6, &cp), 4u);
  EXPECT_EQ(cp, U'\U0001F600');
}

TEST(Utf8Characters, CodePointsEncodeAndUnencodableOnesBecomeTheReplacement) {
  EXPECT_EQ(CodePointToUtf8(U'A'), "A");
  EXPECT_EQ(CodePointToUtf8(U'\u00E9'), "\xC3\xA9");
  EXPECT_EQ(CodePointToUtf8(U'\u20AC'), "\xE2\x82\xAC");
  EXPECT_EQ(CodePointToUtf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
  EXPECT_EQ(CodePointToUtf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(CodePointToUtf8(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf8Case, EveryLetterWithASimpleMappingChangesCaseWhateverTheLocale) {
  // The expected results are the same under both locales; a locale that is not installed is
  // skipped rather than failed.
  for (const char* locale : {"C", "ru_RU.CP1251"}) {
    LocaleScope scope(locale);
    if (!scope.Ok()) continue;
    // Latin, Greek, Cyrillic, a letter outside the basic plane, a title-case digraph.
    EXPECT_EQ(UpperCaseUtf8("abz \u00e9\u00ff \u03b1\u03c9 \u0436 \U00010428 \u01c5"),
              "ABZ \u00c9\u0178 \u0391\u03a9 \u0416 \U00010400 \u01c4")
        << locale;
    EXPECT_EQ(LowerCaseUtf8("ABZ \u00c9\u0178 \u0391\u03a9 \u0416 \U00010400 \u01c5"),
              "abz \u00e9\u00ff \u03b1\u03c9 \u0436 \U00010428 \u01c6")
        << locale;
  }
}

TEST(Utf8Case, LettersWithoutASimpleMappingAndStrayBytesStay) {
  // "\u00df" upper-cases to two letters only; a simple mapping has none.
  EXPECT_EQ(UpperCaseUtf8("stra\u00dfe 1-2_3"), "STRA\u00dfE 1-2_3");
  // Mappings that change the byte length keep the character count.
  EXPECT_EQ(UpperCaseUtf8("\u0131"), "I");
  EXPECT_EQ(LowerCaseUtf8("\u1e9e"), "\u00df");
  EXPECT_EQ(Utf8CharCount(UpperCaseUtf8("a\u0131b")), 3);
  // Bytes that start no well-formed sequence pass through untouched.
  EXPECT_EQ(UpperCaseUtf8("a\xC3\xFF"
                          "b\xE9"),
            "A\xC3\xFF"
            "B\xE9");
  EXPECT_EQ(LowerCaseUtf8(""), "");
}

}  // namespace
}  // namespace kx
