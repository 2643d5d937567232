/*
 * Reads a skin file and its includes through the Xerces SAX reader and runs one registered handler
 * per element, after applying definitions, templates, repeats and variables. Starts and ends from
 * the reader and from replayed bodies both pass through EnterOpen and EnterClose, which apply the
 * limits and keep the stacks paired; OpenCases and CloseCases then decide by their order of tests
 * who gets the element. A failure clears m_parseOk, which stays false while reading goes on, so
 * one run can report many errors. ParseFile resets this shared state before and after each run.
 */
#include "SkinEngine/CSkinParser.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "Core/NumberText.h"
#include "Core/TCommand.h"
#include "CoreUtilities/CStringTokenizer.h"
#include "CoreUtilities/PathHelpers.h"
#include "Math/Formula/CConstantFormulaBuilder.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinLoadBudget.h"
#include "SkinEngine/CXMLNamedAttributes.h"
#include "SkinEngine/CXercesLibrary.h"
#include "SkinEngine/CXercesText.h"
#include "SkinEngine/SkinLimits.h"
#include "SkinEngine/SkinPaths.h"
#include "System/CFileSystem.h"

XERCES_CPP_NAMESPACE_USE

namespace Vexa::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using Containers::INamedAttributes;

Core::CCharString Concat(const char* a, const char* b, const char* c = nullptr, const char* d = nullptr) {
  Core::CCharString text(a);
  text.Append(b);
  if (c) text.Append(c);
  if (d) text.Append(d);
  return text;
}

// The command is allocated here and owned by whoever receives it; the Register functions take it
// over.
template <class T>
CSkinParser::COpenHandler* OpenCommand(T* target, bool (T::*function)(const IConstNamedAttributes&)) {
  return new Core::TArgReturnCommand<T, bool, const IConstNamedAttributes&>(target, function);
}

template <class T>
CSkinParser::CCloseHandler* CloseCommand(T* target, bool (T::*function)()) {
  return new Core::TReturnCommand<T, bool>(target, function);
}

// A formula value as an int, or false when it is not finite or outside the range.
bool FormulaToInt(const char* text, int& value, Math::CFormulaParseContext& context) {
  CConstantFormulaBuilder builder;
  builder.SetParseContext(&context);
  Math::IConstant* constant = builder.Build(text);
  if (!constant) return false;
  const double number = constant->GetValue();
  delete constant;
  // Tested before the cast because converting a non-finite or out-of-range double to int is
  // undefined in C++. Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2. On failure value
  // is left unchanged.
  if (!std::isfinite(number)) return false;
  const double truncated = std::trunc(number);
  if (truncated < static_cast<double>(INT_MIN) || truncated > static_cast<double>(INT_MAX)) return false;
  value = static_cast<int>(truncated);
  return true;
}

}  // namespace

// Whole numbers are written without a fraction, so 3.0 becomes "3" and can serve as an integer
// attribute such as a REPEAT count. Fractions, non-finite values and whole numbers outside the int
// range, such as 2147483648, go through FloatToString.
Core::CCharString FormatVariableValue(float value) {
  const double number = value;
  if (std::isfinite(number) && number == std::trunc(number) && number >= static_cast<double>(INT_MIN) &&
      number <= static_cast<double>(INT_MAX))
    return Core::IntToString(static_cast<int>(number));
  Core::CCharString text;
  Core::FloatToString(value, text);
  return text;
}

// ---------------------------------------------------------------- public state

bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& stream) const {
  const bool root = stream.WriteString("rootFilePath", m_parser.m_rootFolder.GetText());
  const bool current = stream.WriteString("currentFile", m_parser.m_currentFile.GetText());
  return root && current;
}

bool CSkinParser::CPublicState::DeSerialize(const Serialization::IReadDataStream& stream) {
  char* root = nullptr;
  char* current = nullptr;
  const bool rootRead = stream.ReadString("rootFilePath", root);
  const bool currentRead = stream.ReadString("currentFile", current);
  // A string that could not be read becomes empty instead of keeping the parser's old path. Both
  // buffers belong to this function and are freed on success and failure alike.
  m_parser.m_rootFolder.Assign(rootRead ? root : "");
  m_parser.m_currentFile.Assign(currentRead ? current : "");
  delete[] root;
  delete[] current;
  return rootRead && currentRead;
}

// ---------------------------------------------------------------- set-up

CSkinParser::CSkinParser(Core::IMessageLog* log)
    : m_pLog(log),
      m_definitions(log),
      m_templates("TEMPLATE", "TEMPLATE_INNER_CONTENT", log),
      m_repeatRecorder("REPEAT", "", log),
      m_publicState(*this) {
  // The outcome is remembered so that the destructor releases the library only if it was acquired.
  // ParseFile tries again when it was not.
  m_libraryHeld = CXercesLibrary::Acquire();
  RegisterPreprocessorElements();
}

CSkinParser::~CSkinParser() {
  ResetParseState(true);
  m_pContentRecorder.reset();
  m_pRecordedAttributes.reset();
  ClearElementHandlers();
  // Attribute sets and readers of this parser are gone before the library goes.
  if (m_libraryHeld) CXercesLibrary::Release();
}

// Takes ownership of the handler even when it fails: without a name the handler is deleted here.
// Registering a name again deletes the earlier handler and puts the new one in its place.
bool CSkinParser::RegisterOpenHandler(const char* name, COpenHandler* handler) {
  if (!name) {
    delete handler;
    return false;
  }
  m_openHandlers[name].reset(handler);
  return true;
}

bool CSkinParser::RegisterCloseHandler(const char* name, CCloseHandler* handler) {
  if (!name) {
    delete handler;
    return false;
  }
  m_closeHandlers[name].reset(handler);
  return true;
}

