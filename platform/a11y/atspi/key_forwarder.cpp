/*
 * Lets screen readers see keys, and consume them, through the AT-SPI registry's device event
 * controller. Construction follows listener registration signals and queries the current
 * listeners, keeping a count in m_listeners, then installs this object as the window system's key
 * snooper. While the count is positive, OfferKey sends NotifyListenersSync asynchronously and
 * returns true; OnVerdict later passes the registry's consumed flag to DecideHeldKey. After
 * HeldKeyTimedOut, keys are still reported but not held, and a probe call whose successful reply
 * clears m_unanswered restores holding.
 */
#include "platform/a11y/atspi/key_forwarder.h"

#include <cstring>

#include "platform/base/strings.h"
#include "platform/window/window_system.h"

namespace kx::atspi {

namespace {

constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kControllerPath = "/org/a11y/atspi/registry/deviceeventcontroller";
constexpr const char* kController = "org.a11y.atspi.DeviceEventController";
constexpr const char* kListenerInterface = "org.a11y.atspi.DeviceEventListener";

// The bus gives up a little after the input router has let the key go.
constexpr std::uint64_t kVerdictTimeoutUsec = 2ull * InputRouter::kKeyHoldLimitMs * 1000;

bool Printable(char32_t c) {
  // This excludes the C0 controls below 0x20, DEL, and the C1 controls 0x80–0x9f.
  return c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0);
}

}  // namespace

DeviceKeyEvent DescribeKeyForReaders(const RawInput& key, std::u32string_view typed) {
  DeviceKeyEvent event;
  // KeyDown maps to 0, and every other input kind maps to 1.
  event.type = key.kind == RawInput::Kind::KeyDown ? 0 : 1;
  event.id = static_cast<std::int32_t>(key.desktop.keysym);
  event.hwCode = static_cast<std::int16_t>(key.desktop.keycode);
  event.modifiers = static_cast<std::int16_t>(key.desktop.modifiers);
  event.timestamp = static_cast<std::int32_t>(key.desktop.time);
  bool text = !typed.empty();
  // The typed text is used only if it is non-empty and every code point is printable. A typed tab
  // therefore sends the key's name instead.
  for (char32_t c : typed) text = text && Printable(c);
  if (text) {
    for (char32_t c : typed) event.eventString += CodePointToUtf8(c);
  } else {
    event.eventString = key.desktop.name;
  }
  event.isText = text;
  return event;
}

KeyForwarder::KeyForwarder(sd_bus* bus, TWindowSystem& system) : m_bus(bus), m_system(system) {
  FollowListeners();
  // The snooper is installed after the listener watches and the listener query are started.
  m_system.SetKeySnooper(this);
}

KeyForwarder::~KeyForwarder() {
  // A key still waiting for its answer goes on to the program.
  m_system.SetKeySnooper(nullptr);
}

// Keys are held only while a reader listens for them: the registry tells who
// registers a keystroke listener and who goes.
void KeyForwarder::FollowListeners() {
  sd_bus_slot* slot = nullptr;
  // A watch's slot is kept only if the match was set up; the held slot is what keeps the match
  // alive.
  if (sd_bus_match_signal_async(m_bus, &slot, kRegistry, kControllerPath, kListenerInterface,
                                "KeystrokeListenerRegistered", OnListenerChange, nullptr,
                                this) >= 0)
    m_registered.reset(slot);
  if (sd_bus_match_signal_async(m_bus, &slot, kRegistry, kControllerPath, kListenerInterface,
                                "KeystrokeListenerDeregistered", OnListenerChange, nullptr,
                                this) >= 0)
    m_deregistered.reset(slot);
  if (sd_bus_call_method_async(m_bus, &slot, kRegistry, kControllerPath, kController,
                               "GetKeystrokeListeners", OnListeners, this, "") >= 0)
    m_listenerQuery.reset(slot);
}

