#include "engine/archive/KeenpackBlock.h"

#include <cstring>

namespace {

// Emits the list ends that separate entries of the given depths. open counts
// the lists begun and not yet ended (the top list is always begun).
template <class Entry, class WriteEntry>
bool AppendTree(const std::vector<Entry>& entries, std::vector<uint8_t>& out, WriteEntry writeEntry)
{
    int open = 1;
    for (const Entry& e : entries)
    {
        if (e.depth < 0 || e.depth + 1 > open)
            return false;
        for (; open > e.depth + 1; --open)
            out.push_back(0);
        if (!writeEntry(e))
            return false;
        open = e.depth + 2;
    }
    for (; open > 0; --open)
        out.push_back(0);
    return true;
}

// A folder name cannot be empty (an empty name is a list end); a record's
// name is counted by its body, so it may be.
bool AppendName(const std::string& name, bool mayBeEmpty, std::vector<uint8_t>& out)
{
    if ((name.empty() && !mayBeEmpty) || name.size() + 1 > kMaxKeenpackName || name.find('\0') != std::string::npos)
        return false;
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    return true;
}

// The NUL-terminated name at in, at most kMaxKeenpackName bytes with its NUL.
bool ReadName(const uint8_t* in, size_t available, std::string& name, size_t& length)
{
    size_t limit = available < kMaxKeenpackName ? available : kMaxKeenpackName;
    const void* nul = std::memchr(in, 0, limit);
    if (nul == nullptr)
        return false;
    length = static_cast<const uint8_t*>(nul) - in;
    name.assign(reinterpret_cast<const char*>(in), length);
    return true;
}

enum class Parsed
{
    entry,
    listEnd,
    bad,
};

// Reads nested lists: parseEntry reads one entry or list end at p (left
// bytes, at least one) of the given depth and sets the bytes it took.
template <class ParseEntry>
bool ParseTree(const uint8_t* in, size_t available, size_t& used, ParseEntry parseEntry)
{
    size_t pos = 0;
    int open = 1;
    while (open > 0)
    {
        if (pos >= available)
            return false;
        size_t taken = 0;
        Parsed parsed = parseEntry(in + pos, available - pos, open - 1, taken);
        if (parsed == Parsed::bad)
            return false;
        pos += taken;
        open += parsed == Parsed::entry ? 1 : -1;
    }
    used = pos;
    return true;
}

} // namespace

bool AppendFolderList(const std::vector<KeenpackFolderEntry>& folders, std::vector<uint8_t>& out)
{
    return AppendTree(folders, out, [&](const KeenpackFolderEntry& f) { return AppendName(f.name, false, out); });
}

bool AppendSourceList(const std::vector<KeenpackSourceEntry>& records, std::vector<uint8_t>& out)
{
    return AppendTree(records, out, [&](const KeenpackSourceEntry& r) {
        KeenpackSourceBody body = r.body;
        body.nameLength = static_cast<uint32_t>(r.name.size() + 1);
        uint8_t bytes[kKeenpackSourceBodySize];
        EncodeKeenpackSourceBody(body, bytes);
        out.insert(out.end(), bytes, bytes + sizeof bytes);
        return AppendName(r.name, true, out);
    });
}

bool ParseFolderList(const uint8_t* in, size_t available, std::vector<KeenpackFolderEntry>& folders,
                     size_t& used)
{
    return ParseTree(in, available, used, [&](const uint8_t* p, size_t left, int depth, size_t& taken) {
        if (p[0] == 0)
        {
            taken = 1;
            return Parsed::listEnd;
        }
        KeenpackFolderEntry entry;
        size_t length = 0;
        if (!ReadName(p, left, entry.name, length))
            return Parsed::bad;
        taken = length + 1;
        entry.depth = depth;
        folders.push_back(std::move(entry));
        return Parsed::entry;
    });
}

bool ParseSourceList(const uint8_t* in, size_t available, std::vector<KeenpackSourceEntry>& records,
                     size_t& used)
{
    return ParseTree(in, available, used, [&](const uint8_t* p, size_t left, int depth, size_t& taken) {
        KeenpackSourceEntry entry;
        if (!DecodeKeenpackSourceBody(p, left, entry.body))
        {
            // Any first byte but 1 ends a list; the byte is taken.
            taken = 1;
            return p[0] == 1 ? Parsed::bad : Parsed::listEnd;
        }
        uint32_t nameLength = entry.body.nameLength;
        left -= kKeenpackSourceBodySize;
        p += kKeenpackSourceBodySize;
        size_t length = 0;
        if (nameLength == 0 || nameLength > kMaxKeenpackName || nameLength > left ||
            !ReadName(p, nameLength, entry.name, length) || length + 1 != nameLength)
            return Parsed::bad;
        taken = kKeenpackSourceBodySize + nameLength;
        entry.depth = depth;
        records.push_back(std::move(entry));
        return Parsed::entry;
    });
}

bool KeenpackTrailerAgrees(const KeenpackTrailer& t, uint64_t trailerOffset)
{
    // Two list ends at least between the block's signature and the trailer.
    uint64_t blockEnd = static_cast<uint64_t>(t.blockOffset) + t.keenpackLength;
    if (t.keenpackLength < 4 + 2 + kKeenpackTrailerSize || blockEnd != trailerOffset + kKeenpackTrailerSize)
        return false;
    if (static_cast<uint64_t>(t.userCommentLength) + t.keenpackLength != t.end.commentLength)
        return false;
    if (static_cast<uint64_t>(t.endRecordOffset) + kEndRecordSize != t.userCommentOffset ||
        static_cast<uint64_t>(t.userCommentOffset) + t.userCommentLength != t.blockOffset)
        return false;
    return t.sourceRecordOffset > static_cast<uint64_t>(t.blockOffset) + 4 && t.sourceRecordOffset < trailerOffset;
}

bool KeenpackFoldersValid(const std::vector<KeenpackFolderEntry>& folders)
{
    for (const KeenpackFolderEntry& f : folders) {
        const std::string& n = f.name;
        if (f.depth > kMaxKeenpackDepth || n.empty() || n == "." || n == ".." ||
            n.find_first_of("\\/") != std::string::npos)
            return false;
        size_t colon = n.find(':');
        if (colon == std::string::npos)
            continue;
        bool letter = (n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= 'a' && n[0] <= 'z');
        if (colon != 1 || n.size() != 2 || !letter)
            return false;
    }
    return true;
}
