#pragma once

#include "Core/CCharString.h"
#include "Core/IMessageLog.h"
#include "Core/TDynamicVector.h"

namespace Vexa::CoreUtilities {

// Message log kept in memory: records come back in the order they were logged
// and can be counted by kind. No lock: filled and read by the parsing thread.
class CMemMessageLog : public Core::IMessageLog {
 public:
  struct CMessage {
    int kind = 0;
    Core::CCharString text;
    unsigned int verbosity = 0;
  };
  // Grown geometrically, so that logging stays constant time when a skin
  // logs thousands of lines.
  using CMessages = Core::TDynamicVector<CMessage, Core::CExpGrowthStrategy>;

  // Messages more verbose than maxVerbosity are dropped; the default keeps all.
  explicit CMemMessageLog(unsigned int maxVerbosity = 0xFFFFFFFFu);

  void Log(int kind, const char* text, unsigned int verbosity) override;
  ~CMemMessageLog() override;

  virtual void RemoveMessages(int kind);
  virtual void Clear();
  virtual int GetMessageCount(int kind) const;
  virtual int GetMessageCount() const;

  // The records in logging order: GetSize() and [index].
  const CMessages& GetMessages() const { return m_messages; }

 private:
  unsigned int m_maxVerbosity;
  CMessages m_messages;
};

}  // namespace Vexa::CoreUtilities
