/*
 * Drives the employee record form against a temporary company database and checks both what the
 * form shows and what the table holds afterwards. The tests prepare the tables and the personnel
 * globals first and construct the form after that, because the form takes its opening mode and its
 * records from them. Input then goes in through widgets, key events or direct handler calls, while
 * a scripted handler collects messages, answers questions and receives sub-forms. The globals
 * outlive a single test, so a test that depends on a particular opening mode has to set it itself.
 */
#include "platform/readingCapture.h"
#include "fixtures/company.h"
#include "fixtures/employeeRecords.h"
#include "personnel/frmRireki.h"
#include "personnel/inputSwitches.h"
#include "personnel/personnelState.h"
#include "platform/ui.h"

#include <QApplication>
#include <QInputMethodEvent>
#include "platform/codeCombo.h"
#include "platform/dates.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Focus exists only in an active window, and the key and focus tests below rely on
// QApplication::focusWidget(). The events are processed so that activation and layout are complete
// on return.
void showActive(QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

// Sends the key to the widget that has the focus, as a real keyboard would, and to the form itself
// if there is none. The focus is looked up on every call, so consecutive keys follow it as it
// moves.
void key(QWidget& f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    QTest::keyClick(target, k, m);
}

// The code as the form displays it, which is padded to six digits for a stored record.
QString code(const frmRireki& f) { return f.txtFields[0]->text(); }

// A column name can't be bound as a parameter, so it goes through sql::ident into the statement,
// while the employee code is bound. The code must be given in its stored, padded form, such as
// "000012".
QVariant stored(const QSqlDatabase& db, const QString& code, const QString& column) {
    return sql::scalar(db, QStringLiteral("SELECT ") + sql::ident(column) + QStringLiteral(" FROM 履歴書テーブル WHERE 社員Code = ?"),
                       {code});
}

// A company with four employees in service and one retired, opened on all in service.
struct Staff {
    fixtures::TempCompany company;
    // The mode is set here, so Staff has to be declared before the form. A test that wants another
    // mode changes it between the two.
    Staff() {
        fixtures::addStaff(company.db());
        personnel::gPersonnelMode = personnel::PersonnelMode::EditAll;
    }
    // Returns a handle by value; copies of a QSqlDatabase refer to the same connection.
    QSqlDatabase db() const { return company.db(); }
};

// Every field of a new employee filled with a valid value, the texts at their limits.
void fillValid(frmRireki& f) {
    // Left unpadded on purpose: the form must turn it into 000012 before storing.
    f.txtFields[0]->setText(QStringLiteral("12"));
    // Lengths are counted in bytes, two for a full-width character and one for a half-width one.
    // These ten characters make 20, and the 20 half-width signs below make 20 as well, with the
    // voicing mark counted separately.
    f.txtFields[1]->setText(QStringLiteral("山田一二三四五六七八"));        // 20 bytes
    f.txtFields[2]->setText(QStringLiteral("ﾔﾏﾀﾞﾋﾌﾐﾖｲﾑﾅﾔﾊﾁｱｲｳｴｵｶ"));  // 20 bytes
    f.txtFields[3]->setText(QStringLiteral("1990/4/1"));
    f.txtFields[4]->setText(QStringLiteral("2013/4/1"));
    f.txtFields[5]->setText(QStringLiteral("123-4567"));
    f.txtFields[6]->setText(QStringLiteral("東京都千代田区丸の内一丁目二番三号四〇五"));  // 40 bytes
    // The second address line and the fax number are optional, so empty is a valid value for them.
    f.txtFields[7]->clear();
    f.txtFields[8]->setText(QStringLiteral("03-1234-56789"));  // 13 bytes
    f.txtFields[9]->clear();
    // Covers only the four fixed lists. The free items from index 4 on are left to the caller,
    // because whether they are required depends on the company's settings.
    for (int i = 0; i < 4; ++i) f.DataCombo1[i]->setCode(QStringLiteral("1"));
    // The number in the button's name is the choice, and the index is the group: 0 for 性別, 1 for
    // 婚姻区分, 2 for 世帯主区分. These two lines therefore select 性別 2 and 婚姻区分 3, and the third group
    // keeps what the form has set.
    f.Option2[0]->setChecked(true);
    f.Option3[1]->setChecked(true);
}

}  // namespace

