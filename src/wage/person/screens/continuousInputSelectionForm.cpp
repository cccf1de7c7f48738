/*
 * Narrows continuous input down to one mode and one item, then opens the matching entry form. The
 * radio buttons give the mode, the mode selects one of the stacked lists, and showChoice fills
 * that list from the database. A chosen line goes through pickItem, which remembers list, code and
 * name and has countEmployees look up how many rows there are; adjustment pay has no item and is
 * counted as soon as it is chosen. next checks the remembered pick and count before it hands mode,
 * item and date to the entry form.
 */
#include "wage/person/screens/continuousInputSelectionForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/person/screens/continuousAmountForm.h"
#include "wage/person/screens/continuousCategoryForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using frame::twips;
using namespace wage::person;

ContinuousInputSelectionForm::ContinuousInputSelectionForm(const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), referenceDate_(referenceDate) {
    setupUi();
    // clicked, unlike toggled, also comes when the option already checked is clicked again, which
    // refills the list and drops its pick; a setChecked in code triggers nothing.
    for (QRadioButton* o : choiceOptions) connect(o, &QRadioButton::clicked, this, &ContinuousInputSelectionForm::showChoice);
    for (QRadioButton* o : sideOptions) connect(o, &QRadioButton::clicked, this, &ContinuousInputSelectionForm::showChoice);
    // A line chosen with the keys is picked as a clicked one is; emptying a list picks nothing.
    for (QListWidget* l : itemLists)
        connect(l, &QListWidget::itemSelectionChanged, this, [this, l] {
            // value(0) gives a null pointer when the selection is empty, as it is after a clear.
            if (QListWidgetItem* line = l->selectedItems().value(0)) pickItem(line);
        });
    connect(nextButton, &QPushButton::clicked, this, &ContinuousInputSelectionForm::next);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &ContinuousInputSelectionForm::showHelp);
    frame::install(this);
    // Comes last because it needs the widgets and the options preset in setupUi; it fills the list
    // of basic pay by category.
    showChoice();
}

void ContinuousInputSelectionForm::setupUi() {
    setObjectName(QStringLiteral("frmCRenzoku_Sub"));
    setWindowTitle(QStringLiteral("連続入力（賃金項目選択 ）"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));

    choiceFrame = new QGroupBox(QStringLiteral("選択区分"), this);
    choiceFrame->setObjectName(QStringLiteral("Frame1"));
    choiceFrame->setGeometry(twips(960), twips(360), twips(1755), twips(1515));
    auto* choices = new QButtonGroup(this);
    // The captions have to follow the order of the choice constants, since mode() asks for the
    // buttons by those.
    const QString choiceCaptions[ChoiceCount] = {QStringLiteral("区分指定"), QStringLiteral("個人別"), QStringLiteral("調整給")};
    for (int i = 0; i < ChoiceCount; ++i) {
        auto* o = new QRadioButton(choiceCaptions[i], choiceFrame);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i + 1));
        o->setGeometry(twips(120), twips(420 + 300 * i), twips(1455), twips(270));
        choices->addButton(o);
        choiceOptions[std::size_t(i)] = o;
    }
    choiceOptions[CategoryChoice]->setChecked(true);

    sideFrame = new QGroupBox(QStringLiteral("賃金区分"), this);
    sideFrame->setObjectName(QStringLiteral("Frame2"));
    sideFrame->setGeometry(twips(960), twips(1920), twips(1755), twips(915));
    auto* sides = new QButtonGroup(this);
    const QString sideCaptions[SideCount] = {QStringLiteral("基本給"), QStringLiteral("手当")};
    for (int i = 0; i < SideCount; ++i) {
        auto* o = new QRadioButton(sideCaptions[i], sideFrame);
        o->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        o->setGeometry(twips(120), twips(300 + 270 * i), twips(1455), twips(270));
        sides->addButton(o);
        sideOptions[std::size_t(i)] = o;
    }
    sideOptions[BasicPaySide]->setChecked(true);

    // The lists all lie on the same spot; showChoice keeps at most one of them visible.
    for (int i = 0; i < int(itemLists.size()); ++i) {
        auto* l = new QListWidget(this);
        l->setObjectName(QStringLiteral("DataList%1").arg(i + 1));
        l->setGeometry(twips(2880), twips(480), twips(2115), twips(1320));
        fields::choiceList(l);
        itemLists[std::size_t(i)] = l;
    }
    auto* caution = new QLabel(QStringLiteral("【ご注意】"), this);
    caution->setObjectName(QStringLiteral("Label1"));
    caution->setGeometry(twips(2940), twips(2040), twips(1095), twips(255));
    auto* note = new QLabel(QStringLiteral("連続入力を行うためには、基準日のデータが必要です。あらかじめ個人別賃金決定メニューで"
                                           "「データ再計算」の処理を行ってください。"),
                            this);
    note->setObjectName(QStringLiteral("Label2"));
    note->setWordWrap(true);
    note->setGeometry(twips(2940), twips(2340), twips(4275), twips(855));
    for (QLabel* l : {caution, note}) l->setStyleSheet(QStringLiteral("color: red;"));

    nextButton = new QPushButton(QStringLiteral("次へ(&N)"), this);
    nextButton->setObjectName(QStringLiteral("Command2"));
    nextButton->setGeometry(twips(5100), twips(3720), twips(1215), twips(555));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command1"));
    cancelButton->setGeometry(twips(6360), twips(3720), twips(1215), twips(555));
    helpButton = menus::makeHelpButton(this, 6900, 60, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
}

