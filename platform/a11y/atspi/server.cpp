/*
 * Answers the method calls that reach the bridge's objects. Handle accepts only method calls. It
 * sends the cache path to AnswerCache, resolves every other path through ObjectPaths and starts
 * one reply. Answer then picks the Properties or Introspectable handling, or the object's own
 * interface and its method table. A CallError or other exception thrown along that path replaces
 * the half-written reply with an error reply. Actions queued through Defer while answering wait
 * until RunDeferred runs them.
 */
#include "platform/a11y/atspi/server.h"

#include <cstring>

#include "platform/a11y/atspi/interfaces.h"
#include "platform/a11y/atspi/introspection.h"

namespace kx::atspi {

namespace {

constexpr std::string_view kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr std::string_view kIntrospectable = "org.freedesktop.DBus.Introspectable";
constexpr std::string_view kCachePath = "/org/a11y/atspi/cache";

// sd-bus header getters return null for an absent field. This turns null into an empty view, so
// comparisons still work.
std::string_view Text(const char* s) {
  return s ? std::string_view(s) : std::string_view();
}

void ReplyError(sd_bus_message* message, const char* name, const char* text) {
  // The text goes in as a %s argument, so a '%' inside it is not read as a format.
  sd_bus_reply_method_errorf(message, name, "%s", text);
}

const Property* FindProperty(const Interface& i, std::string_view name) {
  for (const Property& p : i.Properties) {
    if (p.Name == name) return &p;
  }
  return nullptr;
}

void WriteVariant(Call& call, const Property& p) {
  // Each property value is wrapped in a variant of its declared type. p.Write must append exactly
  // that type, or closing fails and Check throws.
  Check(sd_bus_message_open_container(call.Reply, 'v', p.Type), "v");
  p.Write(call);
  Check(sd_bus_message_close_container(call.Reply), "v");
}

}  // namespace

Server::Server(AccessiblePtr root, std::string toolkitVersion, int deviceScale)
    : m_paths(std::move(root)),
      m_toolkitVersion(std::move(toolkitVersion)),
      m_deviceScale(deviceScale > 0 ? deviceScale : 1) {}

void Server::SetParent(std::string busName, std::string path) {
  m_parentBusName = std::move(busName);
  m_parentPath = std::move(path);
}

bool Server::Handle(sd_bus_message* message) {
  std::uint8_t type = 0;
  // Signals, replies and errors are not ours, so false leaves them to other handlers.
  if (sd_bus_message_get_type(message, &type) < 0 || type != SD_BUS_MESSAGE_METHOD_CALL)
    return false;
  std::string_view path = Text(sd_bus_message_get_path(message));
  // The cache path is checked before Resolve, because it is not an accessible path.
  if (path == kCachePath) {
    AnswerCache(message);
    return true;
  }
  AccessiblePtr object = m_paths.Resolve(path);
  if (!object) {
    ReplyError(message, SD_BUS_ERROR_UNKNOWN_OBJECT, "no such accessible object");
    return true;
  }
  sd_bus_message* rawReply = nullptr;
  // If the reply cannot be created, nothing is sent, but the message still counts as handled.
  if (sd_bus_message_new_method_return(message, &rawReply) < 0) return true;
  MessagePtr reply(rawReply);
  // Answer writes into the reply. If it throws, MessagePtr frees the partial reply and an error
  // reply is sent instead.
  try {
    Answer(message, reply.get(), object);
    // A null bus sends the reply on the bus the message came from.
    sd_bus_send(nullptr, reply.get(), nullptr);
  } catch (const CallError& e) {
    ReplyError(message, e.Name(), e.what());
  } catch (const std::exception& e) {
    ReplyError(message, SD_BUS_ERROR_FAILED, e.what());
  }
  return true;
}

void Server::Answer(sd_bus_message* message, sd_bus_message* reply, const AccessiblePtr& object) {
  std::string_view interface = Text(sd_bus_message_get_interface(message));
  std::string_view member = Text(sd_bus_message_get_member(message));
  Call call{message, reply, *object, object, *this};
  // Properties and Introspect are answered for every object, before the object's own interfaces
  // are searched.
  if (interface == kPropertiesInterface) return AnswerProperties(call, member);
  if (interface == kIntrospectable && member == "Introspect") return AnswerIntrospect(call);
  const Interface* found = FindInterface(*object, interface);
  if (!found) throw CallError(SD_BUS_ERROR_UNKNOWN_INTERFACE, "the object has no such interface");
  for (const Method& m : found->Methods) {
    if (m.Name != member) continue;
    // The arguments are checked against the method's input signature before the handler reads
    // them. A result of zero or less covers both a mismatch and a failure.
    if (sd_bus_message_has_signature(message, m.In) <= 0)
      throw CallError(SD_BUS_ERROR_INVALID_ARGS, "the arguments do not fit the method");
    m.Answer(call);
    return;
  }
  throw CallError(SD_BUS_ERROR_UNKNOWN_METHOD, "the interface has no such method");
}

void Server::AnswerProperties(Call& call, std::string_view member) {
  const char* interfaceName = nullptr;
  // GetAll for an interface the object lacks answers an empty dictionary, not an error.
  if (member == "GetAll") {
    call.Read("s", &interfaceName);
    const Interface* i = FindInterface(call.Object, Text(interfaceName));
    Check(sd_bus_message_open_container(call.Reply, 'a', "{sv}"), "a{sv}");
    if (i) {
      for (const Property& p : i->Properties) {
        // The name is copied into a std::string to get the terminated C string that Write takes.
        std::string name(p.Name);
        Check(sd_bus_message_open_container(call.Reply, 'e', "sv"), "{sv}");
        call.Write("s", name.c_str());
        WriteVariant(call, p);
        Check(sd_bus_message_close_container(call.Reply), "{sv}");
      }
    }
    Check(sd_bus_message_close_container(call.Reply), "a{sv}");
    return;
  }
  const char* propertyName = nullptr;
  // Get and Set both begin with the interface and property names. Any other member throws
  // UnknownMethod only after these have been read.
  call.Read("ss", &interfaceName, &propertyName);
  if (member == "Set") return SetProperty(call, Text(interfaceName), Text(propertyName));
  if (member != "Get") throw CallError(SD_BUS_ERROR_UNKNOWN_METHOD, "no such method");
  const Interface* i = FindInterface(call.Object, Text(interfaceName));
  const Property* p = i ? FindProperty(*i, Text(propertyName)) : nullptr;
  if (!p) throw CallError(SD_BUS_ERROR_UNKNOWN_PROPERTY, "no such property");
  WriteVariant(call, *p);
}

// The registry sets our application id; a reader may set a value.
void Server::SetProperty(Call& call, std::string_view interface, std::string_view name) {
  // Id is accepted only on the application object, and only as a variant holding an int32.
  if (interface == ApplicationInterface().Name && name == "Id" &&
      call.Object.Role() == AccessibleRole::Application) {
    std::int32_t id = 0;
    call.Read("v", "i", &id);
    m_applicationId = id;
    return;
  }
  if (interface == ValueInterface().Name && name == "CurrentValue" && call.Object.GetValue()) {
    double value = 0;
    call.Read("v", "d", &value);
    // The value object decides whether the new value is allowed; a refusal becomes a Failed error.
    if (!call.Object.GetValue()->SetCurrent(value))
      throw CallError(SD_BUS_ERROR_FAILED, "the value cannot be set");
    return;
  }
  // Every other property is read-only.
  throw CallError(SD_BUS_ERROR_PROPERTY_READ_ONLY, "the property cannot be set");
}

void Server::AnswerIntrospect(Call& call) {
  std::string xml = IntrospectionXml(call.Object);
  call.Write("s", xml.c_str());
}

// Readers may ask for a cache of the whole tree up front; ours is made on
// request, so the cache is empty and they ask the objects.
void Server::AnswerCache(sd_bus_message* message) {
  std::string_view member = Text(sd_bus_message_get_member(message));
  if (member != "GetItems") {
    ReplyError(message, SD_BUS_ERROR_UNKNOWN_METHOD, "no such method");
    return;
  }
  sd_bus_message* raw = nullptr;
  if (sd_bus_message_new_method_return(message, &raw) < 0) return;
  MessagePtr reply(raw);
  // The reply is an empty array of the cache item type.
  if (sd_bus_message_open_container(reply.get(), 'a', "((so)(so)(so)iiassusau)") < 0 ||
      sd_bus_message_close_container(reply.get()) < 0)
    return;
  sd_bus_send(nullptr, reply.get(), nullptr);
}

void Server::RunDeferred() {
  // The list is swapped out before the actions run. The vector is then not changed while it is
  // walked, and actions deferred by an action wait for the next RunDeferred.
  std::vector<std::function<void()>> actions;
  actions.swap(m_deferred);
  for (auto& action : actions) action();
}

}  // namespace kx::atspi
