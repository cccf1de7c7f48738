/*
 * Shows an employee record in text boxes, lists and option groups, and supplies the
 * record-specific steps of the editing cycle that RecordFormBase declares. The constructor builds
 * the widgets, connects them and then runs Form_Load, which reads the input switches and lists and
 * opens adoPrimaryRS for the source chosen from the shared personnel mode. showCurrent carries a
 * row into the widgets; shownRecord collects them again for store. The constant tables share their
 * indexes with txtFields and DataCombo1, so the order of the rows is part of the logic. The
 * sub-forms receive the employee through shared personnel variables.
 */
#include "personnel/frmRireki.h"

#include "platform/dates.h"
#include "platform/readingCapture.h"
#include "personnel/formParts.h"
#include "personnel/frmJinjiIdou2.h"
#include "personnel/frmJinjiKazoku.h"
#include "personnel/frmJinjiSikaku.h"
#include "personnel/personnelState.h"
#include "personnel/recordGrid.h"
#include "platform/codeCombo.h"
#include "platform/db.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/ui.h"
#include "company/companyState.h"
#include "platform/help.h"
#include "platform/text.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using frame::twips;

namespace {

// The text boxes: record column, caption, hint beside the box, and for the free-text boxes the
// byte limit, whether empty is allowed, the label of the message and the switch that greys it.
struct TextBox {
    const char* column;
    const char* caption;
    const char* hint;
    int maxBytes;
    bool allowEmpty;
    const char* label;
    const char* switchColumn;
};
// The row number is the index in txtFields, and the code relies on it: 0 is the code, 3 and 4 are
// the dates, and shownRecord reads the boxes by number. Rows 0, 3 and 4 have no byte limit or
// label because CheckInputError gives them rules of their own. A null switch column means that the
// box cannot be switched off.
const TextBox kTextBoxes[10] = {
    {"社員Code", "社員Code:", "数字で1～999999", 0, false, nullptr, nullptr},
    {"氏名", "氏名:", nullptr, 20, false, "･･･氏名", nullptr},
    {"フリガナ", "フリガナ:", nullptr, 20, false, "･･･フリガナ", nullptr},
    {"生年月日", "生年月日:", "入力例： 1960/4/1", 0, false, nullptr, nullptr},
    {"入社日", "入社日:", "入力例： 1990/4/1", 0, false, nullptr, nullptr},
    {"郵便番号", "郵便番号:", nullptr, 8, true, "･･･郵便番号", "郵便番号"},
    {"住所1", "住所１:", nullptr, 40, true, "･･･住所１", "住所1"},
    {"住所2", "住所２:", nullptr, 40, true, "･･･住所２", "住所2"},
    {"電話番号", "ｔｅｌ:", nullptr, 13, true, "･･･tel", "tel"},
    {"fax番号", "fax:", nullptr, 13, true, "･･･fax", "fax"},
};

// The lists: caption until the load, the switch that greys it (none for 最終学歴).
struct ComboBox {
    const char* caption;
    const char* switchColumn;
};
// The order must match personnel::masterLists(), which supplies the list contents and the record
// column for the same index. The captions of the first four also serve in messages, where the
// final colon is cut off, so they must end in exactly one.
const ComboBox kCombos[9] = {
    {"最終学歴:", nullptr}, {"出身地:", "出身地"}, {"住宅区分:", "住宅区分"}, {"採用区分:", "採用区分"},
    {"自由1:", "自由1"},   {"自由2:", "自由2"},   {"自由3:", "自由3"},       {"自由4:", "自由4"},
    {"自由5:", "自由5"},
};

// Entry 0 is the title of the frame; entries 1 to 3 are its buttons, and their position is also
// the code they stand for.
const char* const kOptionCaptions[3][4] = {
    {"性別", "－", "男", "女"},
    {"婚姻区分", "－", "既婚", "未婚"},
    {"世帯主区分", "－", "世帯主", "非世帯主"},
};

// In the order of the modeCaptions in setupUi; optMode_Click hands the number of the chosen button
// to the reading capture.
const int kModeTags[3] = {8, 4, 36};

QString unsetTitle() { return QString::fromUtf8(personnel::kUnsetTitle); }

}  // namespace

