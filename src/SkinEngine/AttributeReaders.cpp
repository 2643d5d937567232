/*
 * Reads and rewrites zero-terminated attribute texts, with no state kept between calls. The
 * functions over whole attribute sets are built on the single-text ones: each value goes through
 * SubstituteVariables on a working copy, and results are written back after the walk.
 * ReadIntAttribute and ParseFloatOrDefault rest on the prefix parsers, whose returned character
 * count tells a number read (above 0) from none. A prefix parser that returns 0 has not touched
 * its output.
 */
#include "SkinEngine/AttributeReaders.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/NumberText.h"

namespace Vexa::SkinEngine {

// opening is the '$' that may start a reference; copied is the first source character not yet in
// result. With a = "1", "x$b$a$y" first tries "b", which is unknown, so opening moves from 1 to 3.
// Then "a" matches: "x$b" and "1" are appended, copied becomes 6 and the tail "y" gives "x$b1y".
ESubstitution SubstituteVariables(const Containers::IConstNamedAttributes& variables, Core::CCharString& text,
                                  int maxLength) {
  const char* source = text.GetText();
  const char* first = std::strchr(source, '$');
  if (!first) return ESubstitution::kUnchanged;
  std::string result;
  size_t copied = 0;
  size_t opening = static_cast<size_t>(first - source);
  bool changed = false;
  std::string name;
  for (;;) {
    const char* closing = std::strchr(source + opening + 1, '$');
    if (!closing) break;
    const size_t closingIndex = static_cast<size_t>(closing - source);
    // Two adjacent '$' look up the empty name.
    name.assign(source + opening + 1, closingIndex - opening - 1);
    const char* value = variables.GetValue(name.c_str());
    if (!value) {
      // The closing '$' may open the next reference.
      opening = closingIndex;
      // copied stays behind, so the skipped characters go out with the next append or with the
      // tail.
      continue;
    }
    const size_t valueLength = std::strlen(value);
    // Tested before appending and without the tail, whose length is added in the last check below.
    if (result.size() + (opening - copied) + valueLength > static_cast<size_t>(maxLength))
      return ESubstitution::kTooLong;
    result.append(source + copied, opening - copied);
    result.append(value, valueLength);
    copied = closingIndex + 1;
    changed = true;
    const char* next = std::strchr(source + copied, '$');
    if (!next) break;
    opening = static_cast<size_t>(next - source);
  }
  if (!changed) return ESubstitution::kUnchanged;
  const size_t rest = std::strlen(source + copied);
  if (result.size() + rest > static_cast<size_t>(maxLength)) return ESubstitution::kTooLong;
  result.append(source + copied, rest);
  // source points into text, so text must stay untouched until everything has been gathered in
  // result.
  text.Assign(result.c_str());
  return ESubstitution::kChanged;
}

// The limit leaves room for a terminator within the int range. A refusal answers false, just like
// an unchanged text.
bool SubstituteVariables(const Containers::IConstNamedAttributes& variables, Core::CCharString& text) {
  return SubstituteVariables(variables, text, INT_MAX - 1) == ESubstitution::kChanged;
}

// The two iterators must advance together, since a value belongs to the name at the same position.
// As nothing is written during the walk, each lookup sees the variables as they were at the start.
bool SubstituteAttributeVariables(const Containers::IConstNamedAttributes& variables,
                                  Containers::INamedAttributes& attributes, int maxLength,
                                  Core::CCharString* tooLong) {
  // Collect first: writing back while iterating would invalidate the iterators.
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(attributes.CreateValuesIterator());
  std::vector<std::pair<std::string, Core::CCharString>> changes;
  for (names->GoToFirst(), values->GoToFirst(); !names->IsEnd() && !values->IsEnd();
       names->Next(), values->Next()) {
    Core::CCharString value(values->GetCurrent());
    const ESubstitution outcome = SubstituteVariables(variables, value, maxLength);
    if (outcome == ESubstitution::kTooLong) {
      if (tooLong) {
        // Tests the length rather than a first-time flag, so a list the caller has already begun
        // is continued properly.
        if (tooLong->GetLength() > 0) tooLong->Append(";");
        tooLong->Append(names->GetCurrent());
      }
    } else if (outcome == ESubstitution::kChanged) {
      changes.emplace_back(names->GetCurrent(), value);
    }
  }
  // Both iterators are gone before the first SetValue; the names in changes are copies and outlive
  // them.
  names.reset();
  values.reset();
  for (const auto& change : changes) attributes.SetValue(change.first.c_str(), change.second.GetText());
  return !changes.empty();
}

bool SubstituteAttributeVariables(const Containers::IConstNamedAttributes& variables,
                                  Containers::INamedAttributes& attributes) {
  return SubstituteAttributeVariables(variables, attributes, INT_MAX - 1, nullptr);
}

// source and target must be different sets, because writing during the walk would invalidate the
// iterators.
void CopyAttributes(const Containers::IConstNamedAttributes* source, Containers::INamedAttributes& target) {
  if (!source) return;
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(source->CreateNamesIterator());
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(source->CreateValuesIterator());
  for (names->GoToFirst(), values->GoToFirst(); !names->IsEnd() && !values->IsEnd();
       names->Next(), values->Next())
    target.SetValue(names->GetCurrent(), values->GetCurrent());
}

bool HasWildcard(const char* text) { return text && std::strchr(text, '*'); }

// Greedy match with a restart point: starPattern is what follows the latest '*', starText where
// its run began. The outer loop is needed because the inner restart can skip a start: for "aaab"
// and "*aab" the first pass ends with pattern left over, and the retry from the second 'a'
// matches.
bool MatchWildcard(const char* text, const char* pattern) {
  if (!text || !pattern) return false;
  const char* starPattern = nullptr;
  const char* starText = nullptr;
  for (;;) {
    while (*text) {
      if (*pattern == *text) {
        ++pattern;
        ++text;
      } else if (*pattern == '*') {
        ++pattern;
        // A trailing '*' takes whatever is left.
        if (!*pattern) return true;
        starPattern = pattern;
        starText = text;
      } else if (!starPattern) {
        return false;
      } else {
        // The mismatching character may itself begin the part after the '*', so it is compared
        // again before moving on.
        pattern = starPattern;
        if (*text == *pattern) ++pattern;
        ++text;
      }
    }
    while (*pattern == '*') ++pattern;
    if (!*pattern) return true;
    // Fails when there is no '*' to widen or its run already reaches the end of the text; this
    // also ends the outer loop.
    if (!starPattern || !*starText) return false;
    text = ++starText;
    pattern = starPattern;
  }
}

int ParseDoublePrefix(const char* text, double& value) {
  if (!text) return 0;
  bool negative = false;
  const char* p = Core::SkipBlanksAndSign(text, negative);
  // from_chars accepts a minus of its own, so without this test "+-5" would pass as a number.
  if (*p == '+' || *p == '-') return 0;
  double parsed = 0;
  const std::from_chars_result result =
      std::from_chars(p, p + std::strlen(p), parsed, std::chars_format::general);
  if (result.ptr == p) return 0;
  if (result.ec == std::errc::result_out_of_range) parsed = HUGE_VAL;
  value = negative ? -parsed : parsed;
  // Counted from text, so leading blanks and the sign are included: " -1.5%" returns 5.
  return static_cast<int>(result.ptr - text);
}

int ParseIntPrefix(const char* text, int& value) {
  if (!text) return 0;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text) return 0;
  // Where long is wider than int, "3000000000" becomes INT_MAX and still returns 10, the digits
  // read.
  if (parsed > INT_MAX)
    value = INT_MAX;
  else if (parsed < INT_MIN)
    value = INT_MIN;
  else
    value = static_cast<int>(parsed);
  return static_cast<int>(end - text);
}

