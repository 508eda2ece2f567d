/*
 * Skins a form's window frame: the constructor hooks the form's window procedure and shortcut
 * handler, strips the platform's frame styles and makes a skinned system menu owned by the frame.
 * Rebuild turns the records of the current skin data into active objects, applies the enable,
 * visibility and hint rules to them, then lays out, shapes and repaints the frame. A change of
 * border icons swaps in the default command buttons instead. The hover, pressed and menu-opener
 * state points into the object list, so every path that empties the list clears it first. The
 * destructor restores the saved window procedure unless the form itself is being destroyed.
 */
#include "skin/frame/skin_frame.h"

#include <algorithm>
#include <utility>

#include "platform/base/assert.h"
#include "platform/window/api.h"
#include "skin/data/resource_str_data.h"
#include "skin/data/skin_data.h"
#include "skin/frame/frame_accessible.h"
#include "skin/frame/frame_default_buttons.h"
#include "skin/frame/skinned_control.h"
#include "skin/menu/skin_popup_menu.h"

namespace kx {

namespace {

// Style bits of the platform's own frame, which the skinned frame replaces.
constexpr std::uint32_t kFrameStyles = WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_BORDER;

// Visits the control before its children, depth first; each level loops over a local vector filled
// from Controls() before any child is visited.
template <typename Fn>
void WalkControls(TControl& control, Fn&& fn) {
  fn(control);
  if (auto* parent = dynamic_cast<TWinControl*>(&control)) {
    std::vector<TControl*> children = parent->Controls();
    for (TControl* child : children) WalkControls(*child, fn);
  }
}

// Whether a button with this command is disabled by the border icons.
bool DisabledByIcons(TksStdCommand command, TBorderIcons icons) {
  // Maps each command to the border-icon bit it needs. For example, icons biSystemMenu|biMinimize
  // disable maximize, roll-up and tray buttons, but not minimize. Close and cmDefault buttons are
  // never disabled here.
  switch (command) {
    case TksStdCommand::cmMaximize:
      return !(icons & biMaximize);
    case TksStdCommand::cmMinimize:
      return !(icons & biMinimize);
    case TksStdCommand::cmRollUp:
      return !(icons & biRollUp);
    case TksStdCommand::cmMinimizeToTray:
      return !(icons & biMinimizeToTray);
    case TksStdCommand::cmSysMenu:
      return !(icons & biSystemMenu);
    case TksStdCommand::cmClose:
    case TksStdCommand::cmDefault:
      return false;
  }
  // Reached only for a value outside the listed enumerators.
  return false;
}

}  // namespace

// The owner must be a form; the frame reaches it through m_form everywhere, so a non-form owner
// fails the assert.
TksSkinFrame::TksSkinFrame(TComponent* owner) : TComponent(owner) {
  m_form = dynamic_cast<TCustomForm*>(owner);
  KX_ASSERT(m_form && "a skinned window frame belongs to a form");
  m_form->BorderIcons = 0;
  m_form->OnShortCut = [this](TMsg& msg, bool& handled) { ShortCut(msg, handled); };
  m_accessibleParts = std::make_unique<TksFrameAccessibleParts>(*this);
  m_form->SetFrameAccessibleParts(m_accessibleParts.get());
  // The previous procedure is kept so the destructor can put it back.
  m_previousProc = m_form->WindowProc;
  m_form->WindowProc = [this](TMessage& m) { FrameWndProc(m); };
  m_systemMenu = new TksSkinPopupMenu(this);  // owned by the frame
  m_systemMenu->PopupForm = m_form;
  // std::exchange clears the opener before MenuClosed runs, so a held button is told once.
  m_systemMenu->OnMenuClose = [this](TObject*) {
    m_systemMenuOpen = false;
    if (TksActiveSkinObject* opener = std::exchange(m_menuOpener, nullptr)) opener->MenuClosed();
  };
  // With no handle yet, the styles are not changed here.
  if (m_form->HandleAllocated()) {
    RemoveFrameStyles(m_form->Handle());
    RecalculateFrame(m_form->Handle());
  }
}

// The opener is forgotten first so closing the menu does not reach objects about to be freed;
// timers stop before the objects go, as their ticks drive them.
TksSkinFrame::~TksSkinFrame() {
  m_menuOpener = nullptr;
  if (m_menuMode) LeaveMenuMode();
  m_menu.CloseSilently();
  StopTimers();
  m_objects.clear();
  // A form that is being destroyed no longer needs its procedure or handlers restored.
  if (m_form && !m_form->Destroying()) {
    m_form->SetFrameAccessibleParts(nullptr);
    m_form->WindowProc = m_previousProc;
    m_form->OnShortCut = nullptr;
  }
}

void TksSkinFrame::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Only removals matter: each removed component that the frame points to is forgotten.
  if (operation != TOperation::opRemove) return;
  if (component == m_skinData) {
    m_skinData = nullptr;
    // Losing the skin rebuilds the frame as the plain one, unless the frame itself is going away.
    if (!Destroying()) Rebuild();
  }
  if (component == m_menusSkinData) m_menusSkinData = nullptr;
  if (component == m_systemMenu) m_systemMenu = nullptr;
  m_menu.ForgetControl(component);
}

