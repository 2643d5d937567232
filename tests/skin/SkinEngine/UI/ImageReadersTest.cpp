// The pictures, masks and cursors the SKIN elements name, on the files the
// build generated.
#include "SkinEngine/UI/ImageReaders.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Containers/CNamedAttributes.h"
#include "Core/TValue.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "GUI/CCursor.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/UI/CGUISkinData.h"
#include "skin/Support/SkinAssets.h"

namespace {

using SkinTest::AssetPath;
using Vexa::Containers::CNamedAttributes;
using Vexa::DataModel::GUIWidgets::CPushableImageWidgetGraphics;
using Vexa::SkinEngine::CSkinUIElementsHandler;
namespace PushableWidget = Vexa::DataModel::GUIWidgets::PushableWidget;

// Runs the skin elements handler on generated picture and cursor files and checks which catalog
// slots, cursor handles and log messages result. A test sets one attribute, passes it to a reader
// and inspects what the reader filled in or returned. Handler, parser and skin are given the same
// log, so Messages() shows what any of them reported there. Members are initialised in declaration
// order, and the later ones are built from the earlier, so the log has to stay first and the
// handler last.
struct CHandlerHarness {
  Vexa::CoreUtilities::CMemMessageLog log;
  Vexa::SkinEngine::CSkinParser parser{&log};
  Vexa::SkinEngine::CGUISkinData skin{nullptr, nullptr, &log};
  CSkinUIElementsHandler handler{skin, parser, &log, nullptr, nullptr};
  // Gives one "kind: text" line per message, so an empty string means nothing was logged. Tests
  // compare the whole text, which makes an unexpected extra message fail too.
  std::string Messages() const {
    std::string text;
    for (int i = 0; i < log.GetMessages().GetSize(); ++i)
      text += std::to_string(log.GetMessages()[i].kind) + ": " + log.GetMessages()[i].text.GetText() + "\n";
    return text;
  }
};

// A state value the graphics watch; never changes here.
using CFixedState = Vexa::Core::TValue<PushableWidget::EStateValue, Vexa::Core::CEventProvider>;

TEST(ImageReaders, StateImagesFillSlotsOneZeroThreeTwoFourFromTheirSuffixes) {
  CHandlerHarness h;
  // Declared before the graphics that watch it, so it is destroyed after them.
  CFixedState state(PushableWidget::eNormal);
  CPushableImageWidgetGraphics graphics(state);
  CNamedAttributes attributes;
  attributes.SetValue("image", AssetPath("state.bmp").c_str());
  EXPECT_TRUE(h.handler.ReadStateImages(graphics, attributes));
  const Vexa::Graphics::CImageCatalog& catalog = graphics.GetImageDrawer().GetCatalog();
  // Each state's file has a width of its own: "" 10, "_disabled" 11,
  // "_hover" 12, "_focus" 13, "_pushed" 14.
  const int widths[] = {11, 10, 13, 12, 14};
  // The widths are listed by slot, not by suffix order: slot 0 expects 11 and so holds
  // "_disabled", slot 1 the normal picture, slot 2 "_focus", slot 3 "_hover" and slot 4 "_pushed".
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    // ASSERT ends the test here, so an empty slot is not asked for its size below.
    ASSERT_NE(nullptr, catalog.GetElement(index));
    EXPECT_EQ(widths[index], catalog.GetImageSize(index).width);
    EXPECT_FALSE(catalog.IsTransparent(index)) << "no mask beside the pictures";
  }
  // "_mouse_mask" is the normal picture's hit area.
  EXPECT_NE(nullptr, catalog.GetElement(1)->GetHitBitmap());
  // The graphics take the largest picture's size.
  Vexa::Core::C2DSize size;
  graphics.GetSize(size);
  // 14 is the width of "_pushed"; the normal picture alone would give 10.
  EXPECT_EQ(14, size.width);
  EXPECT_EQ("", h.Messages());
}

TEST(ImageReaders, AStateWithoutAPictureOfItsOwnTakesTheNormalPicture) {
  // The parser's state-file lookup falls back from "only_hover.bmp" to
  // "only.bmp", so every slot shows the one picture there is.
  CHandlerHarness h;
  CFixedState state(PushableWidget::eNormal);
  CPushableImageWidgetGraphics graphics(state);
  CNamedAttributes attributes;
  attributes.SetValue("image", AssetPath("only.bmp").c_str());
  EXPECT_TRUE(h.handler.ReadStateImages(graphics, attributes));
  const Vexa::Graphics::CImageCatalog& catalog = graphics.GetImageDrawer().GetCatalog();
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    ASSERT_NE(nullptr, catalog.GetElement(index));
    EXPECT_EQ(9, catalog.GetImageSize(index).width);
  }
}

