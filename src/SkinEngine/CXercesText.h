#pragma once

#include <xercesc/util/XMLString.hpp>

namespace Vexa::SkinEngine {

// A text of the XML reader transcoded to the local code page, released with
// the holder. A text that cannot be transcoded reads as "".
class CXercesText {
 public:
  explicit CXercesText(const XMLCh* text) {
    try {
      m_pText = text ? XERCES_CPP_NAMESPACE::XMLString::transcode(text) : nullptr;
    } catch (...) {
      m_pText = nullptr;
    }
  }
  ~CXercesText() {
    if (m_pText) XERCES_CPP_NAMESPACE::XMLString::release(&m_pText);
  }
  CXercesText(const CXercesText&) = delete;
  CXercesText& operator=(const CXercesText&) = delete;

  const char* GetText() const { return m_pText ? m_pText : ""; }

 private:
  char* m_pText = nullptr;
};

}  // namespace Vexa::SkinEngine
