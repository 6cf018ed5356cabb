// The game in a browser page: the same session as the desktop program, on the web backend. The save
// lives in localStorage, the activity is a stand-in in the page's JS (no advertisements on the web),
// and a small hook answers the automation's `state`, `node` and `store` queries for the tests.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/store.h"
#include "engine_web/local_storage.h"
#include "engine_web/page_host.h"
#include "engine_web/page_packs.h"
#include "engine_web/web_audio.h"
#include "host/activity.h"
#include "host/json.h"
#include "host/recorder.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/session.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kDataDir = "/data";
constexpr const char* kStorageKeyPrefix = "footclinic/";
constexpr const char* kSaveFile = "progress.txt";

struct Page {
    eng::web::PagePacks packs;  // the levels' files, fetched by the page after the title
    std::unique_ptr<eng::web::LocalStorageFolder> storage;
    std::unique_ptr<fc::GameSession> session;
    std::unique_ptr<fc::AutomationRunner> runner;
    std::unique_ptr<eng::web::PageHost> host;
    std::unique_ptr<fc::SessionRecorder> recorder;  // with ?record=1
    std::string answer;                             // the last hook answer, alive until the next call
    std::string scene;                              // the screen on view, as the page was last told
    int failedSavesShown = 0;
    bool inLock = false;  // storing the save while holding the tabs' lock
};

void tellFailedSaves(Page* page);

}  // namespace

// clang-format off
// The activity's Java methods, answered by the page's stand-in (web/src/activity.js).
EM_JS(int, fc_activity_call, (const char* method), {
    return Module.activity.call(UTF8ToString(method)) ? 1 : 0;
});

EM_JS(void, fc_page_failed, (const char* why), {
    if (Module.showFailure) Module.showFailure(UTF8ToString(why));
});

EM_JS(void, fc_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, fc_page_notice, (const char* text), {
    if (Module.showNotice) Module.showNotice(UTF8ToString(text));
});

EM_JS(int, fc_manual_clock, (), {
    return Module.manualClock ? 1 : 0;
});

EM_JS(void, fc_page_scene, (const char* name), {
    if (Module.onScene) Module.onScene(UTF8ToString(name));
});

EM_JS(int, fc_verbose, (), {
    return Module.verbose ? 1 : 0;
});

EM_JS(int, fc_stretch_layout, (), {
    return Module.stretchLayout ? 1 : 0;
});

EM_JS(int, fc_record_wanted, (), {
    return Module.record ? 1 : 0;
});

// Tabs of the page take turns to store the save: read, merge and write under the Web Locks API's
// lock, where the browser has it (0: it has not).
// The page the calls below work on: page.js hands it back with each one.
EM_JS(void, fc_page_made, (void* page), {
    Module.fcPage = page;
});

EM_JS(int, fc_tab_locks, (), {
    return typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request ? 1 : 0;
});

// Asks for the lock and stores the save holding it; saves made meanwhile go in the same turn. A page
// that goes away before its turn stores it at once, without the lock.
EM_JS(void, fc_store_in_turn, (void* page), {
    if (Module.saveWaiting) return;
    Module.saveWaiting = true;
    var store = function () {
        if (!Module.saveWaiting) return;
        Module.saveWaiting = false;
        Module['_fc_store_save'](page);
    };
    if (!Module.saveOnLeave) {
        Module.saveOnLeave = true;
        window.addEventListener('pagehide', store);
    }
    navigator.locks.request('footclinic/progress.txt', store).catch(store);
});
// clang-format on