int KeyForwarder::OnListeners(sd_bus_message* reply, void* userdata, sd_bus_error*) {
  auto* self = static_cast<KeyForwarder*>(userdata);
  constexpr const char* kListener = "(souua(iisi)u(bbb))";
  if (sd_bus_message_is_method_error(reply, nullptr) ||
      sd_bus_message_enter_container(reply, 'a', kListener) < 0)
    return 0;
  while (sd_bus_message_skip(reply, kListener) > 0) ++self->m_listeners;
  return 0;
}

int KeyForwarder::OnListenerChange(sd_bus_message* signal, void* userdata, sd_bus_error*) {
  auto* self = static_cast<KeyForwarder*>(userdata);
  if (std::strcmp(sd_bus_message_get_member(signal), "KeystrokeListenerRegistered") == 0) {
    ++self->m_listeners;
  } else if (self->m_listeners > 0) {
    --self->m_listeners;
  }
  return 0;
}

MessagePtr KeyForwarder::NewNotification(const RawInput& key, std::u32string_view typed) {
  DeviceKeyEvent event = DescribeKeyForReaders(key, typed);
  sd_bus_message* raw = nullptr;
  if (sd_bus_message_new_method_call(m_bus, &raw, kRegistry, kControllerPath, kController,
                                     "NotifyListenersSync") < 0)
    return nullptr;
  MessagePtr call(raw);
  if (sd_bus_message_append(call.get(), "(uinnisb)", event.type, event.id, event.hwCode,
                            event.modifiers, event.timestamp, event.eventString.c_str(),
                            static_cast<int>(event.isText)) < 0)
    return nullptr;
  return call;
}

bool KeyForwarder::OfferKey(const RawInput& key, std::u32string_view typed) {
  // With no listeners, no message is built and the key is not held.
  if (m_listeners <= 0) return false;
  MessagePtr call = NewNotification(key, typed);
  if (!call) return false;
  // While the registry is marked unanswered, readers are still told of the key, but it is not
  // held.
  if (m_unanswered) {
    TellWithoutWaiting(call.get());
    return false;
  }
  sd_bus_slot* slot = nullptr;
  if (sd_bus_call_async(m_bus, &slot, call.get(), OnVerdict, this, kVerdictTimeoutUsec) < 0)
    return false;
  // Holding the slot keeps the pending call tied to this object until it is reset.
  m_verdictCall.reset(slot);
  return true;
}

int KeyForwarder::OnVerdict(sd_bus_message* reply, void* userdata, sd_bus_error*) {
  auto* self = static_cast<KeyForwarder*>(userdata);
  int consumed = 0;
  if (sd_bus_message_is_method_error(reply, nullptr) ||
      sd_bus_message_read(reply, "b", &consumed) < 0)
    consumed = 0;
  self->m_system.DecideHeldKey(consumed != 0);
  return 0;
}

// The registry did not answer in time: the readers are still told of each key,
// but no key waits for them until the registry answers again.
void KeyForwarder::HeldKeyTimedOut() {
  // Dropping the slot abandons the pending verdict call.
  m_verdictCall.reset();
  m_unanswered = true;
}

void KeyForwarder::TellWithoutWaiting(sd_bus_message* call) {
  if (m_probeCall) {
    sd_bus_message_set_expect_reply(call, 0);
    // While a probe is in flight, later keys are sent without expecting a reply.
    sd_bus_send(m_bus, call, nullptr);
    return;
  }
  sd_bus_slot* slot = nullptr;
  // The first key after a timeout becomes the probe. If it cannot be started, the next key tries
  // again.
  if (sd_bus_call_async(m_bus, &slot, call, OnProbeAnswered, this, kVerdictTimeoutUsec) >= 0)
    m_probeCall.reset(slot);
}

int KeyForwarder::OnProbeAnswered(sd_bus_message* reply, void* userdata, sd_bus_error*) {
  auto* self = static_cast<KeyForwarder*>(userdata);
  // Only a non-error reply ends the unanswered state. After an error, the next key starts a new
  // probe.
  if (!sd_bus_message_is_method_error(reply, nullptr)) self->m_unanswered = false;
  self->m_probeCall.reset();
  return 0;
}

}  // namespace kx::atspi
