/*
 * Shows modal message boxes built from raw windows. MessageBox measures the text, then sizes and
 * centers a popup in the work area, and creates it with an OK child button. It disables the other
 * enabled top-level windows and runs a modal loop until the shared BoxState is marked done or the
 * popup is gone. The box procedure and ButtonProc end the loop by setting done: a click released
 * inside the button, Return, Space or Escape on it, or WM_CLOSE does this. Once showing, the box
 * is registered in the accessible tree through MessageBoxAccessible, and a local guard's
 * destructor undoes every step in reverse.
 */
#include "platform/forms/dialogs.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/accessibility.h"
#include "platform/forms/application.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/forms/window_accessibles.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"
#include "platform/window/frame_drawing.h"

namespace kx {

namespace {
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kMaxTextWidth = 360;
// Wraps words, draws '&' literally and expands tabs. MeasureText, the box's paint and the
// accessible character rects all use this one format, so their layouts agree.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

// Both measuring and drawing use this font, so the size MeasureText computes matches what the
// paint later draws.
TFont DialogFont() {
  return TFont("MS Sans Serif", -11, {}, clWindowText);
}

// Measures on a 1x1 scratch bitmap. DT_CALCRECT makes DrawText set r's right and bottom from the
// text instead of drawing it, wrapping lines at kMaxTextWidth. Empty text is measured as one
// space, so the box still keeps one line's height.
TRect MeasureText(const std::string& text) {
  TBitmap scratch(1, 1);
  TCanvas& c = scratch.Canvas();
  c.Font() = DialogFont();
  TRect r{0, 0, kMaxTextWidth, 0};
  DrawText(c, text.empty() ? " " : text, r, kTextFormat | DT_CALCRECT);
  return r;
}

// Draws a red disk with a maroon rim inside the kIconSize square at 'at', then a white cross. Each
// stroke is drawn three times, shifted -1, 0 and +1 pixel sideways, so it is three pixels wide.
void DrawStopIcon(TCanvas& c, TPoint at) {
  c.Brush().Color = clRed;
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Pen().Color = clMaroon;
  c.Ellipse(Bounds(at.X, at.Y, kIconSize, kIconSize));
  c.Pen().Color = clWhite;
  for (int d = -1; d <= 1; ++d) {
    c.MoveTo(at.X + 10 + d, at.Y + 10);
    c.LineTo(at.X + 22 + d, at.Y + 22);
    c.MoveTo(at.X + 22 + d, at.Y + 10);
    c.LineTo(at.X + 10 + d, at.Y + 22);
  }
}

// MessageBox and both window procedures share this through a shared_ptr, so the lambdas stored in
// the windows keep it alive.
struct BoxState {
  // Set by a button click, by a key or by WM_CLOSE; the modal loop ends once it is true.
  bool done = false;
  // True from WM_LBUTTONDOWN to WM_LBUTTONUP on the button. While set, the button paints sunk and
  // shifts its caption one pixel down and right.
  bool pressed = false;
  // The box in the accessible tree, from when it is on the screen until it goes.
  std::optional<AccessibleWindowRegistration> accessible;
};

// The index of the OK button among the box's parts.
constexpr int kOkPart = 1;

// A reader speaks the box when it becomes the active window ("Title alert,
// <text>"), and then its focused button.
void ReportActivation(BoxState& state, bool active) {
  // No event is raised before registration or after the guard resets it. The box's accessible is
  // handed over as a lambda rather than fetched here.
  if (!state.accessible) return;
  Screen().Accessibility().RaiseFor(
      active ? AccessibleEventKind::WindowActivated : AccessibleEventKind::WindowDeactivated,
      [&state] { return state.accessible->Get(); });
}

void ReportButtonFocus(BoxState& state, bool focused) {
  if (!state.accessible) return;
  // The button's accessible is the box's part at kOkPart. When the registration yields no box, the
  // lambda gives null.
  auto button = [&state]() -> AccessiblePtr {
    AccessiblePtr box = state.accessible->Get();
    return box ? box->Child(kOkPart) : nullptr;
  };
  Accessibility& accessibility = Screen().Accessibility();
  // The state change is raised for both gain and loss of focus, but FocusChanged only on gain.
  accessibility.RaiseStateChanged(button, AccessibleState::Focused, focused);
  if (focused) accessibility.RaiseFor(AccessibleEventKind::FocusChanged, button);
}

// The OK button's procedure. Paint, mouse and key messages it handles return without
// DefWindowProc. Focus changes repaint the focus rectangle, report the change, then fall through
// to DefWindowProc.
void ButtonProc(TWindowSystem& sys, const std::shared_ptr<BoxState>& state, HWND h, TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT: {
      TPaintStruct ps;
      TCanvas& c = sys.BeginPaint(h, ps);
      TRect r = sys.GetClientRect(h);
      DrawRaisedButton(c, r, state->pressed);
      c.Font() = DialogFont();
      c.Brush().Style = TBrushStyle::bsClear;
      TRect text = r.Offset(state->pressed ? 1 : 0, state->pressed ? 1 : 0);
      DrawText(c, sys.GetWindowText(h), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
      if (sys.GetFocus() == h) c.DrawFocusRect(r.Inflated(-4, -4));
      sys.EndPaint(h, ps);
      return;
    }
    case WM_LBUTTONDOWN:
      state->pressed = true;
      // Capture routes the matching WM_LBUTTONUP here even if the pointer has left the button, so
      // the pressed look is cleared on release.
      sys.SetCapture(h);
      sys.InvalidateRect(h, nullptr, false);
      return;
    case WM_LBUTTONUP: {
      // Only a release inside the client area closes the box. Dragging off the button and
      // releasing there cancels the click.
      bool inside = sys.GetClientRect(h).Contains(PointFromLParam(m.LParam));
      state->pressed = false;
      sys.ReleaseCapture();
      sys.InvalidateRect(h, nullptr, false);
      if (inside) state->done = true;
      return;
    }
    case WM_KEYDOWN:
      // Return, Space and Escape all dismiss the box, since OK is its only answer.
      if (m.WParam == VK_RETURN || m.WParam == VK_SPACE || m.WParam == VK_ESCAPE)
        state->done = true;
      return;
    case WM_GETDLGCODE:
      m.Result = 0;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      sys.InvalidateRect(h, nullptr, false);
      ReportButtonFocus(*state, m.Msg == WM_SETFOCUS);
      break;
    default:
      break;
  }
  sys.DefWindowProc(h, m);
}
// The box for assistive technology: an alert named by its caption, with its
// text, which a reader can read again through its text, and its OK button,
// which answers the box as a click does.
AccessiblePtr MessageBoxAccessible(TWindowSystem& sys, HWND dialog, HWND button,
                                   const std::string& text, const TRect& textRect) {
  // The box is an alert marked modal. The text part is added first and the button second, matching
  // kOkPart.
  AccessibleStateSet boxStates{AccessibleState::Modal};
  auto box = std::make_shared<WindowAccessible>(dialog, AccessibleRole::Alert, boxStates);
  auto shown = [] {
    return AccessibleStateSet{AccessibleState::Enabled, AccessibleState::Sensitive,
                              AccessibleState::Visible, AccessibleState::Showing};
  };
  box->AddPart(std::make_shared<WindowTextAccessible>(
      box,
      WindowPartAccessible::Description{
          .Role = AccessibleRole::Label,
          .Name = [text] { return text; },
          .States = shown,
          .Extents =
              [&sys, dialog, textRect] {
                // textRect is in client coordinates, so it is shifted by the screen position of
                // the client origin. After the dialog is destroyed the text reports an empty rect.
                return sys.IsWindow(dialog) ? textRect.Offset(sys.ClientToScreen(dialog, {0, 0}))
                                            : TRect{};
              }},
      StaticTextAccess{.Text = [text] { return text; },
                       .Attributes = [] { return TextAttributesOf(DialogFont(), clBtnFace); },
                       .CharacterRects =
                           [text, textRect] {
                             // Character rects are recomputed on each request with the same font,
                             // rect and format the paint uses.
                             TBitmap scratch(1, 1);
                             scratch.Canvas().Font() = DialogFont();
                             return DrawTextCharacterRects(scratch.Canvas(), text, textRect,
                                                           kTextFormat);
                           }}));
  box->AddPart(std::make_shared<WindowPartAccessible>(
      box,
      WindowPartAccessible::Description{
          .Role = AccessibleRole::PushButton,
          .Name = [&sys, button] { return sys.IsWindow(button) ? sys.GetWindowText(button) : ""; },
          .States =
              [&sys, button, shown] {
                // The button's states are the shown states plus Focusable, with Focused set while
                // the window focus is on the button.
                AccessibleStateSet states = shown();
                states.Set(AccessibleState::Focusable)
                    .Set(AccessibleState::Focused, sys.GetFocus() == button);
                return states;
              },
          .Extents = [button] { return WindowScreenRect(button); },
          .ActionName = "click",
          // Closing through the queue also wakes a loop that waits for input.
          .Action = [&sys, dialog] { return sys.PostMessage(dialog, WM_CLOSE); },
          .KeyBinding = "Return",
          .ActionDescription = "Closes the message"}));
  return box;
}

}  // namespace

std::string ErrorBoxText(const std::string& message) {
  // A period is added only when the last byte, compared unsigned, is above '.'. For example, "File
  // not found" gets one. "Done." and "Done!" stay as they are, since '.' is equal and '!' is below
  // it. A message ending in a multi-byte UTF-8 character gets one. Empty text stays empty.
  if (!message.empty() &&
      static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
    return message + ".";
  }
  return message;
}

void MessageBox(const std::string& text, const std::string& caption, TMsgDlgIcon icon) {
  TWindowSystem& sys = WindowSystem();
  auto state = std::make_shared<BoxState>();
  TRect textSize = MeasureText(text);
  // Worked example with a Stop icon and text measured 200 by 26: textLeft = 12 + 32 + 12 = 56 and
  // bodyHeight = max(26, 32) = 32. Then clientWidth = max(56 + 200 + 12, 75 + 24, 150) = 268 and
  // clientHeight = 12 + 32 + 12 + 25 + 12 = 93.
  int textLeft = kMargin + (icon == TMsgDlgIcon::Stop ? kIconSize + kMargin : 0);
  int bodyHeight = std::max(textSize.Height(), icon == TMsgDlgIcon::Stop ? kIconSize : 0);
  int clientWidth =
      std::max({textLeft + textSize.Width() + kMargin, kButtonWidth + 2 * kMargin, 150});
  int clientHeight = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
  int width = clientWidth + 6;
  int height = clientHeight + 25;
  // The box is centered in the work area reported for the point (0, 0).
  TRect work = sys.Backend().WorkArea({0, 0});

  // The currently active window becomes the box's owner, and the guard reactivates it when the box
  // goes.
  HWND previousActive = sys.GetActiveWindow();
  TCreateParams box;
  box.ClassName = kMessageFormClass;
  box.Text = caption;
  box.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
  box.ExStyle = WS_EX_DLGMODALFRAME;
  box.Owner = previousActive;
  box.Bounds = Bounds(work.Left + (work.Width() - width) / 2,
                      work.Top + (work.Height() - height) / 2, width, height);
  // Where the text is drawn; the tree places its characters there too.
  const TRect textRect = Bounds(textLeft, kMargin, textSize.Width(), textSize.Height());
  // The box's own procedure paints the optional icon and the wrapped text at textRect.
  box.Proc = [&sys, state, text, icon, textRect](HWND h, TMessage& m) {
    if (m.Msg == WM_PAINT) {
      TPaintStruct ps;
      TCanvas& c = sys.BeginPaint(h, ps);
      if (icon == TMsgDlgIcon::Stop) DrawStopIcon(c, {kMargin, kMargin});
      c.Font() = DialogFont();
      c.Brush().Style = TBrushStyle::bsClear;
      TRect r = textRect;
      DrawText(c, text, r, kTextFormat);
      sys.EndPaint(h, ps);
      return;
    }
    // WM_CLOSE only ends the loop and skips DefWindowProc. The guard destroys the window after the
    // loop returns.
    if (m.Msg == WM_CLOSE) {
      state->done = true;
      return;
    }
    sys.DefWindowProc(h, m);
    // Activation is reported after default processing, so it has already taken effect.
    if (m.Msg == WM_ACTIVATE) ReportActivation(*state, LOWORD(m.WParam) != WA_INACTIVE);
  };
  HWND dialog = sys.CreateWindowEx(box);
  // If the box cannot be created, nothing is shown and the call returns at once.
  if (!dialog) return;

  TCreateParams ok;
  ok.ClassName = kMessageButtonClass;
  ok.Text = "OK";
  ok.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  ok.Parent = dialog;
  ok.Bounds = Bounds((clientWidth - kButtonWidth) / 2, clientHeight - kMargin - kButtonHeight,
                     kButtonWidth, kButtonHeight);
  ok.Proc = [&sys, state](HWND h, TMessage& m) { ButtonProc(sys, state, h, m); };
  HWND button = sys.CreateWindowEx(ok);

  // Only windows enabled right now are disabled and recorded. The guard re-enables just those, so
  // windows that were already disabled stay disabled.
  std::vector<HWND> disabled;
  for (HWND t : sys.TopLevelWindows()) {
    if (t != dialog && sys.IsWindowEnabled(t)) {
      sys.EnableWindow(t, false);
      disabled.push_back(t);
    }
  }
  sys.ShowWindow(dialog, SW_SHOW);
  sys.SetFocus(button);
  // Its destructor runs whenever MessageBox leaves this scope, including through an exception out
  // of the modal loop.
  struct FocusRestore {
    TWindowSystem& sys;
    BoxState& state;
    std::vector<HWND>& disabled;
    HWND dialog;
    HWND previous;
    ~FocusRestore() {
      // The window leaves the accessible tree before it goes.
      state.accessible.reset();
      for (HWND t : disabled) sys.EnableWindow(t, true);
      sys.DestroyWindow(dialog);
      // The earlier active window is reactivated only if it still exists.
      if (sys.IsWindow(previous)) sys.SetActiveWindow(previous);
    }
  } restore{sys, *state, disabled, dialog, previousActive};
  // The registration builds the box's accessible through a factory holding copies of the handles,
  // text and rect.
  state->accessible.emplace([&sys, dialog, button, text, textRect] {
    return MessageBoxAccessible(sys, dialog, button, text, textRect);
  });
  // The box took the activation and its button the focus before it was in the tree.
  if (sys.GetActiveWindow() == dialog) ReportActivation(*state, true);
  if (sys.GetFocus() == button) ReportButtonFocus(*state, true);
  // The loop also ends if the box window is destroyed by some other path.
  sys.ModalLoop([&] { return state->done || !sys.IsWindow(dialog); });
}

void ShowMessage(const std::string& text) {
  // The caption is the application title, or empty when there is no application.
  MessageBox(text, HasApplication() ? Application().Title : std::string(), TMsgDlgIcon::None);
}

void ShowErrorBox(const std::string& message) {
  MessageBox(ErrorBoxText(message), HasApplication() ? Application().Title : std::string(),
             TMsgDlgIcon::Stop);
}

}  // namespace kx
