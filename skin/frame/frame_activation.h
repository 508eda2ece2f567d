#pragma once

#include <optional>

namespace kx {

// The skinned frame's activation as the window's two activation messages
// report it. On the platform a window hears the non-client message first and
// the activate message second, and only after both does another window become
// the active one: the non-client message says how the frame is drawn, the
// activate message whether the window still takes input. Before the first
// message, the platform's active window decides both.
class TksFrameActivation {
 public:
  // The non-client activate message; taking the activation back takes input back too.
  void NonClientActivated(bool active) {
    m_drawnActive = active;
    if (active) m_letGo = false;
  }
  // The activate message: the window takes input, or lets it go.
  void Activated(bool active) {
    m_drawnActive = active;
    m_letGo = !active;
  }

  // How the frame and its objects are drawn.
  bool DrawnActive(bool platformActive) const {
    return m_drawnActive.value_or(TakesInput(platformActive));
  }
  // Whether the window counts as active for hover, clicks and the activation events.
  bool TakesInput(bool platformActive) const { return platformActive && !m_letGo; }

 private:
  std::optional<bool> m_drawnActive;
  bool m_letGo = false;
};

}  // namespace kx
