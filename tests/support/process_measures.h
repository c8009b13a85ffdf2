#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace tavrin {

// AddressSanitizer makes the program several times slower and its memory
// larger; time bounds in tests are widened by this factor under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double sanitizer_slowdown = 4.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr double sanitizer_slowdown = 4.0;
#else
inline constexpr double sanitizer_slowdown = 1.0;
#endif
#else
inline constexpr double sanitizer_slowdown = 1.0;
#endif

// The process's resident memory now and at its peak, in KiB (Linux's
// /proc/self/status); -1 where the system does not tell.
long long resident_kib();
long long peak_resident_kib();
// Starts the peak afresh from the memory resident now, so the next peak
// belongs to what runs after this; false where the system does not allow it.
bool reset_peak_resident();

// Processor time this thread has used, in milliseconds. Unlike the clock on
// the wall it does not grow while other programs have the processor, so it
// measures the work done whatever the load of the machine.
double thread_cpu_ms();

// Watches the event loop turn: a short timer notes how long each pass took,
// on the wall clock and in processor time. A handler or a layout that holds
// the loop shows as one long gap.
class EventLoopWatch : public QObject {
public:
    explicit EventLoopWatch(QObject* parent = nullptr);
    void restart();
    double longest_wall_ms() const { return longest_wall_ms_; }
    double longest_cpu_ms() const { return longest_cpu_ms_; }

private:
    void tick();

    QTimer timer_;
    QElapsedTimer wall_;
    double last_cpu_ms_ = 0;
    double longest_wall_ms_ = 0;
    double longest_cpu_ms_ = 0;
};

} // namespace tavrin
