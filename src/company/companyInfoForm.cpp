/*
 * Lets the user edit the one row of 会社テーブル and holds the SQL that loads and stores it on the open
 * company's connection. A box index from 0 to 11 ties kBoxes, txtFields and CompanyInfo::values
 * together; 7 to 11 are the titles of free masters 1 to 5. Loading fills the boxes and notes which
 * free masters hold rows, and the box rules use that note when a box is left and again before an
 * update. The update is written in one transaction after the user confirms.
 */
#include "company/companyInfoForm.h"

#include "platform/db.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"
#include "platform/text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace company {

namespace {
// The limit, allowEmpty and label go to text::checkFreeText; the column names the field in 会社テーブル.
struct BoxSpec {
    const char* column;
    const char* caption;
    const char* label;
    int limit;
    bool allowEmpty;
};
// The position is the box index, so a row moved here also moves its box, its column and its slot
// in values. The free master titles must stay at 7 to 11, because the rules for them test the
// index.
const BoxSpec kBoxes[12] = {
    {"会社名", "会社名:", "･･･会社名", 30, false},
    {"郵便番号", "郵便番号:", "･･･郵便番号", 8, true},
    {"所在地１", "所在地１:", "･･･所在地１", 40, true},
    {"所在地２", "所在地２:", "･･･所在地２", 40, true},
    {"tel", "ｔｅｌ:", "･･･tel", 13, true},
    {"fax", "fax:", "･･･fax", 13, true},
    {"代表者名", "代表者名:", "･･･代表者名", 30, true},
    {"自由マスタ1", "自由ﾏｽﾀ１:", "･･･自由ﾏｽﾀ1", 12, false},
    {"自由マスタ2", "自由ﾏｽﾀ２:", "･･･自由ﾏｽﾀ2", 12, true},
    {"自由マスタ3", "自由ﾏｽﾀ３:", "･･･自由ﾏｽﾀ3", 12, true},
    {"自由マスタ4", "自由ﾏｽﾀ４:", "･･･自由ﾏｽﾀ4", 12, true},
    {"自由マスタ5", "自由ﾏｽﾀ５:", "･･･自由ﾏｽﾀ5", 12, true},
};
// Title that marks a free master as not used; it is stored in the row like any other title.
const QString kUnset = QStringLiteral("未設定");
}  // namespace

const QStringList& companyColumns() {
    // Built once, on the first call, from kBoxes, so the SQL cannot get out of step with the
    // boxes.
    static const QStringList columns = [] {
        QStringList c;
        for (const BoxSpec& b : kBoxes) c << QString::fromUtf8(b.column);
        return c;
    }();
    return columns;
}

CompanyInfo readCompanyInfo() {
    QStringList quoted;
    for (const QString& c : companyColumns()) quoted << sql::ident(c);
    QSqlQuery q = sql::exec(company::connection(), QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) +
                                                 QStringLiteral(" FROM 会社テーブル LIMIT 1"));
    CompanyInfo info;
    if (q.next())
        for (int i = 0; i < 12; ++i) info.values[i] = q.value(i).toString();
    return info;
}

void writeCompanyInfo(const CompanyInfo& info) {
    QVariantList values;
    for (const QString& v : info.values) values << v;
    // An UPDATE on an empty table would change nothing and report no error, so the count decides
    // between INSERT and UPDATE.
    const int rows = sql::scalar(company::connection(), QStringLiteral("SELECT count(*) FROM 会社テーブル")).toInt();
    if (rows == 0) {
        QStringList cols, marks;
        for (const QString& c : companyColumns()) {
            cols << sql::ident(c);
            marks << QStringLiteral("?");
        }
        sql::exec(company::connection(),
                  QStringLiteral("INSERT INTO 会社テーブル (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                      marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                  values);
        return;
    }
    QStringList sets;
    for (const QString& c : companyColumns()) sets << sql::ident(c) + QStringLiteral(" = ?");
    sql::exec(company::connection(), QStringLiteral("UPDATE 会社テーブル SET ") + sets.join(QLatin1Char(',')), values);
}

bool freeMasterInUse(int n) {
    const QString table = QStringLiteral("自由マスタ%1").arg(n);
    return sql::scalar(company::connection(), QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(table) +
                                            QStringLiteral(")"))
        .toBool();
}

}  // namespace company

CompanyInfoForm::CompanyInfoForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(Command2, &QPushButton::clicked, this, &CompanyInfoForm::Command2_Click);
    connect(Command3, &QToolButton::clicked, this,
            [this] { help::showTopic(this, help::HelpArea::Personnel, 2001); });
    frame::install(this);
    Form_Load();
}

