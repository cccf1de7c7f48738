/*
 * Builds the menu for adding to or changing a wage design and leads from it to the individual
 * design screens. The constructor creates the controls, connects them and only then loads the
 * settings of the reference date into the two option groups. Choosing an option stores it at once
 * through storeChoice(), and a failed store reads the settings back so that the options match the
 * database again. The reference date and work mode are not kept here: each handler asks work() for
 * them when it runs.
 */
#include "wage/design/screens/designChangeMenu.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/money.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/navigation.h"
#include "platform/screens/ui.h"
#include "wage/design/screens/ageServiceTableForm.h"
#include "wage/design/screens/allowanceChoiceForm.h"
#include "wage/design/screens/allowanceSettingsForm.h"
#include "wage/design/designSettings.h"
#include "wage/design/screens/gradeTableSelector.h"
#include "wage/design/screens/payTableUsersForm.h"
#include "wage/intake/wageState.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using frame::twips;

namespace wage::design {
namespace {

using menus::kWorkButton;
using menus::kReturnButton;

// Position and size are in twips. The parent owns the label, so callers may ignore the returned
// pointer, as setupUi() does.
QLabel* note(QWidget* parent, const QString& text, int left, int top, int width, int height, bool red = false) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (red) l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

}  // namespace

DesignChangeMenu::DesignChangeMenu(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(usageCountButton, &QToolButton::clicked, this, &DesignChangeMenu::openPayTableUsers);
    connect(allowanceSettingsButton, &QToolButton::clicked, this, &DesignChangeMenu::openAllowanceSettings);
    connect(allowanceDesignButton, &QToolButton::clicked, this, &DesignChangeMenu::openAllowanceChoice);
    connect(ageServiceButton, &QToolButton::clicked, this, &DesignChangeMenu::openAgeServiceTables);
    // The lambda copies i, so each button keeps its own number. Buttons 0 to 2 pass types 1 to 3:
    // the middle button, i = 1, opens type 2.
    for (int i = 0; i < 3; ++i)
        connect(gradeTableButtons[i], &QToolButton::clicked, this, [this, i] { openGradeTableSelector(i + 1); });
    connect(catalogueButton, &QToolButton::clicked, this, &DesignChangeMenu::openCatalogue);
    connect(returnButton, &QToolButton::clicked, this, &DesignChangeMenu::returnToWageMenu);
    connect(helpButton, &QToolButton::clicked, this, &DesignChangeMenu::showHelp);
    // idClicked comes from the user's click and not from setChecked(), so showSettings() can
    // select an option without storing it again. The id is the number given in addButton(), and
    // the cast takes it as the enum's value.
    connect(unitGroup_, &QButtonGroup::idClicked, this,
            [this](int unit) { storeChoice(DesignSetting::RoundingUnit, rounding::storedCode(rounding::Unit(unit))); });
    connect(lowerRuleGroup_, &QButtonGroup::idClicked, this,
            [this](int rule) { storeChoice(DesignSetting::LowerStepRule, storedCode(LowerStepRule(rule))); });
    frame::install(this);
    // Loading comes last because it checks option buttons that setupUi() has to create first.
    load();
}

void DesignChangeMenu::setupUi() {
    setObjectName(QStringLiteral("frmMenuCSekkeitsuika"));
    menus::setupMenuForm(this, QStringLiteral("賃金設計追加変更メニュー"));
    using menus::makeButton;

    // Wider than the other menus: the notes and option captions are long.
    setFixedSize(twips(9000), twips(4860));

    // Left: the usage count and the allowance tables.
    usageCountButton = makeButton(this, QStringLiteral("賃金表利用者数(&U)"), 120, 240, 2700, 735, kWorkButton,
                                  QStyle::SP_FileDialogInfoView);
    note(this, QStringLiteral("事前に基準日現在で利用している賃金表をチェックし、変更のミスを防止してください。"), 120, 1035, 2700,
         1005);
    allowanceSettingsButton = makeButton(this, QStringLiteral("諸手当表設定(&T)"), 120, 2100, 2700, 735, kWorkButton,
                                         QStyle::SP_FileDialogListView);
    allowanceDesignButton = makeButton(this, QStringLiteral("諸手当表設計(&S)"), 120, 2940, 2700, 735, kWorkButton,
                                       QStyle::SP_FileDialogDetailedView);

    // Middle: the age and service tables and the three grade tables.
    ageServiceButton = makeButton(this, QStringLiteral("年齢別・勤続年数別(&W)"), 2940, 240, 2700, 615, kWorkButton,
                                  QStyle::SP_FileDialogContentsView);
    ageServiceButton->setObjectName(QStringLiteral("Command8"));
    const char* const grades[] = {"等級別1(&X)", "等級別2(&Y)", "等級別3(&Z)"};
    for (int i = 0; i < 3; ++i)
        gradeTableButtons << makeButton(this, QString::fromUtf8(grades[i]), 2940, 915 + 675 * i, 2700, 615, kWorkButton,
                                        QStyle::SP_FileDialogNewFolder);
    note(this, QStringLiteral("上記以外の基本給に変更が必要な場合は「賃金設計」で新たに設計を行ってください。"), 2940, 2985, 2700,
         1005);

    // Right: the two settings of the date.
    auto* unitFrame = new QGroupBox(QStringLiteral("単位"), this);
    unitFrame->setGeometry(twips(5760), twips(840), twips(3120), twips(825));
    unitGroup_ = new QButtonGroup(this);
    const char* const units[] = {"1円", "10円", "100円", "1000円"};
    // The index serves as button id, as position in unitOptions and as the value of
    // rounding::Unit. Changing the order of the captions would therefore store and show the wrong
    // unit.
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(units[i]), unitFrame);
        // Two options to a line: i % 2 picks the column and i / 2 the line. The fourth option, i =
        // 3, lands at left 120 + 1500 = 1620 and top 270 + 270 = 540.
        o->setGeometry(twips(120 + (i % 2) * 1500), twips(270 + (i / 2) * 270), twips(1380), twips(270));
        unitGroup_->addButton(o, i);
        unitOptions << o;
    }
    // A preselected option gives the group something to show when the settings can't be read or
    // hold an unknown code. It stores nothing.
    unitOptions[0]->setChecked(true);
    auto* ruleFrame = new QGroupBox(QStringLiteral("初号未満の号俸がある（等級別1～3）"), this);
    ruleFrame->setGeometry(twips(5760), twips(1725), twips(3120), twips(825));
    lowerRuleGroup_ = new QButtonGroup(this);
    const char* const rules[] = {"初号のマイナス側に追加する", "下限を初号として振り直す"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(rules[i]), ruleFrame);
        o->setGeometry(twips(120), twips(270 + i * 270), twips(2880), twips(270));
        // As with the units, the id is also the value of LowerStepRule and the position in
        // lowerRuleOptions.
        lowerRuleGroup_->addButton(o, i);
        lowerRuleOptions << o;
    }
    lowerRuleOptions[0]->setChecked(true);
    note(this, QStringLiteral("処理が終了したら、基準日以降の日付で該当者の個人別賃金を決定してください。"), 5760, 2610, 3120, 780,
         true);
    catalogueButton = makeButton(this, QStringLiteral("賃金表\u200B表示印刷(&C)"), 5760, 3480, 1500, 1155, kWorkButton,
                                 QStyle::SP_FileDialogDetailedView);
    returnButton = makeButton(this, QStringLiteral("賃金体系ﾒﾆｭｰに戻る(&B)"), 7380, 3480, 1500, 1155, kReturnButton,
                              QStyle::SP_ArrowBack);
    helpButton = menus::makeHelpButton(this, 8205, 120, 675, 675);
    fields::Validator::noValidation(returnButton);
}

