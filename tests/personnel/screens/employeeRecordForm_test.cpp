// The employee record form: browsing with buttons, keys and the grid, the three opening modes,
// the field rules of the editing cycle, storing, a changed code, deleting, the input switches,
// the captured reading and the sub-table buttons.
#include "personnel/screens/employeeRecordForm.h"

#include "company/companyState.h"
#include "company/schema.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "fixtures/personnelData.h"
#include "personnel/inputSwitches.h"
#include "platform/screens/codeCombo.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/screens/readingCapture.h"
#include "platform/screens/ui.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodQueryEvent>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using Form = EmployeeRecordForm;  // for its enums: Form::Name, Form::Education, Form::Sex, ...
using personnel::RecordSource;

namespace {

// The code as the form shows it, padded to six digits once it has been checked or loaded.
QString code(const EmployeeRecordForm& f) { return f.textBoxes[Form::Code]->text(); }

// Reads one column straight from the table, past the form. The column name becomes part of the
// statement and is therefore quoted by sql::ident; the code is bound as a parameter.
QVariant stored(const QSqlDatabase& db, const QString& code, const QString& column) {
    return sql::scalar(db, QStringLiteral("SELECT ") + sql::ident(column) + QStringLiteral(" FROM 履歴書テーブル WHERE 社員Code = ?"),
                       {code});
}

// A company with four employees in service and one retired.
struct Staff {
    fixtures::TempCompany company;
    Staff() { fixtures::addStaff(company.db()); }
    QSqlDatabase db() const { return company.db(); }
};

// Every field of a new employee filled with a valid value, the texts at their limits.
void fillValid(EmployeeRecordForm& f) {
    // Free in the Staff fixture and typed short on purpose: it is to be stored as 000012.
    f.textBoxes[Form::Code]->setText(QStringLiteral("12"));
    // Lengths are counted in bytes, two for a full-width character: ten characters make 20.
    f.textBoxes[Form::Name]->setText(QStringLiteral("山田一二三四五六七八"));        // 20 bytes
    // Half-width kana count one byte each, and the voiced sound mark is a character of its own:
    // twenty characters make 20.
    f.textBoxes[Form::Reading]->setText(QStringLiteral("ﾔﾏﾀﾞﾋﾌﾐﾖｲﾑﾅﾔﾊﾁｱｲｳｴｵｶ"));  // 20 bytes
    f.textBoxes[Form::BirthDate]->setText(QStringLiteral("1990/4/1"));
    f.textBoxes[Form::JoinDate]->setText(QStringLiteral("2013/4/1"));
    f.textBoxes[Form::Postcode]->setText(QStringLiteral("123-4567"));
    f.textBoxes[Form::Address1]->setText(QStringLiteral("東京都千代田区丸の内一丁目二番三号四〇五"));  // 40 bytes
    f.textBoxes[Form::Address2]->clear();
    f.textBoxes[Form::Tel]->setText(QStringLiteral("03-1234-56789"));  // 13 bytes
    f.textBoxes[Form::Fax]->clear();
    // The free items are left out. A test that gives free item 1 a title makes it required and has
    // to choose its entry itself.
    for (auto choice : {Form::Education, Form::Birthplace, Form::Housing, Form::Hiring})
        f.choiceBoxes[choice]->setCode(QStringLiteral("1"));
    f.optionGroups[Form::Sex].buttonOfCode(2)->setChecked(true);
    // The third option group, 世帯主区分, is not set here and keeps the button that adding a record has
    // checked.
    f.optionGroups[Form::Marital].buttonOfCode(3)->setChecked(true);
}

}  // namespace

TEST(EmployeeRecordForm, BrowsesWithButtonsKeysAndTheGrid) {
    Staff staff;
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("履歴書"));
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 1"));
    EXPECT_EQ(code(f), QStringLiteral("000001"));
    f.nextButton->click();
    f.nextButton->click();
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(code(f), QStringLiteral("000003"));
    // Four records are in service, so End leads to position 4. Position and code part here: record
    // 4 is 000010.
    fixtures::pressKey(f, Qt::Key_End);
    EXPECT_EQ(code(f), QStringLiteral("000010"));  // numeric order; the retired 000005 is not shown
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 4"));
    fixtures::pressKey(f, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 1"));
    fixtures::pressKey(f, Qt::Key_PageDown);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 2"));

    // The record shown: dates as typed, the lists' names, the option groups and the figures.
    EXPECT_EQ(f.textBoxes[Form::Name]->text(), QStringLiteral("鈴木花子"));
    EXPECT_EQ(f.textBoxes[Form::BirthDate]->text(), QStringLiteral("1985/12/24"));
    EXPECT_EQ(f.choiceBoxes[Form::Education]->currentText(), QStringLiteral("高卒"));
    EXPECT_TRUE(f.optionGroups[Form::Sex].buttonOfCode(3)->isChecked());  // 女
    // Reckoned against the current date, as the form does, so that the expectation holds on
    // whatever day the test runs.
    EXPECT_EQ(f.ageLabel->text(), dates::yearsText(QDate(1985, 12, 24), QDate::currentDate()));
    EXPECT_EQ(f.serviceYearsLabel->text(), dates::yearsText(QDate(2008, 4, 1), QDate::currentDate()));
    // While browsing, the fields only show the record; they open with 追加 or 修正.
    EXPECT_TRUE(f.optionGroups[Form::Sex].buttonOfCode(2)->isEnabled() == false &&
                f.textBoxes[Form::Name]->isEnabled() == false);

    // Choosing a row of the grid makes it the current record.
    const QModelIndex third = f.employeeGrid->model()->index(2, 1);
    // A Qt item view receives its mouse events through the viewport, so the click goes there, at
    // the centre of the cell in the third row.
    QTest::mouseClick(f.employeeGrid->viewport(), Qt::LeftButton, {}, f.employeeGrid->visualRect(third).center());
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(code(f), QStringLiteral("000003"));
    EXPECT_TRUE(f.optionGroups[Form::Sex].buttonOfCode(2)->isChecked());  // 男
    // The model holds more columns than the grid shows: column 2 is visible, column 3 is not.
    EXPECT_FALSE(f.employeeGrid->isColumnHidden(2));
    EXPECT_TRUE(f.employeeGrid->isColumnHidden(3));
}

