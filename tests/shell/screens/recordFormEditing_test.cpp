// Every record form, through its editing cycle as the user goes it: after 更新 and after
// キャンセル the focus rests on the button that began the edit, where a further Space begins
// another edit and does not close the form; and the close box while a record is edited keeps
// the form open and says why, while Escape stays silent.
#include "fixtures/company.h"
#include "fixtures/screens/widgets.h"
#include "listedViews.h"
#include "platform/screens/recordForm.h"
#include "platform/screens/ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The record forms as they open, browsing, each on a sample company of its own (some views
// change the company: free masters titled and left empty, which the employee record then
// requires).
const std::vector<size_t>& recordFormViews() {
    static const std::vector<size_t> views = [] {
        std::vector<size_t> out;
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        for (size_t i = 0; i < listedViews().size(); ++i) {
            std::unique_ptr<QWidget> opened = listedViews()[i].open();
            const auto* form = dynamic_cast<RecordFormBase*>(opened.get());
            if (form && !form->isEditing && !form->isAdding) out.push_back(i);
        }
        return out;
    }();
    return views;
}

template <typename Visit>
int forEachRecordForm(Visit visit) {
    for (const size_t i : recordFormViews()) {
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        std::unique_ptr<QWidget> opened = listedViews()[i].open();
        SCOPED_TRACE(listedViews()[i].name().toStdString());
        visit(*static_cast<RecordFormBase*>(opened.get()), script);
    }
    return int(recordFormViews().size());
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Moves the focus into the first field of the record (not onto a button), as the user begins
// typing.
void enterTheRecord(RecordFormBase& form) {
    for (QWidget* control : fixtures::focusChain(&form)) {
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if (button && !button->isCheckable()) continue;
        control->setFocus(Qt::TabFocusReason);
        break;
    }
    QApplication::processEvents();
}

}  // namespace

TEST(RecordFormEditing, AfterUpdateAndCancelTheFocusRestsOnTheButtonThatBeganTheEdit) {
    const int forms = forEachRecordForm([](RecordFormBase& form, ui::ScriptedHandler& script) {
        if (form.editButton->isEnabled()) {
            // The current record stored as it is.
            form.editButton->click();
            enterTheRecord(form);
            form.updateButton->click();
            ASSERT_FALSE(form.isEditing) << script.texts().join(" / ").toStdString();
            EXPECT_EQ(QApplication::focusWidget(), form.editButton) << focusName().toStdString();
            fixtures::pressKey(form, Qt::Key_Space);
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.isEditing);
            enterTheRecord(form);
            form.cancelButton->click();
            EXPECT_EQ(QApplication::focusWidget(), form.editButton) << focusName().toStdString();
            fixtures::pressKey(form, Qt::Key_Space);
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.isEditing);
            form.cancelButton->click();
        }
        if (form.addButton->isEnabled()) {
            form.addButton->click();
            enterTheRecord(form);
            form.cancelButton->click();
            EXPECT_EQ(QApplication::focusWidget(), form.addButton) << focusName().toStdString();
            fixtures::pressKey(form, Qt::Key_Space);
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.isAdding);
            form.cancelButton->click();
        }
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(" / ").toStdString();
    });
    EXPECT_GE(forms, 8);  // the employee record, its three sub-records, the masters, ...
}

TEST(RecordFormEditing, TheCloseBoxWhileEditingSaysWhyAndKeepsTheFormOpen) {
    const int forms = forEachRecordForm([](RecordFormBase& form, ui::ScriptedHandler& script) {
        for (QPushButton* begin : {form.editButton, form.addButton}) {
            if (!begin->isEnabled()) continue;
            script.clear();
            begin->click();
            enterTheRecord(form);
            EXPECT_FALSE(form.close());
            EXPECT_EQ(script.texts(),
                      QStringList{"編集中のデータがあります。\n［更新］で保存するか［ｷｬﾝｾﾙ］で取り消してから閉じてください。"});
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.isEditing || form.isAdding);
            script.clear();
            fixtures::pressKey(form, Qt::Key_Escape);
            EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.isEditing || form.isAdding);
            form.cancelButton->click();
        }
        EXPECT_TRUE(form.close());
    });
    EXPECT_GE(forms, 8);
}
