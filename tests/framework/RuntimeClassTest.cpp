/*
 * Tests runtime class information and the object storage built on it. Classes registered by macros
 * are looked up by name, created and compared along their base chain. StoreShape writes an object
 * through an archive into a byte string and LoadShape rebuilds one from it, so tests can alter
 * single bytes and see through LoadCause which error the archive reports.
 */
#include "framework/framework.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CShapeRecord : public CObject
{
    DECLARE_SERIAL(CShapeRecord)
public:
    // Both branches must handle the same fields in the same order, since the stream holds no field
    // names. CSquareRecord inherits this and adds nothing of its own.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_sides << m_name;
        else
            ar >> m_sides >> m_name;
    }
    int m_sides = 0;
    CString m_name;
};
// The 3 is the schema number stored with each object; loading refuses data that carries a
// different one.
IMPLEMENT_SERIAL(CShapeRecord, CObject, 3)

class CSquareRecord : public CShapeRecord
{
    DECLARE_SERIAL(CSquareRecord)
};
IMPLEMENT_SERIAL(CSquareRecord, CShapeRecord, 3)

class CPlainObject : public CObject
{
    DECLARE_DYNAMIC(CPlainObject)
};
// Gives the class a name and a base chain, but no creation by name and no serialization.
IMPLEMENT_DYNAMIC(CPlainObject, CObject)

TEST(RuntimeClass, KindsFollowTheBaseChain)
{
    CSquareRecord square;
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CSquareRecord)));
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CShapeRecord)));
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(square.IsKindOf(RUNTIME_CLASS(CPlainObject)));
    EXPECT_STREQ(square.GetRuntimeClass()->m_lpszClassName, "CSquareRecord");
    EXPECT_TRUE(square.IsSerializable());
    EXPECT_FALSE(CPlainObject().IsSerializable());

    CFileException fileError;
    EXPECT_TRUE(fileError.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_FALSE(fileError.IsKindOf(RUNTIME_CLASS(CArchiveException)));
}

TEST(RuntimeClass, CreatesByName)
{
    // The created object belongs to the caller.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CSquareRecord"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSquareRecord)));

    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    // Known by name, but not creatable.
    EXPECT_EQ(CRuntimeClass::FromName("CPlainObject"), RUNTIME_CLASS(CPlainObject));
    EXPECT_EQ(CRuntimeClass::CreateObject("CPlainObject"), nullptr);
}

std::string StoreShape(const CObject* object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
        // Closing flushes the archive's buffer into the memory file; before that, its length and
        // content may be incomplete.
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // Writing left the position at the end, so reading must start over.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The caller owns the returned object, which may be null. A null expected class accepts whatever
// class the data names.
CObject* LoadShape(const std::string& bytes, const CRuntimeClass* expected)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return ar.ReadObject(expected);
}

// Turns an archive exception into its cause and a successful load into none. Deleting a null
// result is harmless.
int LoadCause(const std::string& bytes, const CRuntimeClass* expected)
{
    try {
        delete LoadShape(bytes, expected);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

TEST(RuntimeClass, ObjectsReloadByClassNameAndSchema)
{
    CSquareRecord square;
    square.m_sides = 4;
    square.m_name = "square";
    std::string bytes = StoreShape(&square);

    // Asking for the base class accepts a derived object, and the object built is of the stored
    // class, not the requested one.
    std::unique_ptr<CObject> loaded(LoadShape(bytes, RUNTIME_CLASS(CShapeRecord)));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CSquareRecord)));
    auto* shape = static_cast<CSquareRecord*>(loaded.get());
    EXPECT_EQ(shape->m_sides, 4);
    EXPECT_EQ(shape->m_name, "square");

    // A null pointer can be stored too and loads as null.
    EXPECT_EQ(LoadShape(StoreShape(nullptr), nullptr), nullptr);
}

TEST(RuntimeClass, ReadObjectRefusesWhatItCannotLoad)
{
    CShapeRecord shape;
    std::string bytes = StoreShape(&shape);
    // Tag u16, schema u16, name length u16, name.
    ASSERT_EQ(bytes.substr(6, 12), "CShapeRecord");

    std::string newer = bytes;
    // Offset 2 is the low byte of the schema, which changes from 3 to 4.
    newer[2] = 4;
    EXPECT_EQ(LoadCause(newer, nullptr), CArchiveException::badSchema);

    std::string unknown = bytes;
    // Turns the name into "XShapeRecord", which no class registered.
    unknown[6] = 'X';
    EXPECT_EQ(LoadCause(unknown, nullptr), CArchiveException::badClass);

    // The reverse of loading through a base: a plain shape is not a square, so it is refused.
    EXPECT_EQ(LoadCause(bytes, RUNTIME_CLASS(CSquareRecord)), CArchiveException::badClass);
    // One byte short, the data ends before the last field is complete.
    EXPECT_EQ(LoadCause(bytes.substr(0, bytes.size() - 1), nullptr), CArchiveException::endOfFile);
    // The unaltered bytes load, so the failures above come from the edits alone.
    EXPECT_EQ(LoadCause(bytes, nullptr), CArchiveException::none);
}
}
