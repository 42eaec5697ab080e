// What the legibility check tells on small stages: each reason a player could
// not read a text, the exceptions that are right (each beside the same stage
// without the exception, which the check refuses), and the script command
// that runs the check whenever the game waits for the player.

#include "frontend/Legibility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frontend/ScriptPlayer.h"
#include "frontend/SetUpCommands.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// A text field at (x, y): dark letters of 15 px in a 200 x 24 field, unless
// `more` (members of the field) says otherwise.
std::string Text(const std::string& name, int x, int y, const std::string& words,
                 const std::string& more = "") {
    // `more` goes inside the "text" object after the defaults, so a member given there comes a
    // second time: with `"size": 6` the text holds size 15 and then size 6, and the rows count on
    // the later one winning. The strings go in as they are, so a quote or a backslash in `words`
    // would break the JSON.
    std::ostringstream s;
    s << R"({"name": ")" << name << R"(", "x": )" << x << R"(, "y": )" << y << R"(, "text": {"text": ")"
      << words << R"(", "size": 15, "width": 200, "height": 24, "color": "#202020")"
      << (more.empty() ? "" : ", ") << more << "}}";
    return s.str();
}

// A clip at (x, y) drawing one filled box, below its children; `more` adds
// members of the placement ("alpha").
std::string Box(const std::string& name, int x, int y, int w, int h, const std::string& fill,
                const std::string& children = "", const std::string& more = "") {
    // Here `more` lands in the placement, beside "x" and "y", not in the drawing. The box is drawn
    // from its own origin, and `children`, already joined by commas, are placed from that origin
    // too: a text at (4, 4) in a box at (100, 100) stands at (104, 104) on the stage.
    std::ostringstream s;
    s << R"({"name": ")" << name << R"(", "x": )" << x << R"(, "y": )" << y << (more.empty() ? "" : ", ")
      << more << R"(, "inline": {"shapes": [{"rect": [0, 0, )" << w << ", " << h << R"(], "fill": ")" << fill
      << R"("}], "children": [)" << children << "]}}";
    return s.str();
}

// A scene clip holding `children`, for the scene of the same name.
std::string SceneClip(const std::vector<std::string>& children) {
    // The name is fixed because Build looks for `mcScene` when a stage names a scene. An empty
    // list gives a clip without children.
    std::string joined;
    for (const std::string& c : children) joined += (joined.empty() ? "" : ", ") + c;
    return R"({"name": "mcScene", "inline": {"children": [)" + joined + "]}}";
}

// The hint button, and over most of it a clip `name` holding a text of
// `words` that lies on the button.
std::vector<std::string> OverHintButton(const std::string& name, const std::string& words) {
    // The clip covers x 60 to 460 and y 60 to 260, so the button at 100 to 150 lies wholly beneath
    // it. The text starts at (110, 110), inside the button. Callers change only `name`, so a
    // different result comes from the name alone.
    return {Box("mcHintButton", 100, 100, 50, 50, "#e0dcd0"),
            Box(name, 60, 60, 400, 200, "#f8f4e8", Text("txtA", 50, 50, words))};
}

// Items of the current scene: an ID and the path of its clip below the root.
struct ItemAt {
    // Reports name a scene's control by this ID, not by its clip: the arrow's row expects
    // FLECHA_TEST, not mcFlecha.
    const char* id;
    const char* path;
};

// One small stage as a table row, not the rt::Stage that plays it. `children` are drawn in order,
// the later ones on top, so swapping two entries can change what a row proves.
struct Stage {
    // Names the row in a failure message, as the rows share one test.
    const char* why;
    std::vector<std::string> children;
    // Null means that no scene is current. The name also chooses the rules: the same children give
    // no problem under CUARTO_TEST and one under CUARTO_ANI_TEST, which stands for a cut-scene.
    const char* scene = nullptr;  // the current scene's name (its clip is mcScene)
    std::vector<ItemAt> items = {};
};

// The order of the members matters: `player` keeps references to `stage`, `out` and `err`, so it
// is declared after them and destroyed before them.
struct LegibilityTest : ::testing::Test {
    std::unique_ptr<rt::Library> lib;
    rt::Stage stage;
    std::unique_ptr<Scene> scene;
    // Owns the items, while the scene's own list holds bare pointers to them. Each has its own
    // allocation, so they stay in place when this vector grows.
    std::vector<std::unique_ptr<Item>> items;
    std::ostringstream out, err;
    frontend::ScriptPlayer player{stage, [this] { stage.tick(); }, out, err};

