#pragma once

#include "Core/TCommand.h"
#include "DataModel/Objects/CParamDataToText.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TBaseCaptureObjectLink.h"

namespace Vexa::DataModel::Objects {

// Writes a parameter's display text into a string object (the skin's
// PARAM_TO_STRING_LINK). The converter describes the source parameter, so
// "{unit}", "{min}" and the like in its template show the source's record.
// Changing the converter's settings rewrites the target unless the link
// triggers on modification.
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<IConstCaptureParam, ICaptureString> {
 public:
  CCaptureParamToStringLink();
  ~CCaptureParamToStringLink() override;

  // Format, template and suffix settings for the builder.
  CParamDataToText& GetConverter() { return m_converter; }
  const CParamDataToText& GetConverter() const { return m_converter; }

 protected:
  void Update() override;
  void OnSourceSet() override;

 private:
  void OnConverterChanged();

  CParamDataToText m_converter;
  Core::TCommand<CCaptureParamToStringLink> m_converterChangedCommand;
};

}  // namespace Vexa::DataModel::Objects
