// org.a11y.atspi.Hyperlink: a link object is its own one anchor, over all of
// its text, pointing at its address.
#include "platform/a11y/atspi/interfaces.h"

namespace kx::atspi {

namespace {

std::string AddressOf(Call& c) {
  // Every answer except IsValid first needs the object to be a link, and a non-link is reported as
  // an unknown interface.
  std::optional<std::string> address = c.Object.LinkAddress();
  if (!address) throw CallError(SD_BUS_ERROR_UNKNOWN_INTERFACE, "the object is no link");
  return *address;
}

int ReadAnchor(Call& c) {
  std::int32_t anchor = 0;
  c.Read("i", &anchor);
  // Only anchor 0 is accepted; 1 or -1 fails with invalid arguments.
  if (anchor != 0) throw CallError(SD_BUS_ERROR_INVALID_ARGS, "a link has one anchor, 0");
  return anchor;
}

void GetObject(Call& c) {
  // The address is fetched only for its check. Because that comes before reading the argument, a
  // non-link error wins over a bad anchor.
  AddressOf(c);
  ReadAnchor(c);
  // The link object itself is the object of its one anchor.
  c.WriteRef(c.Object.shared_from_this());
}

void GetURI(Call& c) {
  std::string address = AddressOf(c);
  ReadAnchor(c);
  c.Write("s", address.c_str());
}

void IsValid(Call& c) {
  // Unlike the other answers, IsValid never throws on a non-link.
  c.Write("b", c.Object.LinkAddress() ? 1 : 0);
}

void WriteNAnchors(Call& c) {
  AddressOf(c);
  c.Write("i", static_cast<std::int32_t>(1));
}

void WriteStartIndex(Call& c) {
  AddressOf(c);
  c.Write("i", static_cast<std::int32_t>(0));
}

void WriteEndIndex(Call& c) {
  AddressOf(c);
  AccessibleText* text = c.Object.GetText();
  // The anchor spans [0, character count), which is [0, 0) when there is no text interface.
  c.Write("i", static_cast<std::int32_t>(text ? text->CharacterCount() : 0));
}

bool HasHyperlink(Accessible& object) {
  return object.LinkAddress().has_value();
}

constexpr Method kMethods[] = {
    {"GetObject", "i", "(so)", GetObject},
    {"GetURI", "i", "s", GetURI},
    {"IsValid", "", "b", IsValid},
};
constexpr Property kProperties[] = {
    // A 32-bit number, as the readers' client library reads it.
    {"NAnchors", "i", WriteNAnchors},
    {"StartIndex", "i", WriteStartIndex},
    {"EndIndex", "i", WriteEndIndex},
};

}  // namespace

const Interface& HyperlinkInterface() {
  static const Interface kInterface{"org.a11y.atspi.Hyperlink", HasHyperlink, kMethods,
                                    kProperties};
  return kInterface;
}

}  // namespace kx::atspi