TEST(frmRireki, BrowsesWithButtonsKeysAndTheGrid) {
    Staff staff;
    frmRireki f;
    showActive(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("履歴書"));
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 1"));
    EXPECT_EQ(code(f), QStringLiteral("000001"));
    f.cmdNext->click();
    f.cmdNext->click();
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(code(f), QStringLiteral("000003"));
    key(f, Qt::Key_End);
    EXPECT_EQ(code(f), QStringLiteral("000010"));  // numeric order; the retired 000005 is not shown
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 4"));
    // Ctrl+Up goes to the first record and Page Down to the following one, so the record is number
    // 2 for the checks below.
    key(f, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 1"));
    key(f, Qt::Key_PageDown);
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 2"));

    // The record shown: dates as typed, the lists' names, the option groups and the figures.
    EXPECT_EQ(f.txtFields[1]->text(), QStringLiteral("鈴木花子"));
    EXPECT_EQ(f.txtFields[3]->text(), QStringLiteral("1985/12/24"));
    EXPECT_EQ(f.DataCombo1[0]->currentText(), QStringLiteral("高卒"));
    EXPECT_TRUE(f.Option3[0]->isChecked());  // 女
    // The expected text is computed from today's date, since a fixed age or length of service
    // would become wrong with time. Label5 counts from the birth date and Label6 from the joining
    // date.
    EXPECT_EQ(f.Label5->text(), dates::yearsText(QDate(1985, 12, 24), QDate::currentDate()));
    EXPECT_EQ(f.Label6->text(), dates::yearsText(QDate(2008, 4, 1), QDate::currentDate()));
    // While browsing, the fields only display the record; they open for input after Add or Edit.
    EXPECT_TRUE(f.Option2[0]->isEnabled() == false && f.txtFields[1]->isEnabled() == false);

    // Choosing a row of the grid makes it the current record.
    const QModelIndex third = f.DataGrid1->model()->index(2, 1);
    // visualRect gives viewport coordinates, so the click must go to the viewport and not to the
    // grid widget.
    QTest::mouseClick(f.DataGrid1->viewport(), Qt::LeftButton, {}, f.DataGrid1->visualRect(third).center());
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(code(f), QStringLiteral("000003"));
    EXPECT_TRUE(f.Option2[0]->isChecked());  // 男
    EXPECT_FALSE(f.DataGrid1->isColumnHidden(2));
    EXPECT_TRUE(f.DataGrid1->isColumnHidden(3));
}

TEST(frmRireki, TheThreeOpeningModes) {
    Staff staff;
    // Reads the codes from the form's record set in its own order, so comparing the lists checks
    // the sorting as well as the selection.
    auto codes = [](frmRireki& f) {
        QStringList out;
        for (int i = 0; i < f.adoPrimaryRS.recordCount(); ++i) out << f.adoPrimaryRS.value(i, QStringLiteral("社員Code")).toString();
        return out;
    };
    {
        personnel::gOpenAllListed = true;  // the menu's mode comes first and clears it
        frmRireki f;
        EXPECT_EQ(codes(f), (QStringList{"000001", "000002", "000003", "000010"}));
        EXPECT_TRUE(f.cmdAdd->isEnabled());
        EXPECT_FALSE(personnel::gOpenAllListed);
    }
    // Every employee of the last search, in code order, without the retired one.
    personnel::gPersonnelMode = personnel::PersonnelMode::None;
    personnel::gOpenAllListed = true;
    // Inserted out of order and with the retired 000005 among them, so the expected list holds
    // only if the form both sorts and filters.
    sql::exec(staff.db(), QStringLiteral("INSERT INTO 社員絞込 (社員Code) VALUES ('000010'), ('000005'), ('000002')"));
    {
        // A search result can be edited but not extended, so Add is disabled while Edit stays
        // available.
        frmRireki f;
        EXPECT_EQ(f.source(), personnel::RecordSource::AllListed);
        EXPECT_EQ(codes(f), (QStringList{"000002", "000010"}));
        EXPECT_FALSE(f.cmdAdd->isEnabled());
        EXPECT_TRUE(f.cmdEdit->isEnabled());
    }
    // The one chosen employee, retired or not.
    personnel::gOpenAllListed = false;
    personnel::gPersonnelCode = QStringLiteral("000005");
    {
        frmRireki f;
        EXPECT_EQ(codes(f), QStringList{"000005"});
        EXPECT_FALSE(f.cmdAdd->isEnabled());
    }
    // A code of nobody: an empty form that offers nothing.
    personnel::gPersonnelCode = QStringLiteral("000099");
    {
        frmRireki f;
        EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 0"));
        EXPECT_EQ(f.Label5->text(), QString());
        // These are the three choices of one group, 性別, so the check means that nothing at all is
        // selected in it.
        EXPECT_FALSE(f.Option1[0]->isChecked() || f.Option2[0]->isChecked() || f.Option3[0]->isChecked());
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{f.cmdAdd, f.cmdEdit, f.cmdDelete, f.cmdFirst,
                                                                           f.cmdNext, f.Command2, f.Command3, f.Command4})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    }
}

