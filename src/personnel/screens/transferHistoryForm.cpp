/*
 * Shows and edits one employee's transfer history, a dated row at a time, within the editing cycle
 * of EmployeeSubForm. The transfer date governs the form: apart from the reason, the choices are
 * those in force on that date. They are read for the stored date when a row is shown, for the
 * typed date when a combo is entered during editing, and once more in checkAll().
 * divisionOfSection_ ties the section to its division through all of these steps, and store()
 * writes the result under a key made of employee and date.
 */
#include "personnel/screens/transferHistoryForm.h"

#include "company/transferReasons.h"
#include "personnel/screens/formParts.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/multiLineBox.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using frame::twips;
namespace transfer = personnel::transfer;
using personnel::refuseField;

namespace {

constexpr int kCommentLimit = 200;

// Runs a handler when the watched control receives the focus from the user or the program
// (fields::isEntryByUserOrForm).
class FocusInWatcher : public QObject {
public:
    // The watched control becomes the parent, so the watcher is deleted with it and the caller
    // need not keep the pointer.
    FocusInWatcher(QWidget* watched, std::function<void()> handler) : QObject(watched), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }
    // Returns false even after running the handler, so the control still receives its focus event.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && fields::isEntryByUserOrForm(static_cast<QFocusEvent*>(e))) handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

// The comment box: Enter moves on as Tab does (no line break), the whole text is selected on
// entry (not as its own menu gives the focus back).
class CommentKeys : public QObject {
public:
    using QObject::QObject;
    // The cast holds because this filter is installed on the comment box alone.
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* box = static_cast<MultiLineBox*>(watched);
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The Tab moves the focus because the box has setTabChangesFocus(true). It passes
                // through this filter as well, but is neither Return nor Enter, so it goes on to
                // the box; the true below swallows the Enter itself.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(box, &tab);
                return true;
            }
        } else if (e->type() == QEvent::FocusIn && fields::isEntryByUserOrForm(static_cast<QFocusEvent*>(e))) {
            box->selectAll();
        }
        return false;
    }
};

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width = 1100) {
    return personnel::captionLabel(parent, text, left, top, width);
}

}  // namespace

TransferHistoryForm::TransferHistoryForm(const personnel::ShownEmployee& employee, QWidget* parent)
    : EmployeeSubForm(employee, parent, 3002) {
    setupUi();
    // Loading needs the finished controls. It also has to start here and not in the base
    // constructor, during which the overrides of this class are not yet in effect.
    loadEmployeeRows();
}

