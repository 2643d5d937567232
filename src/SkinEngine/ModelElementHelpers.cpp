/*
 * Turns the number-text attributes of an element into settings on a text converter, and packs a
 * collection's SetCount call with its argument into a command that can run later.
 */
#include "SkinEngine/ModelElementHelpers.h"

#include <cstring>
#include <string>

#include "Core/TArgCommandWrapper.h"
#include "Core/TCommand.h"
#include "SkinEngine/AttributeReaders.h"

namespace Vexa::SkinEngine {

bool ReadTextFormat(const Containers::IConstNamedAttributes& attributes,
                    DataModel::Objects::CParamValueToText& text, const char* elementName,
                    Core::IMessageLog* log) {
  if (const char* format = attributes.GetValue("value_format")) {
    // The *format test is needed because strchr also finds the terminating zero, so an empty
    // format would pass as valid.
    if (*format && std::strchr(".+- 0123456789", *format)) {
      // ".2" becomes "%.2f".
      text.SetFormat(("%" + std::string(format) + "f").c_str());
    } else if (log) {
      const std::string warning = std::string(elementName ? elementName : "") + ", '" + format +
                                  "' : Invalid value format. Using default.";
      log->Log(1, warning.c_str(), 0);
    }
  }
  if (const char* content = attributes.GetValue("content")) text.SetTemplate(content);
  text.SetValueSuffix(AttributeEquals(attributes, "value_suffix", "true"));
  // -1 is what the converter gets when the attribute is missing.
  text.SetSignificantDigits(ReadIntAttribute(attributes, "significant_digits", -1));
  return true;
}

Core::ICommand* CreateCollectionCountCommand(Containers::ICount* collection, int count) {
  using SetCount = Core::TArgCommand<Containers::ICount, int>;
  return new Core::TArgCommandWrapper<SetCount>(collection, &Containers::ICount::SetCount, count);
}

}  // namespace Vexa::SkinEngine
