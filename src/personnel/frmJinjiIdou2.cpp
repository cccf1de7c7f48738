/*
 * Shows and edits the transfer rows of the employee held in the personnel state. Form_Load reads
 * the switches, the full choice lists and the rows; the overrides then serve the record form base,
 * which drives browsing, adding, editing and deleting. While a row is edited, a combo that gets
 * the focus has its list read again for the typed date, and checkAll repeats this for the dated
 * combos before the row is stored. The date therefore has to be valid first, and the division has
 * to be settled before the section. The values remembered in beginEdit or clearForAdd decide what
 * counts as a change.
 */
#include "personnel/frmJinjiIdou2.h"

#include "platform/dates.h"
#include "personnel/formParts.h"
#include "personnel/personnelState.h"
#include "platform/db.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/ui.h"
#include "company/companyState.h"
#include "platform/help.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using frame::twips;
namespace transfer = personnel::transfer;
using personnel::inputError;

namespace {

// Counted in QString units, that is UTF-16 code units; the textChanged handler in setupUi applies
// it.
constexpr int kCommentLimit = 200;

// Runs a handler when the watched control receives the focus from the user or the program;
// not when it only gets it back from a message box or its own list.
class FocusInWatcher : public QObject {
public:
    // Being a child of the watched control and installing itself, the watcher needs no owner or
    // further call: a bare new is enough.
    FocusInWatcher(QWidget* watched, std::function<void()> handler) : QObject(watched), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) handler_();
        }
        // False lets the control handle the focus event as usual after the handler has run.
        return false;
    }

private:
    std::function<void()> handler_;
};

// The comment box: Enter moves on as Tab does (no line break), the whole text is selected on
// entry.
class CommentKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* box = static_cast<QPlainTextEdit*>(watched);
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The Tab sent here passes this filter untouched and moves the focus because
                // setupUi turns on setTabChangesFocus; without that setting it would put a tab
                // character into the text.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(box, &tab);
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            box->selectAll();
        }
        return false;
    }
};

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width = 1100) {
    return personnel::captionLabel(parent, text, left, top, width);
}

QLabel* hint(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(300));
    l->setStyleSheet(QStringLiteral("color: blue;"));
    return l;
}

}  // namespace

// The controls must exist before Form_Load fills them.
frmJinjiIdou2::frmJinjiIdou2(QWidget* parent) : RecordFormBase(parent, help::HelpArea::Personnel, 3002) {
    setupUi();
    Form_Load();
}

