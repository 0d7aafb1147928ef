// The real message and input boxes: their texts, icons and buttons, with a
// timer standing in for the player's hand.
#include "ui/qtdialogs.h"

#include "ui/look/classictext.h"
#include "ui/look/look.h"
#include "tests/support/pixels.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tessaro {
namespace {

// Runs `act` on the modal box once it is open.
void whenopen(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

TEST(QtDialogs, MessageBoxShowsItsTextIconAndOneButton)
{
    struct Case { BoxStyle style; QMessageBox::Icon icon; };
    for (const Case c : {Case{BoxStyle::Exclamation, QMessageBox::Warning}, Case{BoxStyle::Information, QMessageBox::Information}}) {
        QString text, title, oktext;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        whenopen([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            oktext = box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        });
        QtDialogs().message(" 您目前所選擇顯示的 智高手快榜 尚未開張!! \n\r 等您來列名榜上!!  ", "完成", c.style);
        // LF CR is one line break on the screen; every blank stays.
        EXPECT_EQ(text, QStringLiteral(" 您目前所選擇顯示的 智高手快榜 尚未開張!! \n 等您來列名榜上!!  "));
        EXPECT_EQ(oktext, QStringLiteral("確定"));
        EXPECT_EQ(title, QStringLiteral("完成"));
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, 1);
    }
}

TEST(QtDialogs, InputBoxGivesTheTypedTextOrNothingOnCancel)
{
    struct Case { const char* typed; bool ok; const char* result; };
    const Case cases[] = {{"許功蓋", true, "許功蓋"}, {nullptr, true, "Torvelin"}, {"Ann", false, ""}};
    for (const Case& c : cases) {
        QString preset, title, prompt, ok, cancel;
        whenopen([&](QWidget* widget) {
            auto* box = qobject_cast<QInputDialog*>(widget);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            prompt = box->labelText();
            ok = box->okButtonText();
            cancel = box->cancelButtonText();
            auto* field = box->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            preset = field->text();
            if (c.typed) field->setText(QString::fromUtf8(c.typed));
            auto* buttons = box->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        const std::string name = QtDialogs().input("您是第一位玩家\n\r請輸入您的姓名後按確定", "高分榜", "Torvelin");
        EXPECT_EQ(name, c.result);
        EXPECT_EQ(preset, QStringLiteral("Torvelin"));
        EXPECT_EQ(title, QStringLiteral("高分榜"));
        EXPECT_EQ(prompt, QStringLiteral("您是第一位玩家\n請輸入您的姓名後按確定"));
        EXPECT_EQ(ok, QStringLiteral("確定"));
        EXPECT_EQ(cancel, QStringLiteral("取消"));
    }
}

// Whether a button shows anything in colour (an icon): its face, bevel and
// caption are all greys.
bool showscolour(QAbstractButton* button)
{
    const QImage image = testing::picture(button);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::max({pixel.red(), pixel.green(), pixel.blue()}) - std::min({pixel.red(), pixel.green(), pixel.blue()}) > 40)
                return true;
        }
    return false;
}

// A label of the same size, text and layout in the Kai face alone, as the
// reference of what one face looks like.
template <class Label>
QImage inkaialone(const QLabel* shown)
{
    Label reference(shown->text());
    reference.setFont(kaifont(12));
    reference.setAlignment(shown->alignment());
    reference.setWordWrap(shown->wordWrap());
    reference.setContentsMargins(shown->contentsMargins());
    reference.setIndent(shown->indent());
    reference.setPalette(shown->palette());
    reference.resize(shown->size());
    return testing::picture(&reference);
}

TEST(QtDialogs, BoxesDrawTheirTextInOneFaceWithAShortMinusAndButtonsWithoutIcons)
{
    // A verdict with a negative score: "-250" stays its text, drawn as the
    // leaderboard draws it.
    const char* verdict = " 啊! 您要繼續加油喔! 花了 3 分 20 秒才完成了!! 您獲得:-250分";
    QImage shown, reference;
    QString text;
    bool okicon = true;
    whenopen([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        text = box->text();
        shown = testing::picture(label);
        reference = inkaialone<ClassicLabel>(label);
        okicon = !box->button(QMessageBox::Ok)->icon().isNull() || showscolour(box->button(QMessageBox::Ok));
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs().message(verdict, "完成", BoxStyle::Information);
    EXPECT_EQ(text.toStdString(), verdict);
    EXPECT_TRUE(shown == reference);
    EXPECT_FALSE(okicon);

    // The name box: its prompt in the Kai face alone, 確定 and 取消 plain.
    bool icons = true;
    whenopen([&](QWidget* widget) {
        auto* box = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(box, nullptr);
        const auto* prompt = box->findChild<QLabel*>();
        ASSERT_NE(prompt, nullptr);
        shown = testing::picture(const_cast<QLabel*>(prompt));
        reference = inkaialone<QLabel>(prompt);
        icons = false;
        for (QAbstractButton* button : box->findChild<QDialogButtonBox*>()->buttons())
            icons = icons || !button->icon().isNull() || showscolour(button);
        box->reject();
    });
    QtDialogs().input("恭喜您!\n\r您可以名列智高手快排行榜前10名\n\r請輸入您的姓名後按確定", "高分榜", "Torvelin");
    EXPECT_TRUE(shown == reference);
    EXPECT_FALSE(icons);
}

} // namespace
} // namespace tessaro