// This also removes the preprocessor handlers, so INCLUDE, DEFINE and the others become unknown
// tags until RegisterPreprocessorElements runs again.
void CSkinParser::ClearElementHandlers() {
  m_openHandlers.clear();
  m_closeHandlers.clear();
}

// A name with an open handler is also reserved: DEFINE refuses to redefine it. Elements without a
// close handler need none, since CloseCases lowers the depth by itself.
void CSkinParser::RegisterPreprocessorElements() {
  RegisterOpenHandler("INCLUDE", OpenCommand(this, &CSkinParser::OnInclude));
  RegisterOpenHandler("INCLUDE_ONCE", OpenCommand(this, &CSkinParser::OnIncludeOnce));
  RegisterOpenHandler("DEFINE", OpenCommand(this, &CSkinParser::OnDefineOpen));
  RegisterCloseHandler("DEFINE", CloseCommand(this, &CSkinParser::OnDefineClose));
  RegisterOpenHandler("UNDEFINE", OpenCommand(this, &CSkinParser::OnUndefineOpen));
  RegisterCloseHandler("UNDEFINE", CloseCommand(this, &CSkinParser::OnUndefineClose));
  RegisterOpenHandler("TEMPLATE", OpenCommand(this, &CSkinParser::OnTemplateOpen));
  RegisterCloseHandler("TEMPLATE", CloseCommand(this, &CSkinParser::OnTemplateClose));
  RegisterOpenHandler("VARIABLE", OpenCommand(this, &CSkinParser::OnVariable));
  RegisterOpenHandler("LOCAL_VARIABLE", OpenCommand(this, &CSkinParser::OnLocalVariable));
  RegisterOpenHandler("REPEAT", OpenCommand(this, &CSkinParser::OnRepeatOpen));
  RegisterCloseHandler("REPEAT", CloseCommand(this, &CSkinParser::OnRepeatClose));
  RegisterOpenHandler("SCRIPT", OpenCommand(this, &CSkinParser::OnScript));
}

// An empty or null name switches the root element check off.
void CSkinParser::SetRootElementName(const char* name) { m_rootElementName.Assign(name ? name : ""); }

// While a TEMPLATE or REPEAT body is replayed the reader does not move, so this is the line of the
// element that set off the replay, not the line of the replayed one.
int CSkinParser::GetCurrentLine() const {
  return m_pLocator ? static_cast<int>(m_pLocator->getLineNumber()) : 0;
}

// ---------------------------------------------------------------- reading

void CSkinParser::ResetParseState(bool resetResult) {
  m_definitions.Clear();
  m_templates.Clear();
  m_repeatRecorder.Clear();
  m_repeatCount = 0;
  m_repeatStart = 0;
  m_repeatIndexList.Assign("");
  m_repeatIndexName.Assign("");
  m_repeatRecording = false;
  m_variables.Clear();
  m_includedOnce.clear();
  m_rootSeen = false;
  m_inDefine = m_inUndefine = m_inTemplate = false;
  m_depth = 0;
  // A file whose reading stopped early leaves instances and scopes behind.
  for (IParsedTemplateInstance* instance : m_templateInstances) delete instance;
  m_templateInstances.clear();
  m_localScopes.clear();
  m_includeStack.clear();
  m_openKinds.clear();
  ReturnBudgetLevels();
  m_nesting = m_skipDepth = m_expanded = m_templateNesting = m_chainDepth = 0;
  m_expansionReported = m_nestingReported = false;
  m_recursionReported.clear();
  if (resetResult) m_parseOk = true;
}

bool CSkinParser::ParseFile(const char* path) {
  if (m_parsing) {
    // A handler cannot restart the parse that called it.
    Log(0, "Internal error");
    return false;
  }
  m_parsing = true;
  // Destroyed after the final reset below, which hands back this parse's levels.
  CSkinLoadBudget::CScope budget;
  ResetParseState(true);
  if (!m_libraryHeld) m_libraryHeld = CXercesLibrary::Acquire();
  bool result = false;
  if (!m_libraryHeld) {
    Log(0, "Unknown internal error");
  } else {
    Core::CCharString normal(path);
    // The folder of the top file becomes the base for every relative path, includes too. If
    // "skins/main.xml" includes "parts/a.xml", a file named "b.xml" inside the latter is looked up
    // in "skins", not in "skins/parts".
    CollapsePath(normal);
    char* folder = CoreUtilities::GetFolderPath(normal.GetText());
    m_rootFolder.Assign(folder);
    delete[] folder;
    result = ParseXmlFile(path);
  }
  if (budget.Get().IsSpent()) {
    // Whichever parser of the load spent it, the load's first parse reports it.
    if (budget.IsOwner()) Log(0, budget.Get().TakeError().c_str());
    // A spent budget fails this parse even if its own file read well and another parser of the
    // load used the budget up.
    result = false;
  }
  ResetParseState(false);
  m_rootFolder.Assign("");
  m_parsing = false;
  return result;
}

// Logs the refusal itself, so callers that get true just stop and add no message of their own.
bool CSkinParser::IsRefused(const char* path) {
  if (!IsRefusedSkinPath(path, m_rootFolder.GetText())) return false;
  Log(0, Concat(path, ": network or device path refused").GetText());
  return true;
}

