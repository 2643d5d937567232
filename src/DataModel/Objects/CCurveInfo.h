#pragma once

#include <memory>

#include "Core/TCommand.h"
#include "DataModel/Objects/CObjectDescription.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IConstCurveInfo.h"

namespace Vexa::DataModel::Objects {

// A curve description: x and y axis records, name, comment and a default
// curve. Any change of an axis record notifies the description's own event.
//
// The default curve is explicit once set (SetDefaultFunction, Assign, or the
// copy from an IConstCurveInfo) and then ignores the axes; otherwise it is a
// constant at the y axis's default, rebuilt after every axis change.
// Name, comment and event are those of CObjectDescription.
class CCurveInfo : public virtual IConstCurveInfo, public CObjectDescription {
 public:
  CCurveInfo();
  // The axes are copies of the given records (converters cloned); no comment.
  CCurveInfo(const char* name, const IConstParamInfo& xInfo, const IConstParamInfo& yInfo);
  // Copies axes and texts, and the explicit default curve when there is one.
  CCurveInfo(const CCurveInfo& source);
  // Copies axes and texts; the source's default curve becomes explicit here.
  explicit CCurveInfo(const IConstCurveInfo& source);
  CCurveInfo& operator=(const CCurveInfo& source);
  ~CCurveInfo() override;

  const IConstParamInfo& GetXInfo() const override { return m_xInfo; }
  const IConstParamInfo& GetXInfo() override { return m_xInfo; }
  const IConstParamInfo& GetYInfo() const override { return m_yInfo; }
  const IConstParamInfo& GetYInfo() override { return m_yInfo; }
  const Math::IFunction& GetDefaultFunction() const override;

  // Stores a clone as the explicit default curve; notifies nothing.
  void SetDefaultFunction(const Math::IFunction& function);
  // Copies everything from the source and notifies once, however many axis
  // fields changed.
  void Assign(const IConstCurveInfo& source);

  // The axis records for the owner; their changes notify this description.
  CParamInfo& GetWritableXInfo() { return m_xInfo; }
  CParamInfo& GetWritableYInfo() { return m_yInfo; }

 private:
  void OnAxisInfoChanged();
  void ListenToAxes();
  void StopListeningToAxes();

  CParamInfo m_xInfo;
  CParamInfo m_yInfo;
  Core::TCommand<CCurveInfo> m_axisListener;
  std::unique_ptr<Math::IFunction> m_explicitDefault;
  mutable std::unique_ptr<Math::IFunction> m_cachedDefault;
};

}  // namespace Vexa::DataModel::Objects
