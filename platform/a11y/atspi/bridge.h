#pragma once

#include <memory>
#include <string>

namespace kx {

class Accessibility;
class TWindowSystem;

// Publishes the program's accessible tree on the desktop's accessibility bus
// (AT-SPI2 over D-Bus), so that screen readers and test tools can read and
// operate it. It runs on the GUI thread inside the message loop, woken by the
// bus. Without a session bus it is not made; until a reader asks, it makes no
// accessible objects; nothing in it ever waits for the bus.
class AccessibilityBridge {
 public:
  struct Options {
    std::string ToolkitVersion;
  };

  // Starts connecting (the rest happens in the loop as the replies come), or
  // nullptr when there is no session bus or NO_AT_BRIDGE=1 asks for none.
  static std::unique_ptr<AccessibilityBridge> Start(TWindowSystem& system, Accessibility& model,
                                                    Options options);
  ~AccessibilityBridge();
  AccessibilityBridge(const AccessibilityBridge&) = delete;
  AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;

  // The stages of the connection, for tests and diagnostics.
  enum class Stage { AskingForAddress, Connecting, Registering, Registered, Closed };
  Stage CurrentStage() const;

  class Impl;

 private:
  explicit AccessibilityBridge(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace kx
