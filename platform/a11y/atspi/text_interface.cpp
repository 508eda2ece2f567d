// org.a11y.atspi.Text and org.a11y.atspi.EditableText: the text of fields and
// labels in characters. Password text answers its marks, never its characters.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/a11y/atspi/interfaces.h"
#include "platform/a11y/atspi/text_segments.h"
#include "platform/a11y/atspi/vocabulary.h"

namespace kx::atspi {

namespace {

AccessibleText& TextOf(Call& c) {
  AccessibleText* text = c.Object.GetText();
  if (!text) throw CallError(SD_BUS_ERROR_UNKNOWN_INTERFACE, "the object has no text");
  return *text;
}

// The text is fetched from offset 0 with end -1, and the segments are rebuilt on every call.
TextSegments SegmentsOf(Call& c) {
  AccessibleText& text = TextOf(c);
  return TextSegments(text.GetText(0, -1));
}

// This writes the sliced text followed by its start and end offsets, the "sii" reply of the
// boundary methods.
void WriteRange(Call& c, const TextSegments& segments, TextSegments::Range r) {
  std::string text = segments.Slice(r.Start, r.End);
  c.Write("sii", text.c_str(), r.Start, r.End);
}

void GetText(Call& c) {
  std::int32_t start = 0;
  std::int32_t end = 0;
  c.Read("ii", &start, &end);
  // The offsets go to the object unchanged.
  c.WriteString(TextOf(c).GetText(start, end));
}

// One body serves the four boundary methods. The template argument picks the TextSegments member,
// and the boundary kind read from the call is passed straight to it.
template <TextSegments::Range (TextSegments::*Find)(int, std::uint32_t) const>
void TextByBoundary(Call& c) {
  std::int32_t offset = 0;
  std::uint32_t kind = 0;
  c.Read("iu", &offset, &kind);
  TextSegments segments = SegmentsOf(c);
  WriteRange(c, segments, (segments.*Find)(offset, kind));
}

void GetCharacterAtOffset(Call& c) {
  std::int32_t offset = 0;
  c.Read("i", &offset);
  // The code point is narrowed to the int32 the reply needs.
  c.Write("i", static_cast<std::int32_t>(SegmentsOf(c).CodePoint(offset)));
}

void SetCaretOffset(Call& c) {
  std::int32_t offset = 0;
  c.Read("i", &offset);
  c.Write("b", TextOf(c).SetCaretOffset(offset) ? 1 : 0);
}

void GetNSelections(Call& c) {
  // There is at most one selection, so the count is 1 when the selection is not empty and 0
  // otherwise.
  auto [start, end] = TextOf(c).Selection();
  c.Write("i", start != end ? 1 : 0);
}

void GetSelection(Call& c) {
  std::int32_t n = 0;
  c.Read("i", &n);
  auto [start, end] = TextOf(c).Selection();
  // Only selection 0 exists. Any other n, or an empty selection, answers (0,0).
  if (n != 0 || start == end) start = end = 0;
  c.Write("ii", start, end);
}

void SetSelection(Call& c) {
  std::int32_t n = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  c.Read("iii", &n, &start, &end);
  // Only selection 0 can be set. For any other n the answer is false, and the text is not asked.
  c.Write("b", n == 0 && TextOf(c).SetSelection(start, end) ? 1 : 0);
}

void AddSelection(Call& c) {
  std::int32_t start = 0;
  std::int32_t end = 0;
  c.Read("ii", &start, &end);
  AccessibleText& text = TextOf(c);
  auto [from, to] = text.Selection();
  // One selection only: a second one cannot be added.
  c.Write("b", from == to && text.SetSelection(start, end) ? 1 : 0);
}

void RemoveSelection(Call& c) {
  std::int32_t n = 0;
  c.Read("i", &n);
  AccessibleText& text = TextOf(c);
  auto [start, end] = text.Selection();
  // The answer is true only for n 0 with a non-empty selection, and then only if moving the caret
  // to its own current offset succeeds.
  c.Write("b", n == 0 && start != end && text.SetCaretOffset(text.CaretOffset()) ? 1 : 0);
}

void GetCharacterExtents(Call& c) {
  std::int32_t offset = 0;
  std::uint32_t coordType = 0;
  c.Read("iu", &offset, &coordType);
  TRect r = TextOf(c).CharacterExtents(offset);
  // OriginForBox supplies the origin for the requested coordinate type.
  c.WriteBox("iiii", r, OriginForBox(c, r, coordType));
}

void GetRangeExtents(Call& c) {
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::uint32_t coordType = 0;
  c.Read("iiu", &start, &end, &coordType);
  AccessibleText& text = TextOf(c);
  // The range is clamped to the text. A character is skipped only when both its width and height
  // are not positive. The box is the union of the rest: boxes (0,0,5,10) and (5,0,9,10) give
  // (0,0,9,10).
  start = std::max(start, 0);
  end = std::min(end, text.CharacterCount());
  TRect all;
  bool any = false;
  for (int i = start; i < end; ++i) {
    TRect r = text.CharacterExtents(i);
    if (r.Width() <= 0 && r.Height() <= 0) continue;
    all = any ? TRect{std::min(all.Left, r.Left), std::min(all.Top, r.Top),
                      std::max(all.Right, r.Right), std::max(all.Bottom, r.Bottom)}
              : r;
    any = true;
  }
  // With no visible character, the empty box is written with a zero origin.
  c.WriteBox("iiii", all, any ? OriginFor(c, coordType) : TPoint{});
}

void GetOffsetAtPoint(Call& c) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t coordType = 0;
  c.Read("iiu", &x, &y, &coordType);
  // The point is converted out of device coordinates before the comparison. The first character
  // whose half-open box holds it wins, and -1 means none does. Example: a box from Left 10 to
  // Right 18 holds x 17 but not x 18.
  TPoint p = c.FromDevice(x, y, OriginFor(c, coordType));
  AccessibleText& text = TextOf(c);
  std::int32_t found = -1;
  for (int i = 0; i < text.CharacterCount() && found < 0; ++i) {
    TRect r = text.CharacterExtents(i);
    if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) found = i;
  }
  c.Write("i", found);
}

