/*
 * Moves typed values between a CFile and one byte buffer. The insertion operators turn values into
 * bytes that WriteBytes gathers until the buffer is full; the extraction operators go through
 * ReadExactly and Read, which refill it from the file. Plain values carry no type marks, so
 * loading must ask for the same types in the same order as storing wrote them. The last bytes
 * reach the file only through Flush or Close, which the destructor calls unless told otherwise.
 */
#include "framework/Archive.h"

#include <algorithm>
#include <cstring>

namespace
{
// Tags of WriteObject's stream: a null object, and a class given by name.
constexpr WORD kNullTag = 0;
// ReadObject accepts this tag and the null tag; any other value is refused as badIndex.
constexpr WORD kNewClassTag = 0xFFFF;
// Class names longer than this are taken as a damaged stream.
constexpr WORD kMaxClassName = 255;

// Shifting makes the result independent of the machine's byte order: the WORD 0x1234 becomes the
// bytes 0x34, 0x12.
template <typename T>
void PutLittleEndian(BYTE* out, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<BYTE>(static_cast<unsigned long long>(value) >> (8 * i));
}

template <typename T>
T GetLittleEndian(const BYTE* in)
{
    // Each byte is widened to 64 bits before its shift, because an eight-byte value needs shifts
    // of up to 56.
    unsigned long long value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<unsigned long long>(in[i]) << (8 * i);
    return static_cast<T>(value);
}
}

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* buffer)
    : m_pFile(file), m_nMode(mode)
{
    if (buffer != nullptr) {
        ASSERT(bufferSize > 0);
        m_size = static_cast<size_t>(std::max(bufferSize, 1));
        // The caller's buffer is only borrowed: it must outlive the archive, which never frees it.
        m_data = static_cast<BYTE*>(buffer);
    } else {
        // Tiny buffers of our own only cost calls: 128 bytes at the least.
        m_size = static_cast<size_t>(std::max(bufferSize, 128));
        m_buffer.resize(m_size);
        m_data = m_buffer.data();
    }
}

CArchive::~CArchive()
{
    if (m_pFile == nullptr)
        return;
    // In this mode bytes still pending are dropped, so a storing archive must be closed explicitly
    // to keep them.
    if (m_nMode & bNoFlushOnDelete) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; callers that care call Close().
        Abort();
    }
}

UINT CArchive::Read(void* buffer, UINT count)
{
    CheckLoading();
    BYTE* out = static_cast<BYTE*>(buffer);
    size_t done = 0;
    while (done < count) {
        // The file is read only once the buffered bytes are used up, which keeps the stream in
        // order. With a 4096-byte buffer holding 100 unread bytes, a Read of 5000 copies those 100
        // and then asks the file directly for 4900.
        if (m_position == m_end) {
            // Large reads go straight to the file, past the buffer.
            if (count - done >= m_size) {
                UINT got = m_pFile->Read(out + done, static_cast<UINT>(count - done));
                done += got;
                if (got == 0)
                    break;
                continue;
            }
            FillBuffer();
            // Nothing after a refill means the end of the file; the caller learns of it from the
            // short count.
            if (m_position == m_end)
                break;
        }
        size_t n = std::min(m_end - m_position, count - done);
        std::memcpy(out + done, m_data + m_position, n);
        m_position += n;
        done += n;
    }
    return static_cast<UINT>(done);
}

void CArchive::Write(const void* buffer, UINT count)
{
    CheckStoring();
    WriteBytes(static_cast<const BYTE*>(buffer), count);
}

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsStoring()) {
        if (m_position != 0) {
            size_t pending = m_position;
            // Emptied before the write, so that if Write throws, a later flush does not send the
            // same bytes again.
            m_position = 0;
            m_pFile->Write(m_data, static_cast<UINT>(pending));
        }
    } else {
        // If 4096 bytes were read ahead and 1000 used, the file moves back by 3096.
        if (m_end != m_position)
            m_pFile->Seek(-static_cast<LONGLONG>(m_end - m_position), CFile::current);
        m_position = m_end = 0;
    }
}

