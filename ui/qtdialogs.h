// The real message and input boxes.
#pragma once

#include "runtime/dialogs.h"

class QWidget;

namespace tessaro {

class QtDialogs final : public Dialogs {
public:
    void message(std::string_view text, std::string_view title, BoxStyle style) override;
    std::string input(std::string_view prompt, std::string_view title, std::string_view preset) override;
};

} // namespace tessaro