void TransferHistoryForm::setupUi() {
    setObjectName(QStringLiteral("frmJinjiIdou2"));
    setWindowTitle(QStringLiteral("異動履歴"));
    QWidget* c = content();
    addEmployeeHeader(QStringLiteral("氏名:"),
                      {.captionWidth = 1100, .valueLeft = 1320, .codeWidth = 1500, .nameWidth = 3000});

    caption(c, QStringLiteral("異動日:"), 120, 900);
    transferDateEdit = new QLineEdit(c);
    transferDateEdit->setObjectName(QStringLiteral("txtFields(0)"));
    transferDateEdit->setGeometry(twips(1320), twips(900), twips(1500), twips(300));
    fields::dateBox(transferDateEdit);
    personnel::hintLabel(c, QStringLiteral("入力例： 2000/4/1"), 2940, 900, 2000);

    // The order must be that of transfer::Choice, since the same index picks the caption, the row
    // on screen and the entry in choiceBoxes.
    const char* comboCaptions[transfer::ChoiceCount] = {"異動事由:", "社員区分:", "所属大:", "所属小:",
                                                        "役職:",     "職種:",     "コース:"};
    for (int i = 0; i < transfer::ChoiceCount; ++i) {
        // Rows are 390 apart, starting at 1290; the fourth (i = 3, 所属小) lies at 1290 + 1170 =
        // 2460.
        const int top = 1290 + i * 390;
        caption(c, QString::fromUtf8(comboCaptions[i]), 120, top);
        auto* combo = new CodeCombo(c);
        combo->setObjectName(QStringLiteral("DataCombo1(%1)").arg(i));
        combo->setGeometry(twips(1320), twips(top), twips(3000), twips(300));
        choiceBoxes[size_t(i)] = combo;
    }

    // The note on the date-effective items, bracketed against the combos from 社員区分 to コース.
    auto* bracket = new QFrame(c);
    // Begins at the second row, 1680, and is 5 * 390 + 300 = 2250 high, so it ends at 3930, the
    // lower edge of the seventh combo. A combo added or removed changes these figures.
    bracket->setGeometry(twips(4440), twips(1290 + 390), twips(180), twips(5 * 390 + 300));
    bracket->setStyleSheet(QStringLiteral("border: 2px solid blue; border-left: none;"));
    dateEffectiveNote = personnel::hintLabel(c,
                                             QStringLiteral("「新しく異動履歴を追加したとき」「異動日を過去の日付に変更したとき」は、"
                                                            "これらの項目について今一度必ず確認してください。"),
                                             4740, 1290 + 390, 3700, 5 * 390 + 300);
    dateEffectiveNote->setObjectName(QStringLiteral("Label6"));
    dateEffectiveNote->setWordWrap(true);

    // The line below the last combo: with seven choices 1290 + 2730 = 4020.
    const int gradeTop = 1290 + transfer::ChoiceCount * 390;
    caption(c, QStringLiteral("等級:"), 120, gradeTop);
    gradeEdit = new QLineEdit(c);
    gradeEdit->setObjectName(QStringLiteral("txtFields(2)"));
    gradeEdit->setGeometry(twips(1320), twips(gradeTop), twips(700), twips(300));
    fields::digitsOnly(gradeEdit);
    personnel::hintLabel(c, QStringLiteral("1～20"), 2140, gradeTop, 1000);

    auto shownOnly = [c](int left, int top) {
        auto* l = new QLabel(c);
        l->setGeometry(twips(left), twips(top), twips(1000), twips(300));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return l;
    };
    caption(c, QStringLiteral("号俸:"), 3300, gradeTop, 800);
    payStepLabel = shownOnly(4200, gradeTop);
    payStepLabel->setObjectName(QStringLiteral("Label3(1)"));
    caption(c, QStringLiteral("評語:"), 5400, gradeTop, 800);
    evaluationLabel = shownOnly(6300, gradeTop);
    evaluationLabel->setObjectName(QStringLiteral("Label3(2)"));

    commentEdit = new MultiLineBox(c);
    commentEdit->setObjectName(QStringLiteral("txtFields(1)"));
    // Takes the height that is left, ending 120 above 6435: with gradeTop at 4020 the box starts
    // at 4470 and is 1845 high.
    commentEdit->setGeometry(twips(120), twips(gradeTop + 450), twips(8400), twips(6435 - gradeTop - 450 - 120));
    commentEdit->setTabChangesFocus(true);
    commentEdit->installEventFilter(new CommentKeys(commentEdit));
    commentEdit->setKeysBreakLines(false);  // Enter moves on (CommentKeys)
    commentEdit->setMaxLength(kCommentLimit);

    setupFrame(8715, 7035);

    fields::enterMovesOn(this);
    fields::selectAllOnFocus(transferDateEdit);
    fields::selectAllOnFocus(gradeEdit);
    // Starts at 1 because the reason's list does not depend on the date and is not read again on
    // entry.
    for (int i = 1; i < transfer::ChoiceCount; ++i)
        new FocusInWatcher(choiceBoxes[size_t(i)], [this, i] { offerChoicesOnEntry(transfer::Choice(i)); });
    checkOnLeave({transferDateEdit, gradeEdit});
    // i is captured by value, as the checks run long after the loop has ended.
    for (int i = 0; i < transfer::ChoiceCount; ++i)
        validator.add(choiceBoxes[size_t(i)], [this, i] { return isChoiceValid(transfer::Choice(i)); });
}

// --- loading ------------------------------------------------------------------------------------

