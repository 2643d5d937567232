#pragma once

#include <memory>

#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/TMultipleCaptureObjectLink.h"
#include "Math/TNFunctionsAggregate.h"

namespace Vexa::DataModel::Objects {

// Several curves combined into one by a function operation (sum, difference,
// division or product of the sources in their order) and written into every
// target except the source that changed (the skin's CURVE_MULTI_LINK). The
// targets keep their own clones; the link's operation holds the sources'
// clones only during an update.
class CMultipleCaptureCurveLink : public TMultipleCaptureObjectLink<IConstCaptureCurve, ICaptureCurve> {
 public:
  using Operation = Math::TNFunctionsAggregate<Math::IFunction>;

  // Starts with a sum.
  CMultipleCaptureCurveLink();
  ~CMultipleCaptureCurveLink() override;

  // Keeps a clone of the operation (the caller keeps its own) and updates
  // all when enabled, not paused and not triggered on modification.
  void SetOperation(const Operation& operation);
  const Operation& GetOperation() const { return *m_operation; }

 protected:
  void Update(IConstCaptureCurve* source) override;

 private:
  std::unique_ptr<Operation> m_operation;
};

}  // namespace Vexa::DataModel::Objects
