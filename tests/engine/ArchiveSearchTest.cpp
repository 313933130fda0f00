#include "engine/archive/ArchiveSearch.h"
#include "zipformat/ZipRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The file's last bytes, as the reader hands them to a search.
std::optional<uint64_t> Search(ArchiveSearch search, const std::vector<uint8_t>& file)
{
    uint64_t tail = SearchTailLength(search, file.size());
    const uint8_t* p = file.data() + (file.size() - tail);
    return search == ArchiveSearch::Trailer ? FindKeenpackTrailer(p, tail, file.size())
                                            : FindEndRecord(p, tail, file.size());
}

std::vector<uint8_t> WithTrailerAt(size_t before, size_t after)
{
    std::vector<uint8_t> file(before, 0x55);
    uint8_t t[kKeenpackTrailerSize];
    EncodeKeenpackTrailer(KeenpackTrailer{}, t);
    file.insert(file.end(), t, t + sizeof t);
    file.insert(file.end(), after, 0x55);
    return file;
}

std::vector<uint8_t> WithEndRecord(size_t before, uint16_t commentLength, size_t commentBytes)
{
    std::vector<uint8_t> file(before, 0x33);
    uint8_t e[kEndRecordSize];
    EndRecord end;
    end.commentLength = commentLength;
    EncodeEndRecord(end, e);
    file.insert(file.end(), e, e + sizeof e);
    file.insert(file.end(), commentBytes, 'c');
    return file;
}

} // namespace

TEST(ArchiveSearch, TrailerCandidatesStepBackBy800)
{
    struct Case
    {
        size_t before;
        size_t after;
        bool found;
    };
    const Case cases[] = {
        {1000, 0, true},
        {1000, 800, true},
        {1000, 100, false},          // between candidates
        {0, 0, true},                // the file is the trailer
        {0, 800, true},              // clamped candidate at 0 is L-880 here
        {50000, 800 * 49, true},     // the last candidate within 40,000 bytes
        {50000, 800 * 50, false},    // beyond it
    };
    for (const Case& c : cases)
    {
        auto file = WithTrailerAt(c.before, c.after);
        auto at = Search(ArchiveSearch::Trailer, file);
        EXPECT_EQ(at.has_value(), c.found) << c.before << " " << c.after;
        if (at)
        {
            EXPECT_EQ(*at, c.before);
        }
    }
    // A short file with the signature at its start is no trailer.
    std::vector<uint8_t> tiny = {0x51, 0x58, 0x02, 0x01, 0, 0};
    EXPECT_FALSE(Search(ArchiveSearch::Trailer, tiny).has_value());
}

TEST(ArchiveSearch, EndRecordReachesTheLongestComment)
{
    struct Case
    {
        size_t before;
        uint16_t commentLength;
        size_t commentBytes;
        bool found;
    };
    const Case cases[] = {
        {100, 0, 0, true},
        {0, 0, 0, true},
        {70000, 65535, 65535, true},      // the longest comment
        {70000, 65535, 65536, false},     // a byte further back than any record can lie
        {70000, 40000, 40000, true},
    };
    for (const Case& c : cases)
    {
        auto file = WithEndRecord(c.before, c.commentLength, c.commentBytes);
        auto at = Search(ArchiveSearch::EndRecord, file);
        EXPECT_EQ(at.has_value(), c.found) << c.before << " " << c.commentBytes;
        if (at)
        {
            EXPECT_EQ(*at, c.before);
        }
    }
    EXPECT_FALSE(Search(ArchiveSearch::EndRecord, std::vector<uint8_t>(21, 0)).has_value());
    EXPECT_FALSE(Search(ArchiveSearch::EndRecord, std::vector<uint8_t>(5000, 0)).has_value());
}

TEST(ArchiveSearch, SignatureInsideTheCommentIsPassedOver)
{
    // The comment holds a record-like signature whose comment length would
    // run past the end of the file.
    auto file = WithEndRecord(300, 200, 0);
    std::vector<uint8_t> comment(200, 'c');
    uint8_t fake[kEndRecordSize];
    EndRecord e;
    e.commentLength = 5000;
    EncodeEndRecord(e, fake);
    std::copy(fake, fake + sizeof fake, comment.begin() + 100);
    file.insert(file.end(), comment.begin(), comment.end());
    EXPECT_EQ(Search(ArchiveSearch::EndRecord, file), std::optional<uint64_t>(300));

    // When no hit fits, the nearest to the end is taken.
    auto broken = WithEndRecord(300, 900, 10);
    EXPECT_EQ(Search(ArchiveSearch::EndRecord, broken), std::optional<uint64_t>(300));
}
