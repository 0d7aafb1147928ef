// Today's date, behind an interface so that tests can name the day, and the
// text form the high-score tables keep it in.
#pragma once

#include <string>

namespace tessaro {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

// "yyyy/mm/dd", the form dates take in the score tables.
std::string datetext(const Date& date);

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
};

// The local calendar date of the machine.
class SystemClock final : public Clock {
public:
    Date today() const override;
};

} // namespace tessaro
