/*
 * Lets the user pick which grades of one table version to print or to send to a spreadsheet. The
 * constructor builds every button, and load() then shows those that fit the table's type and its
 * design. A click reads the design again, fetches the grid and the header values, and ends either
 * in the report preview or in a saved workbook. The output mode and the table are fixed when the
 * form is made; the check boxes are read at the moment of output.
 */
#include "wage/tables/screens/gradeTableForm.h"

#include "company/companyState.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/spreadsheetSave.h"
#include "platform/spreadsheet.h"
#include "platform/screens/ui.h"
#include "wage/tables/gradeSheets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace wage::tables {
namespace {

const QColor kExportGreen(0xC0, 0xFF, 0xC0);

void sayNotMade() {
    ui::message(QStringLiteral("賃金表が未作成です。"), QStringLiteral("賃金表未作成"));
}

// What the header rows cannot show, told before the output.
void tell(const QStringList& notices) {
    for (const QString& n : notices) ui::message(n, QStringLiteral("等級表の確認"), ui::Icon::Information);
}

// Position and size are given in twips; the parent owns the label and deletes it with itself.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return l;
}

}  // namespace

// setupUi() has to come first, because the button pointers are null until then and connect needs
// real objects. load() comes last, as it only fills and shows what already exists.
GradeTableForm::GradeTableForm(const GradeTableRef& table, GradeOutput output, QWidget* parent)
    : QDialog(parent), table_(table), output_(output) {
    setupUi();
    for (int i = 0; i < 2; ++i) connect(rangeButtons[i], &QToolButton::clicked, this, [this, i] { outputRange(i); });
    // Buttons count from 0 and grades from 1: button 0 puts out grade 1, button 19 grade 20.
    for (int i = 0; i < 20; ++i) connect(gradeButtons[i], &QToolButton::clicked, this, [this, i] { outputGrade(i + 1); });
    connect(backButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &GradeTableForm::showHelp);
    frame::install(this);
    load();
}

void GradeTableForm::setupUi() {
    const bool exporting = output_ == GradeOutput::Export;
    setObjectName(exporting ? QStringLiteral("frmCSEkihonToukyuuHyouE") : QStringLiteral("frmCSEkihonToukyuuHyou"));
    setWindowTitle(QStringLiteral("等級表　表示選択"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));

    titleLabel = label(this, "Label1", table_.title, 120, 60, 1755, 240);
    titleLabel->setStyleSheet(QStringLiteral("color: rgb(192, 0, 192);"));
    noticeLabel = label(this, "Label2",
                        exporting ? QStringLiteral("ボタンを押すと賃金表データをExcelへ送ります。")
                                  : QStringLiteral("ボタンを押すと賃金表を表示します。"),
                        1920, 330, 4200, 240);
    auto check = [this](const char* name, const QString& caption, int top) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(twips(1620), twips(top), twips(4815), twips(300));
        return c;
    };
    hidePromotionBox = check("Check1", QStringLiteral("昇格昇給額を非表示にする場合はチェックしてください。"), 600);
    hidePitchBox = check("Check2", QStringLiteral("ピッチを非表示にする場合はチェックしてください。"), 900);

    const QColor colour = exporting ? kExportGreen : menus::kLightBlue;
    // The two range buttons occupy the same area as the grade buttons below. They never show
    // together, because load() hides both sets and reveals buttons of one set only.
    for (int i = 0; i < 2; ++i) {
        rangeButtons[i] = menus::makeButton(this, QString(), 2580 + 1440 * i, 1260, 1335, 675, colour, QStyle::SP_CustomBase);
        rangeButtons[i]->setObjectName(QStringLiteral("Command4_%1").arg(i));
    }
    for (int i = 0; i < 20; ++i) {
        // Five buttons a row: i = 7 is grade 8, in the third column of the second row, at left
        // 1860 + 1440 = 3300 and top 1260 + 660 = 1920.
        gradeButtons[i] = menus::makeButton(this, QStringLiteral("等級%1").arg(i + 1), 1860 + 720 * (i % 5),
                                            1260 + 660 * (i / 5), 675, 615, colour, QStyle::SP_CustomBase);
        gradeButtons[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    }
    slowNotice = label(this, "Label5", QStringLiteral("この処理は時間がかかります。"), 2460, 3960, 2655, 270);
    slowNotice->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    backButton = new QPushButton(QStringLiteral("戻る(&B)"), this);
    backButton->setObjectName(QStringLiteral("Command2"));
    backButton->setGeometry(twips(6360), twips(3720), twips(1215), twips(555));
    // Without this a push button in a QDialog is an auto-default button, and Enter could close the
    // form.
    backButton->setAutoDefault(false);
    fields::Validator::noValidation(backButton);
}