TEST(frmRireki, AddRefusesEachFieldAtItsLimitAndStoresTheRecord) {
    Staff staff;
    // Naming the free item makes it a used one: its label takes the name, its list opens and a
    // choice becomes required. This has to be stored before the form is built; the entry inserted
    // next gives the list something to choose.
    sql::exec(staff.db(), QStringLiteral("UPDATE 会社テーブル SET 自由マスタ1 = '資格区分'"));
    sql::exec(staff.db(), QStringLiteral("INSERT INTO 自由マスタ1 (Code, 自由1) VALUES ('1', 'A級')"));
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    EXPECT_EQ(f.lblLabels[14]->text(), QStringLiteral("資格区分"));
    EXPECT_EQ(f.lblLabels[15]->text(), QStringLiteral("未設定"));
    f.cmdAdd->click();
    ASSERT_TRUE(f.isAdding);
    // One button from each of the three groups, so a new record starts on choice 1 everywhere.
    EXPECT_TRUE(f.Option1[0]->isChecked() && f.Option1[1]->isChecked() && f.Option1[2]->isChecked());
    EXPECT_TRUE(f.DataCombo1[4]->isEnabled());
    EXPECT_FALSE(f.DataCombo1[5]->isEnabled());  // an unused free item has nothing to choose

    // One fault for each row. Limits are exceeded as narrowly as possible: eleven full-width
    // characters give 22 bytes against 20, and 1990/3/31 is the day before the valid birth date.
    // Code 3 is compared as 000003, and 5 is refused although its owner is retired and not shown.
    // Box 104 is list 4, whose message uses the company's own name for the item.
    struct Case {
        int box;  // text box, or 100 + list
        const char* value;
        const char* text;
        const char* title;
    } cases[] = {
        {0, "", "未入力は許されません。･･･社員Code", "入力エラー"},
        {0, "0", "1～999999を入力してください。･･･社員Code", "入力エラー"},
        {0, "3", "社員Codeが重複しています。", "入力エラー"},
        {0, "5", "社員Codeが重複しています。", "入力エラー"},
        {1, "", "未入力は許されません。 ･･･氏名", "入力のエラー"},
        {1, "山田一二三四五六七八九", "項目の長さ(22)が制限(20)を越えています。 ･･･氏名", "入力のエラー"},
        {1, "O'Neil", "項目中に ' を含むことはできません。 ･･･氏名", "入力のエラー"},
        {2, "ﾔﾏﾀﾞﾋﾌﾐﾖｲﾑﾅﾔﾊﾁｱｲｳｴｵｶｷ", "項目の長さ(21)が制限(20)を越えています。 ･･･フリガナ", "入力のエラー"},
        {3, "", "未入力は許されません。･･･生年月日", "入力エラー"},
        {3, "1990/13/1", "日付の入力が正しくありません。･･･生年月日", "入力エラー"},
        {3, "1899/12/31", "1900年1月1日以降の日付を入力してください。･･･生年月日", "入力エラー"},
        {4, "1990/3/31", "生年月日より古い日付はありえません。･･･入社日", "入力エラー"},
        {4, "2100/1/1", "2099年12月31日以前の日付を入力してください。･･･入社日", "入力エラー"},
        {5, "123-45678", "項目の長さ(9)が制限(8)を越えています。 ･･･郵便番号", "入力のエラー"},
        {6, "東京都千代田区丸の内一丁目二番三号四〇五六", "項目の長さ(42)が制限(40)を越えています。 ･･･住所１", "入力のエラー"},
        {7, "\"", "項目中に \" を含むことはできません。 ･･･住所２", "入力のエラー"},
        {8, "03-1234-567890", "項目の長さ(14)が制限(13)を越えています。 ･･･tel", "入力のエラー"},
        {9, "03-1234-567890", "項目の長さ(14)が制限(13)を越えています。 ･･･fax", "入力のエラー"},
        {100, "", "最終学歴を選択してください。", "最終学歴の選択"},
        {101, "", "出身地を選択してください。", "出身地の選択"},
        {102, "", "住宅区分を選択してください。", "住宅区分の選択"},
        {103, "", "採用区分を選択してください。", "採用区分の選択"},
        {104, "", "資格区分を選択してください。", "資格区分の選択"},
    };
    for (const Case& c : cases) {
        // A refused record stays open, so refilling it repairs the previous case's fault without a
        // new Add.
        fillValid(f);
        // Free item 1 is in use here and fillValid does not set it. Without this choice, an
        // otherwise valid record would still be refused.
        f.DataCombo1[4]->setCode(QStringLiteral("1"));
        if (c.box >= 100) f.DataCombo1[c.box - 100]->setCode(QString::fromUtf8(c.value));
        else f.txtFields[c.box]->setText(QString::fromUtf8(c.value));
        script.clear();
        f.cmdUpdate_Click();
        // Exactly one message: storing stops at the first fault. The assertion also guards the
        // calls to last() below.
        ASSERT_EQ(script.messages().size(), 1u) << c.text;
        EXPECT_EQ(script.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(script.last().title, QString::fromUtf8(c.title)) << c.text;
        EXPECT_EQ(script.last().icon, ui::Icon::Critical) << c.text;
        EXPECT_TRUE(f.isAdding) << c.text;
        // The retired employee counts too, so the table holds five until a record is accepted.
        EXPECT_EQ(fixtures::employeeCodes(staff.db()).size(), 5) << c.text;
    }

    // The free items 2 to 5 are not used: not required. The birth date of today passes.
    fillValid(f);
    f.DataCombo1[4]->setCode(QStringLiteral("1"));
    f.txtFields[3]->setText(QDate::currentDate().toString(QStringLiteral("yyyy/M/d")));
    // The joining date has to move along, because the 2013/4/1 from fillValid would lie before a
    // birth date of today. Equal dates are accepted.
    f.txtFields[4]->setText(QDate::currentDate().toString(QStringLiteral("yyyy/M/d")));
    script.clear();
    f.cmdUpdate_Click();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_FALSE(f.isAdding);
    EXPECT_EQ(code(f), QStringLiteral("000012"));
    // 000012 sorts after 000010, so it follows the four employees in service as the fifth record.
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 5"));
    const auto db = staff.db();
    const QString c = QStringLiteral("000012");
    EXPECT_EQ(stored(db, c, "氏名").toString(), QStringLiteral("山田一二三四五六七八"));
    // Confirms the mapping of the buttons: Option2[0] gives 2, Option3[1] gives 3, and the
    // untouched third group stores its initial 1.
    EXPECT_EQ(stored(db, c, "性別").toString(), QStringLiteral("2"));
    EXPECT_EQ(stored(db, c, "婚姻区分").toString(), QStringLiteral("3"));
    EXPECT_EQ(stored(db, c, "世帯主区分").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored(db, c, "生年月日").toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(stored(db, c, "最終学歴").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored(db, c, "自由1").toString(), QStringLiteral("1"));
    // An empty optional box is stored as null, and so is a free item that is not in use.
    EXPECT_TRUE(stored(db, c, "住所2").isNull());
    EXPECT_TRUE(stored(db, c, "自由2").isNull());
    EXPECT_EQ(stored(db, c, "退職フラグ").toInt(), 0);
}

TEST(frmRireki, UpdateIsRefusedWhileACheckFailsAndCancelRestores) {
    Staff staff;
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdNext_Click();
    f.cmdEdit->click();
    ASSERT_TRUE(f.isEditing);
    // Moving to another record or opening a sub-form is blocked during an edit, so unsaved input
    // can't be left behind.
    EXPECT_FALSE(f.cmdNext->isEnabled());
    EXPECT_FALSE(f.Command2->isEnabled());
    EXPECT_FALSE(f.DataGrid1->isEnabled());
    // The name and the option are valid and only the joining date is wrong. The stored name must
    // still be the old one afterwards, which shows that nothing is written in part.
    f.txtFields[1]->setText(QStringLiteral("変更後"));
    f.txtFields[4]->setText(QStringLiteral("1970/1/1"));  // before the birth date
    f.Option2[0]->setChecked(true);
    f.cmdUpdate_Click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("生年月日より古い日付はありえません。･･･入社日")});
    EXPECT_TRUE(f.isEditing);
    EXPECT_EQ(stored(staff.db(), "000002", "氏名").toString(), QStringLiteral("鈴木花子"));

    f.cmdCancel->click();
    EXPECT_FALSE(f.isEditing);
    EXPECT_EQ(f.txtFields[1]->text(), QStringLiteral("鈴木花子"));
    EXPECT_EQ(f.txtFields[4]->text(), QStringLiteral("2008/4/1"));
    EXPECT_TRUE(f.Option3[0]->isChecked());
    EXPECT_FALSE(f.txtFields[1]->isEnabled());
    EXPECT_TRUE(f.Command2->isEnabled());
    // The option chosen before the cancel was 2, and the table still holds the original 3.
    EXPECT_EQ(stored(staff.db(), "000002", "性別").toString(), QStringLiteral("3"));

    // Edited again and stored: the chosen option is written.
    f.cmdEdit->click();
    f.txtFields[1]->setText(QStringLiteral("鈴木はな"));
    // Index 1 is the 婚姻区分 group, so this button stores 2 there and leaves 性別 alone.
    f.Option2[1]->setChecked(true);
    script.clear();
    f.cmdUpdate_Click();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_EQ(stored(staff.db(), "000002", "氏名").toString(), QStringLiteral("鈴木はな"));
    EXPECT_EQ(stored(staff.db(), "000002", "婚姻区分").toString(), QStringLiteral("2"));
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 2"));
}