void TksSkinFrame::RemoveFrameStyles(HWND h) {
  // Only the four frame bits are cleared; every other style bit is kept.
  WindowSystem().SetStyle(h, WindowSystem().GetStyle(h) & ~kFrameStyles);
}

HWND TksSkinFrame::Handle() const {
  // nullptr before the form has a handle, which PlatformActive and Rebuild rely on.
  return m_form->HandleAllocated() ? m_form->Handle() : nullptr;
}

HWND TksSkinFrame::MenuWindow() {
  return Handle();
}

void TksSkinFrame::WatchPopupControl(TControl& control) {
  FreeNotification(&control);
}

bool TksSkinFrame::IsToolWindow() const {
  return Form().BorderStyle == TFormBorderStyle::bsToolWindow ||
         Form().BorderStyle == TFormBorderStyle::bsSizeToolWin;
}

// ---- properties

void TksSkinFrame::SetSkinData(TksSkinData* skinData) {
  // The watch on the old skin is dropped before the new one is watched; Rebuild runs even when the
  // same skin is set again.
  if (m_skinData) RemoveFreeNotification(m_skinData);
  m_skinData = skinData;
  if (m_skinData) FreeNotification(m_skinData);
  Rebuild();
}

void TksSkinFrame::SetMenusSkinData(TksSkinData* skinData) {
  if (m_menusSkinData) RemoveFreeNotification(m_menusSkinData);
  m_menusSkinData = skinData;
  if (m_menusSkinData) FreeNotification(m_menusSkinData);
}

TksSkinData* TksSkinFrame::MenuSkinData() const {
  // Menus use the frame's skin unless a separate menu skin is set.
  return m_menusSkinData ? m_menusSkinData : m_skinData;
}

// The skin's objects follow the icons they were made for: new icons put the six
// default command buttons in their place until the next skin change.
void TksSkinFrame::SetBorderIcons(TBorderIcons icons) {
  // The icons are always stored; the objects follow them only while a skin or the non-client area
  // is in use.
  m_borderIcons = icons;
  if (SupportNCArea || m_skinUsable) {
    PutDefaultButtons();
    ApplyButtonRules();
    m_accessibleParts->ReportRebuilt();
  }
  PaintNonClient();
}

TksActiveSkinObject* TksSkinFrame::FindObject(const std::string& idName) const {
  for (const auto& o : m_objects) {
    if (o->IDName == idName) return o.get();
  }
  return nullptr;
}

bool TksSkinFrame::PlatformActive() const {
  HWND h = Handle();
  return h && GetActiveWindow() == h;
}

