// org.a11y.atspi.Component: where an object is on the screen.
#include "platform/a11y/atspi/interfaces.h"
#include "platform/a11y/atspi/vocabulary.h"

namespace kx::atspi {

namespace {

// The object's top-level window: the ancestor whose parent is the application.
AccessiblePtr WindowOf(const AccessiblePtr& object) {
  // The walk starts at the object itself, so an object directly under the application is its own
  // window. If no ancestor has the application role, the loop runs out at the root, and the root
  // is returned.
  AccessiblePtr window = object;
  for (AccessiblePtr parent = object->Parent(); parent; parent = parent->Parent()) {
    if (parent->Role() == AccessibleRole::Application) return window;
    window = parent;
  }
  return window;
}

}  // namespace

// Screen coordinates need no lookup. The window kind walks up from c.Self, while the parent kind
// takes c.Object's parent.
TPoint OriginFor(Call& c, std::uint32_t coordType) {
  AccessiblePtr reference;
  switch (static_cast<CoordType>(coordType)) {
    case CoordType::Screen:
      return {0, 0};
    case CoordType::Window:
      reference = WindowOf(c.Self);
      break;
    case CoordType::Parent:
      reference = c.Object.Parent();
      break;
    default:
      throw CallError(SD_BUS_ERROR_INVALID_ARGS, "unknown coordinate type");
  }
  // Without a reference object (for example, no parent), the origin falls back to the screen
  // corner, so parent-relative values come out as screen values.
  return reference ? reference->Extents().TopLeft() : TPoint{0, 0};
}

TPoint OriginForBox(Call& c, const TRect& box, std::uint32_t coordType) {
  TPoint origin = OriginFor(c, coordType);
  // A box counts as on screen when either side is positive. A 30×0 box at (100, 50) with window
  // origin (20, 10) still gets the origin, but a 0×0 box gets {} and its position is written
  // unchanged.
  return box.Width() > 0 || box.Height() > 0 ? origin : TPoint{};
}

namespace {

TPoint ReadPoint(Call& c) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t coordType = 0;
  c.Read("iiu", &x, &y, &coordType);
  // OriginFor validates the coordinate kind, so an unknown kind throws only after all three
  // arguments have been read.
  return c.FromDevice(x, y, OriginFor(c, coordType));
}

bool Contains(const TRect& r, TPoint p) {
  // The rectangle is half-open. With Left 10 and Right 20, x = 19 is inside and x = 20 is outside.
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

void ContainsPoint(Call& c) {
  TPoint p = ReadPoint(c);
  c.Write("b", Contains(c.Object.Extents(), p) ? 1 : 0);
}

void GetAccessibleAtPoint(Call& c) {
  TPoint p = ReadPoint(c);
  AccessiblePtr found = c.Object.AccessibleAt(p);
  // If the hit test lands on the called object itself rather than on a descendant, the reply is a
  // null reference.
  c.WriteRef(found == c.Self ? nullptr : found);
}

void GetExtents(Call& c) {
  std::uint32_t coordType = 0;
  c.Read("u", &coordType);
  TRect box = c.Object.Extents();
  c.WriteBox("(iiii)", box, OriginForBox(c, box, coordType));
}

void GetPosition(Call& c) {
  std::uint32_t coordType = 0;
  c.Read("u", &coordType);
  TRect box = c.Object.Extents();
  // The origin is subtracted in model units, and only then is the result scaled. For example,
  // top-left (120, 80), window origin (100, 50) and scale 2 give (40, 60).
  TPoint p = box.TopLeft() - OriginForBox(c, box, coordType);
  c.Write("ii", p.X * c.Context.DeviceScale(), p.Y * c.Context.DeviceScale());
}

void GetSize(Call& c) {
  TRect r = c.Object.Extents();
  // Size does not depend on any origin, so this method takes no coordinate kind and only scales.
  c.Write("ii", r.Width() * c.Context.DeviceScale(), r.Height() * c.Context.DeviceScale());
}

void GetLayer(Call& c) {
  constexpr std::uint32_t kLayerWidget = 3;
  constexpr std::uint32_t kLayerPopup = 5;
  constexpr std::uint32_t kLayerWindow = 7;
  // Window-like roles get layer 7, and popup menus and tooltips get 5. Every other object gets 3
  // unless its direct parent is a popup menu.
  switch (c.Object.Role()) {
    case AccessibleRole::Frame:
    case AccessibleRole::Dialog:
    case AccessibleRole::Alert:
    case AccessibleRole::Window:
      c.Write("u", kLayerWindow);
      return;
    case AccessibleRole::PopupMenu:
    case AccessibleRole::ToolTip:
      c.Write("u", kLayerPopup);
      return;
    default: {
      // A menu's items lie in the popup's layer with their menu.
      AccessiblePtr parent = c.Object.Parent();
      bool inMenu = parent && parent->Role() == AccessibleRole::PopupMenu;
      c.Write("u", inMenu ? kLayerPopup : kLayerWidget);
    }
  }
}

void GetMDIZOrder(Call& c) {
  // Every object answers -1 here.
  c.Write("n", static_cast<std::int16_t>(-1));
}

void GetAlpha(Call& c) {
  // Every object reports itself fully opaque.
  c.Write("d", 1.0);
}

// The focus moves after the requests are answered, as a click would move it.
void GrabFocus(Call& c) {
  bool focusable = c.Object.States().Has(AccessibleState::Focusable);
  if (focusable) {
    AccessiblePtr self = c.Self;
    // The lambda captures its own AccessiblePtr, so the object still exists when the deferred call
    // runs.
    c.Context.Defer([self] { self->GrabFocus(); });
  }
  // The reply only says whether the object is focusable, not whether focus actually moved.
  c.Write("b", focusable ? 1 : 0);
}

// Moving or sizing from outside and scrolling are not offered.
void Refuse(Call& c) {
  c.Write("b", 0);
}

bool HasExtents(Accessible& object) {
  // Every object except the application itself offers this interface.
  return object.Role() != AccessibleRole::Application;
}

// The In and Out signatures also feed the introspection document. The five scroll and set methods
// are all answered by Refuse.
constexpr Method kMethods[] = {
    {"Contains", "iiu", "b", ContainsPoint},
    {"GetAccessibleAtPoint", "iiu", "(so)", GetAccessibleAtPoint},
    {"GetExtents", "u", "(iiii)", GetExtents},
    {"GetPosition", "u", "ii", GetPosition},
    {"GetSize", "", "ii", GetSize},
    {"GetLayer", "", "u", GetLayer},
    {"GetMDIZOrder", "", "n", GetMDIZOrder},
    {"GetAlpha", "", "d", GetAlpha},
    {"GrabFocus", "", "b", GrabFocus},
    {"ScrollTo", "u", "b", Refuse},
    {"ScrollToPoint", "uii", "b", Refuse},
    {"SetExtents", "iiiiu", "b", Refuse},
    {"SetPosition", "iiu", "b", Refuse},
    {"SetSize", "ii", "b", Refuse},
};

}  // namespace

const Interface& ComponentInterface() {
  static const Interface kInterface{"org.a11y.atspi.Component", HasExtents, kMethods, {}};
  return kInterface;
}

}  // namespace kx::atspi