// Runs for the top file and again, from inside a running parse, for each INCLUDE. The current
// file, locator and reader are therefore saved and put back, so that messages after an INCLUDE
// name the outer file and its line again. A failure also marks the whole parse as failed.
bool CSkinParser::ParseXmlFile(const char* path) {
  if (!path) path = "";
  const Core::CCharString savedFile(m_currentFile);
  const Locator* savedLocator = m_pLocator;
  Core::CCharString normal(path);
  CollapsePath(normal);
  m_currentFile = normal;

  bool result = false;
  bool onStack = false;
  // Only files still being read are on this stack, so a file may be included twice one after the
  // other, but not from within itself.
  for (const std::string& file : m_includeStack)
    if (IsSamePath(file.c_str(), normal.GetText())) onStack = true;
  // The branch is empty on purpose: the message is already logged and result is still false.
  if (IsRefused(path)) {
  } else if (onStack) {
    Log(0, Concat(path, ": recursive INCLUDE, file not read").GetText());
  } else if (static_cast<int>(m_includeStack.size()) > SkinLimits::kMaxIncludeNesting) {
    Log(0, Concat(path, ": INCLUDE nested more than 32 files deep, file not read").GetText());
  } else if (!FileExists(path)) {
    Log(0, Concat(path, ": file does not exist").GetText());
  } else if (System::CFileSystem::IsFolder(path)) {
    // The XML reader's own message would name no file (and it leaks on it).
    Log(0, Concat(path, ": is a folder, not a file").GetText());
  } else {
    SAX2XMLReader* savedReader = m_pReader;
    SAX2XMLReader* reader = nullptr;
    // The top file is on the stack too, which is why the limit above is tested with > and not >=:
    // it allows the top file plus kMaxIncludeNesting nested ones.
    m_includeStack.push_back(normal.GetText());
    try {
      reader = XMLReaderFactory::createXMLReader();
      m_pReader = reader;
      reader->setContentHandler(this);
      reader->setErrorHandler(this);
      reader->setEntityResolver(this);
      // Skin files are not validated, and no schema or external DTD is loaded for them.
      reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
      reader->setFeature(XMLUni::fgXercesSchema, false);
      reader->setFeature(XMLUni::fgXercesLoadSchema, false);
      reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
      SecurityManager security;  // bounds entity expansion
      reader->setProperty(XMLUni::fgXercesSecurityManager, &security);
      Core::CCharString native;
      ToNativePath(path, native);
      reader->parse(native.GetText());
      // m_parseOk covers everything read so far, not just this file. An INCLUDE that comes after
      // an earlier error therefore also reports false.
      result = m_parseOk;
    } catch (const OutOfMemoryException&) {
      Log(0, "Out of memory");
    } catch (const std::bad_alloc&) {
      Log(0, "Out of memory");
    } catch (...) {
      Log(0, "Internal error");
    }
    // Placed after the catch blocks so that the reader is freed however the parse ended. If
    // creating it threw, the pointer is still null and the delete does nothing.
    delete reader;
    m_pReader = savedReader;
    m_includeStack.pop_back();
  }
  m_currentFile = savedFile;
  m_pLocator = savedLocator;
  if (!result) m_parseOk = false;
  return result;
}

bool CSkinParser::FileExists(const char* path) {
  if (!path || !*path) return false;
  // Answers are cached by path text because state file searches ask for the same names again and
  // again. ResetParseState does not empty the cache, so an answer outlives the parse that asked.
  auto it = m_fileExists.find(path);
  if (it != m_fileExists.end()) return it->second;
  const bool exists = System::CFileSystem::PathExists(path);
  m_fileExists[path] = exists;
  return exists;
}

void CSkinParser::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                               const Attributes& attrs) {
  const CXercesText name(qname);
  // Only elements read from a file set this name. During a replay it keeps naming the element in
  // the file that started it.
  m_currentElementName.Assign(name.GetText());
  CXMLNamedAttributes attributes(attrs);
  EnterOpen(m_currentElementName.GetText(), attributes, false);
}

void CSkinParser::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname) {
  const CXercesText name(qname);
  EnterClose(name.GetText());
}

void CSkinParser::setDocumentLocator(const Locator* const locator) { m_pLocator = locator; }

void CSkinParser::LogXmlError(int kind, const char* prefix, const SAXParseException& exc) {
  Core::CCharString text;
  text.Format(prefix, static_cast<int>(exc.getLineNumber()));
  const CXercesText message(exc.getMessage());
  text.Append(message.GetText());
  Core::CCharString file(m_currentFile);
  CoreUtilities::MakeRelativePath(file, m_rootFolder.GetText());
  text.Append(" (");
  text.Append(file);
  text.Append(")");
  Log(kind, text.GetText());
}

// A warning is only logged and does not fail the parse.
void CSkinParser::warning(const SAXParseException& exc) { LogXmlError(1, "%d: ", exc); }

void CSkinParser::error(const SAXParseException& exc) {
  LogXmlError(0, "line %d: ", exc);
  m_parseOk = false;
}

void CSkinParser::fatalError(const SAXParseException& exc) {
  // Nothing is thrown, so parse() returns normally and m_parseOk alone carries the failure back to
  // ParseXmlFile.
  LogXmlError(0, "Fatal error line %d: ", exc);
  m_parseOk = false;
}

// Answers each external entity with empty content, so an entity reference in a skin opens no other
// file or address. The reader takes ownership of the returned source.
InputSource* CSkinParser::resolveEntity(const XMLCh* const, const XMLCh* const) {
  static const XMLByte kNothing[] = {0};
  return new MemBufInputSource(kNothing, 0, "", false);
}

// ---------------------------------------------------------------- dispatch

bool CSkinParser::OpenElement(const char* name, INamedAttributes* attributes) {
  Containers::CNamedAttributes empty;
  return EnterOpen(name ? name : "", attributes ? *attributes : empty, true);
}

bool CSkinParser::CloseElement(const char* name) { return EnterClose(name ? name : ""); }

