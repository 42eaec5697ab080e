/*
 * Checks how JSON asset text becomes symbols, children, shapes, actions and texts, both on small
 * hand-written inputs and on the real asset folder. Text goes through ParseAssetText, sets are
 * joined by MergeAssets, and ResolveAssetReferences then ties names to symbols, so a parsed set
 * still has open names until that last step. The real folder is loaded once and shared read-only
 * by the tests that look up frames, labels, clips and stacking order. The error tests compare
 * message text, so the wording of AssetError is part of what is held fixed. The later tests place
 * symbols through Library and compare a full folder load with a start that reads symbol files on
 * demand.
 */
#include "runtime/Assets.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "runtime/Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace rt {
namespace {

using ::testing::HasSubstr;

// Runs parsing and resolving and hands back the error text, or an empty string when the input is
// accepted. A row that expects a message therefore fails on accepted input, since an empty string
// holds no such part. Other exception types are not caught here and fail the calling test.
std::string AssetMessage(const std::string& text) {
    try {
        ResolveAssetReferences(ParseAssetText(text, "t.json"));
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

// The counterpart for input that must be sound: the set comes back with its names resolved, and an
// AssetError goes straight up and fails the test.
AssetSet Parse(const std::string& text) {
    AssetSet set = ParseAssetText(text, "t.json");
    ResolveAssetReferences(set);
    return set;
}

const AssetSet& RealAssets() {
    // Built at the first call and kept for the whole run. If loading throws, the static stays
    // unset and the next call tries again, so each test that needs the folder reports the fault.
    // It is const because the tests share it.
    static const AssetSet set = LoadAssetDir(THIMBRAL_ASSET_DIR);
    return set;
}

// The frames on which a child exists include `frame`.
bool OnFrame(const SymbolDef& owner, const ChildDef& c, int frame) {
    // A toFrame of 0 means open-ended: the child stays to its owner's last frame. With fromFrame 2
    // and toFrame 0 in a symbol of 4 frames the range is 2..4, both ends included.
    int to = c.toFrame ? c.toFrame : owner.frames;
    return c.fromFrame <= frame && frame <= to;
}

// The labels are keyed by frame and one frame may hold several, so finding a frame by its label
// needs a walk over the entries. The first match wins.
int LabelFrame(const SymbolDef& s, const std::string& label) {
    for (const auto& [frame, l] : s.labels)
        if (l == label) return frame;
    // Frames count from 1, so 0 can stand for "no such label"; callers test for a value above 0 or
    // for an exact frame.
    return 0;
}

TEST(AssetsTest, EveryAssetFileLoadsAndParsesOnItsOwn) {
    // Loads the folder as a whole first and ends the test on failure. The loop below then parses
    // each file alone.
    ASSERT_NO_THROW(RealAssets());
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(THIMBRAL_ASSET_DIR)) {
        if (e.path().extension() != ".json") continue;
        ++files;
        std::ifstream in(e.path());
        std::stringstream text;
        // A file that can't be opened or is empty leaves the text empty, which the parser refuses
        // as "empty file, not JSON", so neither slips through unnoticed.
        text << in.rdbuf();
        // Only parsing is asked for, not resolving: a file may place symbols that another file
        // defines, and alone those names would be unknown.
        EXPECT_NO_THROW(ParseAssetText(text.str(), e.path().string())) << e.path();
    }
    EXPECT_GE(files, 62);  // root, screens and sixty scenes
}

TEST(AssetsTest, RootTimelineFramesLabelsAndScenes) {
    const AssetSet& a = RealAssets();
    // Ends the test on a set without a root, since the next line dereferences it.
    ASSERT_TRUE(a.root);
    const SymbolDef& root = *a.root;
    EXPECT_EQ(root.frames, 36);
    EXPECT_EQ(LabelFrame(root, "BeginGame2"), 5);
    EXPECT_EQ(LabelFrame(root, "BeginGame"), 7);
    EXPECT_EQ(LabelFrame(root, "Ganaste"), 36);
    // Fatal on a wrong count because the entry at index 1 is read next. The scene that begins on
    // frame 36 is the second one; index 0 is the scene that covers the frames before it.
    ASSERT_EQ(root.scenes.size(), 2u);
    EXPECT_EQ(root.scenes[1].name, "Scene 2");
    EXPECT_EQ(root.scenes[1].fromFrame, 36);

    // Which frame each part of the application lives on.
    struct Row {
        const char* clip;
        int frame;
    };
    // A clip can be listed for more than one frame: mcSetupGame has to exist on both 5 and 7,
    // whether through one long range or through two children of the same name.
    for (const Row& r : std::vector<Row>{{"mcPreloader", 1},
                                         {"mcPreloaderTitles", 1},
                                         {"txtLog", 1},
                                         {"mcAdBackground", 1},
                                         {"mcPresentation", 5},
                                         {"mcSetupGame", 5},
                                         {"mcSetupGame", 7},
                                         {"mcMain", 7},
                                         {"mcStageLoader", 7},
                                         {"mcXFiles", 7},
                                         {"mcVelmoraFinalScreen", 36},
                                         {"mcRate", 36},
                                         {"btnAudio", 36}}) {
        bool found = false;
        // Several children may share one name on different frames, so the search takes in all of
        // them and succeeds if one covers the frame. Stopping at the first child of that name
        // could miss the right one.
        for (const auto& c : root.children) found = found || (c.name == r.clip && OnFrame(root, c, r.frame));
        EXPECT_TRUE(found) << r.clip << " on root frame " << r.frame;
    }
    // The opposite check: no child of either name may reach frame 7. One whose range was left open
    // would run on to frame 36 and be caught here.
    for (const auto& c : root.children) {
        if (c.name == "mcPresentation" || c.name == "mcPreloader") {
            EXPECT_FALSE(OnFrame(root, c, 7)) << c.name;
        }
    }
}

TEST(AssetsTest, PreloaderAndTitleClipsCarryTheirFrameActions) {
    const AssetSet& a = RealAssets();
    const SymbolDef* pre = a.find("mcPreloader");
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->frames, 2);
    // Tells whether a frame's action list holds a signal of the given name. It looks the frame up
    // with find, so a frame without actions gives false instead of an exception.
    auto signalOn = [](const SymbolDef& s, int frame, const std::string& name) {
        auto it = s.actions.find(frame);
        if (it == s.actions.end()) return false;
        // The whole list is searched because a signal may stand behind other actions; the title
        // frames, for one, begin with a stop.
        for (const auto& act : it->second)
            if (act.kind == ActionDef::Kind::Signal && act.label == name) return true;
        return false;
    };
    EXPECT_TRUE(signalOn(*pre, 1, "UpdatePreloader"));
    EXPECT_TRUE(signalOn(*pre, 2, "CheckPreloaderDone"));
    // The count comes first, so that at() is not reached for a frame without actions. A stop at
    // the head of frame 1 would hold the clip there, and the signal on frame 2 would not be sent
    // by mere playing.
    EXPECT_FALSE(pre->actions.count(1) && pre->actions.at(1).front().kind == ActionDef::Kind::Stop)
        << "the preloader must loop";

    const SymbolDef* title = a.find("mcPresentation");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->frames, 6);
    const char* labels[] = {"Intro", "Confirmacion", "Instructions", "Language", "Storage", "Incompatible"};
    // Frames count from 1 and the array from 0, hence f - 1: frame 1 pairs with "Intro" and frame
    // 6 with "Incompatible". The label order is thus tied to the frame order, and a swapped pair
    // fails twice.
    for (int f = 1; f <= 6; ++f) {
        EXPECT_EQ(LabelFrame(*title, labels[f - 1]), f);
        // Fatal, because at(f) on the next line would throw for a frame without actions.
        ASSERT_TRUE(title->actions.count(f)) << f;
        // The stop has to be the first action of the frame; a stop further down the list does not
        // satisfy this check.
        EXPECT_EQ(title->actions.at(f).front().kind, ActionDef::Kind::Stop) << "title frame " << f;
    }
    EXPECT_TRUE(signalOn(*title, 1, "InitTitleScreen"));
    EXPECT_TRUE(signalOn(*title, 3, "InitHowToPlayScreen"));
    EXPECT_TRUE(signalOn(*title, 4, "InitLanguageScreen"));
    EXPECT_TRUE(signalOn(*a.find("mcExitMovie"), 1, "InitOptionsPanel"));
    EXPECT_TRUE(signalOn(*a.find("mcPrivacyWindow"), 1, "InitPrivacyWindow"));
}

