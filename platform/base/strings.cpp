/*
 * Text helpers for the rest of the program. They cover UTF-8, UTF-16 and UTF-32 conversion that
 * ignores the locale, conversion to and from the system code page through iconv, ASCII and Unicode
 * case mapping, and small byte-level tools. DecodeUtf8 is the one validator: Utf8CharSize,
 * Utf8CharStarts, Utf8CharCount, Utf8ToUtf16 and MapCaseUtf8 all treat a byte it rejects as a
 * character of one byte. Code-page conversion skips iconv for pure ASCII text and for UTF-8
 * codesets. Each call opens and closes its own iconv descriptor or locale, so no state is shared
 * between calls.
 */
#include "platform/base/strings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace kx {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsUtf8Name(const std::string& name) {
  std::string lower = LowerCaseAscii(name);
  return lower == "utf-8" || lower == "utf8";
}

bool IsAsciiName(const std::string& name) {
  std::string lower = LowerCaseAscii(name);
  // An empty codeset name counts as ASCII, so a missing locale codeset ends up as UTF-8.
  return lower == "ansi_x3.4-1968" || lower == "ascii" || lower == "us-ascii" || lower.empty();
}

// Owns one iconv descriptor. iconv_open signals failure with (iconv_t)-1, so only a valid handle
// is closed, and copying is deleted so that no descriptor is closed twice.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (Valid()) iconv_close(m_handle);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool Valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return m_handle; }

 private:
  iconv_t m_handle;
};

// The caller must pass a valid code point; no check is made here. For example, U+00E9 becomes C3
// A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(WideString& out, char32_t cp) {
  // Splits the value into a surrogate pair. For example, U+1F600 minus 0x10000 is 0xF600, which
  // gives D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out += static_cast<char16_t>(cp);
  }
}

// Converts through iconv byte by byte on errors so that one bad byte costs one
// replacement character and never the rest of the text.
std::string IconvConvert(const char* to, const char* from, std::string_view input,
                         std::string_view replacement, std::size_t unitSize) {
  IconvHandle cd(to, from);
  // A code page that iconv cannot open yields an empty string.
  if (!cd.Valid()) return {};
  std::string out;
  std::vector<char> buffer(4096);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    std::size_t rc = iconv(cd.Get(), &in, &inLeft, &outPtr, &outLeft);
    // Output is appended before the error is checked, so nothing converted before a stop is lost.
    out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
    if (rc == static_cast<std::size_t>(-1)) {
      // E2BIG only means the buffer is full, so the loop runs again with an empty buffer.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip one input unit and emit the replacement.
      std::size_t skip = std::min(unitSize, inLeft);
      in += skip;
      inLeft -= skip;
      out.append(replacement);
      // Resets the converter's shift state before the next pass.
      iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace

std::string SystemCodePage() {
  const char* codeset = nl_langinfo(CODESET);
  std::string name = codeset ? codeset : "";
  if (IsAsciiName(name)) return "UTF-8";
  return name;
}

// pos must lie inside text, because text[pos] is read before any bounds check.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t* codePoint) {
  auto b0 = static_cast<unsigned char>(text[pos]);
  char32_t cp = 0;
  std::size_t len = 0;
  if (b0 < 0x80) {
    cp = b0;
    len = 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    cp = b0 & 0x1F;
    len = 2;
  } else if ((b0 & 0xF0) == 0xE0) {
    cp = b0 & 0x0F;
    len = 3;
  } else if ((b0 & 0xF8) == 0xF0) {
    cp = b0 & 0x07;
    len = 4;
  } else {
    return 0;
  }
  if (pos + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    auto b = static_cast<unsigned char>(text[pos + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The minimum value for each length rejects overlong forms: C0 80 decodes to 0, which is below
  // 0x80, so it returns 0. Surrogates and values past U+10FFFF are rejected as well.
  if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (codePoint) *codePoint = cp;
  return len;
}

std::size_t Utf8CharSize(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  return std::max<std::size_t>(1, DecodeUtf8(text, pos, nullptr));
}

std::vector<std::size_t> Utf8CharStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  std::size_t i = 0;
  while (i < text.size()) {
    starts.push_back(i);
    i += Utf8CharSize(text, i);
  }
  // The final size entry lets character k span starts[k] up to starts[k + 1]. For example, "aé"
  // gives {0, 1, 3}.
  starts.push_back(text.size());
  return starts;
}

int Utf8CharCount(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); i += Utf8CharSize(text, i)) ++count;
  return count;
}

std::string_view FirstLine(std::string_view text) {
  // With no line break, find_first_of returns npos and the whole text is kept.
  return text.substr(0, text.find_first_of("\r\n"));
}

std::string CodePointToUtf8(char32_t codePoint) {
  std::string out;
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
  AppendUtf8(out, codePoint);
  return out;
}

WideString Utf8ToUtf16(std::string_view text) {
  WideString out;
  // Each UTF-8 byte yields at most one UTF-16 unit, so text.size() is an upper bound.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    std::size_t len = DecodeUtf8(text, i, &cp);
    // A rejected byte costs exactly one U+FFFD, and decoding resumes at the next byte.
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    AppendUtf16(out, cp);
    i += len;
  }
  return out;
}

