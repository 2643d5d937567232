/*
 * Keeps text in the array inherited from the base, where the stored size is the length plus one
 * for the terminator. Whole-text changes mostly pass through Store, which copies a source lying in
 * the own array before resizing; AppendData, Replace and Attach manage the array themselves. Size
 * 0 means no array and size 1 an array holding just the terminator; both read as empty, so readers
 * go through GetText and GetLength instead of the raw pointer.
 */
#include "Core/CCharString.h"

#include "Core/NumberText.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace Vexa::Core {

namespace {

const char g_emptyText[1] = {'\0'};

int TextLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

}  // namespace

CCharString::CCharString() = default;

CCharString::CCharString(const char* text) {
  if (text) Assign(text, true);
}

// The base starts empty, so the array is not shared; a source without storage leaves this string
// without storage too.
CCharString::CCharString(const CCharString& source) : Base() {
  if (source.m_size >= 1) Assign(source.GetText(), true);
}

// Self-assignment is skipped. A source of size 0 frees the array here, while one of size 1 leaves
// an allocated empty text.
CCharString& CCharString::operator=(const CCharString& source) {
  if (this != &source) {
    if (source.m_size >= 1)
      Assign(source.GetText(), true);
    else
      Assign(nullptr, true);
  }
  return *this;
}

CCharString& CCharString::operator=(const char* text) {
  Assign(text, true);
  return *this;
}

// Tests against the capacity, not the size, because a resize can free the reserved part as well.
bool CCharString::PointsIntoStorage(const char* text) const {
  return text && m_pData && text >= m_pData && text < m_pData + m_capacity;
}

void CCharString::Store(const char* text, int length, bool allowShrink) {
  // The source may be part of our own array, which SetSize can free.
  std::string copy;
  if (PointsIntoStorage(text)) {
    copy.assign(text, static_cast<size_t>(length));
    text = copy.data();
  }
  // SetSize may move the array, so m_pData is read only after it.
  SetSize(length + 1, allowShrink);
  if (length > 0) std::memcpy(m_pData, text, static_cast<size_t>(length));
  m_pData[length] = '\0';
}

void CCharString::Assign(const char* text, bool allowShrink) {
  if (!text) {
    delete[] m_pData;
    m_pData = nullptr;
    m_size = 0;
    m_capacity = 0;
    return;
  }
  Store(text, TextLength(text), allowShrink);
}

void CCharString::CopyTo(CCharString& destination) const {
  if (&destination != this) destination.Assign(GetText(), true);
}

// Attaching the array already held only measures it again; deleting it first would leave the
// string pointing at freed memory.
void CCharString::Attach(char* text) {
  if (text == m_pData && text) {
    m_size = m_capacity = TextLength(text) + 1;
    return;
  }
  delete[] m_pData;
  m_pData = text;
  m_size = m_capacity = text ? TextLength(text) + 1 : 0;
}

char* CCharString::Detach() {
  char* data = m_pData;
  m_pData = nullptr;
  m_size = 0;
  m_capacity = 0;
  return data;
}

// Works without storage too: GetText then gives the static empty text, so the one byte copied is
// its terminator.
char* CCharString::Duplicate() const {
  const int length = GetLength();
  char* copy = new char[static_cast<size_t>(length) + 1];
  std::memcpy(copy, GetText(), static_cast<size_t>(length) + 1);
  return copy;
}

const char* CCharString::GetText() const { return m_size < 2 ? g_emptyText : m_pData; }

int CCharString::GetLength() const { return m_size < 1 ? 0 : m_size - 1; }

const char* CCharString::GetCharPointer(int index) const {
  if (index < 0 || index > GetLength()) return nullptr;
  return GetText() + index;
}

// Null for a string without storage, even at index 0, because the shared empty text is constant
// and must not be written. The const overload returns that text instead.
char* CCharString::GetCharPointer(int index) {
  if (index < 0 || index > GetLength() || m_size < 1) return nullptr;
  return m_pData + index;
}