// While browsing, with the focus on the kana-form buttons (it starts on 追加; the user takes it
// there with Tab or a click): the keys that move the record move only the record, and the kana
// form stays as the user chose it.
TEST(EmployeeRecordForm, TheRecordKeysLeaveTheKanaFormAsItIs) {
    Staff staff;
    // The kana form is state shared beyond one form, so it is set here and not left to what an
    // earlier test chose. Mode 8 is half-width katakana; it must be set before the form is made,
    // which then shows that button checked.
    reading::setReadingMode(8);
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    EXPECT_EQ(QApplication::focusWidget(), f.addButton);
    // In Qt the arrow keys move the choice within a group of exclusive buttons. With the focus
    // here, Down would change the kana form if the record form did not take the key first.
    f.readingForms.halfWidthKatakana->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), f.readingForms.halfWidthKatakana);
    struct Step {
        Qt::Key key;
        QString record;
    };
    // Each step starts from the record the last one reached: 1, then 2, 3, 2, 3, 4 and back to 1.
    const Step steps[] = {{Qt::Key_Down, "Record: 2"}, {Qt::Key_Down, "Record: 3"}, {Qt::Key_Up, "Record: 2"},
                          {Qt::Key_PageDown, "Record: 3"}, {Qt::Key_End, "Record: 4"}, {Qt::Key_Home, "Record: 1"}};
    for (const Step& step : steps) {
        fixtures::pressKey(f, step.key);
        const std::string after = "after " + fixtures::keyNames({step.key}).toStdString();
        EXPECT_EQ(f.statusLabel->text(), step.record) << after;
        EXPECT_EQ(QApplication::focusWidget(), f.readingForms.halfWidthKatakana) << after;
        EXPECT_TRUE(f.readingForms.halfWidthKatakana->isChecked()) << after;
        EXPECT_EQ(reading::readingMode(), 8) << after;
    }
}

TEST(EmployeeRecordForm, TheThreeOpeningModes) {
    Staff staff;
    // Reads the codes from the record set of the form, in its order; the form need not be shown
    // for that.
    auto codes = [](EmployeeRecordForm& f) {
        QStringList out;
        for (int i = 0; i < f.records.recordCount(); ++i) out << f.records.value(i, QStringLiteral("社員Code")).toString();
        return out;
    };
    // Out of code order and with the retired 000005 among them, so that the expected lists below
    // show both the sorting and the filter.
    sql::exec(staff.db(), QStringLiteral("INSERT INTO 社員絞込 (社員Code) VALUES ('000010'), ('000005'), ('000002')"));
    {
        // Every employee in service, whatever the last search listed.
        EmployeeRecordForm f(RecordSource::AllInService);
        // The selection is ignored in this mode: 000001 and 000003 are there although the search
        // did not list them.
        EXPECT_EQ(codes(f), (QStringList{"000001", "000002", "000003", "000010"}));
        EXPECT_TRUE(f.addButton->isEnabled());
    }
    // Every employee of the last search, in code order, without the retired one.
    {
        EmployeeRecordForm f(RecordSource::AllListed);
        EXPECT_EQ(f.source(), personnel::RecordSource::AllListed);
        EXPECT_EQ(codes(f), (QStringList{"000002", "000010"}));
        // New employees can be added only in the form on all in service; the two other modes offer
        // editing but no adding.
        EXPECT_FALSE(f.addButton->isEnabled());
        EXPECT_TRUE(f.editButton->isEnabled());
    }
    // The one chosen employee, retired or not.
    {
        EmployeeRecordForm f(RecordSource::OneEmployee, QStringLiteral("000005"));
        EXPECT_EQ(codes(f), QStringList{"000005"});
        EXPECT_FALSE(f.addButton->isEnabled());
    }
    // A code of nobody: an empty form that offers nothing.
    {
        // Makes sure that a form without a current record can still be built: no age is reckoned,
        // no option is checked, and the buttons that need a record are off.
        EmployeeRecordForm f(RecordSource::OneEmployee, QStringLiteral("000099"));
        EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 0"));
        EXPECT_EQ(f.ageLabel->text(), QString());
        for (int code = 1; code <= 3; ++code) EXPECT_FALSE(f.optionGroups[Form::Sex].buttonOfCode(code)->isChecked());
        for (QAbstractButton* b :
             std::initializer_list<QAbstractButton*>{f.addButton, f.editButton, f.deleteButton, f.firstButton, f.nextButton,
                                                     f.transfersButton, f.familyButton, f.qualificationsButton})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    }
}