void CompanyInfoForm::setupUi() {
    setObjectName(QStringLiteral("frmKaisha"));
    setWindowTitle(QStringLiteral("会社情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));
    auto* validator = new fields::Validator(this);
    for (int i = 0; i < 12; ++i) {
        const int top = 240 + i * 330;
        auto* label = new QLabel(QString::fromUtf8(company::kBoxes[i].caption), this);
        label->setGeometry(twips(120), twips(top), twips(1200), twips(300));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(this);
        const int width = i == 0 || i == 2 || i == 3 ? 4300 : (i >= 7 ? 2200 : 2600);
        box->setGeometry(twips(1400), twips(top), twips(width), twips(300));
        lblLabels << label;
        txtFields << box;
        fields::selectAllOnFocus(box);
        box->installEventFilter(this);
        // The index is captured by value because the rule runs long after the loop has ended.
        validator->add(box, [this, i] { return txtFields_Validate(i); });
    }
    auto* Label1 = new QLabel(QStringLiteral("自由ﾏｽﾀ名を\n設定する欄"), this);
    Label1->setGeometry(twips(3950), twips(240 + 7 * 330 + 500), twips(1500), twips(600));
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    auto* bracket = new QFrame(this);
    // Spans the five free master rows: the top is 240 + 7 * 330 = 2550 and the height 1620, so it
    // ends at 4170, the lower edge of box 11 (3870 + 300).
    bracket->setGeometry(twips(3700), twips(240 + 7 * 330), twips(150), twips(5 * 330 - 30));
    bracket->setStyleSheet(QStringLiteral("border: 2px solid blue; border-left: none;"));

    Command1 = new QPushButton(QStringLiteral("更新(&U)"), this);
    Command1->setGeometry(twips(5880), twips(3000), twips(1500), twips(420));
    Command2 = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    Command2->setGeometry(twips(5880), twips(3600), twips(1500), twips(420));
    // Cancelling has to work even while the box being left holds text that breaks its rule.
    fields::Validator::noValidation(Command2);
    Command3 = menus::makeHelpButton(this, 6705, 120, 675, 675);
    validator->onClick(Command1, [this] { Command1_Click(); });
}

void CompanyInfoForm::Form_Load() {
    try {
        const company::CompanyInfo info = company::readCompanyInfo();
        for (int i = 0; i < 12; ++i) txtFields[i]->setText(info.values[i]);
        // Read once, when the form loads; master n goes to slot n - 1, and txtFields_Validate
        // finds it as index - 7.
        for (int n = 1; n <= 5; ++n) inUse_[n - 1] = company::freeMasterInUse(n);
        // With no row yet, or an empty name in it, the main window's name is offered, since box 0
        // may not be empty.
        if (txtFields[0]->text().isEmpty()) txtFields[0]->setText(mainWindow::companyName());
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
}

// The result has the opposite sense of txtFields_Validate: true here means the text was refused.
bool CompanyInfoForm::CheckInputError(int index) {
    const auto& spec = company::kBoxes[index];
    return !text::checkFreeText(txtFields[index]->text(), spec.limit, spec.allowEmpty,
                                   QString::fromUtf8(spec.label));
}

// Boxes 0 to 6 need only the text check. For a free master title, empty text and 未設定 are settled
// first, against inUse_, and any other title then goes through the text check.
bool CompanyInfoForm::txtFields_Validate(int index) {
    if (index < 7) return !CheckInputError(index);
    QLineEdit* box = txtFields[index];
    const bool inUse = inUse_[index - 7];
    if (box->text().isEmpty() || box->text() == company::kUnset) {
        if (inUse) {
            // A master holding codes cannot be switched off, neither by clearing its title nor by
            // typing the word for "not used".
            ui::message(QStringLiteral("使用中のデータがあるため未設定は許されません。"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
            return false;
        }
        if (box->text().isEmpty()) {
            // Clearing the title of an unused master takes two tries to leave: the first puts 未設定
            // in the box and keeps the focus, the second finds that word and returns true. An
            // update behaves the same way, stopping once at each emptied title.
            box->setText(company::kUnset);
            return false;  // the user sees the value before leaving again
        }
        return true;
    }
    return !CheckInputError(index);
}

bool CompanyInfoForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The cast serves only to compare pointers; an object that is not one of the boxes gives
        // -1 and is passed on.
        const int index = txtFields.indexOf(static_cast<QLineEdit*>(watched));
        if (index >= 0 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Only the text check runs here, not the in-use rule. This is where allowEmpty counts
            // for the free master titles, as txtFields_Validate deals with empty text before it
            // gets that far: Enter in an empty box 8 moves on, in an empty box 7 it does not.
            if (!CheckInputError(index)) focusNextChild();
            // The key is consumed even when the text is refused; otherwise QDialog would take
            // Enter as a press of its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void CompanyInfoForm::Command1_Click() {
    // Every box must hold a value that may be stored, not only the one just left.
    for (int i = 0; i < 12; ++i) {
        if (!txtFields_Validate(i)) {
            // Stops at the first box that fails, so the user gets one message at a time with the
            // focus where it applies.
            txtFields[i]->setFocus();
            return;
        }
    }
    // Set before the question, so both ways back to the open form, a refusal and a failed write,
    // have to restore the cursor.
    ui::setFormWaitCursor(this);
    if (!ui::ask(QStringLiteral("内容を変更します。\nよろしいですか。"), QStringLiteral("更新の確認"))) {
        ui::restoreFormCursor(this);
        return;
    }
    company::CompanyInfo info;
    for (int i = 0; i < 12; ++i) info.values[i] = txtFields[i]->text();
    try {
        // The row count and the write it leads to belong to the same transaction.
        sql::Transaction t(company::connection());
        company::writeCompanyInfo(info);
        t.commit();
    } catch (const Error& e) {
        ui::restoreFormCursor(this);
        ui::reportFailure(e);
        // The form stays open with the typed text, so the user can try again.
        return;
    }
    // Comes after the commit, so a failed write leaves the main window showing the old name.
    mainWindow::setCompanyName(info.values[0]);
    accept();
}

void CompanyInfoForm::Command2_Click() { reject(); }
