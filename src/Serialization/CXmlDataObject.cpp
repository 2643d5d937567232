/*
 * Keeps keyed values as child elements of a TinyXML element, and loads, saves and prints the
 * document around them. A plain value is turned into UTF-8 text, the first element of its key is
 * removed and a new one is linked at the end. Reads go through FindValue, which turns the key into
 * an element name and looks it up in an index built on demand. That index holds bare pointers into
 * the tree, so whatever deletes elements must also update or drop it. Loading replaces the
 * document first and sets a current element only after a parse without errors.
 */
#include "Serialization/CXmlDataObject.h"

#include "Core/CCharString.h"
#include "Core/NumberText.h"
#include "Serialization/CBase64.h"
#include "Serialization/CXmlInputText.h"
#include "Serialization/IDeSerialize.h"
#include "Serialization/ISerialize.h"
#include "System/CFileSystem.h"
#include "System/CTextEncoding.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <unordered_map>

namespace Vexa::Serialization {

namespace {

const char g_escapePrefix[] = "_-";

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// An element name that TinyXML prints and parses back unchanged, and that
// cannot be confused with an escaped key.
bool IsPlainName(const char* key) {
  // This also turns away an empty key, so the loop below can start at key + 1 without passing the
  // terminator.
  if (!IsAsciiLetter(key[0]) && key[0] != '_') return false;
  // A key that itself begins with the prefix must be escaped too: "0" becomes "_-0", while the key
  // "_-0" becomes "_-_.2D0".
  if (std::strncmp(key, g_escapePrefix, sizeof(g_escapePrefix) - 1) == 0) return false;
  for (const char* p = key + 1; *p; ++p) {
    if (!IsAsciiLetter(*p) && !IsAsciiDigit(*p) && *p != '_' && *p != '-' && *p != '.' && *p != ':')
      return false;
  }
  return true;
}

// The element name of a key: the key itself when it is a plain name, else the
// escape prefix followed by the key's letters, digits and "_" as they are and
// every other byte as "." and two hex digits. Distinct keys give distinct names.
std::string ElementName(const char* key) {
  if (IsPlainName(key)) return key;
  static const char hex[] = "0123456789ABCDEF";
  std::string name(g_escapePrefix);
  // The bytes are read as unsigned so that the shift gives a valid index into hex: 0xE4 gives 14
  // and 4, written ".E4". A "." in the key is escaped as well (".2E"), so in an escaped name a "."
  // can only start a hex pair.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p) {
    const char c = static_cast<char>(*p);
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_') {
      name += c;
    } else {
      name += '.';
      name += hex[*p >> 4];
      name += hex[*p & 0x0F];
    }
  }
  return name;
}

// The copy includes the terminator and belongs to the caller, who frees it with delete[].
char* NewText(const char* text) {
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

// The white space of text values is kept on reading. TinyXML's switch is
// process-wide; it is set once, before the first document is made.
void KeepWhiteSpace() {
  static const bool set = (TiXmlBase::SetCondenseWhiteSpace(false), true);
  (void)set;
}

}  // namespace

// ---------------------------------------------------------------------------
// CXmlBaseDataObject

struct CXmlBaseDataObject::CChildIndex {
  // Keyed by element name, that is, by the result of ElementName and not by the caller's key.
  std::unordered_map<std::string, TiXmlElement*> first;
  // Only a loaded document can hold a name twice (writes replace).
  bool duplicates = false;
};

CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element) : m_pElement(element) {}

// Defined here because the unique_ptr needs the complete CChildIndex to delete it.
CXmlBaseDataObject::~CXmlBaseDataObject() = default;

void CXmlBaseDataObject::SetElement(TiXmlElement* element) {
  m_pElement = element;
  // The index describes the children of the previous element, so it goes with it.
  m_pIndex.reset();
}

// Needs a current element; FindValue checks for one before calling.
CXmlBaseDataObject::CChildIndex& CXmlBaseDataObject::GetIndex() const {
  if (!m_pIndex) {
    m_pIndex.reset(new CChildIndex);
    for (TiXmlElement* child = m_pElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
      // emplace does not overwrite, so the first element in document order stays the one found,
      // and a refused insertion reveals the repeated name.
      if (!m_pIndex->first.emplace(child->ValueStr(), child).second) m_pIndex->duplicates = true;
    }
  }
  return *m_pIndex;
}

