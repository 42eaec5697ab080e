/*
 * Checks the upload of terrain and item-base data to a development host, the run lists it sends,
 * and the map overlay that shows walkable cells. DevHost answers real HTTP requests from its own
 * thread, while RunUploads plays the frame loop until the game starts. The terrain goes first, one
 * scene per request, and the item bases follow; a phase value of 2 means finished. Failures cut a
 * phase short, but the game start is expected in each upload test.
 */
#include "world/TerrainUpload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Escape.h"
#include "runtime/Http.h"
#include "support/Loopback.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// The development host on 127.0.0.1: answers each request with the next of
// its replies ("SUCCESS", ...), one connection at a time, and keeps the
// request lines. It serves at most as many requests as it has replies and
// stops by itself then, or when destroyed.
class DevHost {
  public:
    // The port has to be known before the thread starts, so binding comes first and host() can be
    // used as soon as the object exists.
    explicit DevHost(std::vector<std::string> replies) : replies_(std::move(replies)) {
        fd_ = BindLoopback(&port_, true);
        thread_ = std::thread([this] { Serve(); });
    }
    // Shutting down the socket makes an accept that is still waiting return with an error, on
    // which Serve returns. Without that, join would wait forever whenever fewer requests came than
    // there are replies.
    ~DevHost() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Returns a copy made under the lock, because the server thread may still be appending.
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

