#pragma once

#include "Core/CCharString.h"
#include "CoreUtilities/TDynamicCollection.h"

namespace Vexa::Audio::DSP {

// A description collection that holds the doubled range of a mono filter's
// descriptions twice, once named with " (L)" and once with " (R)"; the
// descriptions before and after the range are copied once. The range is
// firstDoubled to lastDoubled (-1: the mono collection's last index).
//
//   mono A, B  ->  A (L), B (L), A (R), B (R)
//
// TInfo is built from an IInfo and has AssignName; its copies take every
// field of the mono description, and only the name changes.
template <class TInfo, class IInfo, class TInterface = Containers::TIVector<IInfo>>
class TMonoToStereoInfo : public CoreUtilities::TDynamicCollection<TInfo, IInfo, TInterface> {
  using Base = CoreUtilities::TDynamicCollection<TInfo, IInfo, TInterface>;

 public:
  TMonoToStereoInfo() = default;
  explicit TMonoToStereoInfo(const Containers::TIConstVector<IInfo>& mono) { Build(mono); }

  // Rebuilds from the mono descriptions, keeping (and reassigning) the
  // elements that already exist.
  void Build(const Containers::TIConstVector<IInfo>& mono) {
    const int n = mono.GetCount();
    int first = firstDoubled < 0 ? 0 : (firstDoubled > n ? n : firstDoubled);
    int last = lastDoubled < 0 || lastDoubled > n - 1 ? n - 1 : lastDoubled;
    if (last < first - 1) last = first - 1;
    const int doubled = last - first + 1;
    auto& elements = this->GetVector();
    elements.SetSize(n + doubled, true);
    int target = 0;
    for (int i = 0; i < first; ++i) elements[target++] = TInfo(*mono.GetAt(i));
    for (int i = first; i <= last; ++i) elements[target++] = Suffixed(*mono.GetAt(i), " (L)");
    for (int i = first; i <= last; ++i) elements[target++] = Suffixed(*mono.GetAt(i), " (R)");
    for (int i = last + 1; i < n; ++i) elements[target++] = TInfo(*mono.GetAt(i));
  }

  int firstDoubled = 0;
  int lastDoubled = -1;

 private:
  static TInfo Suffixed(const IInfo& mono, const char* suffix) {
    TInfo copy(mono);
    Core::CCharString name(mono.GetName());
    name.Append(suffix);
    copy.AssignName(name.GetText());
    return copy;
  }
};

}  // namespace Vexa::Audio::DSP
