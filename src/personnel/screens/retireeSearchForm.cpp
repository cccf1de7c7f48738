/*
 * Finds the employees who retired within a range of dates and, depending on the mode, prints them
 * as a list or reinstates one of them. A search fills retirees_, the grid and the remembered range
 * together, so a row number of the grid is also an index into retirees_. Both hand-on buttons end
 * in handOn(), where an empty code stands for everyone listed and a filled one for a single
 * employee. Nothing can be handed on until a search has left a current row in the grid.
 */
#include "personnel/screens/retireeSearchForm.h"

#include "company/companyState.h"
#include "personnel/screens/formParts.h"
#include "personnel/handOn.h"
#include "personnel/personnelReports.h"
#include "personnel/retirement.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using frame::twips;
using personnel::named;

namespace {
const QString kDateFault = QStringLiteral("日付の入力が正しくありません。");

// A non-empty box rewritten "yyyy/m/d"; false (after the message) when it holds no date.
bool reformatDate(QLineEdit* box) {
    // A text that cannot be read stays in the box as typed, so the user can correct it; a readable
    // one is rewritten in the common form.
    const auto date = dates::parse(box->text());
    if (!date) return personnel::refuseField(kDateFault);
    box->setText(dates::slash(*date));
    return true;
}
}  // namespace

// setupUi() comes first because the connections need the finished buttons and validator_. Search
// and the two hand-on buttons are connected through the validator; clear, help and close are plain
// clicks, since they do not use the dates.
RetireeSearchForm::RetireeSearchForm(personnel::PersonnelMode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    setupUi();
    validator_->onClick(searchButton, [this] { search(); });
    connect(clearButton, &QToolButton::clicked, this, &RetireeSearchForm::clearRange);
    connect(helpButton, &QToolButton::clicked, this, &RetireeSearchForm::showHelp);
    validator_->onClick(allListedButton, [this] { handOnAll(); });
    validator_->onClick(oneEmployeeButton, [this] { handOnChosen(); });
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);
    frame::install(this);
    // The range starts with no first day and with today as its last day.
    lastDayEdit->setText(dates::slash(QDate::currentDate()));
}

