// The real message, input and wait boxes, over the active window.
#include "ui/qtdialogs.h"

#include "ui/look/classictext.h"
#include "ui/look/look.h"
#include "ui/qtext.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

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
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

void QtDialogs::message(std::string_view text, std::string_view title, BoxStyle style)
{
    QMessageBox box(style == BoxStyle::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
                    qtext(title), shown(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowIcon(windowicon());
    box.setFont(boxfont());
    box.button(QMessageBox::Ok)->setText(oktext);
    // A negative score's "-" is drawn short, as on the leaderboard.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) drawasclassic(label);
    box.exec();
}

std::string QtDialogs::input(std::string_view prompt, std::string_view title, std::string_view preset)
{
    QInputDialog box(QApplication::activeWindow());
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
    QDialog box(QApplication::activeWindow());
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
