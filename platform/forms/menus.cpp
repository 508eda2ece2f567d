/*
 * Menu items form a tree: each item links to its parent and owns its children, which Clear
 * deletes. The root item belongs to a TMenu, which hands out command numbers as items join its
 * tree and finds items by command or shortcut with a depth-first walk. ShortCut packs a key and
 * its modifiers, ShortCutToText and TextToShortCut convert to and from display text, and
 * ShortCutToAccelerator writes the desktop's accelerator form. GetHotkey, StripHotkey and
 * StripHotkeyRects read the "&" marks in captions.
 */
#include "platform/forms/menus.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/base/strings.h"
#include "platform/forms/image_list.h"

namespace kx {

namespace {

struct KeyNameEntry {
  std::uint16_t key;
  const char* name;
};

constexpr std::array<KeyNameEntry, 15> kKeyNames{{
    {VK_BACK, "BkSp"},
    {VK_TAB, "Tab"},
    {VK_ESCAPE, "Esc"},
    {VK_RETURN, "Enter"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},
}};

// Keys in the table use its names, digits and capital letters name themselves, and function keys
// become "F1" to "F12". Any other key has no name, and callers then produce no text.
std::string KeyName(std::uint16_t key) {
  for (const KeyNameEntry& k : kKeyNames) {
    if (k.key == key) return k.name;
  }
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return std::string(1, static_cast<char>(key));
  if (key >= VK_F1 && key <= VK_F12) return "F" + std::to_string(key - VK_F1 + 1);
  return {};
}

// The desktop's names of the keys whose name differs from ours (its key symbols).
constexpr std::array<KeyNameEntry, 15> kAcceleratorKeyNames{{
    {VK_BACK, "BackSpace"},
    {VK_TAB, "Tab"},
    {VK_ESCAPE, "Escape"},
    {VK_RETURN, "Return"},
    {VK_SPACE, "space"},
    {VK_PRIOR, "Page_Up"},
    {VK_NEXT, "Page_Down"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Insert"},
    {VK_DELETE, "Delete"},
}};

constexpr std::array<std::pair<TShortCut, const char*>, 3> kAcceleratorModifiers{{
    {scShift, "<Shift>"},
    {scCtrl, "<Control>"},
    {scAlt, "<Alt>"},
}};

constexpr std::array<std::pair<TShortCut, const char*>, 3> kModifiers{{
    {scShift, "Shift+"},
    {scCtrl, "Ctrl+"},
    {scAlt, "Alt+"},
}};

}  // namespace

TShortCut ShortCut(std::uint16_t key, TShiftState shift) {
  // The low byte is the key and the modifier flags sit above it, so any bits of a key above 0xFF
  // are lost.
  TShortCut result = key & 0xFF;
  if (shift & ssShift) result |= scShift;
  if (shift & ssCtrl) result |= scCtrl;
  if (shift & ssAlt) result |= scAlt;
  return result;
}

std::string ShortCutToText(TShortCut shortCut) {
  std::string name = KeyName(shortCut & 0xFF);
  // A key with no name gives empty text even when modifiers are set.
  if (name.empty()) return {};
  std::string text;
  // Modifiers always come out in the order Shift, Ctrl, Alt: Ctrl and Shift with S give
  // "Shift+Ctrl+S".
  for (const auto& [flag, prefix] : kModifiers) {
    if (shortCut & flag) text += prefix;
  }
  return text + name;
}

std::string ShortCutToAccelerator(TShortCut shortCut) {
  const std::uint16_t key = shortCut & 0xFF;
  std::string name = KeyName(key);
  if (name.empty()) return {};
  for (const KeyNameEntry& k : kAcceleratorKeyNames) {
    // KeyName first rejects unnamed keys and supplies digits and function keys as they are. Keys
    // in the table then take the desktop's symbol, so VK_PRIOR's "PgUp" becomes "Page_Up".
    if (k.key == key) name = k.name;
  }
  // Letters are named by their lower-case key symbol.
  if (key >= 'A' && key <= 'Z') name = std::string(1, static_cast<char>(key - 'A' + 'a'));
  std::string text;
  for (const auto& [flag, prefix] : kAcceleratorModifiers) {
    if (shortCut & flag) text += prefix;
  }
  return text + name;
}

// Modifier prefixes are peeled off in any order, each pass trying all three, until none matches. A
// prefix is taken only when something follows it, so "Shift+" alone stays as the key name and
// gives scNone.
TShortCut TextToShortCut(const std::string& text) {
  TShortCut modifiers = 0;
  std::string rest = text;
  for (bool found = true; found;) {
    found = false;
    for (const auto& [flag, prefix] : kModifiers) {
      std::string p = prefix;
      if (rest.size() > p.size() && rest.compare(0, p.size(), p) == 0) {
        modifiers |= flag;
        rest.erase(0, p.size());
        found = true;
      }
    }
  }
  // The key is found by naming every code from 1 to 255 and comparing, so matching is exact and
  // case-sensitive: "Ctrl+s" gives scNone.
  for (std::uint16_t key = 1; key < 0x100; ++key) {
    if (KeyName(key) == rest) return static_cast<TShortCut>(modifiers | key);
  }
  return scNone;
}

char GetHotkey(const std::string& caption) {
  // A "&&" pair is a literal ampersand and is skipped. The first single "&" gives the character
  // after it, and a trailing "&" gives 0. For example, "Save && &Exit" gives 'E'.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1];
  }
  return 0;
}

bool IsAccel(char key, const std::string& caption) {
  char hot = GetHotkey(caption);
  return hot != 0 && std::toupper(static_cast<unsigned char>(hot)) ==
                         std::toupper(static_cast<unsigned char>(key));
}

std::string StripHotkey(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Each "&" drops out and keeps the character after it, so "&&" leaves one "&" and "&File"
    // gives "File". A final "&" is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

std::vector<TRect> StripHotkeyRects(const std::string& caption, const std::vector<TRect>& rects) {
  // This works per UTF-8 character, with count treating the last entry of starts as the end
  // offset. Characters beyond the end of rects get empty rectangles.
  std::vector<std::size_t> starts = Utf8CharStarts(caption);
  const std::size_t count = starts.size() - 1;
  auto rectOf = [&rects](std::size_t i) { return i < rects.size() ? rects[i] : TRect{}; };
  std::vector<TRect> out;
  for (std::size_t i = 0; i < count; ++i) {
    // As StripHotkey: a mark gives way to the character after it.
    if (caption[starts[i]] == '&' && i + 1 < count) ++i;
    out.push_back(rectOf(i));
  }
  return out;
}

// Hidden items are dropped, then leading separators, runs of separators and a trailing separator,
// so a separator only ever stands between two shown items.
std::vector<TMenuItem*> ReduceLines(const std::vector<TMenuItem*>& items) {
  std::vector<TMenuItem*> out;
  for (TMenuItem* item : items) {
    if (!item->Visible) continue;
    if (item->IsLine() && (out.empty() || out.back()->IsLine())) continue;
    out.push_back(item);
  }
  while (!out.empty() && out.back()->IsLine()) out.pop_back();
  return out;
}

// ---- TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  // The item detaches from its parent first, so the parent never keeps a pointer to it.
  if (m_parent) m_parent->Remove(this);
  Clear();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(m_items.begin(), m_items.end(), item);
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void TMenuItem::Add(TMenuItem* item) {
  Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  // Null and self-insertion are ignored. An item that already has a parent, even this one, is
  // moved rather than shared.
  if (!item || item == this) return;
  if (item->m_parent) item->m_parent->Remove(item);
  // Out-of-range indexes are clamped, so index -1 puts the item first and any large index appends
  // it.
  index = std::clamp(index, 0, Count());
  m_items.insert(m_items.begin() + index, item);
  item->m_parent = this;
  // Items that join a tree already under a menu get command numbers, and so do their children. A
  // detached subtree gets its numbers when it is later inserted under one.
  if (TMenu* menu = GetParentMenu()) item->AssignCommands(*menu);
}

void TMenuItem::Remove(TMenuItem* item) {
  int index = IndexOf(item);
  if (index >= 0) Delete(index);
}

void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  TMenuItem* item = m_items[static_cast<std::size_t>(index)];
  m_items.erase(m_items.begin() + index);
  item->m_parent = nullptr;
}

// Each deleted child's destructor calls Remove on this item, which shrinks m_items, so the loop
// ends. Children are deleted last to first.
void TMenuItem::Clear() {
  while (!m_items.empty()) delete m_items.back();  // each removes itself
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->m_parent) root = root->m_parent;
  // Only the root item has m_menu set, by TMenu's constructor, so a tree that is not under a menu
  // gives nullptr.
  return root->m_menu;
}

