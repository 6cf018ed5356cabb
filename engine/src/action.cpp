// Actions: timed changes of a node, and the composites and easings built from them.
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "seconds.h"

namespace eng {
namespace {

// The length reported by a repeat without end. Infinity survives sums and maxima, so a sequence or
// spawn that holds such a repeat reports an endless duration too.
constexpr double kForever = std::numeric_limits<double>::infinity();

float lerp(float from, float to, double t) {
    if (t == 1.0)
        return to;  // land exactly on the target, whatever the rounding
    // Worked out in double and narrowed once at the end. Nothing clamps t, so an eased value below
    // 0 or above 1 goes past the end points.
    return static_cast<float>(from + (double(to) - from) * t);
}

// An action over a fixed time, driven by its progress t: 0 at the start, 1 at the end (easing may
// overshoot either side).
class Interval : public Action {
public:
    // NaN and negative lengths become 0, and a zero-length run completes in its first step.
    explicit Interval(double seconds) : duration_(std::isnan(seconds) || seconds < 0 ? 0.0 : seconds) {}

    void start(Node* target) override {
        Action::start(target);
        // A run that ended a hair early pays the hair back here, so repeats keep their true period.
        elapsed_ = -early_;
        // The debt is paid once. It lives in this object and clone() does not copy it, so a clone
        // starts on its nominal length.
        early_ = 0.0;
        done_ = false;
        begin();
    }
    // Shared convention of every step() here: a negative result means still running, while zero or
    // more means finished and gives the part of dt that was not used. With 0.1 s to go, a step of
    // 0.25 returns 0.15, which a composite hands to the next action.
    double step(double dt) override {
        if (done_)
            return dt;
        elapsed_ += dt;
        if (elapsed_ >= duration_ - detail::kTimeTolerance) {
            // The last update is given exactly 1.0 however far the clock ran over, so the end
            // value does not depend on frame lengths.
            done_ = true;
            update(1.0);
            // At most one of this and the returned leftover is above zero: the run ended either
            // short of its length or past it.
            early_ = std::max(0.0, duration_ - elapsed_);
            return std::max(0.0, elapsed_ - duration_);
        }
        // elapsed_ can still be negative here while a debt from the previous run is being paid,
        // hence the floor at 0. The division is reached only when the duration is longer than the
        // elapsed time plus the tolerance, so a zero length never divides.
        update(std::max(0.0, elapsed_) / duration_);
        return -1.0;
    }
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }

    // Captures start values from the target.
    virtual void begin() {}
    // Sets the target to the state for progress t. It must depend on t and the values captured in
    // begin() alone, because Ease calls it directly with curved progress and without this object's
    // own clock.
    virtual void update(double t) = 0;

protected:
    double duration_;
    double elapsed_ = 0.0;
    double early_ = 0.0;  // how far inside the tolerance the last run ended before its length
    bool done_ = false;
};

// The start point is read in begin() and not at construction, so a move later in a sequence leaves
// from wherever the earlier actions put the node. clone() copies only the goal for the same
// reason.
class MoveTo final : public Interval {
public:
    MoveTo(double s, Vec2 to) : Interval(s), to_(to) {}
    void begin() override { from_ = target_->position(); }
    void update(double t) override { target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)); }
    std::unique_ptr<Action> clone() const override { return std::make_unique<MoveTo>(duration_, to_); }

private:
    Vec2 to_, from_;
};

// Each axis runs from its own captured scale, so a node that starts unevenly scaled still reaches
// both targets at the same moment.
class ScaleTo final : public Interval {
public:
    ScaleTo(double s, float sx, float sy) : Interval(s), toX_(sx), toY_(sy) {}
    void begin() override {
        fromX_ = target_->scaleX();
        fromY_ = target_->scaleY();
    }
    void update(double t) override { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<ScaleTo>(duration_, toX_, toY_);
    }

private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

// Straight to the target angle, not the short way round: a node told to spin to 500 degrees spins.
class RotateTo final : public Interval {
public:
    RotateTo(double s, float degrees, bool relative) : Interval(s), value_(degrees), relative_(relative) {}
    void begin() override {
        from_ = target_->rotation();
        // A relative turn is resolved again at each start, so repeating it accumulates: by 90 from
        // 350 ends at 440, and the next run ends at 530. An absolute turn repeated from its own
        // target stays put.
        to_ = relative_ ? from_ + value_ : value_;
    }
    void update(double t) override { target_->setRotation(lerp(from_, to_, t)); }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RotateTo>(duration_, value_, relative_);
    }

private:
    float value_;
    bool relative_;
    float from_ = 0, to_ = 0;
};

