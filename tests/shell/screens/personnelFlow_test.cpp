// The personnel menus clicked through from the main menu: every button of the registration and
// retirement menus reaches its search form in its mode, and a search reaches the work of it; on a
// new company the way on that a list without rows tells leads through the menus as it says.
#include "company/choiceRefusals.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "fixtures/screens/widgets.h"
#include "masters/masterLists.h"
#include "masters/screens/masterEditorForm.h"
#include "masters/screens/masterMenuForm.h"
#include "personnel/screens/employeeRecordForm.h"
#include "personnel/screens/inputItemSettingsForm.h"
#include "personnel/screens/personnelMenu.h"
#include "personnel/screens/personnelRecordsMenu.h"
#include "personnel/screens/personnelSearchForm.h"
#include "personnel/personnelMode.h"
#include "personnel/screens/retireeSearchForm.h"
#include "personnel/screens/retirementForm.h"
#include "personnel/screens/retirementMenu.h"
#include "platform/db.h"
#include "platform/report.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "shell/screens/mainMenuForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>

using personnel::PersonnelMode;

namespace {

// What a menu button opened: the form's class, its caption and the mode it was opened in.
struct Reached {
    QString form;
    QString caption;
    PersonnelMode mode = PersonnelMode::None;
    bool operator==(const Reached&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reached& r) {
    return os << r.form.toStdString() << " " << r.caption.toStdString() << " " << int(r.mode);
}

// A button's caption as the user reads it: without its access key, its break marks and the
// blanks at which it breaks.
QString readCaption(const QAbstractButton* button) {
    QString text = button->text();
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(menus::kBreakMark);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The visible button of the form that the user reads as the caption, or null.
template <class Button>
Button* buttonCaptioned(QWidget& form, const QString& caption) {
    for (Button* b : form.findChildren<Button*>())
        if (b->isVisibleTo(&form) && readCaption(b) == caption) return b;
    return nullptr;
}

// What a message names in brackets after the words: ("…マスタメニューの「出身地」で…",
// "マスタメニューの") -> "出身地"; empty when it names nothing there.
QString namedAfter(const QString& text, const QString& words) {
    const QRegularExpression named(QRegularExpression::escape(words + QStringLiteral("「")) + QStringLiteral("(.+?)」"));
    return named.match(text).captured(1);
}

}  // namespace

TEST(PersonnelFlow, EveryPersonnelMenuButtonReachesItsFormFromTheMainMenu) {
    fixtures::TempCompany company;
    fixtures::addEmployee(company.db(), {.code = "000001", .name = "山田"});
    ui::ScriptedHandler script;
    std::vector<Reached> reached;
    QStringList reports;
    // Records what a menu button opened and closes it again.
    const auto reach = [&](QToolButton* button) {
        script.onNextForm([&](QDialog& d) {
            auto* search = dynamic_cast<PersonnelSearchForm*>(&d);
            auto* retirees = dynamic_cast<RetireeSearchForm*>(&d);
            reached.push_back({QString::fromLatin1(d.metaObject()->className()), d.windowTitle(),
                               search ? search->mode() : retirees ? retirees->mode() : PersonnelMode::None});
        });
        button->click();
    };

    MainMenuForm mainMenu;
    script.onNextForm([&](QDialog& d) {
        auto& menu = dynamic_cast<PersonnelMenu&>(d);
        script.onNextForm([&](QDialog& r) {
            auto& records = dynamic_cast<PersonnelRecordsMenu&>(r);
            for (QToolButton* b : {records.editSelectedButton, records.ledgerButton, records.ledgerToExcelButton,
                                   records.familyReportButton, records.familyToExcelButton,
                                   records.qualificationReportButton, records.qualificationsToExcelButton})
                reach(b);
            // The register the whole way: listed, handed on, previewed.
            script.onNextForm([&](QDialog& s) {
                auto& search = dynamic_cast<PersonnelSearchForm&>(s);
                search.search();
                script.onNextForm([&](QDialog& preview) { reports << preview.windowTitle(); });
                search.allListedButton->click();
            });
            records.ledgerButton->click();
            records.backButton->click();
        });
        menu.recordsButton->click();
        script.onNextForm([&](QDialog& r) {
            auto& retirement = dynamic_cast<RetirementMenu&>(r);
            for (QToolButton* b : {retirement.dueListButton, retirement.retireButton, retirement.retiredListButton,
                                   retirement.reinstateButton})
                reach(b);
            // The retirement of the one listed employee.
            script.onNextForm([&](QDialog& s) {
                auto& search = dynamic_cast<PersonnelSearchForm&>(s);
                search.search();
                script.onNextForm([&](QDialog& form) {
                    reports << dynamic_cast<RetirementForm&>(form).nameLabel->text();
                });
                search.oneEmployeeButton->click();
            });
            retirement.retireButton->click();
            retirement.backButton->click();
        });
        menu.retirementButton->click();
        menu.backButton->click();
    });
    mainMenu.personnelButton->click();

    const QString search = QStringLiteral("PersonnelSearchForm");
    const QString retirees = QStringLiteral("RetireeSearchForm");
    const QString conditions = QStringLiteral("検索条件");
    const QString retireeCaption = QStringLiteral("退職者検索");
    const std::vector<Reached> expected = {
        {search, conditions, PersonnelMode::EditSelected},
        {search, conditions, PersonnelMode::EmployeeLedger},
        {search, conditions, PersonnelMode::EmployeesToExcel},
        {search, conditions, PersonnelMode::FamilyReport},
        {search, conditions, PersonnelMode::FamilyToExcel},
        {search, conditions, PersonnelMode::QualificationReport},
        {search, conditions, PersonnelMode::QualificationsToExcel},
        {search, conditions, PersonnelMode::RetirementDueList},
        {search, conditions, PersonnelMode::Retire},
        {retirees, retireeCaption, PersonnelMode::RetiredList},
        {retirees, retireeCaption, PersonnelMode::Reinstate},
    };
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(reports, (QStringList{"社員台帳", "山田"}));
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('\n').toStdString();
}

// On a company just made, a new employee refused for a list without rows is told of a button of
// the master menu and of 入力項目設定 and the check box there; taken by those names from the main
// menu on, each leads where it says: a row registered, or the item switched off, and the
// refusal moves on to the next list.
TEST(PersonnelFlow, TheWayOnThatAListWithoutRowsTellsLeadsThroughTheMenus) {
    fixtures::NewCompany company;
    ui::ScriptedHandler script;
    MainMenuForm mainMenu;

    // 人事情報 → 人事情報登録 → 追加・編集 全員表示 → 追加, the boxes typed, every list that has
    // rows given its first, 更新: what the record form says.
    const auto refusalOfANewEmployee = [&] {
        QString said;
        script.onNextForm([&](QDialog& d) {
            auto& menu = dynamic_cast<PersonnelMenu&>(d);
            script.onNextForm([&](QDialog& r) {
                script.onNextForm([&](QDialog& e) {
                    auto& f = dynamic_cast<EmployeeRecordForm&>(e);
                    fixtures::showActive(f);
                    f.addButton->click();
                    for (const char* text : {"1", "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ"}) fixtures::typeAndTab(QString::fromUtf8(text));
                    f.textBoxes[EmployeeRecordForm::BirthDate]->setFocus();
                    for (const char* text : {"1990/5/15", "2024/4/1"}) fixtures::typeAndTab(QString::fromUtf8(text));
                    for (CodeCombo* list : f.choiceBoxes)
                        if (list->isEnabled() && list->count() > 0) list->setCurrentIndex(0);
                    script.clear();
                    f.updateButton->click();
                    said = script.texts().join(QStringLiteral(" / "));
                });
                dynamic_cast<PersonnelRecordsMenu&>(r).editAllButton->click();
            });
            menu.recordsButton->click();
        });
        mainMenu.personnelButton->click();
        return said;
    };

    // The way on by the master menu: the button it names opens the editor that registers the
    // first 最終学歴.
    QString said = refusalOfANewEmployee();
    ASSERT_TRUE(said.startsWith(QStringLiteral("最終学歴を選択してください。\n\n"))) << said.toStdString();
    const QString masterButton = namedAfter(said, QStringLiteral("マスタメニューの"));
    script.onNextForm([&](QDialog& d) {
        auto* button = buttonCaptioned<QToolButton>(d, masterButton);
        ASSERT_TRUE(button) << masterButton.toStdString();
        script.onNextForm([&](QDialog& e) {
            auto& f = dynamic_cast<masters::MasterEditorForm&>(e);
            fixtures::showActive(f);
            f.addButton->click();
            for (const char* text : {"1", "大学卒", "22"}) fixtures::typeAndTab(QString::fromUtf8(text));
            f.updateButton->click();
        });
        button->click();
    });
    mainMenu.mastersButton->click();
    EXPECT_EQ(fixtures::count(company.db(), QStringLiteral("最終学歴マスタ")), 1);

    // The way on by 入力項目設定: the personnel menu's button it names, and there the item's
    // check taken off and stored.
    said = refusalOfANewEmployee();
    ASSERT_TRUE(said.startsWith(QStringLiteral("出身地を選択してください。\n\n"))) << said.toStdString();
    const QString settingsButton = namedAfter(said, QStringLiteral("人事情報メニューの"));
    const QString check = namedAfter(said, QStringLiteral("「") + settingsButton + QStringLiteral("」で"));
    script.onNextForm([&](QDialog& d) {
        auto* button = buttonCaptioned<QToolButton>(d, settingsButton);
        ASSERT_TRUE(button) << settingsButton.toStdString();
        script.onNextForm([&](QDialog& e) {
            auto& f = dynamic_cast<InputItemSettingsForm&>(e);
            auto* box = buttonCaptioned<QCheckBox>(f, check);
            ASSERT_TRUE(box) << check.toStdString();
            box->click();
            script.answerYes();  // 内容を変更します。
            f.updateButton->click();
        });
        button->click();
    });
    mainMenu.personnelButton->click();

    // The employee is now refused for the next list.
    said = refusalOfANewEmployee();
    EXPECT_TRUE(said.startsWith(QStringLiteral("住宅区分を選択してください。\n\n"))) << said.toStdString();
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('\n').toStdString();
}

// Each master of the master menu is named, in the refusals that send the user there, by the
// caption of its own button on the menu, as the user reads it there (a free master, before the
// company gives it a title, by the caption its button has until then).
TEST(PersonnelFlow, AListsMasterIsNamedByTheCaptionOfItsMasterMenuButton) {
    fixtures::NewCompany company;
    masters::MasterMenuForm menu;
    for (int i = 0; i < masters::kMasterCount; ++i) {
        const QString table = masters::masterTable(masters::Master(i));
        const QString caption = company::masterMenuButton(table);
        EXPECT_FALSE(caption.isEmpty()) << table.toStdString();
        EXPECT_EQ(caption, readCaption(menu.editorButtons[size_t(i)])) << table.toStdString();
    }
}
