#include "platform/a11y/atspi/call.h"

namespace kx::atspi {

void Call::WriteRefTo(sd_bus_message* m, const AccessiblePtr& object) {
  std::string path = Context.Paths().PathOf(object);
  Check(sd_bus_message_append(m, "(so)", Context.BusName().c_str(), path.c_str()), "(so)");
}

void Call::WriteString(std::string_view text) {
  std::string copy(text);  // the bus wants a terminated string
  Check(sd_bus_message_append(Reply, "s", copy.c_str()), "s");
}

}  // namespace kx::atspi
