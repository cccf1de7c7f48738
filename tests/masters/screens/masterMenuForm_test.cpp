// The master menu: the free masters' buttons named by the company or hidden, each master's
// button captioned as the refusals name it and opening its editor, the lists shown as previews, a
// failing list reported with the menu still there, and help.
#include "masters/screens/masterMenuForm.h"

#include "masters/screens/masterEditorForm.h"

#include "company/choiceRefusals.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include <QToolButton>
#include <gtest/gtest.h>

using masters::Master;
using masters::MasterMenuForm;

namespace {

void setTitles(const QSqlDatabase& db, const QVariantList& titles) {
    sql::exec(db, "UPDATE 会社テーブル SET 自由マスタ1 = ?, 自由マスタ2 = ?, 自由マスタ3 = ?, 自由マスタ4 = ?, 自由マスタ5 = ?", titles);
}

QToolButton* button(MasterMenuForm& menu, const char* name) { return menu.findChild<QToolButton*>(name); }

}  // namespace

TEST(MasterMenuForm, FreeMastersAreNamedByTheCompanyOrHiddenWhenNotUsed) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    {
        MasterMenuForm menu;  // a new company uses none of them
        menu.show();
        for (int n = 15; n <= 19; ++n) {
            EXPECT_TRUE(button(menu, QStringLiteral("Command%1").arg(n).toLatin1())->isHidden());
            EXPECT_TRUE(button(menu, QStringLiteral("Command%1").arg(n + 20).toLatin1())->isHidden());
        }
        EXPECT_FALSE(menu.backButton->isHidden());
        EXPECT_EQ(button(menu, "Command1")->text(), "★社員区分");
    }
    // Read afresh at every opening; only "未設定" hides, an empty title is a button without caption.
    setTitles(company.db(), {"勤務地", "未設定", "", "A&B", QVariant(QMetaType(QMetaType::QString))});
    MasterMenuForm menu;
    menu.show();
    EXPECT_EQ(button(menu, "Command15")->text(), "勤務地");
    EXPECT_TRUE(button(menu, "Command16")->isHidden());
    EXPECT_TRUE(button(menu, "Command36")->isHidden());
    EXPECT_FALSE(button(menu, "Command17")->isHidden());
    EXPECT_EQ(button(menu, "Command17")->text(), "");
    EXPECT_EQ(button(menu, "Command18")->text(), "A&&B");
    EXPECT_FALSE(button(menu, "Command19")->isHidden());
    EXPECT_EQ(button(menu, "Command35")->text(), "Report");
    EXPECT_TRUE(script.messages().empty());
    // Without the company's titles (its information not registered): said, and every free master's
    // button shown under the caption it has until the company gives it a title.
    sql::exec(company.db(), "DELETE FROM 会社テーブル");
    MasterMenuForm untitled;
    untitled.show();
    EXPECT_EQ(script.messages().size(), 1u);
    for (int n = 1; n <= 5; ++n) {
        const QToolButton* free = button(untitled, QStringLiteral("Command%1").arg(n + 14).toLatin1());
        EXPECT_FALSE(free->isHidden()) << n;
        EXPECT_EQ(free->text(), QStringLiteral("自由%1").arg(n));
    }
}

TEST(MasterMenuForm, AReportButtonPreviewsItsListAndAFailureLeavesTheMenuUsable) {
    fixtures::TempCompany company;
    mainWindow::setCompanyName("株式会社テスト");
    setTitles(company.db(), {"勤務地", "未設定", "未設定", "未設定", "未設定"});
    fixtures::insert(company.db(), "自由マスタ1", {{"Code", "07"}, {"自由1", "本社"}});
    ui::ScriptedHandler script;
    MasterMenuForm menu;
    menu.show();
    report::Document doc;
    script.onNextForm([&](QDialog& d) { doc = static_cast<report::PreviewDialog&>(d).document(); });
    button(menu, "Command35")->click();
    EXPECT_EQ(doc.title, "勤務地");
    EXPECT_EQ(doc.texts("Label2"), QStringList{"勤務地"});
    EXPECT_EQ(doc.texts("Text1"), QStringList{"07"});
    EXPECT_EQ(doc.texts("Label3"), QStringList{"株式会社テスト"});

    script.onNextForm([&](QDialog& d) { doc = static_cast<report::PreviewDialog&>(d).document(); });
    menu.reportButtons[size_t(Master::Category)]->click();
    EXPECT_EQ(doc.title, "社員区分");

    sql::exec(company.db(), "DROP TABLE 出身地マスタ");
    const int shown = int(script.formsShown().size());
    button(menu, "Command34")->click();
    EXPECT_EQ(int(script.formsShown().size()), shown);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(menu.isVisible());
}