bool CCharString::IsEqual(const char* text) const {
  return std::strcmp(GetText(), text ? text : g_emptyText) == 0;
}

bool CCharString::IsLess(const CCharString& left, const CCharString& right) {
  return std::strcmp(left.GetText(), right.GetText()) < 0;
}

// The loop includes index length, so searching for '\0' yields the length; a start beyond it finds
// nothing.
int CCharString::Find(char character, int start) const {
  if (start < 0) start = 0;
  const int length = GetLength();
  const char* text = GetText();
  for (int i = start; i <= length; ++i) {
    if (text[i] == character) return i;
  }
  return -1;
}

// The start test comes first, so an empty string gives -1 even for an empty pattern. Elsewhere an
// empty pattern matches at start.
int CCharString::Find(const char* text, int start) const {
  if (start < 0) start = 0;
  if (!text || start >= GetLength()) return -1;
  const char* found = std::strstr(GetText() + start, text);
  return found ? static_cast<int>(found - GetText()) : -1;
}

int CCharString::ReverseFind(char character) const {
  const char* text = GetText();
  for (int i = GetLength(); i >= 0; --i) {
    if (text[i] == character) return i;
  }
  return -1;
}

// Each search resumes after the whole match: "aa" occurs twice in "aaaa", at 0 and 2. An empty
// pattern returns early, since it would match forever without advancing.
int CCharString::CountOccurrences(const char* text) const {
  const int patternLength = TextLength(text);
  if (patternLength == 0) return 0;
  int count = 0;
  for (const char* p = std::strstr(GetText(), text); p; p = std::strstr(p + patternLength, text)) ++count;
  return count;
}

bool CCharString::ToDouble(double& value) const { return ParseDouble(GetText(), value); }

// The destination may be this string, as Store copies overlapping text first. For "abcdef", 2 to 3
// gives "cd", and 4 to 9 is cut to 4 to 5, giving "ef". A start past the text or a reversed range
// gives an empty text.
void CCharString::GetSubString(int start, int end, CCharString& destination) const {
  if (start < 0) start = 0;
  const int length = GetLength();
  if (start >= length || end < start) {
    destination.Assign("", true);
    return;
  }
  if (end >= length) end = length - 1;
  destination.Store(GetText() + start, end - start + 1, true);
}

void CCharString::Left(int count, CCharString& destination) const {
  if (count <= 0) {
    destination.Assign("", true);
    return;
  }
  const int length = GetLength();
  destination.Store(GetText(), count < length ? count : length, true);
}

void CCharString::Append(const char* text, bool allowShrink) {
  const int addedLength = TextLength(text);
  if (addedLength == 0) return;
  AppendData(text, addedLength);
  (void)allowShrink;  // growing never shrinks
}

void CCharString::Append(const CCharString& text) { Append(text.GetText()); }

// The count is taken as given, so zero bytes inside the data are stored and counted in the length.
// Data from the own array is copied first because SetSize may free it.
void CCharString::AppendData(const void* data, int count) {
  if (!data || count <= 0) return;
  const char* bytes = static_cast<const char*>(data);
  std::string copy;
  if (PointsIntoStorage(bytes)) {
    copy.assign(bytes, static_cast<size_t>(count));
    bytes = copy.data();
  }
  const int length = GetLength();
  SetSize(length + count + 1, false);
  // Overwrites the old terminator; a new one follows the added bytes.
  std::memcpy(m_pData + length, bytes, static_cast<size_t>(count));
  m_pData[length + count] = '\0';
}

void CCharString::Insert(const char* text, int position) {
  const int length = GetLength();
  const int addedLength = TextLength(text);
  if (addedLength == 0 || position < 0 || position > length) return;
  // The result is built apart from the array, so the inserted text may be part of this string.
  std::string result(GetText(), static_cast<size_t>(position));
  result.append(text, static_cast<size_t>(addedLength));
  result.append(GetText() + position);
  Store(result.data(), static_cast<int>(result.size()), false);
}

