// The personnel menus clicked through from the main menu: every button of the registration and
// retirement menus reaches its search form in its mode, and a search reaches the work of it; on a
// new company the way on that a list without rows tells leads through the menus as it says, up to
// an employee stored with his family, qualification and transfer.
#include "company/choiceRefusals.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "fixtures/screens/widgets.h"
#include "masters/masterLists.h"
#include "masters/screens/categoryMasterForm.h"
#include "masters/screens/masterEditorForm.h"
#include "masters/screens/masterMenuForm.h"
#include "personnel/screens/employeeRecordForm.h"
#include "personnel/screens/familyForm.h"
#include "personnel/screens/inputItemSettingsForm.h"
#include "personnel/screens/personnelMenu.h"
#include "personnel/screens/personnelRecordsMenu.h"
#include "personnel/screens/personnelSearchForm.h"
#include "personnel/screens/qualificationsForm.h"
#include "personnel/personnelMode.h"
#include "personnel/screens/retireeSearchForm.h"
#include "personnel/screens/retirementForm.h"
#include "personnel/screens/retirementMenu.h"
#include "personnel/screens/transferHistoryForm.h"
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
#include <functional>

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

// 人事情報 → 人事情報登録 → 追加・編集 全員表示 from the main menu: the work done on the
// employee record form shown.
void onTheRecordForm(ui::ScriptedHandler& script, MainMenuForm& mainMenu,
                     const std::function<void(EmployeeRecordForm&)>& work) {
    script.onNextForm([&](QDialog& d) {
        auto& menu = dynamic_cast<PersonnelMenu&>(d);
        script.onNextForm([&](QDialog& r) {
            script.onNextForm([&](QDialog& e) {
                auto& f = dynamic_cast<EmployeeRecordForm&>(e);
                fixtures::showActive(f);
                work(f);
            });
            dynamic_cast<PersonnelRecordsMenu&>(r).editAllButton->click();
        });
        menu.recordsButton->click();
    });
    mainMenu.personnelButton->click();
}

