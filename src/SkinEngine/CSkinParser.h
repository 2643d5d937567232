#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <xercesc/sax2/DefaultHandler.hpp>

#include "Containers/CNamedAttributes.h"
#include "Core/CCharString.h"
#include "Core/ICommand.h"
#include "Core/IMessageLog.h"
#include "Math/Formula/CFormulaParse.h"
#include "Serialization/ISerializable.h"
#include "SkinEngine/CDefineParser.h"
#include "SkinEngine/CTemplateParser.h"
#include "SkinEngine/IParserElementHandler.h"

XERCES_CPP_NAMESPACE_BEGIN
class Locator;
class SAX2XMLReader;
XERCES_CPP_NAMESPACE_END

namespace Vexa::SkinEngine {

class CSkinLoadBudget;

// The formula value a VARIABLE stores: an integral value inside the int range
// as that int, anything else with 11 significant digits (classic locale).
Core::CCharString FormatVariableValue(float value);

// Reads skin files and hands every element start and end to the handler
// registered for its name, running the preprocessor in between (INCLUDE,
// INCLUDE_ONCE, DEFINE, UNDEFINE, TEMPLATE, VARIABLE, LOCAL_VARIABLE, REPEAT,
// SCRIPT; definitions, templates and "$name$" references).
//
// Use: ClearElementHandlers, RegisterPreprocessorElements, SetRootElementName,
// register the section's handlers (the parser owns the commands), ParseFile.
// Every message goes to the log given at construction (not owned). A handler
// returning false never stops the reading; ParseFile then returns false.
// One thread at a time; each parser holds a reference on the XML library from
// construction to destruction, so several parsers may live on several threads.
// Registered handlers, the file-exists cache and the root name survive a
// parse; whatever the skin defined does not.
class CSkinParser : public XERCES_CPP_NAMESPACE::DefaultHandler, public virtual IParserElementHandler {
 public:
  using COpenHandler = Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>;
  using CCloseHandler = Core::TIReturnCommand<bool>;

  // "rootFilePath" (the root folder) and "currentFile": captured with a
  // recorded body and restored into the parser that replays it.
  class CPublicState : public virtual Serialization::ISerializable {
   public:
    explicit CPublicState(CSkinParser& parser) : m_parser(parser) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

   private:
    CSkinParser& m_parser;
  };

  explicit CSkinParser(Core::IMessageLog* log);
  ~CSkinParser() override;
  CSkinParser(const CSkinParser&) = delete;
  CSkinParser& operator=(const CSkinParser&) = delete;

  // Replaces (and deletes) the command of that name; a null name deletes the
  // command and gives false.
  bool RegisterOpenHandler(const char* name, COpenHandler* handler);
  bool RegisterCloseHandler(const char* name, CCloseHandler* handler);
  void ClearElementHandlers();
  void RegisterPreprocessorElements();
  // Expected name of the first element; "" accepts any.
  void SetRootElementName(const char* name);

  // Reads the file and what it includes; true when it was read, no handler
  // failed and the XML had no error.
  bool ParseFile(const char* path);

  bool OpenElement(const char* name, Containers::INamedAttributes* attributes) override;
  bool CloseElement(const char* name) override;

  // Records the elements that follow (after definitions, substitution and
  // templates) until StopContentRecording; keeps the given set (owned) unless
  // a recording runs already, when nothing happens and the caller keeps it.
  void StartContentRecording(Containers::INamedAttributes* attributes);
  // The recorded template and the kept set, both owned by the caller; null
  // when no recording runs.
  IParsedTemplate* StopContentRecording(Containers::INamedAttributes*& keptAttributes);

  const char* GetRootFolder() const { return m_rootFolder.GetText(); }
  const char* GetCurrentElementName() const { return m_currentElementName.GetText(); }
  int GetCurrentLine() const;

  // Cached existence of a path; false for null or "".
  bool FileExists(const char* path);
  void ClearFileExistsCache() { m_fileExists.clear(); }

  // Paths below are new texts (delete[]) resolved against the root folder, or
  // null. A network or device path outside the root folder is refused with an
  // error message.
  char* GetFileAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
  char* GetJoinedFileAttribute(const Containers::IConstNamedAttributes& attributes, const char* const* parts,
                               int count);
  // The attribute of parts 0..n with the rest of the parts as suffix before
  // the extension, for n from the last down; only existing files.
  char* FindExistingStateFile(const Containers::IConstNamedAttributes& attributes, const char* const* parts,
                              int count);
  char* FindStateFile(const Containers::IConstNamedAttributes& attributes, const char* const* parts,
                      int count);
  char* FindStateFileWithSuffixes(const Containers::IConstNamedAttributes& attributes,
                                  const char* const* parts, int count, const char* const* suffixes,
                                  int suffixCount);

  Serialization::ISerializable& GetPublicState() { return m_publicState; }

  // An integer, or else a constant formula truncated toward zero; false (with
  // the invalid-formula error) when neither gives a finite int.
  bool ReadIntOrFormulaAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                 int& value);
  void ReleaseLocalVariables();
  const Containers::CNamedAttributes& GetVariables() const { return m_variables; }

