/*
 * Drives the title clip's pages, from the menu through confirmation, instructions and language
 * choice to the start of the game. Menu buttons store an action name on the title clip, and
 * RunMenuAction turns it into a page or into the game frame. Engine fields carry decisions between
 * the steps: SlotCount tells whether there is a saved game, NewGameStarted and ResumedFromSave how
 * play begins, and HowToPlayFromMenu where the instructions lead. The links to outside pages are
 * built here too, from the hosts in TitleLinks.
 */
#include "screens/TitleScreen.h"

#include <vector>

#include "config/AppSettings.h"
#include "config/Language.h"
#include "config/MainConfig.h"
#include "config/WebLink.h"
#include "engine/AmbientMusic.h"
#include "engine/AudioProbe.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/GameStates.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"
#include "save/SettingsFiles.h"
#include "save/SlotFile.h"
#include "save/VersionFile.h"
#include "screens/EndScreen.h"
#include "screens/OptionsPanel.h"
#include "screens/PointerDispatcher.h"
#include "screens/TestControls.h"
#include "tasks/ConditionText.h"

namespace {

TitleLinks gLinks;

rt::Clip* Root() {
    return Host().Root();
}

rt::Clip* TitleClip() {
    return RootChild("mcPresentation");
}

rt::Clip* TitlePart(const std::string& name) {
    rt::Clip* t = TitleClip();
    return t ? t->childByName(name).get() : nullptr;
}

void ShowTitlePart(const std::string& name, bool visible) {
    if (rt::Clip* c = TitlePart(name)) c->setVisible(visible);
}

void TitleTo(const char* label) {
    if (rt::Clip* t = TitleClip()) t->gotoAndStop(label);
}

std::string RootText(const char* field) {
    rt::Clip* root = Root();
    return root ? root->get(field).asString() : std::string();
}

// A value set on the root wins over the frame configuration, even when it is empty.
std::string ExtraLanguages() {
    rt::Clip* root = Root();
    if (root && root->has("ExtraLanguages")) return root->get("ExtraLanguages").asString();
    return FrameConfig().ExtraLanguages;
}

std::string LanguageCodeNow() {
    return LanguageCode(RootText("Language"));
}

// Goes through the save service when one is installed and calls DiscardSavedGame directly
// otherwise. Clearing the slot fields afterwards makes HasSavedGame answer false at once.
void DiscardTheSavedGame() {
    if (ISaveRequests* s = SaveRequests()) {
        s->DiscardSavedGame();
    } else {
        DiscardSavedGame();
    }
    Engine.SlotCount = 0;
    Engine.SlotText.clear();
}

// Set by ShowRejectedSave; it makes ContinueFromIncompatible leave the program where it would
// otherwise start a new game.
bool gSaveRejected = false;

bool HasSavedGame() {
    return Engine.SlotCount == 1;
}

}  // namespace

TitleLinks& Links() {
    return gLinks;
}

void ResetTitleScreen() {
    gLinks = {};
    gSaveRejected = false;
}

void SetUpRootParts(rt::Clip& root, bool debugParts) {
    auto hide = [&root](const char* name) {
        if (rt::ClipPtr c = root.childByName(name)) c->setVisible(false);
    };
    HideTestControls(root, debugParts);
    if (rt::ClipPtr exit = root.childByName("mcExit"))
        if (rt::ClipPtr black = exit->childByName("mcFondoNegro2")) black->setVisible(false);
    hide("mcMsgInvBorde");
    if (rt::ClipPtr setup = root.childByName("mcSetupGame")) setup->setVisible(true);
}

void SetupFrame() {
    rt::Clip* root = Root();
    if (!root) return;
    // The same set-up serves the title and the game frame. Only the game frame is left unstopped
    // here and gets the loading clip and the audio button's state.
    const bool gameFrame = root->currentLabel() == "BeginGame";
    if (!gameFrame) root->stop();
    if (rt::Stage* stage = Host().Stage()) AttachReleaseHandler(*stage);
    if (gameFrame) {
        Engine.LoadingClip = RootChild("mcStageLoader");
        ShowAudioButtonState();
    }
    SetUpRootParts(*root, Host().TestBuild());
    if (rt::Clip* b = RootChild("mcFondoNegro2")) b->setVisible(false);
    ShowVersionText(RootChild("txtVersion"));
}

