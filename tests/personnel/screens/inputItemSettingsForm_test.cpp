/*
 * Drives the form that switches the 26 input items on and off, and compares its boxes with what
 * readInputSwitches finds in the company database. Switch sets are written as strings of 26
 * characters, 1 for on, so that a whole state can be compared at once. Storing goes through a
 * question, which a scripted handler must be set to answer before the update button is clicked.
 * Building the form can itself write: free items without a title are switched off in the database
 * at once, so the tests take care whether they read or block the table before or after that.
 */
#include "fixtures/company.h"
#include "personnel/screens/inputItemSettingsForm.h"
#include "personnel/inputSwitches.h"
#include "platform/db.h"
#include "platform/screens/ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <gtest/gtest.h>

using personnel::InputSwitches;

namespace {
QString bits(const InputSwitches& s) {
    QString out;
    for (bool v : s.values) out += v ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}
// The inverse of bits. The string must have at least 26 characters, as each position is read
// without a check of the length.
InputSwitches fromBits(const QString& b) {
    InputSwitches s;
    for (int i = 0; i < 26; ++i) s.values[size_t(i)] = b[i] == QLatin1Char('1');
    return s;
}
}  // namespace

TEST(InputItemSettingsForm, StoresTheSwitchesAfterTheQuestionAndReadsThemBack) {
    fixtures::TempCompany company;
    const auto db = company.db();
    // All five free items need a title here. Without one their boxes are forced off, and a pattern
    // with a 1 in those places could not come back as it was ticked.
    sql::exec(db, QStringLiteral("UPDATE 会社テーブル SET 自由マスタ1 = '資格区分', 自由マスタ2 = '通勤区分', "
                                 "自由マスタ3 = '部会', 自由マスタ4 = '地区', 自由マスタ5 = '班'"));
    // Every switch on and off in turn: what is ticked is what is stored.
    for (const QString& pattern : {QStringLiteral("10101010101010101010101010"), QStringLiteral("01010101010101010101010101"),
                                   QStringLiteral("00000000000000000000000000"), QStringLiteral("11111111111111111111111111")}) {
        InputItemSettingsForm f;
        for (int i = 0; i < 26; ++i) f.box(i)->setChecked(pattern[i] == QLatin1Char('1'));
        ui::ScriptedHandler script;
        script.answerYes();
        f.updateButton->click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text, QStringLiteral("内容を変更します。\nよろしいですか。"));
        EXPECT_EQ(script.last().title, QStringLiteral("更新の確認"));
        // Checked twice: once in the database, and once through a second form that has to load the
        // values for itself.
        EXPECT_EQ(bits(personnel::readInputSwitches(db)), pattern);
        InputItemSettingsForm again;
        EXPECT_EQ(bits(again.shownSwitches()), pattern);
    }
    InputItemSettingsForm f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("入力項目の設定"));
    EXPECT_EQ(f.box(10)->text(), QStringLiteral("資格区分"));
    // The boxes keep their numbers as names, which jump from 17 to 21.
    auto numbered = [&f](int n) { return f.findChild<QCheckBox*>(QStringLiteral("Check1(%1)").arg(n)); };
    EXPECT_EQ(numbered(21)->text(), QStringLiteral("コメント"));
    EXPECT_EQ(numbered(28)->text(), QStringLiteral("取得年月日"));
    // findChild returns null when no child has the name, which confirms the gap in the numbers.
    EXPECT_EQ(numbered(18), nullptr);
    EXPECT_EQ(numbered(23)->parentWidget(), f.familyFrame);
    EXPECT_EQ(numbered(21)->parentWidget(), f.transferFrame);
}

TEST(InputItemSettingsForm, NoAndCancelStoreNothing) {
    fixtures::TempCompany company;
    const auto db = company.db();
    InputItemSettingsForm f;
    f.show();
    // Read after the form is built, because opening it already switches off the untitled free
    // items. Read earlier, the state would differ without any store by the button.
    const QString before = bits(personnel::readInputSwitches(db));
    f.box(2)->setChecked(false);
    ui::ScriptedHandler script;
    script.answerNo();
    f.updateButton->click();
    // Answering No returns to the form with the changed box as the user left it; just the store is
    // dropped.
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.box(2)->isChecked());
    EXPECT_EQ(bits(personnel::readInputSwitches(db)), before);
    f.cancelButton->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(bits(personnel::readInputSwitches(db)), before);
}

TEST(InputItemSettingsForm, AnUnusedFreeItemIsSwitchedOffAtOnce) {
    fixtures::TempCompany company;
    const auto db = company.db();
    sql::exec(db, QStringLiteral("UPDATE 会社テーブル SET 自由マスタ1 = '資格区分'"));  // 2 to 5 stay 未設定
    // All switches start on, so every 0 found afterwards was put there by the form.
    personnel::writeInputSwitches(db, fromBits(QStringLiteral("11111111111111111111111111")));
    {
        InputItemSettingsForm f;
        EXPECT_TRUE(f.box(10)->isEnabled());
        EXPECT_EQ(f.box(11)->text(), QStringLiteral("未設定"));
        EXPECT_FALSE(f.box(11)->isEnabled());
        EXPECT_FALSE(f.box(11)->isChecked());
        f.cancelButton->click();  // cancelled: the forced values are stored all the same
    }
    // Eleven 1s, then four 0s at positions 11 to 14 for the untitled items 2 to 5, then eleven 1s.
    // Position 10 has a title and keeps its 1.
    EXPECT_EQ(bits(personnel::readInputSwitches(db)), QStringLiteral("11111111111000011111111111"));
    // A title given later: an enabled, cleared box.
    sql::exec(db, QStringLiteral("UPDATE 会社テーブル SET 自由マスタ2 = '通勤区分'"));
    InputItemSettingsForm f;
    EXPECT_EQ(f.box(11)->text(), QStringLiteral("通勤区分"));
    EXPECT_TRUE(f.box(11)->isEnabled());
    // A title makes the box usable but does not bring the old tick back, as the forced 0 is what
    // the database now holds.
    EXPECT_FALSE(f.box(11)->isChecked());
}

TEST(InputItemSettingsForm, AFailedStoreIsReportedAndTheFormStaysOpen) {
    fixtures::TempCompany company;
    const auto db = company.db();
    InputItemSettingsForm f;
    f.show();
    // Created after the form is built, since opening the form may update the same table and would
    // meet the trigger too.
    sql::exec(db, QStringLiteral("CREATE TRIGGER kihon.refuse BEFORE UPDATE ON 入力可・不可テーブル BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    f.box(0)->setChecked(false);
    ui::ScriptedHandler script;
    script.answerYes();
    f.updateButton->click();
    // The question comes first and the report of the failure second.
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.last().title, QStringLiteral("取消"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(personnel::readInputSwitches(db).values[0]);
}
