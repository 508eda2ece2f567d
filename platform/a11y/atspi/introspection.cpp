/*
 * Builds an object's D-Bus introspection XML from the Interface tables. Interfaces whose Has
 * rejects the object are left out. Method signatures are split into complete types by
 * CompleteTypes, one argument element per type, and every property is listed as read-only.
 */
#include "platform/a11y/atspi/introspection.h"

#include "platform/a11y/atspi/interfaces.h"

namespace kx::atspi {

namespace {

// The length of the complete type at the start of signature; 0 when it is malformed.
std::size_t CompleteTypeLength(std::string_view signature) {
  if (signature.empty()) return 0;
  char c = signature[0];
  if (c == 'a') {
    std::size_t element = CompleteTypeLength(signature.substr(1));
    // An array is its element plus the 'a'. For "a(ii)" the element "(ii)" has length 4, so the
    // result is 5.
    return element ? element + 1 : 0;
  }
  // Any other character counts as a one-character basic type, without checking that it is a valid
  // code.
  if (c != '(' && c != '{') return 1;
  char close = c == '(' ? ')' : '}';
  std::size_t i = 1;
  while (i < signature.size() && signature[i] != close) {
    std::size_t inner = CompleteTypeLength(signature.substr(i));
    if (!inner) return 0;
    i += inner;
  }
  // For "(so)", i steps 1 → 2 → 3 and stops at ')', giving 4. Without a closing character, i
  // reaches the end and the result is 0.
  return i < signature.size() ? i + 1 : 0;
}

void AppendArgs(std::string& xml, std::string_view signature, const char* direction) {
  for (std::string_view type : CompleteTypes(signature)) {
    xml += "<arg type=\"";
    xml += type;
    xml += "\" direction=\"";
    xml += direction;
    xml += "\"/>";
  }
}

}  // namespace

std::vector<std::string_view> CompleteTypes(std::string_view signature) {
  std::vector<std::string_view> types;
  while (!signature.empty()) {
    std::size_t length = CompleteTypeLength(signature);
    // A malformed part ends the split and the rest is dropped, so "i(s" yields only "i".
    if (!length) break;
    types.push_back(signature.substr(0, length));
    signature.remove_prefix(length);
  }
  return types;
}

std::string IntrospectionXml(Accessible& object) {
  std::string xml =
      "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\" "
      "\"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>";
  for (const Interface* i : AllInterfaces()) {
    // Has is checked at call time, so the document reflects what the object offers now.
    if (!i->Has(object)) continue;
    xml += "<interface name=\"";
    xml += i->Name;
    xml += "\">";
    for (const Method& m : i->Methods) {
      xml += "<method name=\"";
      xml += m.Name;
      xml += "\">";
      AppendArgs(xml, m.In, "in");
      AppendArgs(xml, m.Out, "out");
      xml += "</method>";
    }
    for (const Property& p : i->Properties) {
      xml += "<property name=\"";
      xml += p.Name;
      xml += "\" type=\"";
      xml += p.Type;
      xml += "\" access=\"read\"/>";
    }
    xml += "</interface>";
  }
  xml += "</node>\n";
  return xml;
}

}  // namespace kx::atspi