TiXmlElement* CXmlBaseDataObject::FindValue(const char* key) const {
  if (!m_pElement || !key) return nullptr;
  const CChildIndex& index = GetIndex();
  const auto found = index.first.find(ElementName(key));
  return found != index.first.end() ? found->second : nullptr;
}

const char* CXmlBaseDataObject::FindText(const char* key) const {
  const TiXmlElement* value = FindValue(key);
  return value ? value->GetText() : nullptr;
}

bool CXmlBaseDataObject::HasValue(const char* key) const { return FindValue(key) != nullptr; }

// The writers call this first, so its false for a missing element or null key also stops them
// before they build anything.
bool CXmlBaseDataObject::RemoveValue(const char* key) {
  if (!m_pElement || !key) return false;
  if (TiXmlElement* value = FindValue(key)) {
    // The next element of the same name would become the first one.
    if (m_pIndex->duplicates)
      m_pIndex.reset();
    else
      m_pIndex->first.erase(value->ValueStr());
    // RemoveChild deletes the element, so its index entry had to go first, while its name could
    // still be read.
    m_pElement->RemoveChild(value);
  }
  return true;
}

void CXmlBaseDataObject::Clear() {
  if (m_pElement) m_pElement->Clear();
  m_pIndex.reset();
}

// The current element takes ownership of value. Callers have checked through RemoveValue that
// there is a current element, which is not tested again here.
void CXmlBaseDataObject::AppendValue(TiXmlElement* value) {
  m_pElement->LinkEndChild(value);
  // Without an index there is nothing to update; the next lookup builds one that includes this
  // child.
  if (m_pIndex) m_pIndex->first.emplace(value->ValueStr(), value);
}

// Expects text already in UTF-8. Rewriting a value moves it to the end: after writing a, b and
// then a again, the order is b, a.
bool CXmlBaseDataObject::StoreText(const char* key, const char* utf8Text) {
  if (!RemoveValue(key)) return false;
  TiXmlElement* value = new TiXmlElement(ElementName(key).c_str());
  value->LinkEndChild(new TiXmlText(utf8Text));
  AppendValue(value);
  return true;
}

bool CXmlBaseDataObject::ReadObject(const char* key, IDeSerialize& object) const {
  TiXmlElement* value = FindValue(key);
  if (!value) return false;
  // The nested view lives only for this call, so the object must not keep a reference to it.
  CXmlBaseDataObject nested(value);
  return object.DeSerialize(nested);
}

bool CXmlBaseDataObject::ReadData(const char* key, unsigned char*& data, int& size) const {
  const TiXmlElement* value = FindValue(key);
  if (!value) return false;
  const char* text = value->GetText();
  if (!text) {
    // An empty block loses its text node in printing; it is still a block.
    data = nullptr;
    size = 0;
    return true;
  }
  return CBase64::Decode(text, data, size);
}

bool CXmlBaseDataObject::ReadString(const char* key, char*& text) const {
  const TiXmlElement* value = FindValue(key);
  if (!value) return false;
  Core::CCharString ansi;
  System::CTextEncoding::Utf8ToAnsi(value->GetText(), ansi);
  text = NewText(ansi.GetText());
  return true;
}

bool CXmlBaseDataObject::ReadDouble(const char* key, double& value) const {
  return Core::ParseDouble(FindText(key), value);
}

bool CXmlBaseDataObject::ReadFloat(const char* key, float& value) const {
  return Core::ParseFloat(FindText(key), value);
}

bool CXmlBaseDataObject::ReadInt(const char* key, int& value) const {
  return Core::ParseInt(FindText(key), value);
}

bool CXmlBaseDataObject::ReadBool(const char* key, bool& value) const {
  // Parsed into a local so that a number such as 2 is refused without changing the caller's value.
  int number;
  if (!Core::ParseInt(FindText(key), number) || (number != 0 && number != 1)) return false;
  value = number == 1;
  return true;
}

bool CXmlBaseDataObject::WriteObject(const char* key, const ISerialize& object) {
  if (!RemoveValue(key)) return false;
  TiXmlElement* value = new TiXmlElement(ElementName(key).c_str());
  // Linked before the object is serialized, so the document owns the element whatever Serialize
  // returns, and the nested writes land directly in the tree.
  AppendValue(value);
  CXmlBaseDataObject nested(value);
  return object.Serialize(nested);
}

