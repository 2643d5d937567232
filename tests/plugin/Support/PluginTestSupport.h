#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/IEventProvider.h"
#include "CoreUtilities/TDynamicCollection.h"
#include "DataModel/Objects/CParamInfo.h"
#include "Serialization/CXmlDataObject.h"
#include "Serialization/ISerialize.h"
#include "foundation/Support/TestHelpers.h"

namespace PluginTest {

// Writes one mark per notification of the events it listens to, so a test
// reads which events fired and in which order ("enable settings").
class CEventLog {
 public:
  CEventLog() = default;
  CEventLog(const CEventLog&) = delete;
  CEventLog& operator=(const CEventLog&) = delete;
  ~CEventLog() {
    for (auto& listener : m_listeners) listener.first->RemoveListener(listener.second.get());
  }

  void Listen(Vexa::Core::IEventProvider& provider, const std::string& mark) {
    std::unique_ptr<VexaTest::CLambdaCommand> command(new VexaTest::CLambdaCommand([this, mark] {
      if (!m_log.empty()) m_log += " ";
      m_log += mark;
    }));
    provider.AppendListener(command.get());
    m_listeners.emplace_back(&provider, std::move(command));
  }

  std::string Take() {
    std::string log;
    log.swap(m_log);
    return log;
  }

 private:
  std::vector<std::pair<Vexa::Core::IEventProvider*, std::unique_ptr<VexaTest::CLambdaCommand>>> m_listeners;
  std::string m_log;
};

// A fresh folder under the temp folder, removed with its content at the end.
class CTempFolder {
 public:
  explicit CTempFolder(const std::string& tag) {
    static int serial = 0;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_path = std::filesystem::temp_directory_path() /
             ("vexa-plugin-" + tag + "-" + std::to_string(stamp) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(m_path);
  }
  ~CTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  // The framework's form of a path below the folder: backslash separators.
  std::string Framework(const std::string& relative = "") const {
    std::string text = (relative.empty() ? m_path : m_path / relative).string();
    for (char& c : text)
      if (c == '/') c = '\\';
    return text;
  }
  std::filesystem::path Native(const std::string& relative = "") const {
    std::string part = relative;
    for (char& c : part)
      if (c == '\\') c = '/';
    return part.empty() ? m_path : m_path / part;
  }

 private:
  std::filesystem::path m_path;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
}

using CParamsInfo = Vexa::CoreUtilities::TDynamicCollection<Vexa::DataModel::Objects::CParamInfo,
                                                            Vexa::DataModel::Objects::IConstParamInfo>;

// Parameter descriptions with the given ranges {min, max}.
inline void MakeParamsInfo(CParamsInfo& infos, const std::vector<std::pair<float, float>>& ranges) {
  infos.GetVector().SetSize(static_cast<int>(ranges.size()), true);
  for (size_t i = 0; i < ranges.size(); ++i) {
    const std::string name = "p" + std::to_string(i);
    infos.GetVector()[static_cast<int>(i)] = Vexa::DataModel::Objects::CParamInfo(
        name.c_str(), ranges[i].first, Vexa::DataModel::Objects::kParamTypeFloat, ranges[i].second, 0.f);
  }
}

// The object written into a fresh XML data object, printed on one line
// without the declaration.
inline std::string ToXml(const Vexa::Serialization::ISerialize& object, const char* root = "Object") {
  Vexa::Serialization::CXmlDataObject xml(root);
  object.Serialize(xml);
  char* text = nullptr;
  if (!xml.ToText(text)) return std::string();
  std::string result(text);
  delete[] text;
  const size_t start = result.find('<', result.find("?>"));
  return start == std::string::npos ? result : result.substr(start);
}

// A data object read from XML text (the root element is the object).
inline std::unique_ptr<Vexa::Serialization::CXmlDataObject> FromXml(const std::string& body) {
  std::unique_ptr<Vexa::Serialization::CXmlDataObject> xml(new Vexa::Serialization::CXmlDataObject("Object"));
  const std::string text = "<Object>" + body + "</Object>";
  xml->FromText(text.c_str(), static_cast<int>(text.size()));
  return xml;
}

}  // namespace PluginTest
