#pragma once

#include "Core/TDynamicVector.h"

namespace Vexa::Core {

#if defined(__clang__)
// clang (the fuzz build) knows only "printf".
#define VEXA_PRINTF_FORMAT(formatIndex, firstArgument) \
  __attribute__((format(printf, formatIndex, firstArgument)))
#elif defined(__GNUC__)
#define VEXA_PRINTF_FORMAT(formatIndex, firstArgument) \
  __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#else
#define VEXA_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

// The framework's text: a zero-terminated array of 8-bit characters that grows
// by half again. The stored size counts the terminator, so a size below 2 reads
// as the empty text; accessors then hand out a shared static "" (never null).
// Characters are bytes: nothing here converts between character sets.
// Null text arguments count as the empty text everywhere.
class CCharString : public TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> {
  using Base = TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>>;

 public:
  CCharString();
  CCharString(const char* text);
  CCharString(const CCharString& source);
  CCharString& operator=(const CCharString& source);
  CCharString& operator=(const char* text);

  // Null frees the storage (size 0); otherwise copies the text and its terminator.
  void Assign(const char* text, bool allowShrink = true);
  void CopyTo(CCharString& destination) const;
  // Takes ownership of an array allocated with new[] (null empties the string).
  void Attach(char* text);
  // Hands the storage to the caller (delete[]), leaving the string empty.
  char* Detach();
  // A new array (delete[]) with the text and its terminator.
  char* Duplicate() const;

  const char* GetText() const;
  int GetLength() const;
  // Character at index for 0 <= index <= length (length: the terminator); null otherwise.
  const char* GetCharPointer(int index) const;
  char* GetCharPointer(int index);

  bool IsEqual(const char* text) const;
  bool IsNotEqual(const char* text) const { return !IsEqual(text); }
  bool IsEqual(const CCharString& other) const { return IsEqual(other.GetText()); }
  bool IsNotEqual(const CCharString& other) const { return !IsEqual(other); }
  // strcmp order (bytes as unsigned), for ordered containers.
  static bool IsLess(const CCharString& left, const CCharString& right);

  // Index of the first occurrence at or after start (scanning the terminator
  // too), -1 when none. A negative start counts as 0.
  int Find(char character, int start = 0) const;
  // -1 when start >= length or the text does not occur at or after start.
  int Find(const char* text, int start = 0) const;
  int ReverseFind(char character) const;
  // Non-overlapping occurrences, left to right; 0 for a null or empty pattern.
  int CountOccurrences(const char* text) const;
  // Reads a leading number in the classic locale; false (value untouched) when
  // the text does not begin with one.
  bool ToDouble(double& value) const;
  // Characters start..end inclusive; an end past the text takes the rest.
  void GetSubString(int start, int end, CCharString& destination) const;
  void Left(int count, CCharString& destination) const;

  void Append(const char* text, bool allowShrink = false);
  void Append(const CCharString& text);
  void AppendData(const void* data, int count);
  // Only for 0 <= position <= length.
  void Insert(const char* text, int position);
  void Truncate(int length);
  void ToLower();
  // Returns the number of replaced occurrences.
  int Replace(const char* pattern, const char* replacement);
  // printf-style. The storage grows when the result needs more than the
  // reserved room; it never shrinks here.
  void Format(const char* format, ...) VEXA_PRINTF_FORMAT(2, 3);
  // Room for length characters and the terminator; the text stays as it is.
  void Reserve(int length, bool allowShrink);

 private:
  // Replaces the text by the given bytes (which may lie in the own storage).
  void Store(const char* text, int length, bool allowShrink);
  bool PointsIntoStorage(const char* text) const;
};

// Decimal text of the value (classic locale, no grouping); the keys of lists
// and vectors are a prefix followed by it.
void IntToString(CCharString& destination, const int* value, bool allowShrink = true);
CCharString IntToString(int value);

}  // namespace Vexa::Core
