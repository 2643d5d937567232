#pragma once

#include "Containers/IConstCount.h"
#include "Containers/INamedAttributes.h"
#include "Core/CCharString.h"
#include "Core/ICommand.h"
#include "Core/IMessageLog.h"
#include "CoreUtilities/CStringTokenizer.h"
#include "DataModel/Objects/CParamValueToText.h"

namespace Vexa::SkinEngine {

// Calls use(id) for every ";"-separated identifier of the list, in order,
// empty ones included ("a;;b" gives "a", "" and "b"); nothing for null or "".
template <class F>
void ForEachListedId(const char* list, F use) {
  if (!list || !*list) return;
  const Core::CCharString source(list);
  CoreUtilities::CStringTokenizer tokens(&source, ';');
  for (tokens.Begin(); !tokens.IsEnd(); tokens.Next()) use(tokens.GetToken().GetText());
}

// The number text of an element ("value_format", "content", "value_suffix",
// "significant_digits") onto a converter; shared by PARAM_TO_STRING_LINK and
// the SKIN section's value texts. A "value_format" that does not start with
// one of ".+- 0123456789" is refused with the warning
// "<element>, '<value>' : Invalid value format. Using default." and the
// converter keeps its format. Always true.
bool ReadTextFormat(const Containers::IConstNamedAttributes& attributes,
                    DataModel::Objects::CParamValueToText& text, const char* elementName,
                    Core::IMessageLog* log);

// The collection-count command of a COLLECTION: a new command (owned by the
// caller) that sets the count on the collection when it runs.
Core::ICommand* CreateCollectionCountCommand(Containers::ICount* collection, int count);

}  // namespace Vexa::SkinEngine
