/*
 * Shows, adds, edits and deletes employee records. Two rule tables, indexed by the form's enums,
 * supply the captions, columns, limits and switches of the text boxes and lists. Loading reads the
 * switches, the list contents and the records; showCurrent copies the current record into the
 * widgets, and shownRecord gathers the widgets into a record for store and the sub-forms. Starting
 * an edit keeps the old code and option values, so that an update finds its row and an option
 * without a choice keeps its value. The carrier is attached during the load and handed to updates
 * and deletes.
 */
#include "personnel/screens/employeeRecordForm.h"

#include "company/companyState.h"
#include "company/fixedMasters.h"
#include "personnel/screens/familyForm.h"
#include "personnel/screens/formParts.h"
#include "personnel/screens/qualificationsForm.h"
#include "personnel/screens/transferHistoryForm.h"
#include "platform/screens/codeCombo.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/readingCapture.h"
#include "platform/screens/recordGrid.h"
#include "platform/text.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>

using frame::twips;
using Form = EmployeeRecordForm;

namespace {

// The text boxes: record column, caption, hint beside the box, and for the free-text boxes the
// byte limit, whether empty is allowed, the label of the message and the switch that greys it.
struct TextBoxRule {
    // Field name in the record. The switch can have another name: 電話番号 is governed by the switch
    // "tel".
    const char* column;
    const char* caption;
    const char* hint;
    // 0 stands at the boxes that have a case of their own in isTextBoxValid, where the limit, the
    // empty flag and the label are not read.
    int maxBytes;
    bool allowEmpty;
    const char* label;
    const char* switchColumn;
};
// The order must follow the TextBox enum, because rules are looked up by its values. The position
// also becomes part of the object name: the birth date, at 3, is txtFields(3).
const TextBoxRule kTextBoxes[Form::TextBoxCount] = {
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
struct ChoiceRule {
    // Ends in a colon, which isChoiceValid cuts off to name the item in its message. For the free
    // items the load replaces it with the company's title.
    const char* caption;
    const char* switchColumn;
};
// The same index is used for this table, the Choice enum and personnel::masterLists(), so all
// three must keep one order. The free items must stay last, since tests such as choice < Free1
// tell them from the others.
const ChoiceRule kChoices[Form::ChoiceCount] = {
    {"最終学歴:", nullptr}, {"出身地:", "出身地"}, {"住宅区分:", "住宅区分"}, {"採用区分:", "採用区分"},
    {"自由1:", "自由1"},   {"自由2:", "自由2"},   {"自由3:", "自由3"},       {"自由4:", "自由4"},
    {"自由5:", "自由5"},
};

QString unsetTitle() { return QString::fromUtf8(personnel::kUnsetTitle); }

}  // namespace

EmployeeRecordForm::EmployeeRecordForm(personnel::RecordSource source, const QString& oneCode, QWidget* parent)
    : RecordFormBase(parent, help::HelpArea::Personnel, 3028), source_(source), oneCode_(oneCode) {
    // The rules and connections below need the widgets made here. loadRecords follows after them,
    // so that dates filled in from then on already reach the age and service labels.
    setupUi();
    // The index is captured by value; a reference would point at a loop variable that is gone when
    // the rule runs.
    for (int i = 0; i < TextBoxCount; ++i)
        validator.add(textBoxes[size_t(i)], [this, i] { return isTextBoxValid(TextBox(i)); });
    for (int i = 0; i < ChoiceCount; ++i)
        validator.add(choiceBoxes[size_t(i)], [this, i] { return isChoiceValid(Choice(i)); });
    // The two labels follow the text of the boxes and not the record, so they change during typing
    // as well as when another record is shown.
    connect(textBoxes[BirthDate], &QLineEdit::textChanged, this, [this] { showYearsSince(BirthDate); });
    connect(textBoxes[JoinDate], &QLineEdit::textChanged, this, [this] { showYearsSince(JoinDate); });
    connect(transfersButton, &QPushButton::clicked, this, &EmployeeRecordForm::openTransferHistory);
    connect(familyButton, &QPushButton::clicked, this, &EmployeeRecordForm::openFamily);
    connect(qualificationsButton, &QPushButton::clicked, this, &EmployeeRecordForm::openQualifications);
    // The name box fills the reading box with the kana of the typed name.
    reading::hookReadingCapture(textBoxes[Name], textBoxes[Reading]);
    loadRecords();
    // Browsing, the work begins at the record buttons, as on the other record forms; not at the
    // kana form of the readings, which only matters while a name is typed.
    (addButton->isEnabled() ? addButton : editButton)->setFocus();
}

// --- layout ----------------------------------------------------------------------------------------

void EmployeeRecordForm::setupUi() {
    setObjectName(QStringLiteral("frmRireki"));
    setWindowTitle(QStringLiteral("履歴書"));
    QWidget* c = content();
    // The record is read while the fields are disabled: their text stays dark.
    QPalette readable = c->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        readable.setColor(QPalette::Disabled, role, QColor(48, 48, 48));
    c->setPalette(readable);

    auto caption = [c](int index, const char* text, int left, int top, int width) {
        auto* l = new QLabel(QString::fromUtf8(text), c);
        l->setObjectName(QStringLiteral("lblLabels(%1)").arg(index));
        l->setGeometry(twips(left), twips(top), twips(width), twips(300));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto hint = [c](const char* text, int left, int top, int width) {
        auto* l = new QLabel(QString::fromUtf8(text), c);
        l->setGeometry(twips(left), twips(top), twips(width), twips(300));
        l->setStyleSheet(QStringLiteral("color: #606060;"));
        return l;
    };
    auto textBox = [this, c, &caption, &hint](TextBox index, int top, int width) {
        const TextBoxRule& t = kTextBoxes[index];
        textBoxCaptions[index] = caption(index, t.caption, 60, top, 1020);
        auto* box = new QLineEdit(c);
        box->setObjectName(QStringLiteral("txtFields(%1)").arg(index));
        box->setGeometry(twips(1140), twips(top), twips(width), twips(300));
        textBoxes[index] = box;
        // Beside the reading-format frame a hint ends before the frame.
        const int hintLeft = 1140 + width + 90;
        // The code box is 900 wide, so its hint starts at 1140 + 900 + 90 = 2130 and gets
        // min(2200, 3960 - 2130) = 1830, ending at 3960 before the frame at 4020. The birth date
        // box at 2460 lies below the limit of 1230, and its hint keeps the full 2200.
        if (t.hint) hint(t.hint, hintLeft, top, top < 1230 ? std::min(2200, 3960 - hintLeft) : 2200);
    };

    // Left column, in the order Tab runs through it.
    textBox(Code, 120, 900);
    // Six digits are enough for the highest code named in the hint, 999999.
    fields::digitsOnly(textBoxes[Code], 6);
    textBox(Name, 465, 2640);
    textBox(Reading, 810, 2640);

    auto* modeFrame = new QGroupBox(QStringLiteral("「フリガナ」の書式"), c);
    modeFrame->setGeometry(twips(4020), twips(30), twips(1860), twips(1110));
    readingForms = personnel::addReadingFormButtons(modeFrame);
    int modeTop = 270;
    for (QRadioButton* o : readingForms.all()) {
        o->setGeometry(twips(150), twips(modeTop), twips(1650), twips(270));
        modeTop += 270;
    }

    for (int g = 0; g < OptionItemCount; ++g) {
        // Captioned by its column; the buttons show the names of the codes they store.
        const QString& column = personnel::optionColumns()[g];
        // The names are expected in the order of their codes, the name of code 1 first.
        const QStringList captions = company::fixedCodeNames(column);
        auto* f = new QGroupBox(column, c);
        f->setGeometry(twips(120 + g * 1935), twips(1230), twips(1830), twips(1110));
        QRadioButton* buttons[3];
        // k is the stored code, 1 to 3, while the names and the button array count from 0, hence k
        // - 1. A name missing from the list gives a button without a caption, because value()
        // returns an empty string beyond the end.
        for (int k = 1; k <= 3; ++k) {
            auto* o = new QRadioButton(captions.value(k - 1), f);
            o->setObjectName(QStringLiteral("Option%1(%2)").arg(k).arg(g));
            o->setGeometry(twips(180), twips(270 + (k - 1) * 270), twips(1560), twips(270));
            buttons[k - 1] = o;
        }
        optionGroups[size_t(g)] = personnel::OptionGroup(buttons[0], buttons[1], buttons[2]);
    }

    textBox(BirthDate, 2460, 1500);
    textBox(JoinDate, 2820, 1500);
    fields::dateBox(textBoxes[BirthDate]);
    fields::dateBox(textBoxes[JoinDate]);
    textBox(Postcode, 3180, 1200);
    textBox(Address1, 3540, 4740);
    textBox(Address2, 3900, 4740);
    textBox(Tel, 4260, 2100);
    textBox(Fax, 4620, 2100);
    for (TextBox number : {Postcode, Tel, Fax}) fields::phoneBox(textBoxes[number]);

    auto* ageFrame = new QGroupBox(QStringLiteral("年齢＆勤続年数"), c);
    ageFrame->setGeometry(twips(120), twips(5040), twips(5760), twips(720));
    auto* ageCaption = new QLabel(QStringLiteral("年齢："), ageFrame);
    ageCaption->setGeometry(twips(240), twips(300), twips(720), twips(300));
    ageLabel = new QLabel(ageFrame);
    ageLabel->setObjectName(QStringLiteral("Label5"));
    ageLabel->setGeometry(twips(960), twips(300), twips(900), twips(300));
    auto* serviceCaption = new QLabel(QStringLiteral("勤続年数："), ageFrame);
    serviceCaption->setGeometry(twips(2400), twips(300), twips(1140), twips(300));
    serviceYearsLabel = new QLabel(ageFrame);
    serviceYearsLabel->setObjectName(QStringLiteral("Label6"));
    serviceYearsLabel->setGeometry(twips(3540), twips(300), twips(900), twips(300));
    for (QLabel* l : {ageLabel, serviceYearsLabel}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    // Right column: the lists, the grid and the sub-tables.
    for (int i = 0; i < ChoiceCount; ++i) {
        // The last of the nine lists begins at 120 + 8 * 345 = 2880 and ends at 3180, above the
        // grid at 3330. A further list would run into the grid unless that moves too.
        const int top = 120 + i * 345;
        // The captions are numbered on from those of the text boxes, so the first list gets
        // lblLabels(10) and no name occurs twice.
        choiceCaptions[size_t(i)] = caption(TextBoxCount + i, kChoices[i].caption, 6000, top, 1260);
        auto* combo = new CodeCombo(c);
        combo->setObjectName(QStringLiteral("DataCombo1(%1)").arg(i));
        combo->setGeometry(twips(7320), twips(top), twips(2160), twips(300));
        choiceBoxes[size_t(i)] = combo;
    }

    employeeGrid = new QTableView(c);
    employeeGrid->setObjectName(QStringLiteral("DataGrid1"));
    employeeGrid->setGeometry(twips(6060), twips(3330), twips(4230), twips(2040));
    employeeGrid->setAlternatingRowColors(true);
    bindRecordGrid(employeeGrid, &records, &records,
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
        // Push buttons in a dialog are auto-default in Qt; without this, Enter could open a
        // sub-form.
        b->setAutoDefault(false);
        return b;
    };
    transfersButton = subButton("異動(&I)", 150);
    transfersButton->setObjectName(QStringLiteral("Command2"));
    familyButton = subButton("家族(&K)", 1485);
    familyButton->setObjectName(QStringLiteral("Command3"));
    qualificationsButton = subButton("資格・免許(&S)", 2820);
    qualificationsButton->setObjectName(QStringLiteral("Command4"));

    setupFrame(10410, 7035);
    fields::enterMovesOn(this);
    // Enter on an option button moves on as Tab does.
    for (QRadioButton* o : readingForms.all())
        personnel::onEnter(o, [this] { focusNextChild(); });
    for (const personnel::OptionGroup& g : optionGroups)
        for (int code = 1; code <= 3; ++code) personnel::onEnter(g.buttonOfCode(code), [this] { focusNextChild(); });
    fields::selectAllOnFocusAll(this);
}

// --- loading ---------------------------------------------------------------------------------------

void EmployeeRecordForm::loadRecords() {
    // The form starts in browsing state, and stays there if the load below fails.
    setInputsEnabled(false);
    ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        switches_ = personnel::readInputSwitches(db);
        const auto titles = personnel::freeItemTitles(db);
        // The lists are filled before the records are opened, so that the codes of the first
        // record shown meet complete lists.
        for (int i = 0; i < ChoiceCount; ++i)
            choiceBoxes[size_t(i)]->setList(
                readCodeList(db, personnel::masterStatement(personnel::masterLists()[size_t(i)])));

        const personnel::SourceQuery q = personnel::sourceQuery(source_, oneCode_);
        records.open(db, q.statement, q.binds);

        applySwitches();
        // choiceEnterable compares these captions with the title of an unused item, so setting
        // them also decides which free items can be entered. Free1 + n relies on the five free
        // items standing next to each other in the enum.
        for (int n = 0; n < 5; ++n) choiceCaptions[size_t(Free1 + n)]->setText(titles[size_t(n)]);
        loaded_ = true;
        // The evaluation and bonus files are attached now, before any transaction of the form.
        carrier_.attach(db, company::openFolderName());
    });
    // Stands outside the attempt, so the buttons are set after a failed load too; edit and delete
    // are then turned off again below, which is why the order matters.
    refreshButtons();
    if (!loaded_) {
        // A form that could not load only browses.
        editButton->setEnabled(false);
        deleteButton->setEnabled(false);
    }
}

void EmployeeRecordForm::applySwitches() {
    // This only paints the widgets. Whether they can be entered is decided in setInputsEnabled,
    // which asks the same switches.
    for (int i = 0; i < TextBoxCount; ++i)
        if (kTextBoxes[i].switchColumn)
            personnel::paintSwitchedOff(textBoxes[size_t(i)], !switches_.on(QString::fromUtf8(kTextBoxes[i].switchColumn)));
    for (int i = 0; i < ChoiceCount; ++i)
        if (kChoices[i].switchColumn)
            personnel::paintSwitchedOff(choiceBoxes[size_t(i)], !switches_.on(QString::fromUtf8(kChoices[i].switchColumn)));
}

bool EmployeeRecordForm::choiceEnterable(Choice choice) const {
    // 最終学歴 has no switch and is not a free item, so it passes both tests and can be entered
    // whatever the company has set.
    if (kChoices[choice].switchColumn && !switches_.on(QString::fromUtf8(kChoices[choice].switchColumn))) return false;
    // A free item the company does not use has nothing to choose from.
    return choice < Free1 || choiceCaptions[choice]->text() != unsetTitle();
}

bool EmployeeRecordForm::switchedOffText(TextBox box) const {
    // A box without a switch, such as the name, does not count as switched off.
    return kTextBoxes[box].switchColumn && !switches_.on(QString::fromUtf8(kTextBoxes[box].switchColumn));
}

QSqlDatabase EmployeeRecordForm::connection() const { return company::connection(); }

// --- showing the record ----------------------------------------------------------------------------

void EmployeeRecordForm::showCurrent() {
    // Before the first row or after the last, as with an empty result, there is no record to take
    // options from; the groups then get an empty value.
    const bool atRecord = !records.isBeforeFirst() && !records.isAfterLast();
    for (int i = 0; i < TextBoxCount; ++i) {
        const QVariant v = records.value(QString::fromUtf8(kTextBoxes[i].column));
        // Setting the two date boxes also renews the age and service labels through their
        // textChanged signal.
        textBoxes[size_t(i)]->setText(i == BirthDate || i == JoinDate ? personnel::shownDate(v) : v.toString());
    }
    for (int i = 0; i < ChoiceCount; ++i)
        choiceBoxes[size_t(i)]->setCode(records.value(personnel::masterLists()[size_t(i)].recordColumn));
    for (int g = 0; g < OptionItemCount; ++g)
        optionGroups[size_t(g)].setCode(atRecord ? records.value(personnel::optionColumns()[g]) : QVariant());
}

void EmployeeRecordForm::showYearsSince(TextBox box) {
    QLabel* label = box == BirthDate ? ageLabel : serviceYearsLabel;
    // Text that does not parse, such as a half-typed date, empties the label instead of leaving
    // the years of the previous date.
    const auto d = dates::parse(textBoxes[box]->text());
    label->setText(d ? QString::number(dates::wholeYears(*d, QDate::currentDate())) : QString());
}

// --- field rules -----------------------------------------------------------------------------------

bool EmployeeRecordForm::isTextBoxValid(TextBox index) {
    QLineEdit* box = textBoxes[index];
    // Empty means accepted. The code and the two dates fill it in and share the return at the end;
    // free text leaves the switch directly with the result of its own check.
    QString fault;
    switch (index) {
    case Code: {
        // Adding is tested first and would win if both flags were set.
        const auto state = isAdding    ? personnel::EditState::Adding
                           : isEditing ? personnel::EditState::Editing
                                       : personnel::EditState::Browsing;
        try {
            const personnel::CodeCheck c =
                personnel::checkEmployeeCode(company::connection(), box->text(), state, codeBeforeEdit);
            // The check hands back the code in its padded form. Writing that into the box matters
            // beyond the display, because shownRecord takes the code to be stored from there.
            if (c.padded != box->text()) box->setText(c.padded);
            fault = c.fault;
        } catch (const Error& e) {
            // An error during the check counts as a fault, so a code that could not be checked is
            // not accepted.
            fault = e.text();
        }
        break;
    }
    case BirthDate: fault = personnel::birthDateFault(box->text(), QDate::currentDate()); break;
    // This rule also reads the birth date box. A birth date changed afterwards is weighed against
    // the join date when the rule runs again, as it does in checkAll.
    case JoinDate: fault = personnel::joinDateFault(box->text(), textBoxes[BirthDate]->text()); break;
    default: {
        const TextBoxRule& t = kTextBoxes[index];
        return text::checkFreeText(box->text(), t.maxBytes, t.allowEmpty, QString::fromUtf8(t.label));
    }
    }
    // refuseField is called only when there is a fault, and its result then becomes the answer.
    return fault.isEmpty() || personnel::refuseField(fault);
}

bool EmployeeRecordForm::isChoiceValid(Choice choice) {
    if (!choiceBoxes[choice]->chosenCode().isEmpty()) return true;
    // Required: 最終学歴 always, the others while they can be entered.
    if (!choiceEnterable(choice)) return true;
    // Cuts the colon from a fixed caption, so "出身地:" becomes "出身地"; a free item's caption is its
    // title and is taken whole.
    const QString item =
        choice < Free1 ? QString::fromUtf8(kChoices[choice].caption).chopped(1) : choiceCaptions[choice]->text();
    // A free master's button on the master menu carries the item's title.
    const QString masterButton =
        choice < Free1 ? company::masterMenuButton(personnel::masterLists()[size_t(choice)].table) : item;
    // The last value in the braces says whether the item has an input switch; among these lists it
    // is false for 最終学歴 alone.
    return personnel::refuseChoice(choiceBoxes[choice], {item, masterButton, kChoices[choice].switchColumn != nullptr},
                                   item + QStringLiteral("の選択"));
}

// --- editing cycle ---------------------------------------------------------------------------------

void EmployeeRecordForm::setInputsEnabled(bool enabled) {
    for (int i = 0; i < TextBoxCount; ++i) textBoxes[size_t(i)]->setEnabled(enabled && !switchedOffText(TextBox(i)));
    for (int i = 0; i < ChoiceCount; ++i) choiceBoxes[size_t(i)]->setEnabled(enabled && choiceEnterable(Choice(i)));
    for (personnel::OptionGroup& g : optionGroups) g.setEnabled(enabled);
    // The grid works only while the inputs are off; otherwise a click on another row could change
    // the current record in the middle of an edit.
    employeeGrid->setEnabled(!enabled);
    if (enabled) textBoxes[Code]->setFocus(Qt::OtherFocusReason);
}

void EmployeeRecordForm::clearForAdd() {
    // A record being added has no stored code yet, and one left over from an earlier edit must not
    // reach the code check.
    codeBeforeEdit.clear();
    for (QLineEdit* box : textBoxes) box->clear();
    for (CodeCombo* combo : choiceBoxes) combo->clearCode();
    for (int g = 0; g < OptionItemCount; ++g) {
        // A new record starts with code 1 in each option group. Nothing is stored for it yet, so
        // the value to fall back on is emptied too; otherwise that of the record last edited could
        // slip in.
        optionGroups[size_t(g)].setCode(1);
        optionsBeforeEdit_[size_t(g)] = QVariant();
    }
}

void EmployeeRecordForm::beginEdit() {
    // The code itself can be changed during the edit, so the old one is kept for store, which
    // passes it to updateEmployee along with the new record.
    codeBeforeEdit = records.value(QStringLiteral("社員Code")).toString();
    for (int g = 0; g < OptionItemCount; ++g) optionsBeforeEdit_[size_t(g)] = records.value(personnel::optionColumns()[g]);
}

bool EmployeeRecordForm::checkAll() {
    // Stops at the first fault, text boxes before lists and each in enum order, so the user gets
    // one message at a time. Boxes that never had the focus are checked here as well.
    for (int i = 0; i < TextBoxCount; ++i) {
        const TextBox box = TextBox(i);
        if (switchedOffText(box)) continue;  // not entered here; its value is kept as it is
        if (!isTextBoxValid(box)) {
            textBoxes[box]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (int i = 0; i < ChoiceCount; ++i) {
        const Choice choice = Choice(i);
        // No skip is needed as for the text boxes: isChoiceValid itself accepts an empty list that
        // cannot be entered.
        if (!isChoiceValid(choice)) {
            // A disabled widget cannot take the focus.
            if (choiceBoxes[choice]->isEnabled()) choiceBoxes[choice]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

personnel::EmployeeRecord EmployeeRecordForm::shownRecord() const {
    personnel::EmployeeRecord r;
    // The values come from the widgets, not from the record, so during an edit the result holds
    // what has been typed so far.
    r.code = textBoxes[Code]->text();
    r.name = textBoxes[Name]->text();
    r.kana = textBoxes[Reading]->text();
    for (int g = 0; g < OptionItemCount; ++g) {
        const QString code = optionGroups[size_t(g)].code();
        // No button chosen: the stored value stays.
        r.options[size_t(g)] = code.isEmpty() ? optionsBeforeEdit_[size_t(g)] : QVariant(code);
    }
    // Text that does not parse becomes an invalid date without a message; the rules of the two
    // boxes are what report it.
    r.birthDate = dates::parse(textBoxes[BirthDate]->text()).value_or(QDate());
    r.joinDate = dates::parse(textBoxes[JoinDate]->text()).value_or(QDate());
    r.postcode = textBoxes[Postcode]->text();
    r.address1 = textBoxes[Address1]->text();
    r.address2 = textBoxes[Address2]->text();
    r.tel = textBoxes[Tel]->text();
    r.fax = textBoxes[Fax]->text();
    // The lists keep the record's code while it is not chosen again (a switched-off list).
    r.education = choiceBoxes[Education]->code();
    r.birthplace = choiceBoxes[Birthplace]->code();
    r.housing = choiceBoxes[Housing]->code();
    r.hiring = choiceBoxes[Hiring]->code();
    // n counts from 0, so free[2] takes the list at Free1 + 2, the third free item.
    for (int n = 0; n < 5; ++n) r.free[size_t(n)] = choiceBoxes[size_t(Free1 + n)]->code();
    return r;
}

QVariant EmployeeRecordForm::store(const QSqlDatabase& db) {
    const personnel::EmployeeRecord r = shownRecord();
    // An update gets the carrier and the former code besides the record; an insert has no former
    // code and needs neither.
    if (isAdding) personnel::insertEmployee(db, r);
    else personnel::updateEmployee(carrier_.get(), db, codeBeforeEdit, r);
    // The query for one employee is bound to his code. If an edit turned 12 into 15,
    // requeryAfterChange would otherwise ask for 12 and no longer find him.
    if (source_ == personnel::RecordSource::OneEmployee) oneCode_ = r.code;
    return r.code;
}

void EmployeeRecordForm::requeryAfterChange() {
    if (source_ == personnel::RecordSource::OneEmployee) {
        // The employee is read by his code, which the store may have changed.
        const personnel::SourceQuery q = personnel::sourceQuery(source_, oneCode_);
        records.open(company::connection(), q.statement, q.binds);
        return;
    }
    // The other sources run again the query they were opened with.
    records.requery();
}

QString EmployeeRecordForm::deleteQuestion() const {
    // The text lists what goes with the employee, so it must be kept in step with what
    // deleteEmployee removes.
    return QStringLiteral("社員Code %1 %2 を削除します。\n異動・家族・資格・免許のデータと、賃金・評価・賞与の個人別データも削除されます。よろしいですか？")
        .arg(records.value(QStringLiteral("社員Code")).toString(), records.value(QStringLiteral("氏名")).toString());
}

void EmployeeRecordForm::deleteCurrent(const QSqlDatabase& db) {
    // Taken from the record and not from the box, as in deleteQuestion, so that the employee named
    // in the question is the one deleted.
    personnel::deleteEmployee(carrier_.get(), db, records.value(QStringLiteral("社員Code")).toString());
}

void EmployeeRecordForm::updateRecordButtons(bool hasRows) {
    // The sub-forms get their employee from the widgets, which match the stored record only while
    // nothing is being added or edited.
    for (QPushButton* b : {transfersButton, familyButton, qualificationsButton})
        b->setEnabled(hasRows && !isEditing && !isAdding);
}

// --- sub-forms -------------------------------------------------------------------------------------

personnel::ShownEmployee EmployeeRecordForm::shownEmployee() const {
    // Goes through shownRecord so that the sub-forms receive parsed dates and not the texts of the
    // boxes.
    const personnel::EmployeeRecord r = shownRecord();
    return {r.code, r.name, r.birthDate, r.joinDate};
}

void EmployeeRecordForm::openTransferHistory() {
    ui::BusyCursor busy(this);
    // The form is on the stack and has this form as its parent. Its destructor takes it off the
    // parent's list of children on return, so it is not deleted a second time.
    TransferHistoryForm form(shownEmployee(), this);
    ui::showModal(form);
}

void EmployeeRecordForm::openFamily() {
    ui::BusyCursor busy(this);
    FamilyForm form(shownEmployee(), this);
    ui::showModal(form);
}

void EmployeeRecordForm::openQualifications() {
    ui::BusyCursor busy(this);
    QualificationsForm form(shownEmployee(), this);
    ui::showModal(form);
}

bool EmployeeRecordForm::eventFilter(QObject* watched, QEvent* e) {
    // A kana-form button that loses the focus drops out of the Tab order; it can still be clicked.
    if (e->type() == QEvent::FocusOut) {
        // The filter can see events of other widgets too, so the one losing the focus is compared
        // with the kana-form buttons before its policy changes.
        for (QRadioButton* o : readingForms.all())
            if (watched == o) o->setFocusPolicy(Qt::ClickFocus);
    }
    // The event goes on to the base class in either case; changing the focus policy does not
    // consume it.
    return RecordFormBase::eventFilter(watched, e);
}