bool TksSkinFrame::WindowActive() const {
  // Both activity questions go to m_activation with the platform's state: one for input, one for
  // how the frame is drawn.
  return m_activation.TakesInput(PlatformActive());
}

bool TksSkinFrame::ShowsActive() const {
  return m_activation.DrawnActive(PlatformActive());
}

const TBitmap* TksSkinFrame::WindowIcon() const {
  return m_form->Icon.Empty() ? nullptr : &m_form->Icon;
}

std::string TksSkinFrame::CaptionText() const {
  return m_form->Caption();
}

void TksSkinFrame::ObjectEvent(TksObjectEvent event, const std::string& idName) {
  const TksObjectNameEvent* handler = nullptr;
  switch (event) {
    case TksObjectEvent::MouseDown:
      handler = &OnMouseDownEvent;
      break;
    case TksObjectEvent::MouseUp:
      handler = &OnMouseUpEvent;
      break;
    case TksObjectEvent::MouseMove:
      handler = &OnMouseMoveEvent;
      break;
    case TksObjectEvent::MouseEnter:
      handler = &OnMouseEnterEvent;
      break;
    case TksObjectEvent::MouseLeave:
      handler = &OnMouseLeaveEvent;
      break;
  }
  // An unassigned handler leaves the event unreported.
  if (handler && *handler) (*handler)(this, idName);
}

void TksSkinFrame::ReleaseGroup(int groupIndex, const TksActiveSkinObject& except) {
  for (auto& o : m_objects) {
    // Every other object is told, and each one checks the group index itself.
    if (o.get() != &except) o->ReleaseInGroup(groupIndex);
  }
}

// ---- rebuilding

void TksSkinFrame::Rebuild() {
  // A skin counts only when it is set and not empty; otherwise the window region is dropped and
  // the plain frame's borders come back.
  m_skinUsable = m_skinData && !m_skinData->Empty();
  ClearObjects();
  if (m_skinUsable) {
    CreateObjects();
    ApplyButtonRules();
  } else if (HWND h = Handle()) {
    WindowSystem().SetWindowRgn(h, nullptr, true);
    RecalculateFrame(h);  // the plain frame's borders replace the skin's
  }
  FitToMinimum();
  RecordWindowSize();
  if (m_skinUsable) {
    Relayout();
    UpdateRegion();
    PaintNonClient();
  }
  m_form->Invalidate();
  Activation();
  if (m_skinUsable) StartWatchdog();
  m_accessibleParts->ReportRebuilt();
  if (OnChangeSkinData) OnChangeSkinData(this);
  // The stored client size is restored only for positive values and only while not rolled up,
  // after the layout.
  if (!m_rolledUp) {
    if (ClientWidth > 0) m_form->SetClientWidth(ClientWidth);
    if (ClientHeight > 0) m_form->SetClientHeight(ClientHeight);
  }
}

// A button that opened the open menu goes with the objects: the menu's close tells nobody.
void TksSkinFrame::ClearObjects() {
  // The hover and pressed markers reset to -1 (none) because they refer to objects of the list
  // being emptied.
  m_hover = m_previousHover = m_pressed = -1;
  m_menuOpener = nullptr;
  m_accessibleParts->ObjectsGoing();
  m_objects.clear();
}

void TksSkinFrame::CreateObjects() {
  for (const auto& record : m_skinData->SkinObjects) {
    // Records that give no active object are skipped.
    if (auto object = CreateActiveObject(*this, *record)) m_objects.push_back(std::move(object));
  }
}

void TksSkinFrame::PutDefaultButtons() {
  ClearHover();
  ClearObjects();
  for (auto& button : CreateDefaultButtons(*this)) m_objects.push_back(std::move(button));
  RecordWindowSize();
  Relayout();
}

