/*
 * Shows the company's stored values in twelve text boxes, checks them and writes them back as one
 * record. The table kBoxes, the box arrays and CompanyInfo::values share one index, the
 * CompanyField value, so a change of order in one must be made in the others. loadCompanyInfo
 * fills the boxes and notes which free masters hold data; checkFieldOnLeave uses those notes both
 * when a box is left and again for each box before storing. storeCompanyInfo then asks, writes in
 * a transaction and passes the new name to the main window.
 */
#include "company/screens/companyInfoForm.h"

#include "platform/db.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"
#include "platform/text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using frame::twips;
using namespace company;

namespace {
// The fixed properties of one box. The texts are UTF-8 and go through QString::fromUtf8 where they
// are used.
struct BoxSpec {
    const char* caption;
    // The name of the box handed to the text check, apart from the caption beside the box.
    const char* label;
    // The limit given to text::checkFreeText; the box itself gets no maximum length from it.
    int limit;
    bool allowEmpty;
};
// In the order of company::CompanyField.
const BoxSpec kBoxes[kCompanyFieldCount] = {
    {"会社名:", "･･･会社名", 30, false},
    {"郵便番号:", "･･･郵便番号", 8, true},
    {"所在地１:", "･･･所在地１", 40, true},
    {"所在地２:", "･･･所在地２", 40, true},
    {"ｔｅｌ:", "･･･tel", 13, true},
    {"fax:", "･･･fax", 13, true},
    {"代表者名:", "･･･代表者名", 30, true},
    {"自由ﾏｽﾀ１:", "･･･自由ﾏｽﾀ1", 12, false},
    {"自由ﾏｽﾀ２:", "･･･自由ﾏｽﾀ2", 12, true},
    {"自由ﾏｽﾀ３:", "･･･自由ﾏｽﾀ3", 12, true},
    {"自由ﾏｽﾀ４:", "･･･自由ﾏｽﾀ4", 12, true},
    {"自由ﾏｽﾀ５:", "･･･自由ﾏｽﾀ5", 12, true},
};
// Stands in a free master title that is not used. checkFieldOnLeave compares the whole text with
// it, so a title that merely contains it counts as an ordinary one.
const QString kUnset = QStringLiteral("未設定");

// Holds only while the five free master titles are the last fields; a field added after them would
// be taken for a title.
bool isFreeMasterTitle(int field) { return field >= FreeMaster1Title; }
}  // namespace

CompanyInfoForm::CompanyInfoForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this,
            [this] { help::showTopic(this, help::HelpArea::Personnel, 2001); });
    frame::install(this);
    loadCompanyInfo();
}

void CompanyInfoForm::setupUi() {
    setObjectName(QStringLiteral("frmKaisha"));
    setWindowTitle(QStringLiteral("会社情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));
    auto* validator = new fields::Validator(this);
    for (int i = 0; i < kCompanyFieldCount; ++i) {
        // Rows are 330 twips apart and 300 high: row 0 starts at 240, and row 7, the first free
        // master title, at 240 + 7 * 330 = 2550.
        const int top = 240 + i * 330;
        auto* label = new QLabel(QString::fromUtf8(kBoxes[i].caption), this);
        label->setObjectName(QStringLiteral("lblLabels(%1)").arg(i));
        label->setGeometry(twips(120), twips(top), twips(1200), twips(300));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtFields(%1)").arg(i));
        const int width = i == CompanyName || i == Address1 || i == Address2 ? 4300 : (isFreeMasterTitle(i) ? 2200 : 2600);
        box->setGeometry(twips(1400), twips(top), twips(width), twips(300));
        fieldLabels[i] = label;
        fieldEdits[i] = box;
        if (i == PostalCode || i == Tel || i == Fax) fields::phoneBox(box);
        fields::selectAllOnFocus(box);
        // Brings the key presses of the box to eventFilter, which handles Enter.
        box->installEventFilter(this);
        // The index is captured by value, as the loop variable is gone by the time the check runs.
        validator->add(box, [this, i] { return checkFieldOnLeave(i); });
    }
    auto* freeMasterNote = new QLabel(QStringLiteral("自由ﾏｽﾀ名を\n設定する欄"), this);
    freeMasterNote->setObjectName(QStringLiteral("Label1"));
    freeMasterNote->setGeometry(twips(3950), twips(240 + 7 * 330 + 500), twips(1500), twips(600));
    freeMasterNote->setStyleSheet(QStringLiteral("color: blue;"));
    auto* bracket = new QFrame(this);
    // Spans the five free master rows: from 2550, with a height of 5 * 330 - 30 = 1620, it ends at
    // 4170, the lower edge of row 11.
    bracket->setGeometry(twips(3700), twips(240 + 7 * 330), twips(150), twips(5 * 330 - 30));
    bracket->setStyleSheet(QStringLiteral("border: 2px solid blue; border-left: none;"));

    updateButton = new QPushButton(QStringLiteral("更新(&U)"), this);
    updateButton->setObjectName(QStringLiteral("Command1"));
    updateButton->setGeometry(twips(5880), twips(3000), twips(1500), twips(420));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(5880), twips(3600), twips(1500), twips(420));
    fields::Validator::noValidation(cancelButton);
    helpButton = menus::makeHelpButton(this, 6705, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    validator->onClick(updateButton, [this] { storeCompanyInfo(); });
}

// Form_Load
void CompanyInfoForm::loadCompanyInfo() {
    ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        const CompanyInfo info = readCompanyInfo(db);
        for (int i = 0; i < kCompanyFieldCount; ++i) fieldEdits[i]->setText(info.values[i]);
        // Masters are numbered from 1 but the array from 0: master 3 is kept at index 2.
        for (int n = 1; n <= 5; ++n) freeMasterInUse_[n - 1] = freeMasterInUse(db, n);
        // A record without a name gets the main window's name as a proposal; it is stored only if
        // the user updates.
        if (fieldEdits[CompanyName]->text().isEmpty()) fieldEdits[CompanyName]->setText(mainWindow::companyName());
    });
}