TEST(frmRireki, DeleteAsksAndRemovesTheSubRows) {
    Staff staff;
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    // Two steps lead to 000003, which has one row in each of the three sub-tables.
    f.cmdNext_Click();
    f.cmdNext_Click();
    script.answerNo();
    f.cmdDelete->click();
    // After a "no", both the employee and the sub-rows must still be there.
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000003"), QStringLiteral("1/1/1"));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, QStringLiteral("削除の確認"));
    EXPECT_TRUE(script.last().text.contains(QStringLiteral("000003 佐藤一郎")));
    script.answerYes();
    f.cmdDelete->click();
    EXPECT_EQ(fixtures::employeeCodes(staff.db()), (QStringList{"000001", "000002", "000005", "000010"}));
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000003"), QStringLiteral("0/0/0"));
    // The record after the deleted one moves up, so position 3 now shows 000010. The retired
    // 000005 remains in the table but takes no position.
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(code(f), QStringLiteral("000010"));
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST(frmRireki, ACodeChangeCarriesIntoTheSubRowsAndAnExistingCodeIsRefused) {
    Staff staff;
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdNext_Click();
    f.cmdNext_Click();
    f.cmdEdit->click();
    // The code box can be overwritten during the edit, so the form keeps the original code to know
    // which employee is being changed.
    EXPECT_EQ(f.codeBeforeEdit, QStringLiteral("000003"));
    // Padded to 000002, which belongs to another employee.
    f.txtFields[0]->setText(QStringLiteral("2"));
    f.cmdUpdate_Click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("社員Codeが重複しています。")});
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000003"), QStringLiteral("1/1/1"));

    script.clear();
    // The refusal left the edit open, so a second code can be tried without clicking Edit again.
    f.txtFields[0]->setText(QStringLiteral("20"));
    f.cmdUpdate_Click();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_EQ(fixtures::employeeCodes(staff.db()), (QStringList{"000001", "000002", "000005", "000010", "000020"}));
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000020"), QStringLiteral("1/1/1"));
    EXPECT_EQ(fixtures::subRowCounts(staff.db(), "000003"), QStringLiteral("0/0/0"));
    EXPECT_EQ(code(f), QStringLiteral("000020"));
    // The employees in service are now 1, 2, 10 and 20, so the same person has moved from position
    // 3 to 4.
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 4"));
}

