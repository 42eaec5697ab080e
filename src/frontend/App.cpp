#include "frontend/App.h"

#include "runtime/Assets.h"
#include "runtime/Library.h"

namespace frontend {

namespace {

// The authored clips and nothing of the game's code.
class AuthoredApp : public App {
  public:
    rt::Library library;
};

}  // namespace

std::unique_ptr<App> CreateGame(rt::Stage& stage, rt::Services&, std::string* error) {
    auto app = std::make_unique<AuthoredApp>();
    rt::ClipPtr root;
    try {
        rt::AssetSet assets = rt::LoadAssetDir(THIMBRAL_ASSET_DIR);
        for (const auto& [name, def] : assets.symbols) app->library.define(def);
        if (assets.root) root = app->library.instantiate(assets.root);
    } catch (const rt::AssetError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    if (!root) root = rt::Clip::create(rt::ClipKind::MovieClip, "root1");
    // The document class is constructed here, before the root is placed.
    stage.setRoot(root);
    return app;
}

void AddGameCommands(CommandRegistry&) {}

void RunFrame(rt::Stage& stage, rt::Services& services) {
    services.pollAll();
    services.queue.drain();
    stage.deliverPending();
    stage.tick();
}

}  // namespace frontend