bool CSkinParser::ConsumeExpansion() {
  // REPEAT also spends one unit per iteration, so a huge count ends even when the body is empty.
  // The message appears once, but each refusal fails the parse.
  if (m_expanded < SkinLimits::kMaxExpandedElements) {
    ++m_expanded;
    return true;
  }
  if (!m_expansionReported) {
    m_expansionReported = true;
    Log(0,
        "Expansion limit reached: more than 100000 elements replayed by TEMPLATE and REPEAT; the rest is "
        "skipped.");
  }
  m_parseOk = false;
  return false;
}

bool CSkinParser::EnterOpen(const char* name, INamedAttributes& attributes, bool replayed) {
  // A refused element sets m_skipDepth to 1 and its whole subtree is swallowed by counting. With B
  // inside a refused A the count goes 1 at A, 2 at B, 1 at the end of B and 0 at the end of A.
  // True is returned meanwhile because the refusal has already been recorded.
  if (m_skipDepth > 0) {
    ++m_skipDepth;
    return true;
  }
  if (replayed && !ConsumeExpansion()) {
    m_skipDepth = 1;
    return false;
  }
  if (m_nesting >= SkinLimits::kMaxElementNesting) {
    if (!m_nestingReported) {
      m_nestingReported = true;
      Log(0,
          Concat(name, ": elements nested more than ",
                 Core::IntToString(SkinLimits::kMaxElementNesting).GetText(), " deep; the element is skipped")
              .GetText());
    }
    m_parseOk = false;
    m_skipDepth = 1;
    return false;
  }
  if (!EnterBudget(name)) {
    m_parseOk = false;
    m_skipDepth = 1;
    return false;
  }
  ++m_nesting;
  // Marked before any nested element can open (replays push above it).
  m_openSlot = m_openKinds.size();
  // Assume a handler will get the element; OpenCases overwrites the entry through m_openSlot when
  // none does. It must do so before anything nested opens, since each nested start moves
  // m_openSlot.
  m_openKinds.push_back(EOpenKind::kDispatched);
  return DispatchOpen(name, attributes);
}

bool CSkinParser::EnterBudget(const char* name) {
  CSkinLoadBudget* budget = CSkinLoadBudget::Current();
  if (!budget) return true;
  // Levels are held on one budget at a time; a parser used by two loads in
  // turn has handed the first one's back at its reset.
  if (m_budgetHeld > 0 && budget != m_pBudget) return true;
  if (!budget->EnterElement(name)) return false;
  m_pBudget = budget;
  // Counts the levels to hand back, one per element end or all together when the parse state is
  // reset.
  ++m_budgetHeld;
  return true;
}

void CSkinParser::ReturnBudgetLevels() {
  // The pointer is compared with the current budget before it is used, because the budget it
  // refers to may have ended with its load. In that case the levels are simply forgotten.
  if (m_budgetHeld > 0 && m_pBudget == CSkinLoadBudget::Current()) m_pBudget->LeaveElements(m_budgetHeld);
  m_budgetHeld = 0;
  m_pBudget = nullptr;
}

bool CSkinParser::EnterClose(const char* name) {
  // Skipped elements raised neither m_nesting nor m_openKinds, so their ends must leave before
  // either is lowered.
  if (m_skipDepth > 0) {
    --m_skipDepth;
    return true;
  }
  if (m_nesting > 0) {
    --m_nesting;
    if (m_budgetHeld > 0) {
      --m_budgetHeld;
      m_pBudget->LeaveElements(1);
    }
  }
  EOpenKind kind = EOpenKind::kDispatched;
  if (!m_openKinds.empty()) {
    kind = m_openKinds.back();
    m_openKinds.pop_back();
  }
  // The end of an element whose start never reached a handler does not reach
  // one either: a failed root check changed no depth, a definition only raised it.
  if (kind == EOpenKind::kRefused) return true;
  // A child of DEFINE or UNDEFINE raised the depth when it opened, so its end lowers it here
  // without running a close handler.
  if (kind == EOpenKind::kDefinition) {
    --m_depth;
    ReleaseLocalVariables();
    return true;
  }
  return DispatchClose(name);
}

bool CSkinParser::DispatchOpen(const char* name, INamedAttributes& attributes) {
  // A definition's base type comes back in here and not through EnterOpen, so however long the
  // chain is, the element uses one nesting level and one entry in m_openKinds.
  const bool result = OpenCases(name, attributes);
  m_parseOk = m_parseOk && result;
  return result;
}

bool CSkinParser::DispatchClose(const char* name) {
  const bool result = CloseCases(name);
  m_parseOk = m_parseOk && result;
  return result;
}

