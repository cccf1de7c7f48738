#include "platform/screens/fields.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A form with two checked boxes, an update button that causes validation and a help button
// that does not.
struct Form {
    QDialog dialog;
    QLineEdit* a = new QLineEdit(&dialog);
    QLineEdit* b = new QLineEdit(&dialog);
    QPushButton* update = new QPushButton(QStringLiteral("更新"), &dialog);
    QPushButton* help = new QPushButton(QStringLiteral("?"), &dialog);
    fields::Validator validator{&dialog};
    int checksOfA = 0;
    int updates = 0;
    int helps = 0;

    Form() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(update),
                           static_cast<QWidget*>(help)})
            layout->addWidget(w);
        validator.add(a, [this] {
            ++checksOfA;
            if (a->text() == QLatin1String("bad")) {
                ui::message(QStringLiteral("不正な値です。"), QStringLiteral("入力エラー"), ui::Icon::Critical);
                return false;
            }
            return true;
        });
        fields::Validator::noValidation(help);
        validator.onClick(update, [this] { ++updates; });
        QObject::connect(help, &QPushButton::clicked, [this] { ++helps; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        a->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(Validator, RefusalKeepsTheFocusInTheField) {
    ui::ScriptedHandler script;
    Form f;
    ASSERT_EQ(QApplication::focusWidget(), f.a);
    f.a->setText(QStringLiteral("bad"));
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, QStringLiteral("不正な値です。"));

    f.a->setText(QStringLiteral("good"));
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    EXPECT_EQ(script.messages().size(), 1u);
}

TEST(Validator, TakingTheFocusBackDoesNotCheckTheFieldItHadMovedTo) {
    ui::ScriptedHandler script;
    Form f;
    int checksOfB = 0;
    // The second field refuses an empty value.
    f.validator.add(f.b, [&] {
        ++checksOfB;
        return !f.b->text().isEmpty();
    });
    f.a->setText(QStringLiteral("bad"));
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(checksOfB, 0);
}

TEST(Validator, ButtonsCheckAtTheClickAndHelpNever) {
    ui::ScriptedHandler script;
    Form f;
    f.a->setText(QStringLiteral("bad"));
    // The help button runs without a check, even with a bad value in the field.
    QTest::mouseClick(f.help, Qt::LeftButton);
    EXPECT_EQ(f.helps, 1);
    EXPECT_TRUE(script.messages().empty());
    // The update button checks the field first and does nothing after the refusal.
    QTest::mouseClick(f.update, Qt::LeftButton);
    EXPECT_EQ(f.updates, 0);
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    // With a good value the click goes through, checked once.
    f.a->setText(QStringLiteral("ok"));
    const int before = f.checksOfA;
    QTest::mouseClick(f.update, Qt::LeftButton);
    EXPECT_EQ(f.updates, 1);
    EXPECT_EQ(f.checksOfA, before + 1);
    EXPECT_EQ(script.messages().size(), 1u);
}

TEST(Validator, ACheckThatMovesTheFocusDoesNotRunAgain) {
    ui::ScriptedHandler script;
    Form f;
    int runs = 0;
    fields::Validator v(&f.dialog);
    QLineEdit c(&f.dialog);
    c.show();
    v.add(&c, [&] {
        ++runs;
        f.b->setFocus();  // as a message box taking the focus would
        return false;
    });
    c.setFocus();
    QApplication::processEvents();
    QTest::keyClick(&c, Qt::Key_Tab);
    EXPECT_EQ(runs, 1);
}

TEST(Fields, EnterMovesOnAndDigitsOnlyRefusesPastes) {
    ui::ScriptedHandler script;
    Form f;
    fields::enterMovesOn(&f.dialog);
    f.a->setText(QStringLiteral("x"));
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.b);

    fields::digitsOnly(f.b, 6);
    f.b->clear();
    QTest::keyClicks(f.b, QStringLiteral("12a3"));
    EXPECT_EQ(f.b->text(), QStringLiteral("123"));
    QGuiApplication::clipboard()->setText(QStringLiteral("45x"));
    f.b->paste();
    EXPECT_EQ(f.b->text(), QStringLiteral("123"));
    QGuiApplication::clipboard()->setText(QStringLiteral("456789"));
    f.b->paste();
    EXPECT_EQ(f.b->text(), QStringLiteral("123456"));  // cut at six characters
    f.b->setText(QStringLiteral("-1"));
    EXPECT_EQ(f.b->text(), QStringLiteral("-1"));  // setText is the program's, not the user's
    f.b->clear();
    QTest::keyClicks(f.b, QStringLiteral("-5"));
    EXPECT_EQ(f.b->text(), QStringLiteral("5"));
    fields::digitsOnly(f.a, 3, true);
    f.a->clear();
    QTest::keyClicks(f.a, QStringLiteral("-5-"));
    EXPECT_EQ(f.a->text(), QStringLiteral("-5"));
}