TEST(EmployeeRecordForm, AddRefusesEachFieldAtItsLimitAndStoresTheRecord) {
    Staff staff;
    // 自由マスタ1 is two things: a column of the company table that holds the title of the item, and a
    // table that holds its entries. Both are filled before the form is made, since the caption and
    // the list are read then.
    sql::exec(staff.db(), QStringLiteral("UPDATE 会社テーブル SET 自由マスタ1 = '資格区分'"));
    sql::exec(staff.db(), QStringLiteral("INSERT INTO 自由マスタ1 (Code, 自由1) VALUES ('1', 'A級')"));
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    EXPECT_EQ(f.choiceCaptions[Form::Free1]->text(), QStringLiteral("資格区分"));
    EXPECT_EQ(f.choiceCaptions[Form::Free2]->text(), QStringLiteral("未設定"));
    f.addButton->click();
    ASSERT_TRUE(f.isAdding);
    // Adding begins with code 1 checked in each option group, so a group never starts without a
    // choice.
    for (const personnel::OptionGroup& g : f.optionGroups) EXPECT_TRUE(g.buttonOfCode(1)->isChecked());
    EXPECT_TRUE(f.choiceBoxes[Form::Free1]->isEnabled());
    EXPECT_FALSE(f.choiceBoxes[Form::Free2]->isEnabled());  // an unused free item has nothing to choose

    // One wrong value and the message it must bring. The lengths are in bytes: eleven full-width
    // characters in the name give 22 against 20, 21 half-width kana in the reading give 21. Code 5
    // is refused as a duplicate although 000005 is retired and not shown by the form.
    struct Case {
        int box;  // a Form::TextBox, or 100 + a Form::Choice
        const char* value;
        const char* text;
        const char* title;
    } cases[] = {
        {Form::Code, "", "未入力は許されません。･･･社員Code", "入力エラー"},
        {Form::Code, "0", "1～999999を入力してください。･･･社員Code", "入力エラー"},
        {Form::Code, "3", "社員Codeが重複しています。", "入力エラー"},
        {Form::Code, "5", "社員Codeが重複しています。", "入力エラー"},
        {Form::Name, "", "未入力は許されません。 ･･･氏名", "入力のエラー"},
        {Form::Name, "山田一二三四五六七八九", "項目の長さ(22)が制限(20)を越えています。 ･･･氏名", "入力のエラー"},
        {Form::Name, "O'Neil", "項目中に ' を含むことはできません。 ･･･氏名", "入力のエラー"},
        {Form::Reading, "ﾔﾏﾀﾞﾋﾌﾐﾖｲﾑﾅﾔﾊﾁｱｲｳｴｵｶｷ", "項目の長さ(21)が制限(20)を越えています。 ･･･フリガナ", "入力のエラー"},
        {Form::BirthDate, "", "未入力は許されません。･･･生年月日", "入力エラー"},
        {Form::BirthDate, "1990/13/1", "日付の入力が正しくありません。･･･生年月日", "入力エラー"},
        {Form::BirthDate, "1899/12/31", "1900年1月1日以降の日付を入力してください。･･･生年月日", "入力エラー"},
        {Form::JoinDate, "1990/3/31", "生年月日より古い日付はありえません。･･･入社日", "入力エラー"},
        {Form::JoinDate, "2100/1/1", "2099年12月31日以前の日付を入力してください。･･･入社日", "入力エラー"},
        {Form::Postcode, "123-45678", "項目の長さ(9)が制限(8)を越えています。 ･･･郵便番号", "入力のエラー"},
        {Form::Address1, "東京都千代田区丸の内一丁目二番三号四〇五六", "項目の長さ(42)が制限(40)を越えています。 ･･･住所１", "入力のエラー"},
        {Form::Address2, "\"", "項目中に \" を含むことはできません。 ･･･住所２", "入力のエラー"},
        {Form::Tel, "03-1234-567890", "項目の長さ(14)が制限(13)を越えています。 ･･･tel", "入力のエラー"},
        {Form::Fax, "03-1234-567890", "項目の長さ(14)が制限(13)を越えています。 ･･･fax", "入力のエラー"},
        {100 + Form::Education, "", "最終学歴を選択してください。", "最終学歴の選択"},
        {100 + Form::Birthplace, "", "出身地を選択してください。", "出身地の選択"},
        {100 + Form::Housing, "", "住宅区分を選択してください。", "住宅区分の選択"},
        {100 + Form::Hiring, "", "採用区分を選択してください。", "採用区分の選択"},
        {100 + Form::Free1, "", "資格区分を選択してください。", "資格区分の選択"},
    };
    // Each round first makes the whole record valid again and then spoils one field, so that
    // exactly one message can come and it must be that of the field.
    for (const Case& c : cases) {
        fillValid(f);
        // Free item 1 has a title here and is therefore required, but fillValid does not choose
        // it.
        f.choiceBoxes[Form::Free1]->setCode(QStringLiteral("1"));
        if (c.box >= 100) f.choiceBoxes[size_t(c.box - 100)]->setCode(QString::fromUtf8(c.value));
        else f.textBoxes[size_t(c.box)]->setText(QString::fromUtf8(c.value));
        script.clear();
        f.storeRecord();
        // An ASSERT, since script.last() below needs a message to read.
        ASSERT_EQ(script.messages().size(), 1u) << c.text;
        EXPECT_EQ(script.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(script.last().title, QString::fromUtf8(c.title)) << c.text;
        EXPECT_EQ(script.last().icon, ui::Icon::Critical) << c.text;
        EXPECT_TRUE(f.isAdding) << c.text;
        // The four in service and the retired one: the refused record has not been written.
        EXPECT_EQ(fixtures::employeeCodes(staff.db()).size(), 5) << c.text;
    }

    // The free items 2 to 5 are not used: not required. The birth date of today passes.
    fillValid(f);
    f.choiceBoxes[Form::Free1]->setCode(QStringLiteral("1"));
    // Born and joined on the same day passes as well. Only a joining date before the birth date is
    // refused, as 1990/3/31 against 1990/4/1 was above.
    f.textBoxes[Form::BirthDate]->setText(QDate::currentDate().toString(QStringLiteral("yyyy/M/d")));
    f.textBoxes[Form::JoinDate]->setText(QDate::currentDate().toString(QStringLiteral("yyyy/M/d")));
    script.clear();
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_FALSE(f.isAdding);
    EXPECT_EQ(code(f), QStringLiteral("000012"));
    // The stored record becomes the current one. In code order 1, 2, 3, 10, 12 it stands fifth,
    // with the retired 000005 not counted.
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 5"));
    const auto db = staff.db();
    const QString c = QStringLiteral("000012");
    EXPECT_EQ(stored(db, c, "氏名").toString(), QStringLiteral("山田一二三四五六七八"));
    EXPECT_EQ(stored(db, c, "性別").toString(), QStringLiteral("2"));
    EXPECT_EQ(stored(db, c, "婚姻区分").toString(), QStringLiteral("3"));
    // Not touched by fillValid: this is the code 1 that adding had checked.
    EXPECT_EQ(stored(db, c, "世帯主区分").toString(), QStringLiteral("1"));
    // Typed as yyyy/M/d but stored in ISO form.
    EXPECT_EQ(stored(db, c, "生年月日").toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(stored(db, c, "最終学歴").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored(db, c, "自由1").toString(), QStringLiteral("1"));
    // An emptied text box is stored as NULL, not as an empty text.
    EXPECT_TRUE(stored(db, c, "住所2").isNull());
    EXPECT_TRUE(stored(db, c, "自由2").isNull());
    // A new employee starts in service; without the flag at 0 he would not appear in this form.
    EXPECT_EQ(stored(db, c, "退職フラグ").toInt(), 0);
}

TEST(EmployeeRecordForm, UpdateIsRefusedWhileACheckFailsAndCancelRestores) {
    Staff staff;
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.moveToNext();
    f.editButton->click();
    ASSERT_TRUE(f.isEditing);
    // While a record is edited, moving, the sub-tables and the grid are locked, so the current
    // record cannot change under the edit.
    EXPECT_FALSE(f.nextButton->isEnabled());
    EXPECT_FALSE(f.transfersButton->isEnabled());
    EXPECT_FALSE(f.employeeGrid->isEnabled());
    f.textBoxes[Form::Name]->setText(QStringLiteral("変更後"));
    // The employee was born on 1985/12/24. The name typed above is valid, so its absence from the
    // table below shows that one failed check stops the whole record.
    f.textBoxes[Form::JoinDate]->setText(QStringLiteral("1970/1/1"));  // before the birth date
    f.optionGroups[Form::Sex].buttonOfCode(2)->setChecked(true);
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("生年月日より古い日付はありえません。･･･入社日")});
    EXPECT_TRUE(f.isEditing);
    EXPECT_EQ(stored(staff.db(), "000002", "氏名").toString(), QStringLiteral("鈴木花子"));

    // Cancel brings back the stored values in the boxes and the option groups alike, and closes
    // the fields again.
    f.cancelButton->click();
    EXPECT_FALSE(f.isEditing);
    EXPECT_EQ(f.textBoxes[Form::Name]->text(), QStringLiteral("鈴木花子"));
    EXPECT_EQ(f.textBoxes[Form::JoinDate]->text(), QStringLiteral("2008/4/1"));
    EXPECT_TRUE(f.optionGroups[Form::Sex].buttonOfCode(3)->isChecked());
    EXPECT_FALSE(f.textBoxes[Form::Name]->isEnabled());
    EXPECT_TRUE(f.transfersButton->isEnabled());
    EXPECT_EQ(stored(staff.db(), "000002", "性別").toString(), QStringLiteral("3"));

    // Edited again and stored: the chosen option is written.
    f.editButton->click();
    f.textBoxes[Form::Name]->setText(QStringLiteral("鈴木はな"));
    f.optionGroups[Form::Marital].buttonOfCode(2)->setChecked(true);
    // Drops the message of the refused attempt, so that the empty list below speaks of the second
    // attempt alone.
    script.clear();
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_EQ(stored(staff.db(), "000002", "氏名").toString(), QStringLiteral("鈴木はな"));
    EXPECT_EQ(stored(staff.db(), "000002", "婚姻区分").toString(), QStringLiteral("2"));
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 2"));
}

