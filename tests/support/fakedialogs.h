// Scripted message and input boxes: every box is recorded, and input boxes
// answer from a queue (an empty queue answers like Cancel). A save's file
// work runs at once, on the calling thread.
#pragma once

#include "runtime/clock.h"
#include "ui/dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tessaro::testing {

struct ShownBox {
    std::string text;
    std::string title;
    std::optional<BoxStyle> style;  // set for message boxes
    std::string preset;             // set for input boxes
};

class FakeDialogs : public Dialogs {
public:
    void message(std::string_view text, std::string_view title, BoxStyle style) override
    {
        messages.push_back({std::string(text), std::string(title), style, {}});
    }
    std::string askname(std::string_view prompt, std::string_view title, std::string_view preset) override
    {
        inputs.push_back({std::string(prompt), std::string(title), std::nullopt, std::string(preset)});
        if (answers.empty()) return {};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // A failed save's box is a message box with the exclamation icon.
    void tellfailed(std::string_view text, std::string_view title) override
    {
        message(text, title, BoxStyle::Exclamation);
    }
    void runwork(const SaveWork& work, std::string_view, std::string_view) override
    {
        LockWait wait;
        // The player who closes the wait box at once.
        if (givesupwaits) wait.giveup();
        work(wait);
    }
    // Answers for the coming input boxes, in order; "" is Cancel.
    std::deque<std::string> answers;
    bool givesupwaits = false;
    std::vector<ShownBox> messages;
    std::vector<ShownBox> inputs;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(Date day) : day_(day) {}
    Date today() const override { return day_; }

private:
    Date day_;
};

} // namespace tessaro::testing
