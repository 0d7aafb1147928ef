// The real message and input boxes, over the active window.
#include "runtime/qt/qtdialogs.h"

#include "runtime/qt/look.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace tessaro {

namespace {

// Shows modal Qt boxes and returns once the player has closed them. Both methods take UTF-8 text,
// convert it through qtext by explicit length, so no terminating null is needed, and block in
// exec() while Qt goes on handling events.
QString qtext(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace

void QtDialogs::message(std::string_view text, std::string_view title, BoxStyle style)
{
    QMessageBox box(style == BoxStyle::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
                    qtext(title), qtext(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowIcon(windowicon());
    box.exec();
}

std::string QtDialogs::input(std::string_view prompt, std::string_view title, std::string_view preset)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowIcon(windowicon());
    box.setWindowTitle(qtext(title));
    box.setLabelText(qtext(prompt));
    box.setTextValue(qtext(preset));
    box.setInputMode(QInputDialog::TextInput);
    // Cancelling gives an empty string, just as accepting an empty field does, so a caller cannot
    // tell the two apart.
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

} // namespace tessaro
