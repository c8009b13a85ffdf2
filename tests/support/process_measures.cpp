/*
 * Reads this process's memory figures from Linux's /proc files and this thread's processor time
 * from clock_gettime, and times the event loop with a 5 ms precise timer. On each timeout,
 * EventLoopWatch measures the wall and processor time since the previous tick. It keeps the
 * largest of each until restart() clears them.
 */
#include "support/process_measures.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <string>

namespace tavrin {

namespace {

long long status_kib(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1));
    return -1;
}

} // namespace

long long resident_kib()
{
    return status_kib("VmRSS");
}

long long peak_resident_kib()
{
    return status_kib("VmHWM");
}

bool reset_peak_resident()
{
    std::ofstream clear("/proc/self/clear_refs");
    // Writing 5 to clear_refs makes the kernel reset the peak (VmHWM) to the memory resident now.
    clear << "5";
    clear.flush();
    return bool(clear);
}

double thread_cpu_ms()
{
    timespec t{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0;
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

EventLoopWatch::EventLoopWatch(QObject* parent) : QObject(parent)
{
    timer_.setInterval(5);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &EventLoopWatch::tick);
    // Called before the timer starts, so the first gap counts from construction.
    restart();
    timer_.start();
}

void EventLoopWatch::restart()
{
    wall_.start();
    last_cpu_ms_ = thread_cpu_ms();
    longest_wall_ms_ = 0;
    longest_cpu_ms_ = 0;
}

void EventLoopWatch::tick()
{
    const double wall = double(wall_.nsecsElapsed()) / 1e6;
    wall_.start();
    const double cpu = thread_cpu_ms();
    longest_wall_ms_ = std::max(longest_wall_ms_, wall);
    longest_cpu_ms_ = std::max(longest_cpu_ms_, cpu - last_cpu_ms_);
    last_cpu_ms_ = cpu;
}

} // namespace tavrin