TEST(EmployeeRecordForm, DeleteAsksAndRemovesTheSubRows) {
    Staff staff;
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.moveToNext();
    f.moveToNext();
    // The answer is set before the click, because the question is asked and answered within it.
    script.answerNo();
    f.deleteButton->click();
    // One count for each sub-table: after the answer No the rows of the employee are still there.
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000003"), QStringLiteral("1/1/1"));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, QStringLiteral("削除の確認"));
    EXPECT_TRUE(script.last().text.contains(QStringLiteral("000003 佐藤一郎")));
    script.answerYes();
    f.deleteButton->click();
    EXPECT_EQ(fixtures::employeeCodes(staff.db()), (QStringList{"000001", "000002", "000005", "000010"}));
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000003"), QStringLiteral("0/0/0"));
    // The record after the deleted one moves up into its place: position 3 stays and now shows
    // 000010.
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(code(f), QStringLiteral("000010"));
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST(EmployeeRecordForm, ACodeChangeCarriesIntoTheSubRowsAndAnExistingCodeIsRefused) {
    Staff staff;
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.moveToNext();
    f.moveToNext();
    f.editButton->click();
    // The old code is kept when editing begins; it is what the rows of the employee are still
    // filed under when the new code is stored.
    EXPECT_EQ(f.codeBeforeEdit, QStringLiteral("000003"));
    // Compared as a padded code: "2" means 000002, which exists.
    f.textBoxes[Form::Code]->setText(QStringLiteral("2"));
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("社員Codeが重複しています。")});
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000003"), QStringLiteral("1/1/1"));

    script.clear();
    // The refusal has left the form in editing, so another code can be typed without pressing 修正
    // again.
    f.textBoxes[Form::Code]->setText(QStringLiteral("20"));
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_EQ(fixtures::employeeCodes(staff.db()), (QStringList{"000001", "000002", "000005", "000010", "000020"}));
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000020"), QStringLiteral("1/1/1"));
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000003"), QStringLiteral("0/0/0"));
    EXPECT_EQ(code(f), QStringLiteral("000020"));
    // The records are sorted anew after the change. In the order 1, 2, 10, 20 the employee moves
    // from position 3 to 4, and the form stays on him.
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 4"));
}