void InitTitleScreen() {
    rt::Clip* title = TitleClip();
    if (!title) return;
    Engine.PresentationClip = title;
    if (rt::Clip* icons = TitlePart("mcIconosFennick")) {
        icons->setMouseEnabled(false);
        icons->setMouseChildren(false);
    }
    // An empty action matches no branch of RunMenuAction, so an old choice cannot run again.
    title->set("PendingMenuAction", "");
    // The box beside the language button names the current language.
    if (rt::Clip* flags = TitlePart("mcLanguages")) {
        const LanguageRow* current = FindLanguage(RootText("Language"));
        flags->gotoAndStop(current ? current->Number : 1);
    }
    // OpenStoreRatingPage builds its address from this field, so the links have to be set before
    // the title is initialised.
    Engine.ApplicationId = gLinks.ApplicationId;
    ShowTitleMenu();
    // Written when the title shows only if its line changed since read.
    SaveSettings(SettingsWrite::WhenChanged);
    if (!Host().StandaloneApp()) {
        for (const char* n : {"mcCalificanosClaroTexto", "mcRateIntro", "mcCalificanosVisualContent",
                              "mcMoreGames", "mcMasJuegosClaroTexto"})
            ShowTitlePart(n, false);
    }
}

// Fits the menu to the saved-game state. Outside Velmora the play button stays and its caption
// changes between play and continue, with the new-game button added for a saved game. With
// Velmora, btnMainContinuar is shown for a saved game, and without one both it and btnMainJugar
// are hidden.
void ShowTitleMenu() {
    if (rt::Clip* title = TitleClip()) title->stop();
    if (rt::Clip* g = RootChild("mcSetupGame")) g->setVisible(true);
    const bool saved = HasSavedGame();
    if (!Host().Velmora()) {
        if (saved) {
            ShowTitlePart("btnMainJugar", true);
            ShowTitlePart("mcTextoBotonContinuarJuego", true);
            ShowTitlePart("btnMainNuevoJuego", true);
            ShowTitlePart("mcTextoNuevoJuego", true);
            ShowTitlePart("mcTextoBotonJugar", false);
        } else {
            ShowTitlePart("btnMainJugar", true);
            ShowTitlePart("mcTextoBotonJugar", true);
            for (const char* n :
                 {"mcTextoBotonContinuarJuego", "btnMainContinuar", "mcTextoNuevoJuego", "btnMainNuevoJuego"})
                ShowTitlePart(n, false);
        }
    } else if (saved) {
        ShowTitlePart("btnMainContinuar", true);
    } else {
        for (const char* n : {"mcTextoBotonContinuarJuego", "btnMainContinuar", "btnMainJugar"})
            ShowTitlePart(n, false);
    }
    StartMenuMusic(Host().TitleMusic());
}

void StartMenuAction() {
    RunMenuAction();
}

// Reads the action back from the title clip, so without that clip no action runs; an unknown name
// does nothing.
void RunMenuAction() {
    rt::Clip* title = TitleClip();
    if (!title) return;
    const std::string action = title->get("PendingMenuAction").asString();
    if (action == "NEW_GAME")
        ConfirmNewGame();
    else if (action == "JUGAR")
        ContinueGame();
    else if (action == "COMO_JUGAR")
        ShowInstructions();
}

namespace {
void MenuAction(const char* action) {
    if (rt::Clip* title = TitleClip()) title->set("PendingMenuAction", action);
    StartMenuAction();
}
}  // namespace

// Play and continue share one action, because ContinueGame itself looks at whether a saved game
// exists.
void OnPlayButton() {
    MenuAction("JUGAR");
}
void OnContinueButton() {
    MenuAction("JUGAR");
}
void OnNewGameButton() {
    MenuAction("NEW_GAME");
}
void OnHowToPlayButton() {
    Engine.HowToPlayFromMenu = true;
    MenuAction("COMO_JUGAR");
}
void OnLanguageButton() {
    TitleTo("Language");
}

