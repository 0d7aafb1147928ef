// The real message, input and wait boxes, over the window the player is
// using, and a save's file work on a thread of its own while the windows go on.
#include "ui/qtdialogs.h"

#include "runtime/text.h"

#include "ui/access/textfield.h"
#include "ui/access/unheard.h"
#include "ui/look/classictext.h"
#include "ui/look/look.h"
#include "ui/look/screenfit.h"
#include "ui/qtext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace tessaro {

namespace {

// The buttons speak the game's language: the prompts ask for 確定.
const QString oktext = QStringLiteral("確定");
const QString canceltext = QStringLiteral("取消");

// A hold-up this short passes without a box: the usual one, another copy
// of the game writing its table, takes a few milliseconds.
constexpr std::chrono::milliseconds glance{200};
// How often the windows look at how a save's work is doing.
constexpr std::chrono::milliseconds workpoll{5};

// The game breaks its lines with LF and then CR, one break as the player
// sees it; Qt would draw the CR as a blank at the start of the next line.
QString shown(std::string_view utf8)
{
    QString text = qtext(utf8);
    text.replace(qtext(boxbreak), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A box comes up over the middle of the window that opened it, or of the
// screen when none did, and whole inside that screen's free area.
void placebox(QWidget& box, ScreenFit& fit)
{
    const QWidget* parent = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
    QScreen* screen = parent != nullptr ? parent->screen() : box.screen();
    if (screen == nullptr) return;
    const QPoint middle = parent != nullptr ? parent->geometry().center() : freearea(*screen).center();
    fit.place(middle - QPoint(box.width() / 2, box.height() / 2), screen);
}

// Every box of the game is one of these, whatever Qt box it is built on
// (GameBox<QDialog> box(opener())): it comes up over the window that opened
// it, whole inside its screen's free area, shrunk as a whole where it must.
template <class Box>
class GameBox : public Box {
public:
    template <class... Args>
    explicit GameBox(Args&&... args)
        : Box(std::forward<Args>(args)...), fit_(new ScreenFit(this, [this](double scale) { layoutat(scale); }, false))
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Qt sizes a box as it shows it; only then is its size known.
        Box::showEvent(event);
        sized();
        placebox(*this, *fit_);
    }

    // The box's font, and its size, at a scale.
    virtual void layoutat(double scale)
    {
        this->setFont(boxfont(scale));
        this->adjustSize();
    }
    // Qt has sized the box for showing it.
    virtual void sized() {}

private:
    ScreenFit* fit_;
};

// The message box: its text drawn as the game's labels draw it, broken into
// lines only at its blanks.
class MessageBox : public GameBox<QMessageBox> {
public:
    MessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
        : GameBox(icon, title, text, QMessageBox::Ok, parent), label_(messagelabel(*this))
    {
        // A negative score's "-" is drawn short, as on the leaderboard.
        if (label_ != nullptr) drawasclassic(label_);
    }

protected:
    void layoutat(double scale) override
    {
        setFont(boxfont(scale));
        if (label_ != nullptr) label_->setMinimumHeight(0);
        relayout();
        fittext();
    }

    // Qt's size is for breaks anywhere in the Chinese text.
    void sized() override { fittext(); }

private:
    // The label tall enough for its lines broken at blanks only.
    void fittext()
    {
        if (label_ == nullptr) return;
        const int needed = classictextheight(label_->font(), label_->contentsRect().width(), label_->wordWrap(),
                                             label_->text()) +
                           label_->contentsMargins().top() + label_->contentsMargins().bottom();
        if (needed <= label_->height()) return;
        label_->setMinimumHeight(needed);
        relayout();
    }

    // The box measures itself again at once, before it is on the screen.
    // Qt offers no call for it: a message box sizes itself when its text or
    // buttons change, when it shows, and on a layout request, which it is
    // sent here (the test of a box on a small desktop fails where a Qt no
    // longer answers it). Invalidating its layout is no way round: the
    // request that posts is dropped as the box sizes itself, and the
    // layout posts none again until it has been laid out anew.
    void relayout()
    {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    }

    QLabel* label_;
};

// The name box, heard once as it opens: its title, its prompt and the
// offered name. The offered name is written and selected while the box is
// still hidden, and a screen reader told of that would read the name out
// before the box's title, and again with its field.
class NameBox : public GameBox<QInputDialog> {
public:
    using GameBox::GameBox;

    // The field that holds the name, once the box has been given its text.
    QLineEdit* field() const { return findChild<QLineEdit*>(); }

    void setVisible(bool visible) override
    {
        QLineEdit* name = field();
        if (!visible || name == nullptr) {
            GameBox::setVisible(visible);
            return;
        }
        // The field is first heard of as the focus lands on it.
        const Unheard unheard({name});
        GameBox::setVisible(visible);
    }
};

// A save's file work on a thread of its own. What it throws is kept for the
// windows' thread: no exception may pass through Qt's event loop.
class WorkThread {
public:
    explicit WorkThread(const SaveWork& work)
        : worker_([this, &work] {
              try {
                  work(wait_);
              } catch (...) {
                  failure_ = std::current_exception();
              }
              done_ = true;
          })
    {
    }
    // However the windows' thread leaves, the work ends first: no replace
    // of a table is cut short, and nothing runs on into what goes away.
    ~WorkThread()
    {
        if (worker_.joinable()) worker_.join();
    }
    WorkThread(const WorkThread&) = delete;
    WorkThread& operator=(const WorkThread&) = delete;

    LockWait& wait() { return wait_; }
    bool done() const { return done_; }
    // Waits for the work's end, and throws what it threw.
    void finish()
    {
        worker_.join();
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    LockWait wait_;
    std::atomic<bool> done_{false};
    std::exception_ptr failure_;
    std::thread worker_;  // last: it starts once the rest is there
};

// How long the work has waited for another copy of the game, as the windows
// have seen it.
class WaitGlance {
public:
    explicit WaitGlance(const LockWait& wait) : wait_(wait) {}
    // Whether the wait has lasted long enough for a box to say so; never
    // once the player has given it up.
    bool due()
    {
        if (!wait_.waiting() || wait_.givenup()) {
            since_.reset();
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!since_) since_ = now;
        return now - *since_ >= glance;
    }

private:
    const LockWait& wait_;
    std::optional<std::chrono::steady_clock::time_point> since_;
};

// Whether the event is the player's doing: a click, a key, a shortcut, a
// window's close box.
bool playerinput(const QEvent& event)
{
    // The shortcut map sends its own events for a key the player pressed.
    if (event.type() == QEvent::Shortcut || event.type() == QEvent::ShortcutOverride) return true;
    if (!event.spontaneous()) return false;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close: return true;
    default: return false;
    }
}

// Drops the player's input to every window while it lives, as a modal box
// does for the windows behind it: a click or key meanwhile does nothing,
// then or later.
class InputHold final : public QObject {
public:
    InputHold() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!playerinput(*event)) return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }
};