// Each master's button carries its caption (a star on a master that must be registered, the
// blanks at which it breaks), the one by which the refusals of a list without rows name it, and
// opens the master's editor.
TEST(MasterMenuForm, EachMasterButtonCarriesItsCaptionAndOpensItsEditor) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    MasterMenuForm menu;
    const struct {
        const char* button;
        Master master;
        const char* caption;
        const char* form;
        const char* title;
    } cases[] = {
        {"Command1", Master::Category, "★社員区分", "frmMastaSyain", "社員区分マスタ"},
        {"Command2", Master::Division, "★所属大", "frmMastaSyozokuDai", "所属大マスタ"},
        {"Command6", Master::Section, "所属小", "frmMastaSyozokuSyou", "所属小マスタ"},
        {"Command3", Master::Position, "★役職", "frmMastaYakusyoku", "役職マスタ"},
        {"Command4", Master::JobType, "★職種", "frmMastaSyokusyu", "職種マスタ"},
        {"Command5", Master::Course, "コース", "frmMastaCourse", "コースマスタ"},
        {"Command7", Master::TransferReason, "★異動事由", "frmMastaIdouJiyuu", "異動事由マスタ"},
        {"Command8", Master::Housing, "住宅区分", "frmMastaJyuutaku", "住宅区分マスタ"},
        {"Command9", Master::Education, "★最終学歴", "frmMastaGakureki", "最終学歴マスタ"},
        {"Command10", Master::Hiring, "採用区分", "frmMastaSaiyou", "採用区分マスタ"},
        {"Command11", Master::Qualification, "  資格・ 免許", "frmMastaSikaku", "資格・免許マスタ"},
        {"Command12", Master::RelationshipGroup, "続柄グループ", "frmMastaZokugaraGroup", "続柄グループマスタ"},
        {"Command13", Master::Relationship, "続柄", "frmMastaZokugara", "続柄マスタ"},
        {"Command14", Master::Birthplace, "出身地", "frmMastaSyussin", "出身地マスタ"},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(button(menu, c.button)->text(), caption) << c.button;
        EXPECT_EQ(company::masterMenuButton(masters::masterTable(c.master)), QString(caption).remove(QLatin1Char(' ')))
            << c.button << ", as the refusals name it";
        QString opened;
        script.onNextForm([&](QDialog& d) {
            if (auto* editor = dynamic_cast<masters::MasterEditorForm*>(&d)) EXPECT_EQ(editor->master(), c.master);
            opened = d.objectName() + "|" + d.windowTitle();
        });
        button(menu, c.button)->click();
        EXPECT_EQ(opened, QString::fromUtf8(c.form) + "|" + QString::fromUtf8(c.title)) << c.button;
    }
    EXPECT_EQ(script.formsShown().size(), 14);
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
}

TEST(MasterMenuForm, HelpOpensTheMenuTopicClosingOtherAreasOnlyOnce) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    MasterMenuForm menu;
    menu.helpButton->click();
    const QStringList first = help::log();
    EXPECT_TRUE(first.contains("open:Mhelp.chm#1001"));
    help::log().clear();
    menu.helpButton->click();
    EXPECT_EQ(help::log(), QStringList{"open:Mhelp.chm#1001"});
}