TEST(AssetsTest, ClipsTheCodeNeedsArePresent) {
    const AssetSet& a = RealAssets();
    // Each entry is a dotted path of instance names that starts at a child of the root:
    // "mcExit.mcSave.mcTexto" is mcTexto inside mcSave inside the root's mcExit. A clip renamed in
    // the assets has to be renamed here as well.
    std::vector<std::string> root = {
        // needed by the engine set-up
        "mcMain", "mcExit", "mcPopUp", "mcPopUp2", "mcDialogWindow", "mcGlobalDrag", "mcSkipIntroText",
        "mcTimer", "mcTimer2", "mcPerdiste", "mcScreen",
        // used where present
        "mcMain2", "mcPopUp3", "mcXFiles.txtTexto1", "mcStageLoader", "mcGameLoader", "txtLog",
        "mcTimerB.txtTimer", "mcTimer.txtTimer", "btnTimerContinuar", "btnTimerAlcanzar", "btnTimerPausar",
        "mcIngresoCodigo.txtCodigo", "mcFondo", "mcBlackFade", "mcFondoNegro.mcCortina", "mcCortina",
        "mcMarcoVelmora1", "mcMarcoVelmora2", "mcFennickCompany", "mcHintButton", "mcSetupGame",
        "mcIntroHint.mcMarcoVelmora2", "mcIntroHint.mcHint", "mcIntroHint.mcVolver", "mcLoadingReward",
        "mcNoInternet.mcVolver", "mcViewHint.mcHints", "mcViewHint.mcMarcoVelmora2", "mcViewHint.mcAux",
        "mcAdIntro", "mcAdBackground", "mcTestAd.mcClose", "mcTestAd.mcCompleted", "mcTestAd.mcTextoRewarded",
        "btnAudio", "btnAudio2", "mcBugWindow.txtInput", "mcBugWindow.mcBugProcessButton",
        "mcBugWindow.mcBugInputButton", "mcFondoInventario", "mcTips", "mcTipButton.mcProgressTip",
        "mcPrivacyWindow.mcContinuar", "mcPrivacyWindow.mcPoliticas", "mcCloseScreenVelmora.btnCerrarSpanish",
        "mcPerdiste.mcCerrar", "mcPerdiste.mcMensajePerdiste", "mcScreen.mcCloseScreen",
        "mcVelmoraFinalScreen.mcMarcoVisualContent", "mcVelmora", "mcRate", "mcFacebook", "mcInstagram",
        "mcMoreGames", "txtVersion", "mcPreloader.mcLoader.txtPorcentaje", "mcPreloaderTitles",
        // menus and dialog
        "mcMenuScene.mcTarget", "mcMenuScene.mcTouchHand", "mcMenuScene.mcTouchMouth",
        "mcMenuScene.mcTouchEye", "mcMenuInv.mcOpcion1.txtOpcion", "mcMenuInv.mcOpcion4.mcFondo",
        "mcMenuInv.mcTarget", "mcMenuInv.mcFondoVelmora", "mcDialogWindow.mcOption1.txtOpcion",
        "mcDialogWindow.mcOption3.mcCheck", "mcDialogWindow.mcOption2Button", "mcDialogWindow.txtCharacter3",
        "mcDialogWindow.mcDialogHelp", "mcPopUp.txtPopUp", "mcPopUp.mcBarFondo", "mcPopUp.mcBarFondo2",
        "mcPopUp.mc_globe_mcx", "mcPopUp.mc_globe_mcx2", "mcPopUp.mcFondoVelmora",
        // title
        "mcPresentation.btnMainJugar", "mcPresentation.btnMainContinuar", "mcPresentation.btnMainNuevoJuego",
        "mcPresentation.btnMainComoJugar", "mcPresentation.mcIdiomas", "mcPresentation.mcFacebookIntro",
        "mcPresentation.mcInstagramIntro", "mcPresentation.mcRateIntro", "mcPresentation.mcMoreGames",
        "mcPresentation.mcSiteButton", "mcPresentation.mcConfirmacionSI", "mcPresentation.mcConfirmacionNO",
        "mcPresentation.btnVolverIntro", "mcPresentation.mcComoJugarVelmora.mcBotonMenuPrincipal",
        "mcPresentation.mcComoJugarVelmora.mcBotonJugar", "mcPresentation.mcLanguages.mcLangTextRuso",
        "mcPresentation.mcBotonEnableStorage", "mcPresentation.mcBotonDisableStorage",
        "mcPresentation.btnIncompatibleMainContinuar", "mcPresentation.mcTextoBotonJugar",
        "mcPresentation.mcTextoBotonContinuarJuego", "mcPresentation.mcTextoNuevoJuego",
        "mcPresentation.mcMasJuegosClaroTexto", "mcPresentation.mcCalificanosClaroTexto",
        "mcPresentation.mcCalificanosVisualContent", "mcPresentation.mcIconosFennick",
        // options panel
        "mcExit.mcBugButton", "mcExit.mcContinue.mcTexto", "mcExit.mcSave.mcTexto", "mcExit.mcExit.mcTexto",
        "mcExit.mcPrivacyButton.mcPrivacidadTexto", "mcExit.mcPrivacyOptionsButton.mcPrivacidadTexto",
        "mcExit.mcEfectoSonido", "mcExit.mcSonidoAmbiental", "mcExit.mcShortTimeCheck",
        "mcExit.mcNormalTimeCheck", "mcExit.mcLongTimeCheck", "mcExit.mcAutoSave",
        "mcExit.mcSoundEffectsLabel", "mcExit.mcAmbMusicLabel", "mcExit.mcAutoSaveLabel",
        "mcExit.mcReadingTimeLabel", "mcExit.mcShortReadingTimeLabel", "mcExit.mcNormalReadingTimeLabel",
        "mcExit.mcLongReadingTimeLabel", "mcExit.mcSaving", "mcExit.mcSavingExit", "mcExit.mcSaveExitScreen",
        "mcExit.mcSetupTitle", "mcExit.mcExitMovieBackground", "mcExit.mcFondoNegro2",
        "mcExit.mcMarcoVelmora", "mcExit.mcDrawingsSetup", "mcExit.txtVersion",
        // testers
        "btnShowActions", "btnShowVars", "btnShowMouse", "btnShowAux", "btnShowPanel", "btnShowInv",
        "btnShowMap", "btnShowVis", "btnPauseGame", "btnContinueGame", "btnFastPanel", "btnNormalPanel",
        "btnFastTesting", "btnNormalTesting", "btnAbortFlow", "btnRestartGame", "btnShowLog", "mcScrollUpLog",
        "mcScrollDownLog", "mcFastTestingBorder1", "mcFastTestingBorder5", "mcFastTestingBorder10",
        "mcFastTestingBorder25", "mcFastTestingBorder50", "mcFastTestingBorder150", "mcGuia1", "mcGuia2",
        "mcCruzTest"};
    // Adds five paths for each of the 28 boxes, 140 in all, from "mcBox1.mcShowBox" to
    // "mcBox28.txtCounter".
    for (const char* part : {"mcShowBox", "mcDragBox.mcBorder", "mcFondo", "mcBorde", "txtCounter"})
        for (int i = 1; i <= 28; ++i) root.push_back("mcBox" + std::to_string(i) + "." + part);
    // One call for the whole list, because the error names all the missing paths together; a call
    // per path would need as many reports.
    EXPECT_NO_THROW(a.require("root", root));

    // Hints: frame n of mcHints holds one page clip, for the sixty-four hints.
    const SymbolDef* hints = a.find("mcHints");
    ASSERT_TRUE(hints);
    EXPECT_EQ(hints->frames, 64);
    for (int f = 1; f <= 64; ++f) {
        int onFrame = 0;
        // The conditional takes the whole && expression, so a child adds 1 only if it is on frame
        // f and has an inline symbol. Text fields and placed symbols are not counted as pages.
        for (const auto& c : hints->children) onFrame += OnFrame(*hints, c, f) && c.inlineSymbol ? 1 : 0;
        // Exactly one: 0 would be a hint without a page, and 2 would be pages lying over each
        // other, as when one page's range runs on into the next frame.
        EXPECT_EQ(onFrame, 1) << "hint frame " << f;
    }

    // Language clips pick their frame by label.
    for (const char* clip : {"mcIdiomas", "mcBotonVolverJuegoTexto", "mcCalificanosText",
                             "mcSetupSavingTextVelmora", "Corvel_60474401_1"}) {
        const SymbolDef* s = a.find(clip);
        ASSERT_TRUE(s) << clip;
        // Frame numbers may differ from clip to clip; only the label has to exist. LabelFrame
        // gives 0 for a missing one, which fails the comparison.
        for (const char* lang : {"Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"})
            EXPECT_GT(LabelFrame(*s, lang), 0) << clip << " " << lang;
    }
    EXPECT_EQ(a.find("mcMenuItem")->frames, 2);
    EXPECT_EQ(a.find("mcPopUp")->frames, 2);
}

