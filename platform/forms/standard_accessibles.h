#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control_accessible.h"
#include "platform/gfx/forward.h"

namespace kx {

class EditBuffer;

// One thing a user can do to a control, as assistive technology offers it.
struct AccessibleAction {
  std::string Name;  // "click", "toggle", "activate" …
  std::function<void()> Run;
  std::string KeyBinding;   // the key that does the same; empty for none
  std::string Description;  // what it does ("Clicks the button")
};

// A control whose object differs from the base in its role, a few states and
// its actions: labels, images, buttons, check boxes, links. The actions run
// only while the control is enabled and showing. What the window definition
// says of the control's action (TControl::DescribeAccessibleAction) comes
// before what its kind says of the first action.
class SimpleControlAccessible : public ControlAccessible {
 public:
  // Adds the control's own states to those of the base.
  using StatesFunction = std::function<void(AccessibleStateSet&)>;
  SimpleControlAccessible(TControl& control, AccessibleRole role,
                          std::vector<AccessibleAction> actions = {},
                          StatesFunction states = nullptr);

 protected:
  AccessibleRole GetRole() const override { return m_role; }
  AccessibleStateSet GetStates() const override;
  int GetActionCount() const override { return static_cast<int>(m_actions.size()); }
  std::string GetActionName(int index) const override;
  std::string GetActionDescription(int index) const override;
  std::string GetActionKeyBinding(int index) const override;
  bool DoActionAt(int index) override;

 private:
  AccessibleRole m_role;
  std::vector<AccessibleAction> m_actions;
  StatesFunction m_states;
};

// What something that shows text without letting it be edited (a label, a
// link, a message) lets its object read; it fills it in with its own members.
struct StaticTextAccess {
  // The text as shown (accelerator marks removed where they are drawn as
  // underlines).
  std::function<std::string()> Text;
  // The font and background the text is drawn with; nullptr: not known.
  std::function<AccessibleTextAttributes()> Attributes;
  // Where each character of Text is drawn, in the client coordinates of
  // what draws it (an empty rectangle: not drawn); nullptr: not known.
  std::function<std::vector<TRect>()> CharacterRects;
};

// Read-only text over what something shows: no caret, no selection. The
// object that has it says whether it can still be read and where the
// coordinates of its characters lie on the screen.
class StaticText : public AccessibleText {
 public:
  explicit StaticText(StaticTextAccess access) : m_access(std::move(access)) {}

  int CharacterCount() const override;
  std::string GetText(int start, int end) const override;
  int CaretOffset() const override { return -1; }
  bool SetCaretOffset(int) override { return false; }
  std::pair<int, int> Selection() const override { return {0, 0}; }
  bool SetSelection(int, int) override { return false; }
  TRect CharacterExtents(int offset) const override;
  std::optional<AccessibleTextAttributes> Attributes() const override;

 protected:
  // False once the object is defunct: the functions given are not called again.
  virtual bool TextReadable() const = 0;
  // The screen point of the client coordinates that CharacterRects answers in.
  virtual TPoint TextOrigin() const = 0;
  const StaticTextAccess& Access() const { return m_access; }

 private:
  StaticTextAccess m_access;
};

// A label: read-only text over what the control shows.
class LabelAccessible : public SimpleControlAccessible, public StaticText {
 public:
  LabelAccessible(TControl& control, AccessibleRole role, StaticTextAccess access,
                  std::vector<AccessibleAction> actions = {});

  // Tells the observers how the label's text changed since the last report
  // (the smallest edit, as for a field); nothing when it did not.
  static void ReportTextChanged(TControl& control);

 protected:
  AccessibleText* TextInterface() override { return this; }
  bool TextReadable() const override { return !Defunct(); }
  TPoint TextOrigin() const override;

 private:
  std::string m_reportedText;
};

// A link: a label whose click opens an address, which it names as its description.
class LinkAccessible : public LabelAccessible {
 public:
  LinkAccessible(TControl& control, StaticTextAccess text, std::function<std::string()> address,
                 std::function<void()> open);
  std::string Address() const { return Defunct() ? std::string() : m_address(); }

 protected:
  std::string GetDescription() const override { return m_address(); }
  std::optional<std::string> GetLinkAddress() const override { return m_address(); }