bool CompanyInfoForm::isFieldTextValid(int field) {
    const BoxSpec& spec = kBoxes[field];
    return text::checkFreeText(fieldEdits[field]->text(), spec.limit, spec.allowEmpty, QString::fromUtf8(spec.label));
}

// Ordinary boxes get the text rule alone. An empty title of an unused free master is replaced by
// 未設定 and refused once; the next check finds that word and passes. With the master in use, both
// the empty box and the word are refused with a message.
bool CompanyInfoForm::checkFieldOnLeave(int field) {
    if (!isFreeMasterTitle(field)) return isFieldTextValid(field);
    QLineEdit* box = fieldEdits[field];
    // The title of master 2 is one past FreeMaster1Title and so reads index 1.
    const bool inUse = freeMasterInUse_[field - FreeMaster1Title];
    if (box->text().isEmpty() || box->text() == kUnset) {
        if (inUse) {
            // A master holding codes cannot be switched off, neither by clearing its title nor by
            // typing the word for "not used".
            ui::message(QStringLiteral("使用中のデータがあるため未設定は許されません。"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
            return false;
        }
        if (box->text().isEmpty()) {
            box->setText(kUnset);
            return false;  // the user sees the value before leaving again
        }
        return true;
    }
    return isFieldTextValid(field);
}

// Enter in a box moves to the next control instead of reaching the dialog, where it could press a
// button. If the text is refused the focus stays, and the key is swallowed either way.
bool CompanyInfoForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The position found is also the field number; events of other objects give end() and go
        // on to QDialog.
        const auto box = std::find(fieldEdits.begin(), fieldEdits.end(), watched);
        if (box != fieldEdits.end() && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (isFieldTextValid(int(box - fieldEdits.begin()))) focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void CompanyInfoForm::storeCompanyInfo() {
    // Every box must hold a value that may be stored, not only the one just left.
    for (int i = 0; i < kCompanyFieldCount; ++i) {
        // The check can change a box: an empty title of an unused master becomes 未設定 and ends this
        // press without storing, with the focus on that box.
        if (!checkFieldOnLeave(i)) {
            fieldEdits[i]->setFocus();
            return;
        }
    }
    ui::BusyCursor busy(this);
    if (!ui::ask(QStringLiteral("内容を変更します。\nよろしいですか。"), QStringLiteral("更新の確認"))) return;
    CompanyInfo info;
    for (int i = 0; i < kCompanyFieldCount; ++i) info.values[i] = fieldEdits[i]->text();
    const bool done = ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        // The commit is the last step, so an error thrown while writing skips it.
        sql::Transaction t(db);
        writeCompanyInfo(db, info);
        t.commit();
    }, &busy);
    // After a failure the form stays open with the typed texts, and the main window keeps the old
    // name.
    if (!done) return;
    mainWindow::setCompanyName(info.values[CompanyName]);
    accept();
}