// Screen clips with several frames wait for the code on their first frame;
// only the preloader loops by itself.
TEST(AssetsTest, MultiFrameScreenClipsStopOnTheirFirstFrame) {
    const AssetSet& a = RealAssets();
    // Collects the paths of the clips that would run by themselves, so that a failure lists them
    // all at once.
    std::vector<std::string> playing;
    // A std::function rather than auto, because the lambda calls itself by name and so needs a
    // variable it can capture by reference.
    std::function<void(const SymbolDef&, const std::string&)> visit = [&](const SymbolDef& s,
                                                                          const std::string& path) {
        // A clip counts as waiting only if frame 1 has actions and the first of them is a stop.
        // The tests run from left to right, so front() is not called on a missing or empty list.
        auto first = s.actions.find(1);
        bool stops = first != s.actions.end() && !first->second.empty() &&
                     first->second.front().kind == ActionDef::Kind::Stop;
        // A clip of one frame has nowhere to play to and is passed over. The exception compares
        // the full path, so it covers the top-level symbol mcPreloader and not an inline clip of
        // that name elsewhere.
        if (s.frames > 1 && !stops && path != "mcPreloader") playing.push_back(path);
        // Goes down into inline symbols only. A child placed by symbol name is visited through the
        // symbol table, so following it here would report it again under each place that uses it.
        for (const auto& c : s.children)
            if (c.inlineSymbol) visit(*c.inlineSymbol, path + "/" + c.name);
    };
    // Symbols whose source path contains "scenes" are left out; the scene clips have their own
    // test, which asks for a single frame.
    for (const auto& [name, s] : a.symbols)
        if (s->sourceFile.find("scenes") == std::string::npos) visit(*s, name);
    // The root is not visited with the symbols above, so its inline children are started from
    // here. The root's own frames are not part of this check.
    for (const auto& c : a.root->children)
        if (c.inlineSymbol) visit(*c.inlineSymbol, "root/" + c.name);
    EXPECT_THAT(playing, ::testing::IsEmpty());
}

TEST(AssetsTest, SixtySingleFrameSceneClipsOnTheGameFrame) {
    const AssetSet& a = RealAssets();
    int scenes = 0;
    for (const auto& c : a.root->children) {
        // rfind with position 0 can match only at the start, which makes it a prefix test without
        // a search through the rest of the name. The template shares the prefix but is no scene
        // and stays out of the count.
        if (c.name.rfind("mcCuarto", 0) != 0 || c.name == "mcCuartoTemplate") continue;
        ++scenes;
        EXPECT_TRUE(OnFrame(*a.root, c, 7)) << c.name;
        // Goes from the placed child to the symbol it shows, which may be missing, hence the fatal
        // check before the fields are read.
        const SymbolDef* s = a.symbolOf(c);
        ASSERT_TRUE(s) << c.name;
        // Instance and symbol must carry the same name. The walk-range check below depends on it,
        // since it passes the child's name as a symbol name.
        EXPECT_EQ(s->name, c.name);
        EXPECT_EQ(s->frames, 1) << c.name;
        EXPECT_TRUE(a.has(c.name, "mcWalkRange")) << c.name;
    }
    // An exact count, so a scene that was added, dropped or placed twice on the root has to be
    // matched by a change here.
    EXPECT_EQ(scenes, 60);
    EXPECT_TRUE(a.has("root", "mcCuartoIntro"));
    EXPECT_TRUE(a.has("root", "mcCuartoZoomTable1"));
    EXPECT_TRUE(a.has("root", "mcCuartoPremiumGirlZoomNightstandLamp"));
    EXPECT_TRUE(a.has("root", "mcCuartoPremiumIntro"));
}

