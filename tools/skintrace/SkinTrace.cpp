/*
 * Records, as text, the calls a skin parser makes to its element handlers. ApplyWords fills
 * CTraceOptions from the arguments or from the file's head comment, and RunTrace registers one
 * CRecorder for each listed name. The recorders append to a single string while the file is
 * parsed, so their lines keep the order of the calls; messages and the result follow once the
 * parser is gone. That string and the recorders must therefore outlive the parser.
 */
#include "SkinTrace.h"

#include "../HeadComment.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "Core/TCommand.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "CoreUtilities/PathHelpers.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/SkinPaths.h"
#include "System/CFileSystem.h"

namespace SkinTrace {

namespace {

using Vexa::Containers::IConstNamedAttributes;

// Empty entries are dropped: "A,,B" gives "A" and "B", and an empty list gives no names.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// One recording handler per element name: the replayed elements do not pass
// through the reader, so the name cannot be asked of the parser.
class CRecorder {
 public:
  // Keeps a reference to output, so the string must outlive the recorder.
  CRecorder(std::string name, bool fails, std::string& output)
      : m_name(std::move(name)), m_fails(fails), m_output(output) {}

  // Names and values come from two separate iterators, so the loop steps them together and relies
  // on both using the same order. Attributes b=2 and a=1 on X print as "open X {a=1 b=2}". The
  // line is written before the result is returned, so a failing open is recorded too.
  bool Open(const IConstNamedAttributes& attributes) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::unique_ptr<Vexa::Containers::TIConstValueIterator<const char*>> names(
        attributes.CreateNamesIterator());
    std::unique_ptr<Vexa::Containers::TIConstValueIterator<const char*>> values(
        attributes.CreateValuesIterator());
    for (names->GoToFirst(), values->GoToFirst(); !names->IsEnd() && !values->IsEnd();
         names->Next(), values->Next())
      pairs.emplace_back(names->GetCurrent(), values->GetCurrent());
    std::sort(pairs.begin(), pairs.end());
    m_output += "open " + m_name;
    if (!pairs.empty()) {
      m_output += " {";
      for (size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) m_output += ' ';
        m_output += pairs[i].first + "=" + pairs[i].second;
      }
      m_output += "}";
    }
    m_output += "\n";
    return !m_fails;
  }

  // Succeeds even for a recorder made to fail, as only the open step is meant to report failure.
  bool Close() {
    m_output += "close " + m_name + "\n";
    return true;
  }

 private:
  std::string m_name;
  bool m_fails;
  std::string& m_output;
};

std::string ReplaceAll(std::string text, const std::string& pattern, const std::string& replacement) {
  // An empty pattern matches at every position, so the loop below would never end.
  if (pattern.empty()) return text;
  size_t position = 0;
  while ((position = text.find(pattern, position)) != std::string::npos) {
    text.replace(position, pattern.size(), replacement);
    // Skips the inserted text, so a replacement that contains the pattern is not replaced again:
    // "a" to "aa" turns "aba" into "aabaa".
    position += replacement.size();
  }
  return text;
}

// The first plain word becomes the root and a second one is an error. In a comment, "MODEL handle
// A,B fail C" gives root MODEL, handlers for A and B, and a failing one for C. Repeated options
// add to their lists.
bool ApplyWords(const std::vector<std::string>& words, size_t first, CTraceOptions& options,
                std::string& error) {
  for (size_t i = first; i < words.size(); ++i) {
    const std::string& word = words[i];
    // In a file's comment (where "--" cannot stand) the options go without dashes.
    const bool inComment = first == 0;
    if (word == "--handle" || word == "--fail" || (inComment && (word == "handle" || word == "fail"))) {
      if (i + 1 >= words.size()) {
        error = word + " needs a list of element names";
        return false;
      }
      std::vector<std::string> names = SplitList(words[++i]);
      // word is a reference bound before i moved on, so it still names the option and not its
      // list.
      const bool handle = word == "--handle" || word == "handle";
      std::vector<std::string>& target = handle ? options.handled : options.failing;
      target.insert(target.end(), names.begin(), names.end());
    } else if (word.compare(0, 2, "--") == 0 || !options.rootElement.empty()) {
      error = "unexpected argument: " + word;
      return false;
    } else {
      options.rootElement = word;
    }
  }
  return true;
}

}  // namespace

// Words that ApplyWords rejects also give false, and the error text is dropped.
bool ReadOptionsFromFile(CTraceOptions& options) {
  std::vector<std::string> words;
  if (!ToolSupport::ReadHeadCommentWords(options.file, "<!-- skintrace:", words)) return false;
  std::string error;
  return ApplyWords(words, 0, options, error);
}

bool ParseArguments(const std::vector<std::string>& arguments, CTraceOptions& options, std::string& error) {
  if (arguments.empty() || arguments[0].compare(0, 2, "--") == 0) {
    error = "usage: skintrace FILE [ROOT] [--handle NAME,...] [--fail NAME,...]";
    return false;
  }
  // Clears what an earlier call left behind; a usage error returns before this and leaves options
  // untouched.
  options = CTraceOptions();
  options.file = arguments[0];
  if (arguments.size() == 1) {
    // The result is ignored because the comment is optional: without one, the trace runs with no
    // recorders and an empty root name.
    ReadOptionsFromFile(options);
    return true;
  }
  return ApplyWords(arguments, 1, options, error);
}

std::string RunTrace(const CTraceOptions& options) {
  std::string output;
  Vexa::CoreUtilities::CMemMessageLog log;
  std::vector<std::unique_ptr<CRecorder>> recorders;
  bool result = false;
  {
    Vexa::SkinEngine::CSkinParser parser(&log);
    parser.ClearElementHandlers();
    parser.RegisterPreprocessorElements();
    parser.SetRootElementName(options.rootElement.c_str());
    auto add = [&](const std::string& name, bool fails) {
      // The commands keep the recorder's raw address. Holding each recorder by unique_ptr keeps
      // that address fixed when the vector grows.
      recorders.emplace_back(new CRecorder(name, fails, output));
      CRecorder* recorder = recorders.back().get();
      parser.RegisterOpenHandler(
          name.c_str(), new Vexa::Core::TArgReturnCommand<CRecorder, bool, const IConstNamedAttributes&>(
                            recorder, &CRecorder::Open));
      parser.RegisterCloseHandler(
          name.c_str(), new Vexa::Core::TReturnCommand<CRecorder, bool>(recorder, &CRecorder::Close));
    };
    for (const std::string& name : options.handled) add(name, false);
    for (const std::string& name : options.failing) add(name, true);
    result = parser.ParseFile(options.file.c_str());
  }
  // The folder of the file as the parser saw it, so that traces do not depend
  // on where the tree lies.
  Vexa::Core::CCharString path(options.file.c_str());
  Vexa::SkinEngine::CollapsePath(path);
  // The folder text is a new[] array owned by the caller, so it is copied and then released.
  char* folder = Vexa::CoreUtilities::GetFolderPath(path.GetText());
  const std::string root(folder);
  delete[] folder;
  const char* const kinds[] = {"[E] ", "[W] ", "[I] "};
  const Vexa::CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
  for (int i = 0; i < messages.GetSize(); ++i) {
    const int kind = messages[i].kind;
    output += kind >= 0 && kind <= 2 ? kinds[kind] : "[?] ";
    // If the folder is empty, ReplaceAll returns the message unchanged.
    output += ReplaceAll(messages[i].text.GetText(), root, "<skin>\\") + "\n";
  }
  output += result ? "result true\n" : "result false\n";
  return output;
}

}  // namespace SkinTrace
