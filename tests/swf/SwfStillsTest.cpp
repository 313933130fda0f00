// Stills of the build's movies, drawn through the stage into 32-bit
// buffers and kept as 24-bit .bmp files in the folder QMX_SWF_STILLS names
// (tests/swf/stills.py turns them into PNG pictures in build/artifacts).
// Skipped unless both that folder and QMX_SWF_MOVIES are named.
#include "SwfStage.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Saves 0x??RRGGBB pixels, top row first, as a 24-bit bottom-up .bmp.
bool SaveStill(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path)
{
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> rows(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows.data() + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[size_t(y) * width + x];
            row[3 * x] = uint8_t(pixel), row[3 * x + 1] = uint8_t(pixel >> 8), row[3 * x + 2] = uint8_t(pixel >> 16);
        }
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    return WriteBitmapFile(path.c_str(), header, rows.data());
}

// A checkered image of two marker colours, to show where the movie leaves
// the background unfilled.
std::vector<uint32_t> Checkers(int width, int height)
{
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = ((x / 8 + y / 8) % 2) != 0 ? 0xFFFF00FF : 0xFF00FFFF;
    return pixels;
}

struct Still {
    const char* name;   // the picture's file name, without .bmp
    const char* movie;  // the file in QMX_SWF_MOVIES
    int width, height;
    std::function<void(CSwfStage&)> drive;
    bool overMarker = false;  // background 0 at level 2 over the checkers
};

void Advance(CSwfStage& stage, int frames)
{
    for (int i = 0; i < frames; ++i)
        stage.FrameAdvance();
}

// A help page: its label's frame played through its short animation.
std::function<void(CSwfStage&)> Topic(const char* label)
{
    return [label](CSwfStage& stage) {
        ASSERT_TRUE(stage.GotoLabel(label)) << label;
        stage.Play();
        Advance(stage, 8);
    };
}

const Still kStills[] = {
    {"swf-control-rest", "CONTROLSWF.swf", 550, 342, [](CSwfStage& s) { Advance(s, 12); }},
    {"swf-control-over", "CONTROLSWF.swf", 550, 342,
     [](CSwfStage& s) {
         Advance(s, 12);
         s.MouseMove(108, 83, false);  // over COM:Zip
     }},
    {"swf-control-down", "CONTROLSWF.swf", 550, 342,
     [](CSwfStage& s) {
         Advance(s, 12);
         s.MouseMove(108, 115, false);  // pressed on COM:UnZip
         s.MouseDown(108, 115);
     }},
    {"swf-help-start", "HELPSWF.swf", 80, 480, [](CSwfStage& s) { Advance(s, 2); }},
    {"swf-help-enabled", "HELPSWF.swf", 80, 480,
     [](CSwfStage& s) {
         for (const char* label : {"SlideButton:SlideIn", "PButton:ENABLED", "NButton:ENABLED"})
             ASSERT_TRUE(s.GotoLabel(label)) << label;
         Advance(s, 2);
     }},
    {"swf-splash-44", "SPLASHSWF.swf", 398, 286, [](CSwfStage& s) { Advance(s, 60); }, true},
    {"swf-qmxhelp-contents", "QMXHELP.SWF", 400, 480, Topic("Contents")},
    {"swf-qmxhelp-topic", "QMXHELP.SWF", 400, 480, Topic("Zip Step 1")},
};

TEST(SwfStills, BuildMovies)
{
    const std::string movies = Env("QMX_SWF_MOVIES"), stills = Env("QMX_SWF_STILLS");
    if (movies.empty() || stills.empty())
        GTEST_SKIP() << "QMX_SWF_MOVIES and QMX_SWF_STILLS name no folders";
    for (const Still& still : kStills) {
        SCOPED_TRACE(still.name);
        std::vector<uint8_t> bytes = ReadBytes(movies + "/" + still.movie);
        CSwfStage stage;
        if (still.overMarker)
            stage.SetBackgroundColor(kSwfNoBackground, 2);
        ASSERT_EQ(stage.Load(bytes.data(), bytes.size()), SwfParseResult::Ok);
        stage.SetLooping(false);
        stage.SetPlayerRect({0, 0, still.width, still.height});
        still.drive(stage);
        std::vector<uint32_t> image = Checkers(still.width, still.height);
        RasterTarget background{image.data(), still.width, still.height, still.width,
                                {0, 0, still.width, still.height}};
        std::vector<uint32_t> pixels(size_t(still.width) * still.height, 0xFF808080);
        RasterTarget target{pixels.data(), still.width, still.height, still.width,
                            {0, 0, still.width, still.height}};
        stage.Draw(target, target.clip, &background);
        if (still.overMarker) {  // the image shows where no shape is
            for (auto [x, y] : {std::pair{2, 2}, {still.width - 3, still.height - 3}, {still.width / 2, 260}})
                EXPECT_EQ(pixels[size_t(y) * still.width + x], image[size_t(y) * still.width + x]) << x << "," << y;
        }
        EXPECT_TRUE(SaveStill(pixels, still.width, still.height, stills + "/" + still.name + ".bmp"));
    }
}

}  // namespace
