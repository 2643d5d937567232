#pragma once

#include "Serialization/IReadWriteDataStream.h"

#include <memory>

class TiXmlDocument;
class TiXmlElement;

namespace Vexa::Serialization {

class CXmlInputText;

// A data object over one element of a TinyXML document: each value is a child
// element named by its key holding the value as text (bool "1"/"0", decimal
// int, float with up to 11 and double with up to 17 significant digits in the
// classic locale, binary data in Base64), nested objects are nested elements,
// in the order written. Texts are 8-bit ANSI in memory and UTF-8 in the
// document. A key that is no valid element name (say "0") is stored under the
// reversible form "_-" + its characters, others than letters, digits and "_"
// written as "." and two hex digits ("_-0"); valid keys are stored as they are.
// Every operation is false without a current element.
class CXmlBaseDataObject : public virtual IReadWriteDataStream {
 public:
  explicit CXmlBaseDataObject(TiXmlElement* element = nullptr);
  CXmlBaseDataObject(const CXmlBaseDataObject&) = delete;
  CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;

  virtual bool HasValue(const char* key) const;
  // Removes the first value element of the key (true also when there is none).
  virtual bool RemoveValue(const char* key);
  virtual void Clear();

  bool ReadObject(const char* key, IDeSerialize& object) const override;
  // A value element without text gives a null block of size 0.
  bool ReadData(const char* key, unsigned char*& data, int& size) const override;
  bool ReadString(const char* key, char*& text) const override;
  // The number readers are false, the value untouched, when the text holds no
  // number of the type (for bool: neither 0 nor 1).
  bool ReadDouble(const char* key, double& value) const override;
  bool ReadFloat(const char* key, float& value) const override;
  bool ReadInt(const char* key, int& value) const override;
  bool ReadBool(const char* key, bool& value) const override;

  // The element stays even when the object's Serialize reports false.
  bool WriteObject(const char* key, const ISerialize& object) override;
  bool WriteData(const char* key, const void* data, int size) override;
  bool WriteString(const char* key, const char* text) override;
  bool WriteDouble(const char* key, double value) override;
  bool WriteFloat(const char* key, float value) override;
  bool WriteInt(const char* key, int value) override;
  bool WriteBool(const char* key, bool value) override;

  ~CXmlBaseDataObject() override;

 protected:
  void SetElement(TiXmlElement* element);

 private:
  struct CChildIndex;

  TiXmlElement* FindValue(const char* key) const;
  CChildIndex& GetIndex() const;
  void AppendValue(TiXmlElement* value);
  // The value element's text, null without a value or without text.
  const char* FindText(const char* key) const;
  bool StoreText(const char* key, const char* utf8Text);

  TiXmlElement* m_pElement;  // not owned
  // The first child element of each name, built at the first lookup and
  // kept up to date by the writes, so that a wide record reads in linear time.
  mutable std::unique_ptr<CChildIndex> m_pIndex;
};

// Owns the document: the declaration (version "1.0", encoding "utf-8") and an
// empty root element named by the creator.
class CXmlDocHolder {
 public:
  explicit CXmlDocHolder(const char* rootName);
  CXmlDocHolder(const CXmlDocHolder&) = delete;
  CXmlDocHolder& operator=(const CXmlDocHolder&) = delete;
  virtual ~CXmlDocHolder();

  // Prints the document indented, one element a line; false when the file
  // cannot be opened or written.
  bool SaveFile(const char* path) const;

 protected:
  TiXmlElement* GetRoot() const;
  // Replaces the document by an empty one (not even a declaration).
  void ResetDocument();

  std::unique_ptr<TiXmlDocument> m_pDocument;
};

// The XML data object of presets, plug-in states and settings files:
//     CXmlDataObject xml("Preset");
//     state.Serialize(xml);
//     xml.SaveFile(path);
// Loading replaces the whole document; the current element is then the first
// element of the document whatever its name, and null after a failed load.
class CXmlDataObject : public CXmlDocHolder, public CXmlBaseDataObject {
 public:
  explicit CXmlDataObject(const char* rootName);
  ~CXmlDataObject() override;

  // False when the file cannot be read, is no well-formed document, has no
  // element, nests deeper than CXmlInputText::kMaxDepth or ends inside a
  // UTF-8 sequence.
  bool LoadFile(const char* path);
  // The document on one line, in a new array (delete[]).
  bool ToText(char*& text) const;
  // Reads at most length bytes of text as a document; false as LoadFile.
  bool FromText(const char* text, int length);

 private:
  bool Load(bool read, const CXmlInputText& input);
};

}  // namespace Vexa::Serialization
