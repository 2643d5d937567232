// Time to read a large generated skin through CSkinParser (preprocessor on,
// empty handlers) beside raw Xerces SAX2 parses with an empty handler: of the
// same file (fewer elements: the reader expands them) and of the same skin
// written out literally expanded (the same elements the handlers get), and
// the ratios. Best of five runs each.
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

// Two generators describe one document: MakeSkin writes it with variables, a define, a template
// and repeats, and MakeExpandedSkin writes it plainly. main saves both to the temporary directory,
// times the skin parser on the first, then times a bare SAX reader on each. All timings go through
// BestMilliseconds, and the element counts reported come from the last run of each case. The skin
// parser must exist before the first SAX reader is made and outlive the last, because it keeps
// Xerces initialised. Both generators must get the same row count, or the second ratio compares
// different documents.
XERCES_CPP_NAMESPACE_USE

namespace {

// Elements the generated skin uses; each gets a handler that does nothing.
const char* const kElements[] = {"SKIN", "ROW", "COLUMN", "CELL", "KNOB", "TEXT"};

// One instance serves every registered element name, so opened is the total over all of them. Both
// methods return true to report success to the parser.
struct CEmptyHandler {
  int opened = 0;
  bool Open(const Vexa::Containers::IConstNamedAttributes&) {
    ++opened;
    return true;
  }
  bool Close() { return true; }
};

// Each row holds 17 elements as written: ROW, REPEAT, STRIP, MY_KNOB and CELL, then four cells of
// three. With the nine elements outside the rows, 400 rows give 17 * 400 + 9 = 6809 elements for
// the raw reader.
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

// The skin MakeSkin(rows) describes, with its variables, define, template
// and repeats written out: the elements the parser hands its handlers.
std::string MakeExpandedSkin(int rows) {
  // Any change to MakeSkin needs its counterpart here. A row has 1 + 8 * 4 + 4 * 2 = 41 elements,
  // so 400 rows and the root make 16401. The width and height of 40 are the values of the two
  // variables, the height being 20*2.
  std::string skin = "<SKIN>\n";
  for (int r = 0; r < rows; ++r) {
    skin += "<ROW id=\"row" + std::to_string(r) + "\">\n";
    for (int i = 0; i < 8; ++i)
      skin += "  <COLUMN><TEXT text=\"ch" + std::to_string(i) +
              "\" width=\"40\"/><KNOB image=\"knob.png\" images_count=\"64\" param_id=\"gain" +
              std::to_string(i) + "\" height=\"40\"/><CELL/></COLUMN>\n";
    for (int c = 0; c < 4; ++c)
      skin += "  <CELL width=\"40\"><TEXT text=\"cell " + std::to_string(c) + " of row " + std::to_string(r) +
              "\"/></CELL>\n";
    skin += "</ROW>\n";
  }
  skin += "</SKIN>\n";
  return skin;
}

// Keeps the minimum, since other activity on the machine can only lengthen a run. Whatever run
// does is timed, including any resetting at its start.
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

// Counts start tags only; the other callbacks keep the empty bodies of DefaultHandler, except that
// a fatal error is thrown as an exception.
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
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before it is parsed. Binary mode keeps newlines untranslated on Windows, which makes
  // skin.size() the file's true size.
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
    // Without this reset the count would add up over the five runs.
    handler.opened = 0;
    log.Clear();
    // ParseFile stands first so that it still runs after an earlier failure; with ok in front, the
    // remaining runs would be skipped and timed as almost nothing.
    ok = parser.ParseFile(path.c_str()) && ok;
  });

  // A fresh reader is made for each run, so its creation is part of the raw time. The count is
  // handed out through elements because the handler is local.
  auto saxParse = [](const std::string& source, int& elements) {
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
    CCountingHandler counting;
    reader->setContentHandler(&counting);
    reader->setErrorHandler(&counting);
    reader->parse(source.c_str());
    elements = counting.elements;
  };
  int rawElements = 0;
  const double rawMs = BestMilliseconds([&] { saxParse(path, rawElements); });

  const std::filesystem::path expandedFile =
      std::filesystem::temp_directory_path() / "vexa_skin_parse_bench_expanded.xml";
  const std::string expanded = MakeExpandedSkin(400);
  std::ofstream(expandedFile, std::ios::binary) << expanded;
  const std::string expandedPath = expandedFile.string();
  int expandedElements = 0;
  const double expandedMs = BestMilliseconds([&] { saxParse(expandedPath, expandedElements); });

  std::printf("skin of %zu bytes, %d elements in the file, %d dispatched to handlers after expansion\n",
              skin.size(), rawElements, handler.opened);
  std::printf("the same skin written out expanded: %zu bytes, %d elements\n", expanded.size(),
              expandedElements);
  std::printf("CSkinParser (preprocessor, empty handlers): %10.2f ms%s\n", skinMs,
              ok ? "" : "  (parse failed)");
  std::printf("raw Xerces SAX2 of the file (empty handler): %9.2f ms   ratio %6.2f\n", rawMs,
              rawMs > 0 ? skinMs / rawMs : 0.0);
  std::printf("raw Xerces SAX2 of the expanded text:        %9.2f ms   ratio %6.2f\n", expandedMs,
              expandedMs > 0 ? skinMs / expandedMs : 0.0);
  std::filesystem::remove(expandedFile);
  std::filesystem::remove(file);
  return ok ? 0 : 1;
}