// The frame masks border the scenes and the bar: what opens over the scene
// (texts, captions, the picture screen, the code keypad, dialogs, menus)
// lies above them, and so does nothing of the play underneath.
TEST(AssetsTest, FrameMasksLieBetweenThePlayAndWhatOpensOverIt) {
    const AssetSet& a = RealAssets();
    // Gives a child's position in the root's list, which stands for its depth: a later child lies
    // above an earlier one. Only children present on frame 7 count, because a name may recur on
    // other frames at another depth.
    auto index = [&](const std::string& name) {
        for (size_t i = 0; i < a.root->children.size(); ++i)
            if (a.root->children[i].name == name && OnFrame(*a.root, a.root->children[i], 7)) return int(i);
        return -1;
    };
    for (const char* mask : {"mcMarcoVelmora1", "mcMarcoVelmora2"}) {
        // A mask that is absent from frame 7 has index -1, and the comparisons below would then
        // say nothing about the stacking, so the test ends here.
        ASSERT_GE(index(mask), 0) << mask;
        for (const char* below : {"mcCuartoDoor", "mcFondoInventario", "mcBox28"})
            EXPECT_LT(index(below), index(mask)) << below << " under " << mask;
        // An absent clip fails this comparison too, since -1 is not greater than the mask's
        // position.
        for (const char* above : {"mcPopUp", "mcPopUp2", "mcPopUp3", "mcScreen", "mcIngresoCodigo",
                                  "mcDialogWindow", "mcMenuScene", "mcMenuInv"})
            EXPECT_GT(index(above), index(mask)) << above << " over " << mask;
    }
}

TEST(AssetsTest, RequireNamesEveryMissingClip) {
    const AssetSet& a = RealAssets();
    try {
        // Two of the three paths are missing. The message has to leave out the one that exists,
        // keep the order of the list and use the plural "clips". Paths asked of the root appear
        // without a "root." in front.
        a.require("root", {"mcPresentation.btnMainJugar", "mcPresentation.btnNope", "mcNope.mcGraph"});
        // Reached only if require returned without throwing. Without it, a call that accepted the
        // paths would let the test pass.
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "assets: missing clips mcPresentation.btnNope, mcNope.mcGraph");
    }
    try {
        // One path on a symbol other than the root: the message uses the singular and puts the
        // symbol's name before the path, so that the reader knows where to look.
        a.require("mcCuartoDoor", "mcWalkRange.mcGraph");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "assets: missing clip mcCuartoDoor.mcWalkRange.mcGraph");
    }
    // With no path given, the call asks only whether the symbol itself exists.
    EXPECT_THROW(a.require("mcNoSuchSymbol"), AssetError);
    EXPECT_NO_THROW(a.require("mcCuartoDoor"));
    // A text field has no children.
    EXPECT_FALSE(a.has("root", "mcPreloader.mcLoader.txtPorcentaje.x"));

    // One instance name for different clips on different frames: any of them may hold the path.
    AssetSet two = Parse(R"({"root": {"frames": 2, "children": [
        {"name": "mcExit", "frames": 1, "inline": {"children": [{"name": "mcQuit", "text": "x"}]}},
        {"name": "mcExit", "frames": 2, "inline": {"children": [{"name": "mcBugButton", "text": "y"}]}}]}})");
    EXPECT_TRUE(two.has("root", "mcExit.mcBugButton"));
    EXPECT_TRUE(two.has("root", "mcExit.mcQuit"));
    // A path found in neither of the two instances is still missing; trying them all must not turn
    // into accepting anything.
    EXPECT_FALSE(two.has("root", "mcExit.mcNone"));
}

