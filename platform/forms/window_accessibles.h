#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/accessibility.h"
#include "platform/forms/accessible.h"
#include "platform/forms/forward.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/window/window_system.h"

namespace kx {

// A top-level window of the window system that is no form (a message box, a
// popup, a hint): named by its window text, placed at its window rectangle,
// with the parts it draws as its children. Its parent is the application.
class WindowAccessible : public Accessible {
 public:
  WindowAccessible(HWND window, AccessibleRole role, AccessibleStateSet ownStates = {});
  // Adds a part drawn in the window; parts come in the order added.
  void AddPart(AccessiblePtr part) { m_parts.push_back(std::move(part)); }
  HWND Window() const { return m_window; }

 protected:
  AccessibleRole GetRole() const override { return m_role; }
  std::string GetName() const override;
  AccessibleStateSet GetStates() const override;
  TRect GetExtents() const override;
  AccessiblePtr GetParent() const override;
  int GetChildCount() const override { return static_cast<int>(m_parts.size()); }
  AccessiblePtr GetChild(int index) override { return m_parts[static_cast<std::size_t>(index)]; }
  void Detached() override;

 private:
  HWND m_window;
  AccessibleRole m_role;
  AccessibleStateSet m_ownStates;
  std::vector<AccessiblePtr> m_parts;
};

// A part a window draws: a text, a button, a menu item. Everything it answers
// comes from the functions it is given, asked afresh each time.
class WindowPartAccessible : public Accessible {
 public:
  struct Description {
    AccessibleRole Role = AccessibleRole::Label;
    std::function<std::string()> Name = {};
    std::function<AccessibleStateSet()> States = {};
    // Screen coordinates.
    std::function<TRect()> Extents = {};
    // The action's name and what it does (nothing: no action).
    std::string ActionName = {};
    std::function<bool()> Action = {};
    std::string KeyBinding = {};
    std::string ActionDescription = {};
  };
  WindowPartAccessible(const std::shared_ptr<WindowAccessible>& window, Description description);

 protected:
  AccessibleRole GetRole() const override { return m_description.Role; }
  std::string GetName() const override { return m_description.Name(); }
  AccessibleStateSet GetStates() const override;
  TRect GetExtents() const override { return m_description.Extents(); }
  AccessiblePtr GetParent() const override { return m_window.lock(); }
  int GetActionCount() const override { return m_description.Action ? 1 : 0; }
  std::string GetActionName(int) const override { return m_description.ActionName; }
  std::string GetActionDescription(int) const override { return m_description.ActionDescription; }
  std::string GetActionKeyBinding(int) const override { return m_description.KeyBinding; }
  bool DoActionAt(int) override { return m_description.Action(); }

 private:
  std::weak_ptr<WindowAccessible> m_window;
  Description m_description;
};

// A text a window draws (a message box's message): a part with read-only
// text, its characters placed in the window's client area.
class WindowTextAccessible : public WindowPartAccessible, public StaticText {
 public:
  WindowTextAccessible(const std::shared_ptr<WindowAccessible>& window, Description description,
                       StaticTextAccess text);

 protected:
  AccessibleText* TextInterface() override { return this; }
  bool TextReadable() const override { return !Defunct(); }
  TPoint TextOrigin() const override;

 private:
  HWND m_window;
};

// The screen rectangle of a child window of the window system.
TRect WindowScreenRect(HWND window);

// What an open popup menu lets its object reach of its shown items.
struct PopupMenuAccess {
  std::function<int()> Count = {};
  std::function<const TMenuItem&(int)> Item = {};
  // The item's rectangle in the popup's client area; empty while scrolled out.
  std::function<TRect(int)> ItemRect = {};
  // Whether the item is the highlighted one.
  std::function<bool(int)> Highlighted = {};
  // Moves the highlight to the item as the arrow keys do (nothing else happens).
  std::function<void(int)> Highlight = {};
  // Chooses the item as a click does: its command runs or its submenu opens.
  std::function<void(int)> Choose = {};
};

// An open popup menu for assistive technology, from when its window is shown
// until it closes: a popup menu whose parts are its items (menu items, check
// menu items, separators), named by their captions, with their shortcuts as
// key bindings and a click action on the enabled ones; its selection is the
// highlighted item.
//
// The menu holds the reader's activation and focus while it is open
// (Accessibility::MenuOpened): when it opens, the window the reader was in is
// deactivated and the menu activated; the highlighted item is selected and
// focused as the highlight moves; when it closes, the window and the control
// that have the activation and the focus again are told so, as on the
// desktop's own menus.
class AccessiblePopupMenu {
 public:
  // window is the popup's window, shown; the access functions live as long as this.
  AccessiblePopupMenu(HWND window, PopupMenuAccess access);
  ~AccessiblePopupMenu();
  AccessiblePopupMenu(const AccessiblePopupMenu&) = delete;
  AccessiblePopupMenu& operator=(const AccessiblePopupMenu&) = delete;
  // Tells the observers where the highlight is now, if it moved since the last
  // call; the popup calls it after every change of its highlight.
  void HighlightChanged();

 private:
  PopupMenuAccess m_access;
  std::optional<AccessibleWindowRegistration> m_registration;
  int m_reported = -1;  // the highlighted item the observers know of
};

// A hint window's object: a tool tip named by its window text, with the text
// it shows as read-only text.
AccessiblePtr MakeToolTipAccessible(HWND window, StaticTextAccess text);

}  // namespace kx
