// Every form in each of its views, from the keyboard. In each box the focus can reach on a form
// that moves the focus on with Enter, the rows a form makes as it loads included, Enter does what
// Tab does (the focus goes where Tab sends it, with the same checks and messages) and nothing
// more: it stores nothing, closes nothing and opens no other form. And every record form with a
// record to edit is edited from the keyboard: Enter on the focused 編集 begins the edit, Tab
// takes the focus through the record to 更新, and Enter there stores the record.
#include "company/companyState.h"
#include "fixtures/company.h"
#include "fixtures/screens/widgets.h"
#include "listedViews.h"
#include "platform/db.h"
#include "platform/screens/fields.h"
#include "platform/screens/recordForm.h"
#include "platform/screens/ui.h"
#include "personnel/personnelMode.h"
#include "personnel/screens/personnelSearchForm.h"
#include "platform/desktop.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The rows written through the company's connection since it was opened.
qint64 rowsWritten() {
    QSqlQuery q = sql::exec(company::connection(), QStringLiteral("SELECT total_changes()"));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// A box the Enter rule names: a line edit, a combo, a spin or a date box.
bool isBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

QString describe(const QWidget* w) {
    return w ? QString::fromUtf8(w->metaObject()->className()) + QStringLiteral(" ") + w->objectName() : QStringLiteral("-");
}

// Puts the focus in the box as the user moving to it does. Where the control the focus is in
// refuses to be left (a date box that may not stay empty, say), the box is entered as a popup
// closing enters it: the refusal is that control's, not the box's.
bool enterBox(QWidget* box) {
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != box) {
        box->setFocus(Qt::PopupFocusReason);
        QApplication::processEvents();
    }
    return QApplication::focusWidget() == box;
}

// What one key in a box did.
struct Outcome {
    QString focus;          // where the focus went
    QStringList messages;   // what the checks said
    QStringList formsShown;
    qint64 rowsWritten = 0;
    bool formOpen = true;
};

Outcome press(QWidget* window, QWidget* box, Qt::Key key, const ui::ScriptedHandler& script) {
    const size_t messagesBefore = script.messages().size();
    const qsizetype formsBefore = script.formsShown().size();
    const qint64 rowsBefore = rowsWritten();
    QTest::keyClick(box, key);
    QApplication::processEvents();
    Outcome o;
    o.focus = describe(QApplication::focusWidget());
    for (size_t i = messagesBefore; i < script.messages().size(); ++i) o.messages << script.messages()[i].text;
    o.formsShown = script.formsShown().mid(formsBefore);
    o.rowsWritten = rowsWritten() - rowsBefore;
    o.formOpen = window->isVisible();
    return o;
}

// A record form browsing a record: edited and stored from the keyboard.
void editAndStoreWithEnter(RecordFormBase& form, const ui::ScriptedHandler& script) {
    form.editButton->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    fixtures::pressKey(form, Qt::Key_Return);
    ASSERT_TRUE(form.isEditing) << "Enter on the focused 編集 does not begin the edit";
    ASSERT_TRUE(fixtures::tabTo(form, form.updateButton))
        << "Tab does not reach 更新: " << script.texts().join(" / ").toStdString();
    const qint64 before = rowsWritten();
    fixtures::pressKey(form, Qt::Key_Return);
    EXPECT_FALSE(form.isEditing) << "Enter on the focused 更新 does not end the edit";
    EXPECT_GT(rowsWritten(), before) << "Enter on the focused 更新 stores nothing";
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
}

class FormEnter : public ::testing::TestWithParam<int> {};