void frmJinjiIdou2::setupUi() {
    setObjectName(QStringLiteral("frmJinjiIdou2"));
    setWindowTitle(QStringLiteral("異動履歴"));
    QWidget* c = content();
    caption(c, QStringLiteral("社員Code:"), 120, 120);
    Label1 = personnel::orangeLabel(c, 1320, 120, 1500);
    caption(c, QStringLiteral("氏名:"), 120, 480);
    Label2 = personnel::orangeLabel(c, 1320, 480, 3000);

    caption(c, QStringLiteral("異動日:"), 120, 900);
    txtFields0 = new QLineEdit(c);
    txtFields0->setGeometry(twips(1320), twips(900), twips(1500), twips(300));
    txtFields0->setAttribute(Qt::WA_InputMethodEnabled, false);
    hint(c, QStringLiteral("入力例： 2000/4/1"), 2940, 900, 2000);

    const char* comboCaptions[transfer::ChoiceCount] = {"異動事由:", "社員区分:", "所属大:", "所属小:",
                                                        "役職:",     "職種:",     "コース:"};
    // The combos are appended in the order of transfer::Choice, so that DataCombo1 can be indexed
    // by its values everywhere below; the captions follow the same order. Rows are 390 twips
    // apart, so the last one, index 6, starts at 1290 + 6 * 390 = 3630.
    for (int i = 0; i < transfer::ChoiceCount; ++i) {
        const int top = 1290 + i * 390;
        caption(c, QString::fromUtf8(comboCaptions[i]), 120, top);
        auto* combo = new CodeCombo(c);
        combo->setGeometry(twips(1320), twips(top), twips(3000), twips(300));
        DataCombo1 << combo;
    }

    // The note on the date-effective items, bracketed against the combos from 社員区分 to コース.
    auto* bracket = new QFrame(c);
    // Starts at 1680, the top of the second combo, and is 2250 high, so it ends at 3930, the lower
    // edge of the コース combo (3630 + 300).
    bracket->setGeometry(twips(4440), twips(1290 + 390), twips(180), twips(5 * 390 + 300));
    bracket->setStyleSheet(QStringLiteral("border: 2px solid blue; border-left: none;"));
    Label6 = new QLabel(QStringLiteral("「新しく異動履歴を追加したとき」「異動日を過去の日付に変更したとき」は、"
                                       "これらの項目について今一度必ず確認してください。"),
                        c);
    Label6->setGeometry(twips(4740), twips(1290 + 390), twips(3700), twips(5 * 390 + 300));
    Label6->setWordWrap(true);
    Label6->setStyleSheet(QStringLiteral("color: blue;"));

    // One row below the last combo: 1290 + 7 * 390 = 4020. The comment box is placed from this
    // too: it starts at 4470 and is 6435 - 4020 - 450 - 120 = 1845 high, so another combo would
    // shrink it.
    const int gradeTop = 1290 + transfer::ChoiceCount * 390;
    caption(c, QStringLiteral("等級:"), 120, gradeTop);
    txtFields2 = new QLineEdit(c);
    txtFields2->setGeometry(twips(1320), twips(gradeTop), twips(700), twips(300));
    txtFields2->setAttribute(Qt::WA_InputMethodEnabled, false);
    fields::digitsOnly(txtFields2);
    hint(c, QStringLiteral("1～20"), 2140, gradeTop, 1000);

    // Makes a sunken label for a value the user cannot edit. Its left position is provisional; the
    // callers move it beside its caption.
    auto shownOnly = [c](int top) {
        auto* l = new QLabel(c);
        l->setGeometry(twips(1320), twips(top), twips(1000), twips(300));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return l;
    };
    caption(c, QStringLiteral("号俸:"), 3300, gradeTop, 800);
    Label3_1 = shownOnly(gradeTop);
    Label3_1->move(twips(4200), twips(gradeTop));
    caption(c, QStringLiteral("評語:"), 5400, gradeTop, 800);
    Label3_2 = shownOnly(gradeTop);
    Label3_2->move(twips(6300), twips(gradeTop));

    txtFields1 = new QPlainTextEdit(c);
    txtFields1->setGeometry(twips(120), twips(gradeTop + 450), twips(8400), twips(6435 - gradeTop - 450 - 120));
    txtFields1->setTabChangesFocus(true);
    txtFields1->installEventFilter(new CommentKeys(txtFields1));
    // Cuts typed or pasted text to the limit, 250 characters to 200 for example. setPlainText
    // raises textChanged again, but the nested call finds the text within the limit and returns.
    // The cursor has to be put back at the end because setPlainText resets it.
    connect(txtFields1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtFields1->toPlainText();
        if (text.size() <= kCommentLimit) return;
        txtFields1->setPlainText(text.left(kCommentLimit));
        txtFields1->moveCursor(QTextCursor::End);
    });

    setupFrame(8715, 7035);

    fields::enterMovesOn(this);
    fields::selectAllOnFocus(txtFields0);
    fields::selectAllOnFocus(txtFields2);
    // Starts at 1 because 異動事由 does not depend on the date: it keeps its full list, and checkAll
    // leaves it out of the refresh as well.
    for (int i = 1; i < transfer::ChoiceCount; ++i)
        new FocusInWatcher(DataCombo1[i], [this, i] { DataCombo1_GotFocus(i); });
    // The validator expects true for an acceptable field, as DataCombo1_Validate returns it, while
    // CheckInputError returns true for an invalid one; hence the negation.
    validator.add(txtFields0, [this] { return !CheckInputError(txtFields0); });
    for (int i = 0; i < transfer::ChoiceCount; ++i)
        validator.add(DataCombo1[i], [this, i] { return DataCombo1_Validate(i); });
    validator.add(txtFields2, [this] { return !CheckInputError(txtFields2); });
}

QSqlDatabase frmJinjiIdou2::connection() const { return company::connection(); }

