/*
 * Writes reply values for the interfaces: object references as bus name and path, terminated
 * strings, and coordinates converted between window-system and device pixels by the context's
 * DeviceScale.
 */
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

void Call::WriteBox(const char* types, const TRect& r, TPoint origin) {
  const int k = Context.DeviceScale();
  // With scale 2, Left 15 and origin.X 5, the x written is 20.
  Write(types, (r.Left - origin.X) * k, (r.Top - origin.Y) * k, r.Width() * k, r.Height() * k);
}

TPoint Call::FromDevice(int x, int y, TPoint origin) const {
  const int k = Context.DeviceScale();
  // Divides rounding down: -3 with scale 2 becomes -2, and 3 becomes 1.
  auto down = [k](int v) { return v >= 0 ? v / k : -((-v + k - 1) / k); };
  return TPoint{down(x), down(y)} + origin;
}

}  // namespace kx::atspi