// Runs every window's events but the player's input, until `over` says so;
// whether it does (not when the program is ending, and its event loops no
// longer run).
bool runwithoutinput(const std::function<bool()>& over)
{
    const InputHold hold;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(workpoll);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (over()) loop.quit();
    });
    poll.start();
    if (!over()) loop.exec();
    return over();
}

} // namespace

QLabel* messagelabel(const QMessageBox& box)
{
    // Qt shows the text in a label of its own, which it does not hand out:
    // the one among the box's labels that shows the box's text.
    for (QLabel* label : box.findChildren<QLabel*>())
        if (!box.text().isEmpty() && label->text() == box.text()) return label;
    return nullptr;
}

QWidget* QtDialogs::opener()
{
    // Right after a box closes no window is active yet: the name box that
    // follows the verdict comes up over the same board.
    if (QWidget* active = QApplication::activeWindow()) opener_ = active;
    return opener_;
}

void QtDialogs::message(std::string_view text, std::string_view title, BoxStyle style)
{
    MessageBox box(style == BoxStyle::Exclamation ? QMessageBox::Warning : QMessageBox::Information, qtext(title),
                   shown(text), opener());
    box.setWindowIcon(windowicon());
    box.setFont(boxfont());
    box.button(QMessageBox::Ok)->setText(oktext);
    box.exec();
}

std::string QtDialogs::input(std::string_view prompt, std::string_view title, std::string_view preset)
{
    NameBox box(opener());
    box.setWindowIcon(windowicon());
    box.setFont(boxfont());
    box.setWindowTitle(qtext(title));
    box.setLabelText(shown(prompt));
    box.setOkButtonText(oktext);
    box.setCancelButtonText(canceltext);
    box.setInputMode(QInputDialog::TextInput);
    if (QLineEdit* name = box.field()) readwhole(name);
    {
        const Unheard unheard({box.field()});
        box.setTextValue(qtext(preset));
    }
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

std::string QtDialogs::askname(std::string_view prompt, std::string_view title, std::string_view preset)
{
    return input(prompt, title, preset);
}

void QtDialogs::tellfailed(std::string_view text, std::string_view title)
{
    message(text, title, BoxStyle::Exclamation);
}

void QtDialogs::runwork(const SaveWork& work, std::string_view waittext, std::string_view title)
{
    WorkThread thread(work);
    WaitGlance seen(thread.wait());
    while (!thread.done()) {
        if (seen.due()) {
            showwait(thread.wait(), waittext, title);
        } else if (!runwithoutinput([&] { return thread.done() || seen.due(); })) {
            // The program is ending and its events no longer run: the work
            // is waited for as it is, and the windows go once it is over.
            break;
        }
    }
    thread.finish();
}

void QtDialogs::showwait(LockWait& wait, std::string_view text, std::string_view title)
{
    // Modal, so that nothing else of the game starts meanwhile (another save
    // above all), while every window goes on painting.
    GameBox<QDialog> box(opener());
    box.setWindowIcon(windowicon());
    box.setFont(boxfont());
    box.setWindowTitle(qtext(title));
    box.setModal(true);
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(shown(text), &box);
    label->setObjectName(QStringLiteral("waittext"));
    layout->addWidget(label);

    QTimer poll;
    poll.setInterval(workpoll);
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (!wait.waiting()) box.accept();
    });
    poll.start();
    // Escape and the close box reject it: the player waits no longer.
    if (box.exec() != QDialog::Accepted) wait.giveup();
}

} // namespace tessaro