TEST(EmployeeRecordForm, TheOneEmployeeFormFollowsAChangedCode) {
    Staff staff;
    // This form finds its record by the code it was opened with. When that code changes it has to
    // look for the new one, or it would find nobody and show Record: 0.
    EmployeeRecordForm f(RecordSource::OneEmployee, QStringLiteral("000002"));
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.editButton->click();
    f.textBoxes[Form::Code]->setText(QStringLiteral("222"));
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_EQ(code(f), QStringLiteral("000222"));
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 1"));
}

TEST(EmployeeRecordForm, FieldsAreCheckedWhenTheFocusLeavesThem) {
    Staff staff;
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    // Adding puts the focus on the code, the first box to fill.
    ASSERT_EQ(QApplication::focusWidget(), f.textBoxes[Form::Code]);
    QTest::keyClicks(f.textBoxes[Form::Code], QStringLiteral("12"));
    fixtures::pressKey(f, Qt::Key_Return);  // Enter moves on as Tab does, and the code is padded
    EXPECT_EQ(f.textBoxes[Form::Code]->text(), QStringLiteral("000012"));
    EXPECT_EQ(QApplication::focusWidget(), f.textBoxes[Form::Name]);
    fixtures::pressKey(f, Qt::Key_Tab);  // an empty name is refused and keeps the focus
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("未入力は許されません。 ･･･氏名")});
    EXPECT_EQ(QApplication::focusWidget(), f.textBoxes[Form::Name]);
    // Enter on an option button moves on too.
    f.textBoxes[Form::Name]->setText(QStringLiteral("山田"));
    // Leaving the name box runs its check again; the name is filled now, so the focus may go.
    f.optionGroups[Form::Sex].buttonOfCode(2)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.optionGroups[Form::Sex].buttonOfCode(2));
    fixtures::pressKey(f, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f.optionGroups[Form::Sex].buttonOfCode(2));
    // Still only the message about the empty name: neither the filled name nor Enter on the option
    // has added one.
    EXPECT_EQ(script.messages().size(), 1u);
    // Pasted text with anything but digits does not reach the code box.
    f.textBoxes[Form::Code]->setFocus();
    f.textBoxes[Form::Code]->selectAll();
    // QLineEdit::insert replaces the selection and validates the result. "12a" is not accepted, so
    // the old content stays whole, although all of it was selected.
    f.textBoxes[Form::Code]->insert(QStringLiteral("12a"));
    EXPECT_EQ(f.textBoxes[Form::Code]->text(), QStringLiteral("000012"));
    // Cancel checks nothing.
    script.clear();
    // The focus is in the code box at this point; going to the cancel button must not set off the
    // check of that box.
    f.cancelButton->click();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_FALSE(f.isAdding);
    // Nothing was added, so the form returns to the record it showed before 追加.
    EXPECT_EQ(code(f), QStringLiteral("000001"));
}

// The postal code, tel and fax typed with the input method on in hiragana mode, or pasted from a
// Japanese text, are stored half-width; the input method is off in those boxes, as in the code
// and date boxes.
TEST(EmployeeRecordForm, PostalCodeTelAndFaxTakeTheInputMethodsFormsHalfWidth) {
    Staff staff;
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    fillValid(f);
    // Delivers a text as an input method commits it. The commit string replaces the selection, so
    // everything is selected first to get rid of the value from fillValid.
    auto commit = [](QLineEdit* box, const QString& text) {
        box->selectAll();
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(box, &committed);
    };
    // Besides the full-width digits, the full-width hyphen, the long vowel mark ー and the brackets
    // are turned into their half-width forms. 090-1234-5678 comes out at 13 bytes, just the limit
    // for a tel number.
    const struct {
        Form::TextBox box;
        const char* typed;
        bool pasted;
        const char* column;
        const char* stored;
    } cases[] = {
        {Form::Postcode, "１５４－０００１", false, "郵便番号", "154-0001"},
        {Form::Tel, "０９０ー１２３４ー５６７８", false, "電話番号", "090-1234-5678"},
        {Form::Fax, "０３（１２３４）５６７８", true, "fax番号", "03(1234)5678"},
    };
    for (const auto& c : cases) {
        QLineEdit* box = f.textBoxes[c.box];
        // Qt asks a widget with this query whether it wants an input method; false means that it
        // stays off in the box.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(box, &query);
        EXPECT_FALSE(query.value(Qt::ImEnabled).toBool()) << c.column;
        if (c.pasted) {
            box->selectAll();
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.typed));
            box->paste();
        } else {
            // Sent straight to the box, so the text arrives even though the box reports the input
            // method as off.
            commit(box, QString::fromUtf8(c.typed));
        }
        // The conversion takes place as the text comes in, before the record is stored; the user
        // sees what will be written.
        EXPECT_EQ(box->text(), QString::fromUtf8(c.stored)) << c.column;
    }
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList());
    for (const auto& c : cases)
        EXPECT_EQ(stored(staff.db(), QStringLiteral("000012"), c.column).toString(), QString::fromUtf8(c.stored));
}

TEST(EmployeeRecordForm, AnEmptyTableStillChecksTheFirstRecord) {
    fixtures::TempCompany company;
    // Only the lists are filled, without any employee, so that the required choices can be made
    // while the form has no record to stand on.
    fixtures::addRecordMasters(company.db());
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 0"));
    ASSERT_TRUE(f.addButton->isEnabled());
    f.addButton->click();
    fillValid(f);
    // Code 12 would pass; emptied, it must be refused even though there is no record yet to
    // compare with.
    f.textBoxes[Form::Code]->clear();
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("未入力は許されません。･･･社員Code")});
    f.textBoxes[Form::Code]->setText(QStringLiteral("7"));
    f.storeRecord();
    EXPECT_EQ(fixtures::employeeCodes(company.db()), QStringList{"000007"});
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 1"));
    // The first stored record becomes current, and the buttons that need a record come on.
    EXPECT_TRUE(f.editButton->isEnabled());
    EXPECT_TRUE(f.transfersButton->isEnabled());
}

