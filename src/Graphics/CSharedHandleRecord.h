#pragma once

#include "Core/CEventProvider.h"

namespace Vexa::Graphics {

// The reference-counted record of a system handle shared by several objects
// (a GDI bitmap, font or cursor). The count starts at 1; AddShare and Release
// change it and fire the record's event each time. The last Release deletes
// the handle through the deleter given at construction (when the handle is
// not null) and frees the record. Plain integer count: one thread only.
class CSharedHandleRecord {
 public:
  using Deleter = void (*)(void* handle);

  // The record is made with new and freed by its last Release.
  CSharedHandleRecord(void* handle, Deleter deleter) : m_handle(handle), m_deleter(deleter), m_count(1) {}
  CSharedHandleRecord(const CSharedHandleRecord&) = delete;
  CSharedHandleRecord& operator=(const CSharedHandleRecord&) = delete;

  void AddShare() {
    ++m_count;
    m_event.Notify();
  }
  // May free this record: do not touch it afterwards.
  void Release() {
    --m_count;
    m_event.Notify();
    if (m_count > 0) return;
    if (m_handle && m_deleter) m_deleter(m_handle);
    delete this;
  }

  int GetShareCount() const { return m_count; }
  void* GetHandle() const { return m_handle; }
  // Gives the handle back without deleting it: the last Release then deletes nothing.
  void* TakeHandle() {
    void* h = m_handle;
    m_handle = nullptr;
    return h;
  }
  Core::IEventProvider& GetEventProvider() { return m_event; }

 private:
  ~CSharedHandleRecord() = default;

  Core::CEventProvider m_event;
  void* m_handle;
  Deleter m_deleter;
  int m_count;
};

}  // namespace Vexa::Graphics