void frmJinjiIdou2::Form_Load() {
    Label1->setText(personnel::gPersonnelCode);
    Label2->setText(personnel::gPersonnelName);
    // Set as the last step of the try block, so a failure in any of the reads leaves it false and
    // addAllowed then refuses new rows.
    bool loaded = false;
    try {
        const QSqlDatabase db = connection();
        switches_ = personnel::readInputSwitches(db);
        for (int i = 0; i < transfer::ChoiceCount; ++i) {
            fullLists_[i] = transfer::fullList(db, transfer::Choice(i));
            DataCombo1[i]->setList(fullLists_[i]);
        }
        allSections_ = transfer::allSections(db);
        courseEmpty_ = transfer::courseMasterEmpty(db);
        adoPrimaryRS.open(db, transfer::listStatement(), {personnel::gPersonnelCode});
        loaded = true;
    } catch (const Error& e) {
        ui::restoreFormCursor(this);
        ui::reportFailure(e);
    }
    loaded_ = loaded;
    // Comes after the reads because disabling the inputs also puts fullLists_ into the combos.
    setInputsEnabled(false);
    personnel::paintSwitchedOff(DataCombo1[transfer::Section], !switches_.on(QStringLiteral("所属小")));
    personnel::paintSwitchedOff(DataCombo1[transfer::Course], !switches_.on(QStringLiteral("コース")));
    personnel::paintSwitchedOff(txtFields1, !switches_.on(QStringLiteral("コメント")));
    personnel::paintSwitchedOff(txtFields2, !switches_.on(QStringLiteral("等級")));
    refreshButtons();
}

// Four inputs have a switch; any other field counts as on. value() gives a null pointer for an
// index the vector does not have yet, where [] would be out of range.
bool frmJinjiIdou2::fieldOn(QWidget* field) const {
    if (field == DataCombo1.value(transfer::Section)) return switches_.on(QStringLiteral("所属小"));
    if (field == DataCombo1.value(transfer::Course)) return switches_.on(QStringLiteral("コース"));
    if (field == txtFields1) return switches_.on(QStringLiteral("コメント"));
    if (field == txtFields2) return switches_.on(QStringLiteral("等級"));
    return true;
}

// Filters the sections read at load, without regard to the date; refreshChoiceList reads the dated
// list instead.
CodeCombo::List frmJinjiIdou2::sectionsOf(const QString& division) const {
    CodeCombo::List list;
    for (const transfer::SectionRow& s : allSections_)
        if (s.division == division) list << s.item;
    return list;
}

// --- showing a row ------------------------------------------------------------------------------

void frmJinjiIdou2::showCurrent() {
    const Recordset& rs = adoPrimaryRS;
    const QVariant stored = rs.value(QStringLiteral("異動日"));
    const QDate date = dates::fromStored(stored);
    // A stored date that cannot be read is shown as its raw text, so the user sees what the row
    // holds.
    txtFields0->setText(date.isValid() ? dates::slash(date) : stored.toString());
    // Remembered so that DataCombo1_Validate can tell a changed division from the row's own. The
    // section list has to be in place before the loop below sets the codes.
    divisionOfSection_ = rs.value(QStringLiteral("所属大")).toString();
    // A section is shown among the sections of the row's own division.
    DataCombo1[transfer::Section]->setList(sectionsOf(divisionOfSection_));
    for (int i = 0; i < transfer::ChoiceCount; ++i)
        DataCombo1[i]->setCode(rs.value(transfer::choiceMaster(transfer::Choice(i)).nameColumn));
    txtFields2->setText(rs.value(QStringLiteral("等級")).toString());
    txtFields1->setPlainText(rs.value(QStringLiteral("コメント")).toString());
    Label3_1->setText(rs.value(QStringLiteral("号俸")).toString());
    Label3_2->setText(rs.value(QStringLiteral("評語")).toString());
}