namespace {

// The boxes a new employee must fill, each typed in and left with Tab as the user does.
void typeRequiredBoxes(EmployeeRecordForm& f, const QString& code = QStringLiteral("1")) {
    // The joining date comes after the birth date, because its check compares the two.
    const std::pair<Form::TextBox, QString> boxes[] = {{Form::Code, code},
                                                       {Form::Name, QStringLiteral("山田太郎")},
                                                       {Form::Reading, QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ")},
                                                       {Form::BirthDate, QStringLiteral("1990/5/15")},
                                                       {Form::JoinDate, QStringLiteral("2024/4/1")}};
    for (const auto& [box, text] : boxes) {
        // typeAndTab types into whatever has the focus, so the box is focused first. The Tab then
        // sets off the check made on leaving the box, which setText alone would not.
        f.textBoxes[box]->setFocus();
        fixtures::typeAndTab(text);
    }
}

}  // namespace

// On a company just made, as a user who registers the masters one by one meets the lists in
// turn: the list whose master has no row yet is refused saying how to go on.
TEST(EmployeeRecordForm, OnANewCompanyAListWithoutRowsSaysHowToGoOn) {
    const QString title = QStringLiteral("血液型");  // the title the company gave free item 1
    // The text for 最終学歴 names only the master menu as the way on. The others also name the input
    // switch that makes the item no longer required.
    const struct Case {
        Form::Choice choice;
        const char* text;
        const char* title;
    } cases[] = {
        {Form::Education,
         "最終学歴を選択してください。\n\n"
         "最終学歴マスタにデータが登録されていません。\nマスタメニューの「★最終学歴」で登録してください。",
         "最終学歴の選択"},
        {Form::Birthplace,
         "出身地を選択してください。\n\n"
         "出身地マスタにデータが登録されていません。\nマスタメニューの「出身地」で登録するか、"
         "人事情報メニューの「入力項目設定」で「出身地」のチェックをはずしてください。",
         "出身地の選択"},
        {Form::Housing,
         "住宅区分を選択してください。\n\n"
         "住宅区分マスタにデータが登録されていません。\nマスタメニューの「住宅区分」で登録するか、"
         "人事情報メニューの「入力項目設定」で「住宅区分」のチェックをはずしてください。",
         "住宅区分の選択"},
        {Form::Hiring,
         "採用区分を選択してください。\n\n"
         "採用区分マスタにデータが登録されていません。\nマスタメニューの「採用区分」で登録するか、"
         "人事情報メニューの「入力項目設定」で「採用区分」のチェックをはずしてください。",
         "採用区分の選択"},
        {Form::Free1,
         "血液型を選択してください。\n\n"
         "血液型マスタにデータが登録されていません。\nマスタメニューの「血液型」で登録するか、"
         "人事情報メニューの「入力項目設定」で「血液型」のチェックをはずしてください。",
         "血液型の選択"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A company of its own for each case, so that the entries added for one list do not help
        // the next.
        fixtures::NewCompany company;
        sql::exec(company.db(), QStringLiteral("UPDATE 会社テーブル SET 自由マスタ1 = ?"), {title});
        // The lists before this one have their first entry.
        for (int before = 0; before < c.choice; ++before) {
            // masterLists() and the choice boxes of the form follow the same order, so one index
            // serves for the master here and for its box further down.
            const personnel::MasterList& m = personnel::masterLists()[size_t(before)];
            // The lists are checked in order and the first failure ends the check. The earlier
            // ones therefore need an entry to choose, or the message would be about one of them
            // and not about c.choice.
            fixtures::insert(company.db(), m.table, {{"Code", "01"}, {m.nameColumn, QStringLiteral("項目%1").arg(before)}});
        }
        ui::ScriptedHandler script;
        // Made after the rows are in, since the form fills its lists from the masters.
        EmployeeRecordForm f(RecordSource::AllInService);
        fixtures::showActive(f);
        f.addButton->click();
        typeRequiredBoxes(f);
        for (int before = 0; before < c.choice; ++before)
            EXPECT_TRUE(fixtures::choose(f.choiceBoxes[size_t(before)], QStringLiteral("項目%1").arg(before)));
        f.updateButton->click();
        ASSERT_EQ(script.messages().size(), 1u) << script.texts().join('\n').toStdString();
        EXPECT_EQ(script.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(script.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(script.last().icon, ui::Icon::Critical);
        EXPECT_TRUE(f.isAdding);
        // The refused employee has not been written.
        EXPECT_EQ(fixtures::count(company.db(), QStringLiteral("履歴書テーブル")), 0);
    }
}

// Once its master has a row the list is refused as before; switched off it is not asked for.
TEST(EmployeeRecordForm, OnANewCompanyARegisteredOrSwitchedOffListIsNoLongerToldAbout) {
    fixtures::NewCompany company;
    // Two masters get a row. 最終学歴 is then chosen, 出身地 is left without a choice to bring on the
    // short refusal, and the masters of 住宅区分 and 採用区分 stay empty.
    fixtures::insert(company.db(), QStringLiteral("最終学歴マスタ"), {{"Code", "01"}, {"最終学歴", "大学卒"}});
    fixtures::insert(company.db(), QStringLiteral("出身地マスタ"), {{"Code", "01"}, {"出身地", "東京都"}});
    ui::ScriptedHandler script;
    // A new employee with the required boxes and 最終学歴, stored with 更新.
    const auto store = [&] {
        // A new form on each call, so that it opens with the input switches as they are by then.
        EmployeeRecordForm f(RecordSource::AllInService);
        fixtures::showActive(f);
        f.addButton->click();
        typeRequiredBoxes(f);
        EXPECT_TRUE(fixtures::choose(f.choiceBoxes[Form::Education], QStringLiteral("大学卒")));
        f.updateButton->click();
    };
    store();
    // 住宅区分 and 採用区分 have no choice either, but only the first failing list is told, and it has a
    // row: one line, without the advice on registering.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("出身地を選択してください。")});
    for (const char* item : {"出身地", "住宅区分", "採用区分"}) fixtures::setInputSwitch(company.db(), QString::fromUtf8(item), false);
    script.clear();
    store();
    EXPECT_EQ(script.texts(), QStringList());
    // The second call used the same code 1 and was not refused as a duplicate, so the first had
    // stored nothing.
    EXPECT_EQ(fixtures::employeeCodes(company.db()), QStringList{"000001"});
}

// Where the lists have rows, as on the sample company, the refusal is the one line it always was.
TEST(EmployeeRecordForm, AListWithRowsIsRefusedWithItsOneLine) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    // The title of the last case below comes from the sample company; if it were another, that
    // case could not hold.
    ASSERT_EQ(f.choiceCaptions[Form::Free1]->text(), QStringLiteral("勤務地"));
    f.addButton->click();
    // The highest code the form accepts, and one the sample company does not use; a code in use
    // would be refused before the lists are reached.
    typeRequiredBoxes(f, QStringLiteral("999999"));
    const struct Case {
        Form::Choice choice;
        const char* text;
        const char* title;
    } cases[] = {
        {Form::Education, "最終学歴を選択してください。", "最終学歴の選択"},
        {Form::Birthplace, "出身地を選択してください。", "出身地の選択"},
        {Form::Housing, "住宅区分を選択してください。", "住宅区分の選択"},
        {Form::Hiring, "採用区分を選択してください。", "採用区分の選択"},
        {Form::Free1, "勤務地を選択してください。", "勤務地の選択"},
    };
    // One form serves all the cases: a refusal leaves it in adding with the typed boxes kept, so
    // only the choices are set anew.
    for (const Case& c : cases) {
        // Every list but this one chooses its first row.
        for (int i = 0; i < Form::ChoiceCount; ++i)
            if (f.choiceBoxes[size_t(i)]->isEnabled()) f.choiceBoxes[size_t(i)]->setCurrentIndex(i == c.choice ? -1 : 0);
        // The condition of this test: with an empty list the message would be the long one that
        // says how to register entries.
        ASSERT_FALSE(f.choiceBoxes[c.choice]->list().isEmpty()) << c.text;
        script.clear();
        f.updateButton->click();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.text)});
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(f.isAdding);
    }
}