TEST(frmRireki, TheOneEmployeeFormFollowsAChangedCode) {
    Staff staff;
    personnel::gPersonnelMode = personnel::PersonnelMode::None;
    // The form opens on this single code. Once the code is changed, reading the old one again
    // would find nobody, so the record must be looked up as 000222.
    personnel::gPersonnelCode = QStringLiteral("000002");
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdEdit->click();
    f.txtFields[0]->setText(QStringLiteral("222"));
    f.cmdUpdate_Click();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_EQ(code(f), QStringLiteral("000222"));
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 1"));
}

TEST(frmRireki, FieldsAreCheckedWhenTheFocusLeavesThem) {
    Staff staff;
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdAdd->click();
    // Add puts the focus on the code box. The steps below depend on it, so the test stops here if
    // that fails.
    ASSERT_EQ(QApplication::focusWidget(), f.txtFields[0]);
    QTest::keyClicks(f.txtFields[0], QStringLiteral("12"));
    key(f, Qt::Key_Return);  // Enter moves on as Tab does, and the code is padded
    EXPECT_EQ(f.txtFields[0]->text(), QStringLiteral("000012"));
    EXPECT_EQ(QApplication::focusWidget(), f.txtFields[1]);
    key(f, Qt::Key_Tab);  // an empty name is refused and keeps the focus
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("未入力は許されません。 ･･･氏名")});
    EXPECT_EQ(QApplication::focusWidget(), f.txtFields[1]);
    // Enter on an option button moves on too.
    f.txtFields[1]->setText(QStringLiteral("山田"));
    f.Option2[0]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.Option2[0]);
    key(f, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f.Option2[0]);
    EXPECT_EQ(script.messages().size(), 1u);
    // Pasted text with anything but digits does not reach the code box.
    f.txtFields[0]->setFocus();
    f.txtFields[0]->selectAll();
    // insert() replaces the selected text and, like typing, is subject to the box's input check.
    // The text is refused as a whole: the old code stays, and the box is not cut down to "12".
    f.txtFields[0]->insert(QStringLiteral("12a"));
    EXPECT_EQ(f.txtFields[0]->text(), QStringLiteral("000012"));
    // Cancel checks nothing.
    script.clear();
    f.cmdCancel->click();
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_FALSE(f.isAdding);
    EXPECT_EQ(code(f), QStringLiteral("000001"));
}