void frmJinjiIdou2::setInputsEnabled(bool enabled) {
    txtFields0->setEnabled(enabled);
    // A switched-off combo stays disabled even while editing, and DataCombo1_Validate accepts a
    // disabled combo as it is. The same switches decide in store whether grade and comment come
    // from their boxes.
    for (CodeCombo* combo : DataCombo1) combo->setEnabled(enabled && fieldOn(combo));
    txtFields1->setEnabled(enabled && fieldOn(txtFields1));
    txtFields2->setEnabled(enabled && fieldOn(txtFields2));
    if (enabled) {
        txtFields0->setFocus();
        return;
    }
    // Browsing shows every stored code by its name, whatever the lists of the last edit held.
    for (int i = 0; i < transfer::ChoiceCount; ++i)
        if (i != transfer::Section) DataCombo1[i]->setList(fullLists_[i]);
}

void frmJinjiIdou2::clearForAdd() {
    txtFields0->clear();
    for (CodeCombo* combo : DataCombo1) combo->clearCode();
    txtFields1->clear();
    txtFields2->clear();
    Label3_1->clear();
    Label3_2->clear();
    // A new row has no earlier date, division or reason. With the reason empty, the one reserved
    // for the wage decision is refused for every row added here.
    dateBeforeEdit = QVariant();
    divisionOfSection_.clear();
    reasonBeforeEdit_.clear();
    courseEmptyTold_ = false;
}

void frmJinjiIdou2::beginEdit() {
    dateBeforeEdit = adoPrimaryRS.value(QStringLiteral("異動日"));
    // Lets a row that already carries the reserved wage decision reason keep it, while other rows
    // cannot be changed to it.
    reasonBeforeEdit_ = adoPrimaryRS.value(QStringLiteral("異動事由")).toString();
    courseEmptyTold_ = false;
}

// --- checks -------------------------------------------------------------------------------------

bool frmJinjiIdou2::CheckInputError(QWidget* field) {
    if (field == txtFields0) {
        const QString text = txtFields0->text().trimmed();
        if (text.isEmpty()) return inputError(QStringLiteral("未入力は許されません。･･･異動日"));
        const auto date = dates::parse(text);
        if (!date) return inputError(QStringLiteral("日付の入力が正しくありません。･･･異動日"));
        // The comparison is skipped when the join date cannot be parsed; a transfer on the join
        // date itself is accepted.
        const auto joined = dates::parse(personnel::gPersonnelJoinDate);
        if (joined && *date < *joined) return inputError(QStringLiteral("入社日より古い日付はありえません。･･･異動日"));
        // Only stored rows count; the row being edited keeps its own date.
        const bool testUnique = isAdding || (isEditing && *date != dates::fromStored(dateBeforeEdit));
        // A row stored as 2000/4/1 and left at that date is not looked up, as it would be found as
        // its own duplicate; moved to 2000/5/1 it is. If the lookup fails, the date counts as
        // invalid, because its uniqueness is not known.
        try {
            if (testUnique && transfer::dateTaken(connection(), personnel::gPersonnelCode, *date))
                return inputError(QStringLiteral("異動日が重複しています。"));
        } catch (const Error& e) {
            ui::reportFailure(e);
            return true;
        }
        return false;
    }
    if (field == txtFields2) {
        // A switched-off grade cannot be corrected by the user, so it is not judged; store keeps
        // the stored value.
        if (!fieldOn(txtFields2)) return false;
        const QString text = txtFields2->text().trimmed();
        if (text.isEmpty()) return inputError(QStringLiteral("未入力は許されません。･･･等級"));
        // Stricter than the conversion below, which would take a sign: +5 is refused here, and so
        // are full-width digits.
        for (const QChar ch : text)
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return inputError(QStringLiteral("数字以外は許されません。 "));
        bool ok = false;
        const qlonglong grade = text.toLongLong(&ok);
        // A run of digits too long for the type makes the conversion fail, and it gets the same
        // message as 0 or 21.
        if (!ok || grade < 1 || grade > 20) return inputError(QStringLiteral("1～20を入力してください。･･･等級"));
        // Writes the number back in its plain form, so 05 becomes 5 in the box and store, which
        // reads the box, saves it that way.
        txtFields2->setText(QString::number(grade));
        return false;
    }
    return false;
}

