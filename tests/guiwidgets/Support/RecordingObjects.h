#pragma once

#include <string>
#include <vector>

#include "DataModel/Objects/CCaptureString.h"
#include "widgets/Support/ControlsTestSupport.h"

namespace GUIWidgetsTest {

// A recording parameter (writes, starts, stops) that also notes, for each
// write, whether a capture was running.
class CRecordingParam : public ControlsTest::CRecordingParam {
 public:
  using ControlsTest::CRecordingParam::CRecordingParam;
  void SetValue(float value) override {
    inCapture.push_back(IsCaptured());
    ControlsTest::CRecordingParam::SetValue(value);
  }
  bool AllWritesCaptured() const {
    for (bool c : inCapture)
      if (!c) return false;
    return true;
  }
  std::vector<bool> inCapture;
};

// A string object that records every write (also of the text it holds) and
// every capture call; captures behave like a model object's.
class CRecordingString : public Vexa::DataModel::Objects::CCaptureString {
 public:
  explicit CRecordingString(const char* text = "", const char* defaultText = "") {
    GetWritableInfo().SetDefaultValue(defaultText);
    CCaptureString::SetValue(text);
  }
  void SetValue(const char* text) override {
    writes.push_back(text ? text : "(null)");
    inCapture.push_back(IsCaptured());
    CCaptureString::SetValue(text);
  }
  void StartCapture() override {
    ++starts;
    CCaptureString::StartCapture();
  }
  void StopCapture() override {
    ++stops;
    CCaptureString::StopCapture();
  }
  std::vector<std::string> writes;
  // For each write, whether a capture was running.
  std::vector<bool> inCapture;
  int starts = 0;
  int stops = 0;
};

}  // namespace GUIWidgetsTest
