// A MODEL file loaded into a skin model: pre-parse, parse, collections and
// their items, links, formulas, then the model torn down. Run on a
// host-sized stack: nested collection items share the load's bounds.
#include "CoreUtilities/CMemMessageLog.h"
#include "FuzzSupport.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"

namespace {

void LoadOnce(const char* path) {
  Vexa::CoreUtilities::CMemMessageLog log;
  Vexa::SkinEngine::CSkinParser parser(&log);
  Vexa::SkinEngine::CSkinModel model(nullptr, nullptr, &log);
  {
    Vexa::SkinEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
    factory.ParseModel(path);
  }
  model.Disconnect();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const VexaFuzz::CInputFile file("model.model");
  static const VexaFuzz::CInputFile include("inc.xml");
  if (!file.Write(data, size) || !include.Write(data, size)) return 0;
  VexaFuzz::RunOnHostStack([] { LoadOnce(file.GetPath()); });
  return 0;
}
