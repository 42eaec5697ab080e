#pragma once
// The authored root on its game frame with every scene script run once, and
// the checks that every room scene must pass whatever its content: links
// that resolve, clips and labels that exist, sounds in the sound list, texts
// in seven languages, drop areas, and inventory pictures the bar can show.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/SceneScriptTable.h"
#include "engine/ValueResolution.h"
#include "scenes/SceneScripts.h"
#include "tasks/ClipCondition.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

#include "SceneRoot.h"

struct RoomScenes : SceneRoot {
    std::set<std::string> sounds;

    void SetUp() override {
        SceneRoot::SetUp();
        if (HasFatalFailure()) return;
        RunAll();
        if (HasFatalFailure()) return;
        std::ifstream in(std::string(THIMBRAL_ASSET_DIR) + "/sounds.json");
        nlohmann::json list = nlohmann::json::parse(in, nullptr, true, true);
        for (const auto& s : list["sounds"]) sounds.insert(s["name"].get<std::string>());
    }
    void TearDown() override { ResetEngine(); }

    static std::vector<Item*> ItemsOf(const std::string& sceneName) {
        std::vector<Item*> out;
        Scene* scene = Main::FindScene(sceneName);
        for (int i = 1; i <= Engine.nItems; ++i)
            if (Engine.Items[i] && Engine.Items[i]->Scene == scene && Engine.Items[i]->Tipo != "A")
                out.push_back(Engine.Items[i].get());
        return out;
    }
    static Friend* List(const std::string& id, const std::string& name) {
        Item* item = FindItemByName(id);
        return item ? item->FindFriend(name) : nullptr;
    }
    // The tap list of an object, stored under its scene's mouse object.
    static Friend* TapList(const std::string& id) {
        Item* item = FindItemByName(id);
        if (!item || !item->Scene || !item->Scene->MouseItem) return nullptr;
        return item->FindFriend(item->Scene->MouseItem->ID);
    }
    static std::vector<std::string> Texts(const Task* t) {
        std::vector<std::string> out;
        for (int i = 1; i <= t->nMessages; ++i) out.push_back(t->Messages[i]);
        return out;
    }
    // The clip a frame task moves: mcGraph, or the clip itself when it has
    // none or more than two frames.
    static rt::Clip* Picture(const Item* item) {
        if (!item || !item->mc) return nullptr;
        rt::ClipPtr g = item->mc->childByName("mcGraph");
        if (!g || item->mc->totalFrames() > 2) return item->mc;
        return g.get();
    }
    static bool IsInventoryPicture(const Item* item) {
        return item && item->mc && item->mc->hasLabel("Inventory");
    }

    // A bound child may exist only on the picture's frames that show it.
    static bool OnSomeFrame(const Item* item, const std::string& path) {
        if (!item->mc) return false;
        if (item->mc->descendant(path)) return true;
        rt::ClipPtr graph = item->mc->childByName("mcGraph");
        if (!graph) return false;
        bool found = false;
        for (int f = 1; f <= graph->totalFrames() && !found; ++f) {
            graph->gotoAndStop(f);
            found = item->mc->descendant(path) != nullptr;
        }
        graph->gotoAndStop(1);
        return found;
    }

    // The clip at a dotted path below `base`, looking through the frames of
    // each picture (mcGraph) on the way for a child that only some frames
    // hold.
    static bool PathOnSomeFrame(rt::Clip& base, const std::string& path) {
        const size_t dot = path.find('.');
        const std::string head = path.substr(0, dot);
        const std::string rest = dot == std::string::npos ? std::string() : path.substr(dot + 1);
        const bool picture = base.name() == "mcGraph";
        const int at = base.currentFrame();
        bool found = false;
        for (int f = 1; f <= (picture ? base.totalFrames() : 1) && !found; ++f) {
            if (picture) base.gotoAndStop(f);
            rt::ClipPtr child = base.childByName(head);
            found = child && (rest.empty() || PathOnSomeFrame(*child, rest));
        }
        if (picture) base.gotoAndStop(at);
        return found;
    }

    // Every rule that holds for any scene of the room.
    void CheckWellFormed(const std::string& sceneName) {
        SCOPED_TRACE(sceneName);
        EXPECT_FALSE(Engine.ContentErrorFound);
        const std::vector<Item*> items = ItemsOf(sceneName);
        ASSERT_GE(items.size(), 5u);
        for (Item* item : items) {
            SCOPED_TRACE(item->ID);
            if (item->Tipo == "W") {
                EXPECT_TRUE(item->mc) << "the object's clip is authored";
                if (item->mc) {
                    EXPECT_TRUE(item->mc->childByName("mcGraph")) << "a picture to show and to tap";
                }
            }
            if (IsInventoryPicture(item)) {
                // The bar scales a picture's width and height to its box apart.
                const rt::Rect r = item->mc->getBounds(item->mc);
                EXPECT_NEAR(r.width, r.height, 0.5) << "a square picture keeps its shape in the bar";
            }
            for (const auto& c : item->VisibleConditions) {
                if (c) {
                    EXPECT_TRUE(OnSomeFrame(item, c->SubClipPath)) << c->SubClipPath;
                }
            }
            for (Friend* f : item->Friends) CheckList(*item, *f);
        }
    }

