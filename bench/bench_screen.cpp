// Redrawing the screen: a 1440 x 900 screen with one window of fifty controls (push buttons,
// check boxes and static text, Latin and Japanese), drawn through the window server's real
// path. "full-frame" invalidates the whole window and composes the whole screen again, as a
// display showing it first would; "one-control" changes one check box's value and brings the
// screen up to date, which draws and composes only that control's area. For scale, "cairo-copy"
// copies a screen-sized image with Cairo, the least a frame composed in memory costs. Ends with
// the time per frame against the 16 ms a frame may take at 60 frames a second.
//
//   bench_screen [benchmark flags]
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdio>
#include <string>

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Display/ScreenImage.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "bench/TimingReporter.h"

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 10;
constexpr double kFrameBudget = 0.016;

// The window and its fifty controls, made once for every benchmark.
class Scene {
public:
    Scene() {
        const Rect content{44, 20, 880, 1420};
        CreateNewWindow(kDocumentWindowClass,
                        kWindowStandardDocumentAttributes | kWindowStandardHandlerAttribute,
                        &content, &window_);
        SetWindowTitleWithCFString(window_, CFSTR("Fifty controls 五十のコントロール"));
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) add(row, column);
        }
        ShowWindow(window_);
        qvplat::screenImage();
    }
    ~Scene() { DisposeWindow(window_); }

    WindowRef window() const { return window_; }
    ControlRef checkBox() const { return checkBox_; }

private:
    void add(int row, int column) {
        const auto top = static_cast<SInt16>(20 + row * 80);
        const auto left = static_cast<SInt16>(20 + column * 276);
        ControlRef control = nullptr;
        switch (column % 3) {
            case 0: {
                const Rect bounds{top, left, static_cast<SInt16>(top + 20),
                                  static_cast<SInt16>(left + 120)};
                CreatePushButtonControl(window_, &bounds, CFSTR("保存 Save"), &control);
                if (row == 0 && column == 0) SetWindowDefaultButton(window_, control);
                break;
            }
            case 1: {
                const Rect bounds{top, left, static_cast<SInt16>(top + 18),
                                  static_cast<SInt16>(left + 200)};
                CreateCheckBoxControl(window_, &bounds, CFSTR("Keep a copy 控えを残す"), row % 2,
                                      true, &control);
                if (!checkBox_) checkBox_ = control;
                break;
            }
            default: {
                const Rect bounds{top, left, static_cast<SInt16>(top + 40),
                                  static_cast<SInt16>(left + 250)};
                CreateStaticTextControl(
                    window_, &bounds,
                    CFSTR("A note of two lines that wraps at the edge. 端で折り返す二行のメモ。"),
                    nullptr, &control);
                break;
            }
        }
    }

    WindowRef window_ = nullptr;
    ControlRef checkBox_ = nullptr;
};

Scene& scene() {
    static Scene* made = new Scene;
    return *made;
}

void fullFrame(benchmark::State& state) {
    for (auto _ : state) {
        HIViewSetNeedsDisplay(HIViewGetRoot(scene().window()), true);
        benchmark::DoNotOptimize(qvplat::wholeScreenImage());
    }
}

void oneControl(benchmark::State& state) {
    ControlRef box = scene().checkBox();
    for (auto _ : state) {
        SetControl32BitValue(box, 1 - GetControl32BitValue(box));
        benchmark::DoNotOptimize(qvplat::screenImage());
    }
}

void cairoCopy(benchmark::State& state) {
    cairo_surface_t* from = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1440, 900);
    cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1440, 900);
    // A surface never drawn in is known to be clear, and copying it costs nothing.
    cairo_t* fill = cairo_create(from);
    cairo_set_source_rgb(fill, 0.3, 0.4, 0.5);
    cairo_paint(fill);
    cairo_destroy(fill);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(to);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, from, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(to);
    }
    cairo_surface_destroy(from);
    cairo_surface_destroy(to);
}

class ScreenReporter : public TimingReporter {
public:
    void Finalize() override {
        TimingReporter::Finalize();
        const double full = seconds("full-frame");
        const double one = seconds("one-control");
        const double copy = seconds("cairo-copy");
        std::printf("\n%-12s %10s %14s %10s\n", "redraw", "ms/frame", "of 16 ms budget",
                    "frames/s");
        for (const auto& [name, time] :
             {std::pair{"full-frame", full}, std::pair{"one-control", one}}) {
            std::printf("%-12s %10.3f %13.0f%% %10.0f\n", name, time * 1e3,
                        time / kFrameBudget * 100, time > 0 ? 1 / time : 0);
        }
        std::printf(
            "\nfull frame / Cairo copy of a screen: %.1fx; one control / full frame: %.3fx\n",
            ratio(full, copy), ratio(one, full));
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("full-frame", fullFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("one-control", oneControl)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("cairo-copy", cairoCopy)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    ScreenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
