// The real message, input and wait boxes, over the window the player is using.
#pragma once

#include "runtime/dialogs.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QMessageBox;

namespace tessaro {

// The label in which a message box shows its text, or nothing where the Qt
// the game runs on shows it otherwise (the box then draws it Qt's way).
QLabel* messagelabel(const QMessageBox& box);

class QtDialogs final : public Dialogs {
public:
    void message(std::string_view text, std::string_view title, BoxStyle style) override;
    std::string input(std::string_view prompt, std::string_view title, std::string_view preset) override;
    // A wait of a moment shows no box; a longer one shows a modal box with
    // the text until `ready` says yes, `patience` has passed, or the player
    // closes the box (which gives up the wait).
    bool wait(std::string_view text, std::string_view title, const std::function<bool()>& ready,
              std::chrono::milliseconds patience) override;

private:
    // The window a box comes up over: the active one, else the last one.
    QWidget* opener();
    QPointer<QWidget> opener_;
};

} // namespace tessaro
