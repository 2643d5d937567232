#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include "Core/IMessageLog.h"
#include "Core/TIdentifier.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "foundation/System/CManualTimerProvider.h"

namespace SkinTest {

// Every message with its kind, in order.
class CRecordingLog : public Vexa::Core::IMessageLog {
 public:
  void Log(int kind, const char* text, unsigned int) override {
    entries.emplace_back(kind, text ? text : "");
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& entry : entries) texts.push_back(entry.second);
    return texts;
  }
  int Count(const std::string& text) const {
    int count = 0;
    for (const auto& entry : entries) count += entry.second == text ? 1 : 0;
    return count;
  }
  // Index of the first message equal to text at or after start, -1 when none.
  int IndexOf(const std::string& text, int start = 0) const {
    for (int i = start; i < static_cast<int>(entries.size()); ++i)
      if (entries[i].second == text) return i;
    return -1;
  }
  int KindOf(const std::string& text) const {
    const int index = IndexOf(text);
    return index < 0 ? -1 : entries[index].first;
  }
  std::vector<std::pair<int, std::string>> entries;
};

// A MODEL text in a file of its own, removed with the object. The name holds
// the process and the running test, so that parallel test runs never share it.
class CModelFile {
 public:
  CModelFile(const std::string& name, const std::string& text) : m_path(UniquePath(name)) {
    std::ofstream(m_path, std::ios::binary) << text;
  }
  ~CModelFile() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  std::string Path() const { return m_path.string(); }

 private:
  static std::filesystem::path UniquePath(const std::string& name) {
    static int counter = 0;
    std::string test = "none";
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
      test = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : test)
      if (c == '/') c = '_';
    const std::string file = "vexa_model_" + std::to_string(ProcessId()) + "_" + test + "_" + name + "_" +
                             std::to_string(++counter) + ".model";
    return std::filesystem::temp_directory_path() / file;
  }
  static long ProcessId() {
#if defined(_WIN32)
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(getpid());
#endif
  }

  std::filesystem::path m_path;
};

// One MODEL section parsed into a real skin model whose timers are pumped by
// hand; lookups of the model's objects by id and kind.
class CModelHarness {
 public:
  explicit CModelHarness(std::string name = "case") : m_name(std::move(name)) {}

  // ParseModel alone: its own pre-parse decides what is created.
  bool Parse(const std::string& body) {
    CModelFile file(m_name, Wrap(body));
    return factory.ParseModel(file.Path().c_str());
  }
  // An explicit pre-parse first, so every object of the file is created.
  bool PreParseThenParse(const std::string& body) {
    CModelFile file(m_name, Wrap(body));
    const bool preParsed = factory.PreParseModel(file.Path().c_str());
    return factory.ParseModel(file.Path().c_str()) && preParsed;
  }
  // The parse handlers alone, without any pre-parse: only what the test
  // marked used in the exposure is created.
  bool ParseWithoutPreParse(const std::string& body) {
    CModelFile file(m_name, Wrap(body));
    parser.ClearElementHandlers();
    parser.RegisterPreprocessorElements();
    parser.SetRootElementName("MODEL");
    factory.RegisterElements();
    return parser.ParseFile(file.Path().c_str());
  }
  // A whole file as written (for texts that are not a single MODEL body).
  bool ParseText(const std::string& text) {
    CModelFile file(m_name, text);
    return factory.ParseModel(file.Path().c_str());
  }

  template <class I>
  I* Get(const char* id) {
    Vexa::Runtime::IDynamicObject* object = model.GetObjects()->Find(id);
    return object ? static_cast<I*>(object->GetInterface(Vexa::Core::GetIdentifier<I>())) : nullptr;
  }
  Vexa::DataModel::Objects::ICaptureParam* Param(const char* id) {
    return Get<Vexa::DataModel::Objects::ICaptureParam>(id);
  }
  Vexa::DataModel::Objects::IConstCaptureParam* ConstParam(const char* id) {
    return Get<Vexa::DataModel::Objects::IConstCaptureParam>(id);
  }
  Vexa::DataModel::Objects::ICaptureString* String(const char* id) {
    return Get<Vexa::DataModel::Objects::ICaptureString>(id);
  }
  Vexa::DataModel::Objects::IConstCaptureString* ConstString(const char* id) {
    return Get<Vexa::DataModel::Objects::IConstCaptureString>(id);
  }
  Vexa::DataModel::Objects::ICaptureCurve* Curve(const char* id) {
    return Get<Vexa::DataModel::Objects::ICaptureCurve>(id);
  }
  Vexa::DataModel::Objects::IConstCaptureCurve* ConstCurve(const char* id) {
    return Get<Vexa::DataModel::Objects::IConstCaptureCurve>(id);
  }
  Vexa::DataModel::Objects::IConstCaptureSurface* ConstSurface(const char* id) {
    return Get<Vexa::DataModel::Objects::IConstCaptureSurface>(id);
  }
  bool Has(const char* id) { return model.GetObjects()->Find(id) != nullptr; }

  static std::string Wrap(const std::string& body) { return "<MODEL>" + body + "</MODEL>"; }

  // Declared in destruction order: the factory goes first, the model before
  // the timers it registered with.
  CRecordingLog log;
  VexaTest::CManualTimerProvider timers;
  Vexa::SkinEngine::CSkinParser parser{&log};
  Vexa::SkinEngine::CSkinModel model{&timers, nullptr, &log};
  Vexa::SkinEngine::CSkinModelFactory factory{&log, &parser, &model, nullptr};

 private:
  std::string m_name;
};

}  // namespace SkinTest
