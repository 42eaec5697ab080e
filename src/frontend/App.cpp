#include "frontend/App.h"

#include "app/GameApp.h"
#include "config/Language.h"
#include "frontend/AdScriptCommands.h"
#include "frontend/EngineScriptCommands.h"
#include "frontend/SaveScriptCommands.h"
#include "frontend/ScreenScriptCommands.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "scenes/SceneScripts.h"
#include "screens/Notice.h"
#ifdef THIMBRAL_SETUP_COMMANDS
#include "frontend/FixtureGames.h"
#include "frontend/SetUpCommands.h"
#endif

namespace frontend {

namespace {

// The authored clips with the game's clip code bound to them. The game ends
// with the application, before the front-end lets its stage and services go.
class AuthoredApp : public App {
  public:
    ~AuthoredApp() override { EndGame(); }
    rt::Library library;
};

}  // namespace

std::unique_ptr<App> CreateGame(rt::Stage& stage, rt::Services& services, const std::string& assetDir,
                                std::string* error, const std::string& fixture) {
    auto app = std::make_unique<AuthoredApp>();
    rt::ClipPtr root;
    SceneLayer scenes{RegisterSceneScripts, SetSceneScriptTests, {}, {}};
    try {
        const std::shared_ptr<rt::SymbolDef> rootDef = rt::InstallAssetDir(assetDir, app->library);
        rt::Texts().requireLanguages(TranslationCodes());
#ifdef THIMBRAL_SETUP_COMMANDS
        if (!fixture.empty()) {
            const fixture_games::FixtureGame* game = fixture_games::Find(fixture);
            if (!game) {
                if (error) *error = "no fixture game '" + fixture + "'";
                return nullptr;
            }
            fixture_games::Install(*game, app->library, services, scenes);
        }
#endif
        BindGameClips(app->library);
        if (rootDef) root = app->library.instantiate(rootDef);
    } catch (const rt::AssetError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    (void)fixture;
    if (!root) root = rt::Clip::create(rt::ClipKind::MovieClip, "root1");
    // The document class is constructed before the root is placed.
    ConstructGame(stage, *root, services, scenes);
    stage.setRoot(root);
    return app;
}

void AddGameCommands(CommandRegistry& registry) {
    AddEnginePlayerCommands(registry);
    AddScreenPlayerCommands(registry);  // tap ITEM_ID through the pointer, use ITEM on TARGET
    AddAdPlayerCommands(registry);      // dismiss-ad N
    AddSavePlayerCommands(registry);    // save, continue
#ifdef THIMBRAL_SETUP_COMMANDS
    AddSetUpCommands(registry);  // the test build's give, flag, fire, seen and unseen
#endif
}

void AddGameChecks(ScriptPlayer& player, rt::Services& services) {
    AddEngineHaltCheck(player);
    rt::AppLifecycle* app = services.app.get();
    player.setEndCheck([app]() -> std::optional<std::string> {
        if (!app || !app->exitRequested()) return std::nullopt;
        return "the game quit (exit code " + std::to_string(app->exitCode()) + ")";
    });
    // The notices the player would read on screen.
    player.addCheck([&player]() -> std::optional<std::string> {
        for (const std::string& notice : TakeShownNotices()) player.out() << "notice: " << notice << "\n";
        return std::nullopt;
    });
}

void RunFrame(rt::Stage& stage, rt::Services& services) {
    services.pollAll();
    services.queue.drain();
    stage.deliverPending();
    stage.tick();
}

}  // namespace frontend