using AttributeList = std::vector<std::pair<std::string, std::string>>;

// A colour as the protocol's toolkits write it: three 16-bit channels.
std::string ColorValue(TColor rgb) {
  // Each 8-bit channel is stretched to 16 bits by multiplying by 257, so 255 becomes 65535 and 0
  // stays 0. The low byte is written first.
  auto channel = [rgb](int shift) { return std::to_string(((rgb >> shift) & 0xFF) * 257); };
  return channel(0) + "," + channel(8) + "," + channel(16);
}

AttributeList AttributesOf(Call& c) {
  std::optional<AccessibleTextAttributes> a = TextOf(c).Attributes();
  // Text without attributes answers an empty list.
  if (!a) return {};
  auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
  return {
      {"family-name", a->FamilyName},
      {"size", std::to_string(a->SizePoints)},
      {"weight", std::to_string(a->Weight)},
      {"style", a->Italic ? "italic" : "normal"},
      {"underline", a->Underline ? "single" : "none"},
      {"strikethrough", flag(a->StrikeThrough)},
      {"fg-color", ColorValue(a->Foreground)},
      {"bg-color", ColorValue(a->Background)},
      {"editable", flag(a->Editable)},
      {"invisible", flag(a->Invisible)},
  };
}

void WriteAttributes(Call& c, const AttributeList& attributes) {
  Check(sd_bus_message_open_container(c.Reply, 'a', "{ss}"), "a{ss}");
  for (const auto& [name, value] : attributes) c.Write("{ss}", name.c_str(), value.c_str());
  Check(sd_bus_message_close_container(c.Reply), "a{ss}");
}

void GetDefaultAttributes(Call& c) {
  WriteAttributes(c, AttributesOf(c));
}

// The text has one look throughout: every run is the whole text, and its
// attributes are the default ones.
void GetAttributes(Call& c) {
  std::int32_t offset = 0;
  c.Read("i", &offset);
  WriteAttributes(c, AttributesOf(c));
  // The offset is read and ignored. The run always covers the whole text, from 0 to
  // CharacterCount.
  c.Write("ii", 0, TextOf(c).CharacterCount());
}

// Without the defaults a run has no attributes of its own.
void GetAttributeRun(Call& c) {
  std::int32_t offset = 0;
  int includeDefaults = 0;
  // sd-bus reads a D-Bus boolean into an int, so the flag is an int here.
  c.Read("ib", &offset, &includeDefaults);
  WriteAttributes(c, includeDefaults ? AttributesOf(c) : AttributeList{});
  c.Write("ii", 0, TextOf(c).CharacterCount());
}

void GetAttributeValue(Call& c) {
  std::int32_t offset = 0;
  const char* name = nullptr;
  c.Read("is", &offset, &name);
  std::string value;
  // The search has no break, so the last match wins. An unknown name answers an empty string.
  for (const auto& [key, found] : AttributesOf(c)) {
    if (key == name) value = found;
  }
  c.WriteString(value);
}

void GetBoundedRanges(Call& c) {
  // No bounded ranges are reported; the array is always empty.
  Check(sd_bus_message_open_container(c.Reply, 'a', "(iisv)"), "a(iisv)");
  Check(sd_bus_message_close_container(c.Reply), "a(iisv)");
}

// Both scroll methods answer false.
void Refuse(Call& c) {
  c.Write("b", 0);
}

void WriteCharacterCount(Call& c) {
  c.Write("i", static_cast<std::int32_t>(TextOf(c).CharacterCount()));
}
void WriteCaretOffset(Call& c) {
  c.Write("i", static_cast<std::int32_t>(TextOf(c).CaretOffset()));
}

