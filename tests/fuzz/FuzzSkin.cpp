// The skin reader over a file: includes (the input is also "inc.xml" beside
// it, so it can include itself once), definitions, templates, REPEAT and
// variables, with handlers that count what reaches them. Run on a host-sized
// stack: the reader must refuse nesting before the stack runs out.
#include <cstring>

#include "Core/TCommand.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "FuzzSupport.h"
#include "SkinEngine/CSkinParser.h"

namespace {

using Vexa::Containers::IConstNamedAttributes;
using Vexa::SkinEngine::CSkinParser;

class CCounter {
 public:
  bool Open(const IConstNamedAttributes& attributes) {
    ++m_opened;
    for (const char* name : {"id", "value", "text", "x"})
      if (const char* value = attributes.GetValue(name)) m_length += std::strlen(value);
    return true;
  }
  bool Close() {
    ++m_closed;
    return m_closed <= m_opened;
  }

 private:
  long m_opened = 0;
  long m_closed = 0;
  size_t m_length = 0;
};

void ParseOnce(const char* path) {
  Vexa::CoreUtilities::CMemMessageLog log;
  CSkinParser parser(&log);
  CCounter counter;
  parser.SetRootElementName("SKIN");
  for (const char* name : {"E", "ROW", "TEXT", "PARAM"}) {
    parser.RegisterOpenHandler(
        name, new Vexa::Core::TArgReturnCommand<CCounter, bool, const IConstNamedAttributes&>(
                  &counter, &CCounter::Open));
    parser.RegisterCloseHandler(name,
                                new Vexa::Core::TReturnCommand<CCounter, bool>(&counter, &CCounter::Close));
  }
  parser.ParseFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const VexaFuzz::CInputFile file("skin.xml");
  static const VexaFuzz::CInputFile include("inc.xml");
  if (!file.Write(data, size) || !include.Write(data, size)) return 0;
  VexaFuzz::RunOnHostStack([] { ParseOnce(file.GetPath()); });
  return 0;
}
