// SPDX-License-Identifier: GPL-3.0-or-later
// Every fuzz target runs each input under this watchdog: an input that uses
// more processor time than the slowest click may ever take aborts the run,
// and libFuzzer keeps it as a crash. Processor time, not the wall clock that
// libFuzzer's own -timeout reads: a busy machine makes an input take longer,
// never work more. The target's own entry is compiled as FuzzOneInput.
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

extern "C" int FuzzOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The slowest click allowed, 2^31 plain years of renditor's loop, uses
// about 15 s of a core in an optimised build and about four times that with
// the fuzzers' instrumentation; the limit is twice that again.
constexpr std::time_t kLimitSeconds = 120;

void onLimit(int) {
    static const char message[] = "slow input: more than 120 s of processor time\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, message, sizeof message - 1);
    std::abort();
}

// A timer on the processor time of the thread that runs the inputs.
timer_t MakeTimer() {
    std::signal(SIGXCPU, onLimit);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGXCPU;
    timer_t timer{};
    if (timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &timer) != 0) std::abort();
    return timer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const timer_t timer = MakeTimer();
    itimerspec limit{};
    limit.it_value.tv_sec = kLimitSeconds;
    timer_settime(timer, 0, &limit, nullptr);
    const int result = FuzzOneInput(data, size);
    const itimerspec off{};
    timer_settime(timer, 0, &off, nullptr);
    return result;
}
