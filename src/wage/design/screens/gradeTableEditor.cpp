/*
 * Lets the user change the step limits of one grade table at a reference date, and for some types
 * its evaluation pitches or stage increments. setupUi() creates a fixed number of rows, and load()
 * fills as many as there are stored grades and hides the others. Leaving a box runs its accept
 * method, which checks the entry, and the grid's boxes then also normalise it. updateTable()
 * repeats these checks, since some buttons let a box be left unchecked, and passes everything to
 * updateGradeTable() in one GradeUpdate. The ids gathered in load() tie each row and stage to its
 * stored record, so their order must match that of the boxes.
 */
#include "wage/design/screens/gradeTableEditor.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/design/gradeChecks.h"
#include "wage/design/gradeDesign.h"
#include "wage/design/gradeTableUpdate.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace wage::design {
namespace {

// Left and width (twips) of the grid's columns.
struct Column {
    // UTF-8 text, converted with fromUtf8() in setupGrid(). A line break in it splits the heading
    // over two lines.
    const char* heading;
    int left, width;
};
// Columns are 60 twips apart: this one ends at 120 + 450 = 570 and the next starts at 630.
// Widening one means moving all those to its right, and the glossary too if the gap before it is
// used up.
const Column kGrade{"等級", 120, 450};
const Column kLower{"下限", 630, 540};
const Column kFirst{"初号", 1230, 450};
const Column kStandard{"標準\n昇格", 1740, 540};
const Column kUpper{"上限", 2340, 540};
const Column kAdded{"追加\n号数", 2940, 540};
const Column kFinal{"最終", 3540, 450};
const Column kPitch{"評価段階間\nピツチ", 4050, 1200};

// Row 0 starts at 840 and row 19 at 840 + 5700 = 6540. With boxes 270 high the last one ends at
// 6810, just above the buttons, which start at 6915.
constexpr int boxTop(int row) { return 840 + 300 * row; }
// The right of the grid, where the glossary starts.
constexpr int kGlossaryLeft = 4200;
// The pitch column ends at 4050 + 1200 = 5250, past the usual start of the glossary at 4200, so
// the glossary moves right when that column is shown.
constexpr int kGlossaryLeftWithPitch = 5400;
constexpr int kGlossaryWidth = 3600;
// The evaluation frame of the cumulative type, right of the glossary.
constexpr int kFrameWidth = 3240;

const QColor kBlue(0, 0, 255);

const char* const kGlossary =
    "<p>【用語の解説】　詳細はヘルプでご確認ください。</p><table cellspacing='2'>"
    "<tr><td>■下限</td><td>初号未満の号俸を設定することができます。マイナスの符号をつけることも可能です。</td></tr>"
    "<tr><td>■初号</td><td>各等級において最小となる号俸です。ただし、下限を初号未満に設定することで、実際の初号は下がります。</td></tr>"
    "<tr><td>■標準　 昇格</td><td>標準モデルの昇格時の号俸です。この号俸金額に昇格昇給額を足した金額が上位等級の初号（下限ではありません）になります。</td></tr>"
    "<tr><td>■上限</td><td>級内昇給額（標準ピッチ）で設計を行う上限となる号俸です。</td></tr>"
    "<tr><td>■追加 　 号数</td><td>上限号俸を超える号俸（級内昇給額を減額したピッチ）の設定数です。</td></tr>"
    "<tr><td>■最終</td><td>追加号数を含めた、各等級の最大号俸を示します。</td></tr></table>";

// The characters the grid's boxes take from the keys: every box the digits; the lower-limit box
// of the pay-step types also "-", that of the evaluation type every character up to "-" (the
// space, "!" to ",", "-"). The boxes' checks judge what they hold when they are left.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isDigitOrMinus(QChar c) { return isDigit(c) || c == QLatin1Char('-'); }
// The range runs by character code from the space to "-", so it takes in "+" and "," as well but
// not "." or "/", which come after "-".
bool isDigitOrUpToMinus(QChar c) { return isDigit(c) || (c >= QLatin1Char(' ') && c <= QLatin1Char('-')); }

// EvaluationPitch has no case of its own: it leaves through default and gets the caption after the
// switch, as would any further type.
QString captionOf(GradeTableType type) {
    switch (type) {
    case GradeTableType::PayStepsNoEvaluation: return QStringLiteral("等級別　タイプ：評価無　「号俸」");
    case GradeTableType::PayStepsCumulativeEvaluation: return QStringLiteral("等級別　タイプ：評価累積　「号俸」");
    default: break;
    }
    return QStringLiteral("等級別　タイプ：評価洗替　「号俸」");
}

}  // namespace