TEST(AssetsTest, ReadsShortAndLongForms) {
    // One document that mixes the short and the long spellings of the same things: labels as pairs
    // or as an object, frames as a number or a list, text as a string or an object, actions alone
    // or in a list. The checks below follow it from the root to the actions.
    AssetSet a = Parse(R"({
      // comments are allowed
      "root": {"frames": 4, "labels": [[2, "A"], [2, "B"], [4, "End"]], "scenes": [{"name": "Scene 2", "from": 4}],
               "children": [{"name": "mcThing", "symbol": "Thing", "frames": [2], "scale": -2}]},
      "symbols": [{"name": "Thing", "frames": 3, "kind": "button", "labels": {"Open": 3},
        "shapes": [{"rect": [1, 2, 3, 4], "fill": "#ff000080", "frames": 2},
                   {"line": [0, 0, 5, 5]},
                   {"path": "M0,0 L10 0 Q 10 10 0 10 Z", "stroke": "#00FF00", "strokeWidth": 2}],
        "children": [{"name": "txtA", "text": "Hola", "x": 5},
                     {"text": {"text": "B", "size": 20, "align": "center", "color": "#0000ff", "input": true},
                      "keys": [{"frame": 1, "x": 0, "tween": true}, {"frame": 3, "x": 30}]},
                     {"name": "mcIn", "inline": {"frames": 2, "actions": {"1": "stop"}}, "frames": 3}],
        "actions": {"1": ["stop", {"signal": "Ping", "arg": "x"}], "Open": {"goto": 1, "play": true},
                    "2": {"goto": "Open"}}}]})");
    ASSERT_TRUE(a.root);
    EXPECT_EQ(a.root->name, "root");
    // Both "A" and "B" sit on frame 2 and both must be kept; a container with one label per frame
    // would lose one of them.
    EXPECT_EQ(a.root->labels.count(2), 2u);
    // The input names a single scene, from frame 4, yet two come out: the frames 1..3 before it
    // are given to a scene that the reader adds itself, "Scene 1" from frame 1.
    ASSERT_EQ(a.root->scenes.size(), 2u);
    EXPECT_EQ(a.root->scenes[0].name, "Scene 1");
    EXPECT_EQ(a.root->scenes[0].fromFrame, 1);
    const ChildDef& thing = a.root->children[0];
    // A list with one number is an open range: [2] gives fromFrame 2 and toFrame 0, which OnFrame
    // reads as lasting to the owner's end. The bare number 2 on the first shape below means frame
    // 2 alone.
    EXPECT_EQ(thing.fromFrame, 2);
    EXPECT_EQ(thing.toFrame, 0);
    // The single "scale" sets both axes, and a negative value is kept, which mirrors the clip.
    EXPECT_EQ(thing.scaleX, -2);
    EXPECT_EQ(thing.scaleY, -2);

    const SymbolDef& t = *a.find("Thing");
    EXPECT_EQ(t.kind, "button");
    ASSERT_EQ(t.shapes.size(), 3u);
    // The bare "frames": 2 closes the range at both ends, 2..2, unlike the one-number list used
    // for mcThing.
    EXPECT_EQ(t.shapes[0].fromFrame, 2);
    EXPECT_EQ(t.shapes[0].toFrame, 2);
    ASSERT_TRUE(t.shapes[0].fill);
    EXPECT_EQ(t.shapes[0].fill->r, 255);
    // The last two of the eight hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    // Compared with a tolerance because it is a floating-point fraction.
    EXPECT_NEAR(t.shapes[0].fill->a, 128 / 255.0, 1e-9);
    EXPECT_FALSE(t.shapes[0].stroke);
    EXPECT_TRUE(t.shapes[1].stroke) << "lines are stroked by default";
    // A path is kept as a string of commands and one flat list of numbers. M and L take two
    // numbers, Q takes four and Z none, so MLQZ goes with 2 + 2 + 4 + 0 = 8 numbers, and a reader
    // has to walk both in step. Commas, spaces and a letter joined to its number are all accepted.
    EXPECT_EQ(t.shapes[2].ops, "MLQZ");
    EXPECT_EQ(t.shapes[2].args, (std::vector<double>{0, 0, 10, 0, 10, 10, 0, 10}));
    EXPECT_EQ(t.shapes[2].stroke->g, 255);

    ASSERT_EQ(t.children.size(), 3u);
    ASSERT_TRUE(t.children[0].text);
    EXPECT_EQ(t.children[0].text->text, "Hola");
    // The short text form gives no size, so this is the default.
    EXPECT_EQ(t.children[0].text->size, 15);
    EXPECT_EQ(t.children[1].text->align, "center");
    EXPECT_TRUE(t.children[1].text->input);
    EXPECT_EQ(t.children[1].text->color.b, 255);
    ASSERT_EQ(t.children[1].keys.size(), 2u);
    EXPECT_TRUE(t.children[1].keys[0].tween);
    // Key values are optional one by one. The second key sets x to 30 and says nothing of y, and y
    // must come out as unset rather than 0, or a position that was left alone would look like a
    // move to the top.
    EXPECT_EQ(*t.children[1].keys[1].x, 30);
    EXPECT_FALSE(t.children[1].keys[1].y);
    ASSERT_TRUE(t.children[2].inlineSymbol);
    EXPECT_EQ(t.children[2].inlineSymbol->frames, 2);

    // A list under one frame keeps its order, so the stop is entry 0 and the signal entry 1.
    ASSERT_EQ(t.actions.at(1).size(), 2u);
    EXPECT_EQ(t.actions.at(1)[1].kind, ActionDef::Kind::Signal);
    EXPECT_EQ(t.actions.at(1)[1].label, "Ping");
    EXPECT_EQ(t.actions.at(1)[1].arg, "x");
    EXPECT_EQ(t.actions.at(3)[0].kind, ActionDef::Kind::GotoAndPlay);  // keyed by its label
    EXPECT_EQ(t.actions.at(3)[0].frame, 1);
    // Without "play" a goto stops at its target; "play": true gives the other kind, as on frame 3.
    // A target written as a label is kept as a label here.
    EXPECT_EQ(t.actions.at(2)[0].kind, ActionDef::Kind::GotoAndStop);
    EXPECT_EQ(t.actions.at(2)[0].label, "Open");
}

// Follows the two pointer flags from the JSON through Library to the live clips, and checks that
// each one lands only where it was written.
TEST(AssetsTest, PointerSwitchesReachTheInstances) {
    AssetSet a = Parse(R"({"root": {"children": [
        {"name": "btn", "inline": {"children": [{"name": "caption", "text": "Go", "mouseEnabled": false}]}},
        {"name": "overlay", "inline": {}, "mouseChildren": false}]}})");
    Library lib;
    ClipPtr root = lib.instantiate(a.root);
    ASSERT_TRUE(root);
    // descendant takes a dotted path and childByName a single step; the caption sits one level
    // below btn.
    ClipPtr caption = root->descendant("btn.caption");
    ASSERT_TRUE(caption);
    // Switching off the caption's own flag leaves its mouseChildren on and its parent's
    // mouseEnabled untouched; a flag that is not written is true.
    EXPECT_FALSE(caption->mouseEnabled());
    EXPECT_TRUE(caption->mouseChildren());
    EXPECT_TRUE(root->childByName("btn")->mouseEnabled());
    EXPECT_FALSE(root->childByName("overlay")->mouseChildren());
    // The flags must be real booleans: the number 1 is refused, and the message names the key.
    EXPECT_THAT(AssetMessage(R"({"root": {"children": [{"inline": {}, "mouseEnabled": 1}]}})"),
                HasSubstr("mouseEnabled"));
}

