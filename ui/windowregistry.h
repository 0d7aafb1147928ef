// The game's windows: one instance per window name, created on first use,
// remembered in load order, gone when unloaded.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace tessaro {

class WindowRegistry : public QObject {
    Q_OBJECT

public:
    using Factory = std::function<QWidget*()>;
    ~WindowRegistry() override;

    // The window called `name`, loaded first if it is not: the factory builds
    // it and runs its load before this returns.
    QWidget* use(const QString& name, const Factory& make);

    // The loaded window called `name`, or null.
    QWidget* find(const QString& name) const;
    bool isloaded(const QString& name) const { return find(name) != nullptr; }

    // Names of the loaded windows in the order they were loaded.
    QStringList loadorder() const;

    // Shows a window modeless and brings it to the front, loading it first.
    QWidget* show(const QString& name, const Factory& make);
    // Hides a window, loading it first; its state and timers go on.
    QWidget* hide(const QString& name, const Factory& make);

    // Destroys the window; the next use creates it afresh.
    void unload(const QString& name);
    // Unloads every loaded window, the last loaded first.
    void unloadall();

signals:
    // The last loaded window was unloaded: the program is over.
    void allunloaded();

private:
    struct Entry {
        QString name;
        QPointer<QWidget> window;
    };
    void forget(QWidget* window);
    std::vector<Entry> loaded_;
};

} // namespace tessaro
