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

}  // namespace