bool CSkinParser::OpenCases(const char* name, INamedAttributes& attributes) {
  // Recording comes first so that the body is stored as written. Definitions, templates and
  // variables in it are resolved on replay, with the values of each iteration.
  if (m_repeatRecording) {
    m_repeatRecorder.RecordOpen(name, attributes);
    return true;
  }
  if (m_inDefine) {
    m_openKinds[m_openSlot] = EOpenKind::kDefinition;
    // Raised before the reserved name test, because the end of this element lowers the depth
    // whether or not the definition was accepted.
    ++m_depth;
    if (m_openHandlers.count(name)) {
      Log(0, Concat(name,
                    ": you cannot redefine reserved elements. Please choose another name for your definition")
                 .GetText());
      return false;
    }
    Core::CCharString tooLong;
    // Variables are replaced when the definition is made, so changing a variable later does not
    // alter definitions that already used it.
    SubstituteAttributeVariables(m_variables, attributes, SkinLimits::kMaxSubstitutedLength, &tooLong);
    if (tooLong.GetLength() > 0) {
      CoreUtilities::CStringTokenizer names(&tooLong);
      for (names.Begin(); !names.IsEnd(); names.Next())
        Log(0, Concat(name, ": attribute '", names.GetToken().GetText(),
                      "' longer than 65536 characters after substitution")
                   .GetText());
    }
    m_definitions.Define(name, attributes);
    return true;
  }
  if (m_inTemplate) {
    m_templates.RecordOpen(name, attributes);
    return true;
  }
  if (m_inUndefine) {
    m_openKinds[m_openSlot] = EOpenKind::kDefinition;
    ++m_depth;
    m_definitions.Undefine(name);
    return true;
  }

  // The first element that gets this far counts as the root, across all files of the parse. After
  // it the root name is refused everywhere, so an included file cannot bring a root element of its
  // own.
  if (m_rootElementName.GetLength() > 0) {
    if (!m_rootSeen) {
      m_rootSeen = true;
      if (m_rootElementName.IsNotEqual(name)) {
        Log(0, Concat("Invalid file: root element must be '", m_rootElementName.GetText(), "'").GetText());
        m_openKinds[m_openSlot] = EOpenKind::kRefused;
        return false;
      }
    } else if (m_rootElementName.IsEqual(name)) {
      Log(0,
          Concat("Invalid file: '", m_rootElementName.GetText(), "' is reserved for root element").GetText());
      m_openKinds[m_openSlot] = EOpenKind::kRefused;
      return false;
    }
  }

  // The base type may itself be a definition: with A based on B and B based on PARAM, the nested
  // DispatchOpen calls go from A to B to PARAM. The inner calls have already merged their result
  // into m_parseOk, so this level returns true.
  if (const char* baseType = m_definitions.ResolveDefinition(name, attributes)) {
    if (m_chainDepth >= SkinLimits::kMaxDefinitionChain) {
      Log(0, Concat(name, ": definition chain too deep or cyclic (base_type)").GetText());
      return false;
    }
    // A handler may redefine the name while the base type runs.
    const std::string base(baseType);
    ++m_chainDepth;
    DispatchOpen(base.c_str(), attributes);
    --m_chainDepth;
    return true;
  }

  Core::CCharString tooLong;
  // Done once the chain of definitions has ended, so the element that finally runs is substituted
  // a single time. tooLong receives the names of the attributes whose text would have grown past
  // the limit.
  SubstituteAttributeVariables(m_variables, attributes, SkinLimits::kMaxSubstitutedLength, &tooLong);
  bool refused = false;
  if (tooLong.GetLength() > 0) {
    const bool isVariable = std::strcmp(name, "VARIABLE") == 0 || std::strcmp(name, "LOCAL_VARIABLE") == 0;
    CoreUtilities::CStringTokenizer names(&tooLong);
    for (names.Begin(); !names.IsEnd(); names.Next()) {
      if (isVariable && names.GetToken().IsEqual("value")) {
        const char* id = attributes.GetValue("id");
        Log(0, Concat(id ? id : "", ": variable value longer than 65536 characters").GetText());
      } else {
        Log(0, Concat(name, ": attribute '", names.GetToken().GetText(),
                      "' longer than 65536 characters after substitution")
                   .GetText());
      }
    }
    // A VARIABLE keeps its value; any other element gets the text as it was.
    if (isVariable)
      refused = true;
    else
      m_parseOk = false;
  }

  if (CTemplateRootNode* body = m_templates.GetTemplates().FindRoot(name)) {
    if (m_templateNesting >= SkinLimits::kMaxTemplateNesting) {
      // The message appears once per template name, though each refused instantiation fails the
      // parse.
      if (m_recursionReported.insert(name).second)
        Log(1,
            Concat("Recursion detected: '", name, " has been recursively instantiated more than 256 times.")
                .GetText());
      // The null entry keeps starts and ends paired. Without it the end of this element would pop
      // and finish the instance of an enclosing template.
      m_templateInstances.push_back(nullptr);
      return false;
    }
    // The raised depth gives the body a scope of its own, so LOCAL_VARIABLEs set in it are removed
    // as soon as the replay is done. The instance is kept until the element's end, where
    // CloseCases calls Step() on it.
    ++m_depth;
    ++m_templateNesting;
    IParsedTemplateInstance* instance = body->Instantiate(&attributes, this);
    --m_templateNesting;
    --m_depth;
    ReleaseLocalVariables();
    m_templateInstances.push_back(instance);
    return true;
  }

  // Unlike a REPEAT or TEMPLATE body, this content is recorded after definitions, variables and
  // templates were applied. The recording therefore holds the resulting elements, not the source
  // text.
  if (m_pContentRecorder) {
    ++m_recordingNesting;
    m_pContentRecorder->RecordOpen(name, attributes);
    return true;
  }

  ++m_depth;
  // Returns only after m_depth was raised, since the end of the refused VARIABLE will lower it.
  if (refused) return false;
  auto handler = m_openHandlers.find(name);
  if (handler != m_openHandlers.end()) return handler->second->Execute(attributes);
  // An unknown tag does not fail the parse, and its children are still dispatched as usual.
  Log(2, Concat("Skipping '", name, "': unknown tag").GetText());
  return true;
}