// The table's type, key and title are copied into members first, because setupUi() already chooses
// its layout by type_ and shows title_. load() runs last, as it writes into the boxes created
// there.
GradeTableEditor::GradeTableEditor(const PayTableChoice& table, const QDate& referenceDate, WorkMode mode, QWidget* parent)
    : QDialog(parent), type_(table.type), item_(table.key), title_(table.title), date_(referenceDate), mode_(mode) {
    setupUi();
    validator_->onClick(updateButton, [this] { updateTable(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &GradeTableEditor::showHelp);
    connect(profileButton, &QToolButton::clicked, this, &GradeTableEditor::showProfile);
    frame::install(this);
    load();
}

void GradeTableEditor::setupUi() {
    // Two flags settle the layout: letters adds the pitch column, stages adds the evaluation
    // frame. With neither, only the common grid is shown.
    const bool letters = type_ == GradeTableType::EvaluationPitch;
    const bool stages = type_ == GradeTableType::PayStepsCumulativeEvaluation;
    setObjectName(letters ? QStringLiteral("frmCSEkihonToukyuu3E") : QStringLiteral("frmCSEkihonToukyuu1E"));
    setWindowTitle(captionOf(type_));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const int glossaryLeft = letters ? kGlossaryLeftWithPitch : kGlossaryLeft;
    // The width follows from the parts shown: 4200 + 3600 + 120 = 7920 without evaluation, 5400 +
    // 3600 + 120 = 9120 with pitches, and 4200 + 3600 + 3360 + 120 = 11280 with the evaluation
    // frame.
    const int width = glossaryLeft + kGlossaryWidth + (stages ? kFrameWidth + 120 : 0) + 120;
    const int height = 7560;
    setFixedSize(twips(width), twips(height));
    // Has to exist before setupGrid() and setupEvaluationFrame(), which register their boxes'
    // checks with it.
    validator_ = new fields::Validator(this);

    titleLabel = new QLabel(title_, this);
    titleLabel->setObjectName(QStringLiteral("Label1"));
    titleLabel->setGeometry(twips(120), twips(60), twips(4500), twips(240));
    titleLabel->setStyleSheet(QStringLiteral("color: rgb(192, 0, 192);"));
    helpButton = menus::makeHelpButton(this, width - 795, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command4"));

    auto* glossary = new QLabel(QString::fromUtf8(kGlossary), this);
    glossary->setGeometry(twips(glossaryLeft), twips(900), twips(kGlossaryWidth), twips(5400));
    glossary->setWordWrap(true);
    glossary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = glossary->font();
    small.setPointSizeF(8.25);
    glossary->setFont(small);

    setupGrid();
    // For the other types the frame's controls are never created, so code that uses them first
    // tests stageSetCombo or loops over the stages loaded.
    if (stages) setupEvaluationFrame(glossaryLeft + kGlossaryWidth + 120);

    profileButton = new QToolButton(this);
    profileButton->setObjectName(QStringLiteral("Command5"));
    profileButton->setText(QStringLiteral("プロフィル(&X)"));
    profileButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    profileButton->setIcon(menus::glyphIcon(QStringLiteral("人"), menus::kBlue, true));
    profileButton->setGeometry(twips(1560), twips(4500), twips(1500), twips(1035));
    profilePanel = new QFrame(this);
    profilePanel->setFrameShape(QFrame::Box);
    // The panel's top, 2940, equals boxTop(7), so it covers the grid from the eighth row down.
    // This is why load() takes the profile button away when more than seven grades are shown.
    profilePanel->setGeometry(twips(900), twips(2940), twips(2955), twips(4035));
    profilePanel->hide();
    auto* profileText = new QLabel(QStringLiteral("プロフィル"), profilePanel);
    profileText->setGeometry(twips(120), twips(120), twips(2700), twips(300));

    const int buttonsTop = height - 645;
    updateButton = new QPushButton(QStringLiteral("更新(&U)"), this);
    updateButton->setObjectName(QStringLiteral("Command1"));
    updateButton->setGeometry(twips(width - 2670), twips(buttonsTop), twips(1215), twips(555));
    closeButton = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    closeButton->setObjectName(QStringLiteral("Command3"));
    closeButton->setGeometry(twips(width - 1335), twips(buttonsTop), twips(1215), twips(555));
    // Moving from a box to one of these buttons skips the box's check, so the user can close or
    // ask for help with a wrong entry still standing. updateTable() makes up for it by checking
    // again.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{closeButton, helpButton, profileButton})
        fields::Validator::noValidation(b);

    // Comes after all the boxes and buttons are created, since it links the widgets themselves.
    setupTabOrder();
    fields::enterMovesOn(this);
}

void GradeTableEditor::setupGrid() {
    const bool letters = type_ == GradeTableType::EvaluationPitch;
    QVector<Column> columns{kGrade, kLower, kFirst, kStandard, kUpper, kAdded, kFinal};
    if (letters) columns << kPitch;
    for (const Column& c : columns) {
        auto* heading = new QLabel(QString::fromUtf8(c.heading), this);
        heading->setGeometry(twips(c.left), twips(300), twips(c.width), twips(480));
        heading->setAlignment(Qt::AlignCenter);
        heading->setAutoFillBackground(true);
        heading->setStyleSheet(QStringLiteral("background: rgb(0, 0, 255); color: rgb(255, 255, 0);"));
    }
    auto label = [this](const Column& c, int row, const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("%1_%2").arg(name).arg(row));
        l->setGeometry(twips(c.left), twips(boxTop(row)), twips(c.width), twips(270));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kBlue);
        l->setPalette(p);
        return l;
    };
    // Makes one entry box of the grid. A maxLength of 0 sets no limit, and lowerLimit admits the
    // sign characters, of which the evaluation type takes a wider range. With three characters a
    // sign uses up one, so -99 is the lowest number that fits.
    auto box = [this, letters](const Column& c, int row, const QString& name, int maxLength, bool lowerLimit) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("%1_%2").arg(name).arg(row));
        b->setGeometry(twips(c.left), twips(boxTop(row)), twips(c.width), twips(270));
        b->setAlignment(Qt::AlignRight);
        fields::halfWidthEntry(b, text::Entry::Number);
        if (maxLength) b->setMaxLength(maxLength);
        fields::typedCharacters(b, !lowerLimit ? isDigit : letters ? isDigitOrUpToMinus : isDigitOrMinus);
        fields::selectAllOnFocus(b);
        return b;
    };
    // Every list gets one entry per pass, so the same index reaches all the controls of a row. The
    // checks are registered for unused rows too, and the accept methods let those pass.
    for (int r = 0; r < kRows; ++r) {
        gradeLabels << label(kGrade, r, QStringLiteral("Label2"));
        lowerEdits << box(kLower, r, QStringLiteral("Text1"), 3, true);
        firstStepLabels << label(kFirst, r, QStringLiteral("Label3"));
        standardStepLabels << label(kStandard, r, QStringLiteral("Label4"));
        upperEdits << box(kUpper, r, QStringLiteral("Text2"), 3, false);
        addedEdits << box(kAdded, r, QStringLiteral("Text3"), 3, false);
        finalStepLabels << label(kFinal, r, QStringLiteral("Label5"));
        validator_->add(lowerEdits[r], [this, r] { return acceptLower(r); });
        validator_->add(upperEdits[r], [this, r] { return acceptUpper(r); });
        validator_->add(addedEdits[r], [this, r] { return acceptAdded(r); });
        // pitchEdits stays empty for the other types, and the methods below use isEmpty() to tell
        // whether the column exists.
        if (letters) {
            pitchEdits << box(kPitch, r, QStringLiteral("Text4"), 0, false);
            validator_->add(pitchEdits[r], [this, r] { return acceptPitch(r); });
        }
    }
}

