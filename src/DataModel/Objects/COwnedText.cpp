/*
 * Gives each object its own heap copy of a text, with null kept as null through construction,
 * copying and assignment.
 */
#include "DataModel/Objects/COwnedText.h"

#include <cstring>

namespace Vexa::DataModel::Objects {

namespace {

char* CopyText(const char* text) {
  if (!text) return nullptr;
  // One more for the terminator: "dB" takes 3 bytes.
  const size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

COwnedText::COwnedText(const char* text) : m_pText(CopyText(text)) {}

COwnedText::COwnedText(const COwnedText& source) : m_pText(CopyText(source.m_pText)) {}

COwnedText& COwnedText::operator=(const COwnedText& source) {
  Set(source.m_pText);
  return *this;
}

COwnedText::~COwnedText() { delete[] m_pText; }

void COwnedText::Set(const char* text) {
  // If the allocation throws, the old text is still in place.
  char* copy = CopyText(text);
  delete[] m_pText;
  m_pText = copy;
}

}  // namespace Vexa::DataModel::Objects
