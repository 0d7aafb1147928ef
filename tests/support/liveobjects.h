// Counts the Qt objects alive in the program, for tests that check a window
// leaves none behind when it goes.
#pragma once

#include <QObject>
#include <QtGlobal>

#include <cstddef>
#include <mutex>
#include <unordered_set>
#include <vector>

// Qt's table of hooks for tools that follow objects (debuggers, inspectors):
// Qt calls entry 3 for every object it makes and entry 4 for every object it
// destroys. Entry 0 is the table's version, entry 1 its length.
extern quintptr qtHookData[];

namespace tessaro::testing {

class LiveObjects {
public:
    LiveObjects()
    {
        if (!available()) return;
        current() = this;
        qtHookData[addhook] = reinterpret_cast<quintptr>(&added);
        qtHookData[removehook] = reinterpret_cast<quintptr>(&removed);
    }
    ~LiveObjects()
    {
        if (current() != this) return;
        qtHookData[addhook] = 0;
        qtHookData[removehook] = 0;
        current() = nullptr;
    }
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // Whether this Qt has the table, so that the count means something.
    static bool available() { return qtHookData[versionhook] >= 1 && qtHookData[sizehook] > removehook; }
    // Objects made since this counter started that are still alive, less
    // Qt's own worker threads (and their event loops), which Qt starts and
    // ends as it sees fit and keeps for a while.
    std::vector<const QObject*> objects() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::vector<const QObject*> kept;
        for (const QObject* object : live_)
            if (!object->inherits("QThread") && !object->inherits("QAbstractEventDispatcher")) kept.push_back(object);
        return kept;
    }

private:
    static constexpr std::size_t versionhook = 0;
    static constexpr std::size_t sizehook = 1;
    static constexpr std::size_t addhook = 3;
    static constexpr std::size_t removehook = 4;

    static LiveObjects*& current()
    {
        static LiveObjects* counter = nullptr;
        return counter;
    }
    static void added(QObject* object)
    {
        if (LiveObjects* counter = current()) {
            const std::lock_guard<std::mutex> lock(counter->mutex_);
            counter->live_.insert(object);
        }
    }
    static void removed(QObject* object)
    {
        if (LiveObjects* counter = current()) {
            const std::lock_guard<std::mutex> lock(counter->mutex_);
            counter->live_.erase(object);
        }
    }

    mutable std::mutex mutex_;
    std::unordered_set<QObject*> live_;
};

} // namespace tessaro::testing