  private:
    void Serve() {
        for (const std::string& reply : replies_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string request;
            char buf[4096];
            // One recv may deliver just part of the request, so reading goes on until the blank
            // line that ends the headers. A GET has no body to read after it.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Keeps the first line without its line break. It is stored before the reply is
                // sent, so a client that has its answer can rely on the line being listed.
                requests_.push_back(request.substr(0, request.find("\r\n")));
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(reply.size()) +
                                       "\r\nConnection: close\r\n\r\n" + reply;
            ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::vector<std::string> replies_;
    int fd_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
std::string ClosedHost() {
    // Binding finds a free port, and closing the socket at once leaves that port without a
    // listener, so connecting to it is refused.
    int port = 0;
    ::close(BindLoopback(&port, false));
    return "127.0.0.1:" + std::to_string(port);
}

// Stands in for the engine's host. The uploads read their settings from its root clip, and
// gamesStarted is what ends the loop in RunUploads.
struct UploadHost : EngineHost {
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    bool testBuild = true;
    int gamesStarted = 0;
    rt::Clip* Root() override { return root.get(); }
    bool TestVersion() override { return testBuild; }
    void StartGame() override { ++gamesStarted; }
};

// Three measured scenes, each one row of cells, one with an item whose base
// is cached; the uploads run as the frame loop would run them.
class TerrainUploadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        ClearTraceLog();
        SetEngineHost(&host);
        host.root->set("GameCode", "Thimbral");
        for (const char* name : {"CUARTO_A", "CUARTO_B", "CUARTO_C"}) {
            auto scene = std::make_shared<Scene>(name, nullptr, "");
            // Both grids are equal, so the two run lists in each terrain line come out the same.
            scene->WalkMap = scene->BaseWalkMap = {{0, 0, 1, 1, 1, 0, 0, 0}};
            Engine.Scenes.push_back(scene);
            // The index is the counter after its increase, so scenes are numbered from 1.
            // Engine.Scenes already has an entry at 0 after the reset, which makes Scenes[2] the
            // scene CUARTO_B.
            scene->Index = ++Engine.nScenes;
        }
        chest = std::make_shared<Item>(nullptr, "CHEST", "W");
        chest->BaseCached = true;
        // The three numbers are row, first column and number of cells: 2 + 3 - 1 = 4 is the last
        // column.
        chest->UnzipBaseCache("4;2;3");  // row 4, columns 2 to 4
        Engine.Scenes[2]->Items.push_back(chest.get());
        Engine.Scenes[2]->nItems = 1;
        client = std::make_unique<rt::HttpClient>(queue, rt::HttpOptions{2000, 4096, ""});
        SetTesterHttpClient(client.get());
        // Phase 1 is what sets the uploads going; they move it to 2 when the terrain part is over.
        Engine.TerrainUploadPhase = 1;
    }
    void TearDown() override {
        // The uploader keeps a plain pointer to the client, so the pointer is taken back before
        // the client is destroyed. The same goes for the host below.
        SetTesterHttpClient(nullptr);
        client.reset();
        SetEngineHost(nullptr);
        ResetEngine();
    }
    // Frames until the game starts; at most 10 seconds.
    void RunUploads(const std::string& devHost) {
        host.root->set("DevServerHost", devHost);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Each round acts as one frame: the step may send a request, the client waits for it
        // briefly, and poll and drain deliver the reply so that the next step can react. The time
        // limit turns a stuck upload into failed checks instead of an endless test.
        while (host.gamesStarted == 0 && std::chrono::steady_clock::now() < until) {
            TesterUploadStep();
            client->waitForFinished(50);
            client->poll();
            queue.drain();
        }
    }
    // Builds only the start of a request line, because the value after "&time=" is not
    // predictable. The tests compare it with rfind(page, 0) == 0, which is true when the line
    // begins with it.
    static std::string Page(const std::string& file, const std::string& data) {
        return "GET /save_terrain_data.php?game=Thimbral&file=" + rt::Escape(file) +
               "&data=" + rt::Escape(data) + "&time=";
    }
    bool Logged(const std::string& part) {
        for (const std::string& line : TraceLogLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    UploadHost host;
    rt::EventQueue queue;
    std::unique_ptr<rt::HttpClient> client;
    std::shared_ptr<Item> chest;
};

// Cells are counted from 1 across the rows, and a number is written wherever walkable and blocked
// change places. In the short-row case the cells read 0, 1, 1 and a missing one taken as blocked,
// so the runs start at 2 and end at 4. A run that reaches the end of the grid gets no closing
// number, and the -1 seen in the upload lines is not part of this result.
TEST(TerrainRunsTest, RunsListTheCellsWhereWalkingChanges) {
    struct Case {
        std::vector<std::vector<int>> grid;
        const char* runs;
        const char* what;
    } cases[] = {
        {{{1, 1, 1}, {1, 1, 1}}, "1,", "wholly walkable"},
        {{{0, 0}, {0, 0}}, "", "nothing walkable"},
        {{{0, 0, 1, 1, 1, 0, 0, 0}}, "3,6,", "cells 3 to 5 of one row"},
        {{{0, 1}, {1}}, "2,4,", "a short row counts as blocked after its end"},
        {{{1, 0}, {0, 1}}, "1,2,4,", "cells numbered row by row"},
        {{}, "", "no grid"},
    };
    for (const Case& c : cases) EXPECT_EQ(TerrainRuns(c.grid), c.runs) << c.what;
}

TEST_F(TerrainUploadTest, EachSceneIsSentAfterTheReplyToTheOneBefore) {
    // Six replies cover three scenes in each of the two phases. The server takes one connection at
    // a time, so the order of its list is the order of sending.
    DevHost dev(std::vector<std::string>(6, "SUCCESS"));
    RunUploads(dev.host());
    const std::vector<std::string> got = dev.requests();
    ASSERT_EQ(got.size(), 6u);
    const std::string line = "AddTerrainMap('CUARTO_A',[3,6,-1],[3,6,-1]);";
    EXPECT_EQ(got[0].rfind(Page("CUARTO_A_terrain.txt", line), 0), 0u) << got[0];
    EXPECT_EQ(got[2].rfind(Page("CUARTO_C_terrain.txt", "AddTerrainMap('CUARTO_C',[3,6,-1],[3,6,-1]);"), 0),
              0u)
        << got[2];
    // A scene without a cached item base still sends its file, with just a semicolon and a line
    // break as content.
    EXPECT_EQ(got[3].rfind(Page("CUARTO_A_item_base.txt", ";\r\n"), 0), 0u) << got[3];
    EXPECT_EQ(got[4].rfind(Page("CUARTO_B_item_base.txt", "AddItemBaseCache('CHEST','4;2;3');\r\n"), 0), 0u)
        << got[4];
    EXPECT_EQ(Engine.TerrainUploadPhase, 2);
    EXPECT_EQ(Engine.ItemBaseUploadPhase, 2);
    EXPECT_EQ(host.gamesStarted, 1);
}

// The first reply ends the terrain phase after one scene. The next two let the item bases of A and
// B through and the last stops at C, which makes four requests. Any end of a phase moves on to the
// next step, so a failed terrain upload does not hold back the item bases.
TEST_F(TerrainUploadTest, AnotherReplyEndsThePhaseWithALogLine) {
    DevHost dev({"Database busy", "SUCCESS", "SUCCESS", "no"});
    RunUploads(dev.host());
    const std::vector<std::string> got = dev.requests();
    ASSERT_EQ(got.size(), 4u) << "one terrain request, then the item bases up to the other reply";
    EXPECT_NE(got[1].find("CUARTO_A_item_base.txt"), std::string::npos) << got[1];
    EXPECT_TRUE(Logged("terrain upload: CUARTO_A answered \"Database busy\"; the terrain upload ends"));
    EXPECT_TRUE(Logged("item-base upload: CUARTO_C answered \"no\"; the item-base upload ends"));
    EXPECT_EQ(host.gamesStarted, 1) << "the game starts all the same";
}

// The log says why, never the development host: it is a setting of the build.
TEST_F(TerrainUploadTest, AnUnreachableHostSkipsTheRestAndStartsTheGame) {
    const std::string closed = ClosedHost();
    RunUploads(closed);
    // The index stands one past the last scene, 4 for three scenes, so the remaining ones are not
    // tried after the first failed connection.
    EXPECT_EQ(Engine.TerrainUploadIndex, Engine.nScenes + 1);
    EXPECT_TRUE(Logged("terrain upload: CUARTO_A not sent: cannot connect;"));
    EXPECT_TRUE(Logged("item-base upload: CUARTO_A not sent: cannot connect;"));
    EXPECT_FALSE(Logged("127.0.0.1")) << closed;
    EXPECT_EQ(host.gamesStarted, 1);
}

TEST_F(TerrainUploadTest, ReleaseBuildsSendNothing) {
    host.testBuild = false;
    // One reply is on offer, so a request sent by mistake would be answered and recorded. As none
    // comes, the server is still waiting when the test ends and its destructor has to wake it.
    DevHost dev({"SUCCESS"});
    RunUploads(dev.host());
    EXPECT_EQ(host.gamesStarted, 1);
    EXPECT_EQ(Engine.ItemBaseUploadPhase, 2);
    EXPECT_TRUE(dev.requests().empty());
}

}  // namespace

namespace {

struct MapHost : EngineHost {
    bool testView = false;
    bool TestModeActive() override { return testView; }
};

// The first draw runs without the test view and the second with it, on the same clip. The second
// has to reuse the overlay, raise it to the top and fill in the cells.
TEST(TerrainMapTest, TheMapLiesOnTopOfTheSceneOncePerClip) {
    ResetEngine();
    MapHost host;
    SetEngineHost(&host);
    rt::ClipPtr movie = rt::Clip::create(rt::ClipKind::MovieClip, "mcCuartoA");
    rt::ClipPtr walk = movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcWalkRange"));
    rt::ClipPtr guide = movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcGuia1"));
    rt::ClipPtr door = movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcDoor"));
    rt::ClipPtr target = door->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTarget"));
    guide->setVisible(false);
    target->setVisible(false);
    Scene scene("CUARTO_A", movie.get(), "");
    scene.WalkRangeRect = SceneRect{100, 200, 121, 210};
    scene.CellWidth = 7;
    scene.CellHeight = 5;
    scene.WalkMap = {{1, 0, 1}, {0, 0, 1}};
    // The engine now points at a local Scene, which is why it is reset before the function
    // returns.
    Engine.curScene = &scene;

    DrawTerrainMap();
    rt::ClipPtr overlay = movie->childByName("mcTerrainMap_Aux");
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->mouseEnabled());
    EXPECT_TRUE(overlay->graphics().empty()) << "without the test view only the walk area shows";
    EXPECT_DOUBLE_EQ(walk->alpha(), 0.7);
    EXPECT_FALSE(guide->visible());

    movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcLater"));
    host.testView = true;
    DrawTerrainMap();
    EXPECT_EQ(movie->childAt(movie->numChildren() - 1), overlay) << "lifted above what came later";
    // The walk range, the guide, the door, the overlay and mcLater make five; the target is a
    // child of the door and does not count here.
    EXPECT_EQ(movie->numChildren(), 5u) << "one overlay";
    const std::vector<rt::ShapeDef>& cells = overlay->graphics().shapes();
    ASSERT_EQ(cells.size(), 6u);
    // Packs the colour as 0xRRGGBB. A shape without a fill gives -1, which no packed colour can
    // equal.
    auto rgb = [](const rt::ShapeDef& s) {
        return s.fill ? s.fill->r << 16 | s.fill->g << 8 | s.fill->b : -1;
    };
    EXPECT_EQ(rgb(cells[1]), 0xCC0000) << "row 0, column 1 is blocked";
    EXPECT_EQ(rgb(cells[5]), 0x99FF99) << "row 1, column 2 is walkable";
    // Cells are drawn row by row, so index 5 is 1 * 3 + 2, row 1 and column 2. Its corner lies at
    // 100 + 2 * 7 = 114 and 200 + 1 * 5 = 205.
    EXPECT_DOUBLE_EQ(cells[5].x, 114);
    EXPECT_DOUBLE_EQ(cells[5].y, 205);
    EXPECT_TRUE(guide->visible());
    // The target sits inside the door, so the test view reveals nested clips as well as direct
    // children of the scene.
    EXPECT_TRUE(target->visible());
    SetEngineHost(nullptr);
    ResetEngine();
}

}  // namespace