// Adjustment pay is tested first because it has no side: a side button stays checked while its
// frame is hidden and must not count then.
ContinuousInputMode ContinuousInputSelectionForm::mode() const {
    if (choiceOptions[AdjustmentChoice]->isChecked()) return ContinuousInputMode::AdjustmentPay;
    const bool basic = sideOptions[BasicPaySide]->isChecked();
    if (choiceOptions[CategoryChoice]->isChecked())
        return basic ? ContinuousInputMode::BasicPayCategory : ContinuousInputMode::AllowanceCategory;
    return basic ? ContinuousInputMode::BasicPayAmount : ContinuousInputMode::AllowanceAmount;
}

// The lists follow the numbering of the enum: the mode with value 1 has itemLists[0], value 2 has
// itemLists[1] and so on. Renumbering ContinuousInputMode would shift the lists against their
// modes.
QListWidget* ContinuousInputSelectionForm::listOf(ContinuousInputMode mode) const {
    return mode == ContinuousInputMode::AdjustmentPay ? nullptr : itemLists[std::size_t(int(mode) - 1)];
}

void ContinuousInputSelectionForm::showChoice() {
    const ContinuousInputMode m = mode();
    QListWidget* shown = listOf(m);
    sideFrame->setVisible(shown != nullptr);
    for (QListWidget* l : itemLists) l->setVisible(l == shown);
    if (!shown) {
        // There is no item to wait for, so the count and its message come at once, with an empty
        // item code.
        countEmployees(m, QString());
        return;
    }
    // The list is filled afresh, without a pick.
    if (pickedList_ == shown) pickedList_ = nullptr;
    // A pick made in another list stays remembered, but next ignores it because that list is not
    // the one shown.
    shown->clear();
    ui::attempt([&] {
        ui::BusyCursor busy(this);
        for (const ContinuousInputItem& item : continuousInputItems(company::connection(), m)) {
            auto* line = new QListWidgetItem(item.name, shown);
            line->setData(Qt::UserRole, item.code);
        }
    });
}

void ContinuousInputSelectionForm::pickItem(QListWidgetItem* line) {
    // The list is remembered with the code because the code alone would not tell which mode the
    // pick was made for.
    pickedList_ = line->listWidget();
    pickedCode_ = line->data(Qt::UserRole).toString();
    pickedName_ = line->text();
    countEmployees(mode(), pickedCode_);
}

// Reads the rows with the same call the entry forms make and keeps only their number, so the count
// follows the same conditions as the table opened later.
void ContinuousInputSelectionForm::countEmployees(ContinuousInputMode m, const QString& item) {
    const bool done = ui::attempt([&] {
        ui::BusyCursor busy(this);
        employees_ = int(continuousInputRows(company::connection(), m, item, referenceDate_).size());
    });
    if (!done) return;
    if (*employees_ > 0)
        ui::info(QStringLiteral("該当する社員は%1人です。").arg(*employees_), QStringLiteral("検索結果"));
    else
        ui::critical(QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"));
}

void ContinuousInputSelectionForm::next() {
    const ContinuousInputMode m = mode();
    QString item, name;
    if (m != ContinuousInputMode::AdjustmentPay) {
        // item stays empty unless the pick was made in the list now shown. With nothing picked
        // pickedList_ is null, which no list equals.
        if (pickedList_ == listOf(m)) {
            item = pickedCode_;
            name = pickedName_;
        }
        if (item.isEmpty()) {
            ui::critical(sideOf(m) == PaySide::BasicPay ? QStringLiteral("基本給を指定してください。")
                                                        : QStringLiteral("手当を指定してください。"),
                         QStringLiteral("指定の確認"));
            return;
        }
    }
    // A count not taken yet is treated as 0, so the step ends here too.
    if (employees_.value_or(0) == 0) {
        ui::critical(QStringLiteral("該当者はいません。"), QStringLiteral("該当者無"));
        return;
    }
    if (isCategoryMode(m)) {
        // The entry form reads its data in the constructor, so isDesigned can be asked before
        // anything is shown; without categories its boxes would offer nothing to choose.
        ContinuousCategoryForm entry(m, item, name, referenceDate_, this);
        if (!entry.isDesigned()) {
            ui::info(name + QStringLiteral("が未設計です。\nこの画面を終了して先に") + name + QStringLiteral("の設計を行ってください。"),
                     QStringLiteral("未設計の確認"));
            return;
        }
        ui::showModal(entry);
    } else {
        ContinuousAmountForm entry(m, item, name, referenceDate_, this);
        // This form stays open after the entry form closes, ready for another item.
        ui::showModal(entry);
    }
}

void ContinuousInputSelectionForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4200); }