void RetireeSearchForm::setupUi() {
    setObjectName(QStringLiteral("frmJinjiSiborikomi2"));
    setWindowTitle(QStringLiteral("退職者検索"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));
    // Must exist before the date boxes and their checks are registered with it further down.
    validator_ = new fields::Validator(this);

    auto box = [&](const QString& name, int left, int top) {
        auto* b = named(new QLineEdit(this), name);
        b->setGeometry(twips(left), twips(top), twips(1455), twips(285));
        fields::selectAllOnFocus(b);
        return b;
    };
    auto text = [&](const QString& name, const QString& words, int left, int top, int width) {
        named(new QLabel(words, this), name)->setGeometry(twips(left), twips(top), twips(width), twips(285));
    };
    named(personnel::captionLabel(this, QStringLiteral("退職日:"), 120, 240, 840), QStringLiteral("Label5"));
    firstDayEdit = box(QStringLiteral("Text1"), 1020, 240);
    text(QStringLiteral("Label6"), QStringLiteral("から"), 2535, 240, 480);
    lastDayEdit = box(QStringLiteral("Text2"), 3060, 240);
    fields::dateBox(firstDayEdit);
    fields::dateBox(lastDayEdit);
    text(QStringLiteral("Label7"), QStringLiteral("までに退職した社員をリストアップします"), 1020, 600, 4800);
    named(personnel::hintLabel(this, QStringLiteral("入力例： 2001/3/31"), 4620, 240, 1800), QStringLiteral("Label17(1)"));
    validator_->add(firstDayEdit, [this] { return checkFirstDay(); });
    validator_->add(lastDayEdit, [this] { return checkLastDay(); });

    // The buttons of the hand-on reach further left, below the count: "対象者全員を選択" on one line.
    // The search button beside the count has the height of three lines: "対象者", "リストの" and
    // "表示(F)" at the larger font.
    auto button = [&](const QString& name, const QString& words, int top, int left = 6300, int height = 555) {
        // The width follows from the left edge so that the right edges line up at 7515: a left of
        // 6300 gives a width of 1215, and 5820 gives 1695.
        return named(menus::makeButton(this, words, left, top, 7515 - left, height, menus::kGrey, QStyle::SP_CustomBase), name);
    };
    helpButton = named(menus::makeHelpButton(this, 6840, 120, 675, 675), QStringLiteral("Command3"));
    searchButton = button(QStringLiteral("Command1"), QStringLiteral("対象者リストの表示(&F)"), 1080, 6300, 780);
    clearButton = button(QStringLiteral("Command2"), QStringLiteral("キャンセル(&C)"), 1905);
    // Clearing has to work while a box holds a bad date, which the boxes' checks would refuse.
    fields::Validator::noValidation(clearButton);
    allListedButton = button(QStringLiteral("Command4"), QStringLiteral("対象者全員を選択　次へ(&Z)"), 2520, 5820);
    oneEmployeeButton = button(QStringLiteral("Command5"), QStringLiteral("対象者１名を選択　次へ(&I)"), 3120, 5820);
    closeButton = button(QStringLiteral("Command6"), QStringLiteral("閉じる(&B)"), 3720, 5820);
    fields::Validator::noValidation(closeButton);
    // Reinstatement goes one employee at a time.
    allListedButton->setVisible(mode_ != personnel::PersonnelMode::Reinstate);

    countLabel = named(personnel::orangeLabel(this, 4440, 1080, 1800), QStringLiteral("Label1"));
    model_ = new QStandardItemModel(this);
    retireeGrid = named(personnel::candidateGrid(this, model_, 120, 1080, 4260, 3150), QStringLiteral("DataGrid1"));
    fields::enterMovesOn(this);
}

// An empty first day is accepted, because search() takes it as a range without a beginning.
bool RetireeSearchForm::checkFirstDay() { return firstDayEdit->text().trimmed().isEmpty() || reformatDate(firstDayEdit); }

// Stricter than the first day: the user may not leave this box empty. clearRange() does empty it,
// which is why search() and handOn() put today's date in an empty box before they read it.
bool RetireeSearchForm::checkLastDay() {
    if (lastDayEdit->text().trimmed().isEmpty()) return personnel::refuseField(QStringLiteral("未入力は許されません。"));
    return reformatDate(lastDayEdit);
}

// row() is -1 when the grid has no current cell, and the upper bound guards the index into
// retirees_; in both cases the result is an empty code, which handOn() takes as "nobody chosen".
QString RetireeSearchForm::chosenCode() const {
    const int row = retireeGrid->currentIndex().row();
    return row >= 0 && row < retirees_.size() ? retirees_[row].code : QString();
}

// The vector and the model are emptied together, since rows of one index the other. handedCode_
// and the remembered range are left as they are.
void RetireeSearchForm::clearResult() {
    retirees_.clear();
    model_->clear();
    countLabel->setText(QStringLiteral("対象者数："));
}