void GradeTableEditor::setupEvaluationFrame(int left) {
    evaluationFrame = new QGroupBox(this);
    evaluationFrame->setGeometry(twips(left), twips(900), twips(kFrameWidth), twips(4860));
    auto* caption = new QLabel(QStringLiteral("【人事考課】"), evaluationFrame);
    caption->setGeometry(twips(60), twips(30), twips(3000), twips(255));
    auto* setCaption = new QLabel(QStringLiteral("評価段階"), evaluationFrame);
    setCaption->setGeometry(twips(120), twips(360), twips(1000), twips(285));
    stageSetCombo = new QComboBox(evaluationFrame);
    stageSetCombo->setObjectName(QStringLiteral("DataCombo1"));
    stageSetCombo->setGeometry(twips(1140), twips(330), twips(1980), twips(345));
    // The stage set belongs to the design; only the increments may change here.
    stageSetCombo->setEnabled(false);
    auto* stepsCaption = new QLabel(QStringLiteral("人事考課が「普通」の昇給号数"), evaluationFrame);
    stepsCaption->setGeometry(twips(120), twips(750), twips(2400), twips(480));
    stepsCaption->setWordWrap(true);
    standardStepsEdit = new QLineEdit(evaluationFrame);
    standardStepsEdit->setObjectName(QStringLiteral("Text6"));
    standardStepsEdit->setGeometry(twips(2580), twips(840), twips(540), twips(300));
    standardStepsEdit->setAlignment(Qt::AlignRight);
    // Shown for information: load() fills it from the header, and updateTable() doesn't read it
    // back.
    standardStepsEdit->setEnabled(false);
    standardStepsEdit->setFocusPolicy(Qt::NoFocus);
    auto* stagesCaption = new QLabel(QStringLiteral("各評価段階の昇給号俸を設定してください"), evaluationFrame);
    stagesCaption->setGeometry(twips(120), twips(1320), twips(3000), twips(480));
    stagesCaption->setWordWrap(true);
    // Rows for the largest number of stages are created hidden, and load() shows those that have a
    // stored stage. Row k = 8 has its box at 1860 + 2400 = 4260, still inside the frame's height
    // of 4860.
    for (int k = 0; k < kStages; ++k) {
        auto* name = new QLabel(evaluationFrame);
        name->setObjectName(QStringLiteral("Label20_%1").arg(k));
        name->setGeometry(twips(240), twips(1905 + 300 * k), twips(1800), twips(240));
        name->hide();
        auto* b = new QLineEdit(evaluationFrame);
        b->setObjectName(QStringLiteral("Text7_%1").arg(k));
        b->setGeometry(twips(2160), twips(1860 + 300 * k), twips(720), twips(285));
        b->setAlignment(Qt::AlignRight);
        fields::digitsOnly(b, 0, true);
        fields::selectAllOnFocus(b);
        b->hide();
        stageNameLabels << name;
        stageEdits << b;
        validator_->add(b, [this, k] { return acceptStage(k); });
    }
}