    void CheckList(const Item& owner, const Friend& f) {
        SCOPED_TRACE(f.Name);
        const std::string mouse = owner.Scene && owner.Scene->MouseItem ? owner.Scene->MouseItem->ID : "";
        const std::string inventory =
            owner.Scene && owner.Scene->InventoryItem ? owner.Scene->InventoryItem->ID : "";
        const bool itemUse = owner.Tipo == "W" && f.Name != mouse && f.Name != inventory;
        // An item held in the bar takes another through the drop area of its
        // picture there, so inventory pictures need one as well.
        if (itemUse) {
            EXPECT_TRUE(owner.mc && owner.mc->childByName("mcDrag")) << "a drop area for the item";
        }
        for (Task* t : f.Tasks) {
            SCOPED_TRACE(t->ID);
            for (const std::string& after : t->AfterNames) {
                if (after == "START" || after == "START_INV" || after.empty()) continue;
                Task* pred = f.FindTask(after);
                ASSERT_TRUE(pred) << "follows " << after;
                EXPECT_NE(pred->Category, "CONDITIONAL") << "hangs on a branch";
            }
            for (const auto& b : t->Conditions) {
                if (b->Value != "NADA") {
                    EXPECT_TRUE(f.FindTask(b->Value)) << "branch to " << b->Value;
                }
            }
            if (t->Category == "CONDITIONAL") {
                ASSERT_FALSE(t->Conditions.empty());
                EXPECT_EQ(t->Conditions.back()->ConditionText, "ELSE");
            }
            if (t->Category == "SOUND") {
                EXPECT_TRUE(sounds.count(t->SoundName)) << t->SoundName;
            }
            if (t->Category == "PANEL" || (t->Category == "ITEM" && t->Action == "INFO")) {
                EXPECT_EQ(t->nMessages, 7) << "Spanish and six translations";
            }
            Item* target = t->ItemName ? FindItemByName(*t->ItemName) : nullptr;
            if (t->Category == "ITEM" && (t->Action == "GOTOANDSTOP" || t->Action == "GOTOANDPLAY")) {
                for (const std::string& name : Resolutions(*t->ItemName)) {
                    Item* named = FindItemByName(name);
                    ASSERT_TRUE(named) << name;
                    rt::Clip* picture = Picture(named);
                    ASSERT_TRUE(picture);
                    // A label named through a variable is checked when it runs.
                    if (t->FrameLabel.find('<') == std::string::npos) {
                        EXPECT_TRUE(picture->hasLabel(t->FrameLabel))
                            << named->ID << " lacks " << t->FrameLabel;
                    }
                }
            }
            if (t->Category == "ITEM" && t->Action == "GRAPH_FRAME") {
                ASSERT_TRUE(target && target->mc && target->mc->childByName("mcGraph"));
                EXPECT_TRUE(target->mc->childByName("mcGraph")->hasLabel(TaskText(t->val)));
            }
            // Items of scenes built later are checked with their scenes.
            if (t->Category == "INVENTORY" && TaskText(t->val) == "ADD" && target) {
                EXPECT_TRUE(IsInventoryPicture(target)) << target->ID << " has no frame \"Inventory\"";
                EXPECT_FALSE(target->mc->exportName().empty()) << "the bar copies a library symbol";
            }
            // A clip path from the root, or a bare name in the list's own scene.
            if (t->Category == "MOVIE") {
                const bool rooted = t->MovieName.rfind("Main.Root.", 0) == 0;
                rt::Clip* base = rooted ? root.get() : owner.Scene ? owner.Scene->Movie.get() : nullptr;
                ASSERT_TRUE(base);
                EXPECT_TRUE(PathOnSomeFrame(*base, rooted ? t->MovieName.substr(10) : t->MovieName))
                    << t->MovieName;
            }
        }
    }

    // A name with one variable reference ("<DIAL_POSITION>_DIAL") read with
    // every value that a script's VAR SET task gives that variable; a name
    // without one as it stands.
    static std::vector<std::string> Resolutions(const std::string& name) {
        const size_t open = name.find('<'), close = name.find('>');
        if (open == std::string::npos || close == std::string::npos || close < open) return {name};
        const std::string var = name.substr(open + 1, close - open - 1);
        std::vector<std::string> out;
        for (int i = 1; i <= Engine.nTasks; ++i) {
            const Task* t = Engine.Tasks[i].get();
            if (t && t->Category == "VAR" && t->Action == "SET" && TaskText(t->val) == var)
                out.push_back(name.substr(0, open) + t->VarValue + name.substr(close + 1));
        }
        EXPECT_FALSE(out.empty()) << "no script sets " << var;
        return out;
    }

    static std::string TaskText(const TaskValue& v) {
        const auto* s = std::get_if<std::string>(&v);
        return s ? *s : std::string();
    }
};