// A sine swing whose size shrinks linearly to nothing. It goes through setDrawnTurn and leaves
// setRotation alone, so it has no start value to capture and does not compete with a RotateTo on
// the same node.
class Wobble final : public Interval {
public:
    // Fewer than one swing counts as one.
    Wobble(double s, float degrees, int swings)
        : Interval(s), degrees_(degrees), swings_(std::max(1, swings)) {}
    void update(double t) override {
        const double kPi = 3.14159265358979323846;
        // With 10 degrees and one swing, t = 0.25 gives 10 * 0.75 * 1 = 7.5 and t = 0.75 gives 10
        // * 0.25 * -1 = -2.5. The end is set to a plain 0, since the sine of a rounded multiple of
        // pi need not be exactly zero.
        target_->setDrawnTurn(t >= 1.0 ? 0.0f
                                       : float(degrees_ * (1.0 - t) * std::sin(2.0 * kPi * swings_ * t)));
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Wobble>(duration_, degrees_, swings_);
    }

private:
    float degrees_;
    int swings_;
};

class FadeTo final : public Interval {
public:
    FadeTo(double s, uint8_t to) : Interval(s), to_(to) {}
    void begin() override { from_ = target_->opacity(); }
    void update(double t) override {
        if (t == 1.0) {
            target_->setOpacity(to_);
            return;
        }
        // Eased progress may leave 0..1, and the result must fit a byte before the cast. Fading
        // 255 to 0 at t = -0.1 gives 280.5, which is held at 255 here.
        const double v = std::clamp(from_ + (double(to_) - from_) * t, 0.0, 255.0);
        target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<FadeTo>(duration_, to_); }

private:
    uint8_t to_;
    uint8_t from_ = 255;
};

// Shows a list of images by name on a sprite, each for the same delay, over the given number of
// loops. On a target that is not a Sprite the time still passes but nothing is drawn differently.
class Animate final : public Interval {
public:
    Animate(std::vector<std::string> frames, double delay, int loops)
        : Interval(frames.empty() ? 0.0 : double(frames.size()) * std::max(0.0, delay) * std::max(0, loops)),
          frames_(std::move(frames)),
          delay_(delay),
          loops_(std::max(0, loops)) {}
    void begin() override {
        // Forgets the last image shown, so a restart sets its first texture even if something else
        // changed the sprite in between.
        shown_ = -1;
        // The first image appears at the start and not one step later. With no duration this is
        // skipped, and the single update(1.0) goes straight to the last image.
        if (duration_ > 0.0)
            update(0.0);
    }
    void update(double t) override {
        auto* sprite = dynamic_cast<Sprite*>(target_);
        if (!sprite || frames_.empty() || loops_ == 0)
            return;
        const int n = static_cast<int>(frames_.size());
        int frame = n - 1;  // ends on the last frame
        if (t < 1.0) {
            // Counts images over all loops. Four frames in two loops make 8; t = 0.7 gives index
            // 5, which is frame 1 of the second loop.
            const long long total = static_cast<long long>(n) * loops_;
            // Frames summed to a frame's time may fall a rounding short of it; the tolerance, in
            // frames, lets the image change on the frame that reaches it.
            const double slack = delay_ > 0.0 ? detail::kTimeTolerance / delay_ : 0.0;
            // The upper bound matters because the slack can lift the index to total just before
            // the end, and the remainder would then flash frame 0 before the last image.
            const long long index = std::clamp(
                static_cast<long long>(std::floor(std::max(0.0, t) * total + slack)), 0LL, total - 1);
            frame = static_cast<int>(index % n);
        }
        // Several steps usually fall within one image, so the texture is set only when the frame
        // changes.
        if (frame == shown_)
            return;
        shown_ = frame;
        sprite->setTexture(frames_[frame]);
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Animate>(frames_, delay_, loops_);
    }

private:
    std::vector<std::string> frames_;
    double delay_;
    int loops_;
    int shown_ = -1;
};

