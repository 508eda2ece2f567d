/*
 * Implements the edit text model. Every change of text goes through Store, which rebuilds the
 * table of character start offsets that turns character positions into byte offsets. SetText and
 * ReplaceSelection apply CharCase before storing, and ReplaceSelection also trims to MaxLength and
 * takes an undo snapshot. The deletions set the anchor one character off the caret and reuse
 * ReplaceSelection with empty text, so they share its limits and undo. Undo swaps the current
 * snapshot with the saved one.
 */
#include "platform/forms/edit_buffer.h"

#include <algorithm>
#include <utility>

#include "platform/base/strings.h"

namespace kx {

std::string ApplyCharCase(const std::string& text, TEditCharCase charCase) {
  if (charCase == TEditCharCase::ecNormal) return text;
  return charCase == TEditCharCase::ecUpperCase ? UpperCaseUtf8(text) : LowerCaseUtf8(text);
}

// m_starts must be rebuilt with every change of m_text, because Length, ByteOffset and Slice all
// read it.
void EditBuffer::Store(std::string text) {
  m_text = std::move(text);
  m_starts = Utf8CharStarts(m_text);
}

void EditBuffer::SetText(const std::string& text) {
  Store(ApplyCharCase(text, CharCase));
  m_anchor = m_caret = 0;
  m_hasUndo = false;
  m_typing = false;
}

int EditBuffer::Clamp(int position) const {
  return std::clamp(position, 0, Length());
}

std::size_t EditBuffer::ByteOffset(int position) const {
  // m_starts holds Length()+1 entries, so the clamped end position maps to the byte size of the
  // text.
  return m_starts[static_cast<std::size_t>(Clamp(position))];
}

std::string EditBuffer::Slice(int start, int end) const {
  std::size_t from = ByteOffset(start);
  std::size_t to = ByteOffset(end);
  // A reversed range such as Slice(5, 2) gives an empty string rather than a negative length.
  return to > from ? m_text.substr(from, to - from) : std::string();
}

void EditBuffer::SetSel(int start, int end) {
  // A negative start means 0 and a negative end means the end of the text, which is how
  // SelectAll's SetSel(0, -1) works.
  m_anchor = start < 0 ? 0 : Clamp(start);
  m_caret = end < 0 ? Length() : Clamp(end);
  m_typing = false;
}

void EditBuffer::MoveCaret(int position, bool extend) {
  m_caret = Clamp(position);
  if (!extend) m_anchor = m_caret;
  m_typing = false;
}

bool EditBuffer::IsBlankAt(int position) const {
  char c = m_text[ByteOffset(position)];
  return c == ' ' || c == '\t';
}

// In "ab  cd" from 4 the blanks are skipped back to 2, then "ab" back to 0.
int EditBuffer::WordLeft(int position) const {
  int p = Clamp(position);
  while (p > 0 && IsBlankAt(p - 1)) --p;
  while (p > 0 && !IsBlankAt(p - 1)) --p;
  return p;
}

// In "ab  cd" from 0 the word "ab" is skipped to 2, then the blanks to 4.
int EditBuffer::WordRight(int position) const {
  int p = Clamp(position);
  int n = Length();
  while (p < n && !IsBlankAt(p)) ++p;
  while (p < n && IsBlankAt(p)) ++p;
  return p;
}

int EditBuffer::WordStart(int position) const {
  int p = Clamp(position);
  while (p > 0 && !IsBlankAt(p - 1)) --p;
  return p;
}

void EditBuffer::SelectWord(int position) {
  int start = WordStart(position);
  // In "ab  cd" at 1 this selects 0 to 4, so the trailing blanks are included.
  SetSel(start, WordRight(start));
}

void EditBuffer::Remember(bool typing) {
  // Consecutive one-character typing keeps the first snapshot, so one Undo removes the whole typed
  // run; a caret move clears m_typing and starts a new group.
  if (!(typing && m_typing && m_hasUndo)) {
    m_undo = {m_text, m_anchor, m_caret};
    m_hasUndo = true;
  }
  m_typing = typing;
}

bool EditBuffer::Fits(std::string_view text) const {
  if (MaxLength <= 0) return true;
  // For example, MaxLength 5 with 4 characters and 1 selected: inserting 2 gives 4-1+2 = 5, which
  // fits.
  return Length() - SelLength() + Utf8CharCount(text) <= MaxLength;
}

bool EditBuffer::ReplaceSelection(std::string_view text) {
  std::string insert = ApplyCharCase(std::string(text), CharCase);
  int start = SelStart();
  int removed = SelLength();
  if (MaxLength > 0) {
    // For example, MaxLength 5, Length 4 and nothing selected leave room 1; "xyz" is cut to
    // starts[1], keeping only "x".
    int room = std::max(0, MaxLength - (Length() - removed));
    std::vector<std::size_t> starts = Utf8CharStarts(insert);
    if (static_cast<int>(starts.size()) - 1 > room)
      insert.resize(starts[static_cast<std::size_t>(room)]);
  }
  // If nothing is selected and nothing is left to insert, no undo snapshot is taken.
  if (removed == 0 && insert.empty()) return false;
  int inserted = Utf8CharCount(insert);
  // Only a one-character insert with no selection counts as typing, so a paste or an overwrite
  // ends a typing group.
  bool typing = removed == 0 && inserted == 1;
  Remember(typing);
  std::string next = m_text;
  std::size_t from = ByteOffset(start);
  // The byte offsets are taken from the old text before Store rebuilds the table.
  next.replace(from, ByteOffset(start + removed) - from, insert);
  Store(std::move(next));
  m_anchor = m_caret = Clamp(start + inserted);
  return true;
}

bool EditBuffer::DeleteForward() {
  if (SelLength() > 0) return DeleteSelection();
  if (m_caret >= Length()) return false;
  // With no selection the anchor equals the caret, so moving it one past makes ReplaceSelection
  // delete that one character.
  m_anchor = m_caret + 1;
  return ReplaceSelection({});
}

bool EditBuffer::DeleteBackward() {
  if (SelLength() > 0) return DeleteSelection();
  if (m_caret <= 0) return false;
  m_anchor = m_caret - 1;
  return ReplaceSelection({});
}

bool EditBuffer::Undo() {
  if (!m_hasUndo) return false;
  Snapshot current{m_text, m_anchor, m_caret};
  Store(std::move(m_undo.text));
  m_anchor = Clamp(m_undo.anchor);
  m_caret = Clamp(m_undo.caret);
  // The current state becomes the saved one, so a second Undo restores the change.
  m_undo = std::move(current);
  m_typing = false;
  return true;
}

}  // namespace kx
