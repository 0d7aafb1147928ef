// The real message, input and wait boxes, over the window the player is
// using, and a save's file work on a thread of its own while the windows go on.
#pragma once

#include "ui/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace tessaro {

class QtDialogs final : public Dialogs {
public:
    void message(std::string_view text, std::string_view title, BoxStyle style) override;
    // A modal box with a text field preset to `preset`, OK and Cancel; the
    // typed text, or the empty text on Cancel.
    std::string input(std::string_view prompt, std::string_view title, std::string_view preset);

    std::string askname(std::string_view prompt, std::string_view title, std::string_view preset) override;
    void tellfailed(std::string_view text, std::string_view title) override;
    // The work runs on a thread of its own while this one runs every
    // window's events but the player's input. A wait of a moment for
    // another copy of the game shows no box; a longer one shows a modal box
    // with the text for as long as it lasts, and the player closing it
    // (Escape, the close box) gives up the wait.
    void runwork(const SaveWork& work, std::string_view waittext, std::string_view title) override;

private:
    // The window a box comes up over: the active one, else the last one.
    QWidget* opener();
    // The wait box until the work waits no longer; the player closing it
    // gives the wait up.
    void showwait(LockWait& wait, std::string_view text, std::string_view title);
    QPointer<QWidget> opener_;
};

} // namespace tessaro
