#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/geometry.h"

namespace kx {

// What an object is to assistive technology. The values mirror the roles of
// the desktop's accessibility protocol; RoleName gives the protocol's name.
enum class AccessibleRole : std::uint8_t {
  Unknown,
  Application,
  Frame,
  Dialog,
  Alert,
  Window,
  Panel,
  Filler,
  PushButton,
  CheckBox,
  RadioButton,
  PageTabList,
  PageTab,
  Label,
  Text,
  PasswordText,
  Link,
  Image,
  Table,
  TableCell,
  ColumnHeader,
  Menu,
  PopupMenu,
  MenuItem,
  CheckMenuItem,
  Separator,
  ToolTip,
  ScrollBar,
};

// "push button", "page tab list", "table cell" …: the protocol's role names.
const char* RoleName(AccessibleRole role);

// One state an object may be in; a state set holds the ones that are true.
enum class AccessibleState : std::uint8_t {
  Active,      // the window that has the keyboard, or a menu item under the highlight
  Checkable,   // can be checked (check box, check menu item)
  Checked,     // is checked
  Defunct,     // the thing it described is gone; nothing else holds
  Editable,    // its text can be changed
  Enabled,     // answers input
  Sensitive,   // answers input (reported together with Enabled)
  Focusable,   // can take the keyboard focus
  Focused,     // has the keyboard focus
  Showing,     // visible and on a shown window, so it can be on the screen
  Visible,     // not hidden itself (its window may still be hidden)
  Selectable,  // a child of a container with a selection
  Selected,    // is selected in its container
  MultiLine,
  SingleLine,
  Modal,               // a window that holds the input of its owner
  Resizable,           // a window the user can resize
  Iconified,           // a minimized window
  Pressed,             // a button held down
  ReadOnly,            // text that can be read but not edited
  SelectableText,      // text whose selection can be set
  ManagesDescendants,  // children are made on request (a table's cells): watch
                       // active-descendant events instead of focus on the children
  HasPopup,            // opens a menu
  HasToolTip,          // shows a hint (a tool tip) when the mouse rests on it
  Horizontal,
  Vertical,
  Transient,  // made on request, not kept (a table cell)
  Count_      // the number of states; not a state
};

class AccessibleStateSet {
 public:
  AccessibleStateSet() = default;
  AccessibleStateSet(std::initializer_list<AccessibleState> states) {
    for (AccessibleState s : states) Set(s);
  }
  bool Has(AccessibleState s) const { return m_bits.test(Index(s)); }
  AccessibleStateSet& Set(AccessibleState s, bool on = true) {
    m_bits.set(Index(s), on);
    return *this;
  }
  bool Empty() const { return m_bits.none(); }
  friend bool operator==(const AccessibleStateSet&, const AccessibleStateSet&) = default;

