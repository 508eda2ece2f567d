/*
 * Connects the accessibility model to the AT-SPI2 bus through a chain of asynchronous steps, each
 * started in the reply to the one before. Begin asks the session bus for the accessibility bus's
 * address (or takes it from AT_SPI_BUS_ADDRESS). OnAddress then connects; the reply to GetId
 * reveals our unique name. Register builds the server, the event emitter and the key forwarder and
 * embeds our root with the registry. OnEmbedded records the parent, and m_stage follows these
 * steps. Each bus's descriptor is watched through the window system; callbacks that run inside
 * sd_bus_process only set the m_close flags, and Process closes the buses after processing
 * returns.
 */
#include "platform/a11y/atspi/bridge.h"

#include <poll.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "platform/a11y/atspi/events.h"
#include "platform/a11y/atspi/key_forwarder.h"
#include "platform/a11y/atspi/sd_bus_types.h"
#include "platform/a11y/atspi/server.h"
#include "platform/forms/accessibility.h"
#include "platform/window/window_system.h"

namespace kx {

namespace {

using namespace atspi;

// The registry object that sends listener signals and answers GetRegisteredEvents.
constexpr const char* kRegistryPath = "/org/a11y/atspi/registry";

// How long an asynchronous request to the bus may stay unanswered.
constexpr std::uint64_t kReplyTimeoutUsec = 5'000'000;

// A session bus is there when its address is given or its socket exists; we
// look before loading anything so that a desktop without one costs nothing.
bool SessionBusAvailable() {
  // A non-empty address is enough; its socket is not checked.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return true;
  // Otherwise the bus counts as present only when a socket named "bus" exists in the runtime
  // directory.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat info {};
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool BridgeRefused() {
  const char* refuse = std::getenv("NO_AT_BRIDGE");
  // Only the exact value "1" refuses; "0", "yes" or an empty value let the bridge start.
  return refuse && std::strcmp(refuse, "1") == 0;
}

short PollEvents(sd_bus* bus) {
  // A negative error or 0 from sd_bus_get_events falls back to POLLIN, so the watch still wakes on
  // input.
  int events = sd_bus_get_events(bus);
  return static_cast<short>(events > 0 ? events : POLLIN);
}

}  // namespace

class AccessibilityBridge::Impl {
 public:
  Impl(TWindowSystem& system, Accessibility& model, Options options)
      : m_system(system), m_model(model), m_options(std::move(options)) {}
  // The accessibility bus goes first, so the model is unsubscribed while the event emitter still
  // exists; the session bus follows.
  ~Impl() {
    CloseAccessibilityBus();
    CloseSessionBus();
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  Stage CurrentStage() const { return m_stage; }

  // Opens the session bus and asks it for the accessibility bus's address;
  // false when that cannot even be started.
  bool Begin() {
    // The session bus is skipped entirely: the stage goes straight to Connecting, or the caller
    // gets false.
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) {
      return ConnectAccessibilityBus(address);
    }
    sd_bus* raw = nullptr;
    // On a later failure m_session stays set; the destructor closes it.
    if (sd_bus_open_user(&raw) < 0) return false;
    m_session.reset(raw);
    sd_bus_message* rawCall = nullptr;
    if (sd_bus_message_new_method_call(m_session.get(), &rawCall, "org.a11y.Bus", "/org/a11y/bus",
                                       "org.a11y.Bus", "GetAddress") < 0)
      return false;
    MessagePtr call(rawCall);
    // Replies arrive through floating slots that the connection owns: closing
    // the connection drops them without calling back.
    if (sd_bus_call_async(m_session.get(), nullptr, call.get(), OnAddress, this,
                          kReplyTimeoutUsec) < 0)
      return false;
    // The watch is added after the call is queued, so the reply is read when the descriptor
    // becomes ready.
    m_sessionWatch = Watch(m_session.get(), [this] { Process(m_session, m_sessionWatch); });
    m_stage = Stage::AskingForAddress;
    return true;
  }

 private:
  template <typename F>
  int Watch(sd_bus* bus, F handler) {
    // Returns the watch id, which the caller stores and passes to Process by reference.
    return m_system.Watches().Add(sd_bus_get_fd(bus), PollEvents(bus), std::move(handler));
  }

  static int OnAddress(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* self = static_cast<Impl*>(userdata);
    // Only a flag: this runs inside sd_bus_process on the session bus, and Process closes that bus
    // after processing returns.
    self->m_closeSession = true;  // its only job is done either way
    const char* address = nullptr;
    // An error reply, an unreadable reply, or a null or empty address ends the bridge.
    if (sd_bus_message_is_method_error(reply, nullptr) ||
        sd_bus_message_read(reply, "s", &address) < 0 || !address || !*address) {
      self->m_stage = Stage::Closed;
      return 0;
    }
    // On failure Process closes the session first and then the accessibility bus; with no session
    // left, CloseAccessibilityBus sets the stage to Closed.
    if (!self->ConnectAccessibilityBus(address)) self->m_closeAccessibility = true;
    return 0;
  }

