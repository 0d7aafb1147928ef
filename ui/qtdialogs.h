// The real message and input boxes, over the window the player is using.
#pragma once

#include "runtime/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace tessaro {

class QtDialogs final : public Dialogs {
public:
    void message(std::string_view text, std::string_view title, BoxStyle style) override;
    std::string input(std::string_view prompt, std::string_view title, std::string_view preset) override;

private:
    // The window a box comes up over: the active one, else the last one.
    QWidget* opener();
    QPointer<QWidget> opener_;
};

} // namespace tessaro
