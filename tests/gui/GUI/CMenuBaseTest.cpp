/*
 * Builds menus through CMenuBase's interface and reads the native Win32 menus back to check what
 * was stored. Action and sub-menu items carry a CItemData record in their item data, while plain
 * text items and separators carry 0. The owned flag given when an item is added decides whether
 * clearing or destroying the menu deletes the action or sub-menu; SCommandLog and CCountedMenu
 * count those deletions. Positions start at 0 and identifiers at 1.
 */
#include <gtest/gtest.h>

#include "GUI/CMenu.h"
#include "GUI/CPopupMenu.h"
#include "gui/Support/MenuFixtures.h"

using Vexa::DataModel::Objects::CAction;
using Vexa::GUI::CMenu;
using Vexa::GUI::CMenuBase;
using Vexa::GUI::CPopupMenu;
using VexaTest::CCountedMenu;
using VexaTest::ItemState;
using VexaTest::ItemText;
using VexaTest::NewLoggedAction;
using VexaTest::SCommandLog;

namespace {

// Reads the fields selected by mask from the item at a position, not by identifier. wID is preset
// to 0xFFFF so that an identifier which was not filled in cannot pass for a real one. A failed
// read is reported but does not stop the calling test.
MENUITEMINFOA ReadItem(HMENU menu, int position, UINT mask) {
  MENUITEMINFOA item = {};
  item.cbSize = sizeof(item);
  item.fMask = mask;
  item.wID = 0xFFFF;
  EXPECT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item)) << position;
  return item;
}

// Tests mask an item's state with this value and then compare for equality, so a state with only
// some of the bits does not pass as greyed.
const UINT kGreyed = MFS_GRAYED | MFS_DISABLED;

}  // namespace

// With this style Windows reports a choice as WM_MENUCOMMAND, with position and menu handle,
// instead of WM_COMMAND with an identifier. CPopupMenu::HandleMenuCommand answers only the former.
TEST(CMenuBase, EveryMenuNotifiesByPosition) {
  CPopupMenu popup;
  CMenu named("Factory Presets");
  for (HMENU menu : {popup.GetHandle(), named.GetHandle()}) {
    ASSERT_NE(nullptr, menu);
    MENUINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    ASSERT_TRUE(GetMenuInfo(menu, &info));
    EXPECT_EQ(static_cast<DWORD>(MNS_NOTIFYBYPOS), info.dwStyle & MNS_NOTIFYBYPOS);
  }
}

TEST(CMenuBase, NamesOfPopupAndNamedMenu) {
  CPopupMenu popup;
  CMenu named("Factory Presets");
  // A null name is accepted and reads back as an empty string, so callers of GetName get no null
  // pointer here.
  CMenu unnamed(nullptr);
  EXPECT_STREQ("", popup.GetName());
  EXPECT_STREQ("Factory Presets", named.GetName());
  EXPECT_STREQ("", unnamed.GetName());
}

// The identifier is the item count before the call plus one. The separator has identifier 0 but
// still counts, so the action at position 2 gets 3.
TEST(CMenuBase, ItemsAppendAtTheEndWithIdentifierCountPlusOne) {
  CPopupMenu menu;
  SCommandLog log;
  CMenu* sub = new CMenu("Sub");
  ASSERT_NE(0, menu.AddTextItem("First"));
  ASSERT_NE(0, menu.AddSeparator());
  ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("Act", log), true));
  ASSERT_NE(0, menu.AddSubMenu(sub, true));
  // Null text is no failure: it gives an item with empty text that takes its place and number like
  // the others.
  ASSERT_NE(0, menu.AddTextItem(nullptr));
  const HMENU handle = menu.GetHandle();
  ASSERT_EQ(5, GetMenuItemCount(handle));

  const MENUITEMINFOA first = ReadItem(handle, 0, MIIM_ID | MIIM_FTYPE | MIIM_DATA);
  EXPECT_EQ(1u, first.wID);
  EXPECT_EQ(static_cast<UINT>(MFT_STRING), first.fType);
  EXPECT_EQ(0u, first.dwItemData);
  EXPECT_EQ("First", ItemText(handle, 0));

  const MENUITEMINFOA separator = ReadItem(handle, 1, MIIM_ID | MIIM_FTYPE | MIIM_DATA);
  EXPECT_EQ(0u, separator.wID);
  EXPECT_EQ(static_cast<UINT>(MFT_SEPARATOR), separator.fType & MFT_SEPARATOR);
  EXPECT_EQ(0u, separator.dwItemData);

  const MENUITEMINFOA action = ReadItem(handle, 2, MIIM_ID | MIIM_DATA);
  EXPECT_EQ(3u, action.wID);
  const CMenuBase::CItemData* actionRecord = CMenuBase::CItemData::FromItemData(action.dwItemData);
  ASSERT_NE(nullptr, actionRecord);
  // The record keeps the position from 0, one less than the identifier of the same item.
  EXPECT_EQ(2, actionRecord->GetPosition());
  EXPECT_EQ(nullptr, actionRecord->GetSubMenu());
  EXPECT_EQ("Act", ItemText(handle, 2));

  const MENUITEMINFOA subItem = ReadItem(handle, 3, MIIM_ID | MIIM_DATA | MIIM_SUBMENU);
  EXPECT_EQ(4u, subItem.wID);
  EXPECT_EQ(sub->GetHandle(), subItem.hSubMenu);
  const CMenuBase::CItemData* subRecord = CMenuBase::CItemData::FromItemData(subItem.dwItemData);
  ASSERT_NE(nullptr, subRecord);
  // The record leads back to the menu object, while the native item knows just its handle. Both
  // have to name the same sub-menu.
  EXPECT_EQ(sub, subRecord->GetSubMenu());
  EXPECT_EQ(3, subRecord->GetPosition());
  EXPECT_EQ("Sub", ItemText(handle, 3));

  EXPECT_EQ(5u, ReadItem(handle, 4, MIIM_ID).wID);
  EXPECT_EQ("", ItemText(handle, 4));
}

