/*
 * Implements accessible objects for simple controls, labels and links, single-line text fields and
 * page tab lists, which read their controls through access functions passed in at construction.
 * SimpleControlAccessible holds a role, a list of actions and an optional hook that adjusts the
 * states; StaticText serves read-only text and character rectangles. Labels and text fields keep
 * the last text they reported, fields also their caret and selection. Their static report entry
 * points compare that record with the current state and raise only the difference found by
 * SmallestTextEdit. The page tab list exposes one child per visible tab, so child index and tab
 * index agree, and tabs activate through the list's callback.
 */
#include "platform/forms/standard_accessibles.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/base/strings.h"
#include "platform/forms/edit_buffer.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/page_control.h"
#include "platform/gfx/font.h"
#include "platform/window/api.h"

namespace kx {

namespace {
// What password text shows of each character.
constexpr char kPasswordMark = '*';
}  // namespace

// ---- SimpleControlAccessible

SimpleControlAccessible::SimpleControlAccessible(TControl& control, AccessibleRole role,
                                                 std::vector<AccessibleAction> actions,
                                                 StatesFunction states)
    : ControlAccessible(control),
      m_role(role),
      m_actions(std::move(actions)),
      m_states(std::move(states)) {}

AccessibleStateSet SimpleControlAccessible::GetStates() const {
  AccessibleStateSet states = ControlAccessible::GetStates();
  // The hook edits the base set in place, so it can add or clear states.
  if (m_states) m_states(states);
  return states;
}

std::string SimpleControlAccessible::GetActionName(int index) const {
  return m_actions[static_cast<std::size_t>(index)].Name;
}

std::string SimpleControlAccessible::GetActionDescription(int index) const {
  const std::string& declared = Subject().AccessibleActionDescription();
  // A description the control declares replaces only the first action's; other actions keep their
  // own.
  if (index == 0 && !declared.empty()) return declared;
  return m_actions[static_cast<std::size_t>(index)].Description;
}

std::string SimpleControlAccessible::GetActionKeyBinding(int index) const {
  const std::string& declared = Subject().AccessibleActionKeyBinding();
  if (index == 0 && !declared.empty()) return declared;
  return m_actions[static_cast<std::size_t>(index)].KeyBinding;
}

bool SimpleControlAccessible::DoActionAt(int index) {
  // Actions are refused, returning false, while the control is disabled or not showing.
  if (!ControlEnabled() || !ControlShowing()) return false;
  m_actions[static_cast<std::size_t>(index)].Run();
  return true;
}

namespace {

// [start, end) of a text of count characters, clamped; end < 0 runs to the end.
std::pair<int, int> ClampedRange(int start, int end, int count) {
  // Example: start -3 and end 10 over 5 characters give [0, 5); start 4 and end 2 give the empty
  // [4, 4).
  int from = std::clamp(start, 0, count);
  int to = end < 0 ? count : std::clamp(end, 0, count);
  return {from, std::max(from, to)};
}

// The characters [start, end) of text, which the caller has clamped.
std::string CharacterSlice(std::string_view text, int start, int end) {
  // The starts hold one entry per character plus the end of the text, so end may equal the count.
  // Example: in "aéb" (é takes two bytes) the starts are 0, 1, 3 and 4, and [1, 2) yields bytes 1
  // to 3, the é.
  std::vector<std::size_t> starts = Utf8CharStarts(text);
  std::size_t from = starts[static_cast<std::size_t>(start)];
  return std::string(text.substr(from, starts[static_cast<std::size_t>(end)] - from));
}

}  // namespace

// ---- StaticText

int StaticText::CharacterCount() const {
  // An unreadable text counts as empty, and every read below returns nothing for it.
  return TextReadable() ? Utf8CharCount(m_access.Text()) : 0;
}

std::string StaticText::GetText(int start, int end) const {
  if (!TextReadable()) return {};
  std::string text = m_access.Text();
  auto [from, to] = ClampedRange(start, end, Utf8CharCount(text));
  return CharacterSlice(text, from, to);
}

TRect StaticText::CharacterExtents(int offset) const {
  // Rectangles are relative to TextOrigin and are turned into screen coordinates; a missing
  // function, a negative offset or an offset past the rectangles gives an empty one.
  if (!TextReadable() || !m_access.CharacterRects || offset < 0) return {};
  std::vector<TRect> rects = m_access.CharacterRects();
  if (offset >= static_cast<int>(rects.size())) return {};
  TRect r = rects[static_cast<std::size_t>(offset)];
  // An empty rectangle is returned as is rather than moved to the origin, so an undrawn character
  // has no extents.
  return r.IsEmpty() ? TRect{} : r.Offset(TextOrigin());
}

std::optional<AccessibleTextAttributes> StaticText::Attributes() const {
  if (!TextReadable() || !m_access.Attributes) return std::nullopt;
  AccessibleTextAttributes attributes = m_access.Attributes();
  // Static text never reports itself editable, whatever the access function says.
  attributes.Editable = false;
  return attributes;
}

// ---- LabelAccessible

LabelAccessible::LabelAccessible(TControl& control, AccessibleRole role, StaticTextAccess access,
                                 std::vector<AccessibleAction> actions)
    : SimpleControlAccessible(control, role, std::move(actions)),
      StaticText(std::move(access)),
      m_reportedText(Access().Text()) {}

// A label's character rectangles are relative to its client origin, given here in screen
// coordinates.
TPoint LabelAccessible::TextOrigin() const {
  return Subject().ClientToScreen({0, 0});
}

void LabelAccessible::ReportTextChanged(TControl& control) {
  if (control.Destroying()) return;
  // Only an accessible object that already exists is updated, so a label no one asked about raises
  // nothing.
  auto* label = dynamic_cast<LabelAccessible*>(control.ExistingAccessible().get());
  if (!label || label->Defunct()) return;
  std::string now = label->Access().Text();
  // The record moves to the new text even when nobody listens, so a later listener hears only
  // later edits.
  std::string before = std::exchange(label->m_reportedText, now);
  Accessibility& accessibility = Screen().Accessibility();
  if (now == before || !accessibility.Listening()) return;
  // A label has no caret: an edit in a run of equal characters is placed at its end.
  TextEdit edit = SmallestTextEdit(before, now, Utf8CharCount(now));
  // The removed characters are sliced from the old text at the edit's character offset. Example:
  // "cat" to "cut" gives offset 1, one character removed ("a") and one inserted.
  accessibility.Raise(
      {.Kind = AccessibleEventKind::TextChanged,
       .Source = label->shared_from_this(),
       .Offset = edit.Offset,
       .Removed = edit.Removed,
       .Inserted = edit.Inserted,
       .RemovedText = CharacterSlice(before, edit.Offset, edit.Offset + edit.Removed)});
}

// A link has a single action, "jump", which runs the open function.
LinkAccessible::LinkAccessible(TControl& control, StaticTextAccess text,
                               std::function<std::string()> address, std::function<void()> open)
    : LabelAccessible(control, AccessibleRole::Link, std::move(text),
                      {{"jump", std::move(open), {}, "Opens the link"}}),
      m_address(std::move(address)) {}

AccessibleTextAttributes TextAttributesOf(const TFont& font, TColor background) {
  AccessibleTextAttributes attributes;
  attributes.FamilyName = font.Name();
  // A font given by its cell height (a negative Size) is a little smaller
  // than that height in points; the height is the nearest the font knows.
  attributes.SizePoints = std::abs(font.Size());
  // Bold maps to weight 700 and everything else to 400.
  attributes.Weight = font.Style().Has(TFontStyle::fsBold) ? 700 : 400;
  attributes.Italic = font.Style().Has(TFontStyle::fsItalic);
  attributes.Underline = font.Style().Has(TFontStyle::fsUnderline);
  attributes.StrikeThrough = font.Style().Has(TFontStyle::fsStrikeOut);
  attributes.Foreground = ColorToRGB(font.Color());
  attributes.Background = ColorToRGB(background);
  return attributes;
}

TextEdit SmallestTextEdit(std::string_view before, std::string_view after, int caret) {
  // Texts are compared by character, not by byte, so offsets and counts are in characters.
  std::vector<std::size_t> startsBefore = Utf8CharStarts(before);
  std::vector<std::size_t> startsAfter = Utf8CharStarts(after);
  auto character = [](std::string_view text, const std::vector<std::size_t>& starts, int i) {
    auto k = static_cast<std::size_t>(i);
    return text.substr(starts[k], starts[k + 1] - starts[k]);
  };
  int countBefore = static_cast<int>(startsBefore.size()) - 1;
  int countAfter = static_cast<int>(startsAfter.size()) - 1;
  // The common prefix and the common suffix are measured independently, so together they may cover
  // the shorter text more than once.
  int shorter = std::min(countBefore, countAfter);
  int prefix = 0;
  while (prefix < shorter &&
         character(before, startsBefore, prefix) == character(after, startsAfter, prefix))
    ++prefix;
  int suffix = 0;
  while (suffix < shorter && character(before, startsBefore, countBefore - 1 - suffix) ==
                                 character(after, startsAfter, countAfter - 1 - suffix))
    ++suffix;
  int grown = countAfter - countBefore;
  // Example of the ambiguous case: "aa" to "aaa" has prefix 2 and suffix 2, so first = 2 - 2 = 0.
  // A caret of 3 gives place clamp(3 - 1, 0, 2) = 2, an insertion after both a's, while a caret of
  // 1 gives place 0.
  if (grown != 0 && prefix + suffix >= shorter) {
    // A pure insertion or deletion: every place from the first one the
    // common end allows to the last one the common start allows gives the
    // same text, so the caret picks among them.
    int count = std::abs(grown);
    int first = shorter - suffix;
    // For an insertion, the caret sits after the inserted text, so it is moved back by the count;
    // for a deletion, it sits where the text went.
    int place = std::clamp(grown > 0 ? caret - count : caret, first, prefix);
    return grown > 0 ? TextEdit{place, 0, count} : TextEdit{place, count, 0};
  }
  // Otherwise the suffix is cut so it does not overlap the prefix; "abc" to "axc" gives offset 1,
  // one removed and one inserted.
  suffix = std::min(suffix, shorter - prefix);
  return {prefix, countBefore - prefix - suffix, countAfter - prefix - suffix};
}

// ---- TextFieldAccessible

TextFieldAccessible::TextFieldAccessible(TWinControl& control, TextFieldAccess access)
    : ControlAccessible(control), m_access(std::move(access)) {
  // Seeded with the current state, so the first Report only tells what changed after construction.
  m_reported = {Buffer().Text(), Buffer().Caret(), {Buffer().SelStart(), Buffer().SelEnd()}};
}

void TextFieldAccessible::ReportChanges(TControl& control) {
  if (control.Destroying()) return;
  auto* field = dynamic_cast<TextFieldAccessible*>(control.ExistingAccessible().get());
  // Only an accessible object that exists and is not defunct is told.
  if (field && !field->Defunct()) field->Report();
}

// The record is kept while nobody listens too, so that the first report to
// a new listener tells only what changed since.
void TextFieldAccessible::Report() {
  Accessibility& accessibility = Screen().Accessibility();
  const EditBuffer& buffer = Buffer();
  Reported now{buffer.Text(), buffer.Caret(), {buffer.SelStart(), buffer.SelEnd()}};
  Reported before = std::exchange(m_reported, now);
  if (!accessibility.Listening()) return;
  AccessiblePtr self = shared_from_this();
  // Events go out in the order text, selection, caret, so a listener handling the caret event can
  // already read the new text.
  if (now.Text != before.Text) {
    // The caret settles ambiguous edits in runs of equal characters; the removed text goes through
    // Shown, so a password field reports only marks.
    TextEdit edit = SmallestTextEdit(before.Text, now.Text, now.Caret);
    accessibility.Raise(
        {.Kind = AccessibleEventKind::TextChanged,
         .Source = self,
         .Offset = edit.Offset,
         .Removed = edit.Removed,
         .Inserted = edit.Inserted,
         .RemovedText = Shown(before.Text, edit.Offset, edit.Offset + edit.Removed)});
  }
  // A selection that was empty and still is has not changed, wherever it is.
  bool hadSelection = before.Selection.first != before.Selection.second;
  bool hasSelection = now.Selection.first != now.Selection.second;
  if (now.Selection != before.Selection && (hadSelection || hasSelection))
    accessibility.Raise({.Kind = AccessibleEventKind::TextSelectionChanged, .Source = self});
  if (now.Caret != before.Caret) {
    accessibility.Raise(
        {.Kind = AccessibleEventKind::CaretMoved, .Source = self, .Offset = now.Caret});
  }
}

std::string TextFieldAccessible::Shown(const std::string& text, int start, int end) const {
  // One mark per removed character, so a password's length is exposed but not its content.
  if (IsPassword()) return std::string(static_cast<std::size_t>(end - start), kPasswordMark);
  return CharacterSlice(text, start, end);
}

AccessibleRole TextFieldAccessible::GetRole() const {
  return IsPassword() ? AccessibleRole::PasswordText : AccessibleRole::Text;
}

AccessibleStateSet TextFieldAccessible::GetStates() const {
  AccessibleStateSet states = ControlAccessible::GetStates();
  // A field without a ReadOnly function is always editable.
  bool readOnly = m_access.ReadOnly && m_access.ReadOnly();
  states.Set(AccessibleState::Editable, !readOnly).Set(AccessibleState::ReadOnly, readOnly);
  states.Set(AccessibleState::SingleLine).Set(AccessibleState::SelectableText);
  states.Set(AccessibleState::Focusable);
  return states;
}

bool TextFieldAccessible::CanEdit() const {
  // Editing needs a live, enabled, writable field; reading and selecting only need it live.
  return !Defunct() && ControlEnabled() && !(m_access.ReadOnly && m_access.ReadOnly());
}

int TextFieldAccessible::Clamp(int offset) const {
  return std::clamp(offset, 0, Buffer().Length());
}

int TextFieldAccessible::CharacterCount() const {
  return Defunct() ? 0 : Buffer().Length();
}

std::string TextFieldAccessible::GetText(int start, int end) const {
  if (Defunct()) return {};
  int from = Clamp(start);
  // A negative end means the end of the text; an empty or inverted range gives an empty string.
  int to = end < 0 ? Buffer().Length() : Clamp(end);
  if (to <= from) return {};
  if (IsPassword()) return std::string(static_cast<std::size_t>(to - from), kPasswordMark);
  return Buffer().Slice(from, to);
}

int TextFieldAccessible::CaretOffset() const {
  // -1 tells that a defunct field has no caret.
  return Defunct() ? -1 : Buffer().Caret();
}

bool TextFieldAccessible::SetCaretOffset(int offset) {
  if (Defunct()) return false;
  int at = Clamp(offset);
  // Moving the caret collapses the selection to an empty one at the clamped offset.
  m_access.Select(at, at);
  return true;
}

std::pair<int, int> TextFieldAccessible::Selection() const {
  if (Defunct()) return {0, 0};
  return {Buffer().SelStart(), Buffer().SelEnd()};
}

bool TextFieldAccessible::SetSelection(int start, int end) {
  if (Defunct()) return false;
  m_access.Select(Clamp(start), end < 0 ? Buffer().Length() : Clamp(end));
  return true;
}

TRect TextFieldAccessible::CharacterExtents(int offset) const {
  // Only offsets of existing characters have a rectangle; the one the access function returns is
  // relative to the client area.
  if (Defunct() || !m_access.CharacterRect || offset < 0 || offset >= Buffer().Length()) return {};
  TRect r = m_access.CharacterRect(offset);
  TPoint origin = Subject().ClientToScreen({0, 0});
  return r.Offset(origin);
}

bool TextFieldAccessible::SetTextContents(const std::string& text) {
  if (!CanEdit()) return false;
  m_access.SetText(text);
  return true;
}

bool TextFieldAccessible::InsertText(int position, const std::string& text) {
  if (!CanEdit()) return false;
  int at = Clamp(position);
  m_access.Replace(at, at, text);
  return true;
}

bool TextFieldAccessible::DeleteText(int start, int end) {
  if (!CanEdit()) return false;
  int from = Clamp(start);
  int to = end < 0 ? Buffer().Length() : Clamp(end);
  // An empty or inverted range succeeds without touching the text.
  if (to <= from) return true;
  m_access.Replace(from, to, {});
  return true;
}

std::pair<int, int> TextFieldAccessible::Range(int start, int end) const {
  return ClampedRange(start, end, Buffer().Length());
}

std::optional<AccessibleTextAttributes> TextFieldAccessible::Attributes() const {
  if (Defunct() || !m_access.Attributes) return std::nullopt;
  AccessibleTextAttributes attributes = m_access.Attributes();
  attributes.Editable = !(m_access.ReadOnly && m_access.ReadOnly());
  return attributes;
}

bool TextFieldAccessible::CopyText(int start, int end) {
  // Copying is refused for password fields, without a window system, and for an empty range.
  if (Defunct() || IsPassword() || !WindowSystemExists()) return false;
  auto [from, to] = Range(start, end);
  if (from == to) return false;
  WindowSystem().SetClipboardUtf8(Buffer().Slice(from, to));
  return true;
}

bool TextFieldAccessible::CutText(int start, int end) {
  // CopyText applies its checks and puts the text on the clipboard before the same clamped range
  // is cut.
  if (!CanEdit() || !CopyText(start, end)) return false;
  auto [from, to] = Range(start, end);
  m_access.Replace(from, to, {});
  return true;
}

bool TextFieldAccessible::PasteText(int position) {
  if (!CanEdit() || !WindowSystemExists() || !WindowSystem().HasClipboardText()) return false;
  // As the user's paste: the first line only, within the field's limit.
  const std::string clipboard = WindowSystem().GetClipboardUtf8();
  const std::string text(FirstLine(clipboard));
  if (text.empty()) return false;
  std::string before = Buffer().Text();
  int at = Clamp(position);
  m_access.Replace(at, at, text);
  // Succeeds only when the text changed, since the field's limit can drop the whole pasted line.
  return Buffer().Text() != before;
}

// ---- PageTabListAccessible

PageTabListAccessible::PageTabListAccessible(TPageControl& control,
                                             std::function<void(int)> activate)
    : ControlAccessible(control), m_activate(std::move(activate)) {}

TPageControl& PageTabListAccessible::Pages() const {
  return static_cast<TPageControl&>(Subject());
}

std::string PageTabListAccessible::GetName() const {
  TTabSheet* page = Pages().ActivePage();
  // The list is named after the active page's caption without its & marks, and it is unnamed when
  // no page is active or the active page's tab is hidden.
  return page && page->TabVisible() ? StripHotkey(page->Caption()) : std::string();
}

std::vector<TControl*> PageTabListAccessible::ChildControls() const {
  std::vector<TControl*> tabs;
  // One child per visible tab, in tab order, so a child index is a tab index, as SelectedChild and
  // IsChildSelected rely on.
  for (int i = 0; i < Pages().TabCount(); ++i) tabs.push_back(Pages().PageForTab(i));
  return tabs;
}

bool PageTabListAccessible::ActivateTab(int tab) {
  // A tab is refused when it is out of range, when the control is disabled or when its page is
  // disabled, the same cases in which a mouse click does nothing.
  if (Defunct() || tab < 0 || tab >= Pages().TabCount() || !ControlEnabled()) return false;
  if (!Pages().PageForTab(tab)->Enabled()) return false;
  m_activate(tab);
  return true;
}

int PageTabListAccessible::SelectedChildCount() const {
  // At most one tab is selected.
  return !Defunct() && Pages().TabIndex() >= 0 ? 1 : 0;
}

AccessiblePtr PageTabListAccessible::SelectedChild(int n) {
  if (n != 0 || SelectedChildCount() == 0) return nullptr;
  return Child(Pages().TabIndex());
}

bool PageTabListAccessible::IsChildSelected(int childIndex) const {
  return !Defunct() && childIndex >= 0 && childIndex == Pages().TabIndex();
}

// ---- PageTabAccessible

PageTabAccessible::PageTabAccessible(TTabSheet& sheet) : ControlAccessible(sheet) {}

TTabSheet& PageTabAccessible::Sheet() const {
  return static_cast<TTabSheet&>(Subject());
}

AccessibleStateSet PageTabAccessible::GetStates() const {
  AccessibleStateSet states = ControlAccessible::GetStates();
  TPageControl* pages = Sheet().PageControl();
  bool tabShown = pages && Sheet().TabVisible();
  // A tab is showing only while it is visible in a control and the tab list itself is showing.
  bool listShowing = tabShown && pages->GetAccessible()->States().Has(AccessibleState::Showing);
  states.Set(AccessibleState::Visible, tabShown).Set(AccessibleState::Showing, listShowing);
  states.Set(AccessibleState::Selectable, tabShown);
  // Selected follows the active page; focus stays with the list, so a tab never reports focusable
  // or focused.
  states.Set(AccessibleState::Selected, tabShown && pages->ActivePage() == &Sheet());
  states.Set(AccessibleState::Focusable, false).Set(AccessibleState::Focused, false);
  return states;
}

TRect PageTabAccessible::GetExtents() const {
  TPageControl* pages = Sheet().PageControl();
  // A hidden tab or a detached sheet has no extents; the tab rectangle comes from ItemRect in
  // client coordinates.
  if (!pages || Sheet().TabIndex() < 0) return {};
  TRect tab = pages->ItemRect(Sheet().TabIndex());
  return tab.Offset(pages->ClientToScreen({0, 0}));
}

bool PageTabAccessible::DoActionAt(int) {
  TPageControl* pages = Sheet().PageControl();
  if (!pages) return false;
  auto* list = dynamic_cast<PageTabListAccessible*>(pages->GetAccessible().get());
  // Every action index activates through the list, so the same checks apply; a hidden tab passes
  // -1 and is refused.
  return list && list->ActivateTab(Sheet().TabIndex());
}

}  // namespace kx
