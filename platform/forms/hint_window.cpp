#include "platform/forms/hint_window.h"

#include <utility>

#include "platform/base/strings.h"
#include "platform/forms/forms.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/forms/window_accessibles.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"

namespace kx {

namespace {
constexpr UINT kHintFormat = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK;
TFont HintFont() {
  return TFont("MS Sans Serif", -11, {}, clInfoText);
}
}  // namespace

THintWindow::THintWindow() = default;

THintWindow::~THintWindow() {
  ReleaseHandle();
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::string& text) const {
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = HintFont();
  TRect r{0, 0, maxWidth, 0};
  DrawText(scratch.Canvas(), text, r, kHintFormat | DT_CALCRECT);
  // The text stands 2 pixels (3 at the left) inside the client area, which a
  // 1-pixel border surrounds.
  r.Right += 2 * 1 + 2 * 2 + 1 + 1;
  r.Bottom += 2 * 1 + 2 * 2;
  return r;
}

void THintWindow::ActivateHint(const TRect& rect, const std::string& text) {
  TWindowSystem& sys = WindowSystem();
  std::string before = std::exchange(m_text, text);
  if (!sys.IsWindow(m_handle)) {
    TCreateParams p;
    p.ClassName = "THintWindow";
    p.Style = WS_POPUP | WS_BORDER;
    // Transparent to the mouse: the pointer's events go to the window beneath,
    // which keeps the hint it placed under the pointer.
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT;
    p.ClassStyle = CS_SAVEBITS | CS_DROPSHADOW;
    p.Bounds = rect;
    p.Background = Color;
    p.Proc = [this](HWND h, TMessage& m) {
      if (m.Msg == WM_PAINT) {
        Paint(h);
        return;
      }
      if (m.Msg == WM_NCHITTEST) {
        m.Result = HTTRANSPARENT;
        return;
      }
      WindowSystem().DefWindowProc(h, m);
    };
    m_handle = sys.CreateWindowEx(p);
  }
  if (!m_handle) return;
  sys.SetClassBackground(m_handle, Color);
  sys.SetWindowText(m_handle, text);
  sys.SetWindowPos(m_handle, HWND_TOPMOST, rect.Left, rect.Top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
  sys.InvalidateRect(m_handle, nullptr, true);
  // Painted and on the screen at once: a window the desktop maps shows what
  // lay beneath it until its first picture arrives.
  sys.UpdateWindow(m_handle);
  sys.PresentAll();
  if (!m_accessible) {
    HWND handle = m_handle;
    m_accessible.emplace([this, handle] { return MakeToolTipAccessible(handle, TextAccess()); });
    ReportShowing(true);
  } else if (text != before) {
    ReportTextReplaced(before);
  }
}

void THintWindow::ReportShowing(bool showing) {
  Accessibility& accessibility = Screen().Accessibility();
  const AccessiblePtr& tip = m_accessible ? m_accessible->Existing() : nullptr;
  if (!tip || !accessibility.Listening()) return;
  // Readers speak a tool tip when it becomes showing.
  for (AccessibleState state : {AccessibleState::Visible, AccessibleState::Showing})
    accessibility.RaiseStateChanged(tip, state, showing);
}

void THintWindow::ReportTextReplaced(const std::string& before) {
  Accessibility& accessibility = Screen().Accessibility();
  const AccessiblePtr& tip = m_accessible->Existing();
  if (!tip || !accessibility.Listening()) return;
  accessibility.Raise({.Kind = AccessibleEventKind::NameChanged, .Source = tip});
  accessibility.Raise({.Kind = AccessibleEventKind::TextChanged,
                       .Source = tip,
                       .Offset = 0,
                       .Removed = Utf8CharCount(before),
                       .Inserted = Utf8CharCount(m_text),
                       .RemovedText = before});
  // Another text in the same window is another tip to the reader.
  accessibility.RaiseStateChanged(tip, AccessibleState::Showing, true);
}

void THintWindow::ReleaseHandle() {
  if (!WindowSystemExists()) return;
  TWindowSystem& sys = WindowSystem();
  ReportShowing(false);
  m_accessible.reset();
  if (sys.IsWindow(m_handle)) sys.DestroyWindow(m_handle);
  m_handle = nullptr;
}

bool THintWindow::Showing() const {
  return WindowSystemExists() && WindowSystem().IsWindowVisible(m_handle);
}

TRect THintWindow::TextRect(HWND hwnd) const {
  TRect r = WindowSystem().GetClientRect(hwnd).Inflated(-2, -2);
  r.Left += 1;
  return r;
}

// The tip's object reads the text where Paint draws it; it asks only while the
// window lives (the object is defunct after).
StaticTextAccess THintWindow::TextAccess() {
  return {.Text = [this] { return m_text; },
          .Attributes = [this] { return TextAttributesOf(HintFont(), Color); },
          .CharacterRects =
              [this] {
                TBitmap scratch(1, 1);
                scratch.Canvas().Font() = HintFont();
                return DrawTextCharacterRects(scratch.Canvas(), m_text, TextRect(m_handle),
                                              kHintFormat);
              }};
}

void THintWindow::Paint(HWND hwnd) {
  TWindowSystem& sys = WindowSystem();
  TPaintStruct ps;
  TCanvas& c = sys.BeginPaint(hwnd, ps);
  c.Font() = HintFont();
  c.Brush().Style = TBrushStyle::bsClear;
  TRect r = TextRect(hwnd);
  DrawText(c, m_text, r, kHintFormat);
  sys.EndPaint(hwnd, ps);
}

}  // namespace kx
