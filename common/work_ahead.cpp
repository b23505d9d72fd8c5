#include "common/work_ahead.h"

#include <algorithm>
#include <utility>

#include "platform/helper_thread.h"

namespace cogo {

work_ahead::work_ahead(unsigned helpers) {
    threads_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i)
        threads_.push_back(platform::start_helper_thread([this] { serve(); }));
}

work_ahead::~work_ahead() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::future<void> work_ahead::submit(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    if (threads_.empty()) {
        task();
        return done;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    return done;
}

void work_ahead::serve() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // closing, and nothing left to do
            task = std::move(jobs_.front());
            jobs_.pop_front();
        }
        task();
    }
}

unsigned helpers_for_this_machine(unsigned most) {
#ifdef COGO_WITHOUT_WORK_AHEAD  // bench/devices.sh: every program's work in its own thread
    (void)most;
    return 0;
#else
    const unsigned processors = std::thread::hardware_concurrency();
    return processors <= 1 ? 0 : std::min(processors - 1, most);
#endif
}

}  // namespace cogo
