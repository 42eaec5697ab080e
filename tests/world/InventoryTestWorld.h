#pragma once
// A scene, a bar of 28 fixture boxes on the root and carried things built
// from tests/fixtures/inventory, with the pop-up and sound calls recorded.
// Box k (0-based) stands at x 10 + 55 * (k % 14), y 340 + 75 * (k / 14) and
// is 50 by 50.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FlowTestWorld.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "world/Inventario.h"
#include "world/InventoryCalls.h"

class InventoryHost : public TestHost {
  public:
    bool velmora = true;
    bool Velmora() override { return velmora; }
};

struct CaptionShown {
    std::string text;
    std::string source;
    rt::Clip* anchor = nullptr;
};

struct InventoryTestWorld : FlowTestWorld {
    rt::Library library;
    InventoryHost* inv = nullptr;
    rt::Clip* bar = nullptr;
    Item* inventoryObject = nullptr;
    std::vector<CaptionShown> captions;
    int popUpCloses = 0;
    std::vector<std::string> sounds;

    InventoryTestWorld() {
        auto h = std::make_unique<InventoryHost>();
        inv = h.get();
        host = std::move(h);
        SetEngineHost(host.get());
        ResetInventario();
        ResetInventoryCalls();

        rt::AssetSet set = rt::LoadAssetFile(std::string(THIMBRAL_FIXTURE_DIR) + "/inventory/Inventory.json");
        for (auto& [name, def] : set.symbols) library.define(def);

        rt::Clip& root = *host->root;
        rt::Clip& marker = *root.childByName("mcGlobalDrag");
        marker.graphics().beginFill(0xffd700);
        marker.graphics().drawRect(-10, -10, 20, 20);
        marker.graphics().endFill();
        marker.setVisible(false);  // hidden, it still has its bounds
        bar = root.addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcFondoInventario")).get();
        for (const char* n : {"mcPopUp3", "mcMenuScene", "mcMenuInv"})
            root.addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
        for (int k = 0; k < 28; ++k) {
            rt::ClipPtr box = library.instantiate("InvTestBox");
            box->setName("mcBox" + std::to_string(k + 1));
            box->setX(BoxX(k));
            box->setY(BoxY(k));
            root.addChild(box);
        }

        MakeScene();
        scene->Movie->setVisible(true);
        inventoryObject = AddItem(std::monostate{}, "INVENTORY_TEST", "I");
        Inventario.SymbolLibrary = &library;
        RegisterInventoryBoxes(root);

        auto& calls = InventoryServices();
        calls.ShowPopUp = [this](const std::string& text, const std::string& source, const std::string&,
                                 rt::Clip* anchor) {
            captions.push_back({text, source, anchor});
        };
        calls.ClosePopUp = [this](bool) { ++popUpCloses; };
        calls.PlayForcedSound = [this](const std::string& name) { sounds.push_back(name); };
    }
    ~InventoryTestWorld() {
        ResetInventario();
        ResetInventoryCalls();
    }

    static double BoxX(int k) { return 10 + 55 * (k % 14); }
    static double BoxY(int k) { return 340 + 75 * (k / 14); }

    // A carried thing (or scenery, with another symbol) in the scene at x, y.
    Item* Thing(const std::string& id, const std::string& symbol = "InvTestThing", double x = 0,
                double y = 0) {
        rt::ClipPtr clip = library.instantiate(symbol);
        clip->setName("mc" + id);
        clip->setX(x);
        clip->setY(y);
        scene->Movie->addChild(clip);
        return AddItem(clip.get(), id, "W", id);
    }

    // Several things gained in order; the last one ends first in the list.
    std::vector<Item*> Gain(const std::vector<std::string>& ids) {
        std::vector<Item*> items;
        for (const auto& id : ids) {
            items.push_back(Thing(id));
            Inventario.AddItem(items.back());
        }
        return items;
    }

    // Builds the item index and links event lists to their sources.
    void LinkAll() {
        Link();
        for (int k = 1; k <= Engine.nItems; ++k) Engine.Items[k]->LinkItemFriends();
    }

    // Moves everything onto a root timeline standing on the play frame 7,
    // where the pointer dispatcher serves the bar and the scene.
    void EnterPlayFrame() {
        rt::ClipPtr play = library.instantiate("InvTestRoot");
        play->gotoAndStop(7);
        const auto children = host->root->children();
        for (const rt::ClipPtr& c : children) play->addChild(c);
        host->root = play;
        host->stage.setRoot(play);
        Engine.GameState = Engine.GameStatePlaying;
    }

    // A tap (press and release) at a stage point.
    void Tap(double x, double y) {
        host->stage.dispatchPointer(rt::PointerEventType::Down, x, y);
        host->stage.dispatchPointer(rt::PointerEventType::Up, x, y);
    }

    void PointAt(double x, double y) { host->stage.dispatchPointer(rt::PointerEventType::Move, x, y); }

    // A release over box k, as the dispatcher hands it on.
    void TapBox(int k) {
        PointAt(BoxX(k) + 25, BoxY(k) + 25);
        Inventario.ProcessBoxClick();
    }

    // A press at a stage point, as the dispatcher hands it on.
    void Press(double x, double y) {
        PointAt(x, y);
        Inventario.AuxRelease = false;
        Inventario.ProcessPress();
    }

    rt::Clip* BoxClip(int k) const { return Inventario.Box(k); }

    // The IDs shown in the filled boxes, in box order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (int k = 0; k < Inventario.nBoxesVisible; ++k) {
            const Item* item = BoxItem(*Inventario.Box(k));
            ids.push_back(item ? item->ID : "?");
        }
        return ids;
    }

    std::vector<std::string> ListIds() const {
        std::vector<std::string> ids;
        for (const Item* item : Inventario.Items) ids.push_back(item->ID);
        return ids;
    }
};