    // Engine outlives the test, but the scene that curScene points to goes with the fixture, so
    // the engine is reset while that scene still exists.
    void TearDown() override { ResetEngine(); }

    // The stage: a light ground of 800 x 500 under the children, and the
    // current scene with its items when one is named.
    rt::ClipPtr Build(const Stage& s) {
        // A test builds many stages in one fixture, so nothing of the last row may stay. The
        // engine lets go first, then the items and the scene are destroyed. A row without a scene
        // never sets curScene below and relies on this reset.
        ResetEngine();
        items.clear();
        scene.reset();
        std::string children;
        for (const std::string& c : s.children) children += (children.empty() ? "" : ", ") + c;
        // The ground is a shape of Root itself, so it lies beneath all the children. Its colour,
        // #f0ece0, is used again by boxes that should hide something without showing as a drawing.
        const std::string text = R"({"symbols": [{"name": "Root", "shapes": [{"rect": [0, 0, 800, 500], )"
                                 R"("fill": "#f0ece0"}], "children": [)" +
                                 children + "]}]}";
        // Each stage defines a symbol called "Root", so each gets a library of its own.
        lib = std::make_unique<rt::Library>();
        rt::InstallAssets(rt::ParseAssetText(text, "stage.json"), *lib);
        rt::ClipPtr root = lib->instantiate("Root");
        root->setName("root");
        stage.setRoot(root);
        if (s.scene) {
            // The stage already holds the root, which keeps the clip alive behind this bare
            // pointer. A stage that names a scene must therefore have a SceneClip among its
            // children.
            scene = std::make_unique<Scene>(s.scene, root->childByName("mcScene").get(), "");
            for (const ItemAt& at : s.items) {
                // The path is dotted and starts below the root, as in "mcScene.mcFlecha". An
                // ASSERT cannot stand here, since it needs a function that returns void.
                rt::ClipPtr clip = root->descendant(at.path);
                EXPECT_TRUE(clip) << at.path;
                items.push_back(std::make_unique<Item>(clip.get(), at.id, ""));
                items.back()->HasMouseEvents = true;
                scene->Items.push_back(items.back().get());
                // The count is kept by hand beside the list, so the two must change together.
                ++scene->nItems;
            }
            // Set last, when the scene has all its items.
            Engine.curScene = scene.get();
        }
        return root;
    }
    // The stage is read just as built, with no tick in between, so the rows do not depend on
    // timing.
    std::vector<std::string> ProblemsOf(const Stage& s) { return legibility::Problems(*Build(s)); }
};

// Each result begins with its own space or line break, because callers print it straight after a
// word.
std::string Listed(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems) s += "\n  " + p;
    return s.empty() ? " none" : s;
}

// Each problem starts as expected, in order.
void ExpectProblems(const std::vector<std::string>& problems, const std::vector<std::string>& starts,
                    const std::string& why) {
    // The sizes are compared first, which keeps the index in range and makes an empty `starts`
    // mean "no problem at all". rfind from position 0 matches only at the beginning, so a row may
    // leave out the tail of a message, such as the quoted words or the measures.
    bool same = problems.size() == starts.size();
    for (size_t k = 0; same && k < starts.size(); ++k) same = problems[k].rfind(starts[k], 0) == 0;
    EXPECT_TRUE(same) << why << ": told" << Listed(problems) << "\nexpected" << Listed(starts);
}

const std::string kDark = R"("color": "#202020")";
// Passed as `more`, it overrides the dark colour that Text writes first.
const std::string kFaint = R"("color": "#b8b4a8")";  // on the light ground: a step of 60

