#include "platform/forms/standard_accessibles.h"

#include <algorithm>
#include <utility>

#include "platform/forms/edit_buffer.h"
#include "platform/forms/forms.h"
#include "platform/forms/page_control.h"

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
  if (m_states) m_states(states);
  return states;
}

std::string SimpleControlAccessible::GetActionName(int index) const {
  return m_actions[static_cast<std::size_t>(index)].Name;
}

std::string SimpleControlAccessible::GetActionKeyBinding(int index) const {
  return m_actions[static_cast<std::size_t>(index)].KeyBinding;
}

bool SimpleControlAccessible::DoActionAt(int index) {
  if (!ControlEnabled() || !ControlShowing()) return false;
  m_actions[static_cast<std::size_t>(index)].Run();
  return true;
}

LinkAccessible::LinkAccessible(TControl& control, std::function<std::string()> address,
                               std::function<void()> open)
    : SimpleControlAccessible(control, AccessibleRole::Link, {{"jump", std::move(open), {}}}),
      m_address(std::move(address)) {}

// ---- TextFieldAccessible

TextFieldAccessible::TextFieldAccessible(TWinControl& control, TextFieldAccess access)
    : ControlAccessible(control), m_access(std::move(access)) {
  m_reportedLength = Buffer().Length();
}

void TextFieldAccessible::ReportTextChanged(TControl& control) {
  Accessibility& accessibility = Screen().Accessibility();
  if (control.Destroying() || !accessibility.Listening()) return;
  const AccessiblePtr& object = control.ExistingAccessible();
  auto* field = dynamic_cast<TextFieldAccessible*>(object.get());
  if (!field || field->Defunct()) return;
  int removed = std::exchange(field->m_reportedLength, field->Buffer().Length());
  accessibility.Raise({.Kind = AccessibleEventKind::TextChanged,
                       .Source = object,
                       .Offset = 0,
                       .Removed = removed,
                       .Inserted = field->m_reportedLength});
}

void TextFieldAccessible::ReportCaretMoved(TControl& control) {
  Accessibility& accessibility = Screen().Accessibility();
  if (control.Destroying() || !accessibility.Listening()) return;
  const AccessiblePtr& object = control.ExistingAccessible();
  auto* field = dynamic_cast<TextFieldAccessible*>(object.get());
  if (!field || field->Defunct()) return;
  accessibility.Raise({.Kind = AccessibleEventKind::CaretMoved,
                       .Source = object,
                       .Offset = field->Buffer().Caret()});
}

AccessibleRole TextFieldAccessible::GetRole() const {
  return IsPassword() ? AccessibleRole::PasswordText : AccessibleRole::Text;
}

AccessibleStateSet TextFieldAccessible::GetStates() const {
  AccessibleStateSet states = ControlAccessible::GetStates();
  bool readOnly = m_access.ReadOnly && m_access.ReadOnly();
  states.Set(AccessibleState::Editable, !readOnly).Set(AccessibleState::ReadOnly, readOnly);
  states.Set(AccessibleState::SingleLine).Set(AccessibleState::SelectableText);
  states.Set(AccessibleState::Focusable);
  return states;
}

bool TextFieldAccessible::CanEdit() const {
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
  int to = end < 0 ? Buffer().Length() : Clamp(end);
  if (to <= from) return {};
  if (IsPassword()) return std::string(static_cast<std::size_t>(to - from), kPasswordMark);
  return Buffer().Slice(from, to);
}

int TextFieldAccessible::CaretOffset() const {
  return Defunct() ? -1 : Buffer().Caret();
}

bool TextFieldAccessible::SetCaretOffset(int offset) {
  if (Defunct()) return false;
  int at = Clamp(offset);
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
  if (to <= from) return true;
  m_access.Replace(from, to, {});
  return true;
}

// ---- PageTabListAccessible

PageTabListAccessible::PageTabListAccessible(TPageControl& control,
                                             std::function<void(int)> activate)
    : ControlAccessible(control), m_activate(std::move(activate)) {}

TPageControl& PageTabListAccessible::Pages() const {
  return static_cast<TPageControl&>(Subject());
}

std::vector<TControl*> PageTabListAccessible::ChildControls() const {
  std::vector<TControl*> tabs;
  for (int i = 0; i < Pages().TabCount(); ++i) tabs.push_back(Pages().PageForTab(i));
  return tabs;
}

bool PageTabListAccessible::ActivateTab(int tab) {
  if (Defunct() || tab < 0 || tab >= Pages().TabCount() || !ControlEnabled()) return false;
  if (!Pages().PageForTab(tab)->Enabled()) return false;
  m_activate(tab);
  return true;
}

int PageTabListAccessible::SelectedChildCount() const {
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
  bool listShowing = tabShown && pages->GetAccessible()->States().Has(AccessibleState::Showing);
  states.Set(AccessibleState::Visible, tabShown).Set(AccessibleState::Showing, listShowing);
  states.Set(AccessibleState::Selectable, tabShown);
  states.Set(AccessibleState::Selected, tabShown && pages->ActivePage() == &Sheet());
  states.Set(AccessibleState::Focusable, false).Set(AccessibleState::Focused, false);
  return states;
}

TRect PageTabAccessible::GetExtents() const {
  TPageControl* pages = Sheet().PageControl();
  if (!pages || Sheet().TabIndex() < 0) return {};
  TRect tab = pages->ItemRect(Sheet().TabIndex());
  return tab.Offset(pages->ClientToScreen({0, 0}));
}

bool PageTabAccessible::DoActionAt(int) {
  TPageControl* pages = Sheet().PageControl();
  if (!pages) return false;
  auto* list = dynamic_cast<PageTabListAccessible*>(pages->GetAccessible().get());
  return list && list->ActivateTab(Sheet().TabIndex());
}

}  // namespace kx