TEST(EmployeeRecordForm, ASwitchedOffItemIsGreyNotEditableAndNotRequired) {
    Staff staff;
    // The switches are read, changed and written before the form is made, which takes them over
    // when it opens.
    personnel::InputSwitches s = personnel::readInputSwitches(staff.db());
    // The values lie in the order of inputSwitchColumns(), so the position of the name there is
    // the index into them. A name missing there would give -1 and an index far outside the values.
    for (const char* column : {"tel", "出身地", "婚姻区分"})
        s.values[size_t(personnel::inputSwitchColumns().indexOf(QString::fromUtf8(column)))] = false;
    personnel::writeInputSwitches(staff.db(), s);
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    const QColor grey(192, 192, 192);
    // A text box is painted with the Base colour of its palette and a combo box with Button, so
    // the grey is looked for in different roles.
    EXPECT_EQ(f.textBoxes[Form::Tel]->palette().color(QPalette::Base), grey);
    EXPECT_EQ(f.choiceBoxes[Form::Birthplace]->palette().color(QPalette::Button), grey);
    EXPECT_NE(f.textBoxes[Form::Fax]->palette().color(QPalette::Base), grey);
    f.editButton->click();
    EXPECT_FALSE(f.textBoxes[Form::Tel]->isEnabled());
    EXPECT_FALSE(f.choiceBoxes[Form::Birthplace]->isEnabled());
    EXPECT_TRUE(f.textBoxes[Form::Fax]->isEnabled());
    EXPECT_TRUE(f.optionGroups[Form::Marital].buttonOfCode(2)->isEnabled());  // the marital switch does not act on this form
    // These two items are still switched on and so required. With both chosen, a refusal could
    // only come from something that is switched off.
    f.choiceBoxes[Form::Housing]->setCode(QStringLiteral("1"));
    f.choiceBoxes[Form::Hiring]->setCode(QStringLiteral("1"));
    f.storeRecord();  // 出身地 empty but switched off: not required
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_FALSE(f.isEditing);
}

TEST(EmployeeRecordForm, TheNameFillsTheReadingInTheChosenKanaForm) {
    Staff staff;
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    f.textBoxes[Form::Code]->setText(QStringLiteral("12"));
    f.readingForms.hiragana->click();  // 全角ひらがな
    // The button acts at once on the shared mode, which the name box goes by when it passes the
    // reading on. 36 is the mode for full-width hiragana.
    EXPECT_EQ(reading::readingMode(), 36);
    f.textBoxes[Form::Name]->setFocus();
    // While the name is being composed the event carries the kana; the commit below carries only
    // the kanji 山田. The reading must therefore be caught here, as it cannot be had from the
    // committed text.
    QInputMethodEvent composing(QStringLiteral("やまだ"), {});
    QApplication::sendEvent(f.textBoxes[Form::Name], &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("山田"));
    QApplication::sendEvent(f.textBoxes[Form::Name], &committed);
    EXPECT_EQ(f.textBoxes[Form::Name]->text(), QStringLiteral("山田"));
    EXPECT_EQ(f.textBoxes[Form::Reading]->text(), QStringLiteral("やまだ"));
    // Leaves the shared mode at 8 again, after checking that this button switches it as well.
    f.readingForms.halfWidthKatakana->click();
    EXPECT_EQ(reading::readingMode(), 8);
    f.cancelButton->click();
    EXPECT_EQ(script.texts(), QStringList());
}