TEST(frmRireki, AnEmptyTableStillChecksTheFirstRecord) {
    fixtures::TempCompany company;
    // No employees, but the lists still need their entries, because fillValid selects code 1 in
    // four of them. Staff is not used here, so the mode is set by hand.
    fixtures::addRecordMasters(company.db());
    personnel::gPersonnelMode = personnel::PersonnelMode::EditAll;
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 0"));
    ASSERT_TRUE(f.cmdAdd->isEnabled());
    f.cmdAdd->click();
    fillValid(f);
    f.txtFields[0]->clear();
    f.cmdUpdate_Click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("未入力は許されません。･･･社員Code")});
    // The first refusal must leave the new record open, so that supplying the missing code is
    // enough to store it.
    f.txtFields[0]->setText(QStringLiteral("7"));
    f.cmdUpdate_Click();
    EXPECT_EQ(fixtures::employeeCodes(company.db()), QStringList{"000007"});
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Record: 1"));
    // With one record present, the buttons that act on an employee become available without
    // reopening the form.
    EXPECT_TRUE(f.cmdEdit->isEnabled());
    EXPECT_TRUE(f.Command2->isEnabled());
}

TEST(frmRireki, ASwitchedOffItemIsGreyNotEditableAndNotRequired) {
    Staff staff;
    // Reads the current switches and changes only three, so the others keep their values. A switch
    // is found by the position of its column name, so the names must match the list exactly:
    // indexOf gives -1 otherwise, which is no valid index.
    personnel::InputSwitches s = personnel::readInputSwitches(staff.db());
    for (const char* column : {"tel", "出身地", "婚姻区分"})
        s.values[size_t(personnel::inputSwitchColumns().indexOf(QString::fromUtf8(column)))] = false;
    personnel::writeInputSwitches(staff.db(), s);
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    const QColor grey(192, 192, 192);
    EXPECT_EQ(f.txtFields[8]->palette().color(QPalette::Base), grey);
    // A list shows its grey through the Button colour and a text box through Base, so the two are
    // tested by different roles. The fax box is the counter-check that other items keep their
    // colour.
    EXPECT_EQ(f.DataCombo1[1]->palette().color(QPalette::Button), grey);
    EXPECT_NE(f.txtFields[9]->palette().color(QPalette::Base), grey);
    f.cmdEdit->click();
    EXPECT_FALSE(f.txtFields[8]->isEnabled());
    EXPECT_FALSE(f.DataCombo1[1]->isEnabled());
    EXPECT_TRUE(f.txtFields[9]->isEnabled());
    EXPECT_TRUE(f.Option2[1]->isEnabled());  // the marital switch does not act on this form
    // These two lists are still required. Choosing an entry in both leaves the switched-off 出身地 as
    // the item under test.
    f.DataCombo1[2]->setCode(QStringLiteral("1"));
    f.DataCombo1[3]->setCode(QStringLiteral("1"));
    f.cmdUpdate_Click();  // 出身地 empty but switched off: not required
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_FALSE(f.isEditing);
}