TEST(Fields, SelectAllOnFocus) {
    ui::ScriptedHandler script;
    Form f;
    fields::selectAllOnFocus(f.b);
    f.b->setText(QStringLiteral("山田太郎"));
    f.b->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.b->selectedText(), QStringLiteral("山田太郎"));
}

TEST(Validator, OpeningAPopupIsNotLeavingTheField) {
    ui::ScriptedHandler script;
    // A right-click menu over a field holding a refused value.
    Form f;
    f.a->setText(QStringLiteral("bad"));
    QMenu menu(f.a);
    menu.addAction(QStringLiteral("コピー"));
    menu.popup(f.a->mapToGlobal(QPoint(5, 5)));
    QApplication::processEvents();
    ASSERT_TRUE(menu.isVisible());
    menu.close();
    QApplication::processEvents();
    EXPECT_EQ(f.checksOfA, 0);

    // A combo box that is itself the field: opening its list checks nothing.
    QComboBox* combo = new QComboBox(&f.dialog);
    combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
    f.dialog.layout()->addWidget(combo);
    int checksOfCombo = 0;
    f.validator.add(combo, [&] {
        ++checksOfCombo;
        return true;
    });
    f.a->setText(QStringLiteral("ok"));
    combo->setFocus();
    QApplication::processEvents();
    const int checksBefore = f.checksOfA;
    combo->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(checksOfCombo, 0);
    EXPECT_EQ(f.checksOfA, checksBefore);
    EXPECT_TRUE(script.messages().empty());
}

// A cancel that puts the form back hides or disables the fields; Qt then moves the focus from
// field to field by itself, and none of them is checked.
TEST(Validator, CancelThatHidesOrDisablesTheFieldsChecksNothing) {
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hide" : "disable");
        ui::ScriptedHandler script;
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* cancel = new QPushButton(QStringLiteral("キャンセル(&C)"), &dialog);
        layout->addWidget(cancel);
        fields::Validator validator(&dialog);
        fields::Validator::noValidation(cancel);
        int checks = 0;
        std::vector<QLineEdit*> boxes;
        for (int i = 0; i < 3; ++i) {
            auto* box = new QLineEdit(&dialog);
            layout->addWidget(box);
            validator.add(box, [&checks, box] {
                ++checks;
                if (!box->text().isEmpty()) return true;
                ui::message(QStringLiteral("未入力は許されません。"), QStringLiteral("入力エラー"), ui::Icon::Critical);
                return false;
            });
            boxes.push_back(box);
        }
        // Where the focus ends once the boxes are gone.
        auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), &dialog);
        layout->addWidget(close);
        fields::Validator::noValidation(close);
        QObject::connect(cancel, &QPushButton::clicked, [&] {
            cancel->hide();
            for (QLineEdit* box : boxes) hide ? box->hide() : box->setEnabled(false);
        });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // The focus on the cancel button itself (hiding it passes the focus to the first box),
        // then clicked with the mouse from a box.
        cancel->setFocus();
        QApplication::processEvents();
        cancel->click();
        EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
        for (QLineEdit* box : boxes) box->setVisible(true), box->setEnabled(true);
        cancel->setVisible(true);
        boxes[1]->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
        EXPECT_EQ(checks, 0);
    }
}
