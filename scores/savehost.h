// What a save needs from the player and from the windows it runs under: the
// name box, the box that tells of a failed save, and its file work done
// while the windows go on. The windows give the real boxes, tests scripted
// ones. Texts are UTF-8.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace tessaro {

// A save's wait for another copy of the game, told between the file work,
// which waits on a thread of its own, and the windows, which show it.
class LockWait {
public:
    // By the work: it waits for another copy of the game from now on, or
    // waits no longer.
    void setwaiting(bool waiting) { waiting_ = waiting; }
    bool waiting() const { return waiting_; }
    // By the windows: the player will wait no longer.
    void giveup() { givenup_ = true; }
    bool givenup() const { return givenup_; }

private:
    std::atomic<bool> waiting_{false};
    std::atomic<bool> givenup_{false};
};

// The file work of a save: it reads, waits for the folder's lock, writes,
// and throws what fails.
using SaveWork = std::function<void(LockWait& wait)>;

class SaveHost {
public:
    virtual ~SaveHost() = default;
    // The name box: modal, with the prompt, a text field preset to `preset`,
    // OK and Cancel; the typed text, or the empty text on Cancel.
    virtual std::string askname(std::string_view prompt, std::string_view title, std::string_view preset) = 0;
    // Tells the player in a modal box that the save failed, and why.
    virtual void tellfailed(std::string_view text, std::string_view title) = 0;
    // Runs `work` to its end, then throws here what it threw. Meanwhile the
    // windows go on painting and their clocks on running, but take no input,
    // so that nothing else of the game starts (another save above all); once
    // the work has waited a moment for another copy of the game, a modal box
    // with `waittext` says so, and the player closing it gives up the wait.
    virtual void runwork(const SaveWork& work, std::string_view waittext, std::string_view title) = 0;
};

} // namespace tessaro
