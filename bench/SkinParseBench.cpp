// Time to read a large generated skin through CSkinParser (preprocessor on,
// empty handlers) beside a raw Xerces SAX2 parse of the same file with an
// empty handler, and their ratio. Best of five runs each.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "Core/TCommand.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "SkinEngine/CSkinParser.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// Elements the generated skin uses; each gets a handler that does nothing.
const char* const kElements[] = {"SKIN", "ROW", "COLUMN", "CELL", "KNOB", "TEXT"};

struct CEmptyHandler {
  int opened = 0;
  bool Open(const Vexa::Containers::IConstNamedAttributes&) {
    ++opened;
    return true;
  }
  bool Close() { return true; }
};

std::string MakeSkin(int rows) {
  std::string skin = "<SKIN>\n";
  skin += "<VARIABLE id=\"width\" value=\"40\"/>\n<VARIABLE id=\"height\" formula=\"20*2\"/>\n";
  skin += "<DEFINE><MY_KNOB base_type=\"KNOB\" image=\"knob.png\" images_count=\"64\"/></DEFINE>\n";
  skin +=
      "<TEMPLATE id=\"STRIP\" label=\"none\"><COLUMN><TEXT text=\"$label$\" width=\"$width$\"/>"
      "<TEMPLATE_INNER_CONTENT/></COLUMN></TEMPLATE>\n";
  for (int r = 0; r < rows; ++r) {
    skin += "<ROW id=\"row" + std::to_string(r) + "\">\n";
    skin +=
        "  <REPEAT count=\"8\"><STRIP label=\"ch$index$\"><MY_KNOB param_id=\"gain$index$\" "
        "height=\"$height$\"/><CELL/></STRIP></REPEAT>\n";
    for (int c = 0; c < 4; ++c)
      skin += "  <CELL width=\"$width$\"><LOCAL_VARIABLE id=\"c\" value=\"" + std::to_string(c) +
              "\"/><TEXT text=\"cell $c$ of row " + std::to_string(r) + "\"/></CELL>\n";
    skin += "</ROW>\n";
  }
  skin += "</SKIN>\n";
  return skin;
}

template <class Run>
double BestMilliseconds(Run run) {
  double best = 1e300;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms < best) best = ms;
  }
  return best;
}

struct CCountingHandler : public DefaultHandler {
  int elements = 0;
  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const, const Attributes&) override {
    ++elements;
  }
};

}  // namespace

int main() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vexa_skin_parse_bench.xml";
  const std::string skin = MakeSkin(400);
  std::ofstream(file, std::ios::binary) << skin;
  const std::string path = file.string();

  Vexa::CoreUtilities::CMemMessageLog log;
  Vexa::SkinEngine::CSkinParser parser(&log);  // holds the XML library for both runs
  CEmptyHandler handler;
  for (const char* name : kElements) {
    parser.RegisterOpenHandler(
        name, new Vexa::Core::TArgReturnCommand<CEmptyHandler, bool,
                                                const Vexa::Containers::IConstNamedAttributes&>(
                  &handler, &CEmptyHandler::Open));
    parser.RegisterCloseHandler(
        name, new Vexa::Core::TReturnCommand<CEmptyHandler, bool>(&handler, &CEmptyHandler::Close));
  }
  bool ok = true;
  const double skinMs = BestMilliseconds([&] {
    handler.opened = 0;
    log.Clear();
    ok = parser.ParseFile(path.c_str()) && ok;
  });

  int rawElements = 0;
  const double rawMs = BestMilliseconds([&] {
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
    CCountingHandler counting;
    reader->setContentHandler(&counting);
    reader->setErrorHandler(&counting);
    reader->parse(path.c_str());
    rawElements = counting.elements;
  });

  std::printf("skin of %zu bytes, %d elements in the file, %d dispatched to handlers after expansion\n",
              skin.size(), rawElements, handler.opened);
  std::printf("CSkinParser (preprocessor, empty handlers): %10.2f ms%s\n", skinMs,
              ok ? "" : "  (parse failed)");
  std::printf("raw Xerces SAX2 (empty handler):           %10.2f ms\n", rawMs);
  std::printf("ratio:                                     %10.2f\n", rawMs > 0 ? skinMs / rawMs : 0.0);
  std::filesystem::remove(file);
  return ok ? 0 : 1;
}
