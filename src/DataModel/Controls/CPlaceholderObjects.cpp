/*
 * Provides four shared objects, for a parameter, a curve, a surface and a string, that can be
 * bound like real ones but stay constant. One template supplies the fixed value, the empty write
 * and capture methods and the events; a description class for each kind supplies the rest. Each
 * object is a static local, built on the first call of its getter and shared by later callers.
 * Listeners can be added and removed normally, although no code here notifies the events.
 */
#include "DataModel/Controls/CPlaceholderObjects.h"

#include "DataModel/Objects/CParamValueToText.h"
#include "Math/SharedFunctions.h"
#include "System/CMTEventProvider.h"

namespace Vexa::DataModel::Controls {

namespace {

class CPlaceholderParamInfo : public virtual Objects::IConstParamInfo {
 public:
  CPlaceholderParamInfo() : m_converter("%.2f", "{value}") {}
  const char* GetName() const override { return nullptr; }
  const char* GetComment() const override { return nullptr; }
  Core::IEventProvider& GetInfoChangedEvent() const override { return m_infoChangedEvent; }
  Objects::EParamType GetType() const override { return Objects::kParamTypeFloat; }
  const char* GetUnit() const override { return nullptr; }
  const Objects::IParamValueToText* GetValueToText() const override { return &m_converter; }
  // The range is a single point, which CParamViewerConfig handles by keeping its inverse range at
  // 0, so a bound viewer rests at one position.
  float GetMin() const override { return 0.f; }
  float GetDefaultValue() const override { return 0.f; }
  float GetMax() const override { return 0.f; }

 private:
  Objects::CParamValueToText m_converter;
  // Mutable because the const getter hands out a reference through which listeners are added and
  // removed.
  mutable System::CMTEventProvider m_infoChangedEvent;
};

const CPlaceholderParamInfo& GetPlaceholderParamInfo() {
  // Initialisation of a static local is thread-safe, so first calls from several threads still
  // build one record. The axes of the curve and surface descriptions refer to it, and it lives
  // until the program ends.
  static const CPlaceholderParamInfo info;
  return info;
}

// What the curve and surface placeholders describe alike: no name, no
// comment, and the placeholder record for the X and Y axes.
template <class IConstInfo>
class TPlaceholderAxesInfo : public virtual IConstInfo {
 public:
  const char* GetName() const override { return nullptr; }
  const char* GetComment() const override { return nullptr; }
  Core::IEventProvider& GetInfoChangedEvent() const override { return m_infoChangedEvent; }
  const Objects::IConstParamInfo& GetXInfo() const override { return GetPlaceholderParamInfo(); }
  // The overload for non-const objects returns the same record as the const one, so both kinds of
  // access meet the same description and event.
  const Objects::IConstParamInfo& GetXInfo() override { return GetPlaceholderParamInfo(); }
  const Objects::IConstParamInfo& GetYInfo() const override { return GetPlaceholderParamInfo(); }
  const Objects::IConstParamInfo& GetYInfo() override { return GetPlaceholderParamInfo(); }

 private:
  mutable System::CMTEventProvider m_infoChangedEvent;
};

class CPlaceholderCurveInfo : public TPlaceholderAxesInfo<Objects::IConstCurveInfo> {
 public:
  // Matches the value of the curve placeholder, so its default and its current function agree.
  const Math::IFunction& GetDefaultFunction() const override { return Math::GetIdentityFunction(); }
};

class CPlaceholderSurfaceInfo : public TPlaceholderAxesInfo<Objects::IConstSurfaceInfo> {
 public:
  const Objects::IConstParamInfo& GetZInfo() const override { return GetPlaceholderParamInfo(); }
  const Objects::IConstParamInfo& GetZInfo() override { return GetPlaceholderParamInfo(); }
};

class CPlaceholderStringInfo : public virtual Objects::IConstStringInfo {
 public:
  // Name and comment are empty texts here, where the parameter and axes descriptions return null.
  const char* GetName() const override { return ""; }
  const char* GetComment() const override { return ""; }
  Core::IEventProvider& GetInfoChangedEvent() const override { return m_infoChangedEvent; }
  const char* GetDefaultValue() const override { return ""; }

 private:
  mutable System::CMTEventProvider m_infoChangedEvent;
};

// A capture object that holds one fixed value and ignores writes and captures.
template <class T, class Info, class InfoImpl>
class TPlaceholderObject : public virtual TICaptureObject<T, Info> {
 public:
  // T may be a reference type, as it is for the curve and the surface. m_value then refers to the
  // function passed in, which must live as long as this object.
  explicit TPlaceholderObject(T value) : m_value(value) {}
  T GetValue() const override { return m_value; }
  // Dropping the write keeps the value constant for the other holders of the shared object.
  void SetValue(T) override {}
  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const Info& GetInfo() const override { return m_info; }
  const Info& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  // Stays false even after StartCapture, in keeping with the empty capture methods.
  bool IsCaptured() const override { return false; }
  void StartCapture() override {}
  void StopCapture() override {}

 private:
  T m_value;
  // Each object has its own description, so the placeholder parameter's record is a different
  // instance from the one the axes share.
  InfoImpl m_info;
  mutable System::CMTEventProvider m_valueChangedEvent;
  mutable System::CMTEventProvider m_captureStartedEvent;
  mutable System::CMTEventProvider m_captureEndedEvent;
};

}  // namespace

Objects::ICaptureParam& GetPlaceholderParam() {
  // Not const, because the getter returns the writable interface.
  static TPlaceholderObject<float, Objects::IConstParamInfo, CPlaceholderParamInfo> param(0.f);
  return param;
}

const Objects::IConstCaptureCurve& GetPlaceholderCurve() {
  static TPlaceholderObject<const Math::IFunction&, Objects::IConstCurveInfo, CPlaceholderCurveInfo> curve(
      Math::GetIdentityFunction());
  return curve;
}

const Objects::IConstCaptureSurface& GetPlaceholderSurface() {
  static TPlaceholderObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo, CPlaceholderSurfaceInfo>
      surface(Math::GetAverageFunction());
  return surface;
}

Objects::ICaptureString& GetPlaceholderString() {
  // A string literal lasts for the whole program, so the stored pointer stays valid.
  static TPlaceholderObject<const char*, Objects::IConstStringInfo, CPlaceholderStringInfo> text("");
  return text;
}

}  // namespace Vexa::DataModel::Controls