 private:
  std::function<std::string()> m_address;
};

// The attributes of text drawn in font on background (system colours allowed).
AccessibleTextAttributes TextAttributesOf(const TFont& font, TColor background);

// The smallest replacement that turns one text into another, in characters:
// at Offset, Removed characters gave way to Inserted ones.
struct TextEdit {
  int Offset = 0;
  int Removed = 0;
  int Inserted = 0;
  friend bool operator==(const TextEdit&, const TextEdit&) = default;
};
// Where a run of equal characters leaves the place of an insertion or a
// deletion open (typing "a" into "aa"), the caret after the edit decides it.
TextEdit SmallestTextEdit(std::string_view before, std::string_view after, int caret);

// What a single-line text field lets its object reach; the control fills it in
// with its own members.
struct TextFieldAccess {
  std::function<const EditBuffer&()> Buffer;
  // Sets the whole text as the program's setter does (change handling included).
  std::function<void(const std::string&)> SetText;
  // Replaces the characters [start, end) with text as typing over a selection does.
  std::function<void(int start, int end, const std::string&)> Replace;
  // Selects [start, end), the caret at end.
  std::function<void(int start, int end)> Select;
  // The client rectangle of the character at a position.
  std::function<TRect(int)> CharacterRect;
  std::function<bool()> ReadOnly;
  // Password text: the characters are shown as marks and never exposed.
  std::function<bool()> Password;
  // The font and background the text is drawn with; nullptr: not known.
  std::function<AccessibleTextAttributes()> Attributes;
};

// A single-line text field: text (or password text), editable text, caret and
// selection over the field's EditBuffer.
class TextFieldAccessible : public ControlAccessible,
                            public AccessibleText,
                            public AccessibleEditableText {
 public:
  TextFieldAccessible(TWinControl& control, TextFieldAccess access);

  // Tells the observers what changed in the field's text, selection and
  // caret since the last report, in the order readers expect: the edit (its
  // deletion, then its insertion), the selection, then the caret. The
  // control calls it after every change of its buffer; a report that finds
  // nothing changed says nothing, so calling it twice is harmless.
  static void ReportChanges(TControl& control);

  int CharacterCount() const override;
  std::string GetText(int start, int end) const override;
  int CaretOffset() const override;
  bool SetCaretOffset(int offset) override;
  std::pair<int, int> Selection() const override;
  bool SetSelection(int start, int end) override;
  TRect CharacterExtents(int offset) const override;
  std::optional<AccessibleTextAttributes> Attributes() const override;

  bool SetTextContents(const std::string& text) override;
  bool InsertText(int position, const std::string& text) override;
  bool DeleteText(int start, int end) override;
  bool CopyText(int start, int end) override;
  bool CutText(int start, int end) override;
  bool PasteText(int position) override;

 protected:
  AccessibleRole GetRole() const override;
  AccessibleStateSet GetStates() const override;
  AccessibleText* TextInterface() override { return this; }
  AccessibleEditableText* EditableTextInterface() override { return this; }

 private:
  const EditBuffer& Buffer() const { return m_access.Buffer(); }
  bool CanEdit() const;
  bool IsPassword() const { return m_access.Password && m_access.Password(); }
  int Clamp(int offset) const;
  // [start, end) clamped to the text; end < 0 runs to the end.
  std::pair<int, int> Range(int start, int end) const;
  // Marks for password text, else the characters themselves.
  std::string Shown(const std::string& text, int start, int end) const;
  void Report();

  // What the last report told (the text itself, for what a deletion removed).
  struct Reported {
    std::string Text;
    int Caret = 0;
    std::pair<int, int> Selection;
  };
  TextFieldAccess m_access;
  Reported m_reported;
};

// A page control: a page tab list whose children are its visible tabs and
// whose selection is the active tab. It is named by the active page's tab, as
// a notebook's tab list is read on the desktop ("About page tab list"): the
// control's own caption is nothing a user sees, and the name tells where the
// list stands.
class PageTabListAccessible : public ControlAccessible, public AccessibleSelection {
 public:
  // activate: chooses a tab as the user does (a click on it).
  PageTabListAccessible(TPageControl& control, std::function<void(int tab)> activate);
  // Activates the tab as the user does; false for a tab that is not there.
  bool ActivateTab(int tab);

  int SelectedChildCount() const override;
  AccessiblePtr SelectedChild(int n) override;
  bool IsChildSelected(int childIndex) const override;
  bool SelectChild(int childIndex) override { return ActivateTab(childIndex); }
  bool DeselectChild(int) override { return false; }

 protected:
  AccessibleRole GetRole() const override { return AccessibleRole::PageTabList; }
  std::string GetName() const override;
  std::vector<TControl*> ChildControls() const override;
  AccessibleSelection* SelectionInterface() override { return this; }

 private:
  TPageControl& Pages() const;
  std::function<void(int)> m_activate;
};

// A tab sheet: a page tab named by its caption, at its tab's place, selected
// while active, with the page's controls as its children.
class PageTabAccessible : public ControlAccessible {
 public:
  explicit PageTabAccessible(TTabSheet& sheet);

 protected:
  AccessibleRole GetRole() const override { return AccessibleRole::PageTab; }
  AccessibleStateSet GetStates() const override;
  TRect GetExtents() const override;
  int GetActionCount() const override { return 1; }
  std::string GetActionName(int) const override { return "activate"; }
  std::string GetActionDescription(int) const override { return "Shows the page"; }
  bool DoActionAt(int index) override;

 private:
  TTabSheet& Sheet() const;
};

}  // namespace kx
