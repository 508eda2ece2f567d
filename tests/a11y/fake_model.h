/*
 * Builds a small in-memory accessible tree that the bridge's tests query and change directly.
 * FakeObject answers every Accessible getter from public fields the test fills in, holds its
 * children strongly and its parent only weakly, so a parent link goes null once the parent is
 * gone. FakeField layers text, editing and a private clipboard over one std::string and masks
 * password text. FakeTable keeps no cells: each request makes a new FakeCell or FakeHeader and
 * cellsMade counts the cells, so a test can check that a huge table was never walked.
 * FakeApplication wires the usual fixture of root, frame and five controls with fixed screen
 * extents.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/accessible.h"

namespace kx::test {

// A small accessible tree for the bridge's tests: plain objects with what the
// test gives them, a text field, and a table that makes its cells on request
// and counts them.
class FakeObject : public Accessible {
 public:
  // Role and name are fixed here; everything else a test may set through the public fields below.
  FakeObject(AccessibleRole role, std::string name) : m_role(role), m_name(std::move(name)) {}

  // Every new object starts with these four states, so cells and headers made on request count as
  // enabled and showing unless a test changes them.
  AccessibleStateSet states{AccessibleState::Enabled, AccessibleState::Sensitive,
                            AccessibleState::Showing, AccessibleState::Visible};
  // Screen coordinates. Left as the default empty rectangle for cells and headers, which never set
  // it, so those report an empty box.
  TRect extents;
  std::vector<AccessiblePtr> children;
  std::vector<std::string> actions;
  std::vector<std::string> actionDescriptions;  // by action; missing ones are empty
  std::vector<std::string> actionKeys;          // by action; missing ones are empty
  std::vector<AccessibleRelation> relations;
  // Left empty, the object is no link; the server's Hyperlink answers depend on it being set.
  std::optional<std::string> linkAddress;
  // Counts DoActionAt calls whatever the index; deciding which indices are valid is left to the
  // caller.
  int actionsDone = 0;

  // Uses shared_from_this, so this object must already be owned by a shared_ptr. The child gets a
  // weak link back, and adding one child twice lists it twice.
  void Add(const std::shared_ptr<FakeObject>& child) {
    child->m_parent = shared_from_this();
    children.push_back(child);
  }
  void SetParent(const AccessiblePtr& parent) { m_parent = parent; }

 protected:
  AccessibleRole GetRole() const override { return m_role; }
  std::string GetName() const override { return m_name; }
  AccessibleStateSet GetStates() const override { return states; }
  TRect GetExtents() const override { return extents; }
  AccessiblePtr GetParent() const override { return m_parent.lock(); }
  int GetChildCount() const override { return static_cast<int>(children.size()); }
  // No bounds check: callers must keep index in [0, GetChildCount()).
  AccessiblePtr GetChild(int index) override { return children[static_cast<std::size_t>(index)]; }
  int GetActionCount() const override { return static_cast<int>(actions.size()); }
  std::string GetActionName(int index) const override {
    return actions[static_cast<std::size_t>(index)];
  }
  std::string GetActionDescription(int index) const override {
    return At(actionDescriptions, index);
  }
  std::string GetActionKeyBinding(int index) const override { return At(actionKeys, index); }
  // Always reports success and ignores which action was asked for.
  bool DoActionAt(int) override {
    ++actionsDone;
    return true;
  }
  std::vector<AccessibleRelation> GetRelations() const override { return relations; }
  std::optional<std::string> GetLinkAddress() const override { return linkAddress; }

 private:
  // A negative index turns into a huge size_t, so it also falls through to the empty string, as
  // any index past the list does.
  static std::string At(const std::vector<std::string>& list, int index) {
    return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                         : std::string();
  }
  AccessibleRole m_role;
  std::string m_name;
  std::weak_ptr<Accessible> m_parent;
};

// A field whose characters are one byte each (the tests use ASCII).
class FakeField : public FakeObject, public AccessibleText, public AccessibleEditableText {
 public:
  FakeField(AccessibleRole role, std::string name) : FakeObject(role, std::move(name)) {}
  std::string text;
  int caret = 0;

  // Counts bytes, which equals characters only for the ASCII the tests use.
  int CharacterCount() const override { return static_cast<int>(text.size()); }
  std::string GetText(int start, int end) const override {
    int n = CharacterCount();
    // An end of -1 or past the text means the end of the text: "secret" asked for (0, -1) gives
    // end 6.
    if (end < 0 || end > n) end = n;
    // Clamps start into [0, end], so a start past the end yields an empty string instead of
    // throwing.
    start = std::max(0, std::min(start, end));
    std::string shown =
        text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    // Masks after slicing, so the length is kept: "secret" comes back as "******".
    if (Role() == AccessibleRole::PasswordText) shown.assign(shown.size(), '*');
    return shown;
  }
  int CaretOffset() const override { return caret; }
  // Takes any offset unchecked.
  bool SetCaretOffset(int offset) override {
    caret = offset;
    return true;
  }
  // There is never a selection, only an empty range at the caret; SetSelection below refuses every
  // request.
  std::pair<int, int> Selection() const override { return {caret, caret}; }
  bool SetSelection(int, int) override { return false; }
  TRect CharacterExtents(int offset) const override {
    // Every character is a 7×14 box laid left to right from the field's left edge: login at (160,
    // 90) puts offset 2 at (174, 90, 7, 14).
    return TRect::FromSize(extents.Left + 7 * offset, extents.Top, 7, 14);
  }
  bool SetTextContents(const std::string& t) override {
    text = t;
    return true;
  }
  bool InsertText(int position, const std::string& t) override {
    // No bounds check; a position past the text makes std::string throw std::out_of_range, so
    // callers keep positions within the text.
    text.insert(static_cast<std::size_t>(position), t);
    return true;
  }
  bool DeleteText(int start, int end) override {
    // start must not pass the text's size; an end past it only erases up to the end.
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    return true;
  }
  std::optional<AccessibleTextAttributes> attributes;
  // Unset means the field does not know its attributes, and the server then answers an empty set.
  std::optional<AccessibleTextAttributes> Attributes() const override { return attributes; }
  // A clipboard of its own; password text refuses to give its characters.
  std::string clipboard;
  bool CopyText(int start, int end) override {
    // Refuses before touching the clipboard, so a refused copy leaves the previous contents.
    if (Role() == AccessibleRole::PasswordText) return false;
    clipboard = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    return true;
  }
  bool CutText(int start, int end) override {
    // Short-circuits: when the copy is refused, nothing is deleted. On "hello world", (5, 11)
    // leaves "hello" and puts " world" on the clipboard.
    return CopyText(start, end) && DeleteText(start, end);
  }
  bool PasteText(int position) override {
    // An empty clipboard makes pasting fail without changing the text.
    return !clipboard.empty() && InsertText(position, clipboard);
  }

 protected:
  // Returning this is what makes the field offer the Text and EditableText interfaces.
  AccessibleText* TextInterface() override { return this; }
  AccessibleEditableText* EditableTextInterface() override { return this; }
};

class FakeTable : public FakeObject, public AccessibleTable {
 public:
  FakeTable(int rows, int columns)
      : FakeObject(AccessibleRole::Table, "matches"), m_rows(rows), m_columns(columns) {
    // Marks the table as one whose descendants come and go on request.
    states.Set(AccessibleState::ManagesDescendants);
  }
  // Incremented by every cell CellAt makes, including through GetChild, never by headers.
  int cellsMade = 0;
  // One selected row at a time, row 0 at first.
  int selectedRow = 0;

  int RowCount() const override { return m_rows; }
  int ColumnCount() const override { return m_columns; }
  AccessiblePtr CellAt(int row, int col) override;
  AccessiblePtr ColumnHeader(int col) override;
  std::string ColumnName(int col) const override {
    // Column headers are named "Column N"; out-of-range columns get an empty name.
    return col >= 0 && col < m_columns ? "Column " + std::to_string(col) : std::string();
  }
  std::vector<int> SelectedRows() const override { return {selectedRow}; }
  bool IsRowSelected(int row) const override { return row == selectedRow; }
  bool SelectRow(int row) override {
    // An out-of-range row is refused and the selection is unchanged.
    if (row < 0 || row >= m_rows) return false;
    selectedRow = row;
    return true;
  }

 protected:
  // One row of headers plus every cell: 10 rows by 4 columns gives 4 + 40 = 44 children.
  int GetChildCount() const override { return m_columns * (m_rows + 1); }
  AccessiblePtr GetChild(int index) override {
    // Indices below the column count are headers; every later index makes a new cell, so listing
    // children costs a cell each.
    if (index < m_columns) return ColumnHeader(index);
    return CellAt(RowOfChild(index), ColumnOfChild(index));
  }
  AccessibleTable* TableInterface() override { return this; }

 private:
  int m_rows;
  int m_columns;
};

class FakeCell : public FakeObject, public AccessibleTableCell {
 public:
  FakeCell(std::shared_ptr<FakeTable> table, int row, int col)
      : FakeObject(AccessibleRole::TableCell, std::to_string(row) + "," + std::to_string(col)),
        m_table(std::move(table)),
        m_row(row),
        m_col(col) {
    // Cells are transient: each one exists only as long as whoever asked for it keeps it.
    states.Set(AccessibleState::Transient);
    SetParent(m_table);
  }
  int Row() const override { return m_row; }
  int Column() const override { return m_col; }
  AccessiblePtr Table() const override { return m_table; }

 protected:
  AccessibleTableCell* TableCellInterface() override { return this; }
  // Asks the table, since the cell's place counts the header row first: in 32 columns, (99999, 31)
  // is child 32 + 99999 * 32 + 31.
  int GetIndexInParent() const override { return m_table->ChildIndexOfCell(m_row, m_col); }

 private:
  std::shared_ptr<FakeTable> m_table;
  int m_row;
  int m_col;
};

inline AccessiblePtr FakeTable::CellAt(int row, int col) {
  // Out-of-range requests return null and are not counted.
  if (row < 0 || row >= m_rows || col < 0 || col >= m_columns) return nullptr;
  ++cellsMade;
  // The downcast holds because this is a FakeTable; the new cell shares ownership of it.
  auto self = std::static_pointer_cast<FakeTable>(shared_from_this());
  return std::make_shared<FakeCell>(self, row, col);
}

// A header made on request, knowing its place among the table's children.
class FakeHeader : public FakeObject {
 public:
  FakeHeader(std::string name, int col)
      : FakeObject(AccessibleRole::ColumnHeader, std::move(name)), m_col(col) {}

 protected:
  // Headers come first among the table's children, so a header's index is its column.
  int GetIndexInParent() const override { return m_col; }

 private:
  int m_col;
};

inline AccessiblePtr FakeTable::ColumnHeader(int col) {
  // Makes a new header on every call, so two calls give two distinct objects with the same name
  // and index.
  if (col < 0 || col >= m_columns) return nullptr;
  auto header = std::make_shared<FakeHeader>(ColumnName(col), col);
  header->SetParent(shared_from_this());
  return header;
}

// The application with a frame holding a label, a text field, a password
// field, a button and a table of the given size.
struct FakeApplication {
  explicit FakeApplication(int rows = 3, int columns = 4);
  std::shared_ptr<FakeObject> root;
  std::shared_ptr<FakeObject> frame;
  std::shared_ptr<FakeObject> label;
  std::shared_ptr<FakeField> login;
  std::shared_ptr<FakeField> password;
  std::shared_ptr<FakeObject> button;
  std::shared_ptr<FakeTable> table;
};

// Root and frame share one name, and the label, login field and button share another; tests tell
// them apart by path, not name.
inline FakeApplication::FakeApplication(int rows, int columns)
    : root(std::make_shared<FakeObject>(AccessibleRole::Application, "Kestrix")),
      frame(std::make_shared<FakeObject>(AccessibleRole::Frame, "Kestrix")),
      label(std::make_shared<FakeObject>(AccessibleRole::Label, "LOGIN")),
      login(std::make_shared<FakeField>(AccessibleRole::Text, "LOGIN")),
      password(std::make_shared<FakeField>(AccessibleRole::PasswordText, "PASSWORD")),
      button(std::make_shared<FakeObject>(AccessibleRole::PushButton, "LOGIN")),
      table(std::make_shared<FakeTable>(rows, columns)) {
  root->Add(frame);
  // Coordinates are on the screen: login at (160, 90) lies at (60, 40) in the frame, and the
  // button at (300, 150) lies at (200, 100).
  frame->extents = TRect::FromSize(100, 50, 800, 600);
  frame->Add(label);
  frame->Add(login);
  login->extents = TRect::FromSize(160, 90, 120, 20);
  frame->Add(password);
  frame->Add(button);
  // The button is the only object given an action.
  button->actions = {"click"};
  button->extents = TRect::FromSize(300, 150, 80, 24);
  frame->Add(table);
  // Only the login field is labelled: its relation names the label.
  login->relations = {{AccessibleRelationType::LabelledBy, {label}}};
}

}  // namespace kx::test
