#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/forms/control_accessible.h"

namespace kx {

class TksSkinFrame;
class TksActiveSkinObject;

// The skinned frame's caption buttons as its form's frame parts: push buttons
// named by their hints, with a press action that runs the button's command.
// The objects of the buttons are kept while the buttons live; a button the
// frame rebuilt away leaves its object defunct, and the readers are told of
// the buttons that went and came.
class TksFrameAccessibleParts : public AccessibleFrameParts {
 public:
  explicit TksFrameAccessibleParts(TksSkinFrame& frame) : m_frame(frame) {}
  ~TksFrameAccessibleParts() override;
  TksFrameAccessibleParts(const TksFrameAccessibleParts&) = delete;
  TksFrameAccessibleParts& operator=(const TksFrameAccessibleParts&) = delete;

  int PartCount() const override;
  AccessiblePtr Part(int index) override;

  // Whether the object is still one of the frame's objects.
  bool Holds(const TksActiveSkinObject* object) const;
  // Called before the frame drops its objects: the objects of their buttons
  // become defunct, and the listed ones are kept with their places to be
  // reported gone.
  void ObjectsGoing();
  // Called once the frame's new objects are in place: reports the buttons
  // that went and those that came (nothing while nobody listens or nobody has
  // seen the form).
  void ReportRebuilt();
  TksSkinFrame& Frame() const { return m_frame; }

 private:
  // The caption buttons shown on the frame, in the frame's order.
  std::vector<TksActiveSkinObject*> Buttons() const;
  // Lets go of the objects of buttons the frame no longer has.
  void Prune();
  bool Reporting() const;

  TksSkinFrame& m_frame;
  std::map<const TksActiveSkinObject*, AccessiblePtr> m_objects;
  // The buttons that went and were not reported yet, with their child indices.
  std::vector<std::pair<int, AccessiblePtr>> m_gone;
};

}  // namespace kx
