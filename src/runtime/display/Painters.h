#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rv {

/// A few threads that share out the pieces of one painting job. The calling thread takes pieces
/// too, and nothing returns before every piece is done, so what is painted doesn't depend on the
/// number of threads or on which one did what.
class Painters {
public:
    /// `threads` counts the calling one; 1 paints everything on it.
    explicit Painters(int threads);
    ~Painters();
    Painters(const Painters&) = delete;
    Painters& operator=(const Painters&) = delete;

    /// As many as suit this machine, up to four: more wait on memory more than they paint.
    static int suited();

    int threads() const { return static_cast<int>(helpers_.size()) + 1; }
    /// Calls `piece` with 0 to `pieces` - 1, spread over the threads, and waits for all. An
    /// exception that a piece throws comes out here, once the others are done.
    void run(int pieces, const std::function<void(int)>& piece);
    /// The processor time by which the busiest other thread outlasted the calling one, summed
    /// over the runs since the last call: what the others add to the length of a frame.
    double takeOverrunMs();

private:
    void help(std::size_t index);
    void work(double& spentMs);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* piece_ = nullptr;
    int pieces_ = 0, next_ = 0, busy_ = 0;
    unsigned long round_ = 0;
    bool stopping_ = false;
    std::exception_ptr error_;
    std::vector<double> spentMs_;
    double overrunMs_ = 0;
    std::vector<std::thread> helpers_;
};

} // namespace rv
