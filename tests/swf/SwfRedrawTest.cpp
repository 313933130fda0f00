// The build's movies drawn step by step as dirty areas only end up with
// the same pixels as a full redraw after every step: the control panel's
// opening and a roll-over of its buttons, and the splash over a background
// image. Skipped unless QMX_SWF_MOVIES names the folder of movies.
#include "SwfStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string MovieFile(const std::string& name)
{
    const char* folder = std::getenv("QMX_SWF_MOVIES");
    if (folder == nullptr)
        return {};
    std::ifstream in(std::string(folder) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Buffer {
    int width, height;
    std::vector<uint32_t> pixels;
    Buffer(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    RasterTarget Target() { return {pixels.data(), width, height, width, {0, 0, width, height}}; }
};

// Plays the steps on two stages of one movie, one drawn in full and one by
// its dirty areas over a buffer that starts as a marker colour, and
// compares them after each step.
void ExpectDirtyMatchesFull(const std::string& bytes, int width, int height, bool noBackground,
                            const std::vector<std::function<void(CSwfStage&)>>& steps)
{
    Buffer image(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[size_t(y) * width + x] = ((x / 8 + y / 8) % 2) != 0 ? 0xFFFF00FF : 0xFF00FFFF;
    RasterTarget background = image.Target();
    CSwfStage full, dirty;
    for (CSwfStage* stage : {&full, &dirty}) {
        if (noBackground)
            stage->SetBackgroundColor(kSwfNoBackground, 2);
        ASSERT_EQ(stage->Load(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), SwfParseResult::Ok);
        stage->SetLooping(false);
        stage->SetPlayerRect({0, 0, width, height});
    }
    Buffer a(width, height, 0xFF123456), b(width, height, 0xFF123456);
    RasterTarget fullTarget = a.Target(), dirtyTarget = b.Target();
    for (size_t i = 0; i <= steps.size(); ++i) {
        if (i > 0) {
            steps[i - 1](full);
            steps[i - 1](dirty);
        }
        full.Draw(fullTarget, fullTarget.clip, &background);
        dirty.DrawDirty(dirtyTarget, &background);
        size_t differ = 0, first = 0;
        for (size_t p = 0; p < a.pixels.size(); ++p)
            if ((a.pixels[p] & 0xFFFFFF) != (b.pixels[p] & 0xFFFFFF) && differ++ == 0)
                first = p;
        EXPECT_EQ(differ, 0u) << "step " << i << ": first at " << first % width << "," << first / width;
    }
}

TEST(SwfDirtyRedraw, ControlPanelRollOverMatchesFullRedraw)
{
    std::string bytes = MovieFile("CONTROLSWF.swf"), manifest = MovieFile("CONTROLSWF.json");
    if (bytes.empty())
        GTEST_SKIP() << "QMX_SWF_MOVIES names no folder of generated movies";
    std::vector<std::function<void(CSwfStage&)>> steps(12, [](CSwfStage& s) { s.FrameAdvance(); });
    std::regex centre("\"centre\": \\[\\s*(\\d+),\\s*(\\d+)\\s*\\]");
    for (std::sregex_iterator it(manifest.begin(), manifest.end(), centre), end; it != end; ++it) {
        int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]);
        steps.push_back([x, y](CSwfStage& s) { s.MouseMove(x, y, false); });
        steps.push_back([x, y](CSwfStage& s) { s.MouseDown(x, y); });
        steps.push_back([](CSwfStage& s) { s.MouseMove(2, 2, true); });
        steps.push_back([](CSwfStage& s) { s.MouseUp(2, 2); });
    }
    EXPECT_EQ(steps.size(), 12u + 4 * 21);  // every one of the 21 buttons
    ExpectDirtyMatchesFull(bytes, 550, 342, false, steps);
}

TEST(SwfDirtyRedraw, SplashOverAnImageMatchesFullRedraw)
{
    std::string bytes = MovieFile("SPLASHSWF.swf");
    if (bytes.empty())
        GTEST_SKIP() << "QMX_SWF_MOVIES names no folder of generated movies";
    ExpectDirtyMatchesFull(bytes, 398, 286, true,
                           std::vector<std::function<void(CSwfStage&)>>(50, [](CSwfStage& s) { s.FrameAdvance(); }));
}

}  // namespace
