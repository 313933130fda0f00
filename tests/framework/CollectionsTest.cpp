/*
 * Checks that the list and array collections keep contents, order and links consistent through
 * inserts, removals and growth. The list test stores small integers as pointer values and reads
 * them back from both ends, so a link broken in one direction shows up as a mismatch. The object
 * list is checked for leaving its elements alone when it is destroyed. The array test concentrates
 * on indexes at and past the current end.
 */
#include "framework/framework.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// GetNext returns the element at pos and moves pos on, so the loop has no step of its own and ends
// when pos turns null.
std::vector<int> Values(const CPtrList& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<int>(reinterpret_cast<INT_PTR>(list.GetNext(pos))));
    return out;
}

// Follows the backward links, which the forward walk does not exercise.
std::vector<int> ValuesBackwards(const CPtrList& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        out.push_back(static_cast<int>(reinterpret_cast<INT_PTR>(list.GetPrev(pos))));
    return out;
}

// The result is just a number in pointer form: compare it or cast it back, but do not dereference
// it.
void* P(INT_PTR n) { return reinterpret_cast<void*>(n); }

TEST(PtrList, InsertAndRemoveKeepLinksBothWays)
{
    CPtrList list;
    POSITION two = list.AddTail(P(2));
    list.AddHead(P(1));
    list.AddTail(P(4));
    list.InsertAfter(two, P(3));
    list.InsertBefore(list.GetHeadPosition(), P(0));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ValuesBackwards(list), (std::vector<int>{4, 3, 2, 1, 0}));

    // This position was taken before the later inserts and must still name the node holding 2.
    // With both ends removed as well, 1 and 3 are left.
    list.RemoveAt(two);
    EXPECT_EQ(list.RemoveHead(), P(0));
    EXPECT_EQ(list.RemoveTail(), P(4));
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(ValuesBackwards(list), (std::vector<int>{3, 1}));
    EXPECT_EQ(list.GetCount(), 2);

    EXPECT_EQ(list.GetAt(list.Find(P(3))), P(3));
    EXPECT_EQ(list.Find(P(9)), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(1)), P(3));
    EXPECT_EQ(list.FindIndex(2), nullptr);

    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    // A single element must be both head and tail, which fails if emptying the list left a stale
    // end behind.
    list.AddTail(P(7));
    EXPECT_EQ(list.GetHead(), list.GetTail());
}

TEST(ObList, HoldsObjectsItDoesNotOwn)
{
    // Declared outside the inner block so that both objects outlive the list that points to them.
    CFileException a, b;
    {
        CObList list;
        list.AddTail(&a);
        list.AddTail(&b);
        EXPECT_EQ(list.GetHead(), &a);
        EXPECT_EQ(list.GetTail(), &b);
    }
    EXPECT_TRUE(a.IsKindOf(RUNTIME_CLASS(CFileException)));
}

TEST(Arrays, GrowInsertAndRemove)
{
    CDWordArray numbers;
    numbers.Add(10);
    numbers.Add(30);
    numbers.InsertAt(1, 20);
    numbers.InsertAt(5, 60);   // past the end: grows with zeros first
    EXPECT_EQ(numbers.GetSize(), 6);
    EXPECT_EQ(numbers[1], 20u);
    EXPECT_EQ(numbers[3], 0u);
    EXPECT_EQ(numbers[5], 60u);
    // Takes out the two filler zeros at 3 and 4, leaving 10, 20, 30, 60.
    numbers.RemoveAt(3, 2);
    EXPECT_EQ(numbers.GetSize(), 4);
    EXPECT_EQ(numbers.GetUpperBound(), 3);
    numbers.SetAtGrow(6, 70);
    EXPECT_EQ(numbers.GetSize(), 7);

    CStringArray names;
    names.Add("b");
    names.InsertAt(0, "a");
    CStringArray more;
    more.Add("c");
    // Append returns the index of the first element it added, which is the old size.
    EXPECT_EQ(names.Append(more), 2);
    EXPECT_EQ(names[2], "c");

    CPtrArray pointers;
    pointers.SetSize(3);
    EXPECT_EQ(pointers[2], nullptr);
    pointers.RemoveAll();
    EXPECT_TRUE(pointers.IsEmpty());
}
}
