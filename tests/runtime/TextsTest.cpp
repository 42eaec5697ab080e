/*
 * Checks the text catalogue: looking a key up in the current language, revealing part of a text,
 * refilling keyed fields after a language change, and shrinking a text to its field. The catalogue
 * is reached through Texts() and shared by the whole process, so the fixture empties it and resets
 * the language around each test. Fields are made from a definition that carries a key and a reveal
 * share. They take their text from the catalogue when created and keep it until they are refilled
 * or written to.
 */
#include "runtime/Texts.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/Assets.h"
#include "runtime/Clip.h"

namespace rt {
namespace {

// A catalogue of one table, "Room", as the asset loader makes it.
struct TextsTest : ::testing::Test {
    // Clearing first as well as in TearDown keeps entries added elsewhere in the process from
    // reaching these tests. The path given to the parser comes back in error messages.
    void SetUp() override {
        Texts().clear();
        Texts().setLanguage("es");
        Texts().add(ParseAssetText(R"({"texts": {
            "DOOR": {"es": "puerta", "en": "door", "ru": "дверь"},
            "WRITING": {"es": "NO  DEBERÍAS  SALIR", "en": "YOU  SHOULD  NOT  LEAVE", "ru": "ТЕБЕ  НЕЛЬЗЯ"},
            "ONLY_SPANISH": {"es": "sólo"}
        }})",
                                   "texts/Room.json")
                        .texts);
    }
    void TearDown() override {
        Texts().clear();
        Texts().setLanguage("es");
    }
    // The 400 by 40 box is roomy enough for a short text to keep its default size, so tests of
    // shrinking have to narrow it themselves.
    static TextDef Keyed(const char* key, double reveal = 1) {
        TextDef d;
        d.key = key;
        d.reveal = reveal;
        d.width = 400;
        d.height = 40;
        return d;
    }
};

TEST_F(TextsTest, AKeyShowsItsTextInTheLanguageElseEnglishElseItsName) {
    struct Case {
        const char* language;
        const char* ref;
        const char* shown;
    } cases[] = {
        {"es", "Room.DOOR", "puerta"},   {"ru", "Room.DOOR", "дверь"},     {"fr", "Room.DOOR", "door"},
        {"ru", "Room.ONLY_SPANISH", ""}, {"es", "Room.NONE", "Room.NONE"}, {"es", "Other.DOOR", "Other.DOOR"},
    };
    for (const Case& c : cases) {
        Texts().setLanguage(c.language);
        EXPECT_EQ(Texts().shown(c.ref), c.shown) << c.language << " " << c.ref;
    }
}

// A text's languages are found whatever order they came in; a second text
// of one language leaves the first, as the loader has always read them.
TEST(TextEntryTest, FindsEachLanguageAndKeepsTheFirstTextOfOne) {
    TextEntry entry{{"ru", "дверь"}, {"es", "puerta"}, {"en", "door"}, {"es", "otra"}};
    // Four pairs go in but "es" comes twice, so three are kept.
    EXPECT_EQ(entry.size(), 3u);
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"es", "puerta"}, {"en", "door"}, {"ru", "дверь"}};
    for (const auto& c : cases) {
        ASSERT_NE(entry.find(c.code), entry.end()) << c.code;
        EXPECT_EQ(entry.find(c.code)->second, c.text) << c.code;
        EXPECT_EQ(entry.count(c.code), 1u) << c.code;
    }
    EXPECT_EQ(entry.find("fr"), entry.end());
    EXPECT_EQ(entry.count("de"), 0u);
    EXPECT_FALSE(entry.emplace("en", "gate"));
    EXPECT_EQ(entry.find("en")->second, "door");
    EXPECT_TRUE(entry.emplace("aa", "first in order"));
    // "aa" was added last yet comes first, so the entries are kept sorted by language code and not
    // in order of arrival.
    EXPECT_EQ(entry.begin()->first, "aa");
}

TEST_F(TextsTest, ARevealShowsTheLeadingShareOfWholeLetters) {
    // The text has 19 letters, spaces included, and 10 of them end at Í. Counting bytes would go
    // wrong here, since Í takes two. 10.0 / 19 has no exact binary value, so the count must come
    // to 10 in spite of rounding.
    EXPECT_EQ(RevealedText("NO  DEBERÍAS  SALIR", 10.0 / 19), "NO  DEBERÍ");
    EXPECT_EQ(RevealedText("ТЕБЕ  НЕЛЬЗЯ", 0.5), "ТЕБЕ  ");
    EXPECT_EQ(RevealedText("abc", 0), "");
    EXPECT_EQ(RevealedText("abc", 1), "abc");
    Texts().setLanguage("ru");
    EXPECT_EQ(Texts().shown("Room.WRITING", 4.0 / 12), "ТЕБЕ");
}

TEST_F(TextsTest, EveryEntryMustGiveEveryLanguage) {
    EXPECT_NO_THROW(Texts().requireLanguages({"es"}));
    try {
        Texts().requireLanguages({"es", "en", "ru"});
        FAIL() << "no error";
    } catch (const AssetError& e) {
        // ONLY_SPANISH lacks both "en" and "ru"; the error names "en", which comes first in the
        // list asked for.
        EXPECT_STREQ(e.what(), "texts/Room.json: ONLY_SPANISH: no \"en\" text");
    }
}

