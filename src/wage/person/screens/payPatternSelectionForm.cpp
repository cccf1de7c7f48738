/*
 * Offers the basic-pay patterns, has the user confirm one and hands it on. The patterns are read
 * once, at construction, and the list lines are added in the order of patterns_, so a line's row
 * is its index there; the two must stay in step. choosePattern goes from the selected line through
 * the question to chosen_, and goal_ then picks the wage list or the person selection. The form
 * stays open after either, so the user can take another pattern.
 */
#include "wage/person/screens/payPatternSelectionForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/person/screens/personSelectionForm.h"
#include "wage/person/screens/wageListFlow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using frame::twips;
using namespace wage::person;

namespace {
const QString kConfirmTitle = QStringLiteral("基本給パターン指定の確認");
}  // namespace

PayPatternSelectionForm::PayPatternSelectionForm(SelectionGoal goal, const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), goal_(goal), referenceDate_(referenceDate) {
    setupUi();
    connect(nextButton, &QPushButton::clicked, this, &PayPatternSelectionForm::choosePattern);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &PayPatternSelectionForm::showHelp);
    frame::install(this);
    listPatterns();
}

void PayPatternSelectionForm::setupUi() {
    setObjectName(QStringLiteral("frmCSKKihonkyuuPSentaku"));
    setWindowTitle(QStringLiteral("基本給パターン選択"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));

    instructionLabel = new QLabel(QStringLiteral("処理する基本給パターンを選択してください。"), this);
    instructionLabel->setObjectName(QStringLiteral("Label1"));
    instructionLabel->setGeometry(twips(1380), twips(480), twips(4800), twips(255));
    patternList = new QListWidget(this);
    patternList->setObjectName(QStringLiteral("DataList1"));
    patternList->setGeometry(twips(1380), twips(900), twips(3255), twips(2040));
    fields::choiceList(patternList);
    nextButton = new QPushButton(goal_ == SelectionGoal::WageList ? QStringLiteral("Report(&R)") : QStringLiteral("次へ(&F)"), this);
    nextButton->setObjectName(QStringLiteral("Command1"));
    nextButton->setGeometry(twips(4980), twips(3720), twips(1215), twips(555));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(6300), twips(3720), twips(1215), twips(555));
    helpButton = menus::makeHelpButton(this, 6840, 60, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
}

void PayPatternSelectionForm::listPatterns() {
    // When the read fails patterns_ stays empty and so does the list; choosePattern then stops at
    // its request to pick a pattern.
    ui::attempt([&] { patterns_ = offeredPatterns(company::connection()); });
    for (const PayPattern& p : patterns_) patternList->addItem(p.name);
    // Nothing is preselected, so the user has to pick a line before the next button leads
    // anywhere.
    patternList->setCurrentRow(-1);
}

void PayPatternSelectionForm::choosePattern() {
    // The line the user chose, not the current one that the list takes by itself on focus.
    const QListWidgetItem* chosenLine = patternList->selectedItems().value(0);
    // value(0) of an empty selection is a null pointer, which becomes row -1 and is caught by the
    // range check below.
    const int row = chosenLine ? patternList->row(chosenLine) : -1;
    if (row < 0 || row >= int(patterns_.size())) {
        ui::message(QStringLiteral("基本給パターンを指定してください。"), kConfirmTitle);
        return;
    }
    // The reference stays valid while the next screen is open, since patterns_ is filled only
    // during construction.
    const PayPattern& chosen = patterns_[size_t(row)];
    if (!ui::ask(QStringLiteral("『") + chosen.name + QStringLiteral("』を指定します。"), kConfirmTitle, ui::Icon::None))
        return;
    // Set only after a yes, so a declined question leaves the previously confirmed pattern in
    // place.
    chosen_ = chosen;
    if (goal_ == SelectionGoal::WageList) {
        // The code selects the employees of the list; the name serves only in its caption.
        previewWageList(referenceDate_, WageListFilter::ofPattern(chosen.code),
                        QStringLiteral("■") + chosen.name);
        return;
    }
    ui::BusyCursor busy(this);
    PersonSelectionForm persons(chosen, referenceDate_, this);
    ui::showModal(persons);
}

void PayPatternSelectionForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4042); }
