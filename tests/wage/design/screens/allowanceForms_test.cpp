// The allowance-table choice and the design screens it opens: the checks of a choice, the
// per-person kind, starting a first design, the copy of the version before, storing and
// printing.
#include "../allowanceData.h"
#include "fixtures/company.h"
#include "platform/mainWindowState.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
#include "wage/design/screens/allowanceChoiceForm.h"
#include "wage/design/screens/allowanceTableForm.h"
#include "wage/intake/wageState.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace wage;
using namespace wage::design;
using namespace allowancedata;

const QDate kDate(2019, 4, 1);

class AllowanceFormsTest : public ::testing::Test {
protected:
    AllowanceFormsTest() {
        allowance(db(), "01", "精皆勤手当", "1");
        allowance(db(), "02", "住宅手当", "2");
        allowance(db(), "05", "通勤手当", "9");
        allowance(db(), "08", "単身赴任手当", "1", false);
    }
    QSqlDatabase db() const { return company.db(); }
    // Chooses an allowance of the list by its name.
    void choose(AllowanceChoiceForm& f, const QString& name) {
        for (int i = 0; i < f.allowanceList->count(); ++i)
            if (f.allowanceList->item(i)->text() == name) f.allowanceList->setCurrentRow(i);
    }

    fixtures::TempCompany company;
    ui::ScriptedHandler script;
};

}  // namespace

TEST_F(AllowanceFormsTest, TheChoiceListsTheAllowancesInUseAndChecksAChoice) {
    AllowanceChoiceForm f(kDate, WorkMode::AddChange);
    QStringList names;
    for (int i = 0; i < f.allowanceList->count(); ++i) names << f.allowanceList->item(i)->text();
    EXPECT_EQ(names, (QStringList{"精皆勤手当", "住宅手当", "通勤手当"}));
    EXPECT_EQ(f.returnButton->text(), "追加変更画面へ戻る(&B)");

    f.designButton->click();
    f.printButton->click();
    EXPECT_EQ(script.texts(), (QStringList{"設計する諸手当表を指定してください。", "表示する諸手当表を指定してください。"}));
    EXPECT_EQ(script.last().title, "諸手当表指定の確認");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(f.chosenAllowance().code.isEmpty());
    script.clear();

    // An allowance decided per person has no table.
    choose(f, "通勤手当");
    f.designButton->click();
    f.printButton->click();
    const QString perPerson = "『通勤手当』は、個人別に決定するので表作成は行いません。";
    EXPECT_EQ(script.texts(), (QStringList{"『通勤手当』を指定します。", perPerson, "『通勤手当』を指定します。", perPerson}));
    EXPECT_EQ(script.last().title, "個人別の特性");
    EXPECT_EQ(script.last().icon, ui::Icon::None);
    EXPECT_EQ(f.chosenAllowance().code, "05");
    EXPECT_EQ(f.chosenKind(), TableKind::PerPersonAmount);
    EXPECT_TRUE(script.formsShown().isEmpty());

    EXPECT_EQ(AllowanceChoiceForm(kDate, WorkMode::Design).returnButton->text(), "賃金設計メニューへ戻る(&B)");
}

TEST_F(AllowanceFormsTest, AFirstDesignStartsFromAnEmptyTableWhenTheUserWantsIt) {
    AllowanceChoiceForm f(kDate, WorkMode::AddChange);
    choose(f, "住宅手当");
    script.answerNo();
    f.designButton->click();
    EXPECT_EQ(script.texts(), (QStringList{"『住宅手当』を指定します。", "『住宅手当』は未設計です。\n新しく設計しますか？"}));
    EXPECT_EQ(script.last().title, "未設計の確認");
    EXPECT_TRUE(script.formsShown().isEmpty());

    // Yes: the category screen, empty; rows entered and stored as the version of the date.
    script.answerYes();
    script.onNextForm([&](QDialog& d) {
        auto& form = static_cast<AllowanceTableForm&>(d);
        EXPECT_EQ(form.sourceLabel->text(), "新しい表です。");
        EXPECT_EQ(form.grid->rowCount(), 0);
        EXPECT_EQ(form.grid->columnCount(), 3);
        form.addRowButton->click();
        form.setValue(0, 0, "1");
        form.setValue(0, 1, "世帯主");
        form.setValue(0, 2, "20000");
        EXPECT_EQ(form.grid->item(0, 2)->text(), "20,000");
        form.addRowButton->click();
        form.setValue(1, 0, "2");
        form.setValue(1, 1, "非世帯主");
        // A row without its amount is refused and nothing is stored.
        form.updateButton->click();
        EXPECT_EQ(script.last().text, "2行目：金額を入力してください。");
        EXPECT_EQ(form.grid->currentRow(), 1);
        EXPECT_EQ(form.grid->currentColumn(), 2);
        form.setValue(1, 2, "5000");
        script.answerYes();
        form.updateButton->click();
        EXPECT_EQ(script.last().text, "諸手当表を更新しました。");
        EXPECT_FALSE(form.isModified());
        form.closeButton->click();
    });
    f.designButton->click();
    EXPECT_EQ(script.formsShown(), QStringList{"wage::design::AllowanceTableForm"});
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join("/").toStdString();
    EXPECT_EQ(column(db(), "C手当区分指定", "支給区分"), (QStringList{"世帯主", "非世帯主"}));
    EXPECT_EQ(column(db(), "C手当区分指定", "基準日"), (QStringList{"2019-04-01", "2019-04-01"}));
    EXPECT_EQ(column(db(), "C手当区分指定", "手当名称"), (QStringList{"02", "02"}));
}

