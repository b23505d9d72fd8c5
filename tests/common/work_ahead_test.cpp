#include "common/work_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

namespace cogo {
namespace {

// Jobs of unequal length on several helpers: each future is ready only once its own job
// is done, whatever the order the helpers finish them in.
TEST(WorkAhead, EachFutureStandsForItsOwnJob) {
    constexpr int kJobs = 300;
    std::vector<long long> results(kJobs, -1);
    std::vector<std::future<void>> done;
    {
        work_ahead helpers(3);
        ASSERT_EQ(helpers.helpers(), 3u);
        for (int i = 0; i < kJobs; ++i)
            done.push_back(helpers.submit([&results, i] {
                long long sum = 0;
                for (int k = 0; k < (kJobs - i) * 200; ++k) sum += k % 7;
                results[i] = sum;
            }));
        for (int i = 0; i < kJobs; ++i) {
            done[i].get();
            long long expected = 0;
            for (int k = 0; k < (kJobs - i) * 200; ++k) expected += k % 7;
            EXPECT_EQ(results[i], expected) << "job " << i;
        }
    }
}

TEST(WorkAhead, WithoutHelpersAJobRunsInSubmit) {
    work_ahead none(0);
    bool ran = false;
    std::future<void> done = none.submit([&ran] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

TEST(WorkAhead, AJobsExceptionReachesItsFuture) {
    work_ahead helpers(2);
    std::future<void> failed = helpers.submit([] { throw std::runtime_error("no room"); });
    std::future<void> fine = helpers.submit([] {});
    EXPECT_THROW(failed.get(), std::runtime_error);
    EXPECT_NO_THROW(fine.get());
}

// The helpers finish every job handed in before they end.
TEST(WorkAhead, EndsAfterTheJobsHandedIn) {
    std::atomic<int> finished{0};
    {
        work_ahead helpers(2);
        for (int i = 0; i < 50; ++i) helpers.submit([&finished] { ++finished; });
    }
    EXPECT_EQ(finished.load(), 50);
}

}  // namespace
}  // namespace cogo