TEST(AssetsTest, MalformedInputsAreReportedWithFileSymbolAndProblem) {
    // The message is only a part to look for, so a row can stop before details that are left open,
    // as "invalid JSON (" does for the number 1e999.
    struct Row {
        const char* json;
        const char* message;
    };
    const std::vector<Row> rows = {
        {R"({"symbols": [{"name": "a", "frames": 2,)",
         "t.json: invalid JSON: the text ends early, after byte 39"},
        {"", "t.json: empty file, not JSON"},
        {"{\"symbols\": [\"\xff\"]}",
         "t.json: invalid JSON at byte 15 (line 1, column 15): invalid string: ill-formed UTF-8 byte"},
        {"{\n  \"symbols\": [,]\n}", "t.json: invalid JSON at byte 17 (line 2, column 15): unexpected ','"},
        {R"({"symbols": [{"name": "a", "frames": 1e999}]})", "t.json: invalid JSON ("},
        {R"([1, 2])", "t.json: expected an object"},
        {R"({"symbol": []})", "t.json: unknown key 'symbol'"},
        {R"({"symbols": {}})", "t.json: symbols: expected an array, got an object"},
        {R"({"symbols": [{"frames": 2}]})", "t.json: symbols[0]: symbol without \"name\""},
        {R"({"symbols": [{"name": "a", "colour": 1}]})", "t.json: a: unknown key 'colour'"},
        {R"({"symbols": [{"name": "a", "frames": "2"}]})",
         "t.json: a: frames: expected an integer, got a string"},
        {R"({"symbols": [{"name": "a", "frames": 1.5}]})",
         "t.json: a: frames: expected an integer, got a number"},
        {R"({"symbols": [{"name": "a", "frames": 0}]})", "t.json: a: frames: must be 1 or more, got 0"},
        {R"({"symbols": [{"name": "a", "frames": -3}]})", "t.json: a: frames: must be 1 or more, got -3"},
        {R"({"symbols": [{"name": "a", "frames": 99999999999}]})", "t.json: a: frames: number out of range"},
        {R"({"symbols": [{"name": "a", "frames": 10001}]})", "t.json: a: frames: more than 10000"},
        {R"({"symbols": [{"name": "a", "kind": "sprite"}]})", "t.json: a: kind: \"sprite\" is not one of"},
        {R"({"symbols": [{"name": "a", "frames": 2, "labels": {"End": 3}}]})",
         "t.json: a: label \"End\" on missing frame 3 (frames 1..2)"},
        {R"({"symbols": [{"name": "a", "labels": [[1, "X"], [1, "X"]]}]})",
         "t.json: a: label \"X\" twice on one frame"},
        {R"({"symbols": [{"name": "a", "shapes": [{"star": [1]}]}]})",
         "t.json: a: shapes[0]: unknown key 'star'"},
        {R"({"symbols": [{"name": "a", "children": [{"symbol": "b", "x": 1, "colour": 1}]}]})",
         "t.json: a: children[0]: unknown key 'colour'"},
        {R"({"symbols": [{"name": "a", "shapes": [{"fill": "#000000"}]}]})",
         "t.json: a: shapes[0]: expected exactly one of rect, roundRect, ellipse, polygon, line, path"},
        {R"({"symbols": [{"name": "a", "shapes": [{"rect": [0, 0, 1]}]}]})",
         "t.json: a: shapes[0].rect: expected 4 numbers"},
        {R"({"symbols": [{"name": "a", "shapes": [{"rect": [0, 0, -1, 1]}]}]})",
         "t.json: a: shapes[0].rect: negative width or height"},
        {R"({"symbols": [{"name": "a", "shapes": [{"polygon": [0, 0, 1, 1, 2]}]}]})",
         "t.json: a: shapes[0].polygon: expected x,y pairs of 3 points or more"},
        {R"({"symbols": [{"name": "a", "shapes": [{"path": "L 1 1"}]}]})",
         "t.json: a: path: must begin with M"},
        {R"({"symbols": [{"name": "a", "shapes": [{"path": "M 1"}]}]})",
         "t.json: a: path: M needs 2 numbers"},
        {R"({"symbols": [{"name": "a", "shapes": [{"path": "M 1 1 X 2"}]}]})",
         "t.json: a: path: unknown command 'X' (M, L, Q, Z)"},
        {R"({"symbols": [{"name": "a", "shapes": [{"rect": [0, 0, 1, 1], "fill": "red"}]}]})",
         "t.json: a: shapes[0].fill: expected \"#rrggbb\" or \"#rrggbbaa\", got \"red\""},
        {R"({"symbols": [{"name": "a", "frames": 3, "shapes": [{"rect": [0, 0, 1, 1], "frames": [2, 5]}]}]})",
         "t.json: a: shapes[0].frames: range 2..5 outside 1..3"},
        {R"({"symbols": [{"name": "a", "frames": 3, "children": [{"text": "x", "frames": [3, 2]}]}]})",
         "t.json: a: children[0].frames: range 3..2 ends before it starts"},
        {R"({"symbols": [{"name": "a", "frames": 3, "children": [{"name": "c", "text": "x", "frames": 4}]}]})",
         "t.json: a: child c.frames: frame 4 outside 1..3"},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "text": "x", "x": "10"}]}]})",
         "t.json: a: child c.x: expected a number, got a string"},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c"}]}]})",
         "t.json: a: child c: expected exactly one of symbol, inline, text"},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "text": "x", "symbol": "b"}]}]})",
         "t.json: a: child c: expected exactly one of symbol, inline, text"},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "text": "x", "alpha": 2}]}]})",
         "t.json: a: child c.alpha: expected 0..1"},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "inline": {"name": "n"}}]}]})",
         "t.json: a/c: an inline symbol has no name"},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "inline": {"frames": 0}}]}]})",
         "t.json: a/c: frames: must be 1 or more, got 0"},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "symbol": "nope"}]}]})",
         "t.json: a: child c: unknown symbol \"nope\""},
        {R"({"symbols": [{"name": "a", "frames": 5, "children": [
              {"name": "c", "text": "x", "frames": [1, 3]}, {"name": "c", "text": "y", "frames": [3]}]}]})",
         "t.json: a: child c: two instances of that name on frame 3"},
        {R"({"symbols": [{"name": "a", "frames": 3, "children": [{"name": "c", "text": "x", "frames": [2, 3],
              "keys": [{"frame": 1}]}]}]})",
         "t.json: a: child c.keys[0].frame: frame 1 outside the child's frames 2..3"},
        {R"({"symbols": [{"name": "a", "frames": 3, "children": [{"name": "c", "text": "x",
              "keys": [{"frame": 2}, {"frame": 2}]}]}]})",
         "t.json: a: child c.keys: frames must rise"},
        {R"({"symbols": [{"name": "a", "frames": 2, "actions": {"3": "stop"}}]})",
         "t.json: a: actions: frame 3 outside 1..2"},
        {R"({"symbols": [{"name": "a", "actions": {"Intro": "stop"}}]})",
         "t.json: a: actions: \"Intro\" is neither a frame number nor a label"},
        {R"({"symbols": [{"name": "a", "actions": {"1": "halt"}}]})",
         "t.json: a: actions.1: unknown action \"halt\""},
        {R"({"symbols": [{"name": "a", "actions": {"1": [{"goto": "Intro"}]}}]})",
         "t.json: a: actions.1[0].goto: unknown label \"Intro\""},
        {R"({"symbols": [{"name": "a", "frames": 2, "actions": {"1": {"goto": 3}}}]})",
         "t.json: a: actions.1.goto: frame 3 outside 1..2"},
        {R"({"symbols": [{"name": "a", "actions": {"1": {"goto": 1, "loop": true}}}]})",
         "t.json: a: actions.1: unknown key 'loop'"},
        {R"({"symbols": [{"name": "a", "actions": {"1": {"signal": ""}}}]})",
         "t.json: a: actions.1.signal: empty name"},
        {R"({"symbols": [{"name": "a", "actions": {"1": {"call": "x"}}}]})",
         "t.json: a: actions.1: expected \"goto\" or \"signal\""},
        {R"({"symbols": [{"name": "a", "frames": 3, "scenes": [{"name": "S", "from": 4}]}]})",
         "t.json: a: scenes[0].from: frame 4 outside 1..3"},
        {R"({"symbols": [{"name": "a"}, {"name": "a"}]})", "t.json: a: symbol defined twice"},
        {R"({"symbols": [{"name": "a", "children": [{"symbol": "b"}]},
                         {"name": "b", "children": [{"inline": {"children": [{"symbol": "a"}]}}]}]})",
         "t.json: a: symbol holds itself (a > b > a)"},
        {R"({"root": {"frames": 2, "children": [{"name": "mcX", "symbol": "Missing"}]}})",
         "t.json: root: child mcX: unknown symbol \"Missing\""},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "text": {"text": "x", "key": "t.A"}}]}]})",
         "t.json: a: child c.text: \"text\" and \"key\" exclude each other"},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "text": {"key": "LOCKED_IN"}}]}]})",
         "t.json: a: child c.text.key: expected \"Table.KEY\", got \"LOCKED_IN\""},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "text": {"key": "t.a"}}]}]})",
         "t.json: a: child c.text.key: expected \"Table.KEY\", got \"t.a\""},
        {R"({"symbols": [{"name": "a", "children": [{"name": "c", "text": {"key": "t.A", "reveal": 2}}]}]})",
         "t.json: a: child c.text.reveal: expected 0..1"},
        {R"({"texts": []})", "t.json: texts: expected an object of texts by key, got an array"},
        {R"({"texts": {"locked_in": {"es": "x"}}})",
         "t.json: locked_in: not a text key (upper-case letters, digits and \"_\", beginning with a letter)"},
        {R"({"texts": {"9LIVES": {"es": "x"}}})", "t.json: 9LIVES: not a text key"},
        {R"({"texts": {"LOCKED_IN": "x"}})",
         "t.json: LOCKED_IN: expected an object of texts by language code, got a string"},
        {R"({"texts": {"LOCKED_IN": {}}})", "t.json: LOCKED_IN: no text in any language"},
        {R"({"texts": {"LOCKED_IN": {"EN": "x"}}})",
         "t.json: LOCKED_IN: \"EN\" is not a two-letter language code"},
        {R"({"texts": {"LOCKED_IN": {"spa": "x"}}})",
         "t.json: LOCKED_IN: \"spa\" is not a two-letter language code"},
        {R"({"texts": {"LOCKED_IN": {"es": 5}}})",
         "t.json: LOCKED_IN: es: expected a string, got an integer"},
    };
    // Not fatal, so one run shows all the rows that fail, each with its input. Input that is
    // wrongly accepted gives an empty message and fails as well.
    for (const Row& r : rows) EXPECT_THAT(AssetMessage(r.json), HasSubstr(r.message)) << r.json;
}

