/*
 * Sets up one scene for a test: the engine is reset, the symbols of the scene file go into a
 * library, and the clips built from it hang under one root.
 */
#pragma once
// A fresh engine and the fixture scene clips of tests/fixtures/world, placed
// under a root clip as the game places its scene clips.

#include <string>

#include "engine/Engine.h"
#include "engine/TraceLog.h"
#include "runtime/Assets.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"

struct SceneFixture {
    rt::Library library;
    rt::ClipPtr root;
    rt::ClipPtr room;
    rt::ClipPtr closet;
    rt::ClipPtr cutscene;

    SceneFixture() {
        ResetEngine();
        ClearTraceLog();
        SetTraceLogSink({});
        rt::AssetSet set = rt::LoadAssetFile(std::string(THIMBRAL_FIXTURE_DIR) + "/world/FixtureScene.json");
        for (auto& [name, def] : set.symbols) library.define(def);
        root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
        room = Place("mcFixtureRoom");
        closet = Place("mcFixtureCloset");
        cutscene = Place("mcFixtureCutscene");
    }
    // This body runs before the members are destroyed, so the clips and the library still exist
    // while the engine is reset.
    ~SceneFixture() { ResetEngine(); }

    rt::ClipPtr Place(const std::string& symbol) {
        rt::ClipPtr clip = library.instantiate(symbol);
        clip->setName(symbol);
        root->addChild(clip);
        return clip;
    }

    // The pointer owns nothing: it is good only while something else, such as the clip tree, holds
    // the child.
    static rt::Clip* Child(const rt::ClipPtr& clip, const std::string& path) {
        return clip->descendant(path).get();
    }
};