void TransferHistoryForm::readFormData(const QSqlDatabase& db) {
    // The reason gets its complete list here, once; the lists of the other combos wait for a date.
    choiceBoxes[transfer::Reason]->setList(transfer::fullList(db, transfer::Reason));
    // Remembered so that checks and messages need not ask the database again. A master filled in
    // while the form is open is not noticed until this runs again.
    for (int i = 0; i < transfer::ChoiceCount; ++i)
        masterHasNoChoice_[size_t(i)] = transfer::masterHasNoChoice(db, transfer::Choice(i));
}

QString TransferHistoryForm::rowsStatement() const { return transfer::listStatement(); }

// The four fields named here are the ones fieldOn() has a switch for; a further switched item has
// to be added in both places.
void TransferHistoryForm::applySwitches() {
    for (QWidget* field : std::initializer_list<QWidget*>{choiceBoxes[transfer::Section], choiceBoxes[transfer::Course],
                                                          commentEdit, gradeEdit})
        personnel::paintSwitchedOff(field, !fieldOn(field));
}

// A field without a switch of its own counts as on. Enabling, the grade check and store() all ask
// here, so a switched-off item is treated alike in each.
bool TransferHistoryForm::fieldOn(QWidget* field) const {
    if (field == choiceBoxes[transfer::Section]) return switchedOn("所属小");
    if (field == choiceBoxes[transfer::Course]) return switchedOn("コース");
    if (field == commentEdit) return switchedOn("コメント");
    if (field == gradeEdit) return switchedOn("等級");
    return true;
}

// --- showing a row ------------------------------------------------------------------------------

void TransferHistoryForm::showCurrent() {
    const Recordset& rs = records;
    transferDateEdit->setText(personnel::shownDate(rs.value(QStringLiteral("異動日"))));
    // Set before showNamesOn(), which reads the section names for this division. The codes come
    // after that call, when the lists for the row's date are in place.
    divisionOfSection_ = rs.value(QStringLiteral("所属大")).toString();
    showNamesOn(dates::fromStored(rs.value(QStringLiteral("異動日"))));
    for (int i = 0; i < transfer::ChoiceCount; ++i)
        choiceBoxes[size_t(i)]->setCode(rs.value(transfer::choiceMaster(transfer::Choice(i)).nameColumn));
    gradeEdit->setText(rs.value(QStringLiteral("等級")).toString());
    commentEdit->setPlainText(rs.value(QStringLiteral("コメント")).toString());
    payStepLabel->setText(rs.value(QStringLiteral("号俸")).toString());
    evaluationLabel->setText(rs.value(QStringLiteral("評語")).toString());
}

void TransferHistoryForm::setInputsEnabled(bool enabled) {
    transferDateEdit->setEnabled(enabled);
    // A switched-off field stays disabled during editing too, and isChoiceValid() lets a disabled
    // combo pass.
    for (CodeCombo* combo : choiceBoxes) combo->setEnabled(enabled && fieldOn(combo));
    commentEdit->setEnabled(enabled && fieldOn(commentEdit));
    gradeEdit->setEnabled(enabled && fieldOn(gradeEdit));
    if (enabled) transferDateEdit->setFocus();
}

void TransferHistoryForm::showNamesOn(const QDate& date) {
    // The lists start empty and are handed over whatever happens, so with an invalid date or a
    // failed read no names of the row shown before remain in a combo.
    CodeCombo::List lists[transfer::ChoiceCount];
    if (date.isValid())
        ui::attempt([&] {
            // A section is named among the sections of the row's own division.
            for (int i = transfer::Category; i < transfer::ChoiceCount; ++i)
                lists[i] = transfer::namesOn(connection(), transfer::Choice(i), date,
                                             i == transfer::Section ? divisionOfSection_ : QString());
        });
    for (int i = transfer::Category; i < transfer::ChoiceCount; ++i) choiceBoxes[size_t(i)]->setList(lists[i]);
}