TEST(AssetsTest, InlineSymbolsNestedTooDeepAreRefused) {
    std::string text = R"({"symbols": [{"name": "a", "children": [)";
    // Opens 40 inline levels, and the next loop closes the same number. The text stays valid JSON,
    // so the depth is the only thing left to refuse.
    for (int i = 0; i < 40; ++i) text += R"({"inline": {"children": [)";
    for (int i = 0; i < 40; ++i) text += "]}}";
    text += "]}]}";
    EXPECT_THAT(AssetMessage(text), HasSubstr("inline symbols nested too deep"));
}

TEST(AssetsTest, LongChainsOfPlacedSymbolsAreRefused) {
    std::string text = R"({"symbols": [)";
    // Each symbol places the next one, s0 holding s1 and so on. All names are defined and no
    // symbol comes back to itself, so neither the unknown-symbol check nor the loop check can be
    // what refuses it.
    for (int i = 0; i < 4000; ++i)
        text += R"({"name": "s)" + std::to_string(i) + R"(", "children": [{"symbol": "s)" +
                std::to_string(i + 1) + R"("}]},)";
    // The end of the chain holds nothing. Without it, s3999 would place an unknown symbol and the
    // test would meet a different error.
    text += R"({"name": "s4000"}]})";
    // The chain of 4000 steps is far beyond the limit of 256.
    EXPECT_THAT(AssetMessage(text), HasSubstr("symbols placed inside each other more than 256 deep"));
}

TEST(AssetsTest, DeeplyNestedJsonIsRefusedWithoutExhaustingTheStack) {
    // The brackets balance, so the text is well-formed JSON. Code that called itself once per
    // level would go 200000 calls deep, and running out of stack would end the whole test program,
    // not just this test.
    std::string text = R"({"symbols": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    // The complaint is about the first element of "symbols", an array where an object belongs, and
    // not about the depth or the syntax.
    EXPECT_THAT(AssetMessage(text),
                HasSubstr("t.json: symbols[0]: symbol: expected an object, got an array"));
}

TEST(AssetsTest, FolderMergesFilesAndResolvesAcrossThem) {
    // The part lives in a subfolder and the root in another file, so this passes only if the
    // folder is read with its subfolders and names are resolved after all the files are merged.
    AssetSet a = LoadAssetDir(std::string(THIMBRAL_FIXTURE_DIR) + "/assets/split");
    ASSERT_TRUE(a.root);
    EXPECT_TRUE(a.has("root", "mcPart.mcInner"));
    // A symbol remembers the file it came from, with the folder path as it was given; later
    // messages rely on this to name the place.
    EXPECT_EQ(a.find("Part")->sourceFile, std::string(THIMBRAL_FIXTURE_DIR) + "/assets/split/lib/part.json");

    try {
        LoadAssetDir(std::string(THIMBRAL_FIXTURE_DIR) + "/assets/duplicate");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        // The file read second is the one reported and the first is named as the holder of the
        // symbol. This fixes the order as well: a.json has to be read before b.json.
        EXPECT_THAT(e.what(), HasSubstr("duplicate/b.json: Part: symbol already defined in"));
        EXPECT_THAT(e.what(), HasSubstr("duplicate/a.json"));
    }
    AssetSet first = ParseAssetText(R"({"root": {}})", "one.json");
    try {
        // The second set is merged into the first, so the error begins with two.json, the
        // newcomer. The different frame count plays no part: a second root is refused whatever it
        // holds.
        MergeAssets(first, ParseAssetText(R"({"root": {"frames": 2}})", "two.json"));
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "two.json: root: root timeline already defined in one.json");
    }
    // One file alone does not see the other's symbols.
    EXPECT_THROW(LoadAssetFile(std::string(THIMBRAL_FIXTURE_DIR) + "/assets/split/root.json"), AssetError);
    // The loader is wrapped in a lambda because the Throws matcher has to make the call itself in
    // order to catch the exception.
    EXPECT_THAT([] { LoadAssetFile("/nonexistent/x.json"); }, ::testing::Throws<AssetError>());
    EXPECT_THROW(LoadAssetDir("/nonexistent-folder"), AssetError);
}