extern "C" {

// One query line of the automation (`state`, `node NAME...`, `store`): its JSON answer, a line per
// node. Other commands are refused: input comes through the page like a player's.
EMSCRIPTEN_KEEPALIVE const char* fc_query(Page* page, const char* line) {
    if (!page)
        return "{\"error\":\"the game is not running\"}";
    fc::Command command;
    bool has = false;
    std::string error;
    if (!fc::parseLine(line ? line : "", 1, &command, &has, &error) || !has) {
        page->answer = fc::JsonObject().str("error", has ? error : "no query").text();
        return page->answer.c_str();
    }
    using Op = fc::Command::Op;
    if (command.op != Op::State && command.op != Op::Node && command.op != Op::Store) {
        page->answer = fc::JsonObject().str("error", "only state, node and store are answered here").text();
        return page->answer.c_str();
    }
    page->answer = page->runner->execute(command);
    while (!page->answer.empty() && page->answer.back() == '\n') page->answer.pop_back();
    return page->answer.c_str();
}

// Runs n frames of 1/60 s now (tests run the page on this clock to match the headless program),
// then draws unless draw is 0: a test stepping a frame between touches draws only when it looks.
EMSCRIPTEN_KEEPALIVE void fc_advance(Page* page, int frames, int draw) {
    if (page && frames > 0)
        page->host->advance(frames, draw != 0);
}

// A layout point in the page's CSS pixels, as {"x":..,"y":..}.
EMSCRIPTEN_KEEPALIVE const char* fc_to_page(Page* page, double x, double y) {
    if (!page)
        return "{}";
    const eng::Vec2 p = page->host->layoutToPage({static_cast<float>(x), static_cast<float>(y)});
    page->answer =
        fc::JsonObject().num("x", static_cast<double>(p.x)).num("y", static_cast<double>(p.y)).text();
    return page->answer.c_str();
}

// Where a touch at the page's point (CSS pixels, whole ones as the browser reports them) lands:
// {"x":..,"y":..} in layout points.
EMSCRIPTEN_KEEPALIVE const char* fc_to_layout(Page* page, double x, double y) {
    if (!page)
        return "{}";
    const eng::Vec2 p = page->host->pageToLayout({static_cast<float>(x), static_cast<float>(y)});
    page->answer =
        fc::JsonObject().num("x", static_cast<double>(p.x)).num("y", static_cast<double>(p.y)).text();
    return page->answer.c_str();
}

// Draws the screen on view `frames` times: {"frames":..,"meanMs":..,"medianMs":..}.
EMSCRIPTEN_KEEPALIVE const char* fc_bench_draw(Page* page, int frames) {
    if (!page)
        return "{}";
    double mean = 0, median = 0;
    page->host->benchmarkDraw(frames, &mean, &median);
    page->answer = fc::JsonObject().num("frames", frames).num("meanMs", mean).num("medianMs", median).text();
    return page->answer.c_str();
}

// Another tab of the page changed a stored value (the `storage` event): the file follows, and the
// game sees it when it next reads its progress. A save stored over this tab's without merging it
// (raced in a browser without the lock, or written from a stale view) is merged and stored again.
EMSCRIPTEN_KEEPALIVE void fc_storage_changed(Page* page, const char* key) {
    if (!page || !key)
        return;
    const std::string name = page->storage->nameOf(key);
    page->storage->pull(name);
    if (eng::Store* store = page->session->director().store(); store && name == kSaveFile)
        store->resave(false);
}

// This tab's turn to store its save: what the other tabs stored is read again and merged first.
EMSCRIPTEN_KEEPALIVE void fc_store_save(Page* page) {
    eng::Store* store = page ? page->session->director().store() : nullptr;
    if (!store)
        return;
    page->storage->hold(kSaveFile, false);
    page->storage->pull(kSaveFile);
    page->inLock = true;
    store->resave(true);
    page->inLock = false;
    tellFailedSaves(page);
}

// The session recorded so far (?record=1) as a headless script, its closing queries answered as
// the page stands now; empty when not recording.
EMSCRIPTEN_KEEPALIVE const char* fc_recording(Page* page) {
    if (!page || !page->recorder)
        return "";
    page->answer = page->recorder->textSoFar();
    return page->answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void fc_draw(Page* page) {
    if (page)
        page->host->draw();
}

}  // extern "C"

namespace {

// A failed save is told to the player without stopping the game; the next one tries again.
void tellFailedSaves(Page* page) {
    const eng::Store* store = page->session->director().store();
    if (store && store->failedSaves() > page->failedSavesShown) {
        page->failedSavesShown = store->failedSaves();
        fc_page_notice(
            "Your progress could not be saved: the browser's storage is full or turned off. "
            "The next level you finish tries again.");
    }
}

}  // namespace

int main() {
    // The page lives on after main returns, as the browser runs its frames.
    static Page page;
    Page* const p = &page;
    eng::setVerbose(fc_verbose() != 0);  // ?verbose=1: the game's trace lines on the console too

    // The save folder is filled from localStorage before the store reads it.
    page.storage = std::make_unique<eng::web::LocalStorageFolder>(kDataDir, kStorageKeyPrefix);
    page.storage->restore();

    fc::SessionOptions so;
    so.storePath = std::string(kDataDir) + "/" + kSaveFile;
    so.layout = fc_stretch_layout() != 0 ? ScreenLayout::Stretch : ScreenLayout::Fit;
    so.assetRoot = kAssets;
    so.audio = std::make_unique<eng::web::WebAudio>(kAssets);
    so.captureLog = false;  // engine lines go to the console
    page.session = std::make_unique<fc::GameSession>(std::move(so));
    page.runner = std::make_unique<fc::AutomationRunner>(*page.session);
    page.session->director().setAssetArrival(&page.packs);
    // Another tab may have saved since this one started; a save counts once localStorage has it.
    // Where the tabs can take turns, the save is stored in this tab's turn, merged again then.
    page.storage->setCuttable(
        [](const std::string& name) { return name.rfind(std::string(kSaveFile) + ".damaged", 0) == 0; });
    if (eng::Store* store = page.session->director().store())
        store->setMirror({[p] { p->storage->pull(kSaveFile); },
                          [p] {
                              if (p->inLock || !fc_tab_locks())
                                  return p->storage->sync(true);
                              p->storage->hold(kSaveFile, true);
                              fc_store_in_turn(p);
                              return p->storage->sync(true);  // the rest: a damaged copy, say
                          }});

    // Every method of the activity goes to the page's stand-in, which records it.
    for (const std::string& name : fc::HostActivity::methodNames()) {
        const char* signature = name == "isInterstitialAvailable" ? "()Z" : "()V";
        page.session->activity().standIn().define(name, signature,
                                                  [name] { return fc_activity_call(name.c_str()) != 0; });
    }

    eng::web::PageOptions po;
    po.manualClock = fc_manual_clock() != 0;
    po.narrowestShape = fc::kNarrowestShape;
    po.widestShape = fc::kWidestShape;
    page.host = std::make_unique<eng::web::PageHost>(page.session->director(), po);
    std::string error;
    if (!page.host->open(&error)) {
        fc_page_failed(error.c_str());
        return 1;
    }
    page.host->setFrameHook([p] {
        p->storage->sync();
        // The page keeps the screen awake in a level: it hears of each new screen.
        std::string scene = p->session->sceneClass();
        if (scene != p->scene) {
            p->scene = std::move(scene);
            fc_page_scene(p->scene.c_str());
        }
        tellFailedSaves(p);
    });
    page.host->setFirstFrameHook([] { fc_page_first_frame(); });
    if (fc_record_wanted()) {
        page.recorder = std::make_unique<fc::SessionRecorder>(*page.session, "page", nullptr);
        page.recorder->begin();
        page.host->setObserver(page.recorder.get());
    }
    const bool launched = page.session->launch();
    page.host->setApplication(page.session->app());
    if (!launched) {
        fc_page_failed("the game did not start");
        return 1;
    }
    if (page.recorder)
        page.recorder->launched();
    fc_page_made(p);
    page.host->start();
    return 0;
}