// The order matters: the connections need the widgets of setupUi, and Form_Load comes last so that
// the handlers are already in place when the first record is shown. The age and length of service,
// for example, are filled through textChanged.
frmRireki::frmRireki(QWidget* parent) : RecordFormBase(parent, help::HelpArea::Personnel, 3028) {
    setupUi();
    // The index is captured by value, so each rule keeps its own number after the loop has ended.
    for (int i = 0; i < 10; ++i) validator.add(txtFields[i], [this, i] { return txtFields_Validate(i); });
    for (int i = 0; i < 9; ++i) validator.add(DataCombo1[i], [this, i] { return DataCombo1_Validate(i); });
    connect(txtFields[3], &QLineEdit::textChanged, this, [this] { txtFields_Change(3); });
    connect(txtFields[4], &QLineEdit::textChanged, this, [this] { txtFields_Change(4); });
    connect(Command2, &QPushButton::clicked, this, &frmRireki::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmRireki::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmRireki::Command4_Click);
    for (int i = 0; i < 3; ++i) connect(optMode[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
    hookReadingCapture();
    Form_Load();
}

// --- layout ----------------------------------------------------------------------------------------

void frmRireki::setupUi() {
    setObjectName(QStringLiteral("frmRireki"));
    setWindowTitle(QStringLiteral("履歴書"));
    QWidget* c = content();
    // The record is read while the fields are disabled: their text stays dark.
    QPalette readable = c->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        readable.setColor(QPalette::Disabled, role, QColor(48, 48, 48));
    c->setPalette(readable);

    auto caption = [c](const char* text, int left, int top, int width) {
        auto* l = new QLabel(QString::fromUtf8(text), c);
        l->setGeometry(twips(left), twips(top), twips(width), twips(300));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto hint = [c](const char* text, int left, int top) {
        auto* l = new QLabel(QString::fromUtf8(text), c);
        l->setGeometry(twips(left), twips(top), twips(2200), twips(300));
        l->setStyleSheet(QStringLiteral("color: #606060;"));
        return l;
    };
    // Creates the caption and the box for one row of kTextBoxes and stores both under the same
    // index. The hint starts 90 twips to the right of the box: for box 0, 900 wide, that is 1140 +
    // 900 + 90 = 2130.
    auto textBox = [this, c, &caption, &hint](int index, int top, int width) {
        const TextBox& t = kTextBoxes[index];
        lblLabels[index] = caption(t.caption, 60, top, 1020);
        auto* box = new QLineEdit(c);
        box->setGeometry(twips(1140), twips(top), twips(width), twips(300));
        txtFields[index] = box;
        if (t.hint) hint(t.hint, 1140 + width + 90, top);
    };
    // The lambda above and the list loop assign by index, so the vectors need their full size
    // first. The 19 captions are 10 for the text boxes and 9 for the lists.
    lblLabels.resize(19);
    txtFields.resize(10);

    // Left column, in the order Tab runs through it.
    textBox(0, 120, 900);
    fields::digitsOnly(txtFields[0], 6);
    textBox(1, 465, 2640);
    textBox(2, 810, 2640);

    auto* modeFrame = new QGroupBox(QStringLiteral("「フリガナ」の書式"), c);
    modeFrame->setGeometry(twips(4020), twips(30), twips(1860), twips(1110));
    const char* modeCaptions[3] = {"半角ｶﾀｶﾅ", "全角カタカナ", "全角ひらがな"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(modeCaptions[i]), modeFrame);
        o->setGeometry(twips(150), twips(270 + i * 270), twips(1650), twips(270));
        o->setProperty("tag", kModeTags[i]);
        optMode << o;
    }
    // setChecked does not emit clicked, so this preselection does not run optMode_Click.
    optMode[0]->setChecked(true);

    for (int g = 0; g < 3; ++g) {
        // Radio buttons exclude each other within one parent, so each group needs its own frame.
        auto* f = new QGroupBox(QString::fromUtf8(kOptionCaptions[g][0]), c);
        f->setGeometry(twips(120 + g * 1935), twips(1230), twips(1830), twips(1110));
        optionFrames << f;
        for (int k = 1; k <= 3; ++k) {
            auto* o = new QRadioButton(QString::fromUtf8(kOptionCaptions[g][k]), f);
            // Each pass appends one button to each of the three vectors, so after pass g the
            // entries Option1[g], Option2[g] and Option3[g] exist and can form the group below.
            o->setGeometry(twips(180), twips(270 + (k - 1) * 270), twips(1560), twips(270));
            (k == 1 ? Option1 : k == 2 ? Option2 : Option3) << o;
        }
        optionGroups_[size_t(g)] = personnel::OptionGroup(Option1[g], Option2[g], Option3[g]);
    }

    textBox(3, 2460, 1500);
    textBox(4, 2820, 1500);
    textBox(5, 3180, 1200);
    textBox(6, 3540, 4740);
    textBox(7, 3900, 4740);
    textBox(8, 4260, 2100);
    textBox(9, 4620, 2100);

    auto* ageFrame = new QGroupBox(QStringLiteral("年齢＆勤続年数"), c);
    ageFrame->setGeometry(twips(120), twips(5040), twips(5760), twips(720));
    auto* ageCaption = new QLabel(QStringLiteral("年齢："), ageFrame);
    ageCaption->setGeometry(twips(240), twips(300), twips(720), twips(300));
    Label5 = new QLabel(ageFrame);
    Label5->setGeometry(twips(960), twips(300), twips(900), twips(300));
    auto* serviceCaption = new QLabel(QStringLiteral("勤続年数："), ageFrame);
    serviceCaption->setGeometry(twips(2400), twips(300), twips(1140), twips(300));
    Label6 = new QLabel(ageFrame);
    Label6->setGeometry(twips(3540), twips(300), twips(900), twips(300));
    for (QLabel* l : {Label5, Label6}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    // Right column: the lists, the grid and the sub-tables.
    for (int i = 0; i < 9; ++i) {
        // The last list, i = 8, starts at 120 + 8 * 345 = 2880 and ends at 3180, which leaves 150
        // above the grid. A taller step would run into it.
        const int top = 120 + i * 345;
        // Caption indexes continue after the ten text boxes, so the free items, lists 4 to 8, have
        // captions 14 to 18.
        lblLabels[10 + i] = caption(kCombos[i].caption, 6000, top, 1260);
        auto* combo = new CodeCombo(c);
        combo->setGeometry(twips(7320), twips(top), twips(2160), twips(300));
        DataCombo1 << combo;
    }

    DataGrid1 = new QTableView(c);
    DataGrid1->setGeometry(twips(6060), twips(3330), twips(4230), twips(2040));
    DataGrid1->setAlternatingRowColors(true);
    // The grid works on the same record set as the boxes, not on a copy of the rows.
    personnel::bindRecordGrid(DataGrid1, &adoPrimaryRS, &adoPrimaryRS,
                              {{QStringLiteral("社員Code"), 1000}, {QStringLiteral("氏名"), 1500},
                               {QStringLiteral("フリガナ"), 1500}});

    auto* subPanel = new QFrame(c);
    subPanel->setGeometry(twips(6060), twips(5460), twips(4230), twips(900));
    subPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    subPanel->setAutoFillBackground(true);
    QPalette grey = subPanel->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    // Its buttons look disabled while they are (the fields' dark text is not theirs).
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        grey.setColor(QPalette::Disabled, role, QApplication::palette().color(QPalette::Disabled, role));
    subPanel->setPalette(grey);
    auto* subCaption = new QLabel(QStringLiteral("サブテーブル"), subPanel);
    subCaption->setGeometry(twips(120), twips(30), twips(2000), twips(270));
    auto subButton = [subPanel](const char* text, int left) {
        auto* b = new QPushButton(QString::fromUtf8(text), subPanel);
        b->setGeometry(twips(left), twips(330), twips(1260), twips(420));
        // Within a dialog an auto-default button can react to Enter, which on this form is meant
        // to move the focus on.
        b->setAutoDefault(false);
        return b;
    };
    Command2 = subButton("異動(&I)", 150);
    Command3 = subButton("家族(&K)", 1485);
    Command4 = subButton("資格・免許(&S)", 2820);

    setupFrame(10410, 7035);
    fields::enterMovesOn(this);
    // Enter on an option button moves on as Tab does.
    for (const QVector<QRadioButton*>* v : {&optMode, &Option1, &Option2, &Option3})
        for (QRadioButton* o : *v) personnel::onEnter(o, [this] { focusNextChild(); });
    fields::selectAllOnFocusAll(this);
}

// --- loading ---------------------------------------------------------------------------------------

void frmRireki::Form_Load() {
    // Can run before the switches are read: with false, the && in setInputsEnabled stops before it
    // asks for them.
    setInputsEnabled(false);
    try {
        const QSqlDatabase db = company::connection();
        switches_ = personnel::readInputSwitches(db);
        const auto titles = personnel::freeItemTitles(db);
        // The lists are filled before the record set is opened, so they are in place before any of
        // its rows is shown.
        for (int i = 0; i < 9; ++i)
            DataCombo1[i]->setList(readCodeList(db, personnel::masterStatement(personnel::masterLists()[size_t(i)])));

        source_ = personnel::chooseRecordSource(personnel::gPersonnelMode, personnel::gOpenAllListed);
        // The request to open everyone is used up by this form; left set, it would also affect the
        // choice of the source at a later opening.
        if (source_ == personnel::RecordSource::AllInService) personnel::gOpenAllListed = false;
        // A private copy is needed because the sub-form buttons write gPersonnelCode again while
        // this form is open.
        oneCode_ = personnel::gPersonnelCode;
        const personnel::SourceQuery q = personnel::sourceQuery(source_, oneCode_);
        adoPrimaryRS.open(db, q.statement, q.binds);

        applySwitches();
        // These titles are more than captions: comboEnterable compares them with the unset title
        // to tell whether a free item is in use.
        for (int n = 0; n < 5; ++n) lblLabels[14 + n]->setText(titles[size_t(n)]);
        // Set only after every step has succeeded. An Error on the way leaves it false, which also
        // makes addAllowed refuse new records.
        loaded_ = true;
    } catch (const Error& e) {
        ui::restoreFormCursor(this);
        ui::reportFailure(e);
    }
    refreshButtons();
    if (!loaded_) {
        // A form that could not load only browses.
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

// Only changes how switched-off items are painted. Whether they accept input is decided in
// setInputsEnabled, from the same switches.
void frmRireki::applySwitches() {
    for (int i = 0; i < 10; ++i)
        if (kTextBoxes[i].switchColumn)
            personnel::paintSwitchedOff(txtFields[i], !switches_.on(QString::fromUtf8(kTextBoxes[i].switchColumn)));
    for (int i = 0; i < 9; ++i)
        if (kCombos[i].switchColumn)
            personnel::paintSwitchedOff(DataCombo1[i], !switches_.on(QString::fromUtf8(kCombos[i].switchColumn)));
}

// A list without a switch column passes the first test. Lists 0 to 3 then count as enterable at
// once; for a free item the caption decides, for example list 5 by lblLabels[15].
bool frmRireki::comboEnterable(int index) const {
    if (kCombos[index].switchColumn && !switches_.on(QString::fromUtf8(kCombos[index].switchColumn))) return false;
    // A free item the company does not use has nothing to choose from.
    return index < 4 || lblLabels[10 + index]->text() != unsetTitle();
}

bool frmRireki::switchedOffText(int index) const {
    return kTextBoxes[index].switchColumn && !switches_.on(QString::fromUtf8(kTextBoxes[index].switchColumn));
}

void frmRireki::hookReadingCapture() { reading::hookReadingCapture(txtFields[1], txtFields[2]); }

QSqlDatabase frmRireki::connection() const { return company::connection(); }

// --- showing the record ----------------------------------------------------------------------------

void frmRireki::showCurrent() {
    // An empty set, or a position before the first or after the last row, gives the option groups
    // a null value instead of a column value.
    const bool atRecord = !adoPrimaryRS.bof() && !adoPrimaryRS.eof();
    for (int i = 0; i < 10; ++i) {
        const QString column = QString::fromUtf8(kTextBoxes[i].column);
        const QVariant v = adoPrimaryRS.value(column);
        QString text = v.toString();
        if (i == 3 || i == 4) {
            // A stored value that is not a valid date is shown as it stands, so the user still
            // sees what the record holds.
            const QDate d = dates::fromStored(v);
            if (d.isValid()) text = dates::slash(d);
        }
        // For boxes 3 and 4 a changed text also runs txtFields_Change, so the age and length of
        // service follow the record without a call here.
        txtFields[i]->setText(text);
    }
    for (int i = 0; i < 9; ++i) DataCombo1[i]->setCode(adoPrimaryRS.value(personnel::masterLists()[size_t(i)].recordColumn));
    for (int g = 0; g < 3; ++g)
        optionGroups_[size_t(g)].setCode(atRecord ? adoPrimaryRS.value(personnel::optionColumns()[g]) : QVariant());
}

// Runs on typing as well as when a record is shown. Text that does not parse as a date, such as an
// empty box or a half-typed entry, clears the label, so no figure from the previous date remains.
void frmRireki::txtFields_Change(int index) {
    QLabel* label = index == 3 ? Label5 : index == 4 ? Label6 : nullptr;
    if (!label) return;
    const auto d = dates::parse(txtFields[index]->text());
    label->setText(d ? QString::number(dates::wholeYears(*d, QDate::currentDate())) : QString());
}

// --- field rules -----------------------------------------------------------------------------------

bool frmRireki::CheckInputError(QWidget* control) {
    const int index = txtFields.indexOf(static_cast<QLineEdit*>(control));
    if (index < 0) return false;
    QLineEdit* box = txtFields[index];
    QString fault;
    switch (index) {
    case 0: {
        // The code rule depends on the editing state and on the code before the edit, so both must
        // be up to date before this runs.
        const auto state = isAdding    ? personnel::EditState::Adding
                           : isEditing ? personnel::EditState::Editing
                                       : personnel::EditState::Browsing;
        try {
            const personnel::CodeCheck c = personnel::checkEmployeeCode(company::connection(), box->text(), state, codeBeforeEdit);
            // Written back only if the padding changed something, which avoids a needless
            // textChanged signal.
            if (c.padded != box->text()) box->setText(c.padded);
            fault = c.fault;
        } catch (const Error& e) {
            // A failed database check counts as a fault of the box: the entry is refused with the
            // error text, and the exception does not escape into the focus handling.
            fault = e.text();
        }
        break;
    }
    case 3: fault = personnel::birthDateFault(box->text(), QDate::currentDate()); break;
    // Depends on the birth date box as well. checkAll reaches box 3 before box 4, so there the
    // birth date has already passed its own check.
    case 4: fault = personnel::joinDateFault(box->text(), txtFields[3]->text()); break;
    default: {
        const TextBox& t = kTextBoxes[index];
        // checkFreeText returns true for acceptable text, the reverse of this method's result.
        return !text::checkFreeText(box->text(), t.maxBytes, t.allowEmpty, QString::fromUtf8(t.label));
    }
    }
    // The && keeps inputError from being called when there is no fault.
    return !fault.isEmpty() && personnel::inputError(fault);
}

bool frmRireki::txtFields_Validate(int index) { return !CheckInputError(txtFields[index]); }

bool frmRireki::DataCombo1_Validate(int index) {
    // chosenCode is asked here, while shownRecord takes code(), which can still hold the record's
    // code when nothing was chosen anew.
    if (!DataCombo1[index]->chosenCode().isEmpty()) return true;
    // Required: 最終学歴 always, the others while they can be entered.
    if (!comboEnterable(index)) return true;
    // The first four take their name from the table without its colon, so "最終学歴:" gives
    // "最終学歴を選択してください。". The free items use the title shown on the form.
    const QString item = index <= 3 ? QString::fromUtf8(kCombos[index].caption).chopped(1) : lblLabels[10 + index]->text();
    return !personnel::inputError(item + QStringLiteral("を選択してください。"), item + QStringLiteral("の選択"));
}

// --- editing cycle ---------------------------------------------------------------------------------

void frmRireki::setInputsEnabled(bool enabled) {
    for (int i = 0; i < 10; ++i) txtFields[i]->setEnabled(enabled && !switchedOffText(i));
    for (int i = 0; i < 9; ++i) DataCombo1[i]->setEnabled(enabled && comboEnterable(i));
    for (personnel::OptionGroup& g : optionGroups_) g.setEnabled(enabled);
    // The grid is usable only while browsing, so the current row cannot be changed from it in the
    // middle of an edit.
    DataGrid1->setEnabled(!enabled);
    // Must follow the enabling above, since a disabled box cannot take the focus.
    if (enabled) txtFields[0]->setFocus(Qt::OtherFocusReason);
}

void frmRireki::clearForAdd() {
    codeBeforeEdit.clear();
    for (QLineEdit* box : txtFields) box->clear();
    for (CodeCombo* combo : DataCombo1) combo->clearCode();
    for (int g = 0; g < 3; ++g) {
        // Code 1 is the first button, "－", so a new record starts with a definite choice in each
        // group.
        optionGroups_[size_t(g)].setCode(1);
        // Emptied so that shownRecord cannot fall back on the options of an employee edited
        // earlier.
        optionsBeforeEdit_[size_t(g)] = QVariant();
    }
}

// Keeps what the boxes may lose during the edit. The old code identifies the record in store: if
// 12 is changed to 15, updateEmployee gets 12 as the key and 15 within the new values.
void frmRireki::beginEdit() {
    codeBeforeEdit = adoPrimaryRS.value(QStringLiteral("社員Code")).toString();
    for (int g = 0; g < 3; ++g) optionsBeforeEdit_[size_t(g)] = adoPrimaryRS.value(personnel::optionColumns()[g]);
}

// Stops at the first fault, text boxes before lists, so the user sees one message at a time and
// the focus goes to the item it concerns.
bool frmRireki::checkAll() {
    for (int i = 0; i < 10; ++i) {
        if (switchedOffText(i)) continue;  // not entered here; its value is kept as it is
        if (CheckInputError(txtFields[i])) {
            txtFields[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (int i = 0; i < 9; ++i) {
        if (!DataCombo1_Validate(i)) {
            if (DataCombo1[i]->isEnabled()) DataCombo1[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

personnel::EmployeeRecord frmRireki::shownRecord() const {
    personnel::EmployeeRecord r;
    r.code = txtFields[0]->text();
    r.name = txtFields[1]->text();
    r.kana = txtFields[2]->text();
    for (int g = 0; g < 3; ++g) {
        const QString code = optionGroups_[size_t(g)].code();
        // No button chosen: the stored value stays.
        r.options[size_t(g)] = code.isEmpty() ? optionsBeforeEdit_[size_t(g)] : QVariant(code);
    }
    // Text that does not parse becomes an invalid QDate here instead of raising an error.
    r.birthDate = dates::parse(txtFields[3]->text()).value_or(QDate());
    r.joinDate = dates::parse(txtFields[4]->text()).value_or(QDate());
    r.postcode = txtFields[5]->text();
    r.address1 = txtFields[6]->text();
    r.address2 = txtFields[7]->text();
    r.tel = txtFields[8]->text();
    r.fax = txtFields[9]->text();
    // The lists keep the record's code while it is not chosen again (a switched-off list).
    r.education = DataCombo1[0]->code();
    r.birthplace = DataCombo1[1]->code();
    r.housing = DataCombo1[2]->code();
    r.hiring = DataCombo1[3]->code();
    for (int n = 0; n < 5; ++n) r.free[size_t(n)] = DataCombo1[4 + n]->code();
    return r;
}

QVariant frmRireki::store(const QSqlDatabase& db) {
    const personnel::EmployeeRecord r = shownRecord();
    if (isAdding) personnel::insertEmployee(db, r);
    else personnel::updateEmployee(db, codeBeforeEdit, r);
    // Keeps the one-employee source on the same person after a change of code; requeryAfterChange
    // builds its query from oneCode_.
    if (source_ == personnel::RecordSource::OneEmployee) oneCode_ = r.code;
    return r.code;
}

void frmRireki::requeryAfterChange() {
    if (source_ == personnel::RecordSource::OneEmployee) {
        // The employee is read by his code, which the store may have changed.
        const personnel::SourceQuery q = personnel::sourceQuery(source_, oneCode_);
        adoPrimaryRS.open(company::connection(), q.statement, q.binds);
        return;
    }
    // The other sources do not depend on the code just stored, so repeating the statement is
    // enough.
    adoPrimaryRS.requery();
}

QString frmRireki::deleteQuestion() const {
    // Passing both values in one arg call replaces the markers in a single pass, so a percent sign
    // followed by a digit in the code is not taken for a marker.
    return QStringLiteral("社員Code %1 %2 を削除します。\n異動・家族・資格・免許のデータも削除されます。よろしいですか？")
        .arg(adoPrimaryRS.value(QStringLiteral("社員Code")).toString(), adoPrimaryRS.value(QStringLiteral("氏名")).toString());
}

void frmRireki::deleteCurrent(const QSqlDatabase& db) {
    // The key comes from the current row of the record set, not from the text box.
    personnel::deleteEmployee(db, adoPrimaryRS.value(QStringLiteral("社員Code")).toString());
}

void frmRireki::updateRecordButtons(bool hasRows) {
    // The sub-form buttons take the employee from the text boxes, so they are available only when
    // a row exists and the boxes hold no unsaved edit.
    for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(hasRows && !isEditing && !isAdding);
}

// --- sub-forms and the reading form ----------------------------------------------------------------

void frmRireki::Command2_Click() {
    // The shared variables are written before the sub-form is constructed, so they are already
    // valid in its constructor. The join date is passed only to this sub-form.
    personnel::gPersonnelCode = txtFields[0]->text();
    personnel::gPersonnelName = txtFields[1]->text();
    personnel::gPersonnelJoinDate = txtFields[4]->text();
    ui::setFormWaitCursor(this);
    frmJinjiIdou2 form(this);
    ui::showModal(form);
    ui::restoreFormCursor(this);
}

void frmRireki::Command3_Click() {
    personnel::gPersonnelCode = txtFields[0]->text();
    personnel::gPersonnelName = txtFields[1]->text();
    ui::setFormWaitCursor(this);
    frmJinjiKazoku form(this);
    // The form is a local object, so showModal has to last until the user closes it.
    ui::showModal(form);
    ui::restoreFormCursor(this);
}

void frmRireki::Command4_Click() {
    personnel::gPersonnelCode = txtFields[0]->text();
    personnel::gPersonnelName = txtFields[1]->text();
    // The qualifications form gets the birth date in place of the join date.
    personnel::gPersonnelBirthDate = txtFields[3]->text();
    ui::setFormWaitCursor(this);
    frmJinjiSikaku form(this);
    ui::showModal(form);
    ui::restoreFormCursor(this);
}

void frmRireki::optMode_Click(int index) { reading::setReadingMode(optMode[index]->property("tag").toInt()); }

bool frmRireki::eventFilter(QObject* watched, QEvent* e) {
    // A kana-form button that loses the focus drops out of the Tab order; it can still be clicked.
    if (e->type() == QEvent::FocusOut) {
        for (QRadioButton* o : optMode)
            if (watched == o) o->setFocusPolicy(Qt::ClickFocus);
    }
    // The event is passed on in every case; the change of focus policy does not consume it.
    return RecordFormBase::eventFilter(watched, e);
}
