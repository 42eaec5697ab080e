// A full-stage Cairo render: the authored game frame as it stands in play,
// and a fixed, busier synthetic scene that does not change with the assets.

#include <benchmark/benchmark.h>

#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Painter.h"
#include "runtime/Stage.h"

namespace {

void BM_RenderGameFrame(benchmark::State& state) {
    rt::SetRuntimeErrorHandler([](const std::string&) {});  // no game code answers the clips' signals here
    rt::Library lib;
    rt::AssetSet assets = rt::LoadAssetDir(THIMBRAL_ASSET_DIR);
    rt::InstallAssets(assets, lib);
    rt::Stage stage;
    stage.setRoot(lib.instantiate(assets.root));
    stage.root()->gotoAndStop("BeginGame");
    // As in play: the door wall shown, the other scenes parked above the
    // stage, the inventory and the buttons up, pop-ups, menus and screens
    // hidden until asked for.
    int shown = 0;
    auto starts = [](const std::string& n, const char* p) { return n.rfind(p, 0) == 0; };
    for (const rt::ClipPtr& c : stage.root()->children()) {
        const std::string& n = c->name();
        if (n == "mcCuartoDoor")
            ++shown;
        else if (starts(n, "mcCuarto"))
            c->setY(-800);
        else if (!starts(n, "mcBox") && !starts(n, "mcFondoInventario") && !starts(n, "mcMain") &&
                 !starts(n, "btn"))
            c->setVisible(false);
    }
    if (!shown) state.SkipWithError("no mcCuartoDoor on the game frame");
    rt::Painter painter;
    for (auto _ : state) painter.render(*stage.root());
    state.counters["root children"] = double(stage.root()->numChildren());
}
BENCHMARK(BM_RenderGameFrame)->Unit(benchmark::kMillisecond);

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