void DesignChangeMenu::load() {
    // The settings of the date are ensured before they are read. If that fails, the method stops
    // and the options preselected in setupUi() stay.
    if (!ui::attempt([&] { ensureSettingsAt(company::connection(), work().referenceDate); })) return;
    showSettings();
}

void DesignChangeMenu::showSettings() {
    // Declared outside the lambda, which fills it by reference, so that the values outlive the
    // guarded read.
    DesignSettings s;
    if (!ui::attempt([&] { s = settingsAt(company::connection(), work().referenceDate); })) return;
    // A value outside its codes selects nothing new: the option shown stays.
    if (const auto unit = rounding::unitOf(s.unit)) unitOptions[int(*unit)]->setChecked(true);
    if (const auto rule = lowerStepRuleOf(s.lowerRule)) lowerRuleOptions[int(*rule)]->setChecked(true);
}

void DesignChangeMenu::storeChoice(DesignSetting setting, const QString& code) {
    try {
        // A false result means there was nothing to change, so choosing the option already in
        // force brings no message.
        if (!storeSetting(company::connection(), work().referenceDate, setting, code)) return;
    } catch (const Error& e) {
        ui::reportFailure(e);
        // The clicked option is already checked on the screen although its code was not stored.
        // Reading the settings again puts the selection back to the stored one.
        showSettings();
        return;
    }
    ui::message(QStringLiteral("設定を変更しました。"), QStringLiteral("設定変更"), ui::Icon::Information);
}

void DesignChangeMenu::openPayTableUsers() { ui::showOver<PayTableUsersForm>(this, work().referenceDate); }

void DesignChangeMenu::openAllowanceSettings() { ui::showOver<AllowanceSettingsForm>(this); }

void DesignChangeMenu::openAllowanceChoice() { ui::showOver<AllowanceChoiceForm>(this, work().referenceDate, work().mode); }

void DesignChangeMenu::openAgeServiceTables() { ui::showOver<AgeServiceTableForm>(this, work().referenceDate, work().mode); }

void DesignChangeMenu::openGradeTableSelector(int type) {
    // The order follows the three grade buttons, and type must be 1 to 3 because type - 1 is used
    // as the index unchecked. Type 3, for example, gives types[2], EvaluationPitch.
    const GradeTableType types[] = {GradeTableType::PayStepsNoEvaluation, GradeTableType::PayStepsCumulativeEvaluation,
                                    GradeTableType::EvaluationPitch};
    ui::showOver<GradeTableSelector>(this, types[type - 1], work().referenceDate, work().mode);
}

void DesignChangeMenu::openCatalogue() {
    ui::BusyCursor busy(this);
    navigation::open(navigation::Screen::WageTableCatalogue, this);
}

void DesignChangeMenu::returnToWageMenu() {
    // The caption is cleared while this menu is still open, then reject() closes it.
    mainWindow::clearReferenceCaption();
    reject();
}

void DesignChangeMenu::showHelp() { help::showTopic(this, help::HelpArea::Menu, 1015); }

}  // namespace wage::design
