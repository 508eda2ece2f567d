#pragma once

#include <functional>

#include "platform/a11y/atspi/object_paths.h"
#include "platform/a11y/atspi/sd_bus_types.h"
#include "platform/forms/accessibility.h"

namespace kx::atspi {

// One protocol event: the interface and member of the signal, its detail
// string, the two numbers, and the value (a string, number or object).
struct EventSignal {
  const char* Interface = "";
  const char* Member = "";
  std::string Detail;
  int Detail1 = 0;
  int Detail2 = 0;
  enum class ValueKind { Int, String, Object, Double } Kind = ValueKind::Int;
  std::string Text;
  AccessiblePtr Object;
  double Number = 0;
};

// The protocol events a model notification becomes (a focus change is both a
// focus event and a "focused" state change, a text change a deletion and an
// insertion …).
std::vector<EventSignal> SignalsFor(const AccessibleEvent& event);

// Sends the model's notifications as signals on the accessibility bus.
class EventEmitter final : public AccessibleObserver {
 public:
  // afterSend runs after the signals of each notification are queued (to
  // watch the connection for writing when they could not all be sent).
  EventEmitter(sd_bus* bus, ObjectPaths& paths, const std::string& busName,
               std::function<void()> afterSend)
      : m_bus(bus), m_paths(paths), m_busName(busName), m_afterSend(std::move(afterSend)) {}
  void Notify(const AccessibleEvent& event) override;

 private:
  void Send(const AccessiblePtr& source, const EventSignal& signal);

  sd_bus* m_bus;
  ObjectPaths& m_paths;
  const std::string& m_busName;
  std::function<void()> m_afterSend;
};

}  // namespace kx::atspi
