/*
 * Builds and runs the dialog on which one employee's wage decision is edited. Data goes round in a
 * loop: the decision is opened in the constructor and showDecision copies it to the controls, then
 * a changed list, a ticked box or a left entry box goes through edit into the decision, and the
 * screen is drawn again from it. The flag showing_ keeps the signals raised by that drawing from
 * being taken for user edits, and closed_ keeps a decision that was saved or cancelled from being
 * cancelled again. When the opening fails decision_ stays empty, and the handlers return before
 * touching it.
 */
#include "wage/person/screens/perPersonWageForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/person/wageDecisionChecks.h"
#include "wage/person/wageDecisionStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace wage::person;

namespace {

// Code and name of each entry of a list box.
using Choices = std::vector<std::pair<QString, QString>>;

// Fills a list box (only when its entries changed) and chooses the code; a code the list does
// not hold shows nothing.
void setChoices(QComboBox* combo, const Choices& choices, const QString& code) {
    // Compares entry by entry, code and name both, so that an unchanged list is not rebuilt on
    // each redraw. A differing count settles it at once, and the loop stops at the first
    // difference.
    bool same = combo->count() == int(choices.size());
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemData(i).toString() == choices[std::size_t(i)].first &&
               combo->itemText(i) == choices[std::size_t(i)].second;
    if (!same) {
        // Clearing and filling moves the current index, and the combo signals that as it would a
        // user's choice. Callers therefore have to hold showing_ while they call this.
        combo->clear();
        for (const auto& [c, name] : choices) combo->addItem(name, c);
    }
    // Stays -1, which is no selection, when no entry carries the code. Should two entries share a
    // code, the later one is chosen, since the loop does not stop at a match.
    int at = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toString() == code) at = i;
    // The index is set only when it differs. With codes A, B, C and the code B, the loop gives 1,
    // and a combo already at 1 is left alone.
    if (combo->currentIndex() != at) combo->setCurrentIndex(at);
}

// The entries of a category list, after an empty one that chooses none.
Choices categoryChoices(const std::vector<Category>& categories) {
    // The leading entry has an empty code, so a line whose category code is empty selects it and
    // shows as blank. A code missing from the list gives index -1 instead.
    Choices out{{QString(""), QString()}};
    for (const Category& c : categories) out.emplace_back(c.code, c.name);
    return out;
}

// Setting the text of a QLineEdit moves the cursor and drops the selection and the undo history,
// so a redraw leaves a box alone when it already shows the right text.
void setTextIfChanged(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

// A control that keeps its place in the layout while it is hidden.
template <class W>
W* keepsPlace(W* w) {
    // A layout normally gives the space of a hidden widget away. The dialog's size follows its
    // contents, so without this the rows would shift and the window would resize whenever a row
    // changed its kind.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
    return w;
}

// A sunken, right-aligned field for a computed amount. It reads 0 until showDecision fills it, and
// keeps that 0 if the decision cannot be opened.
QLabel* amountLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(frame::twips(1300));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// Sets only the look and the selection on focus. Which characters may be typed is left to the
// caller, because the amount boxes and the adjustment pay take different ones.
QLineEdit* numberBox(QWidget* parent, const QString& name, int widthTwips) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(frame::twips(widthTwips));
    fields::selectAllOnFocus(box);
    return box;
}

}  // namespace

// The order matters: connectHandlers needs the controls and the validator made by setupUi, and
// open fills those controls. Since open runs here, a failure message or the notices of loading
// appear before the caller can show the dialog.
PerPersonWageForm::PerPersonWageForm(const QString& employeeCode, const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), employeeCode_(employeeCode), referenceDate_(referenceDate) {
    setupUi();
    connectHandlers();
    frame::install(this);
    open();
}

PerPersonWageForm::~PerPersonWageForm() = default;