TEST_F(AllowanceFormsTest, AnEarlierVersionIsCopiedAndPrintedOnlyOnItsOwnDate) {
    insert(db(), "C手当一律金額", {{"手当名称", "01"}, {"金額", 3000}, {"基準日", "2018-04-01"}});
    AllowanceChoiceForm f(kDate, WorkMode::AddChange);
    choose(f, "精皆勤手当");
    f.printButton->click();
    EXPECT_EQ(script.last().text, "データが未作成です。");
    EXPECT_EQ(script.last().title, "データ未作成");
    EXPECT_EQ(script.last().icon, ui::Icon::Information);
    script.clear();

    // The design passes the check and starts from the copy, not stored until updated.
    script.onNextForm([&](QDialog& d) {
        auto& form = static_cast<AllowanceTableForm&>(d);
        EXPECT_EQ(form.sourceLabel->text(), "前回（2018年4月1日）の表を複写しています。更新すると基準日の表になります。");
        EXPECT_EQ(form.rows(), (std::vector<AllowanceRow>{{"3000"}}));
        EXPECT_FALSE(form.addRowButton->isVisible());
        EXPECT_TRUE(form.isModified());
        // Closing with a copy not stored asks first.
        script.answerNo();
        form.closeButton->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(script.last().title, "終了の確認");
        form.setValue(0, 0, "3500");
        script.answerYes();
        form.updateTable();
    });
    f.designButton->click();
    EXPECT_EQ(column(db(), "C手当一律金額", "金額"), (QStringList{"3000", "3500"}));
    script.clear();

    mainWindow::setCompanyName("テスト株式会社");
    report::Document shown;
    script.onNextForm([&](QDialog& d) { shown = static_cast<report::PreviewDialog&>(d).document(); });
    f.printButton->click();
    EXPECT_EQ(script.texts(), QStringList{"『精皆勤手当』を指定します。"});
    ASSERT_EQ(shown.pages.size(), 1u);
    EXPECT_EQ(shown.texts("Text1"), QStringList{"3,500"});
    EXPECT_EQ(shown.texts("Label1"), QStringList{"精皆勤手当"});
    EXPECT_EQ(shown.texts("Label4"), QStringList{"テスト株式会社"});
}

TEST_F(AllowanceFormsTest, TheMatrixScreenHeadsItsFreeItemsByTheirTitles) {
    sql::exec(db(), "UPDATE 会社テーブル SET 自由マスタ2 = '勤務地'");
    insert(db(), "自由マスタ2", {{"Code", "1"}, {"自由2", "本社"}});
    insert(db(), "役職マスタ", {{"Code", "3"}, {"役職", "部長"}, {"設定年月日", "2000-04-01"}});
    AllowanceTableForm form(AllowanceKind::Matrix, {"09", "役職手当"}, kDate);
    const QVector<AllowanceColumn>& columns = form.columns();
    ASSERT_EQ(columns.size(), 19);
    EXPECT_EQ(form.grid->horizontalHeaderItem(14)->text(), "勤務地");
    EXPECT_FALSE(form.grid->isColumnHidden(14));
    EXPECT_TRUE(form.grid->isColumnHidden(13));  // 自由1: not in use
    EXPECT_FALSE(form.grid->isColumnHidden(6));
    // Masters are chosen by name.
    form.addRow();
    form.setValue(0, 6, "3");
    form.setValue(0, 14, "1");
    EXPECT_EQ(form.grid->item(0, 6)->text(), "部長");
    EXPECT_EQ(form.grid->item(0, 14)->text(), "本社");
    EXPECT_EQ(form.choices(6).size(), 1);
    EXPECT_EQ(form.titleLabel->text(), "役職手当（マトリックス）");
}

