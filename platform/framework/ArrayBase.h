// The growable array behind CPtrArray, CDWordArray and CStringArray.
#pragma once

#include "framework/Defs.h"

#include <vector>

// Offers a std::vector through signed indexes and the classic array calls. Element access goes
// through at(), so a bad index throws std::out_of_range; a negative one becomes a huge size_t and
// fails the same way. References and GetData pointers can go stale whenever the array grows.
template <typename T>
class ArrayBase
{
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    // This is -1 for an empty array, so a loop up to and including it runs zero times.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    // The growth step is left to the vector.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) { m_items.resize(static_cast<size_t>(newSize)); }
    void FreeExtra() { m_items.shrink_to_fit(); }
    void RemoveAll() { m_items.clear(); }

    const T& GetAt(INT_PTR index) const { return m_items.at(static_cast<size_t>(index)); }
    void SetAt(INT_PTR index, const T& value) { m_items.at(static_cast<size_t>(index)) = value; }
    T& ElementAt(INT_PTR index) { return m_items.at(static_cast<size_t>(index)); }
    T& operator[](INT_PTR index) { return ElementAt(index); }
    const T& operator[](INT_PTR index) const { return GetAt(index); }
    T* GetData() { return m_items.data(); }
    const T* GetData() const { return m_items.data(); }

    void SetAtGrow(INT_PTR index, const T& value)
    {
        // Setting index 5 in an array of two makes the size 6; elements 2 to 4 get T's default
        // value.
        if (index >= GetSize())
            SetSize(index + 1);
        SetAt(index, value);
    }

    INT_PTR Add(const T& value)
    {
        m_items.push_back(value);
        return GetUpperBound();
    }

    INT_PTR Append(const ArrayBase& other)
    {
        // The old size is the index of the first element appended.
        INT_PTR first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }

    void Copy(const ArrayBase& other) { m_items = other.m_items; }

    // Inserting past the end grows the array first.
    void InsertAt(INT_PTR index, const T& value, INT_PTR count = 1)
    {
        // Inserting one element at index 5 of an array of two first grows it to five, then makes
        // it six.
        if (index > GetSize())
            SetSize(index);
        m_items.insert(m_items.begin() + index, static_cast<size_t>(count), value);
    }

    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        ASSERT(index >= 0 && count >= 0 && index + count <= GetSize());
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

private:
    std::vector<T> m_items;
};
