// Work done ahead on helper threads while the main thread reads and writes: jobs are handed
// in in order, each gives a future, and the caller takes the results back oldest first, so
// what it writes comes in the same order as without helpers. A job touches only its own
// data (and constants): the main thread may end the process at any time (a break, an
// error), with helpers still at work, and no static object they use may be destroyed
// under them.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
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

// The helpers worth starting on this machine: one for each processor beside the main
// thread's, at most `most`; none on a machine of one processor (or one that does not say).
unsigned helpers_for_this_machine(unsigned most);

}  // namespace cogo
