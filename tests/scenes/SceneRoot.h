#pragma once
// The authored root on its game frame with the scenes of the scene table
// registered, ready for the scene scripts.

#include <gtest/gtest.h>

#include <string>

#include "app/Main.h"
#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/SceneScriptTable.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "scenes/SceneScripts.h"

struct SceneRoot : ::testing::Test {
    rt::Library library;
    rt::ClipPtr root;

    void SetUp() override {
        ResetEngine();
        Main::Reset();
        SceneScripts::Clear();
        rt::AssetSet assets = rt::LoadAssetDir(THIMBRAL_ASSET_DIR);
        rt::InstallAssets(assets, library);
        root = library.instantiate(assets.root);
        ASSERT_TRUE(root->gotoAndStop("BeginGame"));
        Main::State().Root = root.get();
        Main::RegisterSceneMovies();
        RegisterSceneScripts();
    }

    // Every scene script once, in table order.
    void RunAll() {
        for (const SceneRow& row : SceneTable()) {
            const SceneScripts::Build* build =
                SceneScripts::Find(SceneScriptClassName(std::string(row.Name)));
            ASSERT_TRUE(build) << row.Name;
            (*build)();
        }
    }
};