TEST_P(FormEnter, EnterMovesOnInEachBoxAsTabDoesAndOnTheFocusedUpdateButtonStores) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    const formviews::View view = listedViews()[size_t(GetParam())];
    std::unique_ptr<QWidget> form = view.open();
    ASSERT_NE(form, nullptr) << view.name().toStdString() << " does not open on the sample company";
    QWidget* window = form.get();
    if (auto* record = dynamic_cast<RecordFormBase*>(window);
        record && !record->isEditing && !record->isAdding && record->editButton->isEnabled()) {
        editAndStoreWithEnter(*record, script);
        return;
    }
    // The boxes of the form's own focus chain, each that the rule names (a read-only one too), on a
    // form with the rule: chosen by what they are, not by the rule under test, so that a box the
    // rule leaves out shows.
    const QList<QWidget*> chain = fixtures::focusChain(window);
    if (std::none_of(chain.begin(), chain.end(), fields::movesOnWithEnter)) return;  // a form without the rule
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : chain)
        if (isBox(w) || fields::movesOnWithEnter(w)) boxes << w;

    QStringList problems;
    int tried = 0;
    // Enter, then Tab and Enter again: the first leaving of a box may change what the form offers
    // next (a control it enables once), so Tab is weighed against an Enter after it.
    auto enterKey = [&](QWidget* box, const QString& where) {
        const Outcome o = press(window, box, Qt::Key_Return, script);
        if (!o.formOpen) problems << where + QStringLiteral("Enter closed the form");
        if (!o.formsShown.isEmpty()) problems << where + QStringLiteral("Enter opened ") + o.formsShown.join(", ");
        if (o.rowsWritten != 0) problems << where + QStringLiteral("Enter wrote %1 rows").arg(o.rowsWritten);
        return o;
    };
    for (const QPointer<QWidget>& box : boxes) {
        if (!window->isVisible()) break;
        // A box the form sends the focus on from (the next empty line first, say) is not entered.
        if (!box || !box->isVisible() || !box->isEnabled() || !enterBox(box)) continue;
        const QString where = describe(box) + QStringLiteral(": ");
        enterKey(box, where);
        if (!window->isVisible()) break;
        if (!box || !enterBox(box)) continue;
        const Outcome tab = press(window, box, Qt::Key_Tab, script);
        if (!box || !enterBox(box)) continue;
        const Outcome again = enterKey(box, where);
        if (again.focus != tab.focus)
            problems << where + QStringLiteral("Enter moved the focus to ") + again.focus + QStringLiteral(", Tab to ") + tab.focus;
        if (again.messages != tab.messages)
            problems << where + QStringLiteral("Enter said [") + again.messages.join(" / ") + QStringLiteral("], Tab [") +
                            tab.messages.join(" / ") + QStringLiteral("]");
        ++tried;
    }
    EXPECT_GT(tried, 0) << view.name().toStdString();
    EXPECT_TRUE(problems.isEmpty()) << view.name().toStdString() << ":\n" << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, FormEnter, ::testing::Range(0, int(listedViews().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return listedViewTestName(info); });

// A dialog opened over a form with the rule keeps its own Enter: in 検索条件 → Excel, Enter in the
// file-name box of 「保存先の指定」 saves the workbook under the name typed, as its 保存 does.
TEST(FormEnterOverAForm, EnterInTheSaveDialogsFileNameSavesTheWorkbook) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    QStringList opened;
    desktop::setOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("employees.xlsx"));  // typed below, in ASCII
    PersonnelSearchForm form(personnel::PersonnelMode::EmployeesToExcel);
    fixtures::showActive(form);
    form.search();
    ASSERT_TRUE(fields::movesOnWithEnter(form.findChild<QLineEdit*>()));
    QString focusAfterEnter;
    bool closedByEnter = false;
    script.onNextForm([&](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr) << d.metaObject()->className();
        name->setFocus(Qt::TabFocusReason);
        name->clear();
        QTest::keyClicks(name, target);  // typed, as the user names the file
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        closedByEnter = !d.isVisible();
        focusAfterEnter = describe(QApplication::focusWidget());
    });
    form.allListedButton->click();
    EXPECT_EQ(script.formsShown(), QStringList{QStringLiteral("QFileDialog")});
    EXPECT_TRUE(closedByEnter) << "the focus went to " << focusAfterEnter.toStdString();
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(opened, QStringList{target});
    desktop::setOpener(nullptr);
}

}  // namespace