void TksSkinFrame::ApplyButtonRules() {
  bool anyDefault = false;
  TksSkinCaptionObject* firstCaption = nullptr;
  for (auto& o : m_objects) {
    // Captions take no enable rules; the first one becomes the default caption when none is
    // flagged.
    if (auto* caption = dynamic_cast<TksSkinCaptionObject*>(o.get())) {
      anyDefault = anyDefault || caption->DefaultCaption;
      if (!firstCaption) firstCaption = caption;
      continue;
    }
    const TksStdCommand c = o->Command();
    const bool disabled =
        (HideCaptionButtons && o->IsCommandButton()) || DisabledByIcons(c, m_borderIcons);
    o->Enabled = !disabled;
    // A disabled button stays visible only when its image is not in a picture.
    o->Visible = disabled ? !o->SkinRectInAPicture : true;
    // An enabled standard button with cmDefault is a custom object: it shows only if
    // OnActivateCustomObject sets visible, so with no handler it is hidden.
    if (!disabled && c == TksStdCommand::cmDefault &&
        dynamic_cast<TksSkinStdButtonObject*>(o.get())) {
      bool visible = false;
      if (OnActivateCustomObject) OnActivateCustomObject(this, o->IDName, visible);
      o->Visible = visible;
    }
  }
  if (!anyDefault && firstCaption) firstCaption->DefaultCaption = true;
  if (UseDefaultObjectHint) ApplyDefaultHints();
}

void TksSkinFrame::ApplyDefaultHints() {
  struct DefaultHint {
    TksStdCommand command;
    const char* key;
    const char* text;
  };
  static constexpr DefaultHint kHints[] = {
      {TksStdCommand::cmClose, "CLOSEBUTTON_HINT", "Close"},
      {TksStdCommand::cmMaximize, "MAXBUTTON_HINT", "Maximize"},
      {TksStdCommand::cmMinimize, "MINBUTTON_HINT", "Minimize"},
      {TksStdCommand::cmSysMenu, "MENUBUTTON_HINT", "System menu"},
      {TksStdCommand::cmRollUp, "ROLLUPBUTTON_HINT", "Roll Up"},
      {TksStdCommand::cmMinimizeToTray, "TRAYBUTTON_HINT", "Minimize to Tray"},
  };
  // Each hint is looked up in the skin's resource strings by key, falling back to the English
  // text; with no skin, strings is null.
  const TksResourceStrData* strings = m_skinData ? m_skinData->ResourceStrData() : nullptr;
  for (auto& o : m_objects) {
    for (const DefaultHint& hint : kHints) {
      if (o->Command() == hint.command) o->Hint = SkinString(strings, hint.key, hint.text);
    }
  }
}

TksActiveSkinObject* TksSkinFrame::FirstEnabled(TksStdCommand command) const {
  // Returns the first match in list order.
  for (const auto& o : m_objects) {
    // The plain frame has no place for some default buttons: they are nowhere to open below.
    if (o->Command() == command && o->Enabled && !o->ObjectRect.IsEmpty()) return o.get();
  }
  return nullptr;
}

// ---- the walks over the form and its controls

void TksSkinFrame::ForgetSkinOfControls(TksSkinData* skinData) {
  // A null skin forgets the skin of every skinned control; otherwise only controls using that skin
  // are touched.
  WalkControls(*m_form, [skinData](TControl& c) {
    auto* skinned = dynamic_cast<TksSkinnedControl*>(&c);
    if (skinned && (!skinData || skinned->SkinData() == skinData)) skinned->ForgetSkin();
  });
}

void TksSkinFrame::ApplySkinToControls(TksSkinData* skinData) {
  // As above, a null skin applies to every skinned control.
  WalkControls(*m_form, [skinData](TControl& c) {
    auto* skinned = dynamic_cast<TksSkinnedControl*>(&c);
    if (skinned && (!skinData || skinned->SkinData() == skinData)) skinned->ApplySkin();
  });
}

}  // namespace kx