TEST(EmployeeRecordForm, TheSubTableButtonsHandOnTheEmployee) {
    Staff staff;
    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.moveToNext();
    // Each sub-form opens on the employee as shown, on his own rows.
    std::vector<personnel::ShownEmployee> handed;
    // Three callbacks are queued beforehand, one for each of the three clicks below.
    for (int i = 0; i < 3; ++i)
        script.onNextForm([&handed](QDialog& d) {
            // The three sub-forms have this base in common. A cast of a reference throws on
            // another type, so a wrong form cannot pass unnoticed.
            auto& sub = dynamic_cast<EmployeeSubForm&>(d);
            // Only the one row of the shown employee, not those of the whole table.
            EXPECT_EQ(sub.records.recordCount(), 1);
            handed.push_back(sub.employee());
        });
    f.familyButton->click();
    f.transfersButton->click();
    f.qualificationsButton->click();
    // An ASSERT, for the loop below would check nothing if no form had been opened.
    ASSERT_EQ(handed.size(), 3u);
    for (const personnel::ShownEmployee& e : handed) {
        EXPECT_EQ(e.code, QStringLiteral("000002"));
        EXPECT_EQ(e.name, QStringLiteral("鈴木花子"));
        EXPECT_EQ(e.birthDate, QDate(1985, 12, 24));
        EXPECT_EQ(e.joinDate, QDate(2008, 4, 1));
    }
    EXPECT_EQ(script.formsShown(), (QStringList{"FamilyForm", "TransferHistoryForm", "QualificationsForm"}));
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST(EmployeeRecordForm, ACodeChangeAndADeleteFollowTheEmployeeIntoTheWageEvaluationAndBonusFiles) {
    Staff staff;
    const QSqlDatabase db = staff.db();
    // The companion files beside the company's own, each with rows of 000003 and of 000002.
    for (const auto& [database, suffix, alias] : {std::tuple{schema::Database::Evaluation, "評価db", "e"},
                                                  std::tuple{schema::Database::Bonus, "賞与db", "b"}}) {
        // The path is derived from the folder of the company, so that the form finds the same
        // files when it looks for them.
        const QString path = company::companyFile(staff.company.folderName(), QString::fromUtf8(suffix));
        schema::createDatabaseFile(path, database);
        // The alias is put into the statement as text, the path is bound. The inserts below reach
        // the tables through e and b.
        sql::exec(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(QString::fromLatin1(alias)), {path});
    }
    // Two rows for each of two employees: a change of code must carry along every row of 000003
    // and leave those of 000002 alone.
    for (const char* day : {"2023-04-01", "2024-04-01"})
        for (const char* code : {"000003", "000002"})
            sql::exec(db, "INSERT INTO C修正基本給 (社員Code, 基準日) VALUES (?, ?)", {code, day});
    // 000003 appears once as the one evaluated and once as the evaluator, so that both columns are
    // put to the test.
    sql::exec(db, "INSERT INTO e.H評価入力 (社員Code, 評価者Code) VALUES ('000003', '000002'), ('000002', '000003')");
    sql::exec(db, "INSERT INTO b.S実行個人別計算 (社員Code) VALUES ('000003'), ('000002')");
    // Gives up the aliases of the test before the form works on the files. The queries further
    // down reach them as hyouka and shoyo.
    sql::exec(db, "DETACH DATABASE e");
    sql::exec(db, "DETACH DATABASE b");
    const auto rows = [&](const QString& statement) { return fixtures::rowsOf(db, statement); };

    EmployeeRecordForm f(RecordSource::AllInService);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.moveToNext();
    f.moveToNext();
    f.editButton->click();
    f.textBoxes[Form::Code]->setText(QStringLiteral("99"));
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList());
    // Both wage rows have gone over to 000099 with their dates, and 000002 keeps his two.
    EXPECT_EQ(rows("SELECT 社員Code, 基準日 FROM C修正基本給 ORDER BY 社員Code, 基準日"),
              QStringList({"000002|2023-04-01", "000002|2024-04-01", "000099|2023-04-01", "000099|2024-04-01"}));
    // The new code stands in both columns: as the one evaluated in the first row, as the evaluator
    // in the second.
    EXPECT_EQ(rows("SELECT 社員Code, 評価者Code FROM hyouka.H評価入力 ORDER BY ID"), QStringList({"000099|000002", "000002|000099"}));
    EXPECT_EQ(rows("SELECT 社員Code FROM shoyo.S実行個人別計算 ORDER BY ID"), QStringList({"000099", "000002"}));
    EXPECT_EQ(fixtures::subRowCounts(db, "000099"), QStringLiteral("1/1/1"));

    // Deleting him takes his rows; the evaluation he made of 000002 stays, without him.
    script.answerYes();
    // The form is still on the employee it has just stored, now 000099, so he is the one deleted.
    f.deleteButton->click();
    EXPECT_EQ(rows("SELECT DISTINCT 社員Code FROM C修正基本給"), QStringList{"000002"});
    // The row on him is gone. In the row on 000002 only the evaluator is emptied, which shows as
    // nothing after the bar; deleting by that column too would have cost 000002 his evaluation.
    EXPECT_EQ(rows("SELECT 社員Code, 評価者Code FROM hyouka.H評価入力"), QStringList{"000002|"});
    EXPECT_EQ(rows("SELECT 社員Code FROM shoyo.S実行個人別計算"), QStringList{"000002"});
    EXPECT_EQ(fixtures::subRowCounts(db, "000099"), QStringLiteral("0/0/0"));
    EXPECT_TRUE(script.unexpected().isEmpty());
}