bool HasText(Accessible& object) {
  return object.GetText() != nullptr;
}

// GetDefaultAttributeSet shares its handler with GetDefaultAttributes.
constexpr Method kTextMethods[] = {
    {"GetText", "ii", "s", GetText},
    {"GetTextAtOffset", "iu", "sii", TextByBoundary<&TextSegments::At>},
    {"GetTextBeforeOffset", "iu", "sii", TextByBoundary<&TextSegments::Before>},
    {"GetTextAfterOffset", "iu", "sii", TextByBoundary<&TextSegments::After>},
    {"GetStringAtOffset", "iu", "sii", TextByBoundary<&TextSegments::StringAt>},
    {"GetCharacterAtOffset", "i", "i", GetCharacterAtOffset},
    {"SetCaretOffset", "i", "b", SetCaretOffset},
    {"GetNSelections", "", "i", GetNSelections},
    {"GetSelection", "i", "ii", GetSelection},
    {"SetSelection", "iii", "b", SetSelection},
    {"AddSelection", "ii", "b", AddSelection},
    {"RemoveSelection", "i", "b", RemoveSelection},
    {"GetCharacterExtents", "iu", "iiii", GetCharacterExtents},
    {"GetRangeExtents", "iiu", "iiii", GetRangeExtents},
    {"GetOffsetAtPoint", "iiu", "i", GetOffsetAtPoint},
    {"GetAttributes", "i", "a{ss}ii", GetAttributes},
    {"GetAttributeRun", "ib", "a{ss}ii", GetAttributeRun},
    {"GetAttributeValue", "is", "s", GetAttributeValue},
    {"GetDefaultAttributes", "", "a{ss}", GetDefaultAttributes},
    {"GetDefaultAttributeSet", "", "a{ss}", GetDefaultAttributes},
    {"GetBoundedRanges", "iiiiuuu", "a(iisv)", GetBoundedRanges},
    {"ScrollSubstringTo", "iiu", "b", Refuse},
    {"ScrollSubstringToPoint", "iiuii", "b", Refuse},
};
constexpr Property kTextProperties[] = {
    {"CharacterCount", "i", WriteCharacterCount},
    {"CaretOffset", "i", WriteCaretOffset},
};

AccessibleEditableText& EditableOf(Call& c) {
  AccessibleEditableText* text = c.Object.GetEditableText();
  if (!text) throw CallError(SD_BUS_ERROR_UNKNOWN_INTERFACE, "the object's text is not editable");
  return *text;
}

void SetTextContents(Call& c) {
  const char* text = nullptr;
  c.Read("s", &text);
  c.Write("b", EditableOf(c).SetTextContents(text) ? 1 : 0);
}

void InsertText(Call& c) {
  std::int32_t position = 0;
  const char* text = nullptr;
  std::int32_t length = 0;  // in bytes, as the protocol has it; the string is whole anyway
  c.Read("isi", &position, &text, &length);
  c.Write("b", EditableOf(c).InsertText(position, text) ? 1 : 0);
}

void DeleteText(Call& c) {
  std::int32_t start = 0;
  std::int32_t end = 0;
  c.Read("ii", &start, &end);
  c.Write("b", EditableOf(c).DeleteText(start, end) ? 1 : 0);
}

void CopyText(Call& c) {
  std::int32_t start = 0;
  std::int32_t end = 0;
  c.Read("ii", &start, &end);
  // CopyText's reply signature is empty, so nothing is written.
  EditableOf(c).CopyText(start, end);
}

void CutText(Call& c) {
  std::int32_t start = 0;
  std::int32_t end = 0;
  c.Read("ii", &start, &end);
  c.Write("b", EditableOf(c).CutText(start, end) ? 1 : 0);
}

void PasteText(Call& c) {
  std::int32_t position = 0;
  c.Read("i", &position);
  c.Write("b", EditableOf(c).PasteText(position) ? 1 : 0);
}

bool HasEditableText(Accessible& object) {
  return object.GetEditableText() != nullptr;
}

// EditableText has methods only; its interface is built with no properties.
constexpr Method kEditableMethods[] = {
    {"SetTextContents", "s", "b", SetTextContents},
    {"InsertText", "isi", "b", InsertText},
    {"DeleteText", "ii", "b", DeleteText},
    {"CopyText", "ii", "", CopyText},
    {"CutText", "ii", "b", CutText},
    {"PasteText", "i", "b", PasteText},
};

}  // namespace

// The interface is built once, on the first call, and returned by reference.
const Interface& TextInterface() {
  static const Interface kInterface{"org.a11y.atspi.Text", HasText, kTextMethods, kTextProperties};
  return kInterface;
}

const Interface& EditableTextInterface() {
  static const Interface kInterface{
      "org.a11y.atspi.EditableText", HasEditableText, kEditableMethods, {}};
  return kInterface;
}

}  // namespace kx::atspi
