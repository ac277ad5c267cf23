/*
 * Measures two costs of an overlay canvas against its number of buttons: turning the widgets into
 * a draw list, and finding what lies under a screen point. Both benchmarks take the button count
 * as their argument and fill a BusyScreen from it before the timed loop, so building the world is
 * not in the figures. The loops then repeat one call on an unchanged world, and the draw-list
 * benchmark also reports how many vertices and commands came out.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// A busy screen: a grid of buttons, each an image with a label, a tenth of the labels outlined.
struct BusyScreen {
    eng::World world;
    explicit BusyScreen(int buttons) {
        world.GetService<eng::Screen>().SetSize(1080, 2340);
        auto& root = world.CreateObjectWith<eng::RectTransform>("Canvas");
        root.AddComponent<eng::CanvasScaler>();
        root.AddComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
        auto sprite = eng::MakeSprite("button", std::make_shared<eng::Texture>("ui", 64, 64));
        for (int i = 0; i < buttons; ++i) {
            auto& b = world.CreateObjectWith<eng::RectTransform>("button", &root.GetTransform());
            auto* rt = b.TransformAs<eng::RectTransform>();
            rt->SetSizeDelta({200, 80});
            // Five columns 210 apart and rows 90 apart, so the 200 by 80 buttons do not overlap.
            // Button 7 sits in column 2, row 1, at (0, -910).
            rt->SetAnchoredPosition(
                {static_cast<float>(i % 5) * 210 - 420, static_cast<float>(i / 5) * 90 - 1000});
            b.AddComponent<eng::Image>()->SetSprite(sprite);
            b.AddComponent<eng::Button>();
            auto& label = world.CreateObjectWith<eng::RectTransform>("label", rt);
            label.TransformAs<eng::RectTransform>()->SetSizeDelta({200, 80});
            auto* text = label.AddComponent<eng::Text>();
            std::string caption = "第 ";
            caption += std::to_string(i + 1);
            caption += " 关";
            // The number makes each caption different, so no two labels carry the same text.
            text->SetText(std::move(caption));
            text->alignment = eng::TextAnchor::MiddleCenter;
            if (i % 10 == 0) label.AddComponent<eng::Outline>();
        }
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    BusyScreen screen(static_cast<int>(state.range(0)));
    eng::CanvasDrawBuilder builder;
    eng::DrawList2D list;
    builder.Build(screen.world, list);  // glyphs rendered once, outside the timing
    for (auto _ : state) {
        builder.Build(screen.world, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Read after the loop, so the counters describe the last list built.
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BuildDrawList)->Arg(20)->Arg(100);

void BM_Raycast(benchmark::State& state) {
    BusyScreen screen(static_cast<int>(state.range(0)));
    auto& events = screen.world.GetService<eng::EventSystem>();
    // The result goes to DoNotOptimize, or the compiler could drop the work being timed.
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({540, 300}));
}
BENCHMARK(BM_Raycast)->Arg(20)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