// The confirmation page is skipped in just one case, Velmora without a saved game, where there is
// nothing to overwrite.
void ConfirmNewGame() {
    if (!Host().Velmora() || HasSavedGame()) {
        TitleTo("Confirmacion");
        return;
    }
    Engine.NewGameStarted = true;
    TitleTo("Instructions");
}

// A saved game with OldVersionFile set goes to "Incompatible", another saved game resumes, and
// without one a new game starts by way of the instructions. The version test has to come first, or
// an old save would be resumed.
void ContinueGame() {
    if (HasSavedGame() && Engine.OldVersionFile) {
        TitleTo("Incompatible");
        return;
    }
    if (HasSavedGame()) {
        Engine.ResumedFromSave = true;
        GotoBeginGame();
        return;
    }
    Engine.NewGameStarted = true;
    TitleTo("Instructions");
}

void ShowInstructions() {
    TitleTo("Instructions");
}

// The old save is discarded here, before the instructions, so leaving the game on that page does
// not bring it back.
void OnConfirmYes() {
    Engine.NewGameStarted = true;
    DiscardTheSavedGame();
    TitleTo("Instructions");
}

void OnConfirmNo() {
    TitleTo("Intro");
}

void InitHowToPlayScreen() {
    rt::Clip* page = TitlePart("mcComoJugarVelmora");
    if (!page) return;
    // The page's corner button leads back to the menu only from the menu; on
    // the way into a new game it starts the game, and says so.
    SetCaption(TitlePart("btnVolverIntro"), Engine.HowToPlayFromMenu ? "Screens.BACK" : "Screens.PLAY");
    rt::ClipPtr back = page->childByName("mcBotonMenuPrincipal");
    rt::ClipPtr play = page->childByName("mcBotonJugar");
    if (!back) return;
    back->setVisible(Engine.HowToPlayFromMenu);
    if (play) play->setVisible(!Engine.HowToPlayFromMenu);
}

// Returns to the menu only for Velmora when the page was opened from there; otherwise this button
// starts the game. The flag is cleared on the way back so that a later new game finds it off.
void OnInstructionsBack() {
    if (Host().Velmora() && Engine.HowToPlayFromMenu) {
        TitleTo("Intro");
        Engine.HowToPlayFromMenu = false;
        return;
    }
    GotoBeginGame();
}

void GotoBeginGame() {
    // A new game is stamped with the running version; a resumed one skips this, so the version
    // fields keep what they hold.
    if (Engine.NewGameStarted) {
        Engine.SavedGameVersion = RootText("VersionText");
        Engine.FirstPlayedVersion = FirstVersionNumber();
        Engine.FirstPlayedRelease = Engine.SavedGameVersion;
    }
    if (rt::Clip* root = Root()) root->gotoAndStop("BeginGame");
}

void ShowRejectedSave() {
    gSaveRejected = true;
    if (rt::Clip* root = Root()) root->gotoAndStop("BeginGame2");
    TitleTo("Incompatible");
}

void ContinueFromIncompatible() {
    // After a load that was given up, the engine has stopped: only leaving is left.
    if (gSaveRejected) {
        Host().ExitApplication(0);
        return;
    }
    // The saved game of an older release is kept aside, not lost.
    if (!KeepRefusedSlot())
        TraceLog("the saved game of an older release could not be kept aside; " + std::string(kSlotFileName) +
                 " stays as it is");
    // Runs whether or not the file could be kept aside. NewGameStarted has to be set before
    // GotoBeginGame, which stamps the version by it.
    Engine.SlotCount = 0;
    Engine.SlotText.clear();
    Engine.NewGameStarted = true;
    GotoBeginGame();
}

void InitLanguageScreen() {
    rt::Clip* title = TitleClip();
    if (!title) return;
    const LanguageRow* current = FindLanguage(RootText("Language"));
    const int number = current ? current->Number : 1;
    title->set("ChosenLanguageIndex", number);
    if (rt::Clip* root = Root()) root->set("ShowLanguageChoice", false);
    rt::Clip* flags = TitlePart("mcLanguages");
    if (flags) flags->gotoAndStop(number);
    auto show = [&](const std::string& name, bool visible) {
        ShowTitlePart("btn" + name, visible);
        rt::ClipPtr label = flags ? flags->childByName("mcLangText" + name) : nullptr;
        if (!label) label = title->childByName("mcLangText" + name);
        if (label) label->setVisible(visible);
    };
    const auto& table = LanguageTable();
    // The rows from index 2 on are hidden first and the extra languages shown afterwards; in the
    // reverse order the extras would be hidden too. This loop leaves rows 0 and 1 alone.
    for (size_t k = 2; k < table.size(); ++k) show(std::string(table[k].Name), false);
    for (const std::string& name : SplitText(ExtraLanguages(), ';'))
        if (!name.empty()) show(name, true);
}

