#pragma once

#include "GUI/ICursor.h"

namespace Vexa::Graphics {
class CSharedHandleRecord;
}  // namespace Vexa::Graphics

namespace Vexa::GUI {

// An ICursor over a cursor handle held in a shared, reference-counted record:
// clones share the record, so copying a cursor costs one count. A CCursor
// never destroys the cursor it shows (system cursors and the embedded grab
// cursor belong to the whole process; file cursors stay loaded). GUI thread
// only: the count is a plain integer.
//
//   CCursor* hand = CCursor::CreateByName(1);   // null for an unknown kind
//   widget.SetCursor(hand);                     // the widget keeps a clone
//   delete hand;
class CCursor : public virtual ICursor {
 public:
  // A new record holding the handle (null allowed).
  explicit CCursor(HCURSOR handle);
  // Releases this object's share of the record.
  ~CCursor() override;

  CCursor(const CCursor&) = delete;
  CCursor& operator=(const CCursor&) = delete;

  HCURSOR GetHandle() override;
  HCURSOR GetHandleConst() const override;
  // Shares the record; a cursor without a record gives one over null.
  ICursor* Clone() override;
  ICursor* CloneConst() const override;

  // Releases this object's share and takes a new record over the handle;
  // the objects that shared the old record keep it.
  virtual void SetHandle(HCURSOR handle);

  // Takes the handle out of the record (which then holds null for everyone
  // sharing it), releases this object's share and leaves it without a
  // record. The caller owns the returned handle.
  HCURSOR Detach();

  // Cursor kinds 0 to 12 are the system cursors (0 arrow, 1 hand, 2 cross,
  // 3 wait, 4 up arrow, 5 size-all, 6 size west-east, 7 size north-south,
  // 8 size north-west/south-east, 9 size north-east/south-west, 10 no,
  // 11 app-starting, 12 I-beam), 13 the embedded grab cursor. Null for any
  // other kind. The caller owns the new object.
  static CCursor* CreateByName(int kind);
  // A cursor file (.cur or .ani) at its default size; null for a null path
  // or a file that does not load. The caller owns the new object.
  static CCursor* CreateFromFile(const char* path);

 private:
  void ReleaseRecord();

  Graphics::CSharedHandleRecord* m_pRecord;
};

}  // namespace Vexa::GUI
