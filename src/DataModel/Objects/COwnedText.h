#pragma once

namespace Vexa::DataModel::Objects {

// A text that may be absent: records that distinguish "no text" (null) from
// an empty one keep their texts in it. Every set copies.
class COwnedText {
 public:
  explicit COwnedText(const char* text = nullptr);
  COwnedText(const COwnedText& source);
  COwnedText& operator=(const COwnedText& source);
  ~COwnedText();

  // Null leaves no text. The record's own text may be passed: it is copied
  // before the old one is freed.
  void Set(const char* text);
  const char* Get() const { return m_pText; }

 private:
  char* m_pText;
};

}  // namespace Vexa::DataModel::Objects
