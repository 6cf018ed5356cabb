#include "host/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"

namespace fc {

namespace {

// Lines wait in memory for about a second of frames, or until there are this many bytes of them.
constexpr uint64_t kFlushFrames = 60;
constexpr size_t kFlushBytes = 64 * 1024;

// Every named node under `node`, in the tree's order, each name once (`node NAME` finds the first).
void namedNodes(eng::Node* node, std::set<std::string>* seen, std::vector<std::string>* out) {
    for (eng::Node* child : node->children()) {
        const std::string& name = child->name();
        // A name a script line could not hold is left out.
        if (!name.empty() && name.find_first_of(" \t\r\n#") == std::string::npos && seen->insert(name).second)
            out->push_back(name);
        namedNodes(child, seen, out);
    }
}

}  // namespace

SessionRecorder::SessionRecorder(GameSession& session, std::string where, Writer writer)
    : session_(session), where_(std::move(where)), writer_(std::move(writer)), answers_(session) {
    keepText_ = !writer_;
}

SessionRecorder::~SessionRecorder() {
    flush();
}

std::unique_ptr<SessionRecorder> SessionRecorder::toFile(GameSession& session, const std::string& path,
                                                         std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    auto file = std::shared_ptr<int>(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
    // Whole lines in each write: a kill between two leaves a script that ends on a whole line.
    Writer writer = [file](std::string_view lines) {
        while (!lines.empty()) {
            const ssize_t n = ::write(*file, lines.data(), lines.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            lines.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    };
    return std::make_unique<SessionRecorder>(session, "window", std::move(writer));
}

// --- text --------------------------------------------------------------------------------------

std::string SessionRecorder::waitSeconds(long frames) {
    // Rounded down to a microsecond: `wait` rounds up to whole frames, so this runs exactly `frames`.
    const long long micro = static_cast<long long>(frames) * 1000000 / 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld.%06lld", micro / 1000000, micro % 1000000);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string SessionRecorder::coordinate(float v) {
    char buf[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        // The replay reads a double and keeps a float, as the runner does.
        if (static_cast<float>(std::strtod(buf, nullptr)) == v)
            break;
    }
    return buf;
}

void SessionRecorder::line(const std::string& text) {
    pending_ += text;
    pending_ += '\n';
}

void SessionRecorder::stamp() {
    const uint64_t now = session_.director().frames();
    uint64_t frames = now - lastFrame_;
    lastFrame_ = now;
    // One wait holds at most an hour.
    constexpr uint64_t kMostFrames = static_cast<uint64_t>(kMaxWaitSeconds) * 60;
    while (frames > 0) {
        const uint64_t n = frames < kMostFrames ? frames : kMostFrames;
        line("wait " + waitSeconds(static_cast<long>(n)));
        frames -= n;
    }
}

void SessionRecorder::flush() {
    if (pending_.empty())
        return;
    if (keepText_) {
        written_ += pending_;
    } else if (!writer_(pending_) && ok_) {
        ok_ = false;
        eng::log("record: the recording could not be written on; the session goes on unrecorded");
    }
    pending_.clear();
    flushedFrame_ = session_.director().frames();
}

// --- the session -------------------------------------------------------------------------------

void SessionRecorder::begin() {
    eng::Director& d = session_.director();
    line(std::string(kRecordingMark) + ", recorded " + (where_ == "page" ? "on" : "in") + " the " + where_ +
         ". Replay it with");
    line("#   footclinic --headless --script FILE");
    // The layout the screens are made with, then the screen they start on.
    line(std::string("layout ") + (session_.layout() == ScreenLayout::Stretch ? "stretch" : "fit"));
    const eng::Size frame = d.frameSize();
    line("screen " + std::to_string(static_cast<int>(frame.width)) + "x" +
         std::to_string(static_cast<int>(frame.height)));
    std::string save = "save";
    if (const eng::Store* store = d.store()) {
        std::string text, why;
        if (eng::Store::readFile(store->path(), &text, &why) == eng::Store::ReadResult::Ok) {
            std::map<std::string, int> values;
            std::vector<std::string> bad;
            eng::Store::parse(text, &values, &bad);
            for (const auto& [key, value] : values) save += " " + key + "=" + std::to_string(value);
        }
    }
    line(save);
    lastFrame_ = d.frames();
    flush();
}

void SessionRecorder::launched() {
    // The game asks for a float's 1/60 s; the script's frames are exactly 1/60 s, and a replay is
    // exact only when the session stepped the same.
    session_.director().setFrameInterval(AutomationRunner::kFrameSeconds);
    lastFrame_ = session_.director().frames();
}

void SessionRecorder::poll() {
    if (session_.director().frames() - flushedFrame_ >= kFlushFrames || pending_.size() >= kFlushBytes)
        flush();
}

void SessionRecorder::input(eng::HostInput& e) {
    using T = eng::HostInput::Type;
    if (e.type == T::KeyPressed)
        return;  // the game acts on the key's release; `key back` gives both at once
    if (e.type == T::KeyReleased) {
        if (e.key != eng::KeyCode::Back)
            return;  // no other key does anything in the game
        stamp();
        line("key back");
        return;
    }
    if (e.touchId != 0)
        return;
    const eng::Director& d = session_.director();
    const eng::Vec2 layout = d.glToLayout(e.point);
    const std::string x = coordinate(layout.x), y = coordinate(layout.y);
    // The very point the replay will touch: the written numbers, back through the director.
    e.point = answers_.toPoint({static_cast<float>(std::strtod(x.c_str(), nullptr)),
                                static_cast<float>(std::strtod(y.c_str(), nullptr))});
    const char* command = e.type == T::TouchBegan   ? "down"
                          : e.type == T::TouchMoved ? "move"
                          : e.type == T::TouchEnded ? "up"
                                                    : "cancel";
    stamp();
    line(std::string(command) + " " + x + " " + y);
}

void SessionRecorder::background() {
    stamp();
    line("background");
    flush();  // a phone may end an app in the background without a word
}

void SessionRecorder::foreground() {
    stamp();
    line("foreground");
}

void SessionRecorder::frameResized(eng::Size frame) {
    stamp();
    line("screen " + std::to_string(static_cast<int>(frame.width)) + "x" +
         std::to_string(static_cast<int>(frame.height)));
}

std::string SessionRecorder::closing() const {
    std::string text;
    auto query = [&](const std::string& command, const std::string& answer) {
        text += command + "\n# " + where_ + ": " + answer + "\n";
    };
    // The time up to the end, so the queries see the state the session ended in.
    const uint64_t frames = session_.director().frames() - lastFrame_;
    for (uint64_t left = frames; left > 0;) {
        const uint64_t n = std::min<uint64_t>(left, static_cast<uint64_t>(kMaxWaitSeconds) * 60);
        text += "wait " + waitSeconds(static_cast<long>(n)) + "\n";
        left -= n;
    }
    text += "# The session ended here. Each query is followed by the " + where_ + "'s own answer.\n";
    query("state", answers_.stateJson());
    std::set<std::string> seen;
    std::vector<std::string> names;
    if (eng::Scene* scene = session_.director().runningScene())
        namedNodes(scene, &seen, &names);
    for (const std::string& name : names) query("node " + name, answers_.nodeJson(name));
    query("store", answers_.storeJson());
    return text;
}

void SessionRecorder::finish() {
    if (finished_)
        return;
    finished_ = true;
    pending_ += closing();
    flush();
}

std::string SessionRecorder::textSoFar() const {
    return written_ + pending_ + (finished_ ? std::string() : closing());
}

}  // namespace fc