 private:
  static std::size_t Index(AccessibleState s) { return static_cast<std::size_t>(s); }
  std::bitset<static_cast<std::size_t>(AccessibleState::Count_)> m_bits;
};

class Accessible;
using AccessiblePtr = std::shared_ptr<Accessible>;

enum class AccessibleRelationType : std::uint8_t {
  LabelledBy,  // the targets are the labels that name this object
  LabelFor,    // this object is a label naming the targets
};

struct AccessibleRelation {
  AccessibleRelationType Type;
  std::vector<AccessiblePtr> Targets;
};

// How an object's text looks. The text has one look throughout, so this is
// both its default set and the set of every run.
struct AccessibleTextAttributes {
  std::string FamilyName;  // the font's name
  int SizePoints = 0;
  int Weight = 400;  // 400 regular, 700 bold
  bool Italic = false;
  bool Underline = false;
  bool StrikeThrough = false;
  TColor Foreground = clBlack;  // RGB, no system colours
  TColor Background = clWhite;  // RGB, no system colours
  bool Editable = false;
  bool Invisible = false;
};

// Text of an object, read in characters (code points of the UTF-8 text).
// Offsets outside the text are clamped; a range with end < 0 runs to the end.
class AccessibleText {
 public:
  virtual ~AccessibleText() = default;
  // The number of characters.
  virtual int CharacterCount() const = 0;
  // The characters [start, end) as UTF-8. Password text answers its marks
  // (one per character), never the characters themselves.
  virtual std::string GetText(int start, int end) const = 0;
  // Where the caret is, 0 … CharacterCount; -1 when the object shows no caret.
  virtual int CaretOffset() const = 0;
  // Moves the caret (and clears the selection); false when it cannot.
  virtual bool SetCaretOffset(int offset) = 0;
  // The selected characters as [first, second); equal values when nothing is selected.
  virtual std::pair<int, int> Selection() const = 0;
  // Selects [start, end); false when the object has no selectable text.
  virtual bool SetSelection(int start, int end) = 0;
  // The screen rectangle of the character at offset; empty when not known.
  virtual TRect CharacterExtents(int offset) const = 0;
  // How the text looks; nullopt when the object does not know.
  virtual std::optional<AccessibleTextAttributes> Attributes() const { return std::nullopt; }
};

// Text the user may change; the change runs the control's own change handling,
// as typing would.
class AccessibleEditableText {
 public:
  virtual ~AccessibleEditableText() = default;
  // Replaces the whole text; false when the object is read-only or disabled.
  virtual bool SetTextContents(const std::string& text) = 0;
  // Inserts text before the character at position.
  virtual bool InsertText(int position, const std::string& text) = 0;
  // Deletes the characters [start, end).
  virtual bool DeleteText(int start, int end) = 0;
  // The clipboard is the program's, as the user's keys use it. Copy puts the
  // characters [start, end) there; cut then deletes them; paste inserts its
  // text before position as the user's paste does. False when refused: an
  // empty range or clipboard, password text (whose characters never leave
  // it), a read-only or disabled object (cut, paste), nothing that fits.
  virtual bool CopyText(int start, int end) {
    (void)start;
    (void)end;
    return false;
  }
  virtual bool CutText(int start, int end) {
    (void)start;
    (void)end;
    return false;
  }
  virtual bool PasteText(int position) {
    (void)position;
    return false;
  }
};

// A number in a range.
class AccessibleValue {
 public:
  virtual ~AccessibleValue() = default;
  virtual double Minimum() const = 0;
  virtual double Maximum() const = 0;
  virtual double Current() const = 0;
  // False when the value cannot be set.
  virtual bool SetCurrent(double value) = 0;
};

// Rows and columns of cells. The table's children are its column headers
// (child index 0 … ColumnCount-1) followed by its cells row by row, so the
// cell (row, col) is child ColumnCount + row * ColumnCount + col. Cells are
// made on request and not kept by the table beyond their use.
class AccessibleTable {
 public:
  virtual ~AccessibleTable() = default;
  // The data rows (header rows not counted).
  virtual int RowCount() const = 0;
  // The visible columns, in display order.
  virtual int ColumnCount() const = 0;
  // The cell at (row, col), or nullptr outside the table.
  virtual AccessiblePtr CellAt(int row, int col) = 0;
  // The header of a column (role ColumnHeader), or nullptr outside the table.
  virtual AccessiblePtr ColumnHeader(int col) = 0;
  // The caption of a column's header; empty outside the table.
  virtual std::string ColumnName(int col) const = 0;
  // The selected rows in ascending order.
  virtual std::vector<int> SelectedRows() const = 0;
  virtual bool IsRowSelected(int row) const = 0;
  // Selects the row as a click on it would (the row becomes the only one
  // selected, and scrolls into view); false outside the table.
  virtual bool SelectRow(int row) = 0;
  // The child index of a cell, and back; -1 outside the table or for a header.
  int ChildIndexOfCell(int row, int col) const;
  int RowOfChild(int childIndex) const;
  int ColumnOfChild(int childIndex) const;
};

// A cell of a table: where it is and which table it belongs to.
class AccessibleTableCell {
 public:
  virtual ~AccessibleTableCell() = default;
  virtual int Row() const = 0;
  virtual int Column() const = 0;
  virtual AccessiblePtr Table() const = 0;
};

// The selected children of a container, by child index.
class AccessibleSelection {
 public:
  virtual ~AccessibleSelection() = default;
  virtual int SelectedChildCount() const = 0;
  // The n-th selected child (0 … SelectedChildCount-1), or nullptr.
  virtual AccessiblePtr SelectedChild(int n) = 0;
  virtual bool IsChildSelected(int childIndex) const = 0;
  // Selects the child as the user would; false when it cannot be selected.
  virtual bool SelectChild(int childIndex) = 0;
  // Removes the child from the selection; false when the container cannot have
  // nothing selected there.
  virtual bool DeselectChild(int childIndex) = 0;
};

// One object of the accessible tree: a window, a control, a part a control
// draws (a caption button, a tab, a table cell, a menu item).
//
// Objects are made on request and shared. A control's object lives as long as
// anyone holds it; when the control goes, the object becomes defunct: it keeps
// answering, with the Defunct state, no name, no children, no actions and no
// interfaces, and never touches the control again. Identity is the pointer: the
// same control, caption button or menu item answers the same object while it
// lives. A table cell is made when asked for and is the same object only while
// someone holds it.
//
// Everything runs on the GUI thread. The interface pointers (GetText(),
// GetTable() …) belong to the object: ask for them each time, do not keep them.
class Accessible : public std::enable_shared_from_this<Accessible> {
 public:
  Accessible() = default;
  virtual ~Accessible() = default;
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  bool Defunct() const { return m_defunct; }
  // Marks the object defunct; it is called when the thing described goes.
  void Detach();

  AccessibleRole Role() const { return m_defunct ? AccessibleRole::Unknown : GetRole(); }
  std::string Name() const { return m_defunct ? std::string() : GetName(); }
  std::string Description() const { return m_defunct ? std::string() : GetDescription(); }
  AccessibleStateSet States() const;
  TRect Extents() const { return m_defunct ? TRect{} : GetExtents(); }