// Only shortens: a length at or beyond the current one changes nothing, so no unset characters
// become part of the text.
void CCharString::Truncate(int length) {
  if (length < 0) length = 0;
  if (length >= GetLength()) return;
  SetSize(length + 1, true);
  m_pData[length] = '\0';
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which bytes above 127 become where char is signed.
void CCharString::ToLower() {
  const int length = GetLength();
  for (int i = 0; i < length; ++i)
    m_pData[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_pData[i])));
}

// Counts first to size the result exactly, then copies the gaps and replacements in one pass.
// Replaced text is not searched again, so replacing "a" by "aa" ends.
int CCharString::Replace(const char* pattern, const char* replacement) {
  if (!replacement) return 0;
  const int count = CountOccurrences(pattern);
  if (count == 0) return 0;
  const int patternLength = TextLength(pattern);
  const int replacementLength = TextLength(replacement);
  // For "aXbX" with "X" replaced by "--": 4 + (2 - 1) * 2 = 6 characters.
  const int newLength = GetLength() + (replacementLength - patternLength) * count;
  // When nothing remains, the array is freed and the size becomes 0, not 1.
  if (newLength == 0) {
    Assign(nullptr, true);
    return count;
  }
  char* result = new char[static_cast<size_t>(newLength) + 1];
  char* out = result;
  const char* text = GetText();
  for (const char* found = std::strstr(text, pattern); found; found = std::strstr(text, pattern)) {
    std::memcpy(out, text, static_cast<size_t>(found - text));
    out += found - text;
    std::memcpy(out, replacement, static_cast<size_t>(replacementLength));
    out += replacementLength;
    text = found + patternLength;
  }
  std::strcpy(out, text);
  // Freed only now, since the text, pattern and replacement may all have been read from the old
  // array.
  delete[] m_pData;
  m_pData = result;
  m_size = m_capacity = newLength + 1;
  return count;
}

void CCharString::Format(const char* format, ...) {
  if (!format) format = g_emptyText;
  // Formatted apart from the storage: an argument may be our own text, and
  // the result may outgrow the reserved room.
  char small[256];
  va_list arguments;
  va_start(arguments, format);
  va_list retry;
  // The first vsnprintf uses up its argument list, so a second pass needs its own copy, ended on
  // every path.
  va_copy(retry, arguments);
  const int needed = std::vsnprintf(small, sizeof(small), format, arguments);
  va_end(arguments);
  if (needed < 0) {
    va_end(retry);
    Store(g_emptyText, 0, false);
    return;
  }
  // The needed length excludes the terminator, so 255 characters still fit the buffer and 256 take
  // the second pass.
  if (static_cast<size_t>(needed) < sizeof(small)) {
    va_end(retry);
    Store(small, needed, false);
    return;
  }
  std::unique_ptr<char[]> large(new char[static_cast<size_t>(needed) + 1]);
  std::vsnprintf(large.get(), static_cast<size_t>(needed) + 1, format, retry);
  va_end(retry);
  Store(large.get(), needed, false);
}

void CCharString::Reserve(int length, bool allowShrink) {
  const int current = GetLength();
  // Never below the text: the text stays as it is.
  SetSize((length > current ? length : current) + 1, allowShrink);
  // The first SetSize made the size cover the reserved room; this sets it back to the text so
  // GetLength stays right, and without shrinking the room is kept.
  SetSize(current + 1, false);
  m_pData[current] = '\0';
}

void IntToString(CCharString& destination, const int* value, bool allowShrink) {
  if (!value) {
    destination.Assign("", allowShrink);
    return;
  }
  // The longest 32-bit value, -2147483648, takes 11 characters and a terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%d", *value);
  destination.Assign(buffer, allowShrink);
}

CCharString IntToString(int value) {
  CCharString text;
  IntToString(text, &value, true);
  return text;
}

}  // namespace Vexa::Core
