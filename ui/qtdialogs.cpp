// The real message and input boxes, over the active window.
#include "ui/qtdialogs.h"

#include "ui/look/classictext.h"
#include "ui/look/look.h"
#include "ui/qtext.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tessaro {

namespace {

// The buttons speak the game's language: the prompts ask for 確定.
const QString oktext = QStringLiteral("確定");
const QString canceltext = QStringLiteral("取消");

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

} // namespace tessaro
