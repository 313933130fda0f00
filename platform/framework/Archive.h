// CArchive: buffered, little-endian serialisation over a CFile, one direction
// per archive (store or load).
//
// Strings carry the classic length prefix: one byte for lengths below 255;
// 0xFF and a u16 for lengths below 0xFFFE; 0xFF, 0xFFFF and a u32 beyond. The
// u16 values 0xFFFE and 0xFFFF are never lengths.
//
// Objects written with WriteObject carry their class name and schema, so that
// ReadObject can create them by name and refuse a schema it does not know.
#pragma once

#include "framework/ArchiveException.h"
#include "framework/File.h"

#include <vector>

class CDocument;

class CArchive
{
public:
    enum Mode : UINT
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
    };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_nMode & load) != 0; }
    bool IsStoring() const { return (m_nMode & load) == 0; }
    bool IsBufferEmpty() const { return m_position == m_end; }
    CFile* GetFile() const { return m_pFile; }
    int GetBufferSize() const { return static_cast<int>(m_buffer.size()); }

    // Up to count bytes; fewer only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    // Storing: writes the buffer to the file. Loading: seeks the file back
    // over the bytes read ahead, so its position is the archive's.
    void Flush();
    // Flushes and detaches from the file (the file stays open).
    void Close();
    // Detaches without writing anything more; never throws.
    void Abort();

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(char value) { return *this << static_cast<BYTE>(value); }
    CArchive& operator<<(signed char value) { return *this << static_cast<BYTE>(value); }
    CArchive& operator<<(bool value) { return *this << static_cast<BYTE>(value ? 1 : 0); }
    CArchive& operator<<(WORD value);
    CArchive& operator<<(short value) { return *this << static_cast<WORD>(value); }
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(LONG value) { return *this << static_cast<DWORD>(value); }
    CArchive& operator<<(int value) { return *this << static_cast<DWORD>(value); }
    CArchive& operator<<(UINT value) { return *this << static_cast<DWORD>(value); }
    CArchive& operator<<(ULONGLONG value);
    CArchive& operator<<(LONGLONG value) { return *this << static_cast<ULONGLONG>(value); }
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    CArchive& operator<<(const CString& value);

    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(char& value);
    CArchive& operator>>(signed char& value);
    CArchive& operator>>(bool& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(short& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(LONG& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(UINT& value);
    CArchive& operator>>(ULONGLONG& value);
    CArchive& operator>>(LONGLONG& value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(CString& value);

    // Null, or the object's class name, schema and its own Serialize.
    void WriteObject(const CObject* object);
    // A new object of the class written, which must derive from expected
    // (nullptr accepts any); throws badClass or badSchema.
    CObject* ReadObject(const CRuntimeClass* expected);
    // The schema of the object that ReadObject is loading.
    UINT GetObjectSchema() const { return m_nObjectSchema; }

    CDocument* m_pDocument = nullptr;

private:
    // Loads the raw little-endian type and converts it to the caller's.
    template <typename Raw, typename T>
    CArchive& LoadAs(T& value)
    {
        Raw raw;
        *this >> raw;
        value = static_cast<T>(raw);
        return *this;
    }

    void WriteBytes(const BYTE* bytes, size_t count);
    void ReadExactly(BYTE* bytes, size_t count);
    void FillBuffer();
    void CheckStoring() const;
    void CheckLoading() const;
    CString FileName() const;

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    BYTE* m_data;            // the caller's buffer, or m_buffer's
    size_t m_size;
    size_t m_position = 0;   // loading: next unread byte; storing: bytes pending
    size_t m_end = 0;        // loading: end of the bytes read ahead
    UINT m_nObjectSchema = 0xFFFF;
};