bool CSkinParser::CloseCases(const char* name) {
  if (m_repeatRecording) {
    // Decides whether this end belongs to the REPEAT being recorded. In a REPEAT holding another
    // REPEAT, the inner end finds one of that name open in the recording and is recorded; the
    // outer end finds none and goes on to its close handler. TEMPLATE below works the same way.
    const bool ownEnd = m_repeatRecorder.GetOpenNodeCount() == 1 ||
                        (std::strcmp(name, "REPEAT") == 0 && m_repeatRecorder.GetSameNameCount() == 0);
    if (!ownEnd) {
      m_repeatRecorder.RecordClose(name);
      return true;
    }
  }
  if (m_inTemplate) {
    const bool ownEnd = m_templates.GetOpenNodeCount() == 1 ||
                        (std::strcmp(name, "TEMPLATE") == 0 && m_templates.GetSameNameCount() == 0);
    if (!ownEnd) {
      m_templates.RecordClose(name);
      return true;
    }
  }
  if (!m_inDefine && !m_inUndefine) {
    if (const char* baseType = m_definitions.GetBaseType(name)) {
      // The start gave up at this same depth without reaching a handler, so there is nothing to
      // close.
      if (m_chainDepth >= SkinLimits::kMaxDefinitionChain) return true;
      const std::string base(baseType);
      ++m_chainDepth;
      DispatchClose(base.c_str());
      --m_chainDepth;
      return true;
    }
  }
  if (m_templates.GetTemplates().Find(name)) {
    if (!m_templateInstances.empty()) {
      IParsedTemplateInstance* instance = m_templateInstances.back();
      // Popped before Step() so that template instances opened and closed during that call find
      // the stack in order.
      m_templateInstances.pop_back();
      if (instance) {
        instance->Step();
        delete instance;
      }
    }
    return true;
  }
  // At zero the end belongs to the element that started the recording, so it must pass on to its
  // close handler, which can then stop the recording.
  if (m_pContentRecorder && m_recordingNesting > 0) {
    --m_recordingNesting;
    m_pContentRecorder->RecordClose(name);
    return true;
  }
  bool result = true;
  auto handler = m_closeHandlers.find(name);
  // The handler runs before the depth drops, so local variables of this element still exist for
  // it. REPEAT depends on this, since it replays its body from its close handler.
  if (handler != m_closeHandlers.end()) result = handler->second->Execute();
  --m_depth;
  ReleaseLocalVariables();
  return result;
}

// Scopes are removed from the back while their depth exceeds the current one. A LOCAL_VARIABLE
// directly under the root runs at depth 2 and is stored with 1: its own end lowers m_depth to 1
// and keeps it, and the root's end lowers m_depth to 0 and removes it.
void CSkinParser::ReleaseLocalVariables() {
  while (!m_localScopes.empty() && m_localScopes.back().depth > m_depth) {
    m_variables.RemoveValue(m_localScopes.back().name.GetText());
    m_localScopes.pop_back();
  }
}

// ---------------------------------------------------------------- content recording

void CSkinParser::StartContentRecording(INamedAttributes* attributes) {
  // One recording at a time: while one runs, a further call changes nothing and does not take the
  // attributes. Otherwise they are owned here until StopContentRecording hands them on.
  if (m_pContentRecorder) return;
  m_pContentRecorder.reset(new CTemplateParser("", "", nullptr));
  Containers::CNamedAttributes id;
  id.SetValue("id", "RecordedContent");
  m_pContentRecorder->BeginDefinition(id);
  m_pRecordedAttributes.reset(attributes);
  m_recordingNesting = 0;
}

IParsedTemplate* CSkinParser::StopContentRecording(INamedAttributes*& keptAttributes) {
  keptAttributes = nullptr;
  if (!m_pContentRecorder) return nullptr;
  m_pContentRecorder->EndDefinition();
  IParsedTemplate* recorded = m_pContentRecorder->GetTemplates().Detach("RecordedContent");
  // The recorder goes before the caller gets the content, so elements replayed from it reach their
  // handlers instead of being recorded again. The template and the attributes both pass to the
  // caller, and both are null when nothing was being recorded.
  m_pContentRecorder.reset();
  keptAttributes = m_pRecordedAttributes.release();
  return recorded;
}

// ---------------------------------------------------------------- files of a skin

char* CSkinParser::ResolveFile(const char* value) {
  char* path = ResolveRelativePath(m_rootFolder.GetText(), value);
  if (IsRefused(path)) {
    delete[] path;
    return nullptr;
  }
  return path;
}

char* CSkinParser::GetFileAttribute(const IConstNamedAttributes& attributes, const char* name) {
  const char* value = attributes.GetValue(name);
  return value ? ResolveFile(value) : nullptr;
}

char* CSkinParser::GetJoinedFileAttribute(const IConstNamedAttributes& attributes, const char* const* parts,
                                          int count) {
  Core::CCharString name;
  JoinStrings(parts, count, name);
  return GetFileAttribute(attributes, name.GetText());
}

char* CSkinParser::FindExistingStateFile(const IConstNamedAttributes& attributes, const char* const* parts,
                                         int count) {
  // Goes from the longest attribute name to the shortest and moves the dropped parts into the file
  // name. For parts A, B and C it tries attribute ABC as it stands, AB with suffix C in the path,
  // then A with suffix BC. The first file that exists wins.
  for (int n = count - 1; n >= 0; --n) {
    Core::CCharString name;
    JoinStrings(parts, n + 1, name);
    const char* value = attributes.GetValue(name.GetText());
    if (!value) continue;
    char* resolved = ResolveFile(value);
    if (!resolved) continue;
    Core::CCharString path(resolved);
    delete[] resolved;
    Core::CCharString suffix;
    JoinStrings(parts + n + 1, count - n - 1, suffix);
    InsertStateSuffix(path, suffix.GetText());
    if (FileExists(path.GetText())) return path.Duplicate();
  }
  return nullptr;
}