// A new employee added on the record form: the boxes typed, every list that has rows given its
// first, 更新.
void addTheNewEmployee(EmployeeRecordForm& f) {
    f.addButton->click();
    for (const char* text : {"1", "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ"}) fixtures::typeAndTab(QString::fromUtf8(text));
    f.textBoxes[EmployeeRecordForm::BirthDate]->setFocus();
    for (const char* text : {"1990/5/15", "2024/4/1"}) fixtures::typeAndTab(QString::fromUtf8(text));
    for (CodeCombo* list : f.choiceBoxes)
        if (list->isEnabled() && list->count() > 0) list->setCurrentIndex(0);
    f.updateButton->click();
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
        script.clear();
        onTheRecordForm(script, mainMenu, addTheNewEmployee);
        return script.texts().join(QStringLiteral(" / "));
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

// On a company just made an employee is recorded with his family member, qualification and
// first transfer by doing what each refusal says: every list without rows names a button of the
// master menu, taken by that name from the main menu on, and where the master's own editor then
// refuses for a list without rows (a relationship without its group), the way it names is taken
// first. Every list the forms need is reached so, and every row is stored.
TEST(PersonnelFlow, EachRefusalOfAListWithoutRowsLeadsToTheEmployeesRowsStored) {
    fixtures::NewCompany company;
    ui::ScriptedHandler script;
    MainMenuForm mainMenu;
    QStringList followed;  // the master menu's buttons clicked, in order
    QStringList refusals;  // the first line of each refusal followed

    // In the editor a master menu button opens, a first entry: code 1, the caption as its name,
    // from 2024/4/1 in a dated master, an age of 22, the first division or group offered. What
    // the editor says when it does not store it.
    const auto addAnEntry = [&](QDialog& d, const QString& caption) {
        fixtures::showActive(d);
        script.clear();
        const QString name = QString(caption).remove(QStringLiteral("★"));
        if (auto* category = dynamic_cast<masters::CategoryMasterForm*>(&d)) {
            category->addButton->click();
            for (const QString& text : {QStringLiteral("1"), name, QStringLiteral("2024/4/1")}) fixtures::typeAndTab(text);
            category->updateButton->click();
            return category->isAdding ? script.texts().join(QStringLiteral(" / ")) : QString();
        }
        auto& f = dynamic_cast<masters::MasterEditorForm&>(d);
        f.addButton->click();
        for (const QString& text : {QStringLiteral("1"), name}) fixtures::typeAndTab(text);
        if (f.dateEdit) fixtures::typeAndTab(QStringLiteral("2024/4/1"));
        if (f.ageEdit) fixtures::typeAndTab(QStringLiteral("22"));
        if (f.parentCombo && f.parentCombo->count() > 0) f.parentCombo->setCurrentIndex(0);
        f.updateButton->click();
        return f.isAdding ? script.texts().join(QStringLiteral(" / ")) : QString();
    };
    // The master menu's button read as the caption, clicked, and an entry added in its editor;
    // the way the editor names taken first where it refuses.
    std::function<void(const QString&)> registerWith = [&](const QString& caption) {
        ASSERT_LT(followed.size(), 30) << "no end to the ways on";
        followed << caption;
        QString refused;
        script.onNextForm([&](QDialog& d) {
            auto* button = buttonCaptioned<QToolButton>(d, caption);
            ASSERT_TRUE(button) << caption.toStdString();
            script.onNextForm([&](QDialog& e) { refused = addAnEntry(e, caption); });
            button->click();
        });
        mainMenu.mastersButton->click();
        if (refused.isEmpty()) return;
        const QString next = namedAfter(refused, QStringLiteral("マスタメニューの"));
        ASSERT_FALSE(next.isEmpty()) << refused.toStdString();
        refusals << refused.section(QLatin1Char('\n'), 0, 0);
        registerWith(next);
        registerWith(caption);
    };
    // The store tried (what it said; empty once stored) until it passes, each refusal's way on
    // taken in between.
    const auto storeFollowingTheWaysOn = [&](const std::function<QString()>& store) {
        for (int tries = 0; tries < 10; ++tries) {
            const QString said = store();
            if (said.isEmpty()) return;
            const QString button = namedAfter(said, QStringLiteral("マスタメニューの"));
            ASSERT_FALSE(button.isEmpty()) << said.toStdString();
            refusals << said.section(QLatin1Char('\n'), 0, 0);
            registerWith(button);
        }
        FAIL() << "not stored";
    };
    const auto said = [&] { return script.texts().join(QStringLiteral(" / ")); };

    // The employee.
    storeFollowingTheWaysOn([&] {
        QString out;
        onTheRecordForm(script, mainMenu, [&](EmployeeRecordForm& f) {
            script.clear();
            addTheNewEmployee(f);
            if (f.isAdding) out = said();
        });
        return out;
    });
    // A sub-form of his record opened, a row added there and stored: what it said when refused.
    const auto onHisRecord = [&](QPushButton* EmployeeRecordForm::*button, const std::function<bool(QDialog&)>& add) {
        QString out;
        onTheRecordForm(script, mainMenu, [&](EmployeeRecordForm& f) {
            script.onNextForm([&](QDialog& d) {
                fixtures::showActive(d);
                script.clear();
                if (!add(d)) out = said();
            });
            (f.*button)->click();
        });
        return out;
    };
    // His wife, in the family form (the boxes that are not lists filled first: leaving a list
    // without a choice is refused at once).
    storeFollowingTheWaysOn([&] {
        return onHisRecord(&EmployeeRecordForm::familyButton, [&](QDialog& d) {
            auto& f = dynamic_cast<FamilyForm&>(d);
            f.addButton->click();
            f.nameEdit->setFocus();
            for (const char* text : {"山田花子", "ﾔﾏﾀﾞﾊﾅｺ"}) fixtures::typeAndTab(QString::fromUtf8(text));
            f.birthDateEdit->setText(QStringLiteral("1992/7/7"));
            if (f.relationshipCombo->count() > 0) f.relationshipCombo->setCurrentIndex(0);
            f.updateButton->click();
            return !f.isAdding;
        });
    });
    // A qualification.
    storeFollowingTheWaysOn([&] {
        return onHisRecord(&EmployeeRecordForm::qualificationsButton, [&](QDialog& d) {
            auto& f = dynamic_cast<QualificationsForm&>(d);
            f.addButton->click();
            f.acquiredDateEdit->setText(QStringLiteral("2020/4/1"));
            if (f.qualificationCombo->count() > 0) f.qualificationCombo->setCurrentIndex(0);
            f.updateButton->click();
            return !f.isAdding;
        });
    });
    // His first transfer: each list entered in turn (a dated list is read for the date as it is
    // entered) and given its first.
    storeFollowingTheWaysOn([&] {
        return onHisRecord(&EmployeeRecordForm::transfersButton, [&](QDialog& d) {
            auto& f = dynamic_cast<TransferHistoryForm&>(d);
            f.addButton->click();
            fixtures::typeAndTab(QStringLiteral("2024/4/1"));
            for (CodeCombo* list : f.choiceBoxes) {
                if (!list->isEnabled()) continue;
                list->setFocus(Qt::TabFocusReason);
                if (list->count() > 0 && list->chosenCode().isEmpty()) list->setCurrentIndex(0);
            }
            f.gradeEdit->setText(QStringLiteral("1"));
            f.updateButton->click();
            return !f.isAdding;
        });
    });

    EXPECT_EQ(followed, (QStringList{"★最終学歴", "出身地", "住宅区分", "採用区分", "続柄", "続柄グループ", "続柄",
                                     "資格・免許", "★異動事由", "★社員区分", "★所属大", "所属小", "★役職",
                                     "★職種"}));
    EXPECT_EQ(refusals, (QStringList{
                            "最終学歴を選択してください。",
                            "出身地を選択してください。",
                            "住宅区分を選択してください。",
                            "採用区分を選択してください。",
                            "続柄を選択してください。",
                            "続柄グループを選択してください。",  // by the relationship master's editor
                            "資格・免許を選択してください。",
                            "この異動事由は個人別賃金決定で登録される異動履歴の専用です。他の異動事由を選択してください。",
                            "この異動日以前に設定された社員区分はありません。",
                            "この異動日以前に設定された所属大はありません。",
                            "この異動日以前に設定された所属小はありません。",
                            "この異動日以前に設定された役職はありません。",
                            "この異動日以前に設定された職種はありません。",
                        }));
    for (const char* table : {"履歴書テーブル", "家族テーブル", "資格・免許テーブル", "異動テーブル"})
        EXPECT_EQ(fixtures::count(company.db(), QString::fromUtf8(table)), 1) << table;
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
