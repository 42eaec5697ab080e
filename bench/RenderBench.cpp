// Frames and pictures of the real game, each beside a Cairo fill of the
// 800 x 500 stage timed in turn with it (figures::Interleave):
// - a still frame at the door wall, reached by the route as a player reaches
//   it: the frame as the window runs it (events, the stage tick) and the
//   painting of what it changed, which is nothing; beside an opaque fill;
// - the same frame with one small clip moved (the cabinet's candle, 8 px to
//   the side and back: a repaint of 22 x 34 = 748 px); beside an opaque fill;
// - a full repaint of the door wall, and of the television wall in the dark
//   (the room's light off, the window lamp on and the curtains closed, as the
//   route shows the padlock's glowing symbols); beside a fill at 50 % alpha.
// And, apart, a fixed synthetic scene that does not change with the assets.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Figures.h"
#include "RealGame.h"
#include "Route.h"
#include "runtime/Library.h"
#include "runtime/Painter.h"
#include "runtime/Stage.h"

namespace {

enum class Moment { DoorWall, DarkTvWall };

// Each frame as the window runs it between paints: the frame, then its
// damage taken (which moves the damage generation on).
void AsTheWindow(RealGame& game) {
    game.frameHook = [](RealGame& g) {
        g.frame();
        g.stage.damage().take(800, 500);
    };
}

// The game standing at the moment, reached frame by frame as the window
// runs them; one game lives at a time in the process.
RealGame& At(Moment moment) {
    std::unique_ptr<RealGame>& game = KeptGame();
    static Moment at;
    if (game && at == moment) return *game;
    game.reset();
    at = moment;
    const std::string dir = FreshDataDir("thimbral_render");
    if (moment == Moment::DoorWall) {
        game = std::make_unique<RealGame>(dir);
        AsTheWindow(*game);
        game->play(route::Part(0, "screenshot door_wall"), "part1.txt");
        return *game;
    }
    std::string error;
    {
        RealGame first(dir);
        if (!first.play(route::Part(0), "part1.txt")) error = first.error;
    }
    game = std::make_unique<RealGame>(dir);
    AsTheWindow(*game);
    if (error.empty())
        game->play(route::Part(1, "screenshot tv_symbols"), "part2.txt");
    else
        game->error = error;
    return *game;
}

bool Ready(benchmark::State& state, RealGame& game, const char* scene) {
    rt::ClipPtr wall = game.stage.root() ? game.stage.root()->childByName(scene) : nullptr;
    if (!game.error.empty() || !wall || !wall->visible()) {
        state.SkipWithError((std::string("the game did not reach ") + scene + ": " + game.error).c_str());
        return false;
    }
    return true;
}

// One frame as the window runs it: the frame, then what changed painted.
// Returns the pixels repainted.
long WindowFrame(RealGame& game, rt::Painter& painter) {
    game.frame();
    const rt::DamageRegion damage = game.stage.damage().take(800, 500);
    if (damage.empty()) return 0;
    const rt::PixelRect r = painter.renderRegion(*game.stage.root(), damage);
    return long(r.w) * r.h;
}

// The window's first picture, after which only changes are painted.
void FirstPicture(RealGame& game, rt::Painter& painter) {
    painter.render(*game.stage.root());
    game.stage.damage().take(800, 500);
}

// A fixed count of frames: two minutes of play each, far from the autosave.
void BM_StillFrame(benchmark::State& state) {
    RealGame& game = At(Moment::DoorWall);
    if (!Ready(state, game, "mcCuartoDoor")) return;
    rt::Painter painter;
    figures::StageFill fill;
    FirstPicture(game, painter);
    long repainted = 0;
    const auto t = figures::Interleave(
        state, [&] { repainted += WindowFrame(game, painter); }, [&] { fill.opaque(); });
    state.counters["repainted_px"] = double(repainted) / double(state.iterations());
    figures::Ratio(state, "still frame: stage tick + paint, nothing changed (door wall)", t.work, "ms",
                   "opaque fill", t.baseline, 0.5,
                   figures::Short(double(repainted) / double(state.iterations())) + " px repainted a frame");
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3000);

void BM_SmallChange(benchmark::State& state) {
    RealGame& game = At(Moment::DoorWall);
    if (!Ready(state, game, "mcCuartoDoor")) return;
    rt::ClipPtr candle = game.stage.root()->descendant("mcCuartoDoor.mcCabinet2.mcGraph.mcCandle");
    if (!candle) return state.SkipWithError("no candle on the door wall");
    rt::Painter painter;
    figures::StageFill fill;
    FirstPicture(game, painter);
    const double x = candle->x();
    long repainted = 0;
    const auto t = figures::Interleave(
        state,
        [&] {
            candle->setX(candle->x() == x ? x + 8 : x);
            repainted += WindowFrame(game, painter);
        },
        [&] { fill.opaque(); });
    candle->setX(x);
    WindowFrame(game, painter);
    const double px = double(repainted) / double(state.iterations());
    state.counters["repainted_px"] = px;
    figures::Ratio(state, "small change: a clip moved, tick + paint (door wall's candle)", t.work, "ms",
                   "opaque fill", t.baseline, 1.5, figures::Short(px) + " px repainted");
}
BENCHMARK(BM_SmallChange)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3000);