TEST(CMenuBase, ActionItemFollowsItsActionsEnabledState) {
  CPopupMenu menu;
  SCommandLog log;
  // This action belongs to the test and outlives the item, so it can be switched both while the
  // item exists and after Clear. The second one is owned by the menu.
  CAction action(new VexaTest::CLoggedCommand(log), 1);
  action.GetWritableInfo().SetName("Save");
  CAction* disabled = NewLoggedAction("Disabled", log);
  disabled->Enable(false);
  ASSERT_NE(0, menu.AddActionItem(&action, false));
  ASSERT_NE(0, menu.AddActionItem(disabled, true));
  const HMENU handle = menu.GetHandle();

  EXPECT_EQ(0u, ItemState(handle, 0) & kGreyed);
  // The item takes over the state its action has at the time of adding, not just later changes.
  EXPECT_EQ(kGreyed, ItemState(handle, 1) & kGreyed);

  // From here on each change has to reach the native item through the action's listener, without a
  // further call on the menu.
  action.Enable(false);
  EXPECT_EQ(kGreyed, ItemState(handle, 0) & kGreyed);
  action.Enable(true);
  EXPECT_EQ(0u, ItemState(handle, 0) & kGreyed);
  disabled->Enable(true);
  EXPECT_EQ(0u, ItemState(handle, 1) & kGreyed);
  menu.Clear(false);
  // The cleared item no longer listens: the action changes alone.
  action.Enable(false);
  EXPECT_FALSE(action.IsEnabled());
}

TEST(CMenuBase, CheckItemSetsAndClearsOnlyTheCheckMark) {
  CPopupMenu menu;
  SCommandLog log;
  CAction* action = NewLoggedAction("Greyed", log);
  action->Enable(false);
  ASSERT_NE(0, menu.AddTextItem("Plain"));
  ASSERT_NE(0, menu.AddActionItem(action, true));
  const HMENU handle = menu.GetHandle();

  EXPECT_NE(0, menu.CheckItem(1, true));
  // Compared without a mask: the check mark is added to the greyed bits, and no other bit may
  // appear or vanish.
  EXPECT_EQ(static_cast<UINT>(MFS_CHECKED) | kGreyed, ItemState(handle, 1));
  EXPECT_EQ(0u, ItemState(handle, 0) & MFS_CHECKED);
  EXPECT_NE(0, menu.CheckItem(1, false));
  EXPECT_EQ(kGreyed, ItemState(handle, 1));
  // Position 5 lies beyond the two items, and 0 is the answer for failure.
  EXPECT_EQ(0, menu.CheckItem(5, true));
}

TEST(CMenuBase, ClearDeletesOwnedSubMenusAndActionsOnce) {
  struct SCase {
    bool recursive;
  };
  for (const SCase& c : {SCase{false}, SCase{true}}) {
    SCommandLog log;
    int subDeletions = 0;
    CPopupMenu menu;
    CCountedMenu* sub = new CCountedMenu("Sub", subDeletions);
    // Inner hangs on the sub-menu and Outer on the menu itself. As the sub-menu is owned, it is
    // deleted in both modes and takes Inner along, hence two deletions either way.
    ASSERT_NE(0, sub->AddActionItem(NewLoggedAction("Inner", log), true));
    ASSERT_NE(0, menu.AddSubMenu(sub, true));
    ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("Outer", log), true));
    ASSERT_NE(0, menu.AddTextItem("Plain"));

    menu.Clear(c.recursive);
    EXPECT_EQ(0, GetMenuItemCount(menu.GetHandle())) << c.recursive;
    EXPECT_EQ(1, subDeletions) << c.recursive;
    EXPECT_EQ(2, log.deletions.load()) << c.recursive;
    // Clearing an empty menu must not free anything twice, so the counts stay at 1 and 2.
    menu.Clear(c.recursive);
    EXPECT_EQ(1, subDeletions) << c.recursive;
    EXPECT_EQ(2, log.deletions.load()) << c.recursive;
    // The emptied menu takes items again from position 0.
    ASSERT_NE(0, menu.AddTextItem("Again"));
    EXPECT_EQ(1u, ReadItem(menu.GetHandle(), 0, MIIM_ID).wID);
  }
}

