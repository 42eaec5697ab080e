#pragma once
// A small game frame for the screen tests: a seven-frame root at the game
// frame with the authored pop-up and screen clips, one scene with items
// built through the task language, the pointer dispatcher on the stage, on a
// manual clock.

#include <initializer_list>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/FlowScheduler.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "engine/StartupLoad.h"
#include "engine/TraceLog.h"
#include "engine/ValueResolution.h"
#include "runtime/Assets.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "screens/PanelTexts.h"
#include "screens/PointerDispatcher.h"
#include "screens/ScreenServices.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/InventoryCalls.h"
#include "world/Item.h"
#include "world/Scene.h"

class ScreenHost : public EngineHost {
  public:
    rt::Library library;
    rt::Stage stage;
    rt::ManualClock clock;
    rt::ClipPtr root;
    bool testVersion = false;

    ScreenHost() {
        for (const char* file :
             {THIMBRAL_ASSET_DIR "/screens.json", THIMBRAL_FIXTURE_DIR "/screens/ScreenRoot.json"}) {
            rt::AssetSet set = rt::LoadAssetFile(file);
            for (auto& [name, def] : set.symbols) library.define(def);
        }
        root = library.instantiate("ScreenTestRoot");
        root->setName("root");
        for (const char* n :
             {"mcMain", "mcExit", "mcDialogWindow", "mcTimer", "mcTimer2", "mcFondo", "mcSetupGame"})
            root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
        for (auto [name, symbol] : {std::pair{"mcPopUp", "mcPopUp"},
                                    {"mcPopUp2", "mcPopUp"},
                                    {"mcPopUp3", "mcPopUp"},
                                    {"mcScreen", "mcScreen"},
                                    {"mcPerdiste", "mcPerdiste"},
                                    {"mcIngresoCodigo", "mcIngresoCodigo"}}) {
            rt::ClipPtr c = library.instantiate(symbol);
            c->setName(name);
            c->setVisible(false);
            root->addChild(c);
        }
        root->childByName("mcExit")->setVisible(false);
        stage.setRoot(root);
        stage.attachManualClock(&clock);
        root->gotoAndStop(7);
    }

    rt::Clip* Root() override { return root.get(); }
    rt::Stage* Stage() override { return &stage; }
    const rt::Clock& Clock() override { return clock; }
    bool TestVersion() override { return testVersion; }

    rt::Clip* Child(const std::string& name) { return root->childByName(name).get(); }
};

struct ScreenWorld {
    std::unique_ptr<ScreenHost> host = std::make_unique<ScreenHost>();
    Scene* scene = nullptr;

    ScreenWorld() {
        SetEngineHost(host.get());
        Engine.NewVersion = 1;
        Engine.GameState = Engine.GameStatePlaying;
        Engine.PopUpTextWidth = Engine.PopUp2TextWidth = Engine.PopUp3TextWidth = 300;
        Engine.curDelayTexto = Engine.curDelay + 1;
        Engine.curDelayTextoFreeFlow = Engine.curDelayFreeFlow + 1;
        AttachReleaseHandler(host->stage);
        AttachPressHandler(host->stage);
        rt::Clip* sceneClip =
            host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcCUARTO_TEST")).get();
        scene = AddScene("CUARTO_TEST", sceneClip, "");
        Engine.curScene = scene;
        sceneClip->setVisible(true);
        AddItem(ItemClipArg{}, "MOUSE_CUARTO_TEST", "M", std::string("MOUSE"));
    }
    // The game ends while its host and stage live.
    ~ScreenWorld() { EndGame(); }

