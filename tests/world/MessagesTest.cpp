/*
 * Checks which text a menu option or a spoken line shows, the defaults of a line, and the minigame
 * registry. Messages read the language from the global Engine, and minigames are stored there, so
 * the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "world/CharacterMessage.h"
#include "world/Minigame.h"
#include "world/TaskMessage.h"

namespace {

class MessagesTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
};

TEST_F(MessagesTest, ShownTextIsTheCurrentLanguagesWhenItExists) {
    struct Case {
        int language;
        int translations;
        const char* shown;
    } cases[] = {
        {1, 2, "Mirar"}, {2, 2, "Look"}, {3, 2, "Olhar"}, {3, 1, "Mirar"}, {7, 2, "Mirar"},
    };
    const char* texts[] = {"Look", "Olhar"};
    for (const Case& c : cases) {
        // The language is set before the messages are built, so the constructor and AddTranslation
        // both see it. Text 1 is the original and the first translation serves language 2;
        // language 3 with one translation has no text and shows "Mirar".
        Engine.LanguageIndex = c.language;
        TaskMessage option("Mirar", "LOOK");
        CharacterMessage line("Mirar");
        for (int k = 0; k < c.translations; ++k) {
            option.AddTranslation(texts[k]);
            line.AddTranslation(texts[k]);
        }
        EXPECT_EQ(option.MessageText, c.shown) << c.language << "/" << c.translations;
        EXPECT_EQ(line.Text, c.shown) << c.language << "/" << c.translations;
        EXPECT_EQ(option.nMessages, 1 + c.translations);
        EXPECT_EQ(option.Messages[1], "Mirar");
    }
}

TEST_F(MessagesTest, CharacterMessageDefaults) {
    // Defaults replace arguments that are left out; an argument that is passed is kept as given.
    CharacterMessage plain("Hola");
    EXPECT_EQ(plain.Expresion, "Normal");
    EXPECT_EQ(plain.Position, "Front");
    CharacterMessage empty("", std::string(""), std::string(""));
    EXPECT_EQ(empty.Expresion, "");
    EXPECT_EQ(empty.Position, "") << "\"\" means the speaker does not turn";
}

TEST_F(MessagesTest, MinigamesRegisterByName) {
    EXPECT_EQ(FindMinigame("PUZZLE"), nullptr);
    Minigame* puzzle = AddMinigame("PUZZLE", nullptr);
    Minigame* maze = AddMinigame("MAZE", nullptr);
    EXPECT_EQ(puzzle->State, 101);
    // Indices count from 1 in the order of registration, the same order as in the names text.
    EXPECT_EQ(maze->Index, 2);
    EXPECT_EQ(Engine.MinigameNamesText, "PUZZLE|MAZE|");
    EXPECT_EQ(FindMinigame("MAZE"), maze);
}

}  // namespace
