/*
 * Turns a model file into text that can be compared between runs, with optional writes in between.
 * Options come from the argument list or from a comment at the head of the file; both ways end in
 * ApplyWords, which fills CDumpOptions. RunDump parses the file into a new model, passes the
 * requested writes to Write, prints the objects through Describe in id order, and lists the logged
 * messages last. Describe and Write tell object kinds apart by the interfaces an object answers
 * for, so the first matching test decides.
 */
#include "ModelDump.h"

#include "../HeadComment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "Core/TIdentifier.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "DataModel/ICollection.h"
#include "DataModel/Objects/IAction.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "System/CFileSystem.h"

namespace ModelDump {

namespace {

using namespace Vexa::DataModel::Objects;
using Vexa::Runtime::IDynamicObject;

const char kUsage[] = "usage: modeldump FILE [--all] [--set ID=VALUE]...";

// Appends to options without resetting them, and starts at first so that a caller can skip the
// file name. On a bad word it stops with the usage text, and options keep what was read before it.
bool ApplyWords(const std::vector<std::string>& words, size_t first, CDumpOptions& options,
                std::string& error) {
  for (size_t i = first; i < words.size(); ++i) {
    if (words[i] == "--all") {
      options.preParseFirst = true;
    } else if (words[i] == "--set" && i + 1 < words.size()) {
      const std::string& write = words[++i];
      // Only the first "=" splits, so "a=b=c" writes "b=c" to "a". An empty id is refused, an
      // empty value is not.
      const size_t equals = write.find('=');
      if (equals == std::string::npos || equals == 0) {
        error = kUsage;
        return false;
      }
      options.writes.emplace_back(write.substr(0, equals), write.substr(equals + 1));
    } else {
      error = kUsage;
      return false;
    }
  }
  return true;
}

// "%g" where it prints no exponent; elsewhere the exponent is written here,
// since C runtimes differ in its digits (Windows writes three).
std::string Number(double value) {
  char text[64];
  const double magnitude = std::fabs(value);
  // Zero, infinity and NaN must leave here, because their log10 gives no exponent that fits an
  // int.
  if (value == 0.0 || (magnitude >= 1e-4 && magnitude < 1e6) || !std::isfinite(value)) {
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
  }
  // For 1234567, log10 is about 6.09, so the exponent is 6, the mantissa 1.234567, and the text
  // "1.23457e6".
  int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  double mantissa = value / std::pow(10.0, exponent);
  // Rounding in log10 can leave the exponent one too low; this moves the extra factor of ten into
  // it.
  if (std::fabs(mantissa) >= 10.0) {
    mantissa /= 10.0;
    ++exponent;
  }
  std::snprintf(text, sizeof(text), "%.6ge%d", mantissa, exponent);
  return text;
}

// A null text prints like an empty one, since building a std::string from null is undefined.
std::string Text(const char* text) { return std::string("\"") + (text ? text : "") + "\""; }

template <class I>
I* Interface(IDynamicObject& object) {
  return static_cast<I*>(object.GetInterface(Vexa::Core::GetIdentifier<std::remove_const_t<I>>()));
}

std::string Range(const IConstParamInfo& info) {
  return "[" + Number(info.GetMin()) + ", " + Number(info.GetMax()) + "]";
}

// The value as the parameter's own converter shows it, when it has one.
std::string Shown(const IConstParamInfo& info, float value) {
  const IParamValueToText* converter = info.GetValueToText();
  if (!converter) return "";
  // The converter hands back an array that this function must release with delete[]. Starting from
  // null covers a converter that sets nothing.
  char* text = nullptr;
  converter->ValueToText(value, text);
  const std::string shown = text ? std::string(" text ") + Text(text) : "";
  delete[] text;
  return shown;
}

// Each kind is recognised by its read-only interface, and the writable one then only chooses
// between names such as "param" and "const param". A parameter may read: param 0.5 [0, 1] "Gain".
std::string Describe(IDynamicObject& object) {
  if (auto* param = Interface<IConstCaptureParam>(object)) {
    const IConstParamInfo& info = param->GetInfo();
    const char* kind = Interface<ICaptureParam>(object) ? "param" : "const param";
    return std::string(kind) + " " + Number(param->GetValue()) + " " + Range(info) + " " +
           Text(info.GetName()) + Shown(info, param->GetValue());
  }
  if (auto* curve = Interface<IConstCaptureCurve>(object)) {
    const char* kind = Interface<ICaptureCurve>(object) ? "curve" : "const curve";
    // A curve is sampled at 0 only, so curves that differ elsewhere can print the same line.
    return std::string(kind) + " f(0)=" + Number(curve->GetValue().GetValue(0.f)) + " x" +
           Range(curve->GetInfo().GetXInfo()) + " y" + Range(curve->GetInfo().GetYInfo()) + " " +
           Text(curve->GetInfo().GetName());
  }
  if (auto* surface = Interface<IConstCaptureSurface>(object)) {
    const char* kind = Interface<ICaptureSurface>(object) ? "surface" : "const surface";
    return std::string(kind) + " f(0,0)=" + Number(surface->GetValue().GetValue(0.f, 0.f)) + " z" +
           Range(surface->GetInfo().GetZInfo()) + " " + Text(surface->GetInfo().GetName());
  }
  if (auto* text = Interface<IConstCaptureString>(object)) {
    const char* kind = Interface<ICaptureString>(object) ? "string" : "const string";
    return std::string(kind) + " " + Text(text->GetValue()) + " " + Text(text->GetInfo().GetName());
  }
  if (auto* info = Interface<const IConstParamInfo>(object)) {
    return "info " + Number(info->GetDefaultValue()) + " " + Range(*info) + " " + Text(info->GetName());
  }
  if (Interface<IConstAction>(object)) return "action";
  if (Interface<Vexa::DataModel::IConstCollection>(object)) return "collection";
  return "object";
}

// The returned line repeats the request, not the outcome; the value the object then holds shows in
// the object list. An unknown id or an object of another kind yields a line saying so and does not
// stop the run.
std::string Write(Vexa::SkinEngine::ISkinModel& model, const std::string& id, const std::string& value) {
  IDynamicObject* object = model.GetObjects()->Find(id.c_str());
  std::string line = "set " + id + "=" + value;
  if (!object) return line + ": no such object\n";
  if (auto* param = Interface<ICaptureParam>(*object)) {
    // strtod reads the leading number and gives 0 when there is none.
    param->SetValue(static_cast<float>(std::strtod(value.c_str(), nullptr)));
    return line + "\n";
  }
  if (auto* text = Interface<ICaptureString>(*object)) {
    text->SetValue(value.c_str());
    return line + "\n";
  }
  return line + ": not writable\n";
}

}  // namespace

bool ParseArguments(const std::vector<std::string>& arguments, CDumpOptions& options, std::string& error) {
  if (arguments.empty() || arguments[0].compare(0, 2, "--") == 0) {
    error = kUsage;
    return false;
  }
  options.file = arguments[0];
  return ApplyWords(arguments, 1, options, error);
}

bool ReadOptionsFromFile(CDumpOptions& options, std::string& error) {
  std::vector<std::string> words;
  if (!ToolSupport::ReadHeadCommentWords(options.file, "<!-- modeldump:", words)) return true;
  // XML comments cannot hold "--": the comment names the options bare.
  for (std::string& word : words) word = "--" + word;
  // The loop above also prefixed the ID=VALUE words, so "set gain=1" became "--set --gain=1"; this
  // restores "gain=1". A "set" at the very end has no partner and is left for ApplyWords to
  // reject.
  for (size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i] == "--set") words[i + 1].erase(0, 2);
  return ApplyWords(words, 0, options, error);
}