    // The inventory bar of the inventory fixtures: 28 boxes of 50 by 50, box k
    // at x 10 + 55 * (k % 14), y 340 + 75 * (k / 14).
    void AddInventoryBar() {
        rt::AssetSet set = rt::LoadAssetFile(std::string(THIMBRAL_FIXTURE_DIR) + "/inventory/Inventory.json");
        for (auto& [name, def] : set.symbols) host->library.define(def);
        rt::Clip& root = *host->root;
        rt::ClipPtr marker = root.addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcGlobalDrag"));
        marker->graphics().beginFill(0xffd700);
        marker->graphics().drawRect(-10, -10, 20, 20);
        marker->graphics().endFill();
        for (const char* n : {"mcFondoInventario", "mcMenuScene", "mcMenuInv"})
            root.addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
        for (int k = 0; k < 28; ++k) {
            rt::ClipPtr box = host->library.instantiate("InvTestBox");
            box->setName("mcBox" + std::to_string(k + 1));
            box->setX(10 + 55 * (k % 14));
            box->setY(340 + 75 * (k / 14));
            root.addChild(box);
        }
        AddItem(std::monostate{}, "INVENTORY_TEST", "I");
        Inventario.SymbolLibrary = &host->library;
        RegisterInventoryBoxes(root);
    }

    // A tappable item: a box-shaped mcGraph at (x, y) in the scene clip.
    Item* MakeItem(const std::string& id, double x, double y) {
        rt::ClipPtr clip = rt::Clip::create(rt::ClipKind::MovieClip, "mc" + id);
        rt::ClipPtr graph = host->library.instantiate("ScreenTestBox");
        graph->setName("mcGraph");
        clip->addChild(graph);
        clip->setX(x);
        clip->setY(y);
        scene->Movie->addChild(clip);
        return AddItem(std::string("mc" + id), id, "W", std::string(id));
    }

    // An item whose clip is an instance of a fixture symbol (the inventory
    // fixtures' InvTestThing, InvTestSpot) at (x, y) in the scene clip.
    Item* Thing(const std::string& id, const std::string& symbol, double x, double y) {
        rt::ClipPtr clip = host->library.instantiate(symbol);
        clip->setName("mc" + id);
        clip->setX(x);
        clip->setY(y);
        scene->Movie->addChild(clip);
        return AddItem(clip.get(), id, "W", id);
    }

    // As the load leaves a scene: every list linked, the items' own lists
    // bound, the given items tappable, the screens' services installed.
    void Ready(std::initializer_list<Item*> tappable) {
        Link();
        for (int k = 1; k <= Engine.nItems; ++k) Engine.Items[k]->LinkItemFriends();
        for (Item* item : tappable) item->AddMouseEvents();
        InstallScreenServices(host->stage);
    }

    // Links every event list and builds the item index, as the load does.
    void Link() {
        for (int k = 1; k <= Engine.nFriends; ++k) Engine.Friends[k]->ResolveTaskLinks();
        Engine.ResolveCacheText = "|";
        Engine.BatchIndex = 1;
        StartTimeSlice();
        while (!BuildItemIndex()) StartTimeSlice();
    }

    // One game frame's share of the text work: the count, the event lists,
    // then the timers, in the frame loop's order.
    void Frame() {
        if (!Engine.DialogTask) {
            if (host->Child("mcPopUp")->visible() && Engine.PanelTask &&
                Engine.curDelayTexto < Engine.curDelay)
                ++Engine.curDelayTexto;
            if (host->Child("mcPopUp2")->visible() && Engine.PanelTaskFreeFlow &&
                Engine.curDelayTextoFreeFlow < Engine.curDelayFreeFlow)
                ++Engine.curDelayTextoFreeFlow;
        }
        ProcessFlows();
        ProcessPopUpTimers();
    }

    // Lets the scheduler run until no main flow runs (at most 20 passes).
    void Settle() {
        for (int k = 0; k < 20 && Engine.curFlowFriend; ++k) ProcessFlows();
    }

    void Tap(double x, double y) {
        host->stage.dispatchPointer(rt::PointerEventType::Move, x, y);
        host->stage.dispatchPointer(rt::PointerEventType::Down, x, y);
        host->stage.dispatchPointer(rt::PointerEventType::Up, x, y);
    }

    // Taps the centre of a clip's bounds on the stage.
    void TapClip(const rt::Clip& clip) {
        const rt::Rect r = clip.getBounds(nullptr);
        Tap(r.x + r.width / 2, r.y + r.height / 2);
    }
};