// Only lets time pass. The factories below also return one of zero length in place of a missing
// action, so their callers always get an object.
class Delay final : public Interval {
public:
    explicit Delay(double s) : Interval(s) {}
    void update(double) override {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Delay>(duration_); }
};

// Runs a function once per start and uses no time: step() returns the whole dt, so in a sequence
// the next action begins within the same frame.
class CallFunc final : public Action {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
    double step(double dt) override {
        if (done_)
            return dt;
        // Set before the call, so a nested step of this action would find it finished and not run
        // the function twice.
        done_ = true;
        if (fn_) {
            std::function<void()> fn = fn_;  // the call may stop or destroy this action's owner
            fn();
        }
        // Only the parameter is read after the call, no member, because this object may be gone by
        // then.
        return dt;
    }
    bool isDone() const override { return done_; }
    double duration() const override { return 0.0; }
    std::unique_ptr<Action> clone() const override { return std::make_unique<CallFunc>(fn_); }

private:
    std::function<void()> fn_;
    bool done_ = false;
};

// Composites remember the target's action epoch at start; a change means stopAllActions ran inside a
// child (a callFunc), and they must stop touching the node at once.
class Composite : public Action {
protected:
    // Must run in start() before any child can step, since stopped() compares with the number
    // stored here.
    void remember() { epoch_ = target_->actionEpoch(); }
    bool stopped() const { return target_->actionEpoch() != epoch_; }
    uint64_t epoch_ = 0;
};

// Deep copy: each child is cloned in its not-started form, so two nodes never share one action's
// clock. The entries must not be null.
std::vector<std::unique_ptr<Action>> cloneAll(const std::vector<std::unique_ptr<Action>>& v) {
    std::vector<std::unique_ptr<Action>> out;
    out.reserve(v.size());
    for (const auto& a : v) out.push_back(a->clone());
    return out;
}

// Runs its children one after another. Only the current child has been started; the next is
// started when its predecessor finishes, so it captures the values that one left behind.
class Sequence final : public Composite {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions) : actions_(std::move(actions)) {
        for (const auto& a : actions_) duration_ += a->duration();
    }
    void start(Node* target) override {
        Action::start(target);
        remember();
        index_ = 0;
        // An empty list is finished from the start, and step() then gives back all of its time.
        done_ = actions_.empty();
        if (!done_)
            actions_[0]->start(target);
    }
    double step(double dt) override {
        if (done_)
            return dt;
        double remaining = dt;
        while (index_ < actions_.size()) {
            // Delays of 0.2 and 0.3 stepped by 0.25: the first returns 0.05, the second is started
            // and stepped with that 0.05, and answers negative as it is still running.
            const double left = actions_[index_]->step(remaining);
            // A stopped sequence also answers "still running", so an enclosing composite does not
            // go on to start its next child. The check comes before index_ or the target is used
            // again.
            if (stopped() || left < 0.0)
                return -1.0;
            remaining = left;  // the next one gets what this one did not use
            if (++index_ < actions_.size())
                actions_[index_]->start(target_);
        }
        done_ = true;
        return remaining;
    }
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }
    std::unique_ptr<Action> clone() const override { return std::make_unique<Sequence>(cloneAll(actions_)); }

private:
    std::vector<std::unique_ptr<Action>> actions_;
    double duration_ = 0.0;
    size_t index_ = 0;
    bool done_ = false;
};