// Form_Load: the buttons of the design's grades.
void GradeTableForm::load() {
    // Everything is hidden before the design is read, so a failed read leaves no button to press.
    for (QToolButton* b : rangeButtons) b->hide();
    for (QToolButton* b : gradeButtons) b->hide();
    const bool evaluation = table_.type == GradeTableType::EvaluationPitch;
    slowNotice->setVisible(!evaluation);
    ui::attempt([&] {
        const GradeDesignRange design = gradeDesignRange(company::connection(), table_);
        if (evaluation) {
            // The design's range is cut to the twenty buttons that exist: grades 0 to 25 would
            // show 1 to 20, and grade - 1 stays a valid index. The early return leaves ranges_
            // empty for this type.
            for (int grade = std::max(design.firstGrade, 1); grade <= std::min(design.lastGrade, 20); ++grade)
                gradeButtons[grade - 1]->show();
            return;
        }
        // Printing splits the design into page ranges with a button for each; a spreadsheet takes
        // the whole design as a single range, so only the first button appears.
        ranges_ = output_ == GradeOutput::Print ? printRanges(design)
                                                 : std::vector<GradeRange>{{design.firstGrade, design.lastGrade}};
        // Both bounds are needed: there may be fewer ranges than buttons, and a longer list must
        // not index past the second button.
        for (size_t i = 0; i < ranges_.size() && i < rangeButtons.size(); ++i) {
            rangeButtons[i]->setText(ranges_[i].caption());
            rangeButtons[i]->show();
        }
    });
}

void GradeTableForm::outputRange(int index) {
    // ranges_ is empty for an evaluation table and after a failed load, and this method can be
    // called from outside the form, so the index is checked before use.
    if (index < 0 || index >= int(ranges_.size())) return;
    ui::attempt([&] { outputPayStepRange(gradeDesignRange(company::connection(), table_), ranges_[size_t(index)]); });
}

void GradeTableForm::outputGrade(int grade) {
    ui::attempt([&] { outputEvaluationGrade(gradeDesignRange(company::connection(), table_), grade); });
}

GradeHeaderOptions GradeTableForm::options() const {
    return {hidePromotionBox->isChecked(), hidePitchBox->isChecked()};
}

// Btm4_0 to Btm4_3: the grades of the range printed, or the whole table sent to a sheet.
void GradeTableForm::outputPayStepRange(const GradeDesignRange& design, const GradeRange& range) {
    // The busy cursor is released by hand before each message, preview or save, so that the user
    // does not meet a dialog under a waiting cursor.
    ui::BusyCursor busy(this);
    // The grid is fetched for the table as a whole; the range only decides which of its columns
    // are printed.
    const StepGrid grid = payStepGrid(company::connection(), table_);
    if (grid.empty()) {
        busy.release();
        sayNotMade();
        return;
    }
    const bool printing = output_ == GradeOutput::Print;
    // Header values are requested for no more grades than the output has columns, ten on a page or
    // twenty on a sheet.
    const GradeHeadings headings = gradeHeadings(company::connection(), table_, design,
                                                 range.upTo(printing ? kGradeColumnsPerPage : kSheetGradeColumns));
    if (printing) {
        const report::Report r = payStepGradeReport(table_, grid, headings, range, options(), mainWindow::companyName());
        busy.release();
        tell(headings.notices);
        report::show(r);
        return;
    }
    spreadsheet::Workbook book;
    // The sheet takes its grades from the freshly read design, whereas the printed page follows
    // the range behind the button.
    writePayStepGradeSheet(table_, design, grid, headings, options(), book.addSheet(table_.title));
    busy.release();
    tell(headings.notices);
    spreadsheet::saveAndOpen(book, table_.title + QStringLiteral("_") + dates::longDate(table_.date));
}

void GradeTableForm::outputEvaluationGrade(const GradeDesignRange& design, int grade) {
    const std::optional<EvaluationScale> scale = evaluationScale(design.scaleCode);
    // An unknown scale code stops the output before any grid is read, and every later *scale
    // relies on this check. The Refusal travels up to the ui::attempt in outputGrade().
    if (!scale)
        throw Refusal(QStringLiteral("『%1』の評価段階の区分「%2」は正しくありません。等級表の設計を確認してください。")
                          .arg(table_.title, design.scaleCode),
                      QStringLiteral("評価段階の確認"));
    ui::BusyCursor busy(this);
    const StepGrid grid = evaluationGrid(company::connection(), table_, grade);
    if (grid.empty()) {
        busy.release();
        sayNotMade();
        return;
    }
    const GradeHeadings headings = gradeHeadings(company::connection(), table_, design, {grade, grade});
    // at() throws when the key is missing, so this line depends on gradeHeadings() returning an
    // entry for the one grade asked for.
    const GradeHeading heading = headings.byGrade.at(grade);
    if (output_ == GradeOutput::Print) {
        const report::Report r =
            evaluationGradeReport(table_, *scale, grade, grid, heading, options(), mainWindow::companyName());
        busy.release();
        tell(headings.notices);
        report::show(r);
        return;
    }
    spreadsheet::Workbook book;
    writeEvaluationGradeSheet(table_, *scale, grade, grid, heading, options(),
                              book.addSheet(table_.title + QStringLiteral("_等級%1").arg(grade)));
    busy.release();
    tell(headings.notices);
    // The grade is part of the proposed name, so grades 3 and 4 of one version do not get the same
    // one.
    spreadsheet::saveAndOpen(book, table_.title + QStringLiteral("_等級%1_").arg(grade) + dates::longDate(table_.date));
}

void GradeTableForm::showHelp() {
    help::showTopic(this, help::HelpArea::Wage, output_ == GradeOutput::Print ? 4019 : 4103);
}

}  // namespace wage::tables
