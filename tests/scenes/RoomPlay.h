#pragma once
// The whole game from the authored assets on headless services, driven by a
// script of player actions with the engine's and the screens' commands, as
// the headless front-end drives it, and the test build's set-up and seeing
// commands (give, flag, fire, seen, tappable, frame, fits, apart, inside),
// and dismiss-ad.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/AuthoredGame.h"
#include "config/Language.h"
#include "engine/Engine.h"
#include "engine/Flags.h"
#include "engine/SceneScriptTable.h"
#include "engine/TraceLog.h"
#include "engine/ValueResolution.h"
#include "frontend/AdScriptCommands.h"
#include "frontend/EngineScriptCommands.h"
#include "frontend/ScreenScriptCommands.h"
#include "frontend/ScriptPlayer.h"
#include "frontend/SetUpCommands.h"
#include "runtime/Painter.h"
#include "screens/PointerDispatcher.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"

struct RoomPlay : AuthoredGame {
    std::unique_ptr<frontend::ScriptPlayer> player;

    // The scene scripts the game is built from; a fixture may add its own.
    virtual void RegisterScripts() { RegisterSceneScripts(); }
    // The fixture game to play in place of the game; "" for the game itself.
    virtual std::string Fixture() const { return ""; }

    void SetUp() override {
        StartGame(
            "room_play_", [this] { RegisterScripts(); }, Fixture());
        player = std::make_unique<frontend::ScriptPlayer>(
            stage, [this] { Step(); }, out, err);
        AddEnginePlayerCommands(player->commands());
        AddScreenPlayerCommands(player->commands());  // taps reach items through the pointer
        AddSetUpCommands(player->commands());
        AddAdPlayerCommands(player->commands());
        AddEngineHaltCheck(*player);
        player->setScreenshotDir(dir);
    }
    // Runs a script of tests/fixtures/scenes10 (of the fixture game's folder
    // when one is played); 0 when every line passed.
    int Play(const std::string& file) {
        const std::string folder = Fixture().empty() ? "scenes10" : Fixture();
        std::ifstream in(std::string(THIMBRAL_FIXTURE_DIR) + "/" + folder + "/" + file);
        if (!in) {
            ADD_FAILURE() << "no script " << file;
            return 1;
        }
        std::stringstream script;
        script << in.rdbuf();
        return player->run(script.str(), file);
    }
    int PlayText(const std::string& text, const std::string& name) { return player->run(text, name); }
    // A new game to the door wall, then the scene's script.
    int PlayScene(const std::string& file) {
        const int started = Play("new_game.txt");
        return started ? started : Play(file);
    }
    std::string Why() const { return err.str() + "\n" + out.str(); }
    // An item's description in the base language.
    static std::string InfoText(const char* id) {
        Item* item = FindItemByName(id);
        return item && item->Messages.size() > 1 ? item->Messages[1] : std::string();
    }
    // Runs `play` once in each language the texts are written in, the game
    // switched to it as the options do, and back to Spanish after.
    template <typename Play>
    void InEveryLanguage(Play play) {
        for (const std::string& code : TranslationCodes()) {
            const auto row = std::find_if(LanguageTable().begin(), LanguageTable().end(),
                                          [&](const LanguageRow& r) { return r.Code == code; });
            ASSERT_NE(row, LanguageTable().end()) << code;
            SetGameLanguage(*root, std::string(row->Name));
            play(code);
        }
        SetGameLanguage(*root, "Spanish");
    }
    bool ShotWritten(const std::string& name) const {
        return std::filesystem::exists(dir + "/" + name + ".png");
    }
};
