/*
 * Draws the current scene's walk grid as an overlay and runs two uploads in turn, terrain lines
 * first and item base cells second. TesterUploadStep sends scene 1 of a phase; after that each
 * SUCCESS reply sends the next scene, so a phase has one request out at a time. The phase fields
 * in Engine hold 1 while a phase runs and 2 once it is over, and the index fields track the scene
 * reached, with nScenes + 1 meaning the end. EndTerrainUpload opens the second phase, and
 * EndItemBaseUpload starts the game.
 */
#include "world/TerrainUpload.h"

#include "config/AppSettings.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/FrameLoop.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Escape.h"
#include "runtime/Http.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// Borrowed, not owned: nothing here deletes the client, so it must stay alive for as long as it is
// set.
rt::HttpClient* gClient = nullptr;

constexpr const char* kSavePage = "/save_terrain_data.php";

// Scene numbers run from 1 to nScenes; a number outside that range gives null, which the upload
// functions treat as the end of their phase.
Scene* SceneAt(int k) {
    if (k < 1 || k > Engine.nScenes || k >= static_cast<int>(Engine.Scenes.size())) return nullptr;
    return Engine.Scenes[k].get();
}

std::string Now() {
    return std::to_string(Host().Clock().epochMs());
}

std::string SaveUrl(const std::string& file, const std::string& data) {
    rt::Clip* root = Host().Root();
    const std::string game = root ? root->get("GameCode").asString() : "";
    return DevServerUrl(kSavePage) + "?game=" + rt::Escape(game) + "&file=" + rt::Escape(file) +
           "&data=" + rt::Escape(data) + "&time=" + Now();
}

// Sends one request; the reply handler gets the body, the failure handler
// why. False when it could not be sent (neither handler then runs).
bool Send(const std::string& url, std::function<void(const std::string&)> onReply,
          std::function<void(const std::string&)> onFailure) {
    if (!gClient) return false;
    return gClient->get(
        url, [onReply](const rt::HttpResponse& r) { onReply(r.body); },
        [onFailure](const rt::HttpError& e) { onFailure(e.reason); });
}

// What a reply says, fit for a log line.
std::string Said(const std::string& body) {
    return "\"" + rt::PrintableText(body, 60) + "\"";
}

std::string SceneName(int k) {
    Scene* s = SceneAt(k);
    return s ? s->Name : std::to_string(k);
}

void OnTerrainReply(int k, const std::string& body) {
    // A reply that comes in after the phase has ended is dropped, so it can neither restart the
    // chain nor end the phase twice.
    if (Engine.TerrainUploadPhase != 1) return;
    if (body != "SUCCESS") {
        TraceLog("terrain upload: " + SceneName(k) + " answered " + Said(body) + "; the terrain upload ends");
        Engine.TerrainUploadIndex = Engine.nScenes + 1;
        EndTerrainUpload();
        return;
    }
    // UploadSceneTerrain moved the index on when it sent scene k, so here it already names the
    // next scene. With 3 scenes, the reply for scene 3 finds 4 and ends the phase. This relies on
    // the reply arriving after that function has returned.
    if (Engine.TerrainUploadIndex <= Engine.nScenes)
        UploadSceneTerrain(Engine.TerrainUploadIndex);
    else
        EndTerrainUpload();
}

void OnTerrainUploadError(int k, const std::string& why) {
    if (Engine.TerrainUploadPhase != 1) return;
    TraceLog("terrain upload: " + SceneName(k) + " not sent: " + why + "; the terrain upload ends");
    Engine.TerrainUploadIndex = Engine.nScenes + 1;
    EndTerrainUpload();
}

void EndItemBaseUploadAfter(int n, const std::string& why) {
    TraceLog("item-base upload: " + SceneName(n) + " " + why + "; the item-base upload ends");
    Engine.ItemBaseUploadIndex = Engine.nScenes + 1;
    EndItemBaseUpload();
}

void OnItemBaseReply(int n, const std::string& body) {
    if (Engine.ItemBaseUploadPhase != 1) return;
    if (body != "SUCCESS") return EndItemBaseUploadAfter(n, "answered " + Said(body));
    // Unlike the terrain phase, the index moves on here, at the reply, and not when the request is
    // sent.
    ++Engine.ItemBaseUploadIndex;
    if (Engine.ItemBaseUploadIndex <= Engine.nScenes)
        UploadSceneItemBase(Engine.ItemBaseUploadIndex);
    else
        EndItemBaseUpload();
}

}  // namespace