void TMenuItem::AssignCommands(TMenu& menu) {
  // An item keeps its command number once given, so moving it within one menu does not renumber
  // it.
  if (m_command == 0) m_command = menu.NextCommand();
  for (TMenuItem* child : m_items) child->AssignCommands(menu);
}

std::vector<TMenuItem*> TMenuItem::ShownItems() const {
  TMenu* menu = GetParentMenu();
  // Without automatic reduction, separators show exactly as placed and only hidden items are left
  // out.
  if (menu && menu->AutoLineReduction == TMenuAutoFlag::maAutomatic) return ReduceLines(m_items);
  std::vector<TMenuItem*> out;
  for (TMenuItem* item : m_items) {
    if (item->Visible) out.push_back(item);
  }
  return out;
}

void TMenuItem::Click() {
  if (Enabled && OnClick) OnClick(this);
}

// ---- TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), m_items(std::make_unique<TMenuItem>(nullptr)) {
  // This marks the item as the root, so GetParentMenu from any item below it finds this menu.
  m_items->m_menu = this;
}

TMenu::~TMenu() = default;

void TMenu::SetImages(TCustomImageList* images) {
  m_images = images;
  // The menu asks to be told when the image list goes away; Notification then clears the pointer.
  if (images) images->FreeNotification(this);
}

void TMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == m_images) m_images = nullptr;
}

TMenuItem* TMenu::FindItemByCommand(UINT command) const {
  std::vector<TMenuItem*> pending{m_items.get()};
  while (!pending.empty()) {
    TMenuItem* item = pending.back();
    pending.pop_back();
    // The root item is never returned, since it is not a command of its own.
    if (item->Command() == command && item != m_items.get()) return item;
    pending.insert(pending.end(), item->m_items.begin(), item->m_items.end());
  }
  return nullptr;
}

bool TMenu::DispatchCommand(UINT command) {
  // Command 0 never matches, because it marks an item that has no number yet.
  TMenuItem* item = command ? FindItemByCommand(command) : nullptr;
  if (!item) return false;
  item->Click();
  return true;
}

bool TMenu::IsShortCut(TShortCut shortCut) {
  if (shortCut == scNone) return false;
  std::vector<TMenuItem*> pending{m_items.get()};
  while (!pending.empty()) {
    TMenuItem* item = pending.back();
    pending.pop_back();
    // A hidden or disabled item is skipped together with its whole subtree, so a shortcut under a
    // hidden submenu does not fire.
    if (item != m_items.get() && !(item->Visible && item->Enabled)) continue;
    if (item->ShortCut == shortCut && item != m_items.get()) {
      item->Click();
      return true;
    }
    // Children are pushed in reverse so they pop in order, which makes the search depth-first in
    // menu order; with duplicate shortcuts, the first match wins.
    pending.insert(pending.end(), item->m_items.rbegin(), item->m_items.rend());
  }
  return false;
}

// ---- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

}  // namespace kx
