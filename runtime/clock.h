// Today's date, behind an interface so that tests can name the day.
#pragma once

#include "runtime/terms.h"

namespace tessaro {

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
