/*
 * Keeps a description's default curve in step with its two axis records and turns their change
 * events into the description's own. Both axes share one listener, whose handler drops the cached
 * constant before it notifies, so whoever asks for the default curve during the event gets the new
 * one. Each constructor subscribes as its last step and the destructor unsubscribes; Assign
 * unsubscribes while it copies.
 */
#include "DataModel/Objects/CCurveInfo.h"

#include "Math/CConstant.h"

namespace Vexa::DataModel::Objects {

CCurveInfo::CCurveInfo() : m_axisListener(this, &CCurveInfo::OnAxisInfoChanged) { ListenToAxes(); }

CCurveInfo::CCurveInfo(const char* name, const IConstParamInfo& xInfo, const IConstParamInfo& yInfo)
    : CObjectDescription(name),
      m_xInfo(xInfo),
      m_yInfo(yInfo),
      m_axisListener(this, &CCurveInfo::OnAxisInfoChanged) {
  ListenToAxes();
}

// The listener is built for this object, as a copied one would call the source's handler. The
// cached constant is left out and rebuilt on demand.
CCurveInfo::CCurveInfo(const CCurveInfo& source)
    : IConstObjectInfo(),
      IConstCurveInfo(),
      IObjectInfo(),
      CObjectDescription(source.GetName(), source.GetComment()),
      m_xInfo(source.m_xInfo),
      m_yInfo(source.m_yInfo),
      m_axisListener(this, &CCurveInfo::OnAxisInfoChanged),
      m_explicitDefault(source.m_explicitDefault ? source.m_explicitDefault->Clone() : nullptr) {
  ListenToAxes();
}

CCurveInfo::CCurveInfo(const IConstCurveInfo& source)
    : CObjectDescription(source.GetName(), source.GetComment()),
      m_axisListener(this, &CCurveInfo::OnAxisInfoChanged),
      m_explicitDefault(source.GetDefaultFunction().Clone()) {
  m_xInfo.Assign(source.GetXInfo());
  m_yInfo.Assign(source.GetYInfo());
  ListenToAxes();
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& source) {
  Assign(source);
  return *this;
}

CCurveInfo::~CCurveInfo() { StopListeningToAxes(); }

void CCurveInfo::ListenToAxes() {
  m_xInfo.GetInfoChangedEvent().AppendListener(&m_axisListener);
  m_yInfo.GetInfoChangedEvent().AppendListener(&m_axisListener);
}

void CCurveInfo::StopListeningToAxes() {
  m_xInfo.GetInfoChangedEvent().RemoveListener(&m_axisListener);
  m_yInfo.GetInfoChangedEvent().RemoveListener(&m_axisListener);
}

const Math::IFunction& CCurveInfo::GetDefaultFunction() const {
  if (m_explicitDefault) return *m_explicitDefault;
  // Built at the first request after a change: a y default of 0.5 gives a constant 0.5. The
  // reference handed out dies with the next axis change or SetDefaultFunction.
  if (!m_cachedDefault) m_cachedDefault.reset(new Math::CConstantFunction(m_yInfo.GetDefaultValue()));
  return *m_cachedDefault;
}

void CCurveInfo::SetDefaultFunction(const Math::IFunction& function) {
  // Cloned before anything is freed: the argument may be our own default.
  std::unique_ptr<Math::IFunction> clone(function.Clone());
  m_cachedDefault.reset();
  m_explicitDefault = std::move(clone);
}

void CCurveInfo::Assign(const IConstCurveInfo& source) {
  // Self-assignment has nothing to copy but still notifies, as any other assignment does.
  if (&source == static_cast<const IConstCurveInfo*>(this)) {
    NotifyInfoChanged();
    return;
  }
  // The axes' own events fire during the copy but must not reach our
  // listeners: one notification at the end.
  StopListeningToAxes();
  m_xInfo.Assign(source.GetXInfo());
  m_yInfo.Assign(source.GetYInfo());
  AssignComment(source.GetComment());
  AssignName(source.GetName());
  // Also drops the cached constant, which the silenced axis listener cannot do here.
  SetDefaultFunction(source.GetDefaultFunction());
  ListenToAxes();
  NotifyInfoChanged();
}

void CCurveInfo::OnAxisInfoChanged() {
  m_cachedDefault.reset();
  NotifyInfoChanged();
}

}  // namespace Vexa::DataModel::Objects
