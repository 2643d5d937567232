/*
 * Checks the byte string class: its storage rules, searching, editing, formatting and conversion.
 * The size includes the terminator while the length does not, and a string with no storage has
 * size 0 yet still reads as empty text. Many tests pin exact capacities, so a change to the growth
 * or shrink rule shows up here. Others pass a string its own text as input, which works only if
 * that text is read before its storage is released or overwritten.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/CCharString.h"

using Vexa::Core::CCharString;

namespace {

TEST(CCharStringTest, EmptyStringsReadAsEmptyTextNeverNull) {
  CCharString defaulted;
  CCharString fromNull(nullptr);
  CCharString assignedNull("abc");
  // Starts from a string that holds text, so this covers going back to the state without storage
  // and not only starting in it.
  assignedNull.Assign(nullptr, true);
  for (const CCharString* s : {&defaulted, &fromNull, &assignedNull}) {
    ASSERT_NE(s->GetText(), nullptr);
    EXPECT_STREQ(s->GetText(), "");
    EXPECT_EQ(s->GetLength(), 0);
    EXPECT_EQ(s->GetSize(), 0);
  }
  // Assigning null frees the storage.
  EXPECT_EQ(assignedNull.GetCapacity(), 0);
  // GetData exposes the missing storage as null, while GetText covers it with an empty text.
  EXPECT_EQ(assignedNull.GetData(), nullptr);
}

TEST(CCharStringTest, SizeCountsTheTerminator) {
  CCharString s("abc");
  EXPECT_EQ(s.GetSize(), 4);
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.GetText()[3], '\0');
  // An empty literal differs from null: it stores a terminator, so the size is 1 where a null
  // string has 0.
  CCharString empty("");
  EXPECT_EQ(empty.GetSize(), 1);
  EXPECT_EQ(empty.GetLength(), 0);
}

TEST(CCharStringTest, GrowsByHalfAgainAndShrinksOnlyWhenAllowed) {
  CCharString s;
  s.Reserve(7, true);  // capacity 8
  ASSERT_EQ(s.GetCapacity(), 8);
  // Growing 8 by half gives 12, which covers the 9 bytes needed. An exact fit would have given 9.
  s.Assign("12345678", false);  // 9 bytes needed
  EXPECT_EQ(s.GetCapacity(), 12);
  EXPECT_STREQ(s.GetText(), "12345678");

  struct Case {
    const char* text;
    bool allowShrink;
    int capacity;
  };
  // Shrinking needs both permission and enough waste. Two thirds of 12 is 8, so 9 bytes keep the
  // block, while 3 bytes fall below it and are rounded up to 4.
  const Case cases[] = {
      {"12345678", true, 12},  // 9 bytes: at least two thirds of 12
      {"ab", false, 12},       // 3 bytes, shrinking not allowed
      {"ab", true, 4},         // 3 bytes, shrinks to a multiple of 4
  };
  for (const Case& c : cases) {
    CCharString t;
    t.Reserve(11, true);
    ASSERT_EQ(t.GetCapacity(), 12);
    t.Assign(c.text, c.allowShrink);
    EXPECT_EQ(t.GetCapacity(), c.capacity) << c.text << " " << c.allowShrink;
    EXPECT_STREQ(t.GetText(), c.text);
  }
}

TEST(CCharStringTest, CopiesAreIndependent) {
  CCharString a("first");
  CCharString b(a);
  CCharString c;
  c = a;
  // Changing the original after both kinds of copy shows that neither shares its storage.
  a.Assign("changed", true);
  EXPECT_STREQ(b.GetText(), "first");
  EXPECT_STREQ(c.GetText(), "first");
  CCharString d;
  a.CopyTo(d);
  EXPECT_STREQ(d.GetText(), "changed");
  c = c;  // self-assignment keeps the text
  EXPECT_STREQ(c.GetText(), "first");
}

// Ownership moves with the array: after Attach the string holds it, and after Detach the caller
// must free it with delete[]. Duplicate leaves the string as it was and gives the caller a
// separate array.
TEST(CCharStringTest, AttachDetachAndDuplicateHandOverArrays) {
  char* owned = new char[4];
  std::strcpy(owned, "xyz");
  CCharString s;
  s.Attach(owned);
  EXPECT_STREQ(s.GetText(), "xyz");
  // The size is measured from the attached text: three characters and the terminator.
  EXPECT_EQ(s.GetSize(), 4);
  EXPECT_EQ(s.GetCapacity(), 4);

  char* copy = s.Duplicate();
  EXPECT_STREQ(copy, "xyz");
  EXPECT_NE(copy, s.GetText());
  delete[] copy;

  char* taken = s.Detach();
  // The same address comes back, so no copy was made on the way in or out.
  EXPECT_EQ(taken, owned);
  EXPECT_EQ(s.GetSize(), 0);
  EXPECT_EQ(s.GetCapacity(), 0);
  EXPECT_STREQ(s.GetText(), "");
  delete[] taken;

  // Even without storage, Duplicate returns a real array holding just an empty text, which the
  // caller still has to delete.
  char* empty = s.Duplicate();
  EXPECT_STREQ(empty, "");
  delete[] empty;

  s.Assign("old", true);
  // Attaching null replaces the old text and leaves the string with no storage, as assigning null
  // does.
  s.Attach(nullptr);
  EXPECT_STREQ(s.GetText(), "");
  EXPECT_EQ(s.GetCapacity(), 0);
}

TEST(CCharStringTest, AssignFromOwnTextIsSafe) {
  CCharString s("0123456789abcdefghij");
  // The source pointer lies inside the block being replaced. The text shrinks from 21 bytes to 11,
  // so the ten characters must be copied before the old block goes away.
  s.Assign(s.GetText() + 10, true);  // shrinks while reading its own storage
  EXPECT_STREQ(s.GetText(), "abcdefghij");
  // Appending doubles the text to 21 bytes, and the source must stay readable if the block has to
  // grow.
  s.Append(s.GetText());
  EXPECT_STREQ(s.GetText(), "abcdefghijabcdefghij");
}

// Valid positions run from 0 to the length inclusive, so the terminator can be addressed.
// Positions outside give null rather than a pointer past the text.
TEST(CCharStringTest, CharPointerOnlyInsideText) {
  CCharString s("abc");
  EXPECT_EQ(*s.GetCharPointer(0), 'a');
  EXPECT_EQ(*s.GetCharPointer(3), '\0');
  EXPECT_EQ(s.GetCharPointer(4), nullptr);
  EXPECT_EQ(s.GetCharPointer(-1), nullptr);
  const CCharString& view = s;
  EXPECT_EQ(view.GetCharPointer(2), s.GetText() + 2);
}

TEST(CCharStringTest, ComparesBytes) {
  CCharString abc("abc");
  EXPECT_TRUE(abc.IsEqual("abc"));
  EXPECT_TRUE(abc.IsNotEqual("abd"));
  EXPECT_TRUE(abc.IsNotEqual("ABC"));
  // Null and empty text compare equal although their sizes, 0 and 1, differ.
  EXPECT_TRUE(CCharString().IsEqual(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(CCharString().IsEqual(CCharString("")));
  // Unsigned byte order: 0xE9 sorts after 'z'.
  EXPECT_TRUE(CCharString::IsLess(CCharString("z"), CCharString("\xE9")));
  // A prefix sorts before the longer text, and the next check shows that equal strings are not
  // less in either order, as a strict ordering requires.
  EXPECT_TRUE(CCharString::IsLess(CCharString("ab"), CCharString("abc")));
  EXPECT_FALSE(CCharString::IsLess(CCharString("abc"), CCharString("abc")));
}

TEST(CCharStringTest, FindCharacter) {
  struct Case {
    const char* text;
    char c;
    int start;
    int expected;
  };
  // The result is an index into the whole text, not relative to the start: searching from 2 finds
  // the second slash at 3.
  const Case cases[] = {
      {"a/b/c", '/', 0, 1},  {"a/b/c", '/', 2, 3},
      {"a/b/c", '/', 4, -1}, {"a/b/c", 'x', 99, -1},  // start beyond the end
      {"a/b/c", '/', -5, 1},                          // a negative start is clamped to 0
      {"a/b/c", '\0', 0, 5},                          // the terminator is scanned too
      {"", 'x', 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCharString(c.text).Find(c.c, c.start), c.expected) << c.text << " " << c.start;
}

TEST(CCharStringTest, FindText) {
  struct Case {
    const char* text;
    const char* pattern;
    int start;
    int expected;
  };
  // From 2 the first match at 1 is already behind, so the one at 4 is found. From 5 only "c" is
  // left and the pattern cannot fit. A null pattern is never found.
  const Case cases[] = {
      {"abcabc", "bc", 0, 1},  {"abcabc", "bc", 2, 4},     {"abcabc", "bc", 5, -1},
      {"abcabc", "bc", 6, -1},  // start at the length
      {"abcabc", "bc", -3, 1},  // negative start clamped
      {"abcabc", "x", 0, -1},  {"abcabc", nullptr, 0, -1}, {"", "a", 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCharString(c.text).Find(c.pattern, c.start), c.expected) << c.text << " " << c.start;
}

TEST(CCharStringTest, ReverseFindAndCount) {
  EXPECT_EQ(CCharString("a.b.c").ReverseFind('.'), 3);
  EXPECT_EQ(CCharString("abc").ReverseFind('.'), -1);
  EXPECT_EQ(CCharString("").ReverseFind('x'), -1);

  struct Case {
    const char* text;
    const char* pattern;
    int expected;
  };
  // In "aaaa" the matches are at 0 and 2; the one at 1 overlaps the first and is not counted. An
  // empty pattern counts as 0, not as a match at every position.
  const Case cases[] = {
      {"aaaa", "aa", 2},  // non-overlapping
      {"a/b/c", "/", 2}, {"abc", "", 0}, {"abc", nullptr, 0}, {"", "a", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCharString(c.text).CountOccurrences(c.pattern), c.expected) << c.text;
}

TEST(CCharStringTest, SubStringAndLeft) {
  struct Case {
    int start;
    int end;
    const char* expected;
  };
  // The end index is inclusive, so 1 to 3 gives three characters and 0 to 0 gives one. A negative
  // start is treated as 0, which makes -2 to 1 read "ab".
  const Case cases[] = {
      {1, 3, "bcd"}, {0, 0, "a"}, {2, 99, "cdef"},  // an end past the text takes the rest
      {6, 8, ""},                                   // start at the length
      {3, 2, ""},                                   // end before start
      {-2, 1, "ab"},
  };
  const CCharString s("abcdef");
  for (const Case& c : cases) {
    // The old content shows that an empty result also overwrites the output instead of leaving it
    // alone.
    CCharString out("previous");
    s.GetSubString(c.start, c.end, out);
    EXPECT_STREQ(out.GetText(), c.expected) << c.start << ".." << c.end;
  }

  // Left takes a number of characters, not an end index, so 0 gives an empty text here where an
  // end of 0 gave "a".
  const struct {
    int n;
    const char* expected;
  } lefts[] = {{3, "abc"}, {10, "abcdef"}, {0, ""}, {-1, ""}};
  for (const auto& c : lefts) {
    CCharString out("previous");
    s.Left(c.n, out);
    EXPECT_STREQ(out.GetText(), c.expected) << c.n;
  }
}

TEST(CCharStringTest, AppendInsertTruncate) {
  CCharString s;
  s.Append("ab");
  s.Append(nullptr);
  s.Append("");
  s.Append(CCharString("cd"));
  // AppendData takes its length from the caller: 2 of the 3 bytes are added, and the string
  // supplies its own terminator.
  s.AppendData("xyz", 2);
  EXPECT_STREQ(s.GetText(), "abcdxy");
  EXPECT_EQ(s.GetLength(), 6);

  // Position 3 equals the length and appends. Positions past the length or below 0 leave the text
  // unchanged instead of being clamped.
  const struct {
    const char* text;
    int position;
    const char* expected;
  } inserts[] = {
      {"_", 0, "_abc"}, {"_", 3, "abc_"}, {"__", 1, "a__bc"}, {"_", 4, "abc"}, {"_", -1, "abc"},
  };
  for (const auto& c : inserts) {
    CCharString t("abc");
    t.Insert(c.text, c.position);
    EXPECT_STREQ(t.GetText(), c.expected) << c.position;
  }

  // A negative length acts as 0, and one at or beyond the current length changes nothing.
  const struct {
    int n;
    const char* expected;
  } truncates[] = {{2, "ab"}, {0, ""}, {-4, ""}, {3, "abc"}, {9, "abc"}};
  for (const auto& c : truncates) {
    CCharString t("abc");
    t.Truncate(c.n);
    EXPECT_STREQ(t.GetText(), c.expected) << c.n;
    EXPECT_EQ(t.GetLength(), static_cast<int>(std::strlen(c.expected)));
  }
}

TEST(CCharStringTest, ToLowerAndToDouble) {
  CCharString s("MiXeD 1");
  s.ToLower();
  EXPECT_STREQ(s.GetText(), "mixed 1");

  double value = -1.0;
  // Leading spaces and trailing text are accepted as long as a number is found between them: 2.5e1
  // is read as 25.
  EXPECT_TRUE(CCharString("  2.5e1 dB").ToDouble(value));
  EXPECT_EQ(value, 25.0);
  value = -1.0;
  EXPECT_FALSE(CCharString("dB").ToDouble(value));
  EXPECT_FALSE(CCharString("").ToDouble(value));
  // A failed conversion leaves the output untouched, so a caller can preset a default.
  EXPECT_EQ(value, -1.0);
}

TEST(CCharStringTest, ReplaceEveryOccurrence) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    int count;
    const char* expected;
  };
  // In "aaa" the match at 0 becomes "b" and the last "a" remains, giving "ba". An empty
  // replacement deletes the matches, whereas a null one makes no replacement at all.
  const Case cases[] = {
      {"a/b/c", "/", "\\", 2, "a\\b\\c"}, {"a/b/c", "x", "y", 0, "a/b/c"},
      {"aaa", "aa", "b", 1, "ba"},  // left to right, non-overlapping
      {"abab", "ab", "", 2, ""},    // a result of length 0
      {"x", "x", "longer", 1, "longer"},  {"abc", "", "z", 0, "abc"},
      {"abc", nullptr, "z", 0, "abc"},    {"abc", "b", nullptr, 0, "abc"},
  };
  for (const Case& c : cases) {
    CCharString s(c.text);
    EXPECT_EQ(s.Replace(c.pattern, c.replacement), c.count) << c.text;
    EXPECT_STREQ(s.GetText(), c.expected) << c.text;
  }
  CCharString s("a.b");
  s.Replace(".", "::");
  // "a::b" is 4 characters plus the terminator. The capacity matches exactly, so Replace does not
  // add the half-again growth seen with Assign.
  EXPECT_EQ(s.GetSize(), 5);
  EXPECT_EQ(s.GetCapacity(), 5);
}

TEST(CCharStringTest, FormatUsesReservedRoom) {
  CCharString s;
  s.Reserve(50, true);
  // Reserving on a string without storage also writes a terminator, so it now counts as stored
  // empty text of size 1.
  EXPECT_EQ(s.GetSize(), 1);
  const int capacity = s.GetCapacity();
  EXPECT_GE(capacity, 51);
  s.Format("dsp.input%d", 3);
  EXPECT_STREQ(s.GetText(), "dsp.input3");
  EXPECT_EQ(s.GetSize(), 11);
  EXPECT_EQ(s.GetCapacity(), capacity);  // no shrinking
  s.Format("line %d:", 12);
  EXPECT_STREQ(s.GetText(), "line 12:");
}

TEST(CCharStringTest, FormatGrowsInsteadOfOverflowing) {
  const std::string longText(300, 'x');
  CCharString s;
  s.Reserve(50, true);
  // The result needs 302 characters and a terminator, far more than the 50 reserved, so the block
  // must grow to at least 303 bytes.
  s.Format("%s-%d", longText.c_str(), 7);
  EXPECT_EQ(std::string(s.GetText()), longText + "-7");
  EXPECT_EQ(s.GetLength(), 302);
  EXPECT_GE(s.GetCapacity(), 303);

  CCharString unreserved;
  unreserved.Format("%05d", 42);
  EXPECT_STREQ(unreserved.GetText(), "00042");

  // Its own text as an argument.
  CCharString self("abc");
  // The arguments point into the string being written, so the result must be complete before the
  // old text is overwritten or freed.
  self.Format("%s%s", self.GetText(), self.GetText());
  EXPECT_STREQ(self.GetText(), "abcabc");
}

TEST(CCharStringTest, ReserveKeepsTheText) {
  CCharString s("hello");
  s.Reserve(50, true);
  EXPECT_STREQ(s.GetText(), "hello");
  EXPECT_GE(s.GetCapacity(), 51);
  // Room for 2 characters cannot hold the 5 of "hello". Shrinking is allowed here, but never at
  // the cost of the text.
  s.Reserve(2, true);  // less room than the text: the text stays
  EXPECT_STREQ(s.GetText(), "hello");
}

TEST(CCharStringTest, IntToStringGivesDecimalText) {
  // The lowest int is written as a subtraction because 2147483648 alone does not fit in an int. It
  // is also the value whose negation overflows, which a conversion has to handle.
  const struct {
    int value;
    const char* expected;
  } cases[] = {{-5, "-5"},
               {0, "0"},
               {1234567, "1234567"},
               {2147483647, "2147483647"},
               {-2147483647 - 1, "-2147483648"}};
  for (const auto& c : cases) {
    CCharString s;
    // Both forms are checked against the same text: one fills a given string from a pointer to the
    // value, the other returns a new string.
    Vexa::Core::IntToString(s, &c.value, true);
    EXPECT_STREQ(s.GetText(), c.expected);
    EXPECT_STREQ(Vexa::Core::IntToString(c.value).GetText(), c.expected);
  }
}

}  // namespace
