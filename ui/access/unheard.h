// Changes that screen readers are not told of, event by event.
#pragma once

#include <QPointer>
#include <QObject>

#include <vector>

namespace tessaro {

// While one lives, no accessibility event of `objects` reaches the
// platform's bridge (AT-SPI, UI Automation); every other object's events
// go on as before. For changes a screen reader has no use for one by one:
// it would be flooded by them, or would read them out of turn.
class Unheard {
public:
    explicit Unheard(const std::vector<QObject*>& objects);
    ~Unheard();
    Unheard(const Unheard&) = delete;
    Unheard& operator=(const Unheard&) = delete;

    bool holds(const QObject* object) const;

private:
    std::vector<QPointer<QObject>> objects_;
};

} // namespace tessaro