// The stage repainted whole once it has stood for a second in the window
// (the painter then keeps the picture of what stands still); and, in the
// note, drawn whole with nothing kept, as after a change at the bottom of
// the draw order.
void FullRepaint(benchmark::State& state, Moment moment, const char* scene, const char* figure,
                 double target) {
    RealGame& game = At(moment);
    if (!Ready(state, game, scene)) return;
    for (int f = 0; f < 25; ++f) game.frameHook(game);
    rt::Painter painter;
    figures::StageFill fill;
    const rt::Clip& root = *game.stage.root();
    const auto t = figures::Interleave(
        state, [&] { painter.render(root); }, [&] { fill.halfAlpha(); });
    figures::Interleaved cold;
    constexpr int kColdRuns = 200;
    for (int i = 0; i < kColdRuns; ++i) {
        const double t0 = figures::ThreadCpuMs();
        painter.renderClip(root, root.localMatrix());
        const double t1 = figures::ThreadCpuMs();
        fill.halfAlpha();
        const double t2 = figures::ThreadCpuMs();
        cold.work += (t1 - t0) / kColdRuns;
        cold.baseline += (t2 - t1) / kColdRuns;
    }
    state.counters["nothing_kept_ms"] = cold.work;
    figures::Ratio(state, figure, t.work, "ms", "50 % alpha fill", t.baseline, target,
                   "drawn with nothing kept " + figures::Short(cold.work) + " ms, " +
                       figures::Fixed(cold.baseline > 0 ? cold.work / cold.baseline : 0, 2) + " fills");
}

void BM_FullRepaintDoorWall(benchmark::State& state) {
    FullRepaint(state, Moment::DoorWall, "mcCuartoDoor", "full repaint, door wall", 4);
}
BENCHMARK(BM_FullRepaintDoorWall)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);

void BM_FullRepaintDarkTvWall(benchmark::State& state) {
    FullRepaint(state, Moment::DarkTvWall, "mcCuartoTv", "full repaint, dark TV wall", 8);
}
BENCHMARK(BM_FullRepaintDarkTvWall)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);

rt::ShapeDef Shape(rt::ShapeDef::Kind kind, double x, double y, double w, double h, uint32_t rgb) {
    rt::ShapeDef s;
    s.kind = kind;
    s.x = x, s.y = y, s.w = w, s.h = h;
    s.radius = 8;
    s.fill = rt::Color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 1};
    s.stroke = rt::Color{30, 30, 30, 1};
    s.strokeWidth = 2;
    return s;
}

// Not the real game: a synthetic scene of a wall, 60 items of three shapes
// each, an inventory bar of 8 boxes, ten text fields, a masked window and a
// glowing pop-up, painted whole.
void BM_RenderSyntheticScene(benchmark::State& state) {
    using K = rt::ShapeDef::Kind;
    rt::Library lib;
    auto clip = [&](std::vector<rt::ShapeDef> shapes) {
        auto def = std::make_shared<rt::SymbolDef>();
        def->shapes = std::move(shapes);
        return lib.instantiate(def);
    };
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root1");
    root->addChild(
        clip({Shape(K::Rect, 0, 0, 800, 420, 0x6b5a4a), Shape(K::Rect, 0, 420, 800, 80, 0x2a2a3a)}));
    for (int i = 0; i < 60; ++i) {
        rt::ClipPtr item =
            clip({Shape(K::RoundRect, 0, 0, 40, 30, 0xa08060 + i), Shape(K::Ellipse, 5, 5, 20, 15, 0x405060),
                  Shape(K::Rect, 10, 25, 20, 5, 0x303030)});
        item->setX(20 + (i % 15) * 50), item->setY(30 + (i / 15) * 90);
        item->setScaleX(i % 2 ? -1 : 1);
        item->setAlpha(i % 5 ? 1 : 0.6);
        root->addChild(item);
    }
    for (int b = 0; b < 8; ++b) {
        rt::ClipPtr box = clip({Shape(K::RoundRect, 0, 0, 70, 60, 0xd8cfc0)});
        box->setX(40 + b * 90), box->setY(430);
        root->addChild(box);
    }
    for (int t = 0; t < 10; ++t) {
        rt::TextDef def;
        def.text = t % 2 ? "Привет! Это текст номер " + std::to_string(t)
                         : "Pulsa aquí para continuar, ñandú " + std::to_string(t);
        def.size = 15;
        def.width = 300, def.height = 40;
        rt::ClipPtr text = rt::Clip::createText(def, "txt" + std::to_string(t));
        text->setX(450), text->setY(20 + t * 38);
        root->addChild(text);
    }
    rt::ClipPtr window = clip({Shape(K::Rect, 0, 0, 200, 150, 0x7090c0)});
    rt::ClipPtr frame = clip({Shape(K::Ellipse, 0, 0, 180, 130, 0x000000)});
    window->setX(300), window->setY(200), frame->setX(310), frame->setY(210);
    root->addChild(window);
    root->addChild(frame);
    window->setMask(frame);
    rt::ClipPtr popup = clip({Shape(K::RoundRect, 0, 0, 260, 90, 0xf5ecd8)});
    rt::TextDef caption;
    caption.text = "Necesitas una llave para abrir esta puerta.";
    caption.width = 240, caption.height = 70, caption.wordWrap = true;
    rt::ClipPtr text = rt::Clip::createText(caption, "txtPopUp");
    text->setX(10), text->setY(10);
    popup->addChild(text);
    popup->setX(60), popup->setY(300);
    rt::GlowFilter glow;
    glow.color = 0, glow.blurX = 8, glow.blurY = 8, glow.strength = 20;
    popup->addGlow(glow);
    root->addChild(popup);
    rt::Painter painter;
    for (auto _ : state) painter.render(*root);
    state.SetLabel("synthetic scene, not the real game");
}
BENCHMARK(BM_RenderSyntheticScene)->Unit(benchmark::kMillisecond);

}  // namespace
