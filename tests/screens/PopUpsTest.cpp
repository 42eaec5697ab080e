/*
 * Shows pop-ups through ShowPopUp, mostly at a 40 by 40 anchor at (300, 200), and compares where
 * the bubble lands, whether it is shown and which source holds it. Expected places are computed
 * from the bubble's measured size, since that varies with the text. Engine.LastPopUpSource names
 * the holder of the main pop-up and decides whether a caption may take over and which requests may
 * close it, so table rows hide the pop-up before the next one. Other tests move the pointer or a
 * carried item, call UpdateHoverCaption and read the hovered item or the caption's state.
 */
#include "screens/PopUps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "screens/PanelTexts.h"
#include "screens/ScreenWorld.h"
#include "world/BlockAdmin.h"
#include "world/ClipUtilities.h"
#include "world/Inventario.h"
#include "world/Item.h"

namespace {

struct PopUps : ::testing::Test, ScreenWorld {
    rt::ClipPtr anchor;
    rt::Clip* popUp = nullptr;

    void SetUp() override {
        anchor = host->library.instantiate("ScreenTestBox");  // 40 by 40
        anchor->setName("mcGuia");
        anchor->setX(300);
        anchor->setY(200);
        scene->Movie->addChild(anchor);
        popUp = host->Child("mcPopUp");
    }
    double Width() const { return PopUpWidth(*popUp); }
    double Height() const { return PopUpHeight(*popUp); }
};

TEST_F(PopUps, AnchoredPlacementsPutTheBubbleOnTheAnchorsEdges) {
    struct Row {
        const char* placement;
        double left, top;  // expected, from the anchor (300, 200) to (340, 240) and the bubble's size
    };
    for (const char* placement : {"TOP;LEFT", "BOTTOM;RIGHT", "MID;CENTER"}) {
        ASSERT_EQ(ShowPopUp({.text = "Una nota",
                             .anchor = anchor.get(),
                             .source = "DIALOG",
                             .rounded = false,
                             .placement = placement}),
                  1)
            << placement;
        const std::string p = placement;
        const double w = Width(), h = Height();
        // The anchor spans (300, 200) to (340, 240). TOP;LEFT shares its left edge and sets the
        // top at 201.1, BOTTOM;RIGHT shares its right edge with the bottom at 241.1, and
        // MID;CENTER centres the bubble on (320, 220).
        const double left = p == "TOP;LEFT" ? 300 : p == "BOTTOM;RIGHT" ? 340 - w : 320 - w / 2;
        const double top = p == "TOP;LEFT" ? 201.1 : p == "BOTTOM;RIGHT" ? 240 - h + 1.1 : 220 - h / 2;
        EXPECT_NEAR(popUp->x(), left, 1e-9) << placement;
        EXPECT_NEAR(popUp->y(), top, 1e-9) << placement;
        HidePopUp();
    }
}

TEST_F(PopUps, ADialogLineMovesAwayFromTheWayTheCharacterFaces) {
    rt::ClipPtr hero = rt::Clip::create(rt::ClipKind::MovieClip, "mcHero");
    scene->Movie->addChild(hero);
    scene->Personaje = hero.get();
    Task dialog("TALK", "DIALOG", "", std::string(), nullptr, "");
    dialog.Panel().AdjustPanelPosition = true;
    // Engine keeps a plain pointer to this local task, so it is cleared at the end of the test,
    // before EndGame runs in the fixture's destructor.
    Engine.DialogTask = &dialog;
    Engine.PopUpTextWidth = 100;  // narrow enough to fit beside the anchor
    struct Row {
        const char* facing;
        const char* kind;
        const char* side;
        double dx;  // from the centred place, in bubble widths (NaN: beside the anchor)
    };
    // Kind A moves against the facing by w / 2.5, the empty kind under RIGHT moves with it, and
    // FRONT stays centred. For a bubble 100 px wide, RIGHT with A gives 320 - 50 - 40 = 230. A
    // named side puts the bubble 20 px beside the anchor: its left edge is at 300 - 100 - 20 = 180
    // for CHAR_LEFT and at 340 + 20 = 360 for OTHER_RIGHT.
    const Row rows[] = {
        {"RIGHT", "A", "none", -1 / 2.5}, {"RIGHT", "", "none", 1 / 2.5},   {"LEFT", "A", "none", 1 / 2.5},
        {"FRONT", "A", "none", 0},        {"FRONT", "A", "CHAR_LEFT", NAN}, {"BACK", "", "OTHER_RIGHT", NAN},
    };
    for (const Row& row : rows) {
        hero->set("LastOrientation", row.facing);
        dialog.Panel().PanelSide = row.side;
        anchor->setY(300);  // the centred bubble sits above it without touching it
        ASSERT_EQ(ShowPopUp({"Hola", anchor.get(), "DIALOG", row.kind}), 1) << row.facing;
        const double w = Width(), h = Height();
        const double centred = 320 - w / 2;
        if (std::isnan(row.dx)) {
            const bool left = std::string(row.side) == "CHAR_LEFT";
            EXPECT_NEAR(popUp->x(), left ? 300 - w - 20 : 360, 1e-9) << row.facing << " " << row.side;
            EXPECT_NEAR(popUp->y(), 320 - h / 2, 1e-9) << row.facing << " " << row.side;
        } else {
            EXPECT_NEAR(popUp->x(), centred + row.dx * w, 1e-9) << row.facing << " " << row.kind;
        }
        HidePopUp();
    }
    Engine.DialogTask = nullptr;
    scene->Personaje = nullptr;
}

TEST_F(PopUps, ADialogLineIsLaidOutByItsBlockBeforeItsTask) {
    Task dialog("TALK", "DIALOG", "", std::string(), nullptr, "");
    dialog.Panel().AdjustPanelPosition = true;
    dialog.Panel().PanelTailSide = "LEFT";
    Engine.DialogTask = &dialog;
    Engine.DialogAdmin = std::make_shared<BlockAdmin>();
    Block line("LINE", "SPEAKER", std::nullopt, "B");
    Engine.DialogAdmin->curBlock = &line;
    Engine.PopUpTextWidth = 100;
    // The block switches adjusting off although the task asks for it, so the bubble stays
    // unshifted, and this place is the base for the comparisons that follow.
    line.AdjustPanelPosition = false;
    ASSERT_EQ(ShowPopUp({"Hola", anchor.get(), "DIALOG", ""}), 1);
    const double x = popUp->x(), y = popUp->y();
    HidePopUp();

    line.AdjustPanelPosition = true;
    line.PanelTailSide = "RIGHT";
    ASSERT_EQ(ShowPopUp({"Hola", anchor.get(), "DIALOG", ""}), 1);
    // A tail side of RIGHT moves the bubble right by its width / 1.5 and down 40 px; a width of 90
    // would give x + 60.
    EXPECT_NEAR(popUp->x(), x + Width() / 1.5, 1e-9) << "the block's side, not the task's";
    EXPECT_NEAR(popUp->y(), y + 40, 1e-9);
    HidePopUp();

    line.AdjustPanelPosition = false;
    line.DeltaX = 7;
    line.DeltaY = -3;
    ASSERT_EQ(ShowPopUp({"Hola", anchor.get(), "DIALOG", ""}), 1);
    EXPECT_NEAR(popUp->x(), x + 7, 1e-9) << "the block's offsets";
    EXPECT_NEAR(popUp->y(), y - 3, 1e-9);
    HidePopUp();

    // A panel area beside the anchor takes the line, anchored in it.
    rt::ClipPtr panel = host->library.instantiate("ScreenTestBox");
    panel->setName("mcPanel");
    panel->setX(500);
    panel->setY(100);
    scene->Movie->addChild(panel);
    // The offsets are zeroed so that the panel area alone sets the place: it spans y 100 to 140,
    // and the bubble's bottom lands at 140 + 1.1.
    line.DeltaX = line.DeltaY = 0;
    ASSERT_EQ(ShowPopUp({"Hola", anchor.get(), "DIALOG", ""}), 1);
    EXPECT_NEAR(popUp->y() + Height(), 140 + 1.1, 1e-9) << "at the bottom of the panel area";
    HidePopUp();
    Engine.DialogTask = nullptr;
}

TEST_F(PopUps, WhileAnItemIsCarriedTheThingItsDropAreaTouchesIsTheOneHovered) {
    scene->Movie->graphics().beginFill(0x808080);
    scene->Movie->graphics().drawRect(0, 0, 800, 500);
    scene->Movie->graphics().endFill();
    Item* chest = MakeItem("CHEST", 500, 100);
    chest->RefreshPanel = true;
    chest->HasMouseEvents = true;
    rt::ClipPtr area = host->library.instantiate("ScreenTestBox");
    area->setName("mcDrag");
    chest->mc->addChild(area);
    Item* plain = MakeItem("PLAIN", 100, 100);  // no drop area
    plain->RefreshPanel = true;
    plain->HasMouseEvents = true;
    rt::ClipPtr carried = rt::Clip::create(rt::ClipKind::MovieClip, "carried");
    rt::ClipPtr drop = host->library.instantiate("ScreenTestBox");
    drop->setName("mcDrag");
    carried->addChild(drop);
    host->root->addChild(carried);
    Inventario.DragGraphs = {carried};
    Inventario.BoxDragged = 0;
    Inventario.Dragging = true;

    struct Row {
        double dropX, pointerX;
        Item* rolled;
    } rows[] = {
        {510, 120, chest},    // the drop areas touch, wherever the pointer is
        {300, 120, nullptr},  // over the plain thing's drawing: it has no drop area
        {300, 510, nullptr},  // over the chest's drawing, the drop areas apart
    };
    // The chest's drop area spans (500, 100) to (540, 140). A carried area at x 510 spans 510 to
    // 550 and overlaps it; at 300 it ends at 340 and touches neither thing, whatever lies under
    // the pointer.
    for (const Row& r : rows) {
        carried->setX(r.dropX);
        carried->setY(110);
        host->stage.dispatchPointer(rt::PointerEventType::Move, r.pointerX, 120);
        UpdateHoverCaption();
        EXPECT_EQ(Inventario.ItemRolled, r.rolled) << r.dropX << " " << r.pointerX;
    }
    // The pointer still rests at (510, 120) from the last row, on the chest, so ending the drag
    // changes the result without a new Move.
    Inventario.Dragging = false;
    UpdateHoverCaption();
    EXPECT_EQ(Inventario.ItemRolled, chest) << "without a carried item, the pointer decides";
    host->stage.dispatchPointer(rt::PointerEventType::Move, 120, 120);
    UpdateHoverCaption();
    EXPECT_EQ(Inventario.ItemRolled, plain);
}

TEST_F(PopUps, APlacementOfOneWordShowsNothingOrHaltsATestBuild) {
    // A placement needs two words joined by a semicolon. Outside a test build the request is
    // refused with 0; the same request halts a test build, and that half comes last because it
    // ends the game.
    EXPECT_EQ(ShowPopUp({.text = "Una nota",
                         .anchor = anchor.get(),
                         .source = "DIALOG",
                         .rounded = false,
                         .placement = "BOTTOM"}),
              0);
    EXPECT_FALSE(popUp->visible());
    EXPECT_FALSE(Engine.GameOver);
    host->testVersion = true;
    ShowPopUp({.text = "Una nota",
               .anchor = anchor.get(),
               .source = "DIALOG",
               .rounded = false,
               .placement = "BOTTOM"});
    EXPECT_TRUE(Engine.GameOver);
}

TEST_F(PopUps, CaptionsSitAboveTheirAnchorAndStayOnTheStage) {
    // A caption overlaps its anchor's top by 10 px; the rows of the bar lift
    // it 35 (upper) or 25 (lower) px above the box.
    ASSERT_EQ(ShowPopUp({"Lámpara", anchor.get(), "DRAG", ""}), 1);
    EXPECT_NEAR(popUp->y(), 200 - Height() + 10, 1e-9);
    EXPECT_NEAR(popUp->x() + Width() / 2, 320, 1e-9);
    HidePopUp();
    // Position marks the anchor as a box of the bar. The top edge is then fixed whatever the
    // bubble's height: 200 - 25 = 175 for DOWN and 200 - 35 = 165 for UP.
    anchor->set("Position", "DOWN");
    ASSERT_EQ(ShowPopUp({"Lámpara", anchor.get(), "DRAG", ""}), 1);
    EXPECT_NEAR(popUp->y(), 175, 1e-9);
    HidePopUp();
    anchor->set("Position", "UP");
    ASSERT_EQ(ShowPopUp({"Lámpara", anchor.get(), "DRAG", ""}), 1);
    EXPECT_NEAR(popUp->y(), 165, 1e-9);
    HidePopUp();
    // One line wider than the stage starts 10 px in from the left edge.
    ASSERT_EQ(ShowPopUp({std::string(200, 'M'), anchor.get(), "DRAG", ""}), 1);
    // The check on the width makes sure that the clamp is exercised: centred on 320, a bubble over
    // 800 px wide would start left of -80.
    EXPECT_GT(Width(), 800);
    EXPECT_EQ(popUp->x(), 10);
}

TEST_F(PopUps, APanelTextKeepsItsSlotAgainstCaptionsUntilClosedAsPanel) {
    Engine.LastPopUpSource = "PANEL";
    popUp->setVisible(true);
    EXPECT_EQ(ShowPopUp({"Lámpara", anchor.get(), "DRAG", ""}), 0);
    EXPECT_EQ(ClosePopUp("REFRESH_CAPTION"), 0);
    EXPECT_TRUE(popUp->visible());
    // Closing as PANEL moves the counter to curDelay + 1 = 81, past the point where Frame would go
    // on counting.
    Engine.curDelay = 80;
    EXPECT_EQ(ClosePopUp("PANEL"), 1);
    EXPECT_FALSE(popUp->visible());
    EXPECT_EQ(Engine.LastPopUpSource, "");
    EXPECT_EQ(Engine.curDelayTexto, 81) << "the timer is past its end";
    EXPECT_EQ(ShowPopUp({"Lámpara", anchor.get(), "DRAG", ""}), 1);
}

TEST_F(PopUps, HidingTheSecondPopUpClearsItsStateEvenWhenHidden) {
    Engine.LastPopUpSourceFreeFlow = "PANEL";
    // The second clip was not shown in this test, so set state meets a hidden clip; a hide that
    // returned early for a hidden clip would leave both values set.
    Engine.mcPopUp2.visible = true;
    HidePopUp(true);
    EXPECT_EQ(Engine.LastPopUpSourceFreeFlow, "");
    EXPECT_FALSE(Engine.mcPopUp2.visible);
}

TEST_F(PopUps, APanelTextIsWidenedCentredOnTheStageAndMirrored) {
    Friend* list = scene->MouseItem->AddFriend("SPEECH");
    Task* task = list->AddTask("SAY", "PANEL", "0", std::string(), "START");
    const std::string text =
        "Это длинная строка текста, которая займёт несколько строк в пузыре при обычной ширине поля.";
    ASSERT_EQ(ShowPopUp({text, anchor.get(), "PANEL", "", task}), 1);
    rt::TextField* field = popUp->childByName("txtPopUp")->textField();
    // A single long line would meet this ratio easily, so the line count above 1 is needed to show
    // that the text wrapped and still got a wide field.
    EXPECT_GE(field->width() / field->height(), 2.5);
    EXPECT_GT(field->numLines(), 1);
    EXPECT_NEAR(popUp->x(), (800 - Width()) / 2, 1e-9);
    EXPECT_NEAR(popUp->y(), (500 - Height()) / 2, 1e-9) << "no inventory bar shown";
    EXPECT_TRUE(Engine.mcPopUp.visible);
    EXPECT_EQ(Engine.mcPopUp.texto.value_or(""), text);
    EXPECT_EQ(*Engine.mcPopUp.x, popUp->x());
    EXPECT_EQ(Engine.LastPopUpSource, "PANEL");

    // A load shows the same bubble from the mirror alone.
    popUp->setVisible(false);
    popUp->setX(0);
    field->setText("");
    RestorePopUps();
    EXPECT_TRUE(popUp->visible());
    EXPECT_EQ(field->text(), text);
    EXPECT_EQ(popUp->x(), *Engine.mcPopUp.x);
}

TEST_F(PopUps, NothingIsShownForAnEmptyTextOrWithoutAnAnchor) {
    EXPECT_EQ(ShowPopUp({"", anchor.get(), "DRAG", ""}), 0);
    EXPECT_EQ(ShowPopUp({"Algo", nullptr, "DRAG", ""}), 0);
    EXPECT_FALSE(popUp->visible());
    EXPECT_EQ(Engine.LastPopUpSource, "");
}

TEST_F(PopUps, ARestingPointerOverNothingClosesASceneCaptionOnly) {
    struct Row {
        const char* source;
        bool stays;
    };
    const Row rows[] = {{"DRAG", false}, {"INV", true}, {"PANEL", true}};
    // No item lies at (700, 40), so nothing is hovered. A DRAG caption closes then; INV and PANEL
    // texts stay and are hidden by hand for the next row.
    host->stage.dispatchPointer(rt::PointerEventType::Move, 700, 40);
    for (const Row& row : rows) {
        popUp->setVisible(true);
        Engine.LastPopUpSource = row.source;
        UpdateHoverCaption();
        EXPECT_EQ(popUp->visible(), row.stays) << row.source;
        HidePopUp();
    }
}

TEST_F(PopUps, APopUpOverTheGearHidesItAndComesInFrontOfTheHintButton) {
    // The gear is an empty clip in this world and needs a drawing before anything can overlap it;
    // it then covers (0, 0) to (40, 40), as the hint box does.
    rt::Clip* gear = host->Child("mcSetupGame");
    gear->graphics().beginFill(0x404040);
    gear->graphics().drawRect(0, 0, 40, 40);
    gear->graphics().endFill();
    rt::ClipPtr hint = host->library.instantiate("ScreenTestBox");
    hint->setName("mcHintButton");
    host->root->addChild(hint);
    ASSERT_EQ(ShowPopUp({.text = "Una nota",
                         .anchor = anchor.get(),
                         .source = "DIALOG",
                         .rounded = false,
                         .placement = "TOP;LEFT"}),
              1);
    // At (10, 10) the bubble covers parts of both. The hint was added to the root later and so
    // starts in front of the pop-up, which makes the index check prove a real change of order.
    popUp->setX(10);
    popUp->setY(10);
    FixPopUpOverlap();
    EXPECT_FALSE(gear->visible());
    EXPECT_GT(host->root->getChildIndex(popUp), host->root->getChildIndex(hint.get()));
    HidePopUp();
    FixPopUpOverlap();
    EXPECT_TRUE(gear->visible());
}

}  // namespace