void RetireeSearchForm::search() {
    if (lastDayEdit->text().trimmed().isEmpty()) lastDayEdit->setText(dates::slash(QDate::currentDate()));
    const auto last = dates::parse(lastDayEdit->text());
    const QString firstText = firstDayEdit->text().trimmed();
    // An empty box and an unreadable date both leave first without a value, so the test below
    // looks at the text as well: no text is allowed, text without a date is refused.
    const auto first = firstText.isEmpty() ? std::optional<QDate>() : dates::parse(firstText);
    if (!last || (!firstText.isEmpty() && !first)) {
        personnel::refuseField(kDateFault);
        return;
    }
    QVector<personnel::Candidate> found;
    try {
        ui::BusyCursor busy(this);
        found = personnel::retirement::searchRetirees(company::connection(), first, *last);
    } catch (const Error& e) {
        // A failed search must not leave the former list on screen under the new dates. With the
        // grid empty, handOn() refuses until a search succeeds.
        clearResult();
        ui::reportFailure(e);
        return;
    }
    // Kept apart from the boxes, because the user may type other dates after the search while the
    // printed list must name the range its rows were found for.
    listedFirstDay_ = first;
    listedLastDay_ = *last;
    retirees_ = found;
    personnel::showCandidates(retireeGrid, model_, found);
    countLabel->setText(personnel::countCaption(found.size()));
    // An empty result still replaces the list and the count, but handedCode_ keeps its earlier
    // value and the focus does not go to the grid.
    if (found.isEmpty()) {
        ui::message(QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"), ui::Icon::Critical);
        return;
    }
    handedCode_ = found.first().code;
    retireeGrid->setFocus();
}

void RetireeSearchForm::clearRange() {
    firstDayEdit->clear();
    lastDayEdit->clear();
    clearResult();
    validator_->clearPending();
}

void RetireeSearchForm::showHelp() { help::showTopic(this, help::HelpArea::Personnel, 3005); }

void RetireeSearchForm::handOnAll() { handOn(QString()); }

void RetireeSearchForm::handOnChosen() { handOn(chosenCode()); }

// Remembers the current row first so that it can be selected again at the end. Even the button for
// everyone needs a current row, which also rules out an empty list.
void RetireeSearchForm::handOn(const QString& oneCode) {
    const int row = retireeGrid->currentIndex().row();
    if (chosenCode().isEmpty()) {
        ui::message(QStringLiteral("処理する人を選択してください。"), QStringLiteral("選択エラー"), ui::Icon::Critical);
        return;
    }
    if (lastDayEdit->text().trimmed().isEmpty()) lastDayEdit->setText(dates::slash(QDate::currentDate()));
    const auto asOf = dates::parse(lastDayEdit->text());
    if (!asOf) {
        personnel::refuseField(kDateFault);
        return;
    }
    if (!oneCode.isEmpty()) handedCode_ = oneCode;
    const QSqlDatabase db = company::connection();
    const personnel::Output output = personnel::outputOf(mode_);
    const bool done = ui::attempt([&] {
        ui::BusyCursor busy(this);
        // The codes of the whole list are prepared even when one employee was chosen; oneCode
        // narrows the report or the reinstatement that follows.
        personnel::prepareHandOn(db, personnel::codesOf(retirees_), output, *asOf);
        if (output == personnel::Output::RetireeList) {
            const report::Report r =
                personnel::reports::retireeList(db, listedFirstDay_, listedLastDay_, {oneCode, mainWindow::companyName()});
            // Released before a window opens, as the busy cursor would otherwise last until the
            // end of the lambda, all the while the user is reading or answering.
            busy.release();
            report::show(r);
        } else if (!oneCode.isEmpty()) {
            busy.release();
            reinstateChosen(oneCode);
        }
    });
    if (!done) return;
    // The list is not searched again, so a reinstated employee stays in it; choosing him once more
    // ends in the "復活処理済です。" message of reinstateChosen().
    retireeGrid->setCurrentIndex(model_->index(row, 0));
}

void RetireeSearchForm::reinstateChosen(const QString& code) {
    namespace retirement = personnel::retirement;
    const QString title = QStringLiteral("復活の確認");
    // The name is read from the database and not from the list, which may be out of date by now;
    // no name means there is nobody left to reinstate under this code.
    const auto name = retirement::retiredName(company::connection(), code);
    if (!name) {
        ui::message(QStringLiteral("復活処理済です。"), title, ui::Icon::Information);
        return;
    }
    if (!ui::ask(retirement::reinstateQuestion(*name), title, ui::Icon::None)) return;
    // Runs inside the ui::attempt of handOn(), so an Error thrown here skips the closing message.
    retirement::reinstate(company::connection(), code);
    ui::message(QStringLiteral("処理が終了しました。"), QStringLiteral("処理終了確認"), ui::Icon::Information);
}
