#include "RoomPlay.h"
#include "RoomScenes.h"

namespace {

using IntroTest = RoomScenes;

TEST_F(IntroTest, TranslationTableHoldsSeventySevenTextsThatNothingStarts) {
    Friend* f = List("DELAY_CUARTO_INTRO", "DELAY_TRANSLATE");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Tasks.size(), 78u);
    EXPECT_EQ(f->Tasks[0]->Category, "DUMMY");
    EXPECT_EQ(f->FirstTask, f->Tasks[0]);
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

struct IntroPlay : RoomPlay {};

// The preamble and the four pages, one per tap, taps while a page plays
// skipping nothing, the title and the page texts in their fields, and the
// way into the room with the bar shown and the door's two texts.
TEST_F(IntroPlay, NewGameFromTheTitleThroughThePagesToTheDoorWall) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("intro_page4"));
    EXPECT_TRUE(ShotWritten("door_wall"));
    EXPECT_TRUE(Inventario.Items.empty());
    EXPECT_FALSE(Engine.GameOver);
}

}  // namespace
