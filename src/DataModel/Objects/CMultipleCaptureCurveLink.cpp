/*
 * Combines the sources' curves by filling one operation with their clones, handing it to the
 * targets as a single function and emptying it afterwards.
 */
#include "DataModel/Objects/CMultipleCaptureCurveLink.h"

#include "Math/FunctionsLibrary.h"
#include "Math/TFunctionsOperation.h"

namespace Vexa::DataModel::Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : m_operation(new Math::TFunctionsOperation<Math::FunctionsLibrary::Sum>(1)) {
  m_operation->SetCount(1);
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink() = default;

void CMultipleCaptureCurveLink::SetOperation(const Operation& operation) {
  m_operation.reset(operation.CloneAggregate());
  m_operation->SetCount(0);
  // The operation must own its functions, since Update fills it with clones that nothing else
  // deletes.
  m_operation->SetOwnsFunctions(1);
  if (m_enabled && !m_paused && !m_triggerOnModification) UpdateAll();
}

void CMultipleCaptureCurveLink::Update(IConstCaptureCurve* source) {
  // Without sources the targets keep their curves.
  if (m_sources.empty()) return;
  m_operation->SetCount(static_cast<int>(m_sources.size()));
  int index = 0;
  for (CItem* item : m_sources) m_operation->SetFunction(index++, item->pSource->GetValue().Clone());
  // Read the operation anew for each target: a listener may replace it.
  ForEachTarget([&](ICaptureCurve* target) {
    if (!IsSameObject(target, source)) target->SetValue(*m_operation);
  });
  // Ends the clones' life with the update, so a target must not hold on to the operation itself.
  m_operation->SetCount(0);
}

}  // namespace Vexa::DataModel::Objects
