// Every record form, as it browses: the keys that move the record, pressed on each control the
// focus can reach, do what the navigation buttons do and no more. After Down every option,
// check box, list, number box and text box shows what it shows after the next-record button,
// and the focus is where it was; after Up, what it shows after the previous-record button.
#include "fixtures/company.h"
#include "fixtures/screens/widgets.h"
#include "listedViews.h"
#include "platform/screens/recordForm.h"
#include "platform/screens/ui.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// What the form's controls show and where the focus is.
QStringList shown(const QWidget* form) {
    QStringList out;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        QString state;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) state = b->isChecked() ? "on" : "off";
        else if (const auto* c = qobject_cast<const QComboBox*>(w)) state = c->currentText();
        else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) state = s->text();
        else if (const auto* l = qobject_cast<const QLineEdit*>(w)) state = l->text();
        else continue;
        out << QString::fromUtf8(w->metaObject()->className()) + " " + w->objectName() + ": " + state;
    }
    const QWidget* focus = QApplication::focusWidget();
    out << QStringLiteral("focus: ") + (focus ? focus->metaObject()->className() + QStringLiteral(" ") + focus->objectName() : "-");
    return out;
}

TEST(RecordFormKeys, OnEveryControlTheRecordKeysMoveOnlyTheRecord) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    int forms = 0;
    for (const formviews::View& view : listedViews()) {
        std::unique_ptr<QWidget> opened = view.open();
        auto* form = dynamic_cast<RecordFormBase*>(opened.get());
        if (!form || form->isEditing || form->isAdding) continue;
        ++forms;
        for (QWidget* control : fixtures::focusChain(form)) {
            control->setFocus(Qt::TabFocusReason);
            form->moveToFirst();
            QApplication::processEvents();
            form->nextButton->click();
            const QStringList afterNext = shown(form);
            form->previousButton->click();
            const QStringList afterPrevious = shown(form);
            const std::string where = view.name().toStdString() + ", " + control->metaObject()->className() + " " +
                                      control->objectName().toStdString();
            fixtures::pressKey(*form, Qt::Key_Down);
            EXPECT_EQ(shown(form), afterNext) << where << ", Down";
            fixtures::pressKey(*form, Qt::Key_Up);
            EXPECT_EQ(shown(form), afterPrevious) << where << ", Up";
        }
    }
    EXPECT_GE(forms, 8);  // the employee record, its three sub-records, the masters, ...
}

// While a record is added the keys that move the record are the box's own: what the user typed
// stays, and so does the adding.
TEST(RecordFormKeys, WhileAddingTheRecordKeysLeaveWhatWasTyped) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    int forms = 0;
    for (const formviews::View& view : listedViews()) {
        std::unique_ptr<QWidget> opened = view.open();
        auto* form = dynamic_cast<RecordFormBase*>(opened.get());
        if (!form || form->isEditing || form->isAdding || !form->addButton->isEnabled()) continue;
        form->addButton->click();
        QLineEdit* box = nullptr;
        for (QWidget* control : fixtures::focusChain(form))
            if ((box = qobject_cast<QLineEdit*>(control))) break;
        if (!box) continue;
        ++forms;
        // Straight into the box, past the check of the field that has the focus (an empty choice
        // the new record still needs).
        form->validator.moveFocusUnchecked(box);
        QApplication::processEvents();
        const std::string where = view.name().toStdString() + ", " + box->objectName().toStdString();
        ASSERT_EQ(QApplication::focusWidget(), box) << where;
        QTest::keyClicks(box, QStringLiteral("12"));
        const QString typed = box->text();
        const QString status = form->statusLabel->text();
        ASSERT_TRUE(typed.contains(QStringLiteral("12"))) << where << ": " << typed.toStdString();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
            fixtures::pressKey(*form, key);
            const std::string after = where + ", " + fixtures::keyNames({key}).toStdString();
            EXPECT_EQ(box->text(), typed) << after;
            EXPECT_TRUE(form->isAdding) << after;
            EXPECT_EQ(form->statusLabel->text(), status) << after;
            EXPECT_EQ(QApplication::focusWidget(), box) << after;
        }
        form->cancelButton->click();
    }
    EXPECT_GE(forms, 8);
}

}  // namespace
