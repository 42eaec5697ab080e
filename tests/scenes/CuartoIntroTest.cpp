#include "RoomScenes.h"

namespace {

using IntroTest = RoomScenes;

TEST_F(IntroTest, ObjectsAndTheirRules) {
    CheckWellFormed("CUARTO_INTRO");
    CheckDisplayObjects("CUARTO_INTRO", {"ANI_INTRO"});
    CheckHiddenAtBuild("CUARTO_INTRO", {});
    // The bar is hidden in the introduction, so the button may sit low.
    CheckTapsReach("CUARTO_INTRO", {"BOTON_SIGUIENTE_INTRO"});
    EXPECT_EQ(ThingIds("CUARTO_INTRO"), (std::vector<std::string>{"BOTON_SIGUIENTE_INTRO", "ANI_INTRO"}));
    std::vector<std::string> delayLists;
    for (Friend* f : FindItemByName("DELAY_CUARTO_INTRO")->Friends) delayLists.push_back(f->Name);
    EXPECT_EQ(delayLists, (std::vector<std::string>{"DELAY_TRANSLATE", "DELAY_CUARTO_INTRO_INTRO"}));
}

TEST_F(IntroTest, StartHidesTheBarShowsTheLargeMaskAndPlaysThePreamble) {
    EXPECT_EQ(Lines(List("STARTGAME_CUARTO_INTRO", "STARTGAME")),
              (std::vector<std::string>{
                  "LUNCHER: LUNCHER  after START",
                  "OCULTA_INVENTARIO: INVENTORY VISIBLE false after LUNCHER",
                  "MUESTRA_MASCARA_GRANDE: VELMORA_SHOW_MASK LARGE after LUNCHER",
                  "DELAY_INTRO: DELAY  0 DELAY_CUARTO_INTRO >DELAY_CUARTO_INTRO_INTRO after LUNCHER",
              }));
    EXPECT_EQ(Lines(List("DELAY_CUARTO_INTRO", "DELAY_CUARTO_INTRO_INTRO")),
              (std::vector<std::string>{
                  "DUMMY: DUMMY  after START",
                  "ANI_INTRO_GPLAY_PREAMBULO: ITEM GOTOANDPLAY ANI_INTRO @Preambulo SYNC after DUMMY",
              }));
}

TEST_F(IntroTest, EachTapPlaysTheFirstPageNotShownThenEntersTheRoom) {
    Friend* f = TapList("BOTON_SIGUIENTE_INTRO");
    ASSERT_TRUE(f);
    Task* decide = f->FindTask("DECIDE_INTRO_STORY");
    ASSERT_TRUE(decide);
    const std::vector<std::pair<std::string, std::string>> branches = {
        {"DONTHAVE@INTRO_STORY1", "ANI_INTRO_GPLAY_HISTORIA1"},
        {"DONTHAVE@INTRO_STORY2", "ANI_INTRO_GPLAY_HISTORIA2"},
        {"DONTHAVE@INTRO_STORY3", "ANI_INTRO_GPLAY_HISTORIA3"},
        {"DONTHAVE@INTRO_STORY4", "ANI_INTRO_GPLAY_HISTORIA4"},
        {"ELSE", "DELAY_CUARTO_DOOR_INTRO"}};
    ASSERT_EQ(decide->Conditions.size(), branches.size());
    for (size_t i = 0; i < branches.size(); ++i) {
        EXPECT_EQ(decide->Conditions[i]->ConditionText, branches[i].first);
        EXPECT_EQ(decide->Conditions[i]->Value, branches[i].second);
    }
    for (int page = 1; page <= 4; ++page) {
        const std::string n = std::to_string(page);
        EXPECT_EQ(Line(f->FindTask("ANI_INTRO_GPLAY_HISTORIA" + n)),
                  "ITEM GOTOANDPLAY ANI_INTRO @Historia" + n + " SYNC after ''");
        // The flag is added only once the page's animation has ended.
        EXPECT_EQ(Line(f->FindTask("ADD_INTRO_STORY" + n)),
                  "ACTION ADD INTRO_STORY" + n + " after ANI_INTRO_GPLAY_HISTORIA" + n);
    }
    EXPECT_EQ(Line(f->FindTask("DELAY_CUARTO_DOOR_INTRO")),
              "DELAY  0 DELAY_CUARTO_DOOR >DELAY_CUARTO_DOOR_INTRO after ''");
}

TEST_F(IntroTest, TranslationTableHoldsSeventySevenTextsThatNothingStarts) {
    Friend* f = List("DELAY_CUARTO_INTRO", "DELAY_TRANSLATE");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Tasks.size(), 78u);
    EXPECT_EQ(Line(f->Tasks[0]), "DUMMY  after START");
    std::vector<std::vector<std::string>> texts;
    for (size_t i = 1; i < f->Tasks.size(); ++i) {
        const Task* t = f->Tasks[i];
        EXPECT_EQ(t->Category, "PANEL") << i;
        EXPECT_EQ(t->LaunchMode, "LUNCH") << i << ": started only by name";
        EXPECT_TRUE(t->Conditions.empty());
        for (const std::string& s : Texts(t)) EXPECT_FALSE(s.empty()) << i;
        texts.push_back(Texts(t));
    }
    // No branch or predecessor names them anywhere in the list.
    for (const Task* t : f->Tasks) {
        EXPECT_TRUE(t->AfterNames.empty());
        EXPECT_TRUE(t->Conditions.empty());
    }
    const std::vector<std::vector<std::string>> telling = {
        {"Menú principal", "Main menu", "Menu principal", "Menu principal", "Hauptmenü", "Menu principale",
         "Главное меню"},
        {"Seleccionar Idioma", "Select Language", "Selecionar idioma", "Sélectionnez la langue",
         "Wählen Sie die Sprache aus", "Seleziona la lingua", "Выберите язык"},
        {"Guardando", "Saving", "Salvando", "Enregistrement", "Speichern", "Salvataggio", "Сохранить"},
        {"Volver", "Resume", "Voltar", "Revenir", "Fortfahren", "Riprendi", "Возобновить"},
        {"¡Gracias por jugar!", "Thanks for playing!", "Obrigado por jogar!", "Merci d'avoir joué!",
         "Danke fürs Spielen!", "Grazie per aver giocato!", "Спасибо за игру!"},
    };
    for (const auto& row : telling)
        EXPECT_NE(std::find(texts.begin(), texts.end(), row), texts.end()) << row[0];
    EXPECT_EQ(texts[1][0], "Menú principal") << "the list keeps its order";
    EXPECT_EQ(texts[2][0], "Thimbral");
}

}  // namespace

#include "RoomPlay.h"

namespace {

// The pointer path is still covered by the root's black curtain, so taps
// start the tapped object's list directly.
struct IntroPlay : RoomPlay {};

TEST_F(IntroPlay, NewGameFromTheTitleThroughThePagesToTheDoorWall) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    EXPECT_TRUE(Screenshot("door_wall"));
    EXPECT_TRUE(SceneShot("door_scene"));
    ASSERT_TRUE(Engine.curScene);
    EXPECT_EQ(Engine.curScene->Name, "CUARTO_DOOR");
    for (const char* flag : {"INTRO_STORY1", "INTRO_STORY2", "INTRO_STORY3", "INTRO_STORY4"})
        EXPECT_TRUE(HasAction(flag)) << flag;
    EXPECT_TRUE(Inventario.Items.empty());
    EXPECT_FALSE(Engine.GameOver);
}

}  // namespace
