#include "DataModel/CObjectInfo.h"

namespace Vexa::DataModel {

CObjectInfo::CObjectInfo(const char* name) : m_name(name) {}

const char* CObjectInfo::GetName() const { return m_name.GetText(); }

const char* CObjectInfo::GetComment() const { return m_comment.GetText(); }

Core::IEventProvider& CObjectInfo::GetInfoChangedEvent() const { return m_infoChangedEvent; }

void CObjectInfo::SetName(const char* name) {
  m_name.Assign(name);
  m_infoChangedEvent.Notify();
}

void CObjectInfo::SetComment(const char* comment) {
  m_comment.Assign(comment);
  m_infoChangedEvent.Notify();
}

void CObjectInfo::Assign(const IConstObjectInfo& source) {
  // CCharString copes with its own text as the argument, so assigning the
  // record to itself leaves it intact.
  m_name.Assign(source.GetName());
  m_comment.Assign(source.GetComment());
  m_infoChangedEvent.Notify();
}

void CObjectInfo::NotifyInfoChanged() { m_infoChangedEvent.Notify(); }

}  // namespace Vexa::DataModel
