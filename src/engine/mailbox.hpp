#pragma once
// Work handed to the game's one thread from other threads (network answers, audio ends). The
// game's loop drains it in turn with its other events; `wake` lets the loop stop sleeping.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace velmorra::engine {

class Mailbox {
public:
    using Job = std::function<void()>;

    void post(Job job) {
        std::function<void()> wakeUp;
        {
            std::lock_guard lock{mutex_};
            jobs_.push_back(std::move(job));
            wakeUp = wake_;
        }
        if (wakeUp) wakeUp();
    }

    // Set by the loop: called from the posting thread after each post.
    void setWake(std::function<void()> wake) {
        std::lock_guard lock{mutex_};
        wake_ = std::move(wake);
    }

    [[nodiscard]] bool empty() const {
        std::lock_guard lock{mutex_};
        return jobs_.empty();
    }

    // Runs what is waiting, in the order posted; jobs posted meanwhile wait for the next call.
    // `runner`, when given, runs each job (to catch what one throws without losing the rest).
    std::size_t runPending(const std::function<void(const Job&)>& runner = {}) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock{mutex_};
            jobs.swap(jobs_);
        }
        for (auto& job : jobs) {
            if (runner) {
                runner(job);
            } else {
                job();
            }
        }
        return jobs.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Job> jobs_;
    std::function<void()> wake_;
};

}  // namespace velmorra::engine
