/*
 * Turns the source's value into text through the converter and hands it to the target string.
 * OnSourceSet keeps the converter's parameter record in line with the source, falling back to a
 * plain float record when there is none.
 */
#include "DataModel/Objects/CCaptureParamToStringLink.h"

#include "DataModel/Objects/CParamInfo.h"

namespace Vexa::DataModel::Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink()
    : m_converterChangedCommand(this, &CCaptureParamToStringLink::OnConverterChanged) {
  m_converter.GetChangedEvent().AddListener(&m_converterChangedCommand);
  // The base's constructor ran its own hook; give the converter its plain record.
  OnSourceSet();
}

CCaptureParamToStringLink::~CCaptureParamToStringLink() {
  // The command is declared after the converter and so destroyed first; it must leave the listener
  // list before that.
  m_converter.GetChangedEvent().RemoveListener(&m_converterChangedCommand);
}

void CCaptureParamToStringLink::Update() {
  if (!m_pSource || !m_pTarget) return;
  char* text = nullptr;
  m_converter.ValueToText(m_pSource->GetValue(), text);
  m_pTarget->SetValue(text ? text : "");
  // Freed only after SetValue has read it; deleting null does nothing.
  delete[] text;
}

void CCaptureParamToStringLink::OnSourceSet() {
  if (m_pSource) {
    m_converter.SetParamInfo(m_pSource->GetInfo());
  } else {
    const CParamInfo plain("", 0.f, kParamTypeFloat, 0.f, 0.f, "");
    m_converter.SetParamInfo(plain);
  }
}

void CCaptureParamToStringLink::OnConverterChanged() {
  if (!m_triggerOnModification) Update();
}

}  // namespace Vexa::DataModel::Objects
