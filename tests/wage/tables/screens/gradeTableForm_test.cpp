// The grade-table form as the user meets it: the buttons of the design's grades, a page
// printed, a table or a grade sent to a sheet, and what is said when a table cannot be shown.
#include "platform/screens/reportPreview.h"
#include "platform/screens/spreadsheetSave.h"
#include "tablesData.h"
#include "fixtures/company.h"
#include "fixtures/xlsxCells.h"
#include "platform/db.h"
#include "platform/desktop.h"
#include "platform/report.h"
#include "platform/spreadsheet.h"
#include "platform/screens/ui.h"
#include "wage/tables/screens/gradeTableForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace wage::tables;
using namespace tablesdata;
using wage::GradeTableType;

// Opens the grade-table form directly for item 05 as of 2018-04-01 and checks its buttons, its
// messages, the previewed document and the saved sheet. A design has to be in the database before
// the form is opened, because the form takes its buttons from it then; the amounts are read when a
// button is pressed. A print is caught by a callback registered before the press and copied into
// the fixture. A sheet is saved to the path in target, which a test may change between presses,
// and is read back from disk.
class GradeTableFormTest : public ::testing::Test {
protected:
    GradeTableFormTest() {
        desktop::setOpener([](const QString&) { return true; });
        // The path is read when the dialog is asked, not now, so a test redirects a save by
        // assigning target.
        spreadsheet::setSaveDialog([this](const QString&) { return std::optional<QString>(target); });
    }
    ~GradeTableFormTest() override {
        // The save dialog holds this fixture's address and must not stay installed after it is
        // gone.
        desktop::setOpener(nullptr);
        spreadsheet::setSaveDialog(nullptr);
    }
    QSqlDatabase db() const { return company.db(); }
    std::unique_ptr<GradeTableForm> shown(GradeTableType type, GradeOutput output) {
        auto f = std::make_unique<GradeTableForm>(GradeTableRef{"05", "職能給", type, QDate(2018, 4, 1)}, output);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // The parameter is generic so that the range buttons and the grade buttons can both be passed,
    // whatever their containers. isHidden tells whether a button itself was hidden, regardless of
    // whether its window is on screen.
    static QStringList visibleTexts(const auto& buttons) {
        QStringList out;
        for (QToolButton* b : buttons)
            if (!b->isHidden()) out << b->text();
        return out;
    }
    // The document of the next preview.
    report::Document* nextPreview() {
        // Serves one form only, so it is called again before each press that should print. The
        // returned pointer is always the same member: it holds the new document only after the
        // press, and keeps the old one if no preview opens.
        script.onNextForm([this](QDialog& d) { preview = static_cast<report::PreviewDialog&>(d).document(); });
        return &preview;
    }

    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    QTemporaryDir dir;
    // Built from dir, which therefore has to be declared above it.
    QString target = dir.filePath("等級表.xlsx");
    report::Document preview;
};

}  // namespace