  AccessiblePtr Parent() const { return m_defunct ? nullptr : GetParent(); }
  int ChildCount() const { return m_defunct ? 0 : GetChildCount(); }
  // The child at index (0 … ChildCount-1), or nullptr outside.
  AccessiblePtr Child(int index);
  // This object's index among its parent's children; -1 without a parent.
  int IndexInParent() const { return m_defunct ? -1 : GetIndexInParent(); }
  // The deepest showing descendant at a screen point, this object when none of
  // its children is there, nullptr when the point is outside.
  AccessiblePtr AccessibleAt(TPoint screen);

  int ActionCount() const { return m_defunct ? 0 : GetActionCount(); }
  // "click", "press", "toggle", "activate", "select" …; empty outside the range.
  std::string ActionName(int index) const;
  // What the action does, in a few words a reader can speak ("Log in",
  // "Closes the window"); empty outside the range or when nothing is known.
  std::string ActionDescription(int index) const;
  // The key a user presses to do the same, in the desktop's accelerator
  // notation ("Return", "<Alt>F4", "<Control>c"); empty when there is none.
  std::string ActionKeyBinding(int index) const;
  // Does the action as the user would; false outside the range or when the
  // object cannot act now (disabled, hidden).
  bool DoAction(int index);

  std::vector<AccessibleRelation> Relations() const;
  // Gives the object the keyboard focus as a click on it would; false when it
  // cannot take the focus now.
  bool GrabFocus() { return !m_defunct && TakeFocus(); }

  AccessibleText* GetText() { return m_defunct ? nullptr : TextInterface(); }
  AccessibleEditableText* GetEditableText() {
    return m_defunct ? nullptr : EditableTextInterface();
  }
  AccessibleValue* GetValue() { return m_defunct ? nullptr : ValueInterface(); }
  AccessibleTable* GetTable() { return m_defunct ? nullptr : TableInterface(); }
  AccessibleTableCell* GetTableCell() { return m_defunct ? nullptr : TableCellInterface(); }
  AccessibleSelection* GetSelection() { return m_defunct ? nullptr : SelectionInterface(); }
  // The address an object links to, when it is a link.
  std::optional<std::string> LinkAddress() const {
    return m_defunct ? std::nullopt : GetLinkAddress();
  }

 protected:
  // The contracts below hold for a live object only: the public functions
  // above answer for a defunct one without calling them.

  virtual AccessibleRole GetRole() const = 0;
  // The object's own text: a control's caption, a label's text, a column's caption.
  virtual std::string GetName() const = 0;
  // A longer description (a hint); empty when there is none.
  virtual std::string GetDescription() const { return {}; }
  // The states that hold now; Defunct is added by States().
  virtual AccessibleStateSet GetStates() const = 0;
  // The object's rectangle in screen coordinates of the window system (before
  // a backend's presentation scale); empty when it is not on the screen.
  virtual TRect GetExtents() const = 0;
  // The parent object; nullptr for the application.
  virtual AccessiblePtr GetParent() const = 0;
  // The number of children, answered without making them.
  virtual int GetChildCount() const { return 0; }
  // The child at index, which the caller has checked to be within ChildCount.
  virtual AccessiblePtr GetChild(int index) {
    (void)index;
    return nullptr;
  }
  // The base searches the parent's children for this object; an object that
  // knows its place answers directly.
  virtual int GetIndexInParent() const;
  // The showing child whose extents hold the screen point, or nullptr. The base
  // asks every child, the last first; an object with many children (a table)
  // computes it.
  virtual AccessiblePtr GetChildAt(TPoint screen);
  virtual int GetActionCount() const { return 0; }
  virtual std::string GetActionName(int index) const {
    (void)index;
    return {};
  }
  virtual std::string GetActionDescription(int index) const {
    (void)index;
    return {};
  }
  virtual std::string GetActionKeyBinding(int index) const {
    (void)index;
    return {};
  }
  // Does the action at index, which the caller has checked to be within ActionCount.
  virtual bool DoActionAt(int index) {
    (void)index;
    return false;
  }
  virtual std::vector<AccessibleRelation> GetRelations() const { return {}; }
  virtual bool TakeFocus() { return false; }
  // The interfaces an object has; nullptr where it has none. An object
  // implements them itself and answers this.
  virtual AccessibleText* TextInterface() { return nullptr; }
  virtual AccessibleEditableText* EditableTextInterface() { return nullptr; }
  virtual AccessibleValue* ValueInterface() { return nullptr; }
  virtual AccessibleTable* TableInterface() { return nullptr; }
  virtual AccessibleTableCell* TableCellInterface() { return nullptr; }
  virtual AccessibleSelection* SelectionInterface() { return nullptr; }
  virtual std::optional<std::string> GetLinkAddress() const { return std::nullopt; }
  // Called once when the object becomes defunct, to let go of what it refers to.
  virtual void Detached() {}

 private:
  bool m_defunct = false;
};

}  // namespace kx