TEST(ImageReaders, AStateSetWithoutAnyPictureLeavesEverySlotEmpty) {
  CHandlerHarness h;
  CFixedState state(PushableWidget::eNormal);
  CPushableImageWidgetGraphics graphics(state);
  CNamedAttributes attributes;
  attributes.SetValue("image", AssetPath("none.bmp").c_str());
  // The reader returns true even though no file was found, so its result says nothing about
  // pictures having loaded; only the slots show that.
  EXPECT_TRUE(h.handler.ReadStateImages(graphics, attributes));
  for (int index = 0; index < 5; ++index)
    EXPECT_EQ(nullptr, graphics.GetImageDrawer().GetCatalog().GetElement(index)) << index;
}

TEST(ImageReaders, AMaskBesideThePictureMakesAnAlphaImageAndAMissingPictureLeavesTheSlot) {
  CHandlerHarness h;
  Vexa::Graphics::CDynamicImageCatalog catalog;
  // Provides slots 0 to 2. No case targets slot 2, so it must still be null at the end.
  catalog.Truncate(3);
  const struct {
    const char* file;
    int index;
    bool found;
    bool alpha;
  } cases[] = {
      {"knob.bmp", 0, true, true},
      {"plain.bmp", 1, true, false},
      {"missing.bmp", 1, false, false},  // slot 1 keeps plain.bmp
  };
  // Row order matters: plain.bmp must already be in slot 1 when missing.bmp is tried there, or the
  // check that a failed load keeps the old picture would prove nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CNamedAttributes attributes;
    attributes.SetValue("image", AssetPath(c.file).c_str());
    const char* const parts[] = {"image"};
    // The 1 is the number of names in parts and must follow that array's length.
    EXPECT_EQ(c.found, Vexa::SkinEngine::LoadCatalogImage(c.index, parts, 1, h.handler, catalog, attributes));
  }
  ASSERT_NE(nullptr, catalog.GetElement(0));
  EXPECT_TRUE(catalog.IsTransparent(0));
  EXPECT_EQ(16, catalog.GetImageSize(0).width);
  ASSERT_NE(nullptr, catalog.GetElement(1));
  EXPECT_FALSE(catalog.IsTransparent(1));
  EXPECT_EQ(14, catalog.GetImageSize(1).width) << "the missing picture changed nothing";
  EXPECT_EQ(nullptr, catalog.GetElement(2));
}

TEST(ImageReaders, CursorsAreSystemNamesFoundAnywhereInTheTextOrFiles) {
  const struct {
    const char* value;
    LPCSTR system;  // null: no cursor
    const char* warning;
  } cases[] = {
      {"system::hand", IDC_HAND, nullptr},
      {"system::Ibeam", IDC_IBEAM, nullptr},
      {"system::open_hand", nullptr, nullptr},  // the embedded grab cursor: checked below
      {"system::size_up_right", IDC_SIZENESW, nullptr},
      {"system::Hand", nullptr, "1: 'Hand': unknown system cursor. Using default cursor instead.\n"},
      {"system::", nullptr, "1: '': unknown system cursor. Using default cursor instead.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // A new harness for each row starts with an empty log, so one row's warning cannot reach the
    // next comparison.
    CHandlerHarness h;
    CNamedAttributes attributes;
    attributes.SetValue("cursor", c.value);
    // The caller owns the returned cursor; unique_ptr deletes it at the end of the row.
    std::unique_ptr<Vexa::GUI::CCursor> cursor(h.handler.ReadCursor(attributes));
    if (c.warning) {
      EXPECT_EQ(nullptr, cursor);
      EXPECT_EQ(c.warning, h.Messages());
      // There is no cursor to examine after a warning, so the handle checks are skipped.
      continue;
    }
    ASSERT_NE(nullptr, cursor);
    if (c.system) {
      // Windows shares its predefined cursors, so loading the same one again yields the same
      // handle and the two can be compared directly. The open_hand row has no system id and is
      // only checked for a non-null handle and a silent log.
      EXPECT_EQ(LoadCursorA(nullptr, c.system), cursor->GetHandle());
    }
    EXPECT_NE(nullptr, cursor->GetHandle());
    EXPECT_EQ("", h.Messages());
  }
}

TEST(ImageReaders, ACursorFileThatDoesNotLoadWarnsWithItsResolvedPath) {
  CHandlerHarness h;
  CNamedAttributes attributes;
  const std::string path = AssetPath("missing.cur");
  attributes.SetValue("cursor", path.c_str());
  std::unique_ptr<Vexa::GUI::CCursor> cursor(h.handler.ReadCursor(attributes));
  EXPECT_EQ(nullptr, cursor);
  // The message quotes the full path, whereas an unknown system name is quoted without its
  // "system::" prefix.
  EXPECT_EQ("1: '" + path + "': could not load cursor. Using default cursor instead.\n", h.Messages());
}

}  // namespace
