// A company of the user's own, from File → 新規作成 to the wage list, through the screens only:
// the company made and chosen as the program does it, its masters entered in their editors, an
// employee recorded with his transfer and family, the wage work's dates taken in, an allowance
// set up and designed, his wage decided on the per-person screen, and the wage list of all
// persons printed to PDF and read back.
#include "company/companyFolders.h"
#include "company/companyState.h"
#include "company/screens/companySelectionForm.h"
#include "fixtures/company.h"
#include "fixtures/pdfText.h"
#include "fixtures/rows.h"
#include "fixtures/screens/screenState.h"
#include "fixtures/screens/widgets.h"
#include "masters/screens/categoryMasterForm.h"
#include "masters/screens/masterEditorForm.h"
#include "masters/screens/masterMenuForm.h"
#include "personnel/screens/employeeRecordForm.h"
#include "personnel/screens/familyForm.h"
#include "personnel/screens/personnelMenu.h"
#include "personnel/screens/personnelRecordsMenu.h"
#include "personnel/screens/transferHistoryForm.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
#include "shell/screens/mainMenuForm.h"
#include "shell/screens/shellActions.h"
#include "wage/design/screens/allowanceChoiceForm.h"
#include "wage/design/screens/allowanceSettingsForm.h"
#include "wage/design/screens/allowanceTableForm.h"
#include "wage/design/screens/designChangeMenu.h"
#include "wage/intake/screens/perPersonEmployeeSearchForm.h"
#include "wage/intake/screens/referenceDateIntakeForm.h"
#include "wage/intake/screens/wageMenu.h"
#include "wage/person/screens/perPersonMenuForm.h"
#include "wage/person/screens/perPersonWageForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using masters::Master;
using Record = EmployeeRecordForm;
namespace transfer = personnel::transfer;