int FindLastPercentSign(const char* text) {
  if (!text) return -1;
  const char* last = std::strrchr(text, '%');
  return last ? static_cast<int>(last - text) : -1;
}

int FindNumberStart(const char* text) {
  if (!text || !*text) return -1;
  // strcspn gives the length when nothing matches, so the result can index the terminator; "abc12"
  // gives 3.
  return static_cast<int>(std::strcspn(text, ".+- 0123456789"));
}

int FindCharIndex(const char* text, char character) {
  if (!text) return -1;
  const char* found = std::strchr(text, character);
  return found ? static_cast<int>(found - text) : -1;
}

int ReadIntAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                     int defaultValue) {
  int value = defaultValue;
  // A missing attribute reaches the parser as null, which returns 0 and so selects the default.
  return ParseIntPrefix(attributes.GetValue(name), value) > 0 ? value : defaultValue;
}

float ParseFloatOrDefault(const char* text, float defaultValue) {
  double value = 0;
  return ParseDoublePrefix(text, value) > 0 ? static_cast<float>(value) : defaultValue;
}

bool AttributeEquals(const Containers::IConstNamedAttributes& attributes, const char* name,
                     const char* text) {
  const char* value = attributes.GetValue(name);
  // An absent attribute is not equal to a null text.
  return value && text && std::strcmp(value, text) == 0;
}

void ParseHexColor(const char* text, unsigned char rgb[3]) {
  const char* hash = text ? std::strchr(text, '#') : nullptr;
  if (!hash) return;
  // "#FF8000" gives 255, 128, 0. Short forms are not widened: "#F80" is 0x000F80 and gives 0, 15,
  // 128. A '#' with no hex digit after it gives black.
  const unsigned long color = std::strtoul(hash + 1, nullptr, 16);
  rgb[0] = static_cast<unsigned char>((color >> 16) & 0xFF);
  rgb[1] = static_cast<unsigned char>((color >> 8) & 0xFF);
  rgb[2] = static_cast<unsigned char>(color & 0xFF);
}

void JoinStrings(const char* const* parts, int count, Core::CCharString& destination) {
  // Cleared before the parts are read, so no part may point into destination.
  destination.Assign("");
  for (int i = 0; i < count; ++i)
    if (parts[i]) destination.Append(parts[i]);
}

}  // namespace Vexa::SkinEngine