TEST_F(GradeTableFormTest, TheButtonsFollowTheDesignsGrades) {
    gradeDesign(db(), {.first = 3, .last = 14});
    auto print = shown(GradeTableType::PayStepsNoEvaluation, GradeOutput::Print);
    EXPECT_EQ(print->windowTitle(), "等級表　表示選択");
    EXPECT_EQ(print->titleLabel->text(), "職能給");
    // Ten grades a page: 3 to 12 fill the first, and 13 and 14 are left for the second.
    EXPECT_EQ(visibleTexts(print->rangeButtons), (QStringList{"等級　3～12", "等級　13～14"}));
    EXPECT_TRUE(visibleTexts(print->gradeButtons).isEmpty());
    EXPECT_FALSE(print->slowNotice->isHidden());
    auto exporting = shown(GradeTableType::PayStepsNoEvaluation, GradeOutput::Export);
    // A sheet is not divided into pages, so the same twelve grades share one button.
    EXPECT_EQ(visibleTexts(exporting->rangeButtons), QStringList{"等級　3～14"});
    EXPECT_EQ(exporting->noticeLabel->text(), "ボタンを押すと賃金表データをExcelへ送ります。");

    // The type-1 design stays in place; the form looks only at the design of the type it is opened
    // with.
    gradeDesign(db(), {.type = 3, .first = 2, .last = 5});
    auto evaluation = shown(GradeTableType::EvaluationPitch, GradeOutput::Print);
    EXPECT_EQ(visibleTexts(evaluation->gradeButtons), (QStringList{"等級2", "等級3", "等級4", "等級5"}));
    EXPECT_TRUE(visibleTexts(evaluation->rangeButtons).isEmpty());
    EXPECT_TRUE(evaluation->slowNotice->isHidden());
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(GradeTableFormTest, WithoutItsDesignTheFormSaysWhyAndOffersNothing) {
    auto f = shown(GradeTableType::PayStepsNoEvaluation, GradeOutput::Print);
    // Opening alone brings the message; no button has been pressed.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, "『職能給』の等級表の設計がありません。");
    EXPECT_TRUE(visibleTexts(f->rangeButtons).isEmpty());
    EXPECT_TRUE(visibleTexts(f->gradeButtons).isEmpty());
}

TEST_F(GradeTableFormTest, EachRangeButtonPrintsItsPageEveryTimeItIsPressed) {
    gradeDesign(db(), {.first = 1, .last = 12, .low = 1, .high = 2});
    for (int g = 1; g <= 12; ++g) gradeParameters(db(), 1, "05", "2018-04-01", g, 10000, 2000);
    auto f = shown(GradeTableType::PayStepsNoEvaluation, GradeOutput::Print);
    f->hidePitchBox->setChecked(true);
    for (int press = 0; press < 2; ++press) {
        report::Document* doc = nextPreview();
        f->rangeButtons[1]->click();
        EXPECT_EQ(doc->texts("Label6"), QStringList{"11"}) << press;
        // Text3 is the second column, here grade 12: 12 × 100,000 plus 1,000 a step gives
        // 1,201,000 and 1,202,000.
        EXPECT_EQ(doc->texts("Text3"), (QStringList{"1,201,000", "1,202,000"})) << press;
        EXPECT_TRUE(doc->texts("Label28").isEmpty()) << press;
    }
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(script.formsShown().size(), 2);
}

TEST_F(GradeTableFormTest, WhatCannotBeShownIsSaid) {
    // A table whose amounts are all gone is not made.
    gradeDesign(db(), {.type = 2, .first = 1, .last = 2, .standardSteps = 0});
    // Grade 2 gets no header values, which brings the first notice; the zero standard steps bring
    // the second.
    gradeParameters(db(), 2, "05", "2018-04-01", 1, 10000, 4000);
    auto f = shown(GradeTableType::PayStepsCumulativeEvaluation, GradeOutput::Print);
    report::Document* doc = nextPreview();
    f->rangeButtons[0]->click();
    EXPECT_EQ(script.texts(), (QStringList{"等級 2 の昇格昇給額と級内昇給額が登録されていないため、空欄で表示します。",
                                           "設計上標準昇号が 0 または未設定のため、ピッチを空欄で表示します。"}));
    EXPECT_EQ(doc->texts("Label17"), QStringList{"10,000"});
    // Grade 1 has a raise of 4,000, but there are no steps to spread it over. Joining the texts
    // accepts an empty label as well as an absent one.
    EXPECT_EQ(doc->texts("Label28").join(""), "");

    script.clear();
    // The rows stay and only their amounts go, so a table of empty amounts counts as not made.
    sql::exec(db(), "UPDATE C2014Toukyuu2 SET 金額 = NULL");
    f->rangeButtons[0]->click();
    // The header values are still incomplete, yet their notices do not come again: the missing
    // table ends the press before them.
    EXPECT_EQ(script.texts(), QStringList{"賃金表が未作成です。"});
    EXPECT_EQ(script.last().title, "賃金表未作成");
    EXPECT_TRUE(script.formsShown().isEmpty());
}

TEST_F(GradeTableFormTest, AnUnknownScaleIsRefusedWithoutOutput) {
    gradeDesign(db(), {.type = 3, .first = 1, .last = 2, .scale = "7"});
    auto f = shown(GradeTableType::EvaluationPitch, GradeOutput::Export);
    f->gradeButtons[1]->click();
    // The single message comes from the press; the form opened and offered its grade buttons in
    // spite of the scale.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "評価段階の確認");
    EXPECT_TRUE(script.formsShown().isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(GradeTableFormTest, AGradeGoesToASheetOrTheFailureIsSaid) {
    gradeDesign(db(), {.type = 3, .first = 1, .last = 2, .low = 1, .high = 3, .scale = "6", .letters = {"A", "B", "C"}});
    gradeParameters(db(), 3, "05", "2018-04-01", 2, 15000, 2800);
    auto f = shown(GradeTableType::EvaluationPitch, GradeOutput::Export);
    f->hidePromotionBox->setChecked(true);
    f->gradeButtons[1]->click();
    ASSERT_TRUE(QFile::exists(target));
    const auto cells = fixtures::readCells(target);
    // Scale 6 has three letters in columns B to D, and the grade stands over the middle one, C.
    EXPECT_EQ(cells.at({3, 3}), "2");
    // Column 1 holds the row's heading, so hiding the promotion removes the heading along with the
    // value.
    EXPECT_EQ(cells.count({4, 1}), 0u);  // the promotion row left empty
    EXPECT_EQ(cells.at({5, 3}), "2800");
    EXPECT_EQ(cells.at({6, 2}), "A");
    // Step 1 is the first row under the letters. Grade 2 pays 201,000 there, and A adds 300, which
    // makes 201,300.
    EXPECT_EQ(cells.at({7, 2}), QString::number(gradeAmount(2, 1) + 300));
    EXPECT_TRUE(script.messages().empty());

    // The missing folder makes the save fail; the form stays usable after the first export.
    target = dir.filePath("ない/等級表.xlsx");
    f->gradeButtons[1]->click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_FALSE(QFile::exists(target));
}

// A design of grades 3 to 30 goes to the sheet as its first twenty grades, 3 to 22, each
// with its header values, without a word about the grades beyond; the pay table's amounts
// stand under the grades 3 to 20 of the grid. Its second page prints the grades 13 to 22
// without a word either.
TEST_F(GradeTableFormTest, ADesignOfMoreThanTwentyGradesGoesOutAsItsFirstTwentyWithoutANotice) {
    gradeDesign(db(), {.first = 3, .last = 30, .low = 1, .high = 2});
    // Grades 23 to 30 are left without header values on purpose: a notice about them would show
    // that the form looked beyond the twenty it writes.
    for (int g = 3; g <= 22; ++g) gradeParameters(db(), 1, "05", "2018-04-01", g, 1000 * g, 100 * g);
    auto f = shown(GradeTableType::PayStepsNoEvaluation, GradeOutput::Export);
    ASSERT_EQ(visibleTexts(f->rangeButtons), QStringList{"等級　3～30"});
    f->rangeButtons[0]->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join("\n").toStdString();
    ASSERT_TRUE(QFile::exists(target));
    const auto cells = fixtures::readCells(target);
    // Empty cells are absent from the map, where at() would throw; here they read as an empty
    // string.
    const auto cell = [&](int row, int column) {
        const auto found = cells.find({row, column});
        return found == cells.end() ? QString() : found->second;
    };
    for (int column = 2; column <= 21; ++column) {
        const int grade = column + 1;  // B is grade 3
        EXPECT_EQ(cell(3, column), QString::number(grade)) << column;
        EXPECT_EQ(cell(4, column), QString::number(1000 * grade)) << column;
        EXPECT_EQ(cell(5, column), QString::number(100 * grade)) << column;
        // Grade 20 stands in column 19, so columns 20 and 21 have headings and header values but
        // no amounts.
        EXPECT_EQ(cell(6, column), grade <= 20 ? QString::number(gradeAmount(grade, 1)) : QString()) << column;
    }
    // Column 22 would be grade 23. Rows 3 to 7 cover the grade, both header values and the two
    // steps.
    for (int row = 3; row <= 7; ++row) EXPECT_EQ(cell(row, 22), QString()) << row;

    auto print = shown(GradeTableType::PayStepsNoEvaluation, GradeOutput::Print);
    // The last button's caption runs to the design's last grade, 30, although its page has only
    // ten columns.
    ASSERT_EQ(visibleTexts(print->rangeButtons), (QStringList{"等級　3～12", "等級　13～30"}));
    report::Document* doc = nextPreview();
    print->rangeButtons[1]->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join("\n").toStdString();
    // Label15 heads the tenth column: 13 + 9 = 22. Label37 is the pitch of that column, 100 × 22.
    EXPECT_EQ(doc->texts("Label15"), QStringList{"22"});
    EXPECT_EQ(doc->texts("Label37"), QStringList{"2,200"});
}

// A design whose last grade is below its first prints, from its one range button, the first
// grade's amounts in column 1 between the rules of the full ten columns.
TEST_F(GradeTableFormTest, ARangeWhoseLastGradeIsBelowItsFirstPrintsTheFirstGradeInColumnOne) {
    gradeDesign(db(), {.first = 5, .last = 5, .low = 1, .high = 2});
    // Designed as 5 to 5 first, so that grade 5 has amounts; then only the design's last grade is
    // lowered, and the pay rows stay.
    sql::exec(db(), "UPDATE C基本給等級別1設計テーブル1 SET 最高等級 = 3");
    auto f = shown(GradeTableType::PayStepsNoEvaluation, GradeOutput::Print);
    ASSERT_EQ(visibleTexts(f->rangeButtons), QStringList{"等級　5～3"});
    report::Document* doc = nextPreview();
    f->rangeButtons[0]->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join("\n").toStdString();
    ASSERT_EQ(script.formsShown().size(), 1);
    EXPECT_EQ(doc->texts("Text1"), (QStringList{"1", "2"}));
    EXPECT_EQ(doc->texts("Text2"), (QStringList{"501,000", "502,000"}));
    // The heading is blank because grade 5 is already past the last grade, 3, while its amounts
    // are printed all the same.
    EXPECT_TRUE(doc->texts("Label6").join("").isEmpty());
    int ruleAfterColumnTen = 0;
    for (const report::LineRun& l : doc->pages.front().lines) {
        // Equal heights pick out the horizontal rules, which must all have the full length of a
        // ten-column page.
        if (l.from.y() == l.to.y()) EXPECT_EQ(l.to.x() - l.from.x(), 8900) << l.control.toStdString();
        // The rules after column k are numbered 6 + k and 18 + k, which gives 16 and 28 for column
        // ten.
        if (l.control == "Line16" || l.control == "Line28") ++ruleAfterColumnTen;
    }
    EXPECT_EQ(ruleAfterColumnTen, 3);  // the header's and each of the two rows'
}
