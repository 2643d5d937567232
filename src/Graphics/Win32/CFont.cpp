/*
 * Builds GDI fonts from descriptions and reads descriptions back from GDI fonts. A change to a
 * font's description only marks it dirty; the next GetHandle replaces the GDI font, so a handle
 * fetched earlier must not be used after that. CFont makes and deletes a font of its own, while
 * CSharedFont takes shares of one from CFontManager's table. Both ways of deleting a font first
 * call ForgetTextFont.
 */
#include "Graphics/Win32/CFont.h"

#include <cmath>
#include <cstring>

namespace Vexa::Graphics {

namespace {
// The deleter given to shared records, hence the void pointer. Forgetting comes before deleting
// because GDI may give the same handle value to the next font.
void DeleteFontHandle(void* handle) {
  ForgetTextFont(static_cast<HFONT>(handle));
  DeleteObject(static_cast<HGDIOBJ>(handle));
}

void DeleteFont(HFONT font) {
  ForgetTextFont(font);
  DeleteObject(font);
}

// Tenths of degrees, angle * 10 + 0.5 truncated towards zero, kept in range.
LONG Escapement(float angle) {
  // The range is checked in double before the cast, since converting a float beyond LONG's range
  // is undefined. An angle of 45.26 gives 452.6 + 0.5 = 453.1, so 453.
  const double tenths = static_cast<double>(angle) * 10.0 + 0.5;
  // Only NaN differs from itself; it becomes angle 0.
  if (!(tenths == tenths)) return 0;
  if (tenths >= 2147483647.0) return 2147483647;
  if (tenths <= -2147483648.0) return static_cast<LONG>(-2147483647 - 1);
  return static_cast<LONG>(static_cast<float>(angle * 10.0f + 0.5f));
}
}  // namespace

HFONT CreateFontFromDescription(const IFontDescription& d) {
  LOGFONTA font;
  std::memset(&font, 0, sizeof(font));
  font.lfHeight = d.GetHeight();
  font.lfWidth = d.GetWidth();
  font.lfWeight = d.GetWeight();
  font.lfItalic = d.GetItalic() ? 1 : 0;
  font.lfUnderline = d.GetUnderline() ? 1 : 0;
  font.lfStrikeOut = d.GetStrikeOut() ? 1 : 0;
  // In GDI's compatible graphics mode the two angles must be equal, so both get the same value.
  font.lfEscapement = font.lfOrientation = Escapement(d.GetAngle());
  // ReadFontDescription holds the reverse of this mapping; change the two together.
  switch (d.GetQuality()) {
    case 1:
      font.lfQuality = ANTIALIASED_QUALITY;
      break;
    case 2:
      font.lfQuality = CLEARTYPE_QUALITY;
      break;
    case 3:
      font.lfQuality = NONANTIALIASED_QUALITY;
      break;
    default:
      font.lfQuality = DEFAULT_QUALITY;
      break;
  }
  font.lfOutPrecision = OUT_STRING_PRECIS;
  font.lfClipPrecision = CLIP_STROKE_PRECIS;
  // A name of 32 characters or more keeps its first 31, leaving room for the terminator.
  std::strncpy(font.lfFaceName, d.GetFaceName(), LF_FACESIZE - 1);
  font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return CreateFontIndirectA(&font);
}

void ReadFontDescription(HFONT handle, IFontDescription& d) {
  LOGFONTA font;
  if (!handle || GetObjectA(handle, sizeof(LOGFONTA), &font) != static_cast<int>(sizeof(LOGFONTA))) return;
  font.lfFaceName[LF_FACESIZE - 1] = '\0';
  d.SetFaceName(font.lfFaceName);
  d.SetWidth(font.lfWidth);
  d.SetHeight(font.lfHeight);
  switch (font.lfQuality) {
    case NONANTIALIASED_QUALITY:
      d.SetQuality(3);
      break;
    case ANTIALIASED_QUALITY:
      d.SetQuality(1);
      break;
    case CLEARTYPE_QUALITY:
      d.SetQuality(2);
      break;
    default:
      d.SetQuality(0);
      break;
  }
  d.SetWeight(font.lfWeight);
  d.SetItalic(font.lfItalic == 1);
  d.SetUnderline(font.lfUnderline == 1);
  d.SetStrikeOut(font.lfStrikeOut == 1);
  // Back from tenths to degrees: 900 becomes 90.
  d.SetAngle(static_cast<float>(font.lfEscapement) * 0.1f);
}

// The adopted handle already matches the description, so the font starts clean. A null handle
// counts as clean too: GetHandle returns null until the description changes.
CFont::CFont(HFONT handle) : m_handle(handle) {
  if (handle) ReadFontDescription(handle, *this);
  m_dirty = false;
  GetChangeEvent().AddListener(&m_dirtyCommand);
}

CFont::CFont(const IFontDescription& description) : CFontDescription(description) {
  GetChangeEvent().AddListener(&m_dirtyCommand);
}

// Copies the description alone. The copy stays dirty and makes its own GDI font at its first
// GetHandle, so no handle has two owners.
CFont::CFont(const CFont& source) : IFontDescription(), IFont(), CFontDescription(source) {
  GetChangeEvent().AddListener(&m_dirtyCommand);
}

CFont::~CFont() {
  // The command is a member and is destroyed before the base classes, so it leaves the event
  // first.
  GetChangeEvent().RemoveListener(&m_dirtyCommand);
  if (m_handle) DeleteFont(m_handle);
}

// The held font is deleted first, so the new handle must be a different one.
void CFont::SetHandle(HFONT handle) {
  if (m_handle) DeleteFont(m_handle);
  m_handle = handle;
  if (handle)
    ReadFontDescription(handle, *this);
  else
    SetDefaults();
  // Cleared last because the setters above may have marked the font dirty; left set, the next
  // GetHandle would delete the adopted handle and build another.
  m_dirty = false;
}

HFONT CFont::DetachHandle() {
  // Goes through GetHandle so that pending changes are in the font handed over. Afterwards the
  // font is clean with a null handle, and makes no new one until the next change.
  HFONT handle = GetHandle();
  m_handle = nullptr;
  m_dirty = false;
  return handle;
}

HFONT CFont::GetHandle() { return GetHandleConst(); }

// When GDI refuses the font, null is kept and not tried again until the description changes.
HFONT CFont::GetHandleConst() const {
  if (m_dirty) {
    if (m_handle) DeleteFont(m_handle);
    m_handle = CreateFontFromDescription(*this);
    m_dirty = false;
  }
  return m_handle;
}

CSharedFont::CSharedFont(CFontManager& manager) : m_manager(&manager) {
  GetChangeEvent().AddListener(&m_dirtyCommand);
}

CSharedFont::CSharedFont(const IFontDescription& description, CFontManager& manager)
    : CFontDescription(description), m_manager(&manager) {
  GetChangeEvent().AddListener(&m_dirtyCommand);
}

// The copy uses the same manager but takes no share yet; it acquires its own at its first
// GetHandle.
CSharedFont::CSharedFont(const CSharedFont& source)
    : IFontDescription(), IFont(), CFontDescription(source), m_manager(source.m_manager) {
  GetChangeEvent().AddListener(&m_dirtyCommand);
}

// Calls into the manager, which must therefore outlive the font.
CSharedFont::~CSharedFont() {
  // The entry acquired under, which may differ from the description now.
  if (m_acquired) m_manager->Release(*m_acquired);
  GetChangeEvent().RemoveListener(&m_dirtyCommand);
}

HFONT CSharedFont::GetHandle() { return GetHandleConst(); }

HFONT CSharedFont::GetHandleConst() const {
  if (!m_dirty) return m_handle;
  // The old share goes back under the description it was acquired with, as the current one would
  // find another entry or none.
  if (m_acquired) m_manager->Release(*m_acquired);
  m_handle = m_manager->Acquire(*this);
  m_acquired.reset(new CFontDescription(static_cast<const IFontDescription&>(*this)));
  m_dirty = false;
  return m_handle;
}

CFontManager::~CFontManager() {
  for (auto& entry : m_table) {
    CSharedHandleRecord* record = entry.second;
    void* handle = record->TakeHandle();
    // The font is deleted whatever its share count, so handles still held by shared fonts are dead
    // from here on.
    if (handle) DeleteFontHandle(handle);
    while (record->GetShareCount() > 1) record->Release();
    // The last share is released outside the loop so that the record's count is not read after it.
    // With three shares the loop releases two.
    record->Release();
  }
  m_table.clear();
}

HFONT CFontManager::Acquire(const IFontDescription& description) {
  const CFontDescription key(description);
  auto found = m_table.find(key);
  if (found != m_table.end()) {
    found->second->AddShare();
    return static_cast<HFONT>(found->second->GetHandle());
  }
  // The temporary font only builds the handle; detaching keeps its destructor from deleting it.
  // The new record's first share belongs to the caller. A null handle is stored as well, and later
  // requests get null until the entry is released.
  CFont temporary(description);
  HFONT handle = temporary.DetachHandle();
  m_table.emplace(key, new CSharedHandleRecord(handle, &DeleteFontHandle));
  return handle;
}

void CFontManager::Release(const IFontDescription& description) {
  auto found = m_table.find(CFontDescription(description));
  if (found == m_table.end()) return;
  CSharedHandleRecord* record = found->second;
  // The last share takes the entry out of the table first, so the table never points to a record
  // that is gone.
  if (record->GetShareCount() == 1) m_table.erase(found);
  record->Release();
}

int CFontManager::GetShareCount(const IFontDescription& description) const {
  auto found = m_table.find(CFontDescription(description));
  return found == m_table.end() ? 0 : found->second->GetShareCount();
}

CFontManager& CFontManager::Instance() {
  static CFontManager manager;
  return manager;
}

namespace {
CSharedFont& DefaultFont() {
  // The manager first, so it is destroyed after the default font.
  static CSharedFont font = []() {
    CFontManager& manager = CFontManager::Instance();
    CFont stock(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    CSharedFont shared(stock, manager);
    stock.DetachHandle();  // a stock object is never deleted
    return shared;
  }();
  // Runs once and holds a share for the default font's lifetime, so other users' releases don't
  // delete it. It stands outside the lambda because returning the font may copy it, and a copy
  // starts without a handle.
  static bool acquired = (font.GetHandle(), true);
  (void)acquired;
  return font;
}
}  // namespace

IFont& GetDefaultFont() { return DefaultFont(); }

IFontDescription& GetDefaultFontDescription() { return DefaultFont(); }

}  // namespace Vexa::Graphics
