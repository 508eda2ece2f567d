#pragma once

#include <optional>
#include <string>

#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/forms/accessibility.h"
#include "platform/window/window_system.h"

namespace kx {

struct StaticTextAccess;

// The pop-up that shows a hint text: a bordered window that takes no focus,
// in the application's hint colour.
class THintWindow {
 public:
  THintWindow();
  ~THintWindow();
  THintWindow(const THintWindow&) = delete;
  THintWindow& operator=(const THintWindow&) = delete;

  TColor Color = clInfoBk;
  // The window rectangle (at 0, 0) that shows text within maxWidth pixels.
  TRect CalcHintRect(int maxWidth, const std::string& text) const;
  // Shows text in rect (screen coordinates).
  void ActivateHint(const TRect& rect, const std::string& text);
  void ReleaseHandle();
  bool Showing() const;
  HWND Handle() const { return m_handle; }
  const std::string& Text() const { return m_text; }

 private:
  void Paint(HWND hwnd);
  // Where the text is drawn in the client area.
  TRect TextRect(HWND hwnd) const;
  StaticTextAccess TextAccess();
  // Tells the observers that the tip shows or hides, or shows another text.
  void ReportShowing(bool showing);
  void ReportTextReplaced(const std::string& before);
  HWND m_handle = nullptr;
  std::string m_text;
  // A tool tip for assistive technology while the window lives.
  std::optional<AccessibleWindowRegistration> m_accessible;
};

}  // namespace kx
