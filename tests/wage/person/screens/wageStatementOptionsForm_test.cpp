// The wage-statement options: the stored row of each kind, the form that edits it, and the
// statement it previews.
#include "../decisionRows.h"
#include "fixtures/company.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/multiLineBox.h"
#include "platform/screens/ui.h"
#include "wage/intake/wageState.h"
#include "wage/person/screens/perPersonMenuForm.h"
#include "wage/person/statementOptions.h"
#include "wage/person/screens/wageStatementOptionsForm.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace wage::person;

// Holds one options form for the length of a scope. The date is fixed at 1 April 2024, and the
// form is shown on construction because the tests check visibility and focus, which a hidden
// widget cannot have.
struct OptionsScreen {
    explicit OptionsScreen(StatementKind kind) : form(kind, QDate(2024, 4, 1)) {
        fixtures::showActive(form);
    }
    // Enters text as a user would, by taking the focus, replacing the whole content and leaving
    // with Tab. Leaving the box is what triggers its input check, so any refusal is already in the
    // script when this returns.
    void type(QWidget* box, const QString& text) {
        box->setFocus();
        // Lets the focus change settle before the text is replaced.
        QApplication::processEvents();
        // A box that is not a QLineEdit is cast to QPlainTextEdit without a check, so callers may
        // pass only these two types.
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
        else static_cast<QPlainTextEdit*>(box)->setPlainText(text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    WageStatementOptionsForm form;
};

TEST(StatementOptions, EachKindHasItsOwnRow) {
    fixtures::TempCompany company;
    // Listed in the order of the StatementKind values, because the loop casts its index. Kind k is
    // stored in table Meisai_(k+1), so PayRaise, value 2, is Meisai_3.
    const QString titles[] = {"新賃金移行明細", "個人別賃金明細", "昇給明細", "給与改定明細"};
    for (int k = 0; k < 4; ++k) {
        const StatementOptions o = readStatementOptions(company.db(), StatementKind(k));
        EXPECT_EQ(o.title, titles[k]);
        EXPECT_EQ(o.comment, "貴殿の給与は、平成○年○月分から以下のとおりです。");
        // A value-initialised array is all false, so this one comparison covers every option.
        EXPECT_EQ(o.shown, (std::array<bool, StatementOptionCount>{}));
    }
    StatementOptions o;
    o.title = "給与辞令";
    o.comment = "よろしく";
    // Two options are set and the rest left off, so a flag written to the wrong column would show
    // up below.
    o.shown[GradeOption] = o.shown[IssuerOption] = true;
    writeStatementOptions(company.db(), StatementKind::PayRaise, o);
    const StatementOptions back = readStatementOptions(company.db(), StatementKind::PayRaise);
    EXPECT_EQ(back.title, "給与辞令");
    EXPECT_TRUE(back.shown[GradeOption]);
    EXPECT_TRUE(back.shown[IssuerOption]);
    EXPECT_FALSE(back.shown[PayStepOption]);
    // Reads the column directly, so a write and a read that mix up columns in the same way cannot
    // hide each other.
    EXPECT_EQ(sql::scalar(company.db(), "SELECT \"※発行者\" FROM Meisai_3").toInt(), 1);
    EXPECT_EQ(readStatementOptions(company.db(), StatementKind::PayRevision).title, "給与改定明細");
    // A missing row is a Failure; it is not replaced by default values.
    sql::exec(company.db(), "DELETE FROM Meisai_4");
    EXPECT_THROW(readStatementOptions(company.db(), StatementKind::PayRevision), Failure);
}

TEST(WageStatementOptionsForm, ThePerPersonMenuOpensItForThePersonalStatement) {
    fixtures::TempCompany company;
    wage::work().referenceDate = QDate(2024, 4, 1);
    ui::ScriptedHandler script;
    PerPersonMenuForm menu;
    QString shown, title;
    // Starts on a kind other than the expected one, so the check below cannot pass if the callback
    // never runs.
    StatementKind kind = StatementKind::PayRaise;
    // Registered before the click, since the form opens and closes during it. The values are
    // copied out so that the checks do not depend on the form still existing.
    script.onNextForm([&](QDialog& d) {
        shown = d.objectName();
        title = static_cast<WageStatementOptionsForm&>(d).titleEdit->text();
        kind = static_cast<WageStatementOptionsForm&>(d).kind();
    });
    menu.statementButton->click();
    EXPECT_EQ(shown, "frmCMeisai");
    EXPECT_EQ(title, "個人別賃金明細");
    EXPECT_EQ(kind, StatementKind::PersonalWage);
    EXPECT_TRUE(script.messages().empty());
}

TEST(WageStatementOptionsForm, ShowsTheStoredRowAndSavesOnlyOnNext) {
    fixtures::TempCompany company;
    // PersonalWage has value 1, hence Meisai_2. Both flags are on before the form opens, so what
    // it shows must come from the row.
    sql::exec(company.db(), "UPDATE Meisai_2 SET \"※新旧比較等\" = 1, コメント = 1");
    ui::ScriptedHandler script;
    {
        OptionsScreen s(StatementKind::PersonalWage);
        WageStatementOptionsForm& f = s.form;
        EXPECT_EQ(f.objectName(), "frmCMeisai");
        EXPECT_EQ(f.windowTitle(), "個人別賃金明細");
        EXPECT_EQ(f.titleEdit->text(), "個人別賃金明細");
        EXPECT_TRUE(f.optionChecks[ComparisonOption]->isChecked());
        // The comparison option shows its stored state but cannot be changed here; the save at the
        // end must still keep it on.
        EXPECT_FALSE(f.optionChecks[ComparisonOption]->isEnabled());
        EXPECT_TRUE(f.commentEdit->isVisible());
        EXPECT_FALSE(f.issueDateEdit->isVisible());
        // Ticking 発行日 offers today's date; unticking hides it and keeps the text.
        f.optionChecks[IssueDateOption]->click();
        EXPECT_TRUE(f.issueDateEdit->isVisible());
        EXPECT_EQ(f.issueDateEdit->text(), dates::slash(QDate::currentDate()));
        f.optionChecks[IssueDateOption]->click();
        EXPECT_FALSE(f.issueDateCaption->isVisible());
        EXPECT_EQ(f.issueDateEdit->text(), dates::slash(QDate::currentDate()));
        // A change cancelled leaves the row as it was.
        f.optionChecks[GradeOption]->click();
        f.titleEdit->setText("変更");
        f.cancelButton->click();
    }
    EXPECT_EQ(readStatementOptions(company.db(), StatementKind::PersonalWage).title, "個人別賃金明細");
    EXPECT_FALSE(readStatementOptions(company.db(), StatementKind::PersonalWage).shown[GradeOption]);
    EXPECT_TRUE(script.messages().empty());

    OptionsScreen s(StatementKind::PersonalWage);
    WageStatementOptionsForm& f = s.form;
    // Each case is refused twice, on leaving the box and again on Next. The title limit counts a
    // full-width character as 2, so the 11 kana make 22 against a limit of 20.
    const struct {
        QWidget* box;
        QString text, refusal;
    } refused[] = {
        {f.titleEdit, "あいうえおかきくけこさ", "項目の長さ(22)が制限(20)を越えています。 ･･･名称"},
        {f.titleEdit, "", "未入力は許されません。 ･･･名称"},
        {f.commentEdit, "it's", "項目中に ' を含むことはできません。 ･･･コメント"},
    };
    for (const auto& c : refused) {
        script.clear();
        s.type(c.box, c.text);
        EXPECT_EQ(script.texts(), QStringList{c.refusal});
        // The refusal puts the focus back on the offending box, although Tab had moved it away.
        EXPECT_EQ(QApplication::focusWidget(), c.box);
        script.clear();
        f.nextButton->click();  // checks the box first
        EXPECT_EQ(script.texts(), QStringList{c.refusal});
        EXPECT_TRUE(f.isVisible());
        // A valid value clears the way for the next case. It also leaves both the title and the
        // comment as 給与辞令, which the saved row is compared with below.
        s.type(c.box, "給与辞令");
    }
    // The date box is hidden until its option is ticked, and a hidden box cannot take the focus
    // that type() needs.
    f.optionChecks[IssueDateOption]->click();
    // An empty date and an impossible one get different messages; February 2005 has only 28 days.
    for (const auto& [text, refusal] : {std::pair<QString, QString>{"", "未入力は許されません。･･･発行日"},
                                        {"2005/2/30", "日付の入力が正しくありません。･･･発行日"}}) {
        script.clear();
        s.type(f.issueDateEdit, text);
        // Stops the test here if there is no message, because last() is read next.
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text, refusal);
        EXPECT_EQ(script.last().title, "入力エラー");
        EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    }
    s.type(f.issueDateEdit, "2005/4/1");
    f.optionChecks[EmployeeCodeOption]->click();
    // Drops the refusals of the date cases, so that only the message from Next is compared.
    script.clear();
    f.nextButton->click();
    // The options are saved; a company where nobody's wage is decided has no statement.
    EXPECT_EQ(script.texts(), QStringList{"該当する社員データはありません。"});
    // The form closes even though there is no statement to preview, and the object can still be
    // asked for its issue date.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.issueDate(), "2005/4/1");
    const StatementOptions saved = readStatementOptions(company.db(), StatementKind::PersonalWage);
    EXPECT_EQ(saved.title, "給与辞令");
    EXPECT_EQ(saved.comment, "給与辞令");
    EXPECT_TRUE(saved.shown[IssueDateOption]);
    EXPECT_TRUE(saved.shown[EmployeeCodeOption]);
    EXPECT_TRUE(saved.shown[ComparisonOption]);
    // Saving one kind leaves the row of another as it was.
    EXPECT_EQ(readStatementOptions(company.db(), StatementKind::PayRaise).title, "昇給明細");
}

}  // namespace