void TransferHistoryForm::clearForAdd() {
    transferDateEdit->clear();
    for (CodeCombo* combo : choiceBoxes) combo->clearCode();
    commentEdit->clear();
    gradeEdit->clear();
    payStepLabel->clear();
    evaluationLabel->clear();
    // Besides the boxes, the memory of the former row has to go: its division, and its reason,
    // which could otherwise let a new row pass with the reason reserved for wage decisions.
    divisionOfSection_.clear();
    reasonBeforeEdit_.clear();
    courseEmptyTold_ = false;
}

// Keeps the stored reason for isChoiceValid(), which lets a row that already has the wage-decision
// reason keep it. The notice about an empty course master may appear again in the new edit.
void TransferHistoryForm::beginEdit() {
    EmployeeSubForm::beginEdit();
    reasonBeforeEdit_ = records.value(QStringLiteral("異動事由")).toString();
    courseEmptyTold_ = false;
}

// --- checks -------------------------------------------------------------------------------------

bool TransferHistoryForm::isFieldValid(QWidget* field) {
    if (field == transferDateEdit) return isDateValid();
    if (field == gradeEdit) return isGradeValid();
    // The combos do not come through here; setupUi() registers isChoiceValid() for them with the
    // validator.
    return true;
}

bool TransferHistoryForm::isDateValid() {
    const QString text = transferDateEdit->text().trimmed();
    if (text.isEmpty()) return refuseField(QStringLiteral("未入力は許されません。･･･異動日"));
    const auto date = dates::parse(text);
    if (!date) return refuseField(QStringLiteral("日付の入力が正しくありません。･･･異動日"));
    const QDate joined = employee().joinDate;
    // The joining day itself is allowed, and the test is left out when no joining date is known.
    if (joined.isValid() && *date < joined) return refuseField(QStringLiteral("入社日より古い日付はありえません。･･･異動日"));
    // Only stored rows count; the row being edited keeps its own date.
    return isKeyFree(*date != dates::fromStored(keyBeforeEdit()),
                     [&](const QSqlDatabase& db) { return transfer::dateTaken(db, employeeCode(), *date); },
                     QStringLiteral("異動日が重複しています。"));
}

bool TransferHistoryForm::isGradeValid() {
    // A switched-off grade cannot be corrected by the user, and store() keeps the former value
    // anyway.
    if (!fieldOn(gradeEdit)) return true;
    const QString text = gradeEdit->text().trimmed();
    if (text.isEmpty()) return refuseField(QStringLiteral("未入力は許されません。･･･等級"));
    // toLongLong() alone would accept a sign, so "+5" would pass as 5; here it is refused, as are
    // full-width digits.
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return refuseField(QStringLiteral("数字以外は許されません。 "));
    bool ok = false;
    const qlonglong grade = text.toLongLong(&ok);
    // ok is false when the digits overflow. Of the rest 1 to 20 pass: 0 and 21 are refused, while
    // "07" is accepted and rewritten as "7".
    if (!ok || grade < 1 || grade > 20) return refuseField(QStringLiteral("1～20を入力してください。･･･等級"));
    gradeEdit->setText(QString::number(grade));
    return true;
}