bool frmJinjiIdou2::DataCombo1_Validate(int index) {
    using namespace transfer;
    // Leaving an empty list for the 異動日 box: the date is to be corrected first.
    if (leavingForDate_) return true;
    CodeCombo* combo = DataCombo1[index];
    // A disabled combo, such as one whose switch is off, has nothing the user could correct, so
    // even an empty one passes.
    if (!combo->isEnabled()) return true;
    const QString chosen = combo->chosenCode();
    auto refuse = [](const char* text, const char* title) {
        ui::message(QString::fromUtf8(text), QString::fromUtf8(title), ui::Icon::Critical);
        return false;
    };
    switch (index) {
    case Reason:
        if (chosen.isEmpty()) return refuse("異動事由を選択してください。", "異動事由の選択");
        // Choosing the reserved reason is refused unless the row had it when the edit began.
        if (chosen == kWageDecisionReason && reasonBeforeEdit_ != kWageDecisionReason)
            return refuse("この異動事由は個人別賃金決定で登録される異動履歴の専用です。他の異動事由を選択してください。",
                          "異動事由の選択");
        return true;
    case Category:
        return !chosen.isEmpty() || refuse("社員区分を選択してください。", "社員区分の選択");
    case Division:
        if (chosen.isEmpty()) return refuse("所属大を選択してください。", "所属大の選択");
        // A section belongs to its division: another division clears it.
        if (chosen != divisionOfSection_) {
            // For example, with a section of division 1 shown and division 2 chosen, the section
            // is emptied and 2 is remembered, so that a section picked afterwards survives the
            // next check of the same division.
            DataCombo1[Section]->clearCode();
            divisionOfSection_ = chosen;
        }
        return true;
    case Section:
        // Without a division there is nothing to choose; the division's own check asks for it.
        if (DataCombo1[Division]->chosenCode().isEmpty()) return true;
        return !chosen.isEmpty() || refuse("所属小を選択してください。", "所属小の選択");
    case Position:
        return !chosen.isEmpty() || refuse("役職を選択してください。", "役職の選択");
    case JobType:
        return !chosen.isEmpty() || refuse("職種を選択してください。", "職種の選択");
    case Course:
        // An empty course master has nothing to choose (the user was told when entering).
        if (courseEmpty_) return true;
        return !chosen.isEmpty() || refuse("コースを選択してください。", "コースの選択");
    default:
        return true;
    }
}

void frmJinjiIdou2::DataCombo1_GotFocus(int index) {
    using namespace transfer;
    // While browsing, the combos keep their full lists, so that old codes still show their names.
    if (!isEditing && !isAdding) return;
    if (index == Course && courseEmpty_) {
        // Told once per add or edit: beginEdit and clearForAdd reset the flag. It is set before
        // the message opens, so a focus change during the message does not repeat it.
        if (!courseEmptyTold_) {
            courseEmptyTold_ = true;
            ui::message(QStringLiteral("コースマスタが未設定です。"), QStringLiteral("入力エラー"), ui::Icon::Critical);
        }
        return;
    }
    if (index == Section && DataCombo1[Division]->chosenCode().isEmpty()) {
        // Emptied so that sections of an earlier division are not offered, then the focus goes to
        // the division, which has to be chosen first.
        DataCombo1[Section]->setList({});
        ui::message(QStringLiteral("先に所属大を選択してください。"), QStringLiteral("所属小選択エラー"), ui::Icon::Critical);
        DataCombo1[Division]->setFocus();
        return;
    }
    refreshChoiceList(index);
}

// Takes the date from the box, not from the stored row, so the list follows what the user has
// typed. For the section the chosen division narrows the list as well; the other choices pass an
// empty division.
bool frmJinjiIdou2::refreshChoiceList(int index) {
    using namespace transfer;
    const auto date = dates::parse(txtFields0->text());
    if (!date) return true;  // the date's own check comes first
    CodeCombo::List list;
    try {
        list = listOn(connection(), Choice(index), *date,
                      index == Section ? DataCombo1[Division]->chosenCode() : QString());
    } catch (const Error& e) {
        ui::reportFailure(e);
        return true;
    }
    DataCombo1[index]->setList(list);
    // The list now belongs to this division, so DataCombo1_Validate must not treat the same
    // division as a change and clear the section.
    if (index == Section) divisionOfSection_ = DataCombo1[Division]->chosenCode();
    if (!list.isEmpty()) return true;
    ui::message(choiceMaster(Choice(index)).emptyMessage, QStringLiteral("入力エラー"), ui::Icon::Critical);
    // Moving the focus makes the combo being left run its check. The flag lets that check pass at
    // once; otherwise it would refuse the empty combo with a second message and hold up the way to
    // the date box.
    leavingForDate_ = true;
    txtFields0->setFocus();
    leavingForDate_ = false;
    return false;
}