// Creates the controls, lays them out and sets the tab order, without reading the decision. The
// object names carry the row index, as in Text21(0), so each row's controls can be told apart.
void PerPersonWageForm::setupUi() {
    setObjectName(QStringLiteral("frmCSKKojinbetsu"));
    setWindowTitle(QStringLiteral("個人別賃金"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Made first because connectHandlers registers the checks of the entry boxes and the click of
    // the update button with it.
    validator_ = new fields::Validator(this);

    // The label belongs to the dialog unless a parent is given. The captions inside a group box
    // pass that box, so that they are its children like the other controls there.
    auto caption = [this](const QString& text, QWidget* parent = nullptr) {
        return new QLabel(text, parent ? parent : this);
    };
    auto valueLabel = [this](const QString& name, int widthTwips) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setMinimumWidth(frame::twips(widthTwips));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };

    // The employee header and the person inputs.
    auto* header = new QGridLayout;
    codeLabel = valueLabel(QStringLiteral("lblCode"), 900);
    nameLabel = valueLabel(QStringLiteral("lblShimei"), 2200);
    sexLabel = valueLabel(QStringLiteral("lblsei"), 600);
    ageLabel = valueLabel(QStringLiteral("lblnen"), 450);
    serviceLabel = valueLabel(QStringLiteral("lblkin"), 450);
    for (QLabel* l : {ageLabel, serviceLabel}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    categoryLabel = valueLabel(QStringLiteral("lblsyainkubun"), 1500);
    educationLabel = valueLabel(QStringLiteral("lblgakureki"), 1500);
    divisionLabel = valueLabel(QStringLiteral("lblsyozoku"), 1500);
    positionLabel = valueLabel(QStringLiteral("lblyakusyoku"), 1500);
    jobLabel = valueLabel(QStringLiteral("lblsyokusyu"), 1500);
    courseLabel = valueLabel(QStringLiteral("lblcourse"), 1500);
    householderLabel = valueLabel(QStringLiteral("lblsetai"), 1500);
    maritalLabel = valueLabel(QStringLiteral("lblkonin"), 1500);
    deemedAgeEdit = numberBox(this, QStringLiteral("Text7"), 500);
    deemedServiceEdit = numberBox(this, QStringLiteral("Text8"), 500);
    gradeEdit = numberBox(this, QStringLiteral("Text30"), 500);
    payStepEdit = numberBox(this, QStringLiteral("Text31"), 600);
    fields::digitsOnly(deemedAgeEdit);
    fields::digitsOnly(deemedServiceEdit);
    fields::digitsOnly(gradeEdit);
    fields::digitsOnly(payStepEdit, 0, true);
    evaluationCaption = caption(QStringLiteral("評価"));
    evaluationCaption->setObjectName(QStringLiteral("Label28"));
    evaluationCombo = keepsPlace(new QComboBox(this));
    evaluationCombo->setObjectName(QStringLiteral("DataCombo3"));
    evaluationCombo->setMinimumWidth(frame::twips(900));
    keepsPlace(evaluationCaption);
    auto* patternCaption = caption(QStringLiteral("基本給パターン"));
    patternCaption->setObjectName(QStringLiteral("Label1"));
    patternCombo = new QComboBox(this);
    patternCombo->setObjectName(QStringLiteral("DataCombo10"));
    patternCombo->setMinimumWidth(frame::twips(2600));

    auto years = [&](QLabel* actual, const QString& unit, QLineEdit* deemed) {
        auto* row = new QHBoxLayout;
        row->addWidget(actual);
        row->addWidget(caption(unit));
        row->addSpacing(frame::twips(120));
        row->addWidget(caption(QStringLiteral("(みなし)")));
        row->addWidget(deemed);
        row->addWidget(caption(unit));
        row->addStretch();
        return row;
    };
    header->addWidget(caption(QStringLiteral("社員Code")), 0, 0);
    header->addWidget(codeLabel, 0, 1);
    header->addWidget(caption(QStringLiteral("氏名")), 0, 2);
    header->addWidget(nameLabel, 0, 3);
    header->addWidget(caption(QStringLiteral("性別")), 0, 4);
    header->addWidget(sexLabel, 0, 5);
    header->addWidget(caption(QStringLiteral("年齢")), 1, 0);
    header->addLayout(years(ageLabel, QStringLiteral("歳"), deemedAgeEdit), 1, 1, 1, 2);
    header->addWidget(caption(QStringLiteral("勤続")), 1, 3, Qt::AlignRight);
    header->addLayout(years(serviceLabel, QStringLiteral("年"), deemedServiceEdit), 1, 4, 1, 3);
    // Eight caption and value pairs, three to a line, from grid row 2 on. The last one, i = 7,
    // lands in row 2 + 7 / 3 = 4, with its caption in column 2 and its value in column 3. The
    // inputs follow in row 5, so a tenth pair would run into them.
    const std::pair<const char*, QLabel*> names[] = {
        {"社員区分", categoryLabel}, {"最終学歴", educationLabel}, {"所属大", divisionLabel}, {"役職", positionLabel},
        {"職種", jobLabel},          {"ｺｰｽ", courseLabel},         {"世帯主", householderLabel}, {"婚姻", maritalLabel}};
    for (int i = 0; i < int(std::size(names)); ++i) {
        header->addWidget(caption(QString::fromUtf8(names[i].first)), 2 + i / 3, (i % 3) * 2);
        header->addWidget(names[i].second, 2 + i / 3, (i % 3) * 2 + 1);
    }
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(caption(QStringLiteral("等級")));
    inputs->addWidget(gradeEdit);
    inputs->addSpacing(frame::twips(240));
    inputs->addWidget(caption(QStringLiteral("号俸")));
    inputs->addWidget(payStepEdit);
    inputs->addSpacing(frame::twips(240));
    inputs->addWidget(evaluationCaption);
    inputs->addWidget(evaluationCombo);
    inputs->addSpacing(frame::twips(240));
    inputs->addWidget(patternCaption);
    inputs->addWidget(patternCombo);
    inputs->addStretch();
    header->addLayout(inputs, 5, 0, 1, 6);

    // The basic-pay rows.
    auto* basicFrame = new QGroupBox(this);
    basicFrame->setObjectName(QStringLiteral("Frame1"));
    auto* basicGrid = new QGridLayout(basicFrame);
    basicGrid->addWidget(caption(QStringLiteral("基　本　給"), basicFrame), 0, 0, Qt::AlignCenter);
    basicGrid->addWidget(caption(QStringLiteral("選択・入力"), basicFrame), 0, 1, Qt::AlignCenter);
    basicGrid->addWidget(caption(QStringLiteral("金　　　額"), basicFrame), 0, 2, Qt::AlignCenter);
    // Row 0 of the grid holds the captions, so line i sits in grid row i + 1 and the total in
    // kBasicPayRows + 1.
    for (int i = 0; i < kBasicPayRows; ++i) {
        BasicPayRow& r = basicPayRows[std::size_t(i)];
        r.nameLabel = new QLabel(basicFrame);
        r.nameLabel->setObjectName(QStringLiteral("lblkihonmei(%1)").arg(i));
        r.nameLabel->setMinimumWidth(frame::twips(1800));
        r.categoryCombo = keepsPlace(new QComboBox(basicFrame));
        r.categoryCombo->setObjectName(QStringLiteral("DataCombo12(%1)").arg(i));
        r.categoryCombo->setMinimumWidth(frame::twips(1800));
        r.amountEdit = keepsPlace(numberBox(basicFrame, QStringLiteral("Text21(%1)").arg(i), 1300));
        fields::digitsOnly(r.amountEdit);
        r.amountLabel = keepsPlace(amountLabel(basicFrame, QStringLiteral("lblkihon(%1)").arg(i)));
        basicGrid->addWidget(r.nameLabel, i + 1, 0);
        basicGrid->addWidget(r.categoryCombo, i + 1, 1);
        // The amount box goes into the same cell as the category list. That works because
        // showDecision makes at most one of the two visible, depending on the kind of the line.
        basicGrid->addWidget(r.amountEdit, i + 1, 1, Qt::AlignRight);
        basicGrid->addWidget(r.amountLabel, i + 1, 2);
    }
    basicPayTotalLabel = amountLabel(basicFrame, QStringLiteral("lblkihonkyuukei"));
    basicGrid->addWidget(caption(QStringLiteral("【基本給計】"), basicFrame), kBasicPayRows + 1, 1, Qt::AlignRight);
    basicGrid->addWidget(basicPayTotalLabel, kBasicPayRows + 1, 2);

    // The allowance rows.
    auto* allowanceFrame = new QGroupBox(this);
    allowanceFrame->setObjectName(QStringLiteral("Frame2"));
    auto* allowanceGrid = new QGridLayout(allowanceFrame);
    allowanceGrid->addWidget(caption(QStringLiteral("手　　　　当"), allowanceFrame), 0, 0, Qt::AlignCenter);
    allowanceGrid->addWidget(caption(QStringLiteral("表示"), allowanceFrame), 0, 1, Qt::AlignCenter);
    allowanceGrid->addWidget(caption(QStringLiteral("選択・入力"), allowanceFrame), 0, 2, Qt::AlignCenter);
    allowanceGrid->addWidget(caption(QStringLiteral("金　　　額"), allowanceFrame), 0, 3, Qt::AlignCenter);
    for (int i = 0; i < kAllowanceRows; ++i) {
        AllowanceRow& r = allowanceRows[std::size_t(i)];
        r.itemCombo = new QComboBox(allowanceFrame);
        r.itemCombo->setObjectName(QStringLiteral("DataCombo1(%1)").arg(i));
        r.itemCombo->setMinimumWidth(frame::twips(1800));
        r.shownCheck = new QCheckBox(allowanceFrame);
        r.shownCheck->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        r.categoryCombo = keepsPlace(new QComboBox(allowanceFrame));
        r.categoryCombo->setObjectName(QStringLiteral("DataCombo2(%1)").arg(i));
        r.categoryCombo->setMinimumWidth(frame::twips(1800));
        r.amountEdit = keepsPlace(numberBox(allowanceFrame, QStringLiteral("Text1(%1)").arg(i), 1300));
        fields::digitsOnly(r.amountEdit);
        // Unlike the basic-pay amount, this label is not wrapped in keepsPlace, because
        // showDecision does not hide it: a row that is not counted shows a zero amount.
        r.amountLabel = amountLabel(allowanceFrame, QStringLiteral("lblteate(%1)").arg(i));
        allowanceGrid->addWidget(r.itemCombo, i + 1, 0);
        allowanceGrid->addWidget(r.shownCheck, i + 1, 1, Qt::AlignCenter);
        allowanceGrid->addWidget(r.categoryCombo, i + 1, 2);
        // Shares its cell with the category list, as in the basic-pay rows.
        allowanceGrid->addWidget(r.amountEdit, i + 1, 2, Qt::AlignRight);
        allowanceGrid->addWidget(r.amountLabel, i + 1, 3);
    }
    allowanceTotalLabel = amountLabel(allowanceFrame, QStringLiteral("lblteatekei"));
    allowanceGrid->addWidget(caption(QStringLiteral("【手　当　計】"), allowanceFrame), kAllowanceRows + 1, 2, Qt::AlignRight);
    allowanceGrid->addWidget(allowanceTotalLabel, kAllowanceRows + 1, 3);

    // The adjustment pay and the wage total.
    auto* totalFrame = new QGroupBox(this);
    totalFrame->setObjectName(QStringLiteral("Frame3"));
    auto* totalGrid = new QGridLayout(totalFrame);
    adjustmentPayEdit = numberBox(totalFrame, QStringLiteral("Text33"), 1300);
    // Digits and a minus sign; the box shows its amount with grouping commas.
    fields::halfWidthEntry(adjustmentPayEdit, text::Entry::Number, QStringLiteral("-?[0-9,]*"));
    wageTotalLabel = amountLabel(totalFrame, QStringLiteral("lblkei"));
    totalGrid->addWidget(caption(QStringLiteral(" 調  整  給"), totalFrame), 0, 0);
    totalGrid->addWidget(adjustmentPayEdit, 0, 1, Qt::AlignRight);
    totalGrid->addWidget(caption(QStringLiteral("【賃　金　計】"), totalFrame), 1, 0);
    totalGrid->addWidget(wageTotalLabel, 1, 1);

    helpButton = menus::makeHelpButton(this, 0, 0, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command1"));
    helpButton->setFixedSize(frame::twips(675), frame::twips(675));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    updateButton = new QPushButton(QStringLiteral("更新(&U)"), this);
    updateButton->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* b : {cancelButton, updateButton}) b->setMinimumSize(frame::twips(1500), frame::twips(555));
    // Cancelling has to work even while a box holds a value its check refuses. Otherwise the user
    // would have to correct the entry before being able to throw it away.
    fields::Validator::noValidation(cancelButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(helpButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(updateButton);

    auto* left = new QVBoxLayout;
    left->addWidget(basicFrame);
    left->addWidget(totalFrame);
    left->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(allowanceFrame);
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addLayout(body);
    main->addLayout(buttons);
    // Ties the window to the size its layout asks for, so the user cannot resize it. It stays
    // steady across redraws because the controls that come and go keep their space.
    main->setSizeConstraint(QLayout::SetFixedSize);
    fields::enterMovesOn(this);

    // The person inputs, the basic-pay rows, the adjustment pay, the allowance rows, then the
    // buttons: every box is followed by a control that checks it.
    std::vector<QWidget*> order{deemedAgeEdit, deemedServiceEdit, gradeEdit, payStepEdit, evaluationCombo, patternCombo};
    // Both the list and the amount box of a row are put in the chain although at most one is
    // visible, since Qt passes over hidden widgets when the focus moves on.
    for (const BasicPayRow& r : basicPayRows) order.insert(order.end(), {r.categoryCombo, r.amountEdit});
    order.push_back(adjustmentPayEdit);
    for (const AllowanceRow& r : allowanceRows) order.insert(order.end(), {r.itemCombo, r.shownCheck, r.categoryCombo, r.amountEdit});
    order.insert(order.end(), {updateButton, cancelButton, helpButton});
    // setTabOrder links just two widgets, so the chain is built pair by pair in order. A new input
    // has to be put into the vector at its place on the screen.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Boxes with typed values report through the validator when they are left, lists and check boxes
// through their own signals at once. Both ways end in edit, except that an allowance item first
// passes the duplicate test in chooseAllowance.
void PerPersonWageForm::connectHandlers() {
    for (QLineEdit* box : {deemedAgeEdit, deemedServiceEdit, gradeEdit, payStepEdit, adjustmentPayEdit})
        validator_->add(box, [this, box] { return leavePersonInput(box); });
    for (int i = 0; i < kBasicPayRows; ++i) {
        const BasicPayRow& r = basicPayRows[std::size_t(i)];
        validator_->add(r.amountEdit, [this, i] { return leaveAmount(basicPayRows[std::size_t(i)].amountEdit, true, i); });
        // This signal also comes when showDecision sets the list, and edit ignores it then. The
        // lambda keeps the row index and not the local reference r, which is gone once the loop
        // has moved on.
        connect(r.categoryCombo, &QComboBox::currentIndexChanged, this, [this, i] {
            const QString code = basicPayRows[std::size_t(i)].categoryCombo->currentData().toString();
            edit([&] { return decision_->chooseBasicPayCategory(i, code); });
        });
    }
    for (int i = 0; i < kAllowanceRows; ++i) {
        const AllowanceRow& r = allowanceRows[std::size_t(i)];
        validator_->add(r.amountEdit, [this, i] { return leaveAmount(allowanceRows[std::size_t(i)].amountEdit, false, i); });
        connect(r.itemCombo, &QComboBox::currentIndexChanged, this, [this, i] { chooseAllowance(i); });
        // toggled is raised by setChecked as well as by a click, so this too depends on the
        // showing_ test in edit.
        connect(r.shownCheck, &QCheckBox::toggled, this,
                [this, i](bool on) { edit([&] { return decision_->setAllowanceShown(i, on); }); });
        connect(r.categoryCombo, &QComboBox::currentIndexChanged, this, [this, i] {
            const QString code = allowanceRows[std::size_t(i)].categoryCombo->currentData().toString();
            edit([&] { return decision_->chooseAllowanceCategory(i, code); });
        });
    }
    connect(patternCombo, &QComboBox::currentIndexChanged, this, [this] {
        const QString code = patternCombo->currentData().toString();
        edit([&] { return decision_->choosePattern(code); });
    });
    connect(evaluationCombo, &QComboBox::currentIndexChanged, this, [this] {
        const QString letter = evaluationCombo->currentData().toString();
        edit([&] { return decision_->chooseEvaluation(letter); });
    });
    connect(helpButton, &QToolButton::clicked, this, &PerPersonWageForm::showHelp);
    connect(cancelButton, &QPushButton::clicked, this, &PerPersonWageForm::reject);
    // The click is routed through the validator and not connected directly, so that saving is tied
    // to the check of the box being left.
    validator_->onClick(updateButton, [this] { saveAndClose(); });
}

void PerPersonWageForm::open() {
    const bool opened = ui::attempt([&] {
        ui::BusyCursor busy(this);
        // decision_ gets a value only after openDecision has returned, so an exception leaves it
        // empty and no half-opened decision can reach the handlers.
        decision_.emplace(openDecision(company::connection(), employeeCode_, referenceDate_));
    });
    if (!opened) {
        // Nothing was written; the screen can only be closed.
        updateButton->setEnabled(false);
        return;
    }
    const WageDecision& d = *decision_;
    const EmployeeHeader& h = d.header();
    const std::pair<QLabel*, QString> shown[] = {
        {codeLabel, h.code},         {nameLabel, h.name},         {sexLabel, h.sex},
        {ageLabel, h.age},           {serviceLabel, h.service},   {categoryLabel, h.category},
        {educationLabel, h.education}, {divisionLabel, h.division}, {positionLabel, h.position},
        {jobLabel, h.job},           {courseLabel, h.course},     {householderLabel, h.householder},
        {maritalLabel, h.marital}};
    for (const auto& [label, value] : shown) label->setText(value);
    // These five boxes are filled here and not by showDecision. A setter that changed one of these
    // values beyond what was typed would need its own refresh of the box.
    gradeEdit->setText(d.grade());
    payStepEdit->setText(d.payStep());
    deemedAgeEdit->setText(d.deemedAge());
    deemedServiceEdit->setText(d.deemedService());
    adjustmentPayEdit->setText(shownAmount(d.adjustmentPay()));
    showDecision();
    // The notices come last, after the controls have been filled from the decision they refer to.
    showNotices(d.loadNotices());
}

// Copies the whole decision to the controls, not just the line that changed, since one edit can
// alter the amounts of several rows and the totals. It reads the decision and does not change it.
void PerPersonWageForm::showDecision() {
    if (!decision_) return;
    const WageDecision& d = *decision_;
    // From here to the end of the function each list or check box that is set raises its change
    // signal. Without the flag, those signals would call back into the decision halfway through
    // the drawing.
    showing_ = true;
    Choices patterns;
    for (const Pattern& p : d.patterns()) patterns.emplace_back(p.code, p.name);
    setChoices(patternCombo, patterns, d.patternCode());
    Choices letters;
    for (const QString& l : d.evaluationLetters()) letters.emplace_back(l, l);
    setChoices(evaluationCombo, letters, d.evaluation());
    evaluationCombo->setVisible(d.evaluationShown());
    evaluationCaption->setVisible(d.evaluationShown());

    for (int i = 0; i < kBasicPayRows; ++i) {
        const BasicPayLine& line = d.basicPay()[std::size_t(i)];
        const BasicPayRow& r = basicPayRows[std::size_t(i)];
        r.nameLabel->setText(line.name);
        // Both flags test the same kind, so they cannot both be true. A line that is not counted,
        // or is of another kind, shows neither the list nor the amount box.
        const bool category = line.counted() && line.kind == TableKind::Category;
        const bool typed = line.counted() && line.kind == TableKind::PerPersonAmount;
        // A list is filled only when it is about to be seen. A hidden one may keep the entries of
        // an earlier pattern until its row is of the category kind again.
        if (category) setChoices(r.categoryCombo, categoryChoices(line.categories), line.categoryCode);
        r.categoryCombo->setVisible(category);
        if (typed) setTextIfChanged(r.amountEdit, line.amountText);
        r.amountEdit->setVisible(typed);
        r.amountLabel->setText(shownAmount(line.amount));
        r.amountLabel->setVisible(line.counted());
    }
    // The first entry has an empty code, so the user can clear a row by choosing it, and a row
    // without an allowance is shown by it.
    Choices allowances{{QString(""), QString()}};
    for (const PayItem& item : d.allowanceItems()) allowances.emplace_back(item.code, item.name);
    for (int i = 0; i < kAllowanceRows; ++i) {
        const AllowanceLine& line = d.allowances()[std::size_t(i)];
        const AllowanceRow& r = allowanceRows[std::size_t(i)];
        setChoices(r.itemCombo, allowances, line.item);
        r.shownCheck->setChecked(line.shown);
        const bool category = line.counted() && line.kind == TableKind::Category;
        const bool typed = line.counted() && line.kind == TableKind::PerPersonAmount;
        if (category) setChoices(r.categoryCombo, categoryChoices(line.categories), line.categoryCode);
        r.categoryCombo->setVisible(category);
        if (typed) setTextIfChanged(r.amountEdit, line.amountText);
        r.amountEdit->setVisible(typed);
        // A row that is switched off or empty may still carry an amount, so zero is shown in its
        // place.
        r.amountLabel->setText(shownAmount(line.counted() ? line.amount : Money()));
    }
    const Totals t = d.totals();
    basicPayTotalLabel->setText(shownAmount(t.basicPay));
    allowanceTotalLabel->setText(shownAmount(t.allowances));
    wageTotalLabel->setText(shownAmount(t.wage));
    // Cleared only after the last control is set. If the function returned earlier without this,
    // edit would ignore what the user does from then on.
    showing_ = false;
}

void PerPersonWageForm::showNotices(const Notices& notices) {
    for (const Notice& n : notices) ui::message(n.text, n.title, ui::Icon::Information);
}

// The one gate through which the controls change the decision. The change is a callable that
// returns the notices to show. Redraws and calls without a decision are turned away first, so the
// callables may use decision_ without a test of their own.
template <class Edit>
void PerPersonWageForm::edit(Edit&& change) {
    if (showing_ || !decision_) return;
    Notices notices;
    try {
        // The busy cursor lives only as long as the try block, so it is gone before a message box
        // opens.
        ui::BusyCursor busy(this);
        notices = change();
    } catch (const Error& e) {
        // Redrawing before the report puts the controls back to what the decision holds, so the
        // user does not read the message over a choice that was not taken.
        showDecision();
        ui::reportFailure(e);
        return;
    }
    showDecision();
    showNotices(notices);
}

// Called by the validator when a person input is left. False means the value was refused and has
// not reached the decision; true means it was handed on. An error while the change is applied is
// reported by edit and still gives true.
bool PerPersonWageForm::leavePersonInput(QLineEdit* box) {
    if (!decision_) return true;
    const bool adjustment = box == adjustmentPayEdit;
    // An emptied adjustment pay counts as zero. The 0 is written before the check, so that the
    // check and the value read below both see it.
    if (adjustment && box->text().isEmpty()) box->setText(QStringLiteral("0"));
    // The last branch takes whatever box is left over as the adjustment pay. That holds for the
    // five boxes registered in connectHandlers; a sixth would need its own branch here and its own
    // case below.
    const DecisionInput input = box == deemedAgeEdit       ? DecisionInput::DeemedAge
                                : box == deemedServiceEdit ? DecisionInput::DeemedService
                                : box == gradeEdit         ? DecisionInput::Grade
                                : box == payStepEdit       ? DecisionInput::PayStep
                                                           : DecisionInput::AdjustmentPay;
    if (const std::optional<Refusal> refusal = refusalOf(input, box->text())) {
        ui::reportFailure(*refusal);
        return false;
    }
    const QString value = box->text();
    // The return type is written out because the empty braces at the end give the compiler nothing
    // to deduce it from.
    edit([&]() -> Notices {
        switch (input) {
        case DecisionInput::DeemedAge: return decision_->setDeemedAge(value);
        case DecisionInput::DeemedService: return decision_->setDeemedService(value);
        case DecisionInput::Grade: return decision_->setGrade(value);
        case DecisionInput::PayStep: return decision_->setPayStep(value);
        default: break;
        }
        // The adjustment pay is the case that leaves the switch. Its text is turned into an amount
        // and written back in the display form, which showDecision would not do for this box.
        const Money amount = Money::parse(value).value_or(Money());
        box->setText(shownAmount(amount));
        decision_->setAdjustmentPay(amount);
        return {};
    });
    return true;
}

// Serves both tables: basicPay chooses between them and row counts from 0. A refused text leaves
// the decision as it was, while an accepted one is handed over as typed.
bool PerPersonWageForm::leaveAmount(QLineEdit* box, bool basicPay, int row) {
    if (!decision_) return true;
    if (const std::optional<Refusal> refusal = refusalOf(DecisionInput::Amount, box->text())) {
        ui::reportFailure(*refusal);
        return false;
    }
    const QString value = box->text();
    edit([&] {
        if (basicPay) decision_->setBasicPayAmount(row, value);
        else decision_->setAllowanceAmount(row, value);
        // The two amount setters are called for their effect alone, so an empty set of notices
        // satisfies edit.
        return Notices{};
    });
    return true;
}

void PerPersonWageForm::chooseAllowance(int row) {
    // Tested here as well as in edit, because a redraw that sets the item list must not reach the
    // duplicate test and its message.
    if (showing_ || !decision_) return;
    QComboBox* combo = allowanceRows[std::size_t(row)].itemCombo;
    const QString code = combo->currentData().toString();
    // The same allowance may not stand in two rows. If row 0 holds an item and the user picks it
    // in row 4, the message appears, row 4 is emptied and the focus returns to its list. The item
    // row 4 held before is not restored.
    if (decision_->isChosenElsewhere(row, code)) {
        ui::reportFailure(duplicateAllowance());
        // Emptying goes through edit, so the row is also cleared in the decision and the redraw
        // sets the list back to its blank entry.
        edit([&] { return decision_->chooseAllowance(row, QString()); });
        combo->setFocus();
        return;
    }
    edit([&] { return decision_->chooseAllowance(row, code); });
}

void PerPersonWageForm::saveAndClose() {
    // The test of closed_ keeps a decision that has already been saved or cancelled from being
    // saved again.
    if (!decision_ || closed_) return;
    try {
        ui::BusyCursor busy(this);
        saveDecision(company::connection(), *decision_);
    } catch (const Refusal& r) {
        // A refusal leaves the screen open with closed_ still false, so the user can correct the
        // entry and update again, or cancel.
        ui::reportFailure(r);
        return;
    } catch (const Error& e) {
        // Nothing of the save remains; the screen closes as a cancel does, so that the adjustment
        // row carried forward at the opening goes back too.
        ui::reportRolledBack(e);
        // closed_ is still false at this point, which is what makes reject run cancelDecision.
        // Setting it before the save would skip that step.
        reject();
        return;
    }
    // Set before the dialog closes, so that a later reject cannot cancel what has just been saved.
    closed_ = true;
    accept();
}

// QDialog sends Esc and the close box here too, so this one override covers them together with the
// cancel button and a failed save.
void PerPersonWageForm::reject() {
    if (!closed_) {
        // Set before the cancel is tried, so that a second call, for instance while the error
        // message is open, does not start it again.
        closed_ = true;
        if (decision_) {
            try {
                ui::BusyCursor busy(this);
                cancelDecision(company::connection(), *decision_);
            } catch (const Error& e) {
                // A failed cancel is reported but does not keep the dialog open: control goes on
                // to QDialog::reject below.
                ui::reportRolledBack(e);
            }
        }
    }
    QDialog::reject();
}

void PerPersonWageForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4089); }
