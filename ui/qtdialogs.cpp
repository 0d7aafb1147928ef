// The real message, input and wait boxes, over the window the player is using.
#include "ui/qtdialogs.h"

#include "runtime/text.h"

#include "ui/look/classictext.h"
#include "ui/look/look.h"
#include "ui/look/screenfit.h"
#include "ui/qtext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tessaro {

namespace {

// The buttons speak the game's language: the prompts ask for 確定.
const QString oktext = QStringLiteral("確定");
const QString canceltext = QStringLiteral("取消");

// A hold-up this short passes without a box: the usual one, another copy
// of the game writing its table, takes a few milliseconds.
constexpr std::chrono::milliseconds glance{200};
// How often a wait box asks again.
constexpr std::chrono::milliseconds waitpoll{20};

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
        : GameBox(icon, title, text, QMessageBox::Ok, parent),
          label_(findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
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
    void relayout()
    {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    }

    QLabel* label_;
};

} // namespace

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
    GameBox<QInputDialog> box(opener());
    box.setWindowIcon(windowicon());
    box.setFont(boxfont());
    box.setWindowTitle(qtext(title));
    box.setLabelText(shown(prompt));
    box.setOkButtonText(oktext);
    box.setCancelButtonText(canceltext);
    box.setTextValue(qtext(preset));
    box.setInputMode(QInputDialog::TextInput);
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

bool QtDialogs::wait(std::string_view text, std::string_view title, const std::function<bool()>& ready,
                     std::chrono::milliseconds patience)
{
    const auto giveup = std::chrono::steady_clock::now() + patience;
    if (Dialogs::wait(text, title, ready, std::min(patience, glance))) return true;

    // Modal, so that nothing else of the game starts meanwhile (another save
    // above all), while every window goes on painting and answering.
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
    poll.setInterval(waitpoll);
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (ready()) box.accept();
        else if (std::chrono::steady_clock::now() >= giveup) box.reject();
    });
    poll.start();
    return box.exec() == QDialog::Accepted;
}

} // namespace tessaro