bool CXmlBaseDataObject::WriteData(const char* key, const void* data, int size) {
  // A null pointer is accepted only with size 0, which stores an element that ReadData gives back
  // as an empty block.
  if (size < 0 || (size > 0 && !data)) return false;
  Core::CCharString text;
  CBase64::Encode(data, size, text);
  return StoreText(key, text.GetText());
}

bool CXmlBaseDataObject::WriteString(const char* key, const char* text) {
  Core::CCharString utf8;
  System::CTextEncoding::AnsiToUtf8(text, utf8);
  return StoreText(key, utf8.GetText());
}

bool CXmlBaseDataObject::WriteDouble(const char* key, double value) {
  Core::CCharString text;
  Core::DoubleToString(value, text);
  return WriteString(key, text.GetText());
}

bool CXmlBaseDataObject::WriteFloat(const char* key, float value) {
  Core::CCharString text;
  Core::FloatToString(value, text);
  return WriteString(key, text.GetText());
}

bool CXmlBaseDataObject::WriteInt(const char* key, int value) {
  return WriteString(key, Core::IntToString(value).GetText());
}

bool CXmlBaseDataObject::WriteBool(const char* key, bool value) {
  return WriteString(key, value ? "1" : "0");
}

// ---------------------------------------------------------------------------
// CXmlDocHolder

CXmlDocHolder::CXmlDocHolder(const char* rootName) : m_pDocument(new TiXmlDocument) {
  KeepWhiteSpace();
  m_pDocument->LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
  // The root name is escaped like a key, so a name that is not a plain element name can be given
  // too.
  m_pDocument->LinkEndChild(new TiXmlElement(ElementName(rootName ? rootName : "").c_str()));
}

CXmlDocHolder::~CXmlDocHolder() = default;

// Skips the declaration and any comments before the first element; null when the document has no
// element.
TiXmlElement* CXmlDocHolder::GetRoot() const { return m_pDocument->FirstChildElement(); }

// Deletes the old tree, so element pointers taken from it are invalid afterwards; Load clears the
// current element right after this call.
void CXmlDocHolder::ResetDocument() { m_pDocument.reset(new TiXmlDocument); }

bool CXmlDocHolder::SaveFile(const char* path) const {
  std::FILE* file = System::CFileSystem::OpenFile(path, "w");
  if (!file) return false;
  const bool written = m_pDocument->SaveFile(file);
  // A full disk shows only here.
  const bool closed = std::fclose(file) == 0;
  // fclose has already run by now, so the file is closed even when writing failed.
  return written && closed;
}

// ---------------------------------------------------------------------------
// CXmlDataObject

CXmlDataObject::CXmlDataObject(const char* rootName)
    : CXmlDocHolder(rootName), CXmlBaseDataObject(GetRoot()) {}

// The data object base is destroyed before the document holder, the reverse of construction, where
// the holder must exist first for GetRoot() to work.
CXmlDataObject::~CXmlDataObject() = default;

bool CXmlDataObject::LoadFile(const char* path) {
  CXmlInputText input;
  // The file is read while the arguments are evaluated, so input is already filled when Load
  // starts.
  return Load(input.ReadFile(path), input);
}

bool CXmlDataObject::ToText(char*& text) const {
  std::ostringstream stream;
  stream << *m_pDocument;
  if (!stream) return false;
  // The array is made only after printing succeeded; on failure text is left as it was.
  text = NewText(stream.str().c_str());
  return true;
}

bool CXmlDataObject::FromText(const char* text, int length) {
  CXmlInputText input;
  // The length test comes first because a negative length would become a huge size_t. A refused
  // text still goes through Load, which empties the document.
  return Load(length > 0 && input.SetText(text, static_cast<size_t>(length)), input);
}

bool CXmlDataObject::Load(bool read, const CXmlInputText& input) {
  ResetDocument();
  SetElement(nullptr);
  // Must precede IsParsable, whose depth probe asks TinyXML for this same switch and has to walk
  // the text as the parser will.
  KeepWhiteSpace();
  // TinyXML only ever sees our own padded copy, and only when it cannot
  // over-read it or recurse too deep on it.
  if (!read || !input.IsParsable()) return false;
  m_pDocument->Parse(input.GetText(), nullptr, TIXML_DEFAULT_ENCODING);
  // A document cut short or otherwise malformed is not read at all.
  if (m_pDocument->Error()) return false;
  SetElement(GetRoot());
  // A text can parse without error and still hold no element, for instance only a comment; that
  // counts as a failed load.
  return GetRoot() != nullptr;
}

}  // namespace Vexa::Serialization