bool frmJinjiIdou2::checkAll() {
    using namespace transfer;
    // The date goes first because the lists read in the loop depend on it. Each failure puts the
    // focus on the field concerned and ends the checks, so the user gets one message at a time.
    if (CheckInputError(txtFields0)) {
        txtFields0->setFocus();
        return false;
    }
    // The ascending order matters: the division is validated before the section, so a changed
    // division has cleared the old section by the time the section list is read and judged.
    for (int i = 0; i < ChoiceCount; ++i) {
        CodeCombo* combo = DataCombo1[i];
        // What is chosen must be offered for the date as it now stands.
        const bool dated = i != Reason && combo->isEnabled() && !(i == Course && courseEmpty_) &&
                           !(i == Section && DataCombo1[Division]->chosenCode().isEmpty());
        // Refreshing comes before validating, so the choice is judged against the list for the
        // present date. On failure refreshChoiceList has already shown the message and moved the
        // focus.
        if (dated && !refreshChoiceList(i)) return false;
        if (!DataCombo1_Validate(i)) {
            combo->setFocus();
            return false;
        }
    }
    if (CheckInputError(txtFields2)) {
        txtFields2->setFocus();
        return false;
    }
    return true;
}

// --- storing ------------------------------------------------------------------------------------

QVariant frmJinjiIdou2::store(const QSqlDatabase& db) {
    using namespace transfer;
    Row row;
    // Dereferenced without a test: store relies on checkAll having accepted the date beforehand.
    row.date = *dates::parse(txtFields0->text());
    row.reason = DataCombo1[Reason]->code();
    row.category = DataCombo1[Category]->code();
    row.division = DataCombo1[Division]->code();
    row.section = DataCombo1[Section]->code();
    row.position = DataCombo1[Position]->code();
    row.jobType = DataCombo1[JobType]->code();
    row.course = DataCombo1[Course]->code();
    // A switched-off box keeps what the row holds.
    auto stored = [this](const char* column) {
        // When adding there is no row to keep a value from, so a switched-off box gives an empty
        // string.
        return isEditing ? adoPrimaryRS.value(QString::fromUtf8(column)).toString() : QString();
    };
    row.grade = fieldOn(txtFields2) ? txtFields2->text().trimmed() : stored("等級");
    row.comment = fieldOn(txtFields1) ? txtFields1->toPlainText() : stored("コメント");
    if (isAdding) {
        // The user cannot enter 号俸 and 評語; for a new row they are derived from the employee, date
        // and grade, so row.date and row.grade must be set before this call.
        std::tie(row.payStep, row.evaluation) = carriedPayStep(db, personnel::gPersonnelCode, row.date, row.grade);
        insertRow(db, personnel::gPersonnelCode, row);
    } else {
        // An edit leaves both values as stored, even if the date or the grade has changed.
        row.payStep = stored("号俸");
        row.evaluation = stored("評語");
        // The row is found by its date before the edit, since row.date may already hold a new one.
        updateRow(db, adoPrimaryRS.value(QStringLiteral("社員Code")).toString(), dateBeforeEdit, row);
    }
    // Returns the new row's value for keyColumn, the date in ISO form.
    return dates::iso(row.date);
}

QString frmJinjiIdou2::deleteQuestion() const {
    return QStringLiteral("異動日 %1 の異動履歴を削除しますか？").arg(txtFields0->text());
}

// The key comes from the record, not from the box, whose text showCurrent has reformatted for
// display.
void frmJinjiIdou2::deleteCurrent(const QSqlDatabase& db) {
    transfer::deleteRow(db, adoPrimaryRS.value(QStringLiteral("社員Code")).toString(),
                        adoPrimaryRS.value(QStringLiteral("異動日")));
}
