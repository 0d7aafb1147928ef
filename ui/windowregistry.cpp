// The game's windows, one instance per name.
#include "ui/windowregistry.h"

#include <algorithm>

namespace tessaro {

QWidget* WindowRegistry::use(const QString& name, const Factory& make)
{
    if (QWidget* window = find(name)) return window;
    QWidget* window = make();
    window->setObjectName(name);
    // A window closed through its frame is unloaded like any other.
    window->setAttribute(Qt::WA_DeleteOnClose);
    loaded_.push_back({name, window});
    connect(window, &QObject::destroyed, this, [this, window] { forget(window); });
    return window;
}

WindowRegistry::~WindowRegistry()
{
    // Windows still loaded when the game object goes (a test's end, say).
    const std::vector<Entry> survivors = std::move(loaded_);
    loaded_.clear();
    for (const Entry& entry : survivors) delete entry.window.data();
}

QWidget* WindowRegistry::find(const QString& name) const
{
    const auto entry = std::find_if(loaded_.begin(), loaded_.end(),
                                    [&name](const Entry& e) { return e.name == name && e.window; });
    return entry == loaded_.end() ? nullptr : entry->window.data();
}

QStringList WindowRegistry::loadorder() const
{
    QStringList names;
    for (const Entry& entry : loaded_)
        if (entry.window) names << entry.name;
    return names;
}

QWidget* WindowRegistry::show(const QString& name, const Factory& make)
{
    QWidget* window = use(name, make);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* WindowRegistry::hide(const QString& name, const Factory& make)
{
    QWidget* window = use(name, make);
    window->hide();
    return window;
}

void WindowRegistry::unload(const QString& name)
{
    QWidget* window = find(name);
    if (!window) return;
    // Forgotten at once, so that the next use builds a new window even while
    // this one is still on its way out of the event loop.
    forget(window);
    window->hide();
    window->deleteLater();
}

void WindowRegistry::unloadall()
{
    // From the end, so that the positions of the windows still to go stay put.
    for (auto i = static_cast<long>(loaded_.size()) - 1; i >= 0; --i) {
        if (i < static_cast<long>(loaded_.size()) && loaded_[static_cast<std::size_t>(i)].window)
            unload(loaded_[static_cast<std::size_t>(i)].name);
    }
}

void WindowRegistry::forget(QWidget* window)
{
    const auto before = loaded_.size();
    std::erase_if(loaded_, [window](const Entry& e) { return e.window == window || !e.window; });
    if (before != loaded_.size() && loaded_.empty()) emit allunloaded();
}

} // namespace tessaro