// Runs when a combo is left and again from checkAll(). It may change data as well: accepting
// another division clears the section.
bool TransferHistoryForm::isChoiceValid(transfer::Choice choice) {
    using namespace transfer;
    // Leaving an empty list for the 異動日 box: the date is to be corrected first.
    if (leavingForDate_) return true;
    CodeCombo* combo = choiceBoxes[choice];
    // A disabled combo is switched off or the form is not being edited; the user could not act on
    // a refusal.
    if (!combo->isEnabled()) return true;
    const QString chosen = combo->chosenCode();
    auto refuse = [this, choice](const char* text, const char* title) {
        return refuseField(withWayOn(choice, QString::fromUtf8(text)), QString::fromUtf8(title));
    };
    switch (choice) {
    case Reason:
        if (chosen.isEmpty()) return refuse("異動事由を選択してください。", "異動事由の選択");
        // The wage-decision reason is refused for a new row and for a row that had another reason.
        // A row that had it before the edit may keep it, even if the user picked something else in
        // between and came back.
        if (company::transferReasonOf(chosen) == company::TransferReason::WageDecision &&
            company::transferReasonOf(reasonBeforeEdit_) != company::TransferReason::WageDecision)
            return refuse("この異動事由は個人別賃金決定で登録される異動履歴の専用です。他の異動事由を選択してください。",
                          "異動事由の選択");
        return true;
    case Category:
        return !chosen.isEmpty() || refuse("社員区分を選択してください。", "社員区分の選択");
    case Division:
        if (chosen.isEmpty()) return refuse("所属大を選択してください。", "所属大の選択");
        // A section belongs to its division: another division clears it.
        if (chosen != divisionOfSection_) {
            choiceBoxes[Section]->clearCode();
            // Remembering the new division keeps the next check from clearing the section chosen
            // under it.
            divisionOfSection_ = chosen;
        }
        return true;
    case Section:
        // Without a division there is nothing to choose; the division's own check asks for it.
        if (choiceBoxes[Division]->chosenCode().isEmpty()) return true;
        return !chosen.isEmpty() || refuse("所属小を選択してください。", "所属小の選択");
    case Position:
        return !chosen.isEmpty() || refuse("役職を選択してください。", "役職の選択");
    case JobType:
        return !chosen.isEmpty() || refuse("職種を選択してください。", "職種の選択");
    case Course:
        // An empty course master has nothing to choose (the user was told when entering).
        if (masterHasNoChoice_[Course]) return true;
        return !chosen.isEmpty() || refuse("コースを選択してください。", "コースの選択");
    default:
        return true;
    }
}

// Passes on whether the master has no choice at all, so that the advice about an empty master can
// be added to the refusal.
QString TransferHistoryForm::withWayOn(transfer::Choice choice, const QString& refusal) const {
    return company::withEmptyMasterAdvice(refusal, transfer::listedItem(choice), masterHasNoChoice_[choice]);
}

void TransferHistoryForm::offerChoicesOnEntry(transfer::Choice choice) {
    using namespace transfer;
    // Moving through the combos while merely viewing a row neither reads lists nor shows messages.
    if (!isEditing && !isAdding) return;
    if (choice == Course && masterHasNoChoice_[Course]) {
        if (!courseEmptyTold_) {
            // Set before the message opens, so a focus event raised meanwhile does not show it
            // twice. beginEdit() and clearForAdd() reset it.
            courseEmptyTold_ = true;
            ui::message(QStringLiteral("コースマスタが未設定です。"), QStringLiteral("入力エラー"), ui::Icon::Critical);
        }
        return;
    }
    if (choice == Section && choiceBoxes[Division]->chosenCode().isEmpty()) {
        // Sections of an earlier division must not stay on offer while no division is chosen; the
        // focus then goes to the box to be filled first.
        choiceBoxes[Section]->setList({});
        ui::message(QStringLiteral("先に所属大を選択してください。"), QStringLiteral("所属小選択エラー"), ui::Icon::Critical);
        choiceBoxes[Division]->setFocus();
        return;
    }
    refreshChoiceList(choice);
}

// Reads the choices in force on the typed date. False means just one thing: the list was read and
// is empty, the user has been told and the focus is on the date. An unreadable date or a failed
// read gives true and leaves the former list in place.
bool TransferHistoryForm::refreshChoiceList(transfer::Choice choice) {
    using namespace transfer;
    const auto date = dates::parse(transferDateEdit->text());
    if (!date) return true;  // the date's own check comes first
    CodeCombo::List list;
    const bool done = ui::attempt([&] {
        list = listOn(connection(), choice, *date, choice == Section ? choiceBoxes[Division]->chosenCode() : QString());
    });
    if (!done) return true;
    choiceBoxes[choice]->setList(list);
    // Keeps the remembered division equal to the one whose sections the list now holds.
    if (choice == Section) divisionOfSection_ = choiceBoxes[Division]->chosenCode();
    if (!list.isEmpty()) return true;
    ui::message(withWayOn(choice, choiceMaster(choice).emptyMessage), QStringLiteral("入力エラー"), ui::Icon::Critical);
    // Moving the focus makes the combo run its check, which would refuse the missing choice and
    // hold the user there. The flag lets that check pass and is up just for this call.
    leavingForDate_ = true;
    transferDateEdit->setFocus();
    leavingForDate_ = false;
    return false;
}

