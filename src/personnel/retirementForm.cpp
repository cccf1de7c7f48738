/*
 * Runs the dialog that retires the employee whose code stands in gPersonnelCode. The constructor
 * builds the widgets and then loads the employee; the retire button starts disabled and is enabled
 * only when the load succeeds and finds him not yet retired. A click on it parses the date, asks
 * for confirmation, writes the change and closes the dialog as accepted. A failed write is
 * reported and leaves the dialog open.
 */
#include "personnel/retirementForm.h"

#include "personnel/personnelState.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/mainWindowState.h"
#include "company/companyState.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using frame::twips;

namespace {
const QString kDateFault = QStringLiteral("日付の入力が正しくありません。");
// Month and day carry no leading zero: 31 March 2020 shows as 2020年3月31日.
const QString kStoredDate = QStringLiteral("yyyy年M月d日");
}  // namespace

RetirementForm::RetirementForm(QWidget* parent) : QDialog(parent) {
    // The widgets and the validator must exist before they are connected, and load comes last
    // because it fills the labels and may enable the button.
    setupUi();
    validator_->onClick(retireButton, [this] { retire(); });
    connect(cancelButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &RetirementForm::showHelp);
    frame::install(this);
    load();
}

void RetirementForm::setupUi() {
    setObjectName(QStringLiteral("frmJinjiTaisyokusyori"));
    setWindowTitle(QStringLiteral("退職処理"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7650), twips(4365));
    validator_ = new fields::Validator(this);

    auto label = [this](const char* name, const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromUtf8(name));
        l->setGeometry(twips(left), twips(top), twips(width), twips(285));
        return l;
    };
    label("Label3", QStringLiteral("退職日を入力して「退職処理」ボタンを押してください。"), 360, 360, 6300);
    label("Label1(0)", QStringLiteral("社員Code:"), 840, 1080, 1320)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    codeLabel = label("Label4", QString(), 2280, 1080, 2400);
    label("Label1(1)", QStringLiteral("氏名:"), 840, 1560, 1320)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameLabel = label("Label5", QString(), 2280, 1560, 3000);
    label("Label1(2)", QStringLiteral("退職日:"), 840, 2040, 1320)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dateEdit = new QLineEdit(this);
    dateEdit->setObjectName(QStringLiteral("Text1"));
    dateEdit->setGeometry(twips(2280), twips(2040), twips(1800), twips(285));
    fields::selectAllOnFocus(dateEdit);
    validator_->add(dateEdit, [this] { return checkDate(); });
    label("Label2", QStringLiteral("入力例： 2000/3/31"), 4200, 2040, 2400);

    retireButton = menus::makeButton(this, QStringLiteral("退職処理(&T)"), 2280, 3000, 1455, 735, menus::kGrey,
                                     QStyle::SP_CustomBase);
    retireButton->setObjectName(QStringLiteral("Command1"));
    // Stays off until load has found an employee who can be retired; after a failed load employee_
    // holds no one to write.
    retireButton->setEnabled(false);
    cancelButton = menus::makeButton(this, QStringLiteral("キャンセル(&C)"), 3960, 3000, 1455, 735, menus::kGrey,
                                     QStyle::SP_CustomBase);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    // Without this a faulty date in the box could stand in the way of cancelling.
    fields::Validator::noValidation(cancelButton);
    helpButton = menus::makeHelpButton(this, 6840, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    fields::enterMovesOn(this);
}

void RetirementForm::load() {
    try {
        employee_ = personnel::retirement::load(company::connection(), personnel::gPersonnelCode);
    } catch (const Error& e) {
        // The dialog still opens after a failed load, with empty labels and the retire button
        // disabled.
        ui::reportFailure(e);
        return;
    }
    codeLabel->setText(employee_.code);
    nameLabel->setText(employee_.name);
    // Does not depend on the flag: a date stored for an employee in service is offered as the
    // starting text.
    if (employee_.retirementDate.isValid()) dateEdit->setText(employee_.retirementDate.toString(kStoredDate));
    if (employee_.retired) {
        ui::message(personnel::retirement::alreadyRetiredText(employee_.name), QStringLiteral("退職処理済データ"),
                    ui::Icon::Information);
        // The date of a retired employee can be read but not changed, and the return below leaves
        // the button disabled.
        dateEdit->setReadOnly(true);
        return;
    }
    retireButton->setEnabled(true);
}

bool RetirementForm::checkDate() {
    // Serves as the validator's rule for the date box; false follows after the user has been told.
    if (dates::parse(dateEdit->text())) return true;
    ui::message(kDateFault, QStringLiteral("入力エラー"), ui::Icon::Critical);
    return false;
}

void RetirementForm::retire() {
    // Checked again here: the box may never have had the focus.
    const auto date = dates::parse(dateEdit->text());
    if (!date) {
        ui::message(kDateFault, QStringLiteral("入力エラー"), ui::Icon::Critical);
        dateEdit->setFocus();
        return;
    }
    // The question quotes the text of the box, while the write below uses the date parsed from it.
    if (!ui::ask(personnel::retirement::retireQuestion(employee_.name, dateEdit->text()), QStringLiteral("更新の確認")))
        return;
    try {
        // Destroyed at the end of the try block, also when the write throws, so the busy cursor
        // does not outlast it into the messages.
        ui::BusyCursor busy(this);
        // Reads the state anew, so an employee retired since this dialog loaded is refused and not
        // written over.
        personnel::retirement::retire(company::connection(), employee_.code, *date);
    } catch (const Error& e) {
        ui::reportFailure(e);
        return;
    }
    ui::message(QStringLiteral("処理が終了しました。"), QStringLiteral("処理終了確認"), ui::Icon::Information);
    accept();
}

void RetirementForm::showHelp() { help::showTopic(this, help::HelpArea::Personnel, 3007); }