void GradeTableEditor::setupTabOrder() {
    // Focus goes through the grid row by row, over the entry boxes alone. The evaluation type has
    // its buttons in the opposite order, with the update button last.
    QVector<QWidget*> order;
    for (int r = 0; r < kRows; ++r) {
        order << lowerEdits[r] << upperEdits[r] << addedEdits[r];
        if (!pitchEdits.isEmpty()) order << pitchEdits[r];
    }
    if (type_ == GradeTableType::EvaluationPitch)
        order << profileButton << helpButton << closeButton << updateButton;
    else
        order << updateButton << closeButton << helpButton << profileButton;
    if (stageSetCombo) {
        order << stageSetCombo;
        for (QLineEdit* b : stageEdits) order << b;
    }
    // Each call links one pair, and the pairs must be set from first to last: each starts from the
    // widget the previous call placed.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void GradeTableEditor::load() {
    ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        // Must come before the reads below, which look at exactly date_ and would otherwise miss
        // what is carried forward to it. Other modes read the date as it stands.
        if (mode_ == WorkMode::AddChange) carryDesignForward(db, type_, item_, date_);
        const auto header = readHeader(db, type_, item_, date_);
        const QVector<GradeRow> rows = readGradeRows(db, type_, item_, date_);
        // The boxes are fixed in number, so a larger result would index past their lists. The
        // check stands before the first box is filled.
        if (rows.size() > kRows)
            throw Failure(QStringLiteral("等級が20を超えています。"), tablesOf(type_).grades + QStringLiteral(" ") + item_);
        // Rows without a header are refused because the loop below dereferences header for each
        // row. With neither header nor rows the load goes on and leaves the grid empty.
        if (!header && !rows.isEmpty())
            throw Failure(QStringLiteral("設計データがありません。"), tablesOf(type_).header + QStringLiteral(" ") + item_);
        // firstStep() gives no value when the stored text can't be used as a step. Stopping here
        // makes the dereference below valid.
        if (header && !header->firstStep())
            throw Failure(QStringLiteral("初号号俸が正しくありません。"),
                          tablesOf(type_).header + QStringLiteral(" ") + item_ + QStringLiteral(" 初号号俸 ") +
                              header->firstStepText);
        const int firstStep = header ? *header->firstStep() : 0;
        for (int r = 0; r < rows.size(); ++r) {
            const GradeRow& row = rows[r];
            const auto standard =
                standardPromotionStep(type_, firstStep, row.yearsInGrade, header->standardStepsPerYear);
            if (!standard)
                throw Failure(QStringLiteral("在級年数が正しくありません。"),
                              QStringLiteral("等級 %1 在級年数 %2").arg(row.grade, row.yearsInGrade));
            // Appended in step with r, so rowIds_[r] is the record that updateTable() sends with
            // the boxes of row r.
            rowIds_ << row.id;
            gradeLabels[r]->setText(row.grade);
            firstStepLabels[r]->setText(QString::number(firstStep));
            standardStepLabels[r]->setText(QString::number(*standard));
            // Limits not yet stored start from computed ones: the lower from the first step, the
            // upper from the standard step, the added steps from 0. With first step 1, standard
            // step 13 and nothing stored, the row shows 1, 13 and 0, and its final step becomes
            // 13.
            lowerEdits[r]->setText(row.lower.isEmpty() ? QString::number(firstStep) : row.lower);
            upperEdits[r]->setText(row.upper.isEmpty() ? QString::number(*standard) : row.upper);
            addedEdits[r]->setText(row.added.isEmpty() ? QStringLiteral("0") : row.added);
            // A pitch not yet stored leaves its box empty rather than showing 0, so the two cases
            // stay distinct.
            if (!pitchEdits.isEmpty() && row.letterPitchStored)
                pitchEdits[r]->setText(row.letterPitch.format(QStringLiteral("##,##0")));
        }
        if (stageSetCombo && header) {
            for (const auto& [code, name] : stageSets(db)) stageSetCombo->addItem(name, code);
            // The combo keeps the code as data behind the name. A code not in the list makes
            // findData() return -1, which leaves nothing selected.
            stageSetCombo->setCurrentIndex(stageSetCombo->findData(header->stageSet));
            standardStepsEdit->setText(QString::number(header->standardStepsPerYear));
            // Without a stage set there are no stages to read: stageIds_ stays empty and the stage
            // boxes remain hidden.
            if (!header->stageSet.isEmpty()) {
                const QVector<Stage> stored = readStages(db, item_, date_);
                if (stored.size() > kStages)
                    throw Failure(QStringLiteral("評価段階が9を超えています。"), item_);
                for (int k = 0; k < stored.size(); ++k) {
                    // The position ties the id to its name label and box, and the size of this
                    // list tells acceptStage() and updateTable() how many stages count.
                    stageIds_ << stored[k].id;
                    stageNameLabels[k]->setText(stored[k].name);
                    stageEdits[k]->setText(stored[k].increment);
                    stageNameLabels[k]->show();
                    stageEdits[k]->show();
                }
            }
        }
    });
    // Runs after a failed load as well, so boxes without a grade behind them don't stay open for
    // entry.
    for (int r = rowsInUse(); r < kRows; ++r) {
        for (QWidget* w : std::initializer_list<QWidget*>{lowerEdits[r], firstStepLabels[r], standardStepLabels[r],
                                                          upperEdits[r], addedEdits[r], finalStepLabels[r]})
            w->hide();
        if (!pitchEdits.isEmpty()) pitchEdits[r]->hide();
    }
    if (rowsInUse() > 7) profileButton->hide();
    // The final step is derived from the boxes, so it can be worked out only once they hold their
    // starting values.
    recomputeFinalSteps();
}