// The first row must give no problem and each other row exactly one, so a stage may break only the
// rule it is about. The shade, for example, covers x 80 to 380 and y 90 to 150, the whole label,
// and so leaves its ground even; a shade ending halfway would bring in an edge. The plate does the
// opposite: it ends at x 160, and its label, starting at 104, runs over that edge.
TEST_F(LegibilityTest, TellsEachReasonATextCannotBeRead) {
    // What covers what follows from the numbers. The title stands at y 100 and the picture begins
    // at 110, so only its lower part is hidden; the curtain begins at 90 and ends at 150, so it
    // hides the cut-scene's words whole. The pop-up's word starts at x 104, far from the gear at
    // 300, but its bubble runs on to 380.
    struct Row {
        Stage stage;
        std::vector<std::string> problems;
    } rows[] = {
        {{"a dark label on the plain ground", {Text("txtA", 100, 100, "a plain label")}}, {}},
        {{"a caption longer than its field can hold",
          {Text("txtA", 100, 100, "a caption far too long for its narrow field",
                R"("width": 60, "height": 20)")}},
         {"cut by its field: txtA (\"a caption far too long for its narrow field\")"}},
        {{"letters of 6 px", {Text("txtA", 100, 100, "tiny words", R"("size": 6)")}},
         {"too small to read (6 px): txtA"}},
        {{"a pale colour on the light ground", {Text("txtA", 100, 100, "pale words", kFaint)}},
         {"barely seen (a step of 60): txtA"}},
        {{"under a half-dark shade",
          {Text("txtA", 100, 100, "under the shade"),
           Box("mcShade", 80, 90, 300, 60, "#000000", "", R"("alpha": 0.75)")}},
         {"barely seen (a step of 28): txtA"}},
        {{"crossed by a drawing",
          {Text("txtA", 100, 100, "crossed by a bar"), Box("mcBar", 150, 95, 4, 40, "#402010")}},
         {"not on a plain ground (76 pixels of a drawing in (100, 102, 130 x 19)): txtA"}},
        {{"running past the edge of its plate",
          {Box("mcPlate", 100, 100, 60, 30, "#c0b090", Text("txtA", 4, 4, "plate label"))}},
         {"not on a plain ground"}},
        {{"two texts on each other",
          {Text("txtA", 100, 100, "first words"), Text("txtB", 110, 104, "second words")}},
         {"texts overlap: txtA (\"first words\") and txtB (\"second words\")"}},
        {{"a label on the hint button",
          {Box("mcHintButton", 100, 100, 50, 50, "#e0dcd0"), Text("txtA", 120, 110, "on the button")}},
         {"over a control: txtA (\"on the button\") lies on mcHintButton (100, 100, 50 x 50)"}},
        {{"a pop-up whose bubble lies on the gear",
          {Box("mcSetupGame", 300, 100, 50, 50, "#e0dcd0"),
           Box("mcPopUp", 100, 100, 280, 40, "#ffffff", Text("txtPopUp", 4, 8, "pop"))}},
         {"over a control: mcPopUp.txtPopUp (\"pop\") lies on mcSetupGame"}},
        {{"a label on a box of the bar",
          {Box("mcBox1", 10, 440, 50, 50, "#e0dcd0", Box("mcFondo", 0, 0, 50, 50, "#e0dcd0")),
           Text("txtA", 30, 450, "on the bar")}},
         {"over a control: txtA (\"on the bar\") lies on mcBox1"}},
        {{"a label on a scene's arrow",
          {SceneClip({Box("mcFlecha", 300, 200, 60, 60, "#e0dcd0", Box("mcGraph", 0, 0, 60, 60, "#e0dcd0")),
                      Text("txtA", 320, 220, "arrow")})},
          "CUARTO_TEST",
          {{"FLECHA_TEST", "mcScene.mcFlecha"}}},
         {"over a control: mcScene.txtA (\"arrow\") lies on FLECHA_TEST"}},
        {{"a scene's title half under the scene's picture",
          {SceneClip({Text("txtA", 100, 100, "The title"), Box("mcPicture", 80, 110, 300, 60, "#f0ece0")})},
          "CUARTO_TEST"},
         {"partly hidden by a drawing of its scene"}},
        {{"a cut-scene's words under a drawing",
          {SceneClip(
              {Text("txtA", 100, 100, "the story goes on"), Box("mcCurtain", 80, 90, 300, 60, "#101010")})},
          "CUARTO_ANI_TEST"},
         {"not seen (hidden under another drawing): mcScene.txtA"}},
    };
    // A failed row does not stop the loop, so one run tells about every row.
    for (const Row& row : rows) ExpectProblems(ProblemsOf(row.stage), row.problems, row.stage.why);
}