std::string RunDump(const CDumpOptions& options, bool* loaded) {
  // Declared outside the inner block because parser, model and factory all hold its address, and
  // because it is read after they are gone, which includes messages logged while they are torn
  // down.
  Vexa::CoreUtilities::CMemMessageLog log;
  std::string output;
  {
    Vexa::SkinEngine::CSkinParser parser(&log);
    Vexa::SkinEngine::CSkinModel model(nullptr, nullptr, &log);
    bool result = true;
    {
      Vexa::SkinEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
      if (options.preParseFirst) result = factory.PreParseModel(options.file.c_str());
      // ParseModel stands left of the && so that it runs even after a failed pre-parse, whose
      // failure still makes the result false.
      result = factory.ParseModel(options.file.c_str()) && result;
    }
    output += result ? "result true\n" : "result false\n";
    if (loaded) *loaded = result;
    for (const auto& write : options.writes) output += Write(model, write.first, write.second);
    // The ids are copied into strings before sorting. The order is by character code, so "item10"
    // comes before "item2".
    std::vector<std::string> ids;
    std::unique_ptr<Vexa::Containers::TIConstValueIterator<const char*>> walk(
        model.GetObjects()->CreateIdIterator());
    for (walk->GoToFirst(); !walk->IsEnd(); walk->Next()) ids.push_back(walk->GetCurrent());
    std::sort(ids.begin(), ids.end());
    output += "objects\n";
    for (const std::string& id : ids) {
      IDynamicObject* object = model.GetObjects()->Find(id.c_str());
      output += id + " " + (object ? Describe(*object) : "?") + "\n";
    }
    model.Clear();
  }
  output += "messages\n";
  const char* const kinds[] = {"[E] ", "[W] ", "[I] "};
  const Vexa::CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
  for (int i = 0; i < messages.GetSize(); ++i) {
    const int kind = messages[i].kind;
    // kind indexes the prefix table, so values outside 0 to 2 get "[?] " instead of reading past
    // it.
    output += kind >= 0 && kind <= 2 ? kinds[kind] : "[?] ";
    output += std::string(messages[i].text.GetText()) + "\n";
  }
  return output;
}

}  // namespace ModelDump
