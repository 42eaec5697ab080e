// Painting the stage: the real game frame at the door wall, reached by
// playing a new game through its introduction as a player does, painted as
// the window paints it (only what changed) and whole; and a fixed, busier
// synthetic scene that does not change with the assets.
// Targets on the door wall: nothing changed 0.05 ms, one small clip moved
// 1 ms, a full repaint 4 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "frontend/App.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Painter.h"
#include "runtime/Stage.h"

namespace {

constexpr const char* kToTheDoorWall = R"(wait 8
tap mcPresentation.btnMainNuevoJuego
wait 1
tap mcPresentation.btnVolverIntro
wait 120
idle 40
tap BOTON_SIGUIENTE_INTRO
until HAVE@INTRO_STORY1 60
idle 10
tap BOTON_SIGUIENTE_INTRO
until HAVE@INTRO_STORY2 90
idle 10
tap BOTON_SIGUIENTE_INTRO
until HAVE@INTRO_STORY3 90
idle 10
tap BOTON_SIGUIENTE_INTRO
until HAVE@INTRO_STORY4 90
idle 10
tap BOTON_SIGUIENTE_INTRO
until IN_SCENE@CUARTO_DOOR 40
idle 500
)";

// The game, played headless to the door wall and left there standing still.
struct DoorWall {
    std::unique_ptr<rt::Services> services;
    rt::Stage stage;
    std::unique_ptr<frontend::App> app;
    std::string error;

    DoorWall() {
        rt::InstallClipPainter();
        rt::ServicesOptions options;
        options.dataDir = "/tmp/thimbral-render-bench";
        options.soundsPath = THIMBRAL_ASSET_DIR "/sounds.json";
        services = rt::MakeHeadlessServices(options);
        stage.attachManualClock(services->manualClock);
        app = frontend::CreateGame(stage, *services, THIMBRAL_ASSET_DIR, &error);
        if (!app) return;
        std::ostringstream out, err;
        frontend::ScriptPlayer player(
            stage, [this] { frontend::RunFrame(stage, *services); }, out, err);
        frontend::AddGameCommands(player.commands());
        frontend::AddGameChecks(player, *services);
        if (player.run(kToTheDoorWall, "door_wall.txt") != 0) error = err.str();
    }
    rt::ClipPtr wall() const { return stage.root() ? stage.root()->childByName("mcCuartoDoor") : nullptr; }
};

DoorWall& Game() {
    static DoorWall game;
    return game;
}

// The window's frame after a stage tick: the damage taken and painted.
void PaintAsTheWindow(rt::Stage& stage, rt::Painter& painter) {
    rt::DamageRegion damage = stage.damage().take(800, 500);
    rt::PixelRect r = painter.renderRegion(*stage.root(), damage);
    benchmark::DoNotOptimize(r);
}

bool Ready(benchmark::State& state, DoorWall& game) {
    if (!game.error.empty() || !game.wall() || !game.wall()->visible()) {
        state.SkipWithError(("the door wall was not reached: " + game.error).c_str());
        return false;
    }
    return true;
}

void BM_DoorWallNothingChanged(benchmark::State& state) {
    DoorWall& game = Game();
    if (!Ready(state, game)) return;
    rt::Painter painter;
    PaintAsTheWindow(game.stage, painter);
    for (auto _ : state) PaintAsTheWindow(game.stage, painter);
}
BENCHMARK(BM_DoorWallNothingChanged)->Unit(benchmark::kMillisecond);

// The candle on the cabinet (10 by 30 pixels) moves by 8 pixels and back.
void BM_DoorWallOneSmallClipMoved(benchmark::State& state) {
    DoorWall& game = Game();
    if (!Ready(state, game)) return;
    rt::ClipPtr candle = game.wall()->descendant("mcCabinet2.mcGraph.mcCandle");
    if (!candle) return state.SkipWithError("no candle on the door wall");
    rt::Painter painter;
    PaintAsTheWindow(game.stage, painter);
    double x = candle->x();
    long area = 0;
    for (auto _ : state) {
        candle->setX(candle->x() == x ? x + 8 : x);
        rt::DamageRegion damage = game.stage.damage().take(800, 500);
        rt::PixelRect r = painter.renderRegion(*game.stage.root(), damage);
        area = long(r.w) * r.h;
    }
    candle->setX(x);
    PaintAsTheWindow(game.stage, painter);
    state.counters["repainted px"] = double(area);
}
BENCHMARK(BM_DoorWallOneSmallClipMoved)->Unit(benchmark::kMillisecond);

// For scale: the game's own work in a still frame at the door wall (the
// stage tick with the engine's frame handlers), which the window runs 25
// times a second whether or not it paints.
void BM_DoorWallStillTick(benchmark::State& state) {
    DoorWall& game = Game();
    if (!Ready(state, game)) return;
    for (auto _ : state) frontend::RunFrame(game.stage, *game.services);
    game.stage.damage().take(800, 500);
}
BENCHMARK(BM_DoorWallStillTick)->Unit(benchmark::kMillisecond);

// What the window did every frame before it tracked changes.
void BM_DoorWallFullRepaint(benchmark::State& state) {
    DoorWall& game = Game();
    if (!Ready(state, game)) return;
    rt::Painter painter;
    for (auto _ : state) painter.render(*game.stage.root());
    state.counters["root children"] = double(game.stage.root()->numChildren());
}
BENCHMARK(BM_DoorWallFullRepaint)->Unit(benchmark::kMillisecond);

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

// A wall, 60 items of three shapes each, an inventory bar of 8 boxes, ten
// text fields, a masked window and a glowing pop-up.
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
}
BENCHMARK(BM_RenderSyntheticScene)->Unit(benchmark::kMillisecond);

}  // namespace