  bool ConnectAccessibilityBus(const char* address) {
    sd_bus* raw = nullptr;
    if (sd_bus_new(&raw) < 0) return false;
    // m_bus owns the connection before any later step can fail, so a failure leaves it for
    // CloseAccessibilityBus or the destructor.
    m_bus.reset(raw);
    // sd_bus_set_bus_client makes the connection perform the bus Hello, which assigns our unique
    // name.
    if (sd_bus_set_address(raw, address) < 0 || sd_bus_set_bus_client(raw, 1) < 0 ||
        sd_bus_start(raw) < 0)
      return false;
    sd_bus_slot* slot = nullptr;
    // One fallback handler serves every path under /org/a11y/atspi and routes each call to
    // OnMethodCall.
    if (sd_bus_add_fallback(raw, &slot, "/org/a11y/atspi", OnMethodCall, this) < 0) return false;
    m_objectSlot.reset(slot);
    // The reply to any call tells our unique name without waiting for it.
    if (sd_bus_call_method_async(raw, nullptr, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", "GetId", OnRunning, this, "") < 0)
      return false;
    m_watch = Watch(raw, [this] { Process(m_bus, m_watch); });
    m_stage = Stage::Connecting;
    return true;
  }

  static int OnRunning(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* self = static_cast<Impl*>(userdata);
    // A reply is addressed to us, so its destination is the unique name the bus gave this
    // connection.
    const char* unique = sd_bus_message_get_destination(reply);
    if (sd_bus_message_is_method_error(reply, nullptr) || !unique) {
      self->m_closeAccessibility = true;
      return 0;
    }
    self->Register(unique);
    return 0;
  }

  // Serves our objects and tells the registry the application is there.
  void Register(const std::string& uniqueName) {
    // The server exists only from here on; before this, OnMethodCall leaves calls unhandled.
    m_server = std::make_unique<Server>(m_model.Root(), m_options.ToolkitVersion,
                                        m_system.Backend().DeviceScale());
    m_server->SetBusName(uniqueName);
    // The callback refreshes the watched poll events after signals are queued, so pending output
    // is flushed by the loop.
    m_events = std::make_unique<EventEmitter>(m_bus.get(), m_server->Paths(), m_server->BusName(),
                                              [this] { UpdateEvents(m_bus, m_watch); });
    FollowListeners();
    m_keys = std::make_unique<KeyForwarder>(m_bus.get(), m_system);
    std::string root(kRootPath);
    // Embed sends our unique name and root path to the registry's object at the same root path;
    // OnEmbedded handles the reply.
    if (sd_bus_call_method_async(m_bus.get(), nullptr, "org.a11y.atspi.Registry", root.c_str(),
                                 "org.a11y.atspi.Socket", "Embed", OnEmbedded, this, "(so)",
                                 uniqueName.c_str(), root.c_str()) < 0) {
      m_closeAccessibility = true;
      return;
    }
    m_stage = Stage::Registering;
  }

  // Events go out only while some reader listens for them: the registry tells
  // who registers for events, and until someone does, the model is not asked
  // to notify (and so makes no objects for its events).
  void FollowListeners() {
    sd_bus* bus = m_bus.get();
    for (const char* member : {"EventListenerRegistered", "EventListenerDeregistered"}) {
      // The arguments are the callback OnListenerChange, no install callback, and this as
      // userdata; a failed match for either signal closes the bus.
      if (sd_bus_match_signal_async(bus, nullptr, "org.a11y.atspi.Registry", kRegistryPath,
                                    "org.a11y.atspi.Registry", member, OnListenerChange, nullptr,
                                    this) < 0)
        m_closeAccessibility = true;
    }
    if (sd_bus_call_method_async(bus, nullptr, "org.a11y.atspi.Registry", kRegistryPath,
                                 "org.a11y.atspi.Registry", "GetRegisteredEvents",
                                 OnRegisteredEvents, this, "") < 0)
      m_closeAccessibility = true;
  }

  static int OnRegisteredEvents(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* self = static_cast<Impl*>(userdata);
    int listeners = 0;
    // An error reply or a malformed array counts as 0 listeners.
    if (!sd_bus_message_is_method_error(reply, nullptr) &&
        sd_bus_message_enter_container(reply, 'a', "(ss)") >= 0) {
      while (sd_bus_message_skip(reply, "(ss)") > 0) ++listeners;
    }
    // Added rather than assigned, so registrations signalled before this reply arrived are kept.
    self->m_listeners += listeners;
    self->UpdateSubscription();
    return 0;
  }

  static int OnListenerChange(sd_bus_message* signal, void* userdata, sd_bus_error*) {
    auto* self = static_cast<Impl*>(userdata);
    // Any other member is a deregistration, and the count never drops below 0.
    if (std::strcmp(sd_bus_message_get_member(signal), "EventListenerRegistered") == 0) {
      ++self->m_listeners;
    } else if (self->m_listeners > 0) {
      --self->m_listeners;
    }
    self->UpdateSubscription();
    return 0;
  }

  void UpdateSubscription() {
    // While m_events is null no subscription is made, however many listeners are counted.
    bool wanted = m_events && m_listeners > 0;
    // Only changes between none and some act; going from 1 listener to 2 does nothing.
    if (wanted == m_subscribed) return;
    if (wanted) {
      m_model.Subscribe(m_events.get());
      // A reader that starts listening now learns where the user already is.
      m_model.AnnounceWhereTheUserIs();
    } else {
      m_model.Unsubscribe(m_events.get());
    }
    m_subscribed = wanted;
  }

  static int OnEmbedded(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* self = static_cast<Impl*>(userdata);
    const char* name = nullptr;
    const char* path = nullptr;
    if (sd_bus_message_is_method_error(reply, nullptr) ||
        sd_bus_message_read(reply, "(so)", &name, &path) < 0) {
      self->m_closeAccessibility = true;
      return 0;
    }
    // This is the parent that the root object reports for its Parent property.
    self->m_server->SetParent(name, path);
    self->m_stage = Stage::Registered;
    return 0;
  }

  static int OnMethodCall(sd_bus_message* message, void* userdata, sd_bus_error*) {
    auto* self = static_cast<Impl*>(userdata);
    // Returning 0 leaves the message unhandled for sd-bus.
    if (!self->m_server) return 0;
    return self->m_server->Handle(message) ? 1 : 0;
  }

  // Handles everything the connection has, then what the answers deferred.
  void Process(BusPtr& bus, int& watch) {
    if (!bus) return;
    int r = 0;
    // sd_bus_process returns a positive value while it did work; the loop runs until it returns 0
    // (nothing left) or a negative error.
    while ((r = sd_bus_process(bus.get(), nullptr)) > 0) {
    }
    // An error marks only the bus being processed for closing.
    if (r < 0) (bus == m_bus ? m_closeAccessibility : m_closeSession) = true;
    // The session closes first, so the stage check in CloseAccessibilityBus sees no session and
    // sets Closed.
    if (m_closeSession) CloseSessionBus();
    if (m_closeAccessibility) CloseAccessibilityBus();
    // The bus may have been reset just above, so it is tested again before its events are updated.
    if (bus) UpdateEvents(bus, watch);
    if (m_server) m_server->RunDeferred();
  }

  void UpdateEvents(BusPtr& bus, int watch) {
    // A watch id of 0 means no watch is registered.
    if (bus && watch) m_system.Watches().SetEvents(watch, PollEvents(bus.get()));
  }

  void CloseSessionBus() {
    m_closeSession = false;
    if (m_sessionWatch) m_system.Watches().Remove(m_sessionWatch);
    m_sessionWatch = 0;
    m_session.reset();
  }

  void CloseAccessibilityBus() {
    m_closeAccessibility = false;
    // Unsubscribed before m_events is destroyed, while the model still holds the emitter's
    // pointer.
    if (m_subscribed) m_model.Unsubscribe(m_events.get());
    m_subscribed = false;
    // The count restarts at 0; the listeners counted so far belonged to the bus being closed.
    m_listeners = 0;
    if (m_watch) m_system.Watches().Remove(m_watch);
    m_watch = 0;
    m_objectSlot.reset();
    m_keys.reset();
    m_events.reset();
    m_bus.reset();
    m_server.reset();
    // The stage stays AskingForAddress only while the session bus is still open; any other stage,
    // or no session, becomes Closed.
    if (m_stage != Stage::AskingForAddress || !m_session) m_stage = Stage::Closed;
  }

  TWindowSystem& m_system;
  Accessibility& m_model;
  Options m_options;
  // Closed until Begin starts a connection.
  Stage m_stage = Stage::Closed;
  BusPtr m_session;
  // 0 means no watch is registered on the session bus.
  int m_sessionWatch = 0;
  bool m_closeSession = false;
  BusPtr m_bus;
  int m_watch = 0;
  bool m_closeAccessibility = false;
  SlotPtr m_objectSlot;
  std::unique_ptr<Server> m_server;
  std::unique_ptr<EventEmitter> m_events;
  std::unique_ptr<KeyForwarder> m_keys;
  int m_listeners = 0;  // event registrations the registry knows of
  bool m_subscribed = false;
};

AccessibilityBridge::AccessibilityBridge(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
AccessibilityBridge::~AccessibilityBridge() = default;

std::unique_ptr<AccessibilityBridge> AccessibilityBridge::Start(TWindowSystem& system,
                                                                Accessibility& model,
                                                                Options options) {
  // NO_AT_BRIDGE=1 is checked before anything else.
  if (BridgeRefused()) return nullptr;
  // AT_SPI_BUS_ADDRESS alone is enough, even without a session bus.
  if (!SessionBusAvailable() && !std::getenv("AT_SPI_BUS_ADDRESS")) return nullptr;
  auto impl = std::make_unique<Impl>(system, model, std::move(options));
  // If Begin fails, impl is destroyed here and its destructor closes whatever Begin had opened.
  if (!impl->Begin()) return nullptr;
  return std::unique_ptr<AccessibilityBridge>(new AccessibilityBridge(std::move(impl)));
}

AccessibilityBridge::Stage AccessibilityBridge::CurrentStage() const {
  return m_impl->CurrentStage();
}

}  // namespace kx