// Cells are numbered straight through the rows, so a run can cross a row's end. The rows 0,1,1 and
// 1,0,0 give "2,5,": cell 2 turns walkable, cells 3 and 4 continue the run, and cell 5 turns it
// off.
std::string TerrainRuns(const std::vector<std::vector<int>>& grid) {
    std::string runs;
    if (grid.empty()) return runs;
    const size_t columns = grid[0].size();
    bool walkable = false;
    long cell = 0;
    for (const std::vector<int>& row : grid) {
        for (size_t j = 0; j < columns; ++j) {
            ++cell;
            // A row shorter than the first counts as not walkable in its missing cells, which
            // keeps the numbering in step; cells beyond the first row's width are left out.
            const bool here = j < row.size() && row[j] == 1;
            if (here == walkable) continue;
            walkable = here;
            runs += std::to_string(cell) + ",";
        }
    }
    return runs;
}

std::string TerrainLine(const Scene& scene) {
    return "AddTerrainMap('" + scene.Name + "',[" + TerrainRuns(scene.WalkMap) + "-1],[" +
           TerrainRuns(scene.BaseWalkMap) + "-1]);";
}

std::string ItemBaseText(const Scene& scene) {
    std::string text;
    for (int k = 1; k <= scene.nItems && k < static_cast<int>(scene.Items.size()); ++k) {
        const Item* item = scene.Items[k];
        if (!item || !item->PerformBaseCache || !item->BaseCached || item->Tipo == "T") continue;
        text += "AddItemBaseCache('" + item->ID + "','" + item->ZipBaseCache() + "');\r\n";
    }
    // The text is never empty, so a scene without cached bases still sends a file body.
    return text.empty() ? ";\r\n" : text;
}

void DrawTerrainMap(bool force) {
    Scene* scene = Engine.curScene;
    rt::Clip* movie = scene ? scene->Movie : nullptr;
    rt::ClipPtr walk = movie ? movie->childByName("mcWalkRange") : nullptr;
    if (!walk) return;
    rt::ClipPtr overlay = movie->childByName("mcTerrainMap_Aux");
    if (!overlay) {
        overlay = rt::Clip::create(rt::ClipKind::MovieClip, "mcTerrainMap_Aux");
        movie->addChild(overlay);
        movie->setRef<rt::Clip>("TerrainMapOverlay", overlay.get());
        overlay->setMouseEnabled(false);
        overlay->setMouseChildren(false);
    }
    // Brought to the top at each draw, since children added after the overlay would otherwise
    // cover it.
    movie->setChildIndex(overlay, movie->numChildren() - 1);
    rt::Graphics& g = overlay->graphics();
    g.clear();
    walk->setAlpha(0.7);
    // The test comes after the clear, so a call outside test mode without force still wipes an
    // earlier drawing and leaves the overlay empty.
    if (!Host().TestModeActive() && !force) return;
    g.lineStyle(0.2, 0x000000, 1);
    // Without a walk range rectangle the grid starts at the clip's origin. With left 50 and a cell
    // width of 10, column index 3 is drawn at x 80.
    const double left = scene->WalkRangeRect ? scene->WalkRangeRect->left : 0;
    const double top = scene->WalkRangeRect ? scene->WalkRangeRect->top : 0;
    const size_t columns = scene->WalkMap.empty() ? 0 : scene->WalkMap[0].size();
    for (size_t i = 0; i < scene->WalkMap.size(); ++i) {
        const std::vector<int>& row = scene->WalkMap[i];
        for (size_t j = 0; j < columns; ++j) {
            const bool walkable = j < row.size() && row[j] == 1;
            g.beginFill(walkable ? 0x99FF99 : 0xCC0000, 0.3);
            g.drawRect(left + j * scene->CellWidth, top + i * scene->CellHeight, scene->CellWidth,
                       scene->CellHeight);
            g.endFill();
        }
    }
    ShowGuideClips(true);
}

void RedrawTerrainMap() {
    if (Host().TestModeActive() && !Host().NoTerrainMap()) DrawTerrainMap();
}