namespace {

const QString kCompany = QStringLiteral("自社");

// The user clicks into a box, types the text over what it holds and leaves it with Tab.
void typeInto(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    fixtures::typeAndTab(text);
}

// The user chooses the entry of the name in a list, clicking into the list unless Tab brought
// him there, and leaves the list with Tab.
void pick(QComboBox* list, const QString& name) {
    if (QApplication::focusWidget() != list) {
        list->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    ASSERT_TRUE(fixtures::choose(list, name)) << name.toStdString();
    QTest::keyClick(list, Qt::Key_Tab);
}

// The user goes to a cell of a grid, which opens its editor (or finds it open there: a table
// opens with the focus in its first cell), types the text and leaves the cell with Enter.
void typeIntoCell(QTableWidget* grid, int row, int column, const QString& text) {
    QWidget* editor = QApplication::focusWidget();
    const bool there = grid->currentRow() == row && grid->currentColumn() == column && editor != grid &&
                       grid->isAncestorOf(editor);
    if (!there) {
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentCell(row, column);
        editor = QApplication::focusWidget();
    }
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << "no editor open on the cell";
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the grid takes the text after the key
}

// A new date of the wage work: the boxes the intake shows typed, the data taken in.
void takeInNewDate(QDialog& d, const QString& date) {
    auto& f = dynamic_cast<ReferenceDateIntakeForm&>(d);
    fixtures::showActive(f);
    f.newDateButton->click();
    EXPECT_EQ(QApplication::focusWidget(), f.dateEdits[ReferenceDateIntakeForm::ReferenceDateBox]);
    for (QLineEdit* box : f.dateEdits)
        if (box->isVisible()) fixtures::typeAndTab(date);
    f.takeInButton->click();
}

// What the initial design gives a company; the program has no screens of that work. The least a
// wage decision needs of it: one basic-pay item, here of the kind decided per person ("99"), in
// use, and a basic-pay pattern holding it, which the per-person screen offers. Everything else
// of the wage side comes from its screens.
void giveWhatTheInitialDesignBrings(const QSqlDatabase& db) {
    fixtures::insert(db, "C基本給設定テーブル", {{"Code", "01"}, {"基本給名称", "本給"}, {"表種区分", "99"}, {"表利用の有無", 1}});
    fixtures::insert(db, "C基本給組合せパターン名称", {{"Code", "01"}, {"基本給組合せパターン名称", "標準"}, {"表示の有無", 1}});
    fixtures::insert(db, "C基本給組合せパターンの設定", {{"基本給組合せパターン名称", "01"}, {"基本給名称", "01"}});
}

// The entries the company gives the thirteen masters, each with the code "1" typed: the name,
// and for a section or a relation the division or group chosen, for an education the age typed.
struct Entry {
    Master master;
    const char* name;
    const char* extra = "";
};
const Entry kEntries[] = {
    {Master::Division, "本社"},
    {Master::Section, "総務課", "本社"},
    {Master::Position, "課長"},
    {Master::JobType, "事務職"},
    {Master::Course, "総合職"},
    {Master::TransferReason, "入社"},
    {Master::Housing, "持家"},
    {Master::Education, "大学卒", "22"},
    {Master::Hiring, "新卒"},
    {Master::Qualification, "簿記2級"},
    {Master::RelationshipGroup, "配偶者"},
    {Master::Relationship, "妻", "配偶者"},
    {Master::Birthplace, "東京都"},
};

}  // namespace

TEST(CompanyOfOnesOwn, ANewCompanyIsRecordedDesignedAndPaidThroughTheScreens) {
    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    fixtures::resetState();
    shell::registerScreens();
    // File → 新規作成.
    company::createCompany(company::dataFolder(), kCompany);
    const QString wageListPdf = dir.filePath(QStringLiteral("個人別賃金一覧表.pdf"));

    ui::ScriptedHandler script;
    // Each step ends naming the messages it expects since the step before; no other may appear.
    qsizetype heard = 0;
    const auto expectSaid = [&](const QStringList& texts) {
        EXPECT_EQ(script.texts().mid(heard), texts);
        heard = script.texts().size();
    };

    // 各種マスタ: the employee-category master and each of the thirteen editors add the
    // company's first entry, dated where the master is dated.
    const auto enterTheMasters = [&](MainMenuForm& mainMenu) {
        const auto addCategory = [&](QDialog& d) {
            auto& f = dynamic_cast<masters::CategoryMasterForm&>(d);
            fixtures::showActive(f);
            f.addButton->click();
            fixtures::typeAndTab("1");
            fixtures::typeAndTab("正社員");
            fixtures::typeAndTab("2024/4/1");
            f.updateButton->click();
            EXPECT_FALSE(f.isAdding);
            f.closeButton->click();
        };
        const auto addEntry = [&](const Entry& entry) {
            return [&](QDialog& d) {
                auto& f = dynamic_cast<masters::MasterEditorForm&>(d);
                SCOPED_TRACE(f.objectName().toStdString());
                fixtures::showActive(f);
                f.addButton->click();
                fixtures::typeAndTab("1");
                fixtures::typeAndTab(QString::fromUtf8(entry.name));
                if (f.dateEdit) fixtures::typeAndTab("2024/4/1");
                if (f.ageEdit) fixtures::typeAndTab(QString::fromUtf8(entry.extra));
                if (f.parentCombo) pick(f.parentCombo, QString::fromUtf8(entry.extra));
                f.updateButton->click();
                EXPECT_FALSE(f.isAdding);
                f.closeButton->click();
            };
        };
        script.onNextForm([&](QDialog& d) {
            auto& menu = dynamic_cast<masters::MasterMenuForm&>(d);
            script.onNextForm(addCategory);
            menu.editorButtons[size_t(Master::Category)]->click();
            for (const Entry& entry : kEntries) {
                script.onNextForm(addEntry(entry));
                menu.editorButtons[size_t(entry.master)]->click();
            }
            menu.backButton->click();
        });
        mainMenu.mastersButton->click();
        expectSaid({});
    };

    // 人事情報 → 人事情報登録 → 追加・編集 全員表示: the employee record stores him with what the
    // new masters offer, his transfer history his first row, the family form his wife.
    const auto recordTheEmployee = [&](MainMenuForm& mainMenu) {
        const auto addTransfer = [&](QDialog& d) {
            auto& f = dynamic_cast<TransferHistoryForm&>(d);
            fixtures::showActive(f);
            f.addButton->click();
            EXPECT_EQ(QApplication::focusWidget(), f.transferDateEdit);
            fixtures::typeAndTab("2024/4/1");
            pick(f.choiceBoxes[transfer::Reason], "入社");
            pick(f.choiceBoxes[transfer::Category], "正社員");
            pick(f.choiceBoxes[transfer::Division], "本社");
            pick(f.choiceBoxes[transfer::Section], "総務課");
            pick(f.choiceBoxes[transfer::Position], "課長");
            pick(f.choiceBoxes[transfer::JobType], "事務職");
            pick(f.choiceBoxes[transfer::Course], "総合職");
            EXPECT_EQ(QApplication::focusWidget(), f.gradeEdit);  // Tab ran through the lists
            fixtures::typeAndTab("3");
            f.updateButton->click();
            EXPECT_FALSE(f.isAdding);
            f.closeButton->click();
        };
        const auto addWife = [&](QDialog& d) {
            auto& f = dynamic_cast<FamilyForm&>(d);
            fixtures::showActive(f);
            f.addButton->click();
            typeInto(f.nameEdit, "山田花子");
            typeInto(f.readingEdit, "ﾔﾏﾀﾞﾊﾅｺ");
            pick(f.relationshipCombo, "妻");
            typeInto(f.birthDateEdit, "1992/7/7");
            f.optionGroups[FamilyForm::Sex].buttonOfCode(3)->click();
            f.optionGroups[FamilyForm::Dependant].buttonOfCode(2)->click();
            f.optionGroups[FamilyForm::Together].buttonOfCode(2)->click();
            f.updateButton->click();
            EXPECT_FALSE(f.isAdding);
            f.closeButton->click();
        };
        const auto addEmployee = [&](QDialog& d) {
            auto& f = dynamic_cast<EmployeeRecordForm&>(d);
            fixtures::showActive(f);
            f.addButton->click();
            EXPECT_EQ(QApplication::focusWidget(), f.textBoxes[Record::Code]);
            fixtures::typeAndTab("1");
            fixtures::typeAndTab("山田太郎");
            fixtures::typeAndTab("ﾔﾏﾀﾞﾀﾛｳ");
            f.optionGroups[Record::Sex].buttonOfCode(2)->click();
            f.optionGroups[Record::Marital].buttonOfCode(2)->click();
            f.optionGroups[Record::Householder].buttonOfCode(2)->click();
            typeInto(f.textBoxes[Record::BirthDate], "1990/5/15");
            typeInto(f.textBoxes[Record::JoinDate], "2024/4/1");
            pick(f.choiceBoxes[Record::Education], "大学卒");
            pick(f.choiceBoxes[Record::Birthplace], "東京都");
            pick(f.choiceBoxes[Record::Housing], "持家");
            pick(f.choiceBoxes[Record::Hiring], "新卒");
            f.updateButton->click();
            EXPECT_FALSE(f.isAdding);
            script.onNextForm(addTransfer);
            f.transfersButton->click();
            script.onNextForm(addWife);
            f.familyButton->click();
            f.closeButton->click();
        };
        script.onNextForm([&](QDialog& d) {
            auto& menu = dynamic_cast<PersonnelMenu&>(d);
            script.onNextForm([&](QDialog& r) {
                auto& records = dynamic_cast<PersonnelRecordsMenu&>(r);
                script.onNextForm(addEmployee);
                records.editAllButton->click();
                records.backButton->click();
            });
            menu.recordsButton->click();
            menu.backButton->click();
        });
        mainMenu.personnelButton->click();
        expectSaid({});
    };

    // 賃金体系 → 賃金設計: the initial design's date is taken in; what that design brings is
    // given to the company in its place.
    const auto startTheDesign = [&](WageMenu& wageMenu) {
        script.onNextForm([&](QDialog& d) { takeInNewDate(d, "2024/4/1"); });
        wageMenu.designButton->click();
        giveWhatTheInitialDesignBrings(company::connection());
        expectSaid({});
    };

    // 賃金体系 → 追加変更: at a new date the allowance settings add a flat allowance in use and
    // 諸手当表設計 designs its table.
    const auto designTheAllowance = [&](WageMenu& wageMenu) {
        const auto addAllowance = [&](QDialog& d) {
            auto& f = dynamic_cast<wage::design::AllowanceSettingsForm&>(d);
            fixtures::showActive(f);
            f.addButton->click();
            EXPECT_EQ(QApplication::focusWidget(), f.codeEdit);
            fixtures::typeAndTab("1");
            fixtures::typeAndTab("役職手当");
            pick(f.kindCombo, "一律");
            f.inUseCheck->click();
            f.updateButton->click();
            EXPECT_FALSE(f.isAdding);
            f.closeButton->click();
        };
        const auto designFlatTable = [&](QDialog& d) {
            auto& f = dynamic_cast<wage::design::AllowanceTableForm&>(d);
            fixtures::showActive(f);
            ASSERT_EQ(f.grid->rowCount(), 1);
            typeIntoCell(f.grid, 0, 0, "10000");
            EXPECT_EQ(f.value(0, 0), "10000");
            script.answerYes();  // the version of the date stored
            f.updateButton->click();
            f.closeButton->click();
        };
        const auto chooseTheAllowance = [&](QDialog& d) {
            auto& f = dynamic_cast<wage::design::AllowanceChoiceForm&>(d);
            fixtures::showActive(f);
            ASSERT_EQ(f.allowanceList->count(), 1);
            f.allowanceList->setCurrentRow(0);
            script.answerYes();  // a first design
            script.onNextForm(designFlatTable);
            f.designButton->click();
            f.returnButton->click();
        };
        script.onNextForm([&](QDialog& d) { takeInNewDate(d, "2024/5/1"); });
        script.onNextForm([&](QDialog& d) {
            auto& menu = dynamic_cast<wage::design::DesignChangeMenu&>(d);
            fixtures::showActive(menu);
            script.onNextForm(addAllowance);
            menu.allowanceSettingsButton->click();
            script.onNextForm(chooseTheAllowance);
            menu.allowanceDesignButton->click();
            menu.returnButton->click();
        });
        wageMenu.addChangeButton->click();
        expectSaid({"『役職手当』を指定します。", "『役職手当』は未設計です。\n新しく設計しますか？",
                    "『役職手当』の諸手当表（2024年5月1日）を更新しますか？", "諸手当表を更新しました。"});
    };

    // 個人別賃金決定 → 個人別処理: he is found, and the per-person screen decides his wage: the
    // pattern, his basic pay typed, the allowance chosen and switched on.
    const auto decideHisWage = [&](PerPersonMenuForm& menu) {
        const auto decide = [&](QDialog& d) {
            auto& f = dynamic_cast<PerPersonWageForm&>(d);
            fixtures::showActive(f);
            // The header names his codes from the masters the company entered and from those
            // every new company holds.
            const QStringList header{f.nameLabel->text(),     f.sexLabel->text(),         f.maritalLabel->text(),
                                     f.householderLabel->text(), f.educationLabel->text(), f.categoryLabel->text(),
                                     f.divisionLabel->text(), f.positionLabel->text(),    f.jobLabel->text(),
                                     f.courseLabel->text(),   f.ageLabel->text(),         f.serviceLabel->text()};
            EXPECT_EQ(header, (QStringList{"山田太郎", "男", "既婚", "世帯主", "大学卒", "正社員", "本社", "課長", "事務職",
                                           "総合職", "33", "0"}));
            pick(f.patternCombo, "標準");
            EXPECT_EQ(f.basicPayRows[0].nameLabel->text(), "本給");
            typeInto(f.basicPayRows[0].amountEdit, "250000");
            pick(f.allowanceRows[0].itemCombo, "役職手当");
            f.allowanceRows[0].shownCheck->click();
            EXPECT_EQ(f.allowanceRows[0].amountLabel->text(), "10,000");
            EXPECT_EQ(f.wageTotalLabel->text(), "260,000");
            f.updateButton->click();
        };
        script.onNextForm([&](QDialog& d) {
            auto& f = dynamic_cast<PerPersonEmployeeSearchForm&>(d);
            fixtures::showActive(f);
            f.listButton->click();
            ASSERT_EQ(f.found().size(), 1);
            f.resultGrid->selectRow(0);
            script.onNextForm(decide);
            f.nextButton->click();
            f.closeButton->click();
        });
        menu.onePersonButton->click();
        expectSaid({});
    };

    // 個人別賃金一覧表（全対象者一括）: the preview, printed to a PDF file.
    const auto printTheWageList = [&](PerPersonMenuForm& menu) {
        script.onNextForm([&](QDialog& d) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(d);
            script.onNextForm([&](QDialog& printDialog) { fixtures::printToPdf(printDialog, wageListPdf); });
            preview.print();  // the preview's print button
            EXPECT_TRUE(fixtures::pdfReadsBack(preview.document(), wageListPdf));
        });
        menu.allListButton->click();
        expectSaid({});
    };