// Each exception is tested from both sides. The first stage alone would also pass if the check
// told nothing, and the second shows that the exception reaches no further than it should. The two
// stages of a pair therefore stay as alike as they can: often only a name differs, mcViewHint
// against mcPanel or CUARTO_TEST against CUARTO_ANI_TEST, and renaming a clip or a scene here
// changes what is tested.
TEST_F(LegibilityTest, LetsTheRightExceptionsThroughAndOnlyThem) {
    // As dark as mcShade in the test above, which is enough to make a label barely seen. It goes
    // on mcGraph, which covers the whole 800 x 500 ground; the mcDark box around it is a single
    // pixel in the ground's colour.
    const std::string darkness = R"("alpha": 0.75)";
    // The tap area row turns on the letters, not the field. The button spans x 100 to 300; a field
    // at 110 is 200 wide and ends at 310, yet the short word "Hint" stays inside and is let
    // through. Moved to 270, the word itself crosses 300 and is refused.
    struct Row {
        Stage with;     // read as it should be
        Stage without;  // the same without the exception
        std::string problem;
    } rows[] = {
        {{"the release number for testers stands faint", {Text("txtVersion", 16, 470, "1.0", kFaint)}},
         {"any other faint text", {Text("txtNote", 16, 470, "1.0", kFaint)}},
         "barely seen"},
        {{"a control's own caption lies on it",
          {Box("mcHintButton", 100, 100, 120, 50, "#e0dcd0", Text("txtA", 10, 10, "a longer hint caption"))}},
         {"a text of another clip there",
          {Box("mcHintButton", 100, 100, 120, 50, "#e0dcd0"),
           Text("txtA", 110, 110, "a longer hint caption")}},
         "over a control"},
        {{"a caption drawn apart from its button, inside its tap area",
          {Box("mcHintButton", 100, 100, 200, 50, "#e0dcd0"), Text("txtA", 110, 110, "Hint")}},
         {"reaching out of the tap area",
          {Box("mcHintButton", 100, 100, 200, 50, "#e0dcd0"), Text("txtA", 270, 110, "Hint")}},
         "over a control"},
        {{"the bar's drag copy lies on its box copy",
          {Text("txtA", 100, 100, "same words"), Text("txtB", 100, 100, "same words")}},
         {"two different words there",
          {Text("txtA", 100, 100, "same words"), Text("txtB", 100, 100, "other words")}},
         "texts overlap"},
        {{"a window is read alone: the scene shows through it as a backdrop",
          {Text("txtA", 100, 100, "tiny words", R"("size": 6)"),
           Box("mcViewHint", 50, 50, 400, 300, "#f8f4e8", "", R"("alpha": 0.4)")}},
         {"a panel is read with the scene",
          {Text("txtA", 100, 100, "tiny words", R"("size": 6)"),
           Box("mcPanel", 50, 50, 400, 300, "#f8f4e8", "", R"("alpha": 0.4)")}},
         "too small"},
        {{"a window takes every tap: what lies under it takes none",
          OverHintButton("mcViewHint", "hint words")},
         {"a panel takes only its own", OverHintButton("mcPanel", "hint words")},
         "over a control"},
        {{"the dialog window hides the hint button below it",
          OverHintButton("mcDialogWindow", "dialog words")},
         {"a panel that hides nothing", OverHintButton("mcPanel", "dialog words")},
         "over a control"},
        {{"a label in the dark room shows as faintly as its thing",
          {SceneClip({Text("txtA", 100, 100, "a label"),
                      Box("mcDark", 0, 0, 1, 1, "#f0ece0",
                          Box("mcGraph", 0, 0, 800, 500, "#000000", "", darkness))})},
          "CUARTO_TEST",
          {{"DARKNESS_TEST", "mcScene.mcDark"}}},
         {"a cut-scene's words must be read in any light",
          {SceneClip({Text("txtA", 100, 100, "a label"),
                      Box("mcDark", 0, 0, 1, 1, "#f0ece0",
                          Box("mcGraph", 0, 0, 800, 500, "#000000", "", darkness))})},
          "CUARTO_ANI_TEST",
          {{"DARKNESS_TEST", "mcScene.mcDark"}}},
         "barely seen"},
        {{"a panel over the scene hides part of a label: the panel is read, not the scene",
          {SceneClip({Text("txtA", 100, 100, "The title")}), Box("mcPanel", 80, 110, 300, 60, "#f0ece0"),
           Text("txtB", 100, 300, "a label above the scene")},
          "CUARTO_TEST"},
         {"the scene's own picture there",
          {SceneClip({Text("txtA", 100, 100, "The title"), Box("mcPicture", 80, 110, 300, 60, "#f0ece0")})},
          "CUARTO_TEST"},
         "partly hidden"},
        {{"a label hidden under a drawing is not there to read",
          {SceneClip(
              {Text("txtA", 100, 100, "the story goes on"), Box("mcCurtain", 80, 90, 300, 60, "#101010")})},
          "CUARTO_TEST"},
         {"a cut-scene's words are",
          {SceneClip(
              {Text("txtA", 100, 100, "the story goes on"), Box("mcCurtain", 80, 90, 300, 60, "#101010")})},
          "CUARTO_ANI_TEST"},
         "not seen"},
        {{"a cut-scene's words still fading in",
          {SceneClip({Box("mcWords", 0, 0, 800, 500, "#f0ece0", Text("txtA", 100, 100, "the story goes on"),
                          R"("alpha": 0.03)")})},
          "CUARTO_ANI_TEST"},
         {"once drawn",
          {SceneClip({Box("mcWords", 0, 0, 800, 500, "#f0ece0", Text("txtA", 100, 100, "the story goes on")),
                      Box("mcCurtain", 80, 90, 300, 60, "#f0ece0")})},
          "CUARTO_ANI_TEST"},
         "not seen"},
    };
    for (const Row& row : rows) {
        ExpectProblems(ProblemsOf(row.with), {}, row.with.why);
        // Building the second stage replaces the first, so the first must be fully judged by now.
        const std::vector<std::string> refused = ProblemsOf(row.without);
        // Exactly one problem is allowed: a second one would mean that the stage breaks another
        // rule too and no longer shows the exception alone. The size is tested before refused[0]
        // is read.
        EXPECT_TRUE(refused.size() == 1 && refused[0].rfind(row.problem, 0) == 0)
            << row.with.why << ", but " << row.without.why << ": told" << Listed(refused) << "\nexpected "
            << row.problem;
    }
}