TEST(frmRireki, TheNameFillsTheReadingInTheChosenKanaForm) {
    Staff staff;
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdAdd->click();
    // Filled in first, because moving the focus to the name would otherwise trigger the check for
    // an empty code.
    f.txtFields[0]->setText(QStringLiteral("12"));
    f.optMode[2]->click();  // 全角ひらがな
    EXPECT_EQ(reading::readingMode(), 36);
    f.txtFields[1]->setFocus();
    // An input method first sends the unconverted kana and then commits the kanji. The committed
    // 山田 carries no reading, so the form has to remember やまだ from this first event; reversing the
    // two would leave nothing to copy.
    QInputMethodEvent composing(QStringLiteral("やまだ"), {});
    QApplication::sendEvent(f.txtFields[1], &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("山田"));
    QApplication::sendEvent(f.txtFields[1], &committed);
    EXPECT_EQ(f.txtFields[1]->text(), QStringLiteral("山田"));
    // The reading appears in hiragana because optMode[2] was chosen before the composition.
    EXPECT_EQ(f.txtFields[2]->text(), QStringLiteral("やまだ"));
    f.optMode[0]->click();
    EXPECT_EQ(reading::readingMode(), 8);
    f.cmdCancel->click();
    EXPECT_EQ(script.texts(), QStringList());
}

TEST(frmRireki, TheSubTableButtonsHandOnTheEmployee) {
    Staff staff;
    frmRireki f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdNext_Click();
    // Marker values: a date global that still holds this text afterwards shows that the clicked
    // button did not write it.
    personnel::gPersonnelJoinDate = QStringLiteral("前");
    personnel::gPersonnelBirthDate = QStringLiteral("前");
    // Each sub-form opens on the employee's own rows.
    for (int i = 0; i < 3; ++i)
        script.onNextForm([](QDialog& d) { EXPECT_EQ(dynamic_cast<RecordFormBase&>(d).adoPrimaryRS.recordCount(), 1); });
    // This button passes on only the code and the name. The three callbacks are queued before the
    // first click, one for each sub-form, and they check that the form holds one record; the cast
    // to a reference throws if the dialog is of another kind.
    f.Command3->click();
    EXPECT_EQ(personnel::gPersonnelCode, QStringLiteral("000002"));
    EXPECT_EQ(personnel::gPersonnelName, QStringLiteral("鈴木花子"));
    EXPECT_EQ(personnel::gPersonnelJoinDate, QStringLiteral("前"));
    EXPECT_EQ(personnel::gPersonnelBirthDate, QStringLiteral("前"));
    // Adds the joining date to what is handed on, and the birth date must still hold the marker.
    f.Command2->click();
    EXPECT_EQ(personnel::gPersonnelJoinDate, QStringLiteral("2008/4/1"));
    EXPECT_EQ(personnel::gPersonnelBirthDate, QStringLiteral("前"));
    f.Command4->click();
    EXPECT_EQ(personnel::gPersonnelBirthDate, QStringLiteral("1985/12/24"));
    // The order follows the clicks, Command3, Command2, Command4, which ties each button to its
    // sub-form.
    EXPECT_EQ(script.formsShown(), (QStringList{"frmJinjiKazoku", "frmJinjiIdou2", "frmJinjiSikaku"}));
    EXPECT_TRUE(script.unexpected().isEmpty());
}