    // 賃金体系 → 個人別賃金決定: a new date after his transfer is taken in, his wage decided and
    // listed; leaving the menu, the clean-up of unneeded rows is accepted.
    const auto decidePerPerson = [&](WageMenu& wageMenu) {
        script.onNextForm([&](QDialog& d) { takeInNewDate(d, "2024/5/1"); });
        script.onNextForm([&](QDialog& d) {
            auto& menu = dynamic_cast<PerPersonMenuForm&>(d);
            fixtures::showActive(menu);
            decideHisWage(menu);
            printTheWageList(menu);
            script.answerYes();
            menu.returnButton->click();
        });
        wageMenu.perPersonButton->click();
        expectSaid({QStringList{"「はい」は不要データの有無を確認してから閉じます。", "不要データが存在したら自動的に削除します。",
                                "データ量が多い場合は、処理に時間がかかります。", "　",
                                "★注意★現在賃金設計中のデータがある場合は「いいえ」を選択してください"}
                        .join('\n')});
    };

    // 会社指定: the new company is chosen, and every step starts from the main menu it opens.
    script.answerYes();
    script.onNextForm([&](QDialog& d) {
        auto& form = dynamic_cast<CompanySelectionForm&>(d);
        ASSERT_EQ(form.companyList->count(), 1);
        form.companyList->setCurrentRow(0);
        form.chooseButton->click();
    });
    script.onNextForm([&](QDialog& d) {
        auto& mainMenu = dynamic_cast<MainMenuForm&>(d);
        fixtures::showActive(mainMenu);
        expectSaid({QStringLiteral("『%1』を指定します。").arg(kCompany)});
        enterTheMasters(mainMenu);
        recordTheEmployee(mainMenu);
        script.onNextForm([&](QDialog& w) {
            auto& wageMenu = dynamic_cast<WageMenu&>(w);
            fixtures::showActive(wageMenu);
            startTheDesign(wageMenu);
            designTheAllowance(wageMenu);
            decidePerPerson(wageMenu);
            wageMenu.returnButton->click();
        });
        mainMenu.wageButton->click();
    });
    fixtures::showForm<CompanySelectionForm>();
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'\n').toStdString();
    // The road, screen by screen.
    EXPECT_EQ(script.formsShown(),
              QStringList({"CompanySelectionForm", "MainMenuForm", "masters::MasterMenuForm", "masters::CategoryMasterForm"}) +
                  QStringList(std::size(kEntries), "masters::MasterEditorForm") +
                  QStringList({"PersonnelMenu", "PersonnelRecordsMenu", "EmployeeRecordForm", "TransferHistoryForm",
                               "FamilyForm", "WageMenu", "ReferenceDateIntakeForm", "ReferenceDateIntakeForm",
                               "wage::design::DesignChangeMenu", "wage::design::AllowanceSettingsForm",
                               "wage::design::AllowanceChoiceForm", "wage::design::AllowanceTableForm",
                               "ReferenceDateIntakeForm", "PerPersonMenuForm", "PerPersonEmployeeSearchForm",
                               "PerPersonWageForm", "report::PreviewDialog", "QPrintDialog"}));

    // What the screens stored: every code is the first entry of its master.
    {
        const QSqlDatabase db = company::connection();
        EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員Code, 氏名, 性別, 最終学歴, 出身地, 住宅区分, 採用区分 FROM 履歴書テーブル"),
                  QStringList{"000001|山田太郎|2|01|01|01|01"});
        EXPECT_EQ(fixtures::rowsOf(db, "SELECT 異動日, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級 FROM 異動テーブル"),
                  QStringList{"2024-04-01|01|01|01|01|01|01|01|3"});
        EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員Code, 続柄, 氏名, 性別, 扶養 FROM 家族テーブル"),
                  QStringList{"000001|01|山田花子|3|2"});
        EXPECT_EQ(fixtures::rowsOf(db, "SELECT 手当名称, 基準日, 金額 FROM C手当一律金額"), QStringList{"01|2024-05-01|10000"});
        EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員Code, 基準日, 仮等級, 決定年齢, 決定勤続年数, 基本給パターンナンバー, 調整給"
                                       " FROM C修正基本給"),
                  QStringList{"000001|2024-05-01|3|33|0|01|0"});
        EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員Code, 基準日, 基本給組合せパターン名称, 基本給, 個人別金額 FROM C新賃金体系基本給"),
                  QStringList{"000001|2024-05-01|01|01|250000"});
        EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員Code, 基準日, 手当, 個人別金額 FROM C新賃金体系手当"),
                  QStringList{"000001|2024-05-01|01|10000"});
    }

    // The wage list of all persons as its PDF reads: him, his sex by name, his basic pay, the
    // allowance and the totals.
    const QStringList pages = fixtures::pdfPageTexts(wageListPdf);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    const qsizetype row = page.indexOf(QStringLiteral("000001")), totals = page.indexOf(QStringLiteral("【合計】"));
    ASSERT_TRUE(row >= 0 && totals > row) << page.toStdString();
    EXPECT_EQ(page.mid(row, totals - row).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts),
              (QStringList{"000001", "山田太郎", "男", "33", "0", "3", "正社員", "本社", "課長", "事務職", "総合職", "標準",
                           "250,000", "10,000", "0", "250,000", "10,000", "260,000"}))
        << page.toStdString();
    company::close();
    fixtures::resetState();
}