// On a company whose relationship-group master (the family allowance's list) or qualification
// master (the qualification allowance's) has no row yet, a row typed with its amount but nothing
// chosen in the list, which offers nothing, is refused with where to register one; nothing is
// stored.
TEST_F(AllowanceFormsTest, ARequiredListWithNothingToChooseFromSaysWhereToRegisterOne) {
    const struct {
        AllowanceKind kind;
        PayItem allowance;
        const char* table;
        QString refusal;
    } cases[] = {
        {AllowanceKind::Family, {"10", "家族手当"}, "C手当家族",
         "1行目：続柄区分を選択してください。\n\n続柄グループマスタにデータが登録されていません。\n"
         "マスタメニューの「続柄グループ」で登録してください。"},
        {AllowanceKind::Qualification, {"11", "資格手当"}, "C手当資格",
         "1行目：資格・免許を選択してください。\n\n資格・免許マスタにデータが登録されていません。\n"
         "マスタメニューの「資格・免許」で登録してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        script.clear();
        AllowanceTableForm form(c.kind, c.allowance, kDate);
        form.show();
        form.addRowButton->click();
        QAbstractItemModel* model = form.grid->model();
        const QModelIndex list = model->index(0, 0), amount = model->index(0, int(form.columns().size()) - 1);
        // The list's cell opens a list with nothing in it.
        form.grid->setCurrentIndex(list);
        auto* combo = qobject_cast<CodeCombo*>(form.grid->indexWidget(list));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), 0);
        form.grid->setCurrentIndex(amount);
        auto* edit = qobject_cast<QLineEdit*>(form.grid->indexWidget(amount));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, "5000");
        form.updateButton->click();
        EXPECT_EQ(script.texts(), QStringList{c.refusal});
        EXPECT_EQ(script.last().title, "入力エラー");
        EXPECT_EQ(script.last().icon, ui::Icon::Critical);
        EXPECT_EQ(form.value(0, amount.column()), "5000");
        EXPECT_EQ(form.grid->currentIndex(), list);
        EXPECT_TRUE(form.isModified());
        EXPECT_EQ(column(db(), c.table, "金額"), QStringList());
    }
}

TEST_F(AllowanceFormsTest, TheGridsEditorsKeepACodeTheListLacksAndTheUpdateKeyTakesTheOpenCell) {
    insert(db(), "役職マスタ", {{"Code", "3"}, {"役職", "部長"}, {"設定年月日", "2000-04-01"}});
    insert(db(), "役職マスタ", {{"Code", "4"}, {"役職", "課長"}, {"設定年月日", "2020-04-01"}});  // set after the date
    AllowanceRow stored(19, QString());
    stored[6] = "4";
    stored[18] = "30000";
    saveAllowanceVersion(db(), AllowanceKind::Matrix, "09", kDate, {stored});
    AllowanceTableForm form(AllowanceKind::Matrix, {"09", "役職手当"}, kDate);
    form.show();
    QAbstractItemModel* model = form.grid->model();
    const QModelIndex position = model->index(0, 6), amount = model->index(0, 18);

    // Passing through the cell (its editor opens on entry) keeps the code the list does not offer.
    form.grid->setCurrentIndex(position);
    auto* combo = qobject_cast<CodeCombo*>(form.grid->indexWidget(position));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);  // none, 部長
    form.grid->setCurrentIndex(amount);
    EXPECT_EQ(form.value(0, 6), "4");
    EXPECT_FALSE(form.isModified());

    // An amount typed and stored by the update's shortcut while its cell is still open.
    auto* edit = qobject_cast<QLineEdit*>(form.grid->indexWidget(amount));
    ASSERT_NE(edit, nullptr);
    edit->setText("35000");
    script.answerYes();
    form.updateTable();
    EXPECT_EQ(script.last().text, "諸手当表を更新しました。");
    EXPECT_EQ(column(db(), "C手当マトリックス", "金額"), QStringList{"35000"});
    EXPECT_EQ(column(db(), "C手当マトリックス", "役職"), QStringList{"4"});

    // A master chosen by its name.
    form.grid->setCurrentIndex(position);
    combo = qobject_cast<CodeCombo*>(form.grid->indexWidget(position));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    form.grid->setCurrentIndex(amount);
    EXPECT_EQ(form.value(0, 6), "3");
    EXPECT_EQ(form.grid->item(0, 6)->text(), "部長");
    EXPECT_TRUE(form.isModified());
    script.answerYes();
    form.closeButton->click();
    EXPECT_EQ(script.last().title, "終了の確認");
}

TEST_F(AllowanceFormsTest, EachDesignScreenGoesAwayWithACellStillBeingEdited) {
    for (AllowanceKind kind : {AllowanceKind::Flat, AllowanceKind::Category, AllowanceKind::Matrix,
                               AllowanceKind::Family, AllowanceKind::Qualification}) {
        auto form = std::make_unique<AllowanceTableForm>(kind, PayItem{"09", "役職手当"}, kDate);
        form->show();
        QApplication::setActiveWindow(form.get());
        if (form->grid->rowCount() == 0) form->addRow();
        // The amount cell, the last column, open with a typed value and the focus in it, as when
        // the program ends with the screen open.
        const QModelIndex amount = form->grid->model()->index(0, int(form->columns().size()) - 1);
        form->grid->setCurrentIndex(amount);
        auto* edit = qobject_cast<QLineEdit*>(form->grid->indexWidget(amount));
        ASSERT_NE(edit, nullptr) << int(kind);
        edit->setText("1234");
        edit->setFocus();
        QApplication::processEvents();
        form.reset();  // the sanitizers report any call into the destroyed form
    }
}
