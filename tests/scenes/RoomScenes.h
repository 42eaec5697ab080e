#pragma once
// The authored root on its game frame with every scene script run once, and
// the checks that every room scene must pass whatever its content: links
// that resolve, clips and labels that exist, sounds in the sound list, texts
// in seven languages, drop areas, and taps that reach what they aim at.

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

    // Every rule that holds for any scene of the room.
    void CheckWellFormed(const std::string& sceneName) {
        SCOPED_TRACE(sceneName);
        EXPECT_FALSE(Engine.ContentErrorFound);
        const std::vector<Item*> items = ItemsOf(sceneName);
        ASSERT_GE(items.size(), 5u);
        for (Item* item : items) {
            SCOPED_TRACE(item->ID);
            if (item->Tipo == "W") EXPECT_TRUE(item->mc) << "the object's clip is authored";
            if (item->Tipo == "W" && item->mc) {
                EXPECT_TRUE(item->mc->childByName("mcGraph")) << "a picture to show and to tap";
            }
            for (const auto& c : item->VisibleConditions)
                if (c) EXPECT_TRUE(OnSomeFrame(item, c->SubClipPath)) << c->SubClipPath;
            for (Friend* f : item->Friends) CheckList(*item, *f);
        }
    }

    void CheckList(const Item& owner, const Friend& f) {
        SCOPED_TRACE(f.Name);
        const std::string mouse = owner.Scene && owner.Scene->MouseItem ? owner.Scene->MouseItem->ID : "";
        const std::string inventory =
            owner.Scene && owner.Scene->InventoryItem ? owner.Scene->InventoryItem->ID : "";
        const bool itemUse = owner.Tipo == "W" && f.Name != mouse && f.Name != inventory;
        if (itemUse && !IsInventoryPicture(&owner))
            EXPECT_TRUE(owner.mc && owner.mc->childByName("mcDrag")) << "a drop area for the item";
        for (Task* t : f.Tasks) {
            SCOPED_TRACE(t->ID);
            for (const std::string& after : t->AfterNames) {
                if (after == "START" || after == "START_INV" || after.empty()) continue;
                Task* pred = f.FindTask(after);
                ASSERT_TRUE(pred) << "follows " << after;
                EXPECT_NE(pred->Category, "CONDITIONAL") << "hangs on a branch";
            }
            for (const auto& b : t->Conditions)
                if (b->Value != "NADA") EXPECT_TRUE(f.FindTask(b->Value)) << "branch to " << b->Value;
            if (t->Category == "CONDITIONAL") {
                ASSERT_FALSE(t->Conditions.empty());
                EXPECT_EQ(t->Conditions.back()->ConditionText, "ELSE");
            }
            if (t->Category == "SOUND") EXPECT_TRUE(sounds.count(t->SoundName)) << t->SoundName;
            if (t->Category == "PANEL" || (t->Category == "ITEM" && t->Action == "INFO"))
                EXPECT_EQ(t->nMessages, 7) << "Spanish and six translations";
            Item* target = t->ItemName ? FindItemByName(*t->ItemName) : nullptr;
            if (t->Category == "ITEM" && (t->Action == "GOTOANDSTOP" || t->Action == "GOTOANDPLAY")) {
                ASSERT_TRUE(target) << *t->ItemName;
                rt::Clip* picture = Picture(target);
                ASSERT_TRUE(picture);
                EXPECT_TRUE(picture->hasLabel(t->FrameLabel)) << target->ID << " lacks " << t->FrameLabel;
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
            if (t->Category == "MOVIE") {
                EXPECT_EQ(t->MovieName.rfind("Main.Root.", 0), 0u);
                EXPECT_TRUE(root->descendant(t->MovieName.substr(10))) << t->MovieName;
            }
        }
    }

    static std::string TaskText(const TaskValue& v) {
        const auto* s = std::get_if<std::string>(&v);
        return s ? *s : std::string();
    }

    // A tap at the centre of each listed object's picture reaches that
    // object first among the scene's tappable objects that are shown.
    static void CheckTapsReach(const std::string& sceneName, const std::vector<std::string>& ids,
                               double bottom = 346) {
        Scene* scene = Main::FindScene(sceneName);
        ASSERT_TRUE(scene && scene->Movie);
        for (const std::string& id : ids) {
            SCOPED_TRACE(id);
            Item* item = FindItemByName(id);
            ASSERT_TRUE(item && item->mc);
            rt::ClipPtr graph = item->mc->childByName("mcGraph");
            ASSERT_TRUE(graph);
            const rt::Rect r = graph->getBounds(nullptr);
            const double x = r.x + r.width / 2, y = r.y + r.height / 2;
            EXPECT_TRUE(x > 0 && x < 800 && y > 0 && y < bottom) << "on the stage, clear of the bar";
            const auto& kids = scene->Movie->children();
            Item* hit = nullptr;
            for (size_t i = kids.size(); i-- > 0 && !hit;) {
                rt::Clip* c = kids[i].get();
                Item* other = c->ref<Item>("ParentItem");
                if (!other || !c->visible() || other->MouseEventsRemoved || !TapList(other->ID)) continue;
                if (TapList(other->ID)->Tasks.empty()) continue;
                rt::ClipPtr g = c->childByName("mcGraph");
                if (g && g->hitTestPoint(x, y, true)) hit = other;
            }
            ASSERT_TRUE(hit) << "nothing takes the tap at (" << x << ", " << y << ")";
            EXPECT_EQ(hit->ID, id);
        }
    }

    // Inventory-only pictures lie off the stage, so they neither show nor
    // take taps before they are found.
    static void CheckOffStage(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            Item* item = FindItemByName(id);
            ASSERT_TRUE(item && item->mc) << id;
            const rt::Rect r = item->mc->getBounds(nullptr);
            EXPECT_TRUE(r.x + r.width <= 0 || r.x >= 800 || r.y + r.height <= 0 || r.y >= 500) << id;
        }
    }

    static void CheckHiddenAtBuild(const std::string& sceneName, const std::vector<std::string>& clips) {
        Scene* scene = Main::FindScene(sceneName);
        ASSERT_TRUE(scene && scene->Movie);
        for (const auto& kid : scene->Movie->children()) {
            Item* item = kid->ref<Item>("ParentItem");
            if (!item) continue;
            const bool hidden = std::find(clips.begin(), clips.end(), kid->name()) != clips.end();
            EXPECT_EQ(kid->visible(), !hidden) << kid->name();
        }
    }

    // The display objects take no taps; every other object with a tap list
    // has at least one task in it.
    static void CheckDisplayObjects(const std::string& sceneName, const std::set<std::string>& display) {
        for (Item* item : ItemsOf(sceneName)) {
            if (item->Tipo != "W") continue;
            EXPECT_EQ(item->MouseEventsRemoved, display.count(item->ID) > 0) << item->ID;
        }
    }

    // The objects of a scene after the five fixed ones, in build order.
    static std::vector<std::string> ThingIds(const std::string& sceneName) {
        std::vector<std::string> out;
        for (Item* item : ItemsOf(sceneName))
            if (item->Tipo == "W") out.push_back(item->ID);
        return out;
    }
    static std::vector<std::string> VisibleConditionsOf(const std::string& id) {
        std::vector<std::string> out;
        if (Item* item = FindItemByName(id))
            for (const auto& c : item->VisibleConditions)
                if (c) out.push_back(c->SubClipPath + " " + c->ConditionText);
        return out;
    }
    // A task's line: category, action, value, object and predecessors.
    static std::string Line(const Task* t) {
        const Friend* f = t->ParentFriend;
        std::string s = t->Category + " " + t->Action;
        const std::string v = std::holds_alternative<bool>(t->val)
                                  ? (std::get<bool>(t->val) ? "true" : "false")
                                  : TaskText(t->val);
        if (!v.empty()) s += " " + v;
        if (t->ItemName) s += " " + *t->ItemName;
        if (!t->FrameLabel.empty()) s += " @" + t->FrameLabel;
        if (!t->SoundName.empty()) s += " " + t->SoundName;
        if (t->FriendToLunch) s += " >" + *t->FriendToLunch;
        if (t->PlayMode == "SYNC") s += " SYNC";
        if (t->WaitFramesAtEnd) s += " +" + std::to_string(t->WaitFramesAtEnd);
        s += " after";
        if (f && f->FirstTask == t) s += " START";
        if (f && f->FirstInvTask == t) s += " START_INV";
        if (t->LaunchMode == "LUNCH") s += " ''";
        for (const auto& a : t->AfterNames) s += " " + a;
        return s;
    }
    // Every task of a list as a line, in build order, named.
    static std::vector<std::string> Lines(const Friend* f) {
        std::vector<std::string> out;
        if (f)
            for (const Task* t : f->Tasks) out.push_back(t->ID + ": " + Line(t));
        return out;
    }
};