// Runs all its children side by side on one target and finishes with the slowest. All are started
// before any is stepped, so each captures the node as it was at the start.
class Spawn final : public Composite {
public:
    explicit Spawn(std::vector<std::unique_ptr<Action>> actions) : actions_(std::move(actions)) {
        for (const auto& a : actions_) duration_ = std::max(duration_, a->duration());
    }
    void start(Node* target) override {
        Action::start(target);
        remember();
        // Reset on each start, so a repeated spawn steps all its children again.
        finished_.assign(actions_.size(), false);
        done_ = actions_.empty();
        for (auto& a : actions_) a->start(target);
    }
    double step(double dt) override {
        if (done_)
            return dt;
        bool all = true;
        double left = dt;  // the longest child finishes last, with the least time to spare
        for (size_t i = 0; i < actions_.size(); ++i) {
            // A finished child is not stepped again. It would hand back the full dt, and has
            // nothing more to do.
            if (finished_[i])
                continue;
            const double l = actions_[i]->step(dt);
            if (stopped())
                return -1.0;
            if (l < 0.0) {
                all = false;
            } else {
                finished_[i] = true;
                // Children of 0.2 and 0.5 stepped by 0.6 return 0.4 and 0.1, and the spawn hands
                // on 0.1. A child that finished in an earlier step plays no part in this minimum.
                left = std::min(left, l);
            }
        }
        if (!all)
            return -1.0;
        done_ = true;
        return left;
    }
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }
    std::unique_ptr<Action> clone() const override { return std::make_unique<Spawn>(cloneAll(actions_)); }

private:
    std::vector<std::unique_ptr<Action>> actions_;
    std::vector<bool> finished_;
    double duration_ = 0.0;
    bool done_ = false;
};

// Repeats its body `times` times (forever when times < 0), restarting it with the leftover time.
class Repeat final : public Composite {
public:
    // The body must not be null; the factories check that before they build one.
    Repeat(std::unique_ptr<Action> body, int times) : body_(std::move(body)), times_(times) {}
    void start(Node* target) override {
        Action::start(target);
        remember();
        count_ = 0;
        done_ = times_ == 0;
        if (!done_)
            body_->start(target);
    }
    double step(double dt) override {
        if (done_)
            return dt;
        double remaining = dt;
        for (;;) {
            // One step can cover several rounds: a body of 0.1 stepped by 0.25 completes twice and
            // is 0.05 into its third run. Restarting the body also lets it settle any early
            // finish, so the rounds do not drift.
            const double left = body_->step(remaining);
            if (stopped() || left < 0.0)
                return -1.0;
            // Only a finite repeat counts its rounds, so count_ cannot overflow in an endless one.
            if (times_ > 0 && ++count_ >= times_) {
                done_ = true;
                return left;
            }
            body_->start(target_);
            // A body that takes no time would spin here for ever; it runs once per frame instead.
            if (times_ < 0 && body_->duration() <= detail::kTimeTolerance)
                return -1.0;
            remaining = left;
        }
    }
    bool isDone() const override { return done_; }
    double duration() const override { return times_ < 0 ? kForever : body_->duration() * times_; }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Repeat>(body_->clone(), times_);
    }

private:
    std::unique_ptr<Action> body_;
    int times_;
    int count_ = 0;
    bool done_ = false;
};

constexpr double kBackOvershoot = 1.70158;

