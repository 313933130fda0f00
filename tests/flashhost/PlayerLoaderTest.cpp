// The movie loader's two schemes and bare paths, the chunks a file is fed
// in, and a missing movie leaving the window blank.
#include "FlashHostFixture.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Opens movies through OpenURL and judges the outcome by HasMovie and the window's size, which
// becomes the movie's on success and stays 200 by 150 on failure. A table drives the schemes and
// paths, with a new host for each row so that no size carries over. The other two tests look at
// the reading: PlayerReadChunks on its own, then a movie of exactly two chunks through the whole
// path.
struct LoaderCase {
    const char* name;
    // A function and not a string, because the folder's path is known only once the test has made
    // the folder.
    std::string (*url)(const TestFolder& folder);
    bool loaded;
    SIZE size;  // the window after the load
};

// Both schemes match in any case, and a path with no scheme is opened as a file. An http address
// ends like a missing file: no movie, and the window keeps its size.
const LoaderCase kLoaderCases[] = {
    {"resource, lower case", [](const TestFolder&) { return std::string("rsc://tinyswf"); }, true, {100, 100}},
    {"resource, mixed case", [](const TestFolder&) { return std::string("Rsc://TinySwf"); }, true, {100, 100}},
    {"file scheme", [](const TestFolder& f) { return "file://" + (f / "movie.swf"); }, true, {120, 90}},
    {"file scheme in capitals", [](const TestFolder& f) { return "FILE://" + (f / "movie.swf"); }, true, {120, 90}},
    {"bare path", [](const TestFolder& f) { return f / "movie.swf"; }, true, {120, 90}},
    {"missing resource", [](const TestFolder&) { return std::string("RSC://NOSUCHSWF"); }, false, {200, 150}},
    {"missing file", [](const TestFolder& f) { return "file://" + (f / "none.swf"); }, false, {200, 150}},
    {"missing bare path", [](const TestFolder& f) { return f / "none.swf"; }, false, {200, 150}},
    {"web address", [](const TestFolder&) { return std::string("http://example.invalid/a.swf"); }, false, {200, 150}},
};

TEST(PlayerLoader, SchemesPathsAndMissingMovies)
{
    TestFolder folder;
    // 120 by 90 differs from the blank window and from the resource's 100 by 100, so the size
    // tells which movie was loaded.
    folder.WriteFile("movie.swf", AsText(FixtureMovie(120, 90)));
    for (const LoaderCase& c : kLoaderCases) {
        SCOPED_TRACE(c.name);
        CTestFlashWnd host;
        ASSERT_TRUE(host.Create());
        ASSERT_NE(host.Player(), nullptr);
        host.Player()->OpenURL(c.url(folder).c_str());
        EXPECT_EQ(host.Player()->HasMovie(), c.loaded);
        RECT window{};
        host.GetWindowRect(&window);
        EXPECT_EQ(window.right - window.left, c.size.cx);
        EXPECT_EQ(window.bottom - window.top, c.size.cy);
        // A blank window asks nothing and says nothing.
        EXPECT_TRUE(TakeFSCommands(host).empty());
        // Frame 0 is expected of a loaded movie and of a blank window alike.
        EXPECT_EQ(host.GetCurrentFrame(), 0);
        host.DestroyWindow();
    }
}

TEST(PlayerLoader, FilesAreFedInChunksOf256Bytes)
{
    TestFolder folder;
    // Sizes on both sides of the chunk limit: an empty file gives no chunk at all, 256 bytes give
    // one with no empty chunk after it, and 513 give 256, 256 and 1.
    for (size_t size : {0u, 1u, 255u, 256u, 512u, 513u}) {
        SCOPED_TRACE(size);
        folder.WriteFile("f.bin", std::string(size, 'x'));
        FILE* file = std::fopen((folder / "f.bin").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        std::vector<size_t> chunks;
        PlayerReadChunks(file, [&](const void*, size_t count) { chunks.push_back(count); });
        std::fclose(file);
        std::vector<size_t> expected(size / 256, 256);
        if (size % 256 != 0)
            expected.push_back(size % 256);
        EXPECT_EQ(chunks, expected);
    }
}

TEST(PlayerLoader, AFileOfTwoChunksIsOneMovie)
{
    // A movie padded to exactly 512 bytes with a tag nobody reads.
    std::vector<uint8_t> movie = FixtureMovie(64, 48);
    // The writer has to repeat the tags of FixtureMovie(64, 48), because the padding is worked out
    // from that movie's size: 512 less the movie, less the six header bytes of the added tag. SWF
    // uses that long header, two bytes of code and four of length, for tags of 63 bytes or more.
    CSwfFixtureWriter padded;
    padded.Shape(1, SolidRect(200, 200, 600, 600, {255, 0, 0}));
    padded.Place(1, 1);
    size_t fixed = FixtureMovie(64, 48).size() + 6;  // a long tag's header
    padded.Tag(77, std::vector<uint8_t>(512 - fixed, 0));
    padded.ShowFrame();
    padded.End();
    movie = padded.Movie(64, 48);
    // If the fixture movie's tags and the ones above drift apart, this stops the test before it
    // runs on a file that is not two full chunks.
    ASSERT_EQ(movie.size(), 512u);
    TestFolder folder;
    folder.WriteFile("m.swf", AsText(movie));
    CTestFlashWnd host;
    ASSERT_TRUE(host.Create());
    host.Player()->OpenURL((folder / "m.swf").c_str());
    EXPECT_TRUE(host.Player()->HasMovie());
    host.DestroyWindow();
}

}  // namespace
