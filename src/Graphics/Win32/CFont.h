#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>

#include "Core/TCommand.h"
#include "Graphics/CFontDescription.h"
#include "Graphics/CSharedHandleRecord.h"

namespace Vexa::Graphics {

// Windows only. A font description that gives its GDI font on demand.
class IFont : public virtual IFontDescription {
 public:
  // A new font with an equal description, owned by the caller.
  virtual IFont* Clone() const = 0;
  virtual HFONT GetHandle() = 0;
  virtual HFONT GetHandleConst() const = 0;
};

// A font owning its own GDI font, made again after the description changed.
class CFont : public CFontDescription, public virtual IFont {
 public:
  // Takes ownership; reads the description from the handle (defaults for null).
  explicit CFont(HFONT handle = nullptr);
  explicit CFont(const IFontDescription& description);
  CFont(const CFont& source);
  ~CFont() override;

  using CFontDescription::Assign;
  virtual void Assign(const CFont* source) {
    CFontDescription::Assign(static_cast<const IFontDescription&>(*source));
  }
  virtual void Assign(const CFont& source) { Assign(&source); }
  virtual void SetHandle(HFONT handle);
  // The handle, which the caller now owns; the font forgets it.
  virtual HFONT DetachHandle();

  IFont* Clone() const override { return new CFont(*this); }
  HFONT GetHandle() override;
  HFONT GetHandleConst() const override;

 private:
  void MarkDirty() { m_dirty = true; }

  mutable HFONT m_handle = nullptr;
  mutable bool m_dirty = true;
  Core::TCommand<CFont> m_dirtyCommand{this, &CFont::MarkDirty};
};

class CFontManager;

// A font whose GDI font comes from the font manager: equal descriptions share
// one GDI font, deleted with the last shared font that holds it. It acquires
// at the first GetHandle after a change and releases the entry it acquired
// under when it re-acquires or is destroyed.
class CSharedFont : public CFontDescription, public virtual IFont {
 public:
  explicit CSharedFont(CFontManager& manager);
  CSharedFont(const IFontDescription& description, CFontManager& manager);
  CSharedFont(const CSharedFont& source);
  ~CSharedFont() override;

  using CFontDescription::Assign;
  virtual void Assign(const CSharedFont* source) {
    CFontDescription::Assign(static_cast<const IFontDescription&>(*source));
  }

  IFont* Clone() const override { return new CSharedFont(*this); }
  HFONT GetHandle() override;
  HFONT GetHandleConst() const override;

 private:
  void MarkDirty() { m_dirty = true; }

  CFontManager* m_manager;
  mutable HFONT m_handle = nullptr;
  mutable bool m_dirty = true;
  // The description the handle was acquired under (null without a handle).
  mutable std::unique_ptr<CFontDescription> m_acquired;
  Core::TCommand<CSharedFont> m_dirtyCommand{this, &CSharedFont::MarkDirty};
};

// The process-wide table of shared GDI fonts, keyed by a copy of the
// description (hash over the face name, equality over all nine attributes).
// GUI thread only. Its destructor deletes the fonts still in the table.
class CFontManager {
 public:
  CFontManager() = default;
  CFontManager(const CFontManager&) = delete;
  CFontManager& operator=(const CFontManager&) = delete;
  virtual ~CFontManager();

  // One more share of the description's font, made on first acquisition.
  virtual HFONT Acquire(const IFontDescription& description);
  // Gives a share back; a description the table does not hold is ignored.
  virtual void Release(const IFontDescription& description);

  static CFontManager& Instance();
  // The share count of the description's entry, 0 without one.
  int GetShareCount(const IFontDescription& description) const;

 private:
  struct CHash {
    size_t operator()(const CFontDescription& d) const { return HashFontFaceName(d.GetFaceName()); }
  };
  struct CEqual {
    bool operator()(const CFontDescription& a, const CFontDescription& b) const {
      return AreFontDescriptionsEqual(a, b);
    }
  };
  std::unordered_map<CFontDescription, CSharedHandleRecord*, CHash, CEqual> m_table;
};

// The shared font of the stock DEFAULT_GUI_FONT, and the same as a description.
IFont& GetDefaultFont();
IFontDescription& GetDefaultFontDescription();

// Called before every deletion of a font of ours: text measuring and 32-bit
// text on the calling thread keep their last font selected and let go of it here.
void ForgetTextFont(HFONT font);

// A GDI font of the description (null when GDI refuses).
HFONT CreateFontFromDescription(const IFontDescription& description);
// Reads the font's attributes into the description through its setters;
// nothing when the handle cannot be read.
void ReadFontDescription(HFONT font, IFontDescription& description);

}  // namespace Vexa::Graphics