TEST(WageStatementOptionsForm, NextPreviewsTheStatementOfTheMenusReferenceDate) {
    fixtures::TempCompany company;
    decisionrows::decidedEmployee(company.db());
    // In service at the intake's snapshot.
    fixtures::insert(company.db(), "IdoChuusyutsuNen", {{"社員Code", decisionrows::kEmployee}, {"年齢", 30}, {"勤続年数", 5}});
    // Set before the menu is built, and taken from the same helper as the employee's rows so that
    // the two agree.
    wage::work().referenceDate = decisionrows::kDate;
    ui::ScriptedHandler script;
    PerPersonMenuForm menu;
    report::Document statement;
    QString caption;
    script.onNextForm([&](QDialog& d) {
        auto& options = static_cast<WageStatementOptionsForm&>(d);
        options.optionChecks[EmployeeCodeOption]->click();
        // The preview opens while Next is being clicked, so its callback has to be registered
        // inside the first one, before that click.
        script.onNextForm([&](QDialog& preview) {
            caption = preview.windowTitle();
            statement = static_cast<report::PreviewDialog&>(preview).document();
        });
        options.nextButton->click();
        // By the time the click returns the preview is over and the options form is closed.
        EXPECT_FALSE(options.isVisible());
    });
    menu.statementButton->click();
    EXPECT_EQ(script.formsShown(), (QStringList{"WageStatementOptionsForm", "report::PreviewDialog"}));
    EXPECT_TRUE(caption.contains("個人別賃金明細")) << caption.toStdString();
    // One decided employee gives one page.
    ASSERT_EQ(statement.pages.size(), 1u);
    EXPECT_EQ(statement.texts("EmployeeCode"), QStringList{decisionrows::kEmployee});
    EXPECT_EQ(statement.texts("ReferenceDate"), QStringList());
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    // The tick reaches the stored row as well as the printed statement.
    EXPECT_TRUE(readStatementOptions(company.db(), StatementKind::PersonalWage).shown[EmployeeCodeOption]);
}
