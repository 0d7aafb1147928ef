// Modal message, input and wait boxes, as an interface: the windows get the
// real boxes, tests a scripted stand-in. Texts are UTF-8.
#pragma once

#include "runtime/boxstyle.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace tessaro {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with one OK button.
    virtual void message(std::string_view text, std::string_view title, BoxStyle style) = 0;
    // A modal box with a text field preset to `preset`, OK and Cancel; the
    // typed text, or the empty text on Cancel.
    virtual std::string input(std::string_view prompt, std::string_view title,
                              std::string_view preset) = 0;
    // Asks `ready` again and again, a few milliseconds apart, until it says
    // yes or `patience` has passed; whether it said yes. A window system
    // shows a modal box with `text` meanwhile, so that the windows go on
    // painting and answering but take no input. This one just waits.
    virtual bool wait(std::string_view text, std::string_view title, const std::function<bool()>& ready,
                      std::chrono::milliseconds patience);
};

} // namespace tessaro
