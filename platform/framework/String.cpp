/*
 * Implements CString on a std::string, m_text. Substring and editing members clamp positions and
 * counts to the string instead of failing, while GetAt and SetAt assert a valid index. Most
 * members take a null text pointer as empty; SpanIncluding, SpanExcluding and the format functions
 * need a real one. Case changes and blank tests cover ASCII alone, independent of the locale.
 * GetBuffer opens the storage for direct writing, and ReleaseBuffer must follow to set the length.
 */
#include "framework/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/ResourceHandle.h"

namespace
{
// Bytes outside a to z, accented letters of a code page included, pass unchanged.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Clamps a (first, count) pair to the string, as the framework's substring
// members do: negative values count as 0, ranges past the end are cut.
void ClampRange(int size, int& first, int& count)
{
    // The start is clamped first because the room for count depends on it. For size 5, (3, 9)
    // becomes (3, 2) and (7, 1) becomes (5, 0), an empty range at the end.
    first = std::clamp(first, 0, size);
    count = std::clamp(count, 0, size - first);
}
}

CString::CString(const char* text) : m_text(text != nullptr ? text : "") {}

// Copies exactly length characters, embedded NULs included, so text must have that many readable.
// A null text or a length of 0 or less gives an empty string.
CString::CString(const char* text, int length)
{
    if (text != nullptr && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

char CString::GetAt(int index) const
{
    // The index must name an existing character; GetLength() itself is out of range.
    ASSERT(index >= 0 && index < GetLength());
    return m_text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    ASSERT(index >= 0 && index < GetLength());
    m_text[static_cast<size_t>(index)] = ch;
}

CString& CString::operator=(const char* text)
{
    m_text = text != nullptr ? text : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text != nullptr)
        m_text += text;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
// The constructor turns a null a into an empty string, so the result is then just b.
CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

int CString::Compare(const char* text) const
{
    int r = std::strcmp(m_text.c_str(), text != nullptr ? text : "");
    // strcmp promises only the sign, so the result is reduced to -1, 0 or 1. The comparison ends
    // at the first NUL.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* text) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_text.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
    // Walks both texts until the lowered bytes differ or both end. Folding to lower case decides
    // where the signs between Z and a sort: "a_" comes before "AB", because '_' (95) is less than
    // 'b' (98).
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
        unsigned char cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Mid(int first) const
{
    // The full length is more than can remain after first, and the clamp cuts it to the rest.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    ClampRange(GetLength(), first, count);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    // Right(2) of "hello" is Mid(3, 2), "lo"; a count above the length gives the whole string.
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* charSet) const
{
    // The leading run of characters from charSet, empty if the first one is not in it.
    return Left(static_cast<int>(std::strspn(m_text.c_str(), charSet)));
}

CString CString::SpanExcluding(const char* charSet) const
{
    // The part before the first character from charSet, or the whole string if none occurs.
    return Left(static_cast<int>(std::strcspn(m_text.c_str(), charSet)));
}

CString& CString::MakeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiUpper);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiLower);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (char& c : m_text)
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    // An empty search text would be found at every position without moving on, and the loop below
    // would not end.
    if (oldText == nullptr || *oldText == '\0')
        return 0;
    const std::string from(oldText);
    const std::string to(newText != nullptr ? newText : "");
    int count = 0;
    std::string result;
    size_t pos = 0;
    // The search goes on behind the hit in the old text, so inserted text is not searched again
    // and hits do not overlap: replacing "aa" with "b" in "aaa" gives "ba" and a count of 1.
    for (size_t hit; (hit = m_text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        result.append(m_text, pos, hit - pos);
        result += to;
        ++count;
    }
    // Adds what follows the last hit, or the whole string if there was none.
    result.append(m_text, pos, std::string::npos);
    m_text.swap(result);
    return count;
}

int CString::Remove(char ch)
{
    size_t before = m_text.size();
    // std::remove moves the kept characters forward and returns their new end; erase then cuts off
    // the leftover tail.
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, char ch)
{
    // A position past the end appends, and a negative one inserts at the front.
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    index = std::clamp(index, 0, GetLength());
    if (text != nullptr)
        m_text.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A count beyond the end deletes up to the end; a start beyond it deletes nothing.
    ClampRange(GetLength(), index, count);
    m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_text.size() && IsBlank(m_text[n]))
        ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(char target)
{
    // Makes a NUL-terminated set of one character for the overload below. A target of '\0' gives
    // an empty set, which trims nothing.
    char targets[2] = {target, '\0'};
    return TrimLeft(targets);
}

CString& CString::TrimLeft(const char* targets)
{
    size_t n = targets != nullptr ? m_text.find_first_not_of(targets) : 0;
    // npos means that no character lies outside the set, so the whole string goes.
    m_text.erase(0, n == std::string::npos ? m_text.size() : n);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_text.empty() && IsBlank(m_text.back()))
        m_text.pop_back();
    return *this;
}

CString& CString::TrimRight(char target)
{
    char targets[2] = {target, '\0'};
    return TrimRight(targets);
}

CString& CString::TrimRight(const char* targets)
{
    if (targets == nullptr)
        return *this;
    size_t last = m_text.find_last_not_of(targets);
    // last is the final character to keep: trimming "." from "a.." finds 0 and erases from 1. With
    // npos nothing is kept.
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* text, int start) const
{
    // Unlike the search for a character, this accepts a start equal to the length, where an empty
    // text is still found: on "abc", Find("", 3) gives 3 but Find('c', 3) gives -1.
    if (text == nullptr || start < 0 || start > GetLength())
        return -1;
    size_t pos = m_text.find(text, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    size_t pos = m_text.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* charSet) const
{
    size_t pos = charSet != nullptr ? m_text.find_first_of(charSet) : std::string::npos;
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    va_list measure;
    // Measuring uses up an argument list, so it works on a copy and args stays fresh for the
    // second pass.
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A formatting error leaves the string empty, not with its former content.
    if (length < 0) {
        m_text.clear();
        return;
    }
    // The extra character is for the NUL that vsnprintf writes; the resize below takes it off
    // again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    // m_text is untouched until here, so an argument may point into this same string.
    m_text.swap(text);
}

void CString::AppendFormat(const char* format, ...)
{
    // Formatting into a separate string keeps the present text; after a formatting error nothing
    // is appended.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
}

char* CString::GetBuffer(int minLength)
{
    // Grows the string with NULs, and GetLength counts them until ReleaseBuffer is called. The
    // pointer holds until the string is next changed.
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return m_text.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<size_t>(std::max(length, 0)));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first NUL: after GetBuffer(260) and writing "abc", the
    // length becomes 3.
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_text.c_str()));
    // This can shorten the string but not lengthen it past what GetBuffer provided.
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

bool CString::LoadString(UINT id)
{
    // Strings longer than this are not among the program's resources.
    char buffer[4096];
    int length = ::LoadStringA(AfxGetResourceHandle(), id, buffer, sizeof buffer);
    // On failure the string keeps its former text.
    if (length <= 0)
        return false;
    m_text.assign(buffer, static_cast<size_t>(length));
    return true;
}

// Compares whole contents, characters behind an embedded NUL included, whereas the operators built
// on Compare stop at the first NUL.
bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
// Through Compare, a null b equals an empty string.
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
