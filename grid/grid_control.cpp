/*
 * Base control of the grid that adds two things to the scroll control: one reusable hint window,
 * and middle-button roll scrolling. The hint shows only while the grid's form is the active form,
 * and it is hidden on destroy, mouse leave and exit. A middle press starts a roll that captures
 * the mouse, shows a shadow mark and a roll cursor, and arms a timer. Mouse moves set the roll
 * direction from the vertical distance to the press point. Each timer tick scrolls one line that
 * way and re-arms the timer faster the further away the mouse is. A button release, window
 * destruction or the destructor ends the roll.
 */
#include "grid/grid_control.h"

#include <algorithm>
#include <cstdlib>

#include "grid/grid_cursors.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/hint_window.h"
#include "platform/window/api.h"

namespace kx {

namespace {
constexpr std::uintptr_t kRollTimer = 0x524C;
// Pixels either way from the press point in which the roll does not scroll; a move of 6 pixels
// down gives direction 1, and one of 5 gives 0.
constexpr int kRollDeadZone = 5;
}  // namespace

TDgCustomGridControl::TDgCustomGridControl(TComponent* owner) : TDgCustomScrollControl(owner) {
  RegisterGridCursors();
}

TDgCustomGridControl::~TDgCustomGridControl() {
  HideGridHint();
  // The roll timer is killed only while the window and the window system still exist.
  if (m_roll && HandleAllocated() && WindowSystemExists()) KillTimer(Handle(), kRollTimer);
}

const THintWindow* TDgCustomGridControl::GridHint() const {
  return m_hint && m_hint->Showing() ? m_hint.get() : nullptr;
}

bool TDgCustomGridControl::FormActive() const {
  const TControl* top = this;
  while (top->Parent()) top = top->Parent();
  // Walks up to the topmost parent; a grid not placed on a form never counts as active.
  auto* form = dynamic_cast<const TCustomForm*>(top);
  return form && Screen().ActiveForm() == form;
}

void TDgCustomGridControl::ShowGridHint(TGridHintKind kind, const std::string& text, TPoint client,
                                        int maxWidth) {
  if (!FormActive() || !HandleAllocated()) return;
  bool showHint = !HasApplication() || Application().ShowHint;
  // Fit hints show even when the application's hints are off; every other kind follows
  // Application().ShowHint.
  if (kind != TGridHintKind::FitHint && !showHint) return;
  if (!m_hint) m_hint = std::make_unique<THintWindow>();
  m_hint->Color = HasApplication() ? Application().HintColor : clInfoBk;
  // The width is at least 1, so a zero or negative maxWidth still gives a hint rectangle.
  TRect rect = m_hint->CalcHintRect(std::max(1, maxWidth), text);
  TPoint at = ClientToScreen(client);
  m_hint->ActivateHint(rect.Offset(at), text);
  m_hintKind = kind;
}

void TDgCustomGridControl::HideGridHint() {
  m_hintKind = TGridHintKind::None;
  if (m_hint) m_hint->ReleaseHandle();
}

void TDgCustomGridControl::ShowCursor(int cursor) {
  if (WindowSystemExists()) WindowSystem().SetCursor(Screen().Cursor(cursor));
}

void TDgCustomGridControl::WndProc(TMessage& m) {
  // The roll timer's messages stop here and never reach the base class.
  if (m.Msg == WM_TIMER && m.WParam == kRollTimer) {
    RollTick();
    return;
  }
  if (m.Msg == WM_DESTROY) {
    HideGridHint();
    StopRoll();
  }
  TDgCustomScrollControl::WndProc(m);
}

void TDgCustomGridControl::MouseLeave() {
  HideGridHint();
  TDgCustomScrollControl::MouseLeave();
}

void TDgCustomGridControl::DoExit() {
  HideGridHint();
  TDgCustomScrollControl::DoExit();
}

// ---- middle-button roll scrolling

void TDgCustomGridControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TDgCustomScrollControl::MouseDown(button, shift, x, y);
  if (button == TMouseButton::mbMiddle) StartRoll(x, y);  // the second press of a double too
}

void TDgCustomGridControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  StopRoll();  // any button ends it
  TDgCustomScrollControl::MouseUp(button, shift, x, y);
}

void TDgCustomGridControl::MouseMove(TShiftState shift, int x, int y) {
  if (m_roll) {
    int dy = y - m_roll->origin.Y;
    m_roll->direction = dy < -kRollDeadZone ? -1 : dy > kRollDeadZone ? 1 : 0;
    ShowCursor(m_roll->direction < 0 ? crRollUp : m_roll->direction > 0 ? crRollDown : crRoll);
  }
  TDgCustomScrollControl::MouseMove(shift, x, y);
}

void TDgCustomGridControl::StartRoll(int x, int y) {
  if (!HandleAllocated()) return;
  m_roll = RollGesture{{x, y}, 0};
  SetCapture(Handle());
  TPoint screen = ClientToScreen({x, y});
  // The shadow mark is kSize square, placed 7 pixels left of and 11 above the press point on the
  // screen.
  m_rollShadow.ShowAt({screen.X - 7, screen.Y - 11, screen.X - 7 + TRollShadow::kSize,
                       screen.Y - 11 + TRollShadow::kSize});
  ShowCursor(crRoll);
  // Ticks start every 100 ms; RollTick re-arms the timer with a shorter interval as the mouse
  // moves away.
  SetTimer(Handle(), kRollTimer, 100);
}

void TDgCustomGridControl::RollTick() {
  if (!m_roll) return;
  TPoint mouse = ScreenToClient(GetCursorPos());
  // The interval shrinks with distance: 20 pixels from the press point gives 80 ms, and 100 or
  // more gives the 1 ms floor.
  int interval = std::max(1, 100 - std::abs(mouse.Y - m_roll->origin.Y));
  SetTimer(Handle(), kRollTimer, static_cast<std::uint32_t>(interval));
  // Inside the dead zone the timer keeps ticking but nothing scrolls.
  if (m_roll->direction != 0) {
    Perform(WM_VSCROLL, m_roll->direction < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  }
}

void TDgCustomGridControl::StopRoll() {
  if (!m_roll) return;
  // The gesture is cleared before the handle checks, so the roll ends even when the window is
  // already gone.
  m_roll.reset();
  if (HandleAllocated() && WindowSystemExists()) {
    KillTimer(Handle(), kRollTimer);
    m_rollShadow.Hide();
    ShowCursor(Cursor);
    if (GetCapture() == Handle()) ReleaseCapture();
  }
}

}  // namespace kx
