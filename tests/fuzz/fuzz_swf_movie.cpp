// The SWF engine's stage over any bytes: parse, play, click, key, draw.
//
// Properties: the same bytes give the same result and the same dictionary
// twice; a movie that loads stays within the frame limit; every dirty
// area lies inside the player's rectangle; drawing touches only the buffer
// (the sanitizer checks every write); and a refused movie leaves the stage
// empty.
#include "FuzzCheck.h"

#include "swf/SwfStage.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 64, kHeight = 48;

bool Within(const RasterRect& r)
{
    return r.left >= 0 && r.top >= 0 && r.right <= kWidth && r.bottom <= kHeight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSwfStage stage;
    SwfParseResult result = stage.Load(data, size);
    CSwfStage again;
    FUZZ_CHECK(again.Load(data, size) == result);
    if (result != SwfParseResult::Ok) {
        FUZZ_CHECK(!stage.HasMovie());
        return 0;
    }
    FUZZ_CHECK(stage.Movie()->characters.size() == again.Movie()->characters.size());
    FUZZ_CHECK(stage.Movie()->root.frames.size() <= kMaxSwfFrames);
    stage.SetPlayerRect({0, 0, kWidth, kHeight});
    std::vector<uint32_t> pixels(kWidth * kHeight);
    RasterTarget target{pixels.data(), kWidth, kHeight, kWidth, {0, 0, kWidth, kHeight}};
    for (int step = 0; step < 4; ++step) {
        stage.FrameAdvance();
        int x = (step * 17) % kWidth, y = (step * 11) % kHeight;
        stage.MouseMove(x, y, false);
        stage.MouseDown(x, y);
        stage.MouseMove(y, x, true);
        stage.MouseUp(y, x);
        stage.Key(step == 0 ? 96 : step * 5, 0);
        for (const RasterRect& area : stage.DirtyAreas())
            FUZZ_CHECK(Within(area));
        stage.DrawDirty(target, nullptr);
        stage.SetScaleMode(step * 0x31);
    }
    stage.GotoLabel("Idle");
    stage.TakeRequests();
    return 0;
}