void OnLanguageChosen(const rt::Clip& button) {
    // Undoes the "btn" + name built in InitLanguageScreen; a name of three characters or fewer
    // gives an empty string.
    const std::string name = button.name().size() > 3 ? button.name().substr(3) : "";
    const LanguageRow* row = FindLanguage(name);
    if (!row) return;
    if (rt::Clip* title = TitleClip()) title->set("ChosenLanguageIndex", row->Number);
    ApplyChosenLanguage();
}

void ApplyChosenLanguage() {
    rt::Clip* title = TitleClip();
    rt::Clip* root = Root();
    if (!title || !root) return;
    const int number = static_cast<int>(title->get("ChosenLanguageIndex").asNumber(1));
    const auto& table = LanguageTable();
    // Numbers count from 1 and table rows from 0, so number 3 reads row 2; this test keeps the
    // index inside the table.
    if (number < 1 || number > static_cast<int>(table.size())) return;
    const std::string chosen(table[number - 1].Name);
    // Where the page supplied the language, outside the standalone app, a different choice loads
    // the page for that language, and the game's own language and settings are left unchanged.
    if (!Host().StandaloneApp() && root->get("PageSuppliedLanguage").asBool() &&
        chosen != RootText("Language")) {
        WebLink::getURL(GamePageUrl(chosen), "_parent", "game page");
        return;
    }
    SetGameLanguage(*root, chosen);
    LocaliseOptionsPanel();
    SaveSettings();
    TitleTo("Intro");
}

// Puts an "A" before each dotted part made of digits alone: "com.123.game" becomes
// "com.A123.game", while "com.1a.game" stays as it is.
std::string StoreIdFromAppId(const std::string& appId) {
    std::string out;
    bool first = true;
    for (const std::string& part : SplitText(appId, '.')) {
        if (!first) out += '.';
        first = false;
        const bool numeric = part.find_first_not_of("0123456789") == std::string::npos;
        out += numeric ? "A" + part : part;
    }
    return out;
}

void OpenFacebookPage() {
    WebLink::getURL(gLinks.FacebookHost + "/" + Settings().SocialPageId, "_blank", "Facebook page");
}

void OpenInstagramPage() {
    WebLink::getURL(gLinks.InstagramHost + "/" + Settings().InstagramAccount + "/?hl=" + LanguageCodeNow(),
                    "_blank", "Instagram page");
}

void OpenStoreRatingPage() {
    // The store knows the game as "air." and its id; an id that carries the
    // prefix already is not given it twice.
    std::string id = StoreIdFromAppId(Engine.ApplicationId);
    if (!id.starts_with("air.")) id = "air." + id;
    WebLink::getURL(gLinks.StoreHost + "/store/apps/details?id=" + id + "&hl=" + LanguageCodeNow(), "_blank",
                    "store page");
}

// Outside the standalone app this opens the maker's site instead. The developer name comes from
// the root if set there, else from the configuration, and an empty name opens nothing.
void OpenMoreGamesPage() {
    if (!Host().StandaloneApp()) {
        OpenMakerSite();
        return;
    }
    rt::Clip* root = Root();
    std::string developer = root && root->has("StoreDeveloperName")
                                ? root->get("StoreDeveloperName").asString()
                                : FrameConfig().StoreDeveloperName;
    if (developer.empty()) return;
    if (const size_t blank = developer.find(' '); blank != std::string::npos) developer[blank] = '+';
    WebLink::getURL(gLinks.StoreHost + "/store/apps/developer?id=" + developer + "&hl=" + LanguageCodeNow(),
                    "_blank", "more-games page");
}

void OnPanelFacebookButton() {
    OpenFacebookPage();
}
void OnPanelInstagramButton() {
    OpenInstagramPage();
}