TEST(CMenuBase, SubMenuNotOwnedKeepsItsItemsUnlessClearedRecursively) {
  SCommandLog log;
  int subDeletions = 0;
  CCountedMenu sub("Sub", subDeletions);
  ASSERT_NE(0, sub.AddActionItem(NewLoggedAction("Inner", log), true));
  ASSERT_NE(0, sub.AddTextItem("Text"));
  {
    CPopupMenu menu;
    ASSERT_NE(0, menu.AddSubMenu(&sub, false));
    // Without recursion only the item in the parent goes; a sub-menu that is not owned keeps its
    // handle, items and actions.
    menu.Clear(false);
    EXPECT_EQ(0, subDeletions);
    EXPECT_TRUE(IsMenu(sub.GetHandle()));
    EXPECT_EQ(2, GetMenuItemCount(sub.GetHandle()));
    EXPECT_EQ(0, log.deletions.load());

    // Destroying the parent leaves the sub-menu's handle alive.
    ASSERT_NE(0, menu.AddSubMenu(&sub, false));
  }
  EXPECT_TRUE(IsMenu(sub.GetHandle()));
  EXPECT_EQ(2, GetMenuItemCount(sub.GetHandle()));

  CPopupMenu menu;
  ASSERT_NE(0, menu.AddSubMenu(&sub, false));
  // Recursion empties even a sub-menu that is not owned: Inner is deleted with its item, but the
  // sub-menu object survives.
  menu.Clear(true);
  EXPECT_EQ(0, subDeletions);
  EXPECT_EQ(0, GetMenuItemCount(sub.GetHandle()));
  EXPECT_EQ(1, log.deletions.load());
}

TEST(CMenuBase, DestroyingAPopupDeletesEachOwnedActionOnce) {
  SCommandLog log;
  SCommandLog keptLog;
  CAction* kept = NewLoggedAction("Kept", keptLog);
  int subDeletions = 0;
  HMENU subHandle = nullptr;
  {
    CPopupMenu menu;
    ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("One", log), true));
    ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("Two", log), true));
    ASSERT_NE(0, menu.AddActionItem(kept, false));
    CCountedMenu* sub = new CCountedMenu("Sub", subDeletions);
    ASSERT_NE(0, sub->AddActionItem(NewLoggedAction("Three", log), true));
    // The handle is kept as a plain value because the sub-menu object is deleted together with the
    // menu.
    subHandle = sub->GetHandle();
    ASSERT_NE(0, menu.AddSubMenu(sub, true));
  }
  // One and Two come from the menu itself, Three from the owned sub-menu. The action added as not
  // owned has a log of its own, so it cannot blur this count.
  EXPECT_EQ(3, log.deletions.load());
  EXPECT_EQ(1, subDeletions);
  EXPECT_FALSE(IsMenu(subHandle));
  EXPECT_EQ(0, keptLog.deletions.load());
  // Its item is gone, so the action no longer has a listener to call.
  kept->Enable(false);
  delete kept;
  EXPECT_EQ(1, keptLog.deletions.load());
}

TEST(CMenuBase, ItemDataIsARecordOnlyWhileItsItemLives) {
  SCommandLog log;
  ULONG_PTR data = 0;
  {
    CPopupMenu menu;
    ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("One", log), true));
    // The word is copied out so that it outlives its record. After the block it is a stale value,
    // and the lookup must turn it into null.
    data = ReadItem(menu.GetHandle(), 0, MIIM_DATA).dwItemData;
    EXPECT_NE(nullptr, CMenuBase::CItemData::FromItemData(data));
  }
  EXPECT_EQ(nullptr, CMenuBase::CItemData::FromItemData(data));
  EXPECT_EQ(nullptr, CMenuBase::CItemData::FromItemData(0));
  // A small number is no usable address; the answer has to be null rather than a crash.
  EXPECT_EQ(nullptr, CMenuBase::CItemData::FromItemData(7));
  // A word that merely begins with the magic is no record of ours.
  const unsigned int lookalike[8] = {CMenuBase::CItemData::kMagic};
  EXPECT_EQ(nullptr, CMenuBase::CItemData::FromItemData(reinterpret_cast<ULONG_PTR>(lookalike)));
}
