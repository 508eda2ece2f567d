#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/a11y/atspi/object_paths.h"
#include "platform/a11y/atspi/sd_bus_types.h"
#include "platform/forms/accessible.h"

namespace kx::atspi {

// What the interfaces need of the bridge while answering one request.
class CallContext {
 public:
  virtual ~CallContext() = default;
  virtual ObjectPaths& Paths() = 0;
  // Our unique name on the accessibility bus.
  virtual const std::string& BusName() const = 0;
  // The registry's root, the parent of our application object.
  virtual const std::string& ParentBusName() const = 0;
  virtual const std::string& ParentPath() const = 0;
  // The application id the registry gave us.
  virtual int ApplicationId() const = 0;
  virtual void SetApplicationId(int id) = 0;
  virtual const std::string& ToolkitVersion() const = 0;
  // Device pixels per window-system pixel: readers see the screen's pixels.
  virtual int DeviceScale() const = 0;
  // Runs an action after the current requests are answered, from the loop
  // (an action may open a modal dialog with a loop of its own).
  virtual void Defer(std::function<void()> action) = 0;
};

// One method call on one object: the arguments to read and the reply to write.
struct Call {
  sd_bus_message* Message;
  sd_bus_message* Reply;
  Accessible& Object;
  AccessiblePtr Self;
  CallContext& Context;

  template <typename... Args>
  void Read(const char* types, Args... args) {
    Check(sd_bus_message_read(Message, types, args...), types);
  }
  template <typename... Args>
  void Write(const char* types, Args... args) {
    Check(sd_bus_message_append(Reply, types, args...), types);
  }
  // A reference to an object: (bus name, path); nullptr is the null object.
  void WriteRef(const AccessiblePtr& object) { WriteRefTo(Reply, object); }
  void WriteRefTo(sd_bus_message* m, const AccessiblePtr& object);
  void WriteString(std::string_view text);
  // A rectangle relative to origin (both window-system pixels), in device
  // pixels: x, y, width, height.
  void WriteBox(const char* types, const TRect& r, TPoint origin);
  // A point given in device pixels relative to origin, in window-system pixels.
  TPoint FromDevice(int x, int y, TPoint origin) const;
};

}  // namespace kx::atspi