std::u32string Utf16ToUtf32(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      out += static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out += kReplacement;
    } else {
      out += u;
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : Utf16ToUtf32(text)) AppendUtf8(out, cp);
  return out;
}

WideString AnsiToWide(std::string_view text) {
  // ASCII reads the same in every code page the program meets: no lookup needed.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // Each byte widens straight to one UTF-16 unit.
    return WideString(text.begin(), text.end());
  }
  std::string codePage = SystemCodePage();
  if (IsUtf8Name(codePage)) return Utf8ToUtf16(text);
  // The replacement is given as bytes in UTF-16LE order, to match the converter's output.
  std::string utf16 = IconvConvert("UTF-16LE", codePage.c_str(), text, "\xFD\xFF", 1);
  // Reassembles little-endian byte pairs. A failed conversion yields an empty string, and an odd
  // trailing byte is dropped by the division.
  WideString out(utf16.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16[2 * i]) |
                                   (static_cast<unsigned char>(utf16[2 * i + 1]) << 8));
  }
  return out;
}

AnsiString WideToAnsi(std::u16string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char16_t u) { return u < 0x80; })) {
    return AnsiString(text.begin(), text.end());
  }
  std::string codePage = SystemCodePage();
  if (IsUtf8Name(codePage)) return Utf16ToUtf8(text);
  std::string utf16;
  utf16.reserve(text.size() * 2);
  // Serialises the units low byte first to match "UTF-16LE".
  for (char16_t u : text) {
    utf16 += static_cast<char>(u & 0xFF);
    utf16 += static_cast<char>(u >> 8);
  }
  // With unitSize 2, a unit the code page cannot encode is skipped whole and replaced by one "?".
  return IconvConvert(codePage.c_str(), "UTF-16LE", utf16, "?", 2);
}

std::string_view Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return text.substr(begin, end - begin);
}

std::string LowerCaseAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only A to Z change, so every other byte, UTF-8 bytes included, passes through as it is.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string UpperCaseAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

namespace {

enum class LetterCase { Upper, Lower };

// The case tables of Unicode come with the C library's built-in UTF-8 locale,
// whatever locale the program runs in; without it only ASCII letters map.
class UnicodeCaseTables {
 public:
  // newlocale returns null when the locale is missing, and Map then falls back to ASCII only.
  UnicodeCaseTables() : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {}
  ~UnicodeCaseTables() {
    if (m_locale) freelocale(m_locale);
  }
  UnicodeCaseTables(const UnicodeCaseTables&) = delete;
  UnicodeCaseTables& operator=(const UnicodeCaseTables&) = delete;

  char32_t Map(char32_t c, LetterCase to) const {
    const bool upper = to == LetterCase::Upper;
    if (c < 0x80 || !m_locale) {
      if (upper && c >= 'a' && c <= 'z') return c - 'a' + 'A';
      if (!upper && c >= 'A' && c <= 'Z') return c - 'A' + 'a';
      return c;
    }
    const auto wide = static_cast<wint_t>(c);
    // towupper_l and towlower_l return the character unchanged when it has no simple mapping.
    const wint_t mapped = upper ? towupper_l(wide, m_locale) : towlower_l(wide, m_locale);
    return static_cast<char32_t>(mapped);
  }

 private:
  locale_t m_locale;
};

std::string MapCaseUtf8(std::string_view text, LetterCase to) {
  // Builds the locale fresh on each call and frees it on return.
  const UnicodeCaseTables tables;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, i, &c);
    if (length == 0) {
      // A byte that starts no well-formed sequence is copied as it is, so invalid input survives
      // unchanged.
      out.push_back(text[i++]);
      continue;
    }
    const char32_t mapped = tables.Map(c, to);
    if (mapped == c) {
      // Unchanged characters are copied from the input bytes rather than encoded again.
      out.append(text.substr(i, length));
    } else {
      out += CodePointToUtf8(mapped);
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string UpperCaseUtf8(std::string_view text) {
  return MapCaseUtf8(text, LetterCase::Upper);
}

std::string LowerCaseUtf8(std::string_view text) {
  return MapCaseUtf8(text, LetterCase::Lower);
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  // Texts of different byte length never match; within equal lengths, only A to Z compare without
  // regard to case.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace kx
