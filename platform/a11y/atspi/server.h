#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/a11y/atspi/call.h"
#include "platform/a11y/atspi/object_paths.h"
#include "platform/a11y/atspi/sd_bus_types.h"

namespace kx::atspi {

// Answers the method calls on our objects: finds the object a path names and
// the interface it is asked through, reads the arguments and writes the reply,
// or an error for an object that is gone, an interface it lacks or arguments
// that do not fit.
class Server final : public CallContext {
 public:
  Server(AccessiblePtr root, std::string toolkitVersion, int deviceScale = 1);

  // Answers one message; false when it is not a method call for us.
  bool Handle(sd_bus_message* message);
  void SetBusName(std::string name) { m_busName = std::move(name); }
  void SetParent(std::string busName, std::string path);
  // Runs the actions deferred while answering, in order.
  void RunDeferred();

  ObjectPaths& Paths() override { return m_paths; }
  const std::string& BusName() const override { return m_busName; }
  const std::string& ParentBusName() const override { return m_parentBusName; }
  const std::string& ParentPath() const override { return m_parentPath; }
  int ApplicationId() const override { return m_applicationId; }
  void SetApplicationId(int id) override { m_applicationId = id; }
  const std::string& ToolkitVersion() const override { return m_toolkitVersion; }
  int DeviceScale() const override { return m_deviceScale; }
  void Defer(std::function<void()> action) override { m_deferred.push_back(std::move(action)); }

 private:
  void Answer(sd_bus_message* message, sd_bus_message* reply, const AccessiblePtr& object);
  void AnswerProperties(Call& call, std::string_view member);
  void AnswerIntrospect(Call& call);
  void AnswerCache(sd_bus_message* message);
  void SetProperty(Call& call, std::string_view interface, std::string_view name);

  ObjectPaths m_paths;
  std::string m_toolkitVersion;
  std::string m_busName;
  std::string m_parentBusName;
  std::string m_parentPath{kNullPath};
  int m_applicationId = 0;
  int m_deviceScale;
  std::vector<std::function<void()>> m_deferred;
};

}  // namespace kx::atspi