void CArchive::Close()
{
    if (m_pFile == nullptr)
        return;
    if (IsStoring() && m_position != 0) {
        size_t pending = m_position;
        m_position = 0;
        CFile* file = m_pFile;
        // Detached before the write: if Write throws, the archive already counts as closed and the
        // destructor does not try again.
        m_pFile = nullptr;
        file->Write(m_data, static_cast<UINT>(pending));
        return;
    }
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_position = m_end = 0;
    m_pFile = nullptr;
}

CArchive& CArchive::operator<<(BYTE value)
{
    CheckStoring();
    WriteBytes(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    BYTE bytes[2];
    PutLittleEndian(bytes, value);
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator<<(DWORD value)
{
    BYTE bytes[4];
    PutLittleEndian(bytes, value);
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator<<(ULONGLONG value)
{
    BYTE bytes[8];
    PutLittleEndian(bytes, value);
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator<<(float value)
{
    DWORD bits;
    static_assert(sizeof bits == sizeof value);
    // The bit pattern is copied, not the value converted, so fractions and special values survive
    // unchanged.
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator<<(double value)
{
    ULONGLONG bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator<<(const CString& value)
{
    size_t length = static_cast<size_t>(value.GetLength());
    // A length of 254 takes one byte; 300 is stored as 0xFF, 0x2C, 0x01. The characters follow
    // without a terminator.
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
    }
    Write(value.GetString(), static_cast<UINT>(length));
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    ReadExactly(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(char& value)
{
    return LoadAs<BYTE>(value);
}

CArchive& CArchive::operator>>(signed char& value)
{
    return LoadAs<BYTE>(value);
}

CArchive& CArchive::operator>>(bool& value)
{
    BYTE b;
    *this >> b;
    // Any nonzero byte loads as true, although storing writes only 0 or 1.
    value = b != 0;
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    BYTE bytes[2];
    ReadExactly(bytes, sizeof bytes);
    value = GetLittleEndian<WORD>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(short& value)
{
    return LoadAs<WORD>(value);
}

CArchive& CArchive::operator>>(DWORD& value)
{
    BYTE bytes[4];
    ReadExactly(bytes, sizeof bytes);
    value = GetLittleEndian<DWORD>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(LONG& value)
{
    return LoadAs<DWORD>(value);
}

CArchive& CArchive::operator>>(int& value)
{
    return LoadAs<DWORD>(value);
}

CArchive& CArchive::operator>>(UINT& value)
{
    return LoadAs<DWORD>(value);
}

CArchive& CArchive::operator>>(ULONGLONG& value)
{
    BYTE bytes[8];
    ReadExactly(bytes, sizeof bytes);
    value = GetLittleEndian<ULONGLONG>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(LONGLONG& value)
{
    return LoadAs<ULONGLONG>(value);
}

CArchive& CArchive::operator>>(float& value)
{
    DWORD bits;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    ULONGLONG bits;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(CString& value)
{
    BYTE shortLength;
    *this >> shortLength;
    size_t length = shortLength;
    if (shortLength == 0xFF) {
        WORD wordLength;
        *this >> wordLength;
        length = wordLength;
        // This value must be refused before the length is used, since the writer switches to the
        // long form from 0xFFFE on.
        if (wordLength == 0xFFFE)
            AfxThrowArchiveException(CArchiveException::badIndex, FileName());
        if (wordLength == 0xFFFF) {
            DWORD longLength;
            *this >> longLength;
            length = longLength;
        }
    }
    // Read in pieces, so a damaged length cannot ask for gigabytes before the
    // file has shown that it holds them.
    std::string text;
    while (text.size() < length) {
        size_t piece = std::min<size_t>(length - text.size(), 1 << 16);
        size_t at = text.size();
        text.resize(at + piece);
        ReadExactly(reinterpret_cast<BYTE*>(text.data() + at), piece);
    }
    // The caller's string is replaced only after every piece has arrived, so a stream that ends
    // early leaves it as it was.
    value = CString(std::move(text));
    return *this;
}

void CArchive::WriteObject(const CObject* object)
{
    if (object == nullptr) {
        *this << kNullTag;
        return;
    }
    const CRuntimeClass* runtimeClass = object->GetRuntimeClass();
    // The class is checked before the tag goes out, so a refused object leaves nothing of itself
    // in the stream.
    if (runtimeClass->m_wSchema == 0xFFFF)
        AfxThrowArchiveException(CArchiveException::badClass, FileName());
    CString name = runtimeClass->m_lpszClassName;
    *this << kNewClassTag << static_cast<WORD>(runtimeClass->m_wSchema) << static_cast<WORD>(name.GetLength());
    Write(name.GetString(), static_cast<UINT>(name.GetLength()));
    // Serialize is not const because the same method also loads; the cast lets a const object be
    // stored.
    const_cast<CObject*>(object)->Serialize(*this);
}

// Reads what WriteObject wrote, in the same order: tag, schema, name length, name, then the
// object's own data. The caller owns the object returned.
CObject* CArchive::ReadObject(const CRuntimeClass* expected)
{
    WORD tag;
    *this >> tag;
    if (tag == kNullTag)
        return nullptr;
    if (tag != kNewClassTag)
        AfxThrowArchiveException(CArchiveException::badIndex, FileName());
    WORD schema, nameLength;
    *this >> schema >> nameLength;
    if (nameLength == 0 || nameLength > kMaxClassName)
        AfxThrowArchiveException(CArchiveException::badClass, FileName());
    std::string name(nameLength, '\0');
    ReadExactly(reinterpret_cast<BYTE*>(name.data()), nameLength);

    // Class and schema are checked before anything is created, so a stream cannot cause an object
    // of an unexpected class to be built.
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name.c_str());
    if (runtimeClass == nullptr || (expected != nullptr && !runtimeClass->IsDerivedFrom(expected)))
        AfxThrowArchiveException(CArchiveException::badClass, FileName());
    if (schema != runtimeClass->m_wSchema)
        AfxThrowArchiveException(CArchiveException::badSchema, FileName());
    CObject* object = runtimeClass->CreateObject();
    if (object == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass, FileName());
    // Serialize may call ReadObject for an object it contains. Restoring the outer schema
    // afterwards, also on an exception, keeps GetObjectSchema right for the rest of the outer
    // object.
    UINT outerSchema = m_nObjectSchema;
    m_nObjectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        m_nObjectSchema = outerSchema;
        delete object;
        throw;
    }
    m_nObjectSchema = outerSchema;
    return object;
}

void CArchive::WriteBytes(const BYTE* bytes, size_t count)
{
    while (count != 0) {
        // A full buffer is written only when more bytes come. With 4090 of 4096 bytes pending, ten
        // new bytes are split: six fill the buffer, it goes to the file, and four start the next
        // one.
        if (m_position == m_size) {
            size_t pending = m_position;
            m_position = 0;
            m_pFile->Write(m_data, static_cast<UINT>(pending));
        }
        size_t n = std::min(count, m_size - m_position);
        std::memcpy(m_data + m_position, bytes, n);
        m_position += n;
        bytes += n;
        count -= n;
    }
}

// Turns a short read into an endOfFile exception. The bytes that did arrive are consumed all the
// same.
void CArchive::ReadExactly(BYTE* bytes, size_t count)
{
    if (Read(bytes, static_cast<UINT>(count)) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile, FileName());
}

void CArchive::FillBuffer()
{
    // Both marks are cleared first, so if Read throws, the archive looks empty instead of offering
    // old bytes again.
    m_position = 0;
    m_end = 0;
    m_end = m_pFile->Read(m_data, static_cast<UINT>(m_size));
}

void CArchive::CheckStoring() const
{
    // After Close or Abort there is no file left to name, so this exception carries no file name.
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, FileName());
}

void CArchive::CheckLoading() const
{
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, FileName());
}

CString CArchive::FileName() const
{
    return m_pFile != nullptr ? m_pFile->GetFilePath() : CString();
}
