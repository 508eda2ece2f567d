#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/a11y/atspi/sd_bus_types.h"
#include "platform/window/key_snooper.h"

namespace kx {
class TWindowSystem;
}

namespace kx::atspi {

// A key as toolkits tell the registry of it (its "(uinnisb)": the registry
// refuses the wider form that it passes on to the readers).
struct DeviceKeyEvent {
  std::uint32_t type = 0;  // 0 press, 1 release
  std::int32_t id = 0;     // the keysym
  std::int16_t hwCode = 0;
  std::int16_t modifiers = 0;
  std::int32_t timestamp = 0;
  std::string eventString;  // the text a press typed, else the keysym's name
  bool isText = false;
};

DeviceKeyEvent DescribeKeyForReaders(const RawInput& key, std::u32string_view typed);

// Shows every key to the screen readers before the program acts on it, as
// toolkits do: the registry's device event controller passes the key to the
// readers' keystroke listeners and answers whether one of them consumed it (a
// reader's own command). Meanwhile the key waits in the input queue while the
// loop goes on; nothing here waits on the bus. Keys are held only while some
// reader listens for them.
class KeyForwarder : public KeySnooper {
 public:
  KeyForwarder(sd_bus* bus, TWindowSystem& system);
  ~KeyForwarder() override;
  KeyForwarder(const KeyForwarder&) = delete;
  KeyForwarder& operator=(const KeyForwarder&) = delete;

  bool OfferKey(const RawInput& key, std::u32string_view typed) override;
  void HeldKeyTimedOut() override;

  int Listeners() const { return m_listeners; }

 private:
  void FollowListeners();
  MessagePtr NewNotification(const RawInput& key, std::u32string_view typed);
  void TellWithoutWaiting(sd_bus_message* call);
  static int OnListeners(sd_bus_message* reply, void* userdata, sd_bus_error*);
  static int OnListenerChange(sd_bus_message* signal, void* userdata, sd_bus_error*);
  static int OnVerdict(sd_bus_message* reply, void* userdata, sd_bus_error*);
  static int OnProbeAnswered(sd_bus_message* reply, void* userdata, sd_bus_error*);

  sd_bus* m_bus;
  TWindowSystem& m_system;
  SlotPtr m_registered;
  SlotPtr m_deregistered;
  SlotPtr m_listenerQuery;
  SlotPtr m_verdictCall;  // the held key's question
  SlotPtr m_probeCall;    // after a time-out: whether the registry answers again
  int m_listeners = 0;    // keystroke listeners the registry knows of
  bool m_unanswered = false;
};

}  // namespace kx::atspi