// Guide clips are looked for at two depths: direct children whose name starts with "mcGuia", and
// children named "mcTarget" one level further down. A guide clip is switched as a whole, so its
// own children are not searched.
void ShowGuideClips(bool visible) {
    Scene* scene = Engine.curScene;
    rt::Clip* movie = scene ? scene->Movie : nullptr;
    if (!movie) return;
    for (const rt::ClipPtr& child : movie->children()) {
        if (!child || !child->isTimeline()) continue;
        if (child->name().starts_with("mcGuia")) {
            child->setVisible(visible);
            continue;
        }
        for (const rt::ClipPtr& grand : child->children())
            if (grand && grand->isTimeline() && grand->name() == "mcTarget") grand->setVisible(visible);
    }
}

void SetTesterHttpClient(rt::HttpClient* client) {
    gClient = client;
}

std::string DevServerUrl(const std::string& page) {
    rt::Clip* root = Host().Root();
    std::string host = root ? root->get("DevServerHost").asString() : "";
    // The setting is read when there is no root or when its value is empty.
    if (host.empty()) host = Settings().DevServerHost;
    return "http://" + host + page;
}

bool TesterUploadStep() {
    if (Engine.TerrainUploadPhase == 1) {
        // The index stays 1 until the first request has gone out, so later frames only report that
        // the uploads hold the frame.
        if (Engine.TerrainUploadIndex == 1) UploadSceneTerrain(1);
        return true;
    }
    if (Engine.ItemBaseUploadPhase == 1) {
        // Here the index is still 1 while scene 1 waits for its reply, so the started flag is what
        // stops the same request from going out again on every frame.
        if (Engine.ItemBaseUploadIndex == 1 && !Engine.ItemBaseUploadStarted) {
            Engine.ItemBaseUploadStarted = true;
            UploadSceneItemBase(1);
        }
        return true;
    }
    return false;
}

void UploadSceneTerrain(int k) {
    Scene* scene = SceneAt(k);
    // The uploads are a tool of test builds; others go straight on.
    if (!scene || !Host().TestBuild()) {
        // Ends the whole phase, not just this scene. In a build that is not a test build, scene 1
        // already lands here, so both phases pass without a request.
        Engine.TerrainUploadIndex = Engine.nScenes + 1;
        EndTerrainUpload();
        return;
    }
    const bool sent = Send(
        SaveUrl(scene->Name + "_terrain.txt", TerrainLine(*scene)),
        [k](const std::string& body) { OnTerrainReply(k, body); },
        [k](const std::string& why) { OnTerrainUploadError(k, why); });
    if (!sent) return OnTerrainUploadError(k, "the request could not be sent");
    // Moved on only after a successful send; OnTerrainReply and TesterUploadStep both depend on
    // this.
    ++Engine.TerrainUploadIndex;
}

// Sends nothing itself: the next TesterUploadStep sees the second phase on and sends its first
// scene.
void EndTerrainUpload() {
    Engine.TerrainUploadPhase = 2;
    Engine.ItemBaseUploadPhase = 1;
}

void UploadSceneItemBase(int n) {
    Scene* scene = SceneAt(n);
    if (!scene || !Host().TestBuild()) {
        Engine.ItemBaseUploadIndex = Engine.nScenes + 1;
        EndItemBaseUpload();
        return;
    }
    // The scene stays the engine's current one after the upload, and DrawTerrainMap reads that
    // field when the phase ends.
    Engine.curScene = scene;
    const bool sent = Send(
        SaveUrl(scene->Name + "_item_base.txt", ItemBaseText(*scene)),
        [n](const std::string& body) { OnItemBaseReply(n, body); },
        [n](const std::string& why) {
            // A failure reported after the phase is over is ignored; otherwise the game would be
            // started a second time.
            if (Engine.ItemBaseUploadPhase == 1) EndItemBaseUploadAfter(n, "not sent: " + why);
        });
    if (!sent) EndItemBaseUploadAfter(n, "not sent: the request could not be sent");
}

void EndItemBaseUpload() {
    // Set before the game starts, so that TesterUploadStep no longer claims frames.
    Engine.ItemBaseUploadPhase = 2;
    RedrawTerrainMap();
    StartPlayAfterGrids();
}

// The result of the send and both outcomes are ignored, so a failure here leaves no trace in the
// log.
void SendFastTestingData(const std::string& text) {
    Send(
        DevServerUrl("/fast_testing.php") + "?data=" + rt::Escape(text) + "&time=" + Now(),
        [](const std::string&) {}, [](const std::string&) {});
}
