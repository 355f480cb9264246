/*
 * Shares out the numbered pieces of one job between the calling thread and a fixed set of helpers.
 * A run posts the job under the mutex, raises the round number and wakes the helpers; then caller
 * and helpers alike take numbers from one counter until it runs out. The caller waits until each
 * helper has reported in, so the piece function need only live as long as the call. One run must
 * end before the next begins.
 */
#include "runtime/display/Painters.h"

#include <algorithm>
#include <ctime>
#include <malloc.h>
#include <utility>

namespace rv {

namespace {

// One heap for every thread, set before any starts: tiles are made on one thread and dropped on
// another, and a heap per thread would each keep its own share of freed memory.
[[maybe_unused]] const bool ONE_HEAP = mallopt(M_ARENA_MAX, 1);

double processorMs() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

Painters::Painters(int threads) : spentMs_(std::max(threads - 1, 0)) {
    for (std::size_t index = 0; index < spentMs_.size(); ++index)
        helpers_.emplace_back([this, index] { help(index); });
}

Painters::~Painters() {
    {
        // Set under the mutex, so that a helper that has just tested its condition can't fall
        // asleep and miss the wake-up.
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& helper : helpers_)
        helper.join();
}

int Painters::suited() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

void Painters::work(double& spentMs) {
    const double start = processorMs();
    std::unique_lock lock(mutex_);
    while (next_ < pieces_) {
        const int piece = next_++;
        lock.unlock();
        try {
            (*piece_)(piece);
        } catch (...) {
            // The loop's test needs the lock again. Only the first error is kept, and the
            // remaining pieces still run.
            lock.lock();
            error_ = error_ ? error_ : std::current_exception();
            continue;
        }
        lock.lock();
    }
    spentMs = processorMs() - start;
}

void Painters::help(std::size_t index) {
    unsigned long seen = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        // The round number tells a new job from the one this helper has just finished.
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_)
            return;
        seen = round_;
        lock.unlock();
        double spent = 0;
        work(spent);
        lock.lock();
        spentMs_[index] = spent;
        if (--busy_ == 0)
            done_.notify_one();
    }
}

void Painters::run(int pieces, const std::function<void(int)>& piece) {
    if (helpers_.empty() || pieces <= 1) {
        for (int i = 0; i < pieces; ++i)
            piece(i);
        return;
    }
    {
        const std::scoped_lock lock(mutex_);
        piece_ = &piece;
        pieces_ = pieces;
        next_ = 0;
        busy_ = static_cast<int>(helpers_.size());
        std::ranges::fill(spentMs_, 0);
        ++round_;
    }
    wake_.notify_all();
    double own = 0;
    work(own);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    piece_ = nullptr;
    pieces_ = 0;
    // With 5 ms of its own and helpers at 7 and 4, a run adds 2; if the caller worked longest, it
    // adds 0.
    overrunMs_ += std::max(*std::ranges::max_element(spentMs_) - own, 0.0);
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
}

double Painters::takeOverrunMs() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(overrunMs_, 0);
}

} // namespace rv
