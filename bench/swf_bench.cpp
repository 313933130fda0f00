// The SWF engine playing the build's own movies at their sizes: the control
// panel's timeline from its start to its stop, then a roll-over of every
// button in its manifest (the mouse to the button's centre, then away), and
// the splash's 45 frames over a background image. Each step is drawn in
// full and, in a second pass, as its dirty areas only; stepping the movie
// is timed with the drawing, as a player pays for both.
//
// tools/wine build/bench/swf_bench.exe [SECONDS [MOVIES]]
// prints per movie and mode "movie=<m> mode=<full|dirty> steps=<n>
// fps=<f> ratio=<f> goal=<g> worst_ms=<t>": the ratio against the movie's
// nominal rate, and the slowest single step;
// MOVIES is the folder of generated movies (default ..\res beside the
// executable), SECONDS (2) the wall time of each measurement.
#include "SwfStage.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string DefaultFolder()
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string exe(path, length);
    return exe.substr(0, exe.find_last_of("\\/") + 1) + "..\\res";
}

struct Point {
    int x, y;
};

std::vector<Point> ButtonCentres(const std::string& manifest)
{
    std::vector<Point> centres;
    std::regex centre("\"centre\": \\[\\s*(\\d+),\\s*(\\d+)\\s*\\]");
    for (std::sregex_iterator it(manifest.begin(), manifest.end(), centre), end; it != end; ++it)
        centres.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    return centres;
}

// One movie's run: the steps after loading, each followed by a drawing.
struct Script {
    const char* name;
    std::string bytes;
    int width, height;
    bool overImage;
    std::vector<std::function<void(CSwfStage&)>> steps;
};

struct Result {
    long steps = 0;
    double seconds = 0;
    double worst = 0;  // the slowest step, in seconds
};

// Plays the script again and again for at least `seconds`, loading being
// left out of the time.
Result Measure(const Script& script, bool dirtyOnly, double seconds)
{
    const int w = script.width, h = script.height;
    std::vector<uint32_t> pixels(size_t(w) * h), image(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image[size_t(y) * w + x] = ((x / 8 + y / 8) % 2) != 0 ? 0xFFC0C0C0 : 0xFFFFFFFF;
    RasterTarget target{pixels.data(), w, h, w, {0, 0, w, h}};
    RasterTarget background{image.data(), w, h, w, {0, 0, w, h}};
    Result result;
    while (result.seconds < seconds) {
        CSwfStage stage;
        if (script.overImage)
            stage.SetBackgroundColor(kSwfNoBackground, 2);
        const auto* data = reinterpret_cast<const uint8_t*>(script.bytes.data());
        if (stage.Load(data, script.bytes.size()) != SwfParseResult::Ok) {
            std::fprintf(stderr, "%s: not loaded\n", script.name);
            std::exit(1);
        }
        stage.SetLooping(false);
        stage.SetPlayerRect({0, 0, w, h});
        auto draw = [&](const std::function<void(CSwfStage&)>* step) {
            double start = Now();
            if (step != nullptr)
                (*step)(stage);
            if (dirtyOnly) {
                stage.DrawDirty(target, &background);
            } else {
                stage.Draw(target, target.clip, &background);
                stage.ClearDirty();
            }
            double took = Now() - start;
            result.seconds += took;
            result.worst = std::max(result.worst, took);
            ++result.steps;
        };
        draw(nullptr);  // the first frame
        for (const auto& step : script.steps)
            draw(&step);
    }
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    std::string folder = argc > 2 ? argv[2] : DefaultFolder();

    Script control{"CONTROLSWF", ReadText(folder + "\\CONTROLSWF.swf"), 550, 342, false, {}};
    // The opening up to its stop (the manifest's "stops"), a frame a step.
    CSwfStage probe;
    probe.Load(reinterpret_cast<const uint8_t*>(control.bytes.data()), control.bytes.size());
    probe.SetLooping(false);
    for (int i = 0; i < 1000 && probe.Playing(); ++i) {
        probe.FrameAdvance();
        control.steps.push_back([](CSwfStage& s) { s.FrameAdvance(); });
    }
    for (Point p : ButtonCentres(ReadText(folder + "\\CONTROLSWF.json"))) {
        control.steps.push_back([p](CSwfStage& s) { s.MouseMove(p.x, p.y, false); });
        control.steps.push_back([](CSwfStage& s) { s.MouseMove(2, 2, false); });
    }
    Script splash{"SPLASHSWF", ReadText(folder + "\\SPLASHSWF.swf"), 398, 286, true, {}};
    for (int i = 0; i < 44; ++i)
        splash.steps.push_back([](CSwfStage& s) { s.FrameAdvance(); });

    for (const Script* script : {&control, &splash}) {
        if (script->bytes.empty()) {
            std::fprintf(stderr, "%s: no movie in %s\n", script->name, folder.c_str());
            return 1;
        }
        CSwfStage header;
        header.Load(reinterpret_cast<const uint8_t*>(script->bytes.data()), script->bytes.size());
        double nominal = header.Movie() != nullptr ? header.Movie()->frameRate / 256.0 : 0;
        for (bool dirty : {false, true}) {
            Result r = Measure(*script, dirty, seconds);
            double fps = r.steps / r.seconds;
            std::printf("movie=%s mode=%s steps=%zu fps=%.1f ratio=%.1f goal=%d worst_ms=%.2f\n", script->name,
                        dirty ? "dirty" : "full", script->steps.size() + 1, fps, fps / nominal, dirty ? 30 : 10,
                        r.worst * 1000);
        }
    }
    return 0;
}