// Goes through the fields in screen order and stops at the first fault. The date comes first
// because the lists are read for it, and the division precedes the section because its check may
// clear the section.
bool TransferHistoryForm::checkAll() {
    using namespace transfer;
    if (!isDateValid()) {
        transferDateEdit->setFocus();
        return false;
    }
    for (int i = 0; i < ChoiceCount; ++i) {
        const Choice choice = Choice(i);
        CodeCombo* combo = choiceBoxes[choice];
        // What is chosen must be offered for the date as it now stands.
        const bool dated = choice != Reason && combo->isEnabled() && !(choice == Course && masterHasNoChoice_[Course]) &&
                           !(choice == Section && choiceBoxes[Division]->chosenCode().isEmpty());
        // No focus is set here: refreshChoiceList() has already shown its message and moved to the
        // date, which is what needs correcting.
        if (dated && !refreshChoiceList(choice)) return false;
        if (!isChoiceValid(choice)) {
            combo->setFocus();
            return false;
        }
    }
    if (!isGradeValid()) {
        gradeEdit->setFocus();
        return false;
    }
    return true;
}

// --- storing ------------------------------------------------------------------------------------

QVariant TransferHistoryForm::store(const QSqlDatabase& db) {
    using namespace transfer;
    Row row;
    // Dereferenced without a test, so the box must hold a readable date; isDateValid() in
    // checkAll() refuses anything else.
    row.date = *dates::parse(transferDateEdit->text());
    row.reason = choiceBoxes[Reason]->code();
    row.category = choiceBoxes[Category]->code();
    row.division = choiceBoxes[Division]->code();
    row.section = choiceBoxes[Section]->code();
    row.position = choiceBoxes[Position]->code();
    row.jobType = choiceBoxes[JobType]->code();
    row.course = choiceBoxes[Course]->code();
    // A switched-off box keeps what the row holds.
    row.grade = fieldOn(gradeEdit) ? gradeEdit->text().trimmed() : keptValue(QStringLiteral("等級")).toString();
    row.comment = fieldOn(commentEdit) ? commentEdit->toPlainText() : keptValue(QStringLiteral("コメント")).toString();
    if (isAdding) {
        // A new row takes its pay step and evaluation from carriedPayStep(), which needs the date
        // and grade, so both are filled in beforehand.
        std::tie(row.payStep, row.evaluation) = carriedPayStep(db, employeeCode(), row.date, row.grade);
        insertRow(db, employeeCode(), row);
    } else {
        // An edited row keeps its own pay step and evaluation, even when its date or grade has
        // changed.
        row.payStep = keptValue(QStringLiteral("号俸")).toString();
        row.evaluation = keptValue(QStringLiteral("評語")).toString();
        // The row is addressed by its key from before the edit, since the date is part of the key
        // and may have changed: a row moved from 2000/4/1 to 2000/5/1 is still stored under the
        // former date.
        updateRow(db, rowEmployee(), keyBeforeEdit(), row);
    }
    // Returns the date as it now stands, the row's new key, and not the one it was found by.
    return dates::iso(row.date);
}

QString TransferHistoryForm::deleteQuestion() const {
    return QStringLiteral("異動日 %1 の異動履歴を削除しますか？").arg(transferDateEdit->text());
}

void TransferHistoryForm::deleteCurrent(const QSqlDatabase& db) {
    // Uses the date stored in the current record and not the text of the box, so the key matches
    // the row exactly as it was read.
    transfer::deleteRow(db, rowEmployee(), records.value(QStringLiteral("異動日")));
}
