/*
 * Stores changed text before notifying, so a listener that reads the object back sees the new
 * text.
 */
#include "DataModel/Objects/CCaptureString.h"

namespace Vexa::DataModel::Objects {

void CCaptureString::SetValue(const char* text) {
  if (GetStoredValue().IsEqual(text)) return;
  StoreValue(text);
  NotifyValueChanged();
}

void CCaptureString::StoreValue(const char* text) { GetStoredValue().Assign(text); }

}  // namespace Vexa::DataModel::Objects