  // XML reader callbacks.
  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const XERCES_CPP_NAMESPACE::Attributes& attrs) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
  void setDocumentLocator(const XERCES_CPP_NAMESPACE::Locator* const locator) override;
  void warning(const XERCES_CPP_NAMESPACE::SAXParseException& exc) override;
  void error(const XERCES_CPP_NAMESPACE::SAXParseException& exc) override;
  void fatalError(const XERCES_CPP_NAMESPACE::SAXParseException& exc) override;
  // External entities resolve to nothing: a skin's DOCTYPE reads no other file.
  XERCES_CPP_NAMESPACE::InputSource* resolveEntity(const XMLCh* const publicId,
                                                   const XMLCh* const systemId) override;

 private:
  // How an element start was dispatched, so that its end matches it.
  enum class EOpenKind : char { kDispatched, kRefused, kDefinition };

  struct CLocalScope {
    int depth;
    Core::CCharString name;
  };

  bool ParseXmlFile(const char* path);
  void ResetParseState(bool resetResult);
  // Entry of every element start and end, from a file or replayed: nesting
  // and expansion bounds, and skipping of refused elements with their children.
  bool EnterOpen(const char* name, Containers::INamedAttributes& attributes, bool replayed);
  bool EnterClose(const char* name);
  // One level of the load's budget for the element; false once it is spent.
  bool EnterBudget(const char* name);
  void ReturnBudgetLevels();
  bool DispatchOpen(const char* name, Containers::INamedAttributes& attributes);
  bool DispatchClose(const char* name);
  bool OpenCases(const char* name, Containers::INamedAttributes& attributes);
  bool CloseCases(const char* name);
  bool ConsumeExpansion();
  void LogXmlError(int kind, const char* prefix, const XERCES_CPP_NAMESPACE::SAXParseException& exc);
  void Log(int kind, const char* text) {
    if (m_pLog) m_pLog->Log(kind, text, 0);
  }
  bool IsRefused(const char* path);
  void LogInvalidFormula(const char* text);
  char* ResolveFile(const char* value);
  bool SetVariable(const Containers::IConstNamedAttributes& attributes);
  void RepeatIteration(IParsedTemplate& body, const Core::CCharString& indexName, const char* index);

  // The "file" attribute against the root folder; empty without one.
  Core::CCharString ResolveIncludePath(const Containers::IConstNamedAttributes& attributes) const;
  bool OnInclude(const Containers::IConstNamedAttributes& attributes);
  bool OnIncludeOnce(const Containers::IConstNamedAttributes& attributes);
  bool OnDefineOpen(const Containers::IConstNamedAttributes& attributes);
  bool OnDefineClose();
  bool OnUndefineOpen(const Containers::IConstNamedAttributes& attributes);
  bool OnUndefineClose();
  bool OnTemplateOpen(const Containers::IConstNamedAttributes& attributes);
  bool OnTemplateClose();
  bool OnVariable(const Containers::IConstNamedAttributes& attributes);
  bool OnLocalVariable(const Containers::IConstNamedAttributes& attributes);
  bool OnRepeatOpen(const Containers::IConstNamedAttributes& attributes);
  bool OnRepeatClose();
  bool OnScript(const Containers::IConstNamedAttributes& attributes);

  std::unordered_map<std::string, bool> m_fileExists;
  std::unordered_map<std::string, std::unique_ptr<COpenHandler>> m_openHandlers;
  std::unordered_map<std::string, std::unique_ptr<CCloseHandler>> m_closeHandlers;
  Core::IMessageLog* m_pLog;
  bool m_parseOk = true;
  Core::CCharString m_currentElementName;
  bool m_rootSeen = false;
  CDefineParser m_definitions;
  CTemplateParser m_templates;
  CTemplateParser m_repeatRecorder;
  int m_repeatCount = 0;
  int m_repeatStart = 0;
  Core::CCharString m_repeatIndexList;
  Core::CCharString m_repeatIndexName;
  bool m_repeatRecording = false;
  std::unique_ptr<CTemplateParser> m_pContentRecorder;
  std::unique_ptr<Containers::INamedAttributes> m_pRecordedAttributes;
  int m_recordingNesting = 0;
  bool m_inDefine = false;
  bool m_inUndefine = false;
  bool m_inTemplate = false;
  XERCES_CPP_NAMESPACE::SAX2XMLReader* m_pReader = nullptr;
  const XERCES_CPP_NAMESPACE::Locator* m_pLocator = nullptr;
  Containers::CNamedAttributes m_variables;
  Core::CCharString m_rootElementName;
  Core::CCharString m_currentFile;
  Core::CCharString m_rootFolder;
  std::set<std::string> m_includedOnce;
  std::vector<IParsedTemplateInstance*> m_templateInstances;
  std::vector<CLocalScope> m_localScopes;
  int m_depth = 0;
  CPublicState m_publicState;

  // The formula parser's objects, reused by every count and VARIABLE formula.
  Math::CFormulaParseContext m_formulaContext;

  // Bounds on what a skin can make the parse do.
  bool m_libraryHeld = false;
  bool m_parsing = false;
  std::vector<std::string> m_includeStack;  // files being read, outermost first
  int m_nesting = 0;                        // elements open, read or replayed
  int m_skipDepth = 0;                      // > 0 inside a refused element
  int m_expanded = 0;                       // replayed elements and iterations
  int m_templateNesting = 0;                // instantiations in progress
  int m_chainDepth = 0;                     // definitions followed from one element
  std::vector<EOpenKind> m_openKinds;       // one per element open
  size_t m_openSlot = 0;                    // entry of the element being opened
  CSkinLoadBudget* m_pBudget = nullptr;     // the load the levels below are held on
  int m_budgetHeld = 0;                     // this parser's elements open on it
  bool m_expansionReported = false;
  bool m_nestingReported = false;
  std::set<std::string> m_recursionReported;
};

}  // namespace Vexa::SkinEngine