bool GradeTableEditor::rowInUse(int row) const { return row >= 0 && row < rowsInUse(); }

// Returns true when there is an error, after showing it. The accept methods have the opposite
// sense, true for a good entry, hence the reversed results in them.
bool GradeTableEditor::refuse(const std::optional<QString>& message) {
    if (!message) return false;
    ui::message(*message, kInputErrorTitle, ui::Icon::Critical);
    return true;
}

// The first step is read back from its label, which load() filled. The final step needs no refresh
// here, since it is the sum of the upper limit and the added steps.
bool GradeTableEditor::acceptLower(int row) {
    if (!rowInUse(row)) return true;
    if (refuse(checkLowerStep(lowerEdits[row]->text(), firstStepLabels[row]->text().toInt())))
        return false;
    lowerEdits[row]->setText(normalizedStep(lowerEdits[row]->text()));
    return true;
}

bool GradeTableEditor::acceptUpper(int row) {
    if (!rowInUse(row)) return true;
    if (refuse(checkUpperStep(upperEdits[row]->text(), standardStepLabels[row]->text().toInt())))
        return false;
    // Normalised only after the check has passed, so a refused entry stays as typed for the user
    // to correct.
    upperEdits[row]->setText(normalizedStep(upperEdits[row]->text()));
    recomputeFinalSteps();
    return true;
}