double backIn(double t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

double backInOut(double t) {
    // The larger factor makes up for the halving below, so each half still overshoots by about
    // 0.1.
    const double s = kBackOvershoot * 1.525;
    t *= 2;
    if (t < 1)
        return 0.5 * (t * t * ((s + 1) * t - s));
    // The second half mirrors the first about (0.5, 0.5). Both meet there: t = 0.5 becomes -1
    // after the shift and gives 0.5 * (-1 + 2) = 0.5.
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

// Drives a timed action through an easing curve. Composites have no progress to ease, so they pass
// through at linear speed (with one log line).
class Ease final : public Interval {
public:
    Ease(std::unique_ptr<Action> inner, double (*curve)(double))
        : Interval(inner->duration()), inner_(std::move(inner)), curve_(curve) {
        // Points into the object inner_ owns, so it lives as long as this action. It is null when
        // the inner action has no update() to drive.
        timed_ = dynamic_cast<Interval*>(inner_.get());
        if (!timed_)
            log("action: easing applies to timed actions only; this one runs unchanged");
    }
    void start(Node* target) override {
        Interval::start(target);
        // The inner action must be started too, so that it captures its start values. For a timed
        // one its own step() is never called; this object's clock drives it.
        inner_->start(target);
    }
    double step(double dt) override {
        if (!timed_) {
            const double left = inner_->step(dt);
            // Mirrors the inner result, because isDone() reads the flag of this object and
            // Interval::step, which would set it, is bypassed.
            done_ = left >= 0.0;
            return left;
        }
        return Interval::step(dt);
    }
    void update(double t) override {
        if (!timed_)
            return;
        // The ends bypass the curve, so the inner action sees exactly 0 and exactly 1. Its update
        // lands on the target only for an exact 1.0, which a rounded curve value could miss.
        timed_->update(t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : curve_(t));
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<Ease>(inner_->clone(), curve_); }

private:
    std::unique_ptr<Action> inner_;
    Interval* timed_ = nullptr;
    double (*curve_)(double);
};

// The composites call their children without a null check, so nulls are removed before one is
// built. The others keep their order.
std::vector<std::unique_ptr<Action>> dropNulls(std::vector<std::unique_ptr<Action>> v, const char* what) {
    const auto before = v.size();
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    if (v.size() != before)
        log("action: %s: %zu missing actions left out", what, before - v.size());
    return v;
}

}  // namespace

namespace act {

std::unique_ptr<Action> moveTo(float seconds, Vec2 position) {
    return std::make_unique<MoveTo>(detail::seconds(seconds), position);
}
std::unique_ptr<Action> scaleTo(float seconds, float scale) {
    return std::make_unique<ScaleTo>(detail::seconds(seconds), scale, scale);
}
std::unique_ptr<Action> scaleTo(float seconds, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(detail::seconds(seconds), scaleX, scaleY);
}
std::unique_ptr<Action> rotateTo(float seconds, float degrees) {
    return std::make_unique<RotateTo>(detail::seconds(seconds), degrees, false);
}
// Only the last flag differs from rotateTo: the degrees are added to the angle found at start.
std::unique_ptr<Action> rotateBy(float seconds, float degrees) {
    return std::make_unique<RotateTo>(detail::seconds(seconds), degrees, true);
}
std::unique_ptr<Action> wobble(float seconds, float degrees, int swings) {
    return std::make_unique<Wobble>(detail::seconds(seconds), degrees, swings);
}
std::unique_ptr<Action> fadeIn(float seconds) {
    return std::make_unique<FadeTo>(detail::seconds(seconds), 255);
}
std::unique_ptr<Action> fadeOut(float seconds) {
    return std::make_unique<FadeTo>(detail::seconds(seconds), 0);
}
std::unique_ptr<Action> fadeTo(float seconds, uint8_t opacity) {
    return std::make_unique<FadeTo>(detail::seconds(seconds), opacity);
}
std::unique_ptr<Action> animate(std::vector<std::string> frames, float delayPerFrame, int loops) {
    return std::make_unique<Animate>(std::move(frames), detail::seconds(delayPerFrame), loops);
}
std::unique_ptr<Action> delay(float seconds) {
    return std::make_unique<Delay>(detail::seconds(seconds));
}
std::unique_ptr<Action> callFunc(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> actions) {
    return std::make_unique<Sequence>(dropNulls(std::move(actions), "sequence"));
}
std::unique_ptr<Action> spawn(std::vector<std::unique_ptr<Action>> actions) {
    return std::make_unique<Spawn>(dropNulls(std::move(actions), "spawn"));
}
std::unique_ptr<Action> repeat(std::unique_ptr<Action> action, int times) {
    if (!action) {
        log("action: repeat of a missing action; nothing repeats");
        return std::make_unique<Delay>(0.0);
    }
    // A negative count is cut to 0 here, because Repeat itself reads a negative one as endless.
    // Zero gives an action that is finished at once.
    return std::make_unique<Repeat>(std::move(action), std::max(0, times));
}
std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> action) {
    if (!action) {
        log("action: repeatForever of a missing action; nothing repeats");
        return std::make_unique<Delay>(0.0);
    }
    // Never finishes by itself, so anything placed after it in a sequence is not reached.
    return std::make_unique<Repeat>(std::move(action), -1);
}
std::unique_ptr<Action> easeBackIn(std::unique_ptr<Action> action) {
    if (!action)
        return std::make_unique<Delay>(0.0);
    return std::make_unique<Ease>(std::move(action), backIn);
}
std::unique_ptr<Action> easeBackInOut(std::unique_ptr<Action> action) {
    if (!action)
        return std::make_unique<Delay>(0.0);
    return std::make_unique<Ease>(std::move(action), backInOut);
}

}  // namespace act
}  // namespace eng
