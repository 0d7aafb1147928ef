// Spoken word of what just happened in a window, for screen readers only.
#pragma once

#include <QString>
#include <QWidget>

namespace tessaro {

// A widget that is never shown: to assistive technology it is a
// notification of the window it lies in, named by the last thing said.
// Screen readers speak a notification as it appears, wherever the keyboard
// focus is, and leave the focus where it was; so each say() makes it
// appear anew. Where Qt's bridge carries no notifications (Windows), the
// words are handed to the system for the window as well.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void say(const QString& words);
    // What was said last.
    const QString& said() const { return said_; }

signals:
    // Each thing said, as the notification appears.
    void announced(const QString& words);

private:
    QString said_;
};

} // namespace tessaro