// The game's start reads a file of symbols alone at its first need, with
// the checks of LoadAssetDir and in its words: a fault that the start can
// see stops the start, one inside such a file is told when it is read.
TEST(AssetsTest, TheStartReadsAFileOfSymbolsAtItsFirstNeedInTheSameWords) {
    namespace fs = std::filesystem;
    const std::string root = R"({"root": {"children": [{"name": "mcPart", "symbol": "Part"}]}})";
    const std::string texts = R"({"texts": {"DOOR": {"es": "puerta"}}})";
    // Builds a file with two symbols: Part, whose children vary by case, and Other, which is sound
    // in itself and placed by nobody. Whether Other is known afterwards shows if the file was
    // taken as a whole.
    auto part = [](const std::string& inner) {
        return R"({"symbols": [{"name": "Part", "children": [)" + inner +
               R"(]}, {"name": "Other", "children": [{"text": {"key": "Room.DOOR"}}]}]})";
    };
    // The last field splits the faults. Broken JSON, a name defined in two files and a symbol the
    // root can't find must stop the start. A bad frame count, an unknown text and an unknown
    // symbol inside a part must wait until the part is used.
    struct Case {
        const char* what;
        std::string partFile;
        std::string extraFile;  // lib/extra.json, when not empty
        bool stopsTheStart;
    } cases[] = {
        {"sound", part(R"({"name": "mcInner", "inline": {}})"), "", false},
        {"a fault inside", part(R"({"name": "mcInner", "inline": {"frames": 0}})"), "", false},
        {"an unknown text", part(R"({"text": {"key": "Room.DOR"}})"), "", false},
        {"an unknown symbol", part(R"({"name": "mcInner", "symbol": "Nowhere"})"), "", false},
        {"broken JSON", part(R"({"name": "mcInner", "inline": {})"), "", true},
        {"a name twice", part(""), R"({"symbols": [{"name": "Other"}]})", true},
        {"a root's unknown symbol", R"({"symbols": [{"name": "Parts"}]})", "", true},
    };
    const fs::path dir = fs::path(::testing::TempDir()) / "assets_start";
    for (const Case& c : cases) {
        // Each case starts from an empty folder. A lib/extra.json left from the case with the
        // doubled name would otherwise be read in the next one. Removing a folder that does not
        // exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir / "lib");
        fs::create_directories(dir / "texts");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the folder is loaded.
        auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
        write(dir / "root.json", root);
        write(dir / "texts" / "Room.json", texts);
        write(dir / "lib" / "part.json", c.partFile);
        if (!c.extraFile.empty()) write(dir / "lib" / "extra.json", c.extraFile);
        // Holds what the full load says about the same folder, or stays empty if it is sound. It
        // is the yardstick for both the start and the later reading.
        std::string loaded;
        try {
            LoadAssetDir(dir.string());
        } catch (const AssetError& e) {
            loaded = e.what();
        }
        // A new library for each case, so that no symbol or handler carries over from the one
        // before.
        Library library;
        std::vector<std::string> errors;
        // Faults found during later reading arrive through this handler as text, not as
        // exceptions.
        library.setErrorHandler([&](const std::string& m) { errors.push_back(m); });
        std::shared_ptr<SymbolDef> rootDef;
        std::string started;
        try {
            rootDef = InstallAssetDir(dir.string(), library);
        } catch (const AssetError& e) {
            started = e.what();
        }
        if (c.stopsTheStart) {
            // Checked on its own because two empty strings would also be equal, and the comparison
            // below would then pass with no error at all.
            EXPECT_FALSE(loaded.empty()) << c.what;
            EXPECT_EQ(started, loaded) << c.what;
            // The start has failed, so there is no root to place and the rest does not apply.
            continue;
        }
        ASSERT_EQ(started, "") << c.what;
        ASSERT_TRUE(rootDef) << c.what;
        // Texts are there right after the start, before a symbol has been placed, even in the
        // cases where the part file has a fault.
        EXPECT_EQ(Texts().shown("Room.DOOR"), "puerta") << c.what;
        EXPECT_TRUE(errors.empty()) << c.what << ": nothing is read before it is needed";
        // Placing the root needs Part, and this is the moment part.json is read in full. A fault
        // in it goes to the handler, and a root clip must still come back.
        ClipPtr shown = library.instantiate(rootDef);
        ASSERT_TRUE(shown) << c.what;
        if (loaded.empty()) {
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.front();
            EXPECT_TRUE(shown->childByName("mcPart") && shown->childByName("mcPart")->childByName("mcInner"))
                << c.what;
            // Nothing places Other, yet it is known now: the need for Part brought in the whole
            // file.
            EXPECT_TRUE(library.has("Other")) << c.what;
        } else {
            ASSERT_FALSE(errors.empty()) << c.what;
            // The first report must match the full load word for word; further reports may follow
            // it.
            EXPECT_EQ(errors.front(), loaded) << c.what;
            EXPECT_FALSE(library.has("Other")) << c.what << ": the file's symbols go together";
        }
    }
    fs::remove_all(dir);
    // Texts() is shared by the whole program, so the Room table has to go, or later tests would
    // find texts they did not load.
    Texts().clear();
}

// A text table is named after its file; a keyed field must name one of its
// texts once every file is read.
TEST(AssetsTest, TextTablesAreNamedAfterTheirFilesAndKeysMustResolve) {
    // The table's name comes from the path: folder and extension are dropped, so
    // "assets/texts/Room.json" gives "Room".
    AssetSet set =
        ParseAssetText(R"({"texts": {"DOOR": {"es": "puerta", "en": "door"}}})", "assets/texts/Room.json");
    ASSERT_TRUE(set.texts.count("Room"));
    EXPECT_EQ(set.texts.at("Room").sourceFile, "assets/texts/Room.json");
    EXPECT_EQ(set.texts.at("Room").find("DOOR")->at("en"), "door");

    // Like AssetMessage but for any step, since these checks need other file names and calls that
    // AssetMessage does not make. An empty result means that nothing was thrown.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const AssetError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_THAT(message([] { ParseAssetText(R"({"texts": {}})", "x/my-texts.json"); }),
                HasSubstr("x/my-texts.json: texts: the file's name \"my-texts\" is no table name"));
    EXPECT_EQ(message([&] {
                  AssetSet again = ParseAssetText(R"({"texts": {"DOOR": {"es": "p"}}})", "other/Room.json");
                  // The table name alone causes the clash, although the two files lie in different
                  // folders. The set is used again below, so the refused merge must leave its
                  // first Room table in place.
                  MergeAssets(set, std::move(again));
              }),
              "other/Room.json: texts \"Room\" already defined in assets/texts/Room.json");

    // One key exists and one does not. Merging takes both without complaint, because the table of
    // a key may come from a file that is read later; only ResolveTextKeys can judge them.
    MergeAssets(set, ParseAssetText(R"({"symbols": [{"name": "mcWall", "children": [
        {"name": "mcDoor", "inline": {"children": [{"text": {"key": "Room.DOOR"}},
                                                   {"text": {"key": "Room.DOR"}}]}}]}]})",
                                    "scenes/Wall.json"));
    // The message gives the way to the field: the file, the symbol with its inline child, then
    // "(unnamed)" for a child without a name. Room.DOOR resolves and is not mentioned.
    EXPECT_EQ(message([&] { ResolveTextKeys(set); }),
              "scenes/Wall.json: mcWall/mcDoor: child (unnamed): unknown text \"Room.DOR\"");
    // With the missing text added by hand the same set passes, which shows that DOR was the only
    // fault and that the check can be run again after a failure.
    set.texts.at("Room").entries["DOR"] = {{"es", "x"}};
    EXPECT_NO_THROW(ResolveTextKeys(set));
}

}  // namespace
}  // namespace rt
