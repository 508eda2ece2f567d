#pragma once

// The bus library: sd-bus from libsystemd. It is a plain C API over a socket
// whose descriptor we can watch, with no main loop or threads of its own, so
// the bridge runs entirely inside the program's own message loop. Only this
// folder includes it.
#include <systemd/sd-bus.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace kx::atspi {

struct BusUnref {
  void operator()(sd_bus* bus) const { sd_bus_close_unref(bus); }  // never waits to flush
};
struct MessageUnref {
  void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
struct SlotUnref {
  void operator()(sd_bus_slot* s) const { sd_bus_slot_unref(s); }
};
using BusPtr = std::unique_ptr<sd_bus, BusUnref>;
using MessagePtr = std::unique_ptr<sd_bus_message, MessageUnref>;
using SlotPtr = std::unique_ptr<sd_bus_slot, SlotUnref>;

// A request that cannot be answered: becomes the D-Bus error of that name.
class CallError : public std::runtime_error {
 public:
  CallError(const char* name, const std::string& text) : std::runtime_error(text), m_name(name) {}
  const char* Name() const { return m_name; }

 private:
  const char* m_name;
};

// Throws on a negative sd-bus result: arguments that do not match the method's
// signature become InvalidArgs, anything else Failed.
inline int Check(int r, const char* what) {
  if (r >= 0) return r;
  if (r == -ENXIO || r == -EBADMSG || r == -EINVAL)
    throw CallError(SD_BUS_ERROR_INVALID_ARGS, std::string("bad arguments: ") + what);
  throw CallError(SD_BUS_ERROR_FAILED, std::string(what) + ": " + std::to_string(-r));
}

}  // namespace kx::atspi