// A keyed field follows the language until code writes it.
TEST_F(TextsTest, KeyedFieldsAreRefilledAndCodeTakesThemOver) {
    ClipPtr root = Clip::create(ClipKind::MovieClip, "root");
    ClipPtr box = Clip::create(ClipKind::MovieClip, "mcBox");
    root->addChild(box);
    ClipPtr label = Clip::createText(Keyed("Room.DOOR"), "txtLabel");
    ClipPtr written = Clip::createText(Keyed("Room.DOOR"), "txtWritten");
    box->addChild(label);
    box->addChild(written);
    EXPECT_EQ(label->textField()->text(), "puerta");
    written->textField()->setText("escrito");
    // Writing the text clears the key, and that is what makes the later refill pass this field by.
    EXPECT_EQ(written->textField()->key(), "");

    Texts().setLanguage("ru");
    EXPECT_EQ(label->textField()->text(), "puerta") << "nothing changes before the refill";
    // The refill starts at the root and must go down through mcBox to reach the label.
    RefillTexts(*root);
    EXPECT_EQ(label->textField()->text(), "дверь");
    EXPECT_EQ(written->textField()->text(), "escrito");
}

// A text too long for its field is drawn smaller, never below half the
// size; a revealed text takes the size of its whole text.
TEST_F(TextsTest, ALongTextShrinksToItsFieldAndTypedOutWritingKeepsOneSize) {
    TextDef narrow = Keyed("Room.WRITING");
    narrow.size = 26;
    narrow.width = 200;
    narrow.height = 34;
    Texts().setLanguage("en");
    ClipPtr whole = Clip::createText(narrow);
    const TextField& f = *whole->textField();
    EXPECT_TRUE(f.holdsText());
    EXPECT_LT(f.size(), 26);
    EXPECT_GE(f.size(), 26 * TextField::kSmallestFit);

    // The whole text has 23 letters, so 3.0 / 23 reveals "YOU". Those three would fit at full
    // size; fitting them alone would make the writing shrink as more letters appear.
    narrow.reveal = 3.0 / 23;
    ClipPtr typed = Clip::createText(narrow);
    EXPECT_EQ(typed->textField()->text(), "YOU");
    EXPECT_EQ(typed->textField()->size(), f.size());

    Texts().setLanguage("es");
    ClipPtr roomy = Clip::createText(Keyed("Room.DOOR"));
    EXPECT_EQ(roomy->textField()->size(), 15) << "a text that fits keeps its size";

    narrow.reveal = 1;
    // A width of 4 is used up by the gutters, so no size could fit and the lower limit decides:
    // half of 26 is 13.
    narrow.width = 4;
    ClipPtr tiny = Clip::createText(narrow);
    EXPECT_EQ(tiny->textField()->size(), 26 * TextField::kSmallestFit) << "half the size at the least";
}

// The fit is worked out when something first asks for it, for the field as
// it was keyed: a change made before that, in place of a new fit, acts on
// the fitted field as it would have at once.
TEST_F(TextsTest, AChangeBeforeTheFirstLookActsOnTheFittedField) {
    TextDef narrow = Keyed("Room.WRITING", 3.0 / 23);
    narrow.size = 26;
    narrow.width = 200;
    narrow.height = 34;
    Texts().setLanguage("en");
    // The temporary clip lives until the end of this statement, so the field is still there when
    // its size is read.
    const double fitted = Clip::createText(narrow)->textField()->size();
    // If the text had fitted at 26, the cases below could not tell a fitted size from an unfitted
    // one.
    ASSERT_LT(fitted, 26);
    struct Case {
        const char* change;
        void (*apply)(TextField&);
        double size;
        const char* text;
    } cases[] = {
        {"width", [](TextField& f) { f.setWidth(1000); }, fitted, "YOU"},
        {"height", [](TextField& f) { f.setHeight(400); }, fitted, "YOU"},
        {"font", [](TextField& f) { f.setFont("DejaVu Sans Mono"); }, fitted, "YOU"},
        {"bold", [](TextField& f) { f.setBold(true); }, fitted, "YOU"},
        {"wrap", [](TextField& f) { f.setWordWrap(false); }, fitted, "YOU"},
        {"size", [](TextField& f) { f.setSize(30); }, 30, "YOU"},
        {"text", [](TextField& f) { f.setText("x"); }, fitted, "x"},
        {"appended", [](TextField& f) { f.appendText("!"); }, fitted, "YOU!"},
        {"key", [](TextField& f) { f.setKey("Room.DOOR"); }, fitted, "door"},
    };
    for (const Case& c : cases) {
        ClipPtr clip = Clip::createText(narrow);
        TextField& f = *clip->textField();
        // Nothing may be read from the field before the change, as reading the size would work the
        // fit out early and the case would no longer test the delay.
        c.apply(f);
        EXPECT_EQ(f.size(), c.size) << c.change;
        EXPECT_EQ(f.text(), c.text) << c.change;
    }
}

}  // namespace
}  // namespace rt