char* CSkinParser::FindStateFile(const IConstNamedAttributes& attributes, const char* const* parts,
                                 int count) {
  // A path given by the full attribute name is returned without checking that the file exists. The
  // searches below return existing files only, dropping one more part from the end each round.
  if (char* path = GetJoinedFileAttribute(attributes, parts, count)) return path;
  for (int i = count; i >= 1; --i)
    if (char* path = FindExistingStateFile(attributes, parts, i)) return path;
  return nullptr;
}

char* CSkinParser::FindStateFileWithSuffixes(const IConstNamedAttributes& attributes,
                                             const char* const* parts, int count, const char* const* suffixes,
                                             int suffixCount) {
  std::vector<const char*> list(parts, parts + count);
  list.insert(list.end(), suffixes, suffixes + suffixCount);
  if (char* path = GetJoinedFileAttribute(attributes, list.data(), static_cast<int>(list.size())))
    return path;
  // Shortens the parts from the end and the suffixes from the front, keeping at least one of each.
  // For parts A, B and suffixes x, y the lists tried are ABxy, ABy, Axy and Ay.
  for (int n = count; n >= 1; --n) {
    for (int c = 0; c < suffixCount; ++c) {
      std::vector<const char*> tried(parts, parts + n);
      tried.insert(tried.end(), suffixes + c, suffixes + suffixCount);
      if (char* path = FindExistingStateFile(attributes, tried.data(), static_cast<int>(tried.size())))
        return path;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- preprocessor elements

Core::CCharString CSkinParser::ResolveIncludePath(const IConstNamedAttributes& attributes) const {
  const char* file = attributes.GetValue("file");
  Core::CCharString path;
  // Without a file attribute the path stays empty, which FileExists answers with false.
  if (file) {
    char* resolved = ResolveRelativePath(m_rootFolder.GetText(), file);
    path.Assign(resolved);
    delete[] resolved;
  }
  return path;
}

bool CSkinParser::OnInclude(const IConstNamedAttributes& attributes) {
  const Core::CCharString path = ResolveIncludePath(attributes);
  return ParseXmlFile(path.GetText());
}

bool CSkinParser::OnIncludeOnce(const IConstNamedAttributes& attributes) {
  const Core::CCharString path = ResolveIncludePath(attributes);
  // Noted before the file is read, so a file that asks for itself with INCLUDE_ONCE is skipped
  // quietly instead of being reported as recursive. A file that failed is not tried again, and
  // plain INCLUDE leaves no entry here.
  if (!m_includedOnce.insert(path.GetText()).second) return true;
  return ParseXmlFile(path.GetText());
}

bool CSkinParser::OnDefineOpen(const IConstNamedAttributes&) {
  m_inDefine = true;
  return true;
}

bool CSkinParser::OnDefineClose() {
  m_inDefine = false;
  return true;
}

bool CSkinParser::OnUndefineOpen(const IConstNamedAttributes&) {
  m_inUndefine = true;
  return true;
}

bool CSkinParser::OnUndefineClose() {
  m_inUndefine = false;
  return true;
}

bool CSkinParser::OnTemplateOpen(const IConstNamedAttributes& attributes) {
  // Set even if BeginDefinition refuses the attributes, so the body is still taken up to the
  // TEMPLATE's end and does not run as ordinary elements.
  m_inTemplate = true;
  return m_templates.BeginDefinition(attributes);
}

bool CSkinParser::OnTemplateClose() {
  m_templates.EndDefinition();
  m_inTemplate = false;
  return true;
}

bool CSkinParser::SetVariable(const IConstNamedAttributes& attributes) {
  const char* id = attributes.GetValue("id");
  if (!id || !*id) {
    Log(0, "mandatory id for VARIABLE attribute empty or missing");
    return false;
  }
  // The override attribute only silences the warning; the old value is replaced either way.
  if (m_variables.GetValue(id) && !AttributeEquals(attributes, "override", "true"))
    Log(1, Concat(id, " variable already in use. New definition will overwrite previous one.").GetText());
  // A formula takes precedence over a value attribute. If it does not build or is not finite, the
  // variable keeps what it had.
  if (const char* formula = attributes.GetValue("formula")) {
    CConstantFormulaBuilder builder;
    builder.SetParseContext(&m_formulaContext);
    Math::IConstant* constant = builder.Build(formula);
    const float value = constant ? constant->GetValue() : 0.0f;
    delete constant;
    if (!constant || !std::isfinite(value)) {
      Core::CCharString message("Line ");
      message.Append(Core::IntToString(GetCurrentLine()));
      message.Append(", VARIABLE ");
      message.Append(Concat(id, ":'", formula, "' is an invalid formula."));
      Log(0, message.GetText());
      return false;
    }
    m_variables.SetValue(id, FormatVariableValue(value).GetText());
    return true;
  }
  const char* value = attributes.GetValue("value");
  if (value && std::strlen(value) > static_cast<size_t>(SkinLimits::kMaxSubstitutedLength)) {
    Log(0, Concat(id, ": variable value longer than 65536 characters").GetText());
    return false;
  }
  m_variables.SetValue(id, value ? value : "");
  return true;
}

bool CSkinParser::OnVariable(const IConstNamedAttributes& attributes) { return SetVariable(attributes); }

bool CSkinParser::OnLocalVariable(const IConstNamedAttributes& attributes) {
  const char* id = attributes.GetValue("id");
  // Must be asked before SetVariable, after which the id exists in any case. A name that was
  // already in use gets no scope, so its new value stays when the enclosing element ends.
  const bool existed = id && m_variables.GetValue(id);
  const bool result = SetVariable(attributes);
  // The handler runs one level below the element that contains it; subtracting 1 ties the variable
  // to that enclosing element and not to the LOCAL_VARIABLE tag itself.
  if (!existed && id && *id) m_localScopes.push_back(CLocalScope{m_depth - 1, Core::CCharString(id)});
  return result;
}

bool CSkinParser::ReadIntOrFormulaAttribute(const IConstNamedAttributes& attributes, const char* name,
                                            int& value) {
  const char* text = attributes.GetValue(name);
  if (!text) text = "";
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  // The whole text must be a number: "12" is taken here, while "2*3" stops at the star and goes to
  // the formula builder. An empty or missing attribute gives 0, so a REPEAT without start begins
  // at 0. The int limits matter where long is wider than int.
  if (*end == '\0' && errno != ERANGE && number >= INT_MIN && number <= INT_MAX) {
    value = static_cast<int>(number);
    return true;
  }
  if (FormulaToInt(text, value, m_formulaContext)) return true;
  LogInvalidFormula(text);
  return false;
}

void CSkinParser::LogInvalidFormula(const char* text) {
  Core::CCharString message("Line ");
  message.Append(Core::IntToString(GetCurrentLine()));
  // Only REPEAT reads its attributes this way; the element is named for it.
  message.Append(", REPEAT:'");
  message.Append(text);
  message.Append("' is an invalid formula.");
  Log(0, message.GetText());
}

bool CSkinParser::OnRepeatOpen(const IConstNamedAttributes& attributes) {
  bool result = true;
  if (!ReadIntOrFormulaAttribute(attributes, "count", m_repeatCount)) {
    // A bad count means no iterations, but the recording below still starts, so the body is
    // consumed and does not run once as ordinary elements.
    m_repeatCount = 0;
    result = false;
  }
  if (!ReadIntOrFormulaAttribute(attributes, "start", m_repeatStart)) {
    m_repeatStart = 0;
    result = false;
  }
  const char* list = attributes.GetValue("index_list");
  m_repeatIndexList.Assign(list ? list : "");
  if (list && attributes.GetValue("count")) Log(1, "REPEAT: index_list attribute overrides count attribute");
  m_repeatRecording = true;
  Containers::CNamedAttributes id;
  id.SetValue("id", "RepeatTemplate");
  m_repeatRecorder.BeginDefinition(id);
  const char* indexName = attributes.GetValue("index_name");
  // Without index_name the body reads its position under the name "index".
  m_repeatIndexName.Assign(indexName ? indexName : "index");
  return result;
}

void CSkinParser::RepeatIteration(IParsedTemplate& body, const Core::CCharString& indexName,
                                  const char* index) {
  Containers::CNamedAttributes call;
  call.SetValue(indexName.GetText(), index);
  ++m_depth;
  // The index is passed like a template argument. REPEAT has no inner content to wait for, so the
  // instance is deleted at once, and the raised depth limits local variables to one iteration.
  delete body.Instantiate(&call, this);
  --m_depth;
  ReleaseLocalVariables();
}

bool CSkinParser::OnRepeatClose() {
  m_repeatRecorder.EndDefinition();
  // Cleared before the replay, or the replayed elements would be recorded again instead of run.
  m_repeatRecording = false;
  std::unique_ptr<IParsedTemplate> body(m_repeatRecorder.GetTemplates().Detach("RepeatTemplate"));
  // Copied to locals because a REPEAT inside the body overwrites these members while this loop is
  // still running.
  const int count = m_repeatCount;
  const int start = m_repeatStart;
  const Core::CCharString list(m_repeatIndexList);
  const Core::CCharString indexName(m_repeatIndexName);
  // A REPEAT inside the replayed body records on its own.
  m_repeatRecorder.Clear();
  m_repeatCount = m_repeatStart = 0;
  m_repeatIndexList.Assign("");
  m_repeatIndexName.Assign("");
  if (!body) return true;
  bool result = true;
  if (list.GetLength() == 0) {
    for (int i = 0; i < count; ++i) {
      // Computed in 64 bits so that the sum cannot overflow. Start 2147483646 with count 3 runs
      // for 2147483646 and 2147483647, then stops with an error. A zero or negative count runs
      // nothing.
      const long long index = static_cast<long long>(start) + i;
      if (index > INT_MAX) {
        Core::CCharString message("Line ");
        message.Append(Core::IntToString(GetCurrentLine()));
        message.Append(": REPEAT start ");
        message.Append(Core::IntToString(start));
        message.Append(" count ");
        message.Append(Core::IntToString(count));
        message.Append(": index above 2147483647; the rest is skipped.");
        Log(0, message.GetText());
        result = false;
        break;
      }
      // ConsumeExpansion has already failed the parse at this point, so result needs no change.
      if (!ConsumeExpansion()) break;
      RepeatIteration(*body, indexName, Core::IntToString(static_cast<int>(index)).GetText());
    }
  } else {
    CoreUtilities::CStringTokenizer items(&list);
    // One iteration per token, with the token's text as the index, so it need not be a number.
    // Start and count play no part here.
    for (items.Begin(); !items.IsEnd(); items.Next()) {
      if (!ConsumeExpansion()) break;
      const Core::CCharString index(items.GetToken());
      RepeatIteration(*body, indexName, index.GetText());
    }
  }
  return result;
}

bool CSkinParser::OnScript(const IConstNamedAttributes& attributes) {
  const char* source = attributes.GetValue("src");
  if (!source) {
    Log(0, "SCRIPT: missing mandatory src attribute.");
    return false;
  }
  Core::CCharString path(m_rootFolder);
  CoreUtilities::AppendPathComponent(path, source);
  // The path is built only for this check; the script is neither opened nor tested for existence,
  // and its element does not fail the parse.
  if (IsRefused(path.GetText())) return false;
  // No script engine exists in this system.
  Log(1, "SCRIPT: current engine does not supports scripts.");
  return true;
}

}  // namespace Vexa::SkinEngine
