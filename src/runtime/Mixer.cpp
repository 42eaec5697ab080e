/*
 * Keeps the list of playing channels and works out each position from the clock time since the
 * channel started, so nothing is advanced frame by frame. play() puts a channel on the list, and
 * end() takes it off, called by stop() or by poll() once the loops have run out. Both callers
 * store the resting position and clear playing_ before end() tells the output. Completion handlers
 * run from the queue, not inside poll().
 */
#include "runtime/Mixer.h"

#include <algorithm>
#include <cmath>

#include "runtime/Clip.h"

namespace rt {

namespace {
double Clamp01(double v) {
    // std::clamp would hand NaN back, since comparisons with NaN are false, so NaN becomes 0
    // first.
    return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}
}  // namespace

SoundChannel::SoundChannel(Mixer* mixer, SoundInfo info, double startMs, int loops, double volume)
    : mixer_(mixer), info_(std::move(info)), startMs_(startMs), loops_(loops), volume_(Clamp01(volume)) {}

double SoundChannel::positionMs() const {
    if (!playing_ || !mixer_) return stoppedPosition_;
    double elapsed = mixer_->clock().nowMs() - startedAt_;
    if (elapsed <= 0) return startMs_;
    // Tested before the fmod below: a channel started at its sound's end has a loop length of 0,
    // which fmod would turn into NaN.
    if (elapsed >= elapsedEnd()) return info_.lengthMs;
    // With length 1000, start 200 and three loops, an elapsed time of 1900 leaves 300 after two
    // passes of 800, so the position is 500.
    return startMs_ + std::fmod(elapsed, info_.lengthMs - startMs_);
}

void SoundChannel::stop() {
    if (!playing_) return;
    // Read before playing_ is cleared, because positionMs() then returns stoppedPosition_ itself.
    stoppedPosition_ = positionMs();
    playing_ = false;
    if (mixer_) mixer_->end(*this);
}

void SoundChannel::setVolume(double v) {
    volume_ = Clamp01(v);
    if (playing_ && mixer_) mixer_->volumesChanged();
}

Mixer::Mixer(const Clock& clock, EventQueue& queue, const SoundLibrary& library)
    : clock_(clock), queue_(queue), library_(library) {}

Mixer::~Mixer() {
    // Channels the game still holds keep their position and lose the mixer.
    for (auto& c : active_) {
        c->stoppedPosition_ = c->positionMs();
        c->playing_ = false;
        c->mixer_ = nullptr;
    }
}

SoundChannelPtr Mixer::play(std::string_view name, double startMs, int loops, double volume) {
    const SoundInfo* info = library_.find(name);
    if (!info) return nullptr;
    if (std::isnan(startMs) || startMs < 0) startMs = 0;
    // A start at or past the end has nothing left to play: it completes at once.
    startMs = std::min(startMs, info->lengthMs);
    loops = std::clamp(loops, 1, SoundChannel::kMaxLoops);
    auto c = std::make_shared<SoundChannel>(this, *info, startMs, loops, volume);
    c->id_ = ++nextId_;
    c->startedAt_ = clock_.nowMs();
    c->playing_ = true;
    active_.push_back(c);
    channelStarted(*c);
    return c;
}

void Mixer::end(SoundChannel& c) {
    auto it =
        std::find_if(active_.begin(), active_.end(), [&](const SoundChannelPtr& p) { return p.get() == &c; });
    if (it == active_.end()) return;
    SoundChannelPtr keep = *it;  // the mixer may hold the last reference
    active_.erase(it);
    channelEnded(c);
}

void Mixer::stopAll(const SoundChannel* keep) {
    // A copy, because stop() erases from active_ through end() while the loop runs.
    auto playing = active_;
    for (auto& c : playing)
        if (c.get() != keep) c->stop();
}

void Mixer::setMasterVolume(double v) {
    master_ = Clamp01(v);
    volumesChanged();
}

void Mixer::reportProblem(const std::string& message) const {
    if (problemSink_)
        problemSink_(message);
    else
        ReportRuntimeError(message);
}

void Mixer::poll() {
    double now = clock_.nowMs();
    std::vector<SoundChannelPtr> done;
    for (auto& c : active_)
        if (now - c->startedAt_ >= c->elapsedEnd()) done.push_back(c);
    // Completions are posted in the order the sounds ended, not the order they started; equal end
    // times keep their order in active_.
    std::stable_sort(done.begin(), done.end(), [](const SoundChannelPtr& a, const SoundChannelPtr& b) {
        return a->startedAt_ + a->elapsedEnd() < b->startedAt_ + b->elapsedEnd();
    });
    for (auto& c : done) {
        c->stoppedPosition_ = c->info_.lengthMs;
        c->playing_ = false;
        end(*c);
        // The handler is read at delivery, so detaching it in between cancels it.
        queue_.post([c] {
            if (c->onComplete) {
                // Copied so that the handler may replace or clear onComplete while it runs.
                auto handler = c->onComplete;
                handler();
            }
        });
    }
}

}  // namespace rt