// The script command: on fails the first line after which a text cannot be
// read while the game waits for the player; report prints and goes on; off
// stops it.
TEST_F(LegibilityTest, TheScriptCommandChecksEachMomentTheGameWaitsForThePlayer) {
    // The stage keeps the root, so the returned pointer can be dropped. No scene is named, and the
    // messages below speak of "the stage".
    Build({"a plain stage", {Text("txtA", 100, 100, "a plain label")}});
    AddSetUpCommands(player.commands());
    // The report writes its picture here, and the check near the end looks for it in the same
    // place.
    const std::string shots = ::testing::TempDir() + "/legibility_shots";
    std::filesystem::create_directories(shots);
    player.setScreenshotDir(shots);
    // Adds a script command without arguments. `what` is captured by value because the player
    // keeps the handler after this call has returned. The empty optional means that the command
    // went well, so a run can fail only through the check itself.
    auto command = [this](const char* name, std::function<void()> what) {
        player.commands().add({name,
                               {name},
                               "A change of the stage.",
                               nullptr,
                               [what](frontend::ScriptPlayer&, const frontend::ScriptLine&) {
                                   what();
                                   return std::optional<std::string>();
                               }});
    };
    // A bare pointer into the stage built above, held by two of the commands: building another
    // stage in this test would leave it dangling.
    rt::TextField* field = stage.root()->childByName("txtA")->textField();
    command("shrink", [field] { field->setSize(6); });
    command("grow", [field] { field->setSize(15); });
    // MouseBlocked is how the test makes the game busy, so that it no longer waits for the player.
    command("busy", [] { Engine.MouseBlocked = true; });
    command("free", [] { Engine.MouseBlocked = false; });

    EXPECT_EQ(player.run("legibility on\nwait 1\nshrink\nwait 1\n", "on.txt"), 1);
    EXPECT_EQ(
        err.str(),
        "on.txt:3: cannot be read in the stage:\n  too small to read (6 px): txtA (\"a plain label\")\n");

    // While the game is busy nothing is checked; the moment it waits, it is.
    err.str("");
    EXPECT_EQ(player.run("grow\nlegibility on\nbusy\nshrink\nwait 1\nfree\nwait 1\n", "busy.txt"), 1);
    // Fourteen characters reach just past the line number, "busy.txt:6: ca"; the rest of the
    // message was compared above.
    EXPECT_EQ(err.str().substr(0, 14), "busy.txt:6: ca") << err.str();

    // Both streams gather the text of every run, so they are emptied before the next one is read.
    err.str("");
    out.str("");
    // The same shrink as before now gives 0 and a printed line. The closing grow runs only because
    // the report does not stop the script, and it leaves the text readable for the next run.
    EXPECT_EQ(player.run("grow\nlegibility report\nshrink\nwait 1\ngrow\n", "report.txt"), 0) << err.str();
    EXPECT_NE(out.str().find("legibility: the stage (legibility_1.png): too small to read (6 px): txtA"),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(std::filesystem::exists(shots + "/legibility_1.png"));

    // The check is turned off before the shrink, so the letters of 6 px no longer fail the run.
    EXPECT_EQ(player.run("legibility off\nshrink\nwait 1\n", "off.txt"), 0) << err.str();
}

}  // namespace
