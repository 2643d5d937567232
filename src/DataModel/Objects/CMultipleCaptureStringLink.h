#pragma once

#include "Core/CCharString.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/TMultipleCaptureObjectLink.h"

namespace Vexa::DataModel::Objects {

// Joins the sources' texts with a separator and writes the result into every
// target (the skin's STRING_MULTI_LINK). Empty texts are skipped but keep
// their separators: "a", "" and "c" joined by "/" give "a//c".
class CMultipleCaptureStringLink : public TMultipleCaptureObjectLink<IConstCaptureString, ICaptureString> {
 public:
  CMultipleCaptureStringLink() = default;

  // Updates all when the text differs and the link is enabled, not paused
  // and not triggered on modification.
  void SetSeparator(const char* separator);
  const char* GetSeparator() const { return m_separator.GetText(); }

 protected:
  void Update(IConstCaptureString* source) override;

 private:
  Core::CCharString m_separator;
};

}  // namespace Vexa::DataModel::Objects