bool GradeTableEditor::acceptAdded(int row) {
    if (!rowInUse(row)) return true;
    // The check also takes the upper limit, so a later change of that limit can make an accepted
    // entry wrong. updateTable() catches this by checking the upper box and then this one.
    if (refuse(checkAddedSteps(addedEdits[row]->text(), upperEdits[row]->text()))) return false;
    addedEdits[row]->setText(normalizedStep(addedEdits[row]->text()));
    recomputeFinalSteps();
    return true;
}

bool GradeTableEditor::acceptPitch(int row) {
    if (!rowInUse(row)) return true;
    if (refuse(checkLetterPitch(pitchEdits[row]->text()))) return false;
    pitchEdits[row]->setText(normalizedPitch(pitchEdits[row]->text()));
    return true;
}

bool GradeTableEditor::acceptStage(int stage) {
    // Boxes beyond the loaded stages are hidden and have no record, so they pass unchecked.
    if (stage >= stageIds_.size()) return true;
    return !refuse(checkStageIncrement(stageEdits[stage]->text()));
}

void GradeTableEditor::recomputeFinalSteps() {
    for (int r = 0; r < rowsInUse(); ++r) {
        const auto upper = wholeNumber(upperEdits[r]->text());
        const auto added = wholeNumber(addedEdits[r]->text());
        // A box left unchecked through help or close may hold no number: its row keeps its sum.
        if (upper && added) finalStepLabels[r]->setText(QString::number(*upper + *added));
    }
}

void GradeTableEditor::updateTable() {
    // Every box again, in tab order: a box left through help or the profile went unchecked.
    for (int r = 0; r < rowsInUse(); ++r) {
        // Each box is paired with its check so that a refusal can send the focus to the box
        // concerned. The upper limit must precede the added steps, whose check reads it.
        QVector<std::pair<QLineEdit*, std::function<bool()>>> checks{
            {lowerEdits[r], [this, r] { return acceptLower(r); }},
            {upperEdits[r], [this, r] { return acceptUpper(r); }},
            {addedEdits[r], [this, r] { return acceptAdded(r); }}};
        if (!pitchEdits.isEmpty()) checks.push_back({pitchEdits[r], [this, r] { return acceptPitch(r); }});
        for (const auto& [box, check] : checks)
            if (!check()) {
                // refuse() has already shown the message. The first bad box ends the update before
                // anything is stored.
                box->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
    for (int k = 0; k < stageIds_.size(); ++k)
        if (!acceptStage(k)) {
            stageEdits[k]->setFocus(Qt::OtherFocusReason);
            return;
        }

    GradeUpdate update;
    update.type = type_;
    update.item = item_;
    update.date = date_;
    // Taken after the checks, so the grid's texts are in their normalised form. Types without the
    // pitch column send an empty pitch.
    for (int r = 0; r < rowsInUse(); ++r)
        update.grades << GradeEntry{rowIds_[r], lowerEdits[r]->text(), upperEdits[r]->text(), addedEdits[r]->text(),
                                    pitchEdits.isEmpty() ? QString() : pitchEdits[r]->text()};
    for (int k = 0; k < stageIds_.size(); ++k) update.stages << StageEntry{stageIds_[k], stageEdits[k]->text()};
    {
        // The block ends the busy cursor before the closing message appears.
        ui::BusyCursor busy(this);
        try {
            updateGradeTable(company::connection(), update);
        } catch (const Error& e) {
            // The cursor is released by hand here because the error message opens inside the
            // block. The dialog then stays open with the entries, so the user can try again.
            busy.release();
            ui::reportRolledBack(e);
            return;
        }
    }
    ui::message(QStringLiteral("処理が終了しました。"), QStringLiteral("処理終了確認"), ui::Icon::Information);
    accept();
}

void GradeTableEditor::showHelp() {
    const int topic = type_ == GradeTableType::PayStepsNoEvaluation ? 4102
                      : type_ == GradeTableType::PayStepsCumulativeEvaluation ? 4108
                                                                              : 4109;
    help::showTopic(this, help::HelpArea::Wage, topic);
}

void GradeTableEditor::showProfile() {
    // The panel shares its parent with the grid, so it is raised to lie over the rows beneath it.
    // Its button has then done its work and is hidden.
    profilePanel->show();
    profilePanel->raise();
    profileButton->hide();
}

}  // namespace wage::design
