// Work done ahead on helper threads while the main thread reads and writes: jobs are handed
// in in order, each gives a future, and the caller takes the results back oldest first, so
// what it writes comes in the same order as without helpers. A job touches only its own
// data (and constants): the main thread may end the process at any time (a break, an
// error), with helpers still at work, and no static object they use may be destroyed
// under them.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace cogo {

class work_ahead {
  public:
    // With no helpers a job runs at once, in submit().
    explicit work_ahead(unsigned helpers);
    ~work_ahead();  // the jobs handed in are done, then the helpers end
    work_ahead(const work_ahead&) = delete;
    work_ahead& operator=(const work_ahead&) = delete;

    std::future<void> submit(std::function<void()> job);
    unsigned helpers() const { return static_cast<unsigned>(threads_.size()); }

  private:
    void serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

// Beyond a few helpers the main thread's own reading and writing set the pace.
inline constexpr unsigned kMostHelpers = 4;

// The helpers worth starting on this machine: one for each processor beside the main
// thread's, at most `most`; none on a machine of one processor (or one that does not say),
// nor in the build of bench/devices.sh that times the programs without them.
unsigned helpers_for_this_machine(unsigned most = kMostHelpers);

// Batches of a program's items worked on by helpers and handed back in the order they were
// sent, at most twice as many waiting as there are helpers (so the main thread stays only a
// little ahead, and the memory they hold is bounded).
template <class batch>
class batches_in_order {
  public:
    using job = std::function<void(batch&)>;

    explicit batches_in_order(unsigned helpers)
        : most_waiting_(2 * std::max(1u, helpers)), helpers_(helpers) {}

    // Hands `b` to a helper with `work`; then, while too many wait, the oldest, its work
    // done, to `take`. False as soon as `take` returns false (the rest is not taken).
    template <class take_fn>
    bool send(std::unique_ptr<batch> b, const job& work, take_fn&& take) {
        batch* items = b.get();
        std::future<void> done = helpers_.submit([items, work] { work(*items); });
        waiting_.push_back({std::move(b), std::move(done)});
        while (waiting_.size() > most_waiting_)
            if (!take_oldest(take)) return false;
        return true;
    }

    // Every batch still waiting to `take`, oldest first; false as soon as `take` returns
    // false.
    template <class take_fn>
    bool drain(take_fn&& take) {
        while (!waiting_.empty())
            if (!take_oldest(take)) return false;
        return true;
    }

  private:
    struct in_flight {
        std::unique_ptr<batch> items;
        std::future<void> done;
    };

    template <class take_fn>
    bool take_oldest(take_fn& take) {
        in_flight oldest = std::move(waiting_.front());
        waiting_.pop_front();
        oldest.done.get();  // the batch's work done (or its exception)
        return take(*oldest.items);
    }

    std::size_t most_waiting_;
    // Before the helpers, so that they end (every job done) before the batches go.
    std::deque<in_flight> waiting_;
    work_ahead helpers_;
};

}  // namespace cogo
