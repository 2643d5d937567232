/*
 * Checks that a member held in a base class is alive before later bases are constructed and until
 * after they are destroyed. Members and bases write to a shared log, and the order of its entries
 * is the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/THolder.h"

using Vexa::Core::THolder;
using Vexa::Core::TRefHolder;

namespace {

// The held member logs its life; the later base logs its own and reads the member.
struct Member {
  std::string* log;
  std::string text;
  Member(std::string* l, const char* t) : log(l), text(t) { *log += "member+ "; }
  ~Member() { *log += "member- "; }
};

struct LaterBase {
  std::string* log;
  const Member& member;
  LaterBase(std::string* l, const Member& m) : log(l), member(m) { *log += "base(" + m.text + ")+ "; }
  ~LaterBase() { *log += "base(" + member.text + ")- "; }
};

// Bases are constructed in the order listed here and destroyed in reverse, so the holder must stay
// first: LaterBase reads the held member in both its constructor and its destructor.
template <template <class, int> class THolderType>
struct Widget : THolderType<Member, 0>, LaterBase {
  Widget(std::string* log, const char* text)
      : THolderType<Member, 0>(log, text), LaterBase(log, this->GetHeld()) {}
};

TEST(THolderTest, HeldMemberIsBuiltBeforeLaterBasesAndOutlivesThem) {
  const std::string expected = "member+ base(tip)+ base(tip)- member- ";
  {
    // Declared outside the inner block because the destructors still append to it.
    std::string log;
    { Widget<THolder> widget(&log, "tip"); }
    EXPECT_EQ(expected, log);
  }
  {
    std::string log;
    { Widget<TRefHolder> widget(&log, "tip"); }
    EXPECT_EQ(expected, log);
  }
}

}  // namespace
