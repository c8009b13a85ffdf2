/*
 * Builds the clock's text from the local time: local_now fills a LocalDateTime from the system
 * clock, and clock_text writes it as yyyy.mm.dd hh:mm:ss followed by the Hungarian day name.
 */
#include "app/clock_text.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace tavrin {

std::string day_name(int weekday)
{
    static const std::array<const char*, 7> names = {"vasárnap",  "hétfő",  "kedd",   "szerda",
                                                     "csütörtök", "péntek", "szombat"};
    // Days run from 1 for Sunday to 7 for Saturday; any other value gives an empty name.
    if (weekday < 1 || weekday > 7)
        return {};
    return names[static_cast<std::size_t>(weekday - 1)];
}

std::string clock_text(const LocalDateTime& t)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d.%02d.%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return std::string(buf) + "    " + day_name(t.weekday) + "  ";
}

LocalDateTime local_now()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    // tm_wday counts Sunday as 0, so adding 1 fits day_name's 1 to 7.
    t.weekday = tm.tm_wday + 1;
    return t;
}

} // namespace tavrin
