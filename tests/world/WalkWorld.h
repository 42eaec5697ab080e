#pragma once
// A scene with a walk grid of 10 by 10 cells of 7 by 5 pixels over its
// corner (0..69, 0..49), all walkable, and a hero whose clip has the stand
// and walk labels, a body block and a base.

#include <memory>
#include <string>

#include "engine/CharacterRegistry.h"
#include "engine/FlowTestWorld.h"
#include "runtime/Library.h"
#include "world/MovieCharacter.h"
#include "world/WalkGrid.h"
#include "world/Walking.h"

struct WalkWorld : FlowTestWorld {
    rt::Library library;
    Item* hero = nullptr;
    MovieCharacter* character = nullptr;

    static rt::ClipPtr Rect(const std::string& name, double x, double y, double w, double h) {
        auto c = rt::Clip::create(rt::ClipKind::MovieClip, name);
        c->graphics().beginFill(0x000000);
        c->graphics().drawRect(x, y, w, h);
        c->graphics().endFill();
        return c;
    }

    WalkWorld() {
        MakeScene();
        scene->Movie->setVisible(true);
        scene->Movie->addChild(Rect("mcWalkRange", 0, 0, 69, 49));
        scene->WalkRangeRect = SceneRect{0, 0, 69, 49};
        scene->CellWidth = 7;
        scene->CellHeight = 5;
        BuildWalkGrid(*scene);
        Fill(1);

        rt::SymbolDef def;
        def.name = "WalkHero";
        def.frames = 12;
        const char* labels[] = {"Stand_Front",     "Stand_Back",      "Stand_Lateral",     "Walk_Front",
                                "Walk_Back",       "Walk_Lateral",    "Walk_Lateral_D",    "Walk_Lateral_I",
                                "Stand_Lateral_D", "Stand_Lateral_I", "Walk_Front@Pirate", "Wave"};
        for (int f = 1; f <= 12; ++f) def.labels.insert({f, labels[f - 1]});
        for (const char* child : {"mcGraph", "mcCabeza"}) {
            rt::ChildDef c;
            c.name = child;
            c.inlineSymbol = std::make_shared<rt::SymbolDef>();
            def.children.push_back(c);
        }
        library.define(def);
        hero = AddCharacter("mcHero", "HERO", 10, 10);
        character = FindMovieCharacter("mcHero");
        character->CurrentScene = scene;
        character->CurItem = hero;
        character->CurMovie = hero->mc;
        Link();
        scene->SetCurrentCharacter("HERO", true, false);
    }

    // A character at (x, y) of the scene: a 10 by 10 body block above its
    // feet and a 4 by 4 base under them.
    Item* AddCharacter(const std::string& clipName, const std::string& id, double x, double y) {
        auto clip = library.instantiate("WalkHero");
        clip->setName(clipName);
        clip->addChild(Rect("mcBlock", -5, -10, 10, 10));
        clip->addChild(Rect("mcBase", -2, -2, 4, 4));
        clip->childByName("mcGraph")->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcGraphJuego"));
        clip->setX(x);
        clip->setY(y);
        scene->Movie->addChild(clip);
        return AddItem(clipName, id, "W");
    }

    // An item whose base covers the rectangle (scene coordinates) and whose
    // drawing is the same rectangle.
    Item* AddBlocker(const std::string& id, double x, double y, double w, double h) {
        auto clip = rt::Clip::create(rt::ClipKind::MovieClip, "mc" + id);
        clip->addChild(Rect("mcGraph", x, y, w, h));
        clip->addChild(Rect("mcBase", x, y, w, h));
        scene->Movie->addChild(clip);
        return AddItem(std::string("mc" + id), id, "W", std::string(id));
    }

    void Fill(int value) {
        for (auto& row : scene->WalkMap) row.assign(row.size(), value);
        for (auto& row : scene->BaseWalkMap) row.assign(row.size(), value);
    }
    // Blocks one cell in both grids (terrain).
    void Wall(int row, int col) {
        scene->WalkMap[row][col] = 0;
        scene->BaseWalkMap[row][col] = 0;
    }
    static double CentreX(int col) { return col * 7 + 3.5; }
    static double CentreY(int row) { return row * 5 + 2.5; }

    // A WALK task for WalkCharacterTo, in an event list of its own that
    // starts by waiting for a flag that never comes (so that the list can
    // run as the main flow without starting the walk).
    Task* WalkTask() {
        static int lists = 0;
        Friend* f = hero->AddFriend("WALK_LIST_" + std::to_string(++lists));
        f->AddTask("WAIT", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START");
        Task* t = f->AddTask("CAMINAR", "WALK", "MOUSE", std::string(), "WAIT");
        f->ResolveTaskLinks();
        return t;
    }
    // Runs frames of walking until the hero stops, at most n; the frames it took.
    int WalkFrames(int n = 200) {
        for (int k = 1; k <= n; ++k) {
            ProcessWalkingCharacters();
            if (!character->swWalking && Engine.nWalkingMovieCharacters == 0) return k;
        }
        return -1;
    }
};
