/*
 * Edits the company's allowance settings one record at a time, on top of the add, edit and delete
 * cycle of RecordFormBase. The overrides supply the steps of that cycle: showCurrent() copies the
 * current row of records into the fields, clearForAdd() and beginEdit() prepare an entry,
 * checkAll() vets it, and store() or deleteCurrent() writes. codeBeforeEdit_ links these steps,
 * since it holds the code the edited row had while the user may type another. Writes use the
 * carrier that load() attaches, and done() holds the form open while too many allowances are in
 * use.
 */
#include "wage/design/screens/allowanceSettingsForm.h"

#include "company/codeCarryOver.h"
#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/recordGrid.h"
#include "platform/text.h"
#include "platform/screens/ui.h"
#include "wage/design/allowanceSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using frame::twips;

namespace wage::design {
namespace {

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, const char* objectName) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(objectName));
    l->setGeometry(twips(left), twips(top), twips(width), twips(285));
    return l;
}

// The result is false in every case, so a check can be written as condition || refuse(...) and
// shows its message when the condition fails.
bool refuse(const QString& text, const QString& title) {
    ui::message(text, title, ui::Icon::Critical);
    return false;
}

}  // namespace

AllowanceSettingsForm::AllowanceSettingsForm(QWidget* parent) : RecordFormBase(parent, help::HelpArea::Wage, 4081) {
    setupUi();
    load();
}

AllowanceSettingsForm::~AllowanceSettingsForm() = default;

void AllowanceSettingsForm::setupUi() {
    setObjectName(QStringLiteral("frmCSETeatesettei"));
    setWindowTitle(QStringLiteral("諸手当表設定"));
    QWidget* c = content();

    const char* const captions[] = {"Code:", "手当名称:", "表種区分:", "表利用の有無:"};
    const char* const captionNames[] = {"lblLabels(0)", "lblLabels(1)", "lblLabels(2)", "lblLabels(4)"};
    // The captions stand at 180, 540, 900 and 1260 twips, the tops of the four inputs placed
    // below; moving one means moving the other.
    for (int i = 0; i < 4; ++i)
        label(c, QString::fromUtf8(captions[i]), 120, 180 + 360 * i, 1380, captionNames[i])
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    codeEdit = new QLineEdit(c);
    codeEdit->setObjectName(QStringLiteral("txtFields(0)"));
    codeEdit->setGeometry(twips(1620), twips(180), twips(600), twips(285));
    label(c, QStringLiteral("数字で1～99"), 2340, 180, 1800, "Label1");
    nameEdit = new QLineEdit(c);
    nameEdit->setObjectName(QStringLiteral("txtFields(1)"));
    nameEdit->setGeometry(twips(1620), twips(540), twips(2400), twips(285));
    label(c, QStringLiteral("全角5字以内推奨"), 4140, 540, 1800, "Label2");
    kindCombo = new CodeCombo(c);
    kindCombo->setObjectName(QStringLiteral("DataCombo1"));
    kindCombo->setGeometry(twips(1620), twips(900), twips(2400), twips(300));
    inUseCheck = new QCheckBox(QStringLiteral("利用する場合はチェックしてください。(&R)"), c);
    inUseCheck->setObjectName(QStringLiteral("Check1"));
    inUseCheck->setGeometry(twips(1620), twips(1260), twips(4500), twips(285));

    auto* warning = new QLabel(QStringLiteral("※過去に利用したことがある手当は、理由なく変更・削除をしないでください。"), c);
    warning->setObjectName(QStringLiteral("Label3"));
    warning->setGeometry(twips(120), twips(1680), twips(6540), twips(480));
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: red;"));

    allowanceGrid = new QTableView(c);
    allowanceGrid->setObjectName(QStringLiteral("DataGrid1"));
    allowanceGrid->setGeometry(twips(120), twips(2220), twips(6660), twips(2880));

    setupFrame(6900, 5820);

    fields::digitsOnly(codeEdit, 2);
    fields::selectAllOnFocus(codeEdit);
    fields::selectAllOnFocus(nameEdit);
    fields::enterMovesOn(this);
    validator.add(codeEdit, [this] { return isCodeValid(); });
    validator.add(nameEdit, [this] { return isNameValid(); });
    validator.add(kindCombo, [this] { return isKindValid(); });
}

QSqlDatabase AllowanceSettingsForm::connection() const { return company::connection(); }

void AllowanceSettingsForm::load() {
    // A failure inside the lambda skips the rest of it, yet the lines after it still run, so the
    // form comes up with its inputs disabled. The grid is handed pointers to gridRows and records,
    // which is why both are members and not locals.
    ui::attempt([&] {
        const QSqlDatabase db = connection();
        records.open(db, allowanceSettingsStatement());
        kindCombo->setList(allowanceKinds(db));
        gridRows.open(db, allowanceSettingsListStatement());
        bindRecordGrid(allowanceGrid, &gridRows, &records,
                       {{QStringLiteral("Code"), 750},
                        {QStringLiteral("手当名称"), 1875},
                        {QStringLiteral("表種区分"), 1875},
                        {QStringLiteral("表利用の有無"), 1875}});
        // The evaluation and bonus files are attached now, before any transaction of the editor.
        carrier_.attach(db, company::openFolderName());
    });
    setInputsEnabled(false);
    refreshButtons();
    showCurrent();
}

// --- showing a row ------------------------------------------------------------------------------

void AllowanceSettingsForm::showCurrent() {
    const Recordset& rs = records;
    codeEdit->setText(rs.value(QStringLiteral("Code")).toString());
    nameEdit->setText(rs.value(QStringLiteral("手当名称")).toString());
    kindCombo->setCode(rs.value(QStringLiteral("表種区分")));
    // A null converts to 0 and leaves the box clear; a nonzero number, 1 or -1 alike, checks it.
    inUseCheck->setChecked(rs.value(QStringLiteral("表利用の有無")).toLongLong() != 0);
}

void AllowanceSettingsForm::setInputsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{codeEdit, nameEdit, kindCombo, inUseCheck}) w->setEnabled(enabled);
    // The list is hidden while a record is edited.
    allowanceGrid->setVisible(!enabled);
    if (enabled) codeEdit->setFocus();
}

void AllowanceSettingsForm::clearForAdd() {
    codeEdit->clear();
    nameEdit->clear();
    kindCombo->clearCode();
    inUseCheck->setChecked(false);
    codeBeforeEdit_.clear();
}

void AllowanceSettingsForm::beginEdit() {
    statusLabel->setText(QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
    // Taken before the user types, because store() passes it on as the former code and
    // isCodeValid() compares against it.
    codeBeforeEdit_ = codeEdit->text();
}

// --- checks -------------------------------------------------------------------------------------

bool AllowanceSettingsForm::isCodeValid() {
    // The padded code goes back into the field first, since store() later reads the field and must
    // save the same text that was checked here.
    const QString code = paddedAllowanceCode(codeEdit->text());
    codeEdit->setText(code);
    // A code left as it was needs no search for a duplicate.
    const bool checkDuplicate = isAdding || (isEditing && code != codeBeforeEdit_);
    std::optional<QString> refusal;
    // A failed lookup counts as invalid; after a successful one, an unset refusal means the code
    // is acceptable.
    if (!ui::attempt([&] { refusal = allowanceCodeRefusal(connection(), code, checkDuplicate); })) return false;
    return !refusal || refuse(*refusal, QStringLiteral("入力エラー"));
}

bool AllowanceSettingsForm::isNameValid() {
    return text::checkFreeText(nameEdit->text(), 16, false, QStringLiteral("･･･手当名称"));
}

bool AllowanceSettingsForm::isKindValid() {
    return !kindCombo->chosenCode().isEmpty() ||
           refuse(QStringLiteral("表種を選択してください。"), QStringLiteral("表種選択エラー"));
}

bool AllowanceSettingsForm::checkAll() {
    // The checks run in the order of the fields on screen and stop at the first failure, so the
    // user sees one message and the focus lands on the field it concerns.
    const std::pair<QWidget*, bool (AllowanceSettingsForm::*)()> checks[] = {
        {codeEdit, &AllowanceSettingsForm::isCodeValid},
        {nameEdit, &AllowanceSettingsForm::isNameValid},
        {kindCombo, &AllowanceSettingsForm::isKindValid}};
    for (const auto& [field, check] : checks) {
        if (!(this->*check)()) {
            field->setFocus();
            return false;
        }
    }
    return true;
}

// --- storing ------------------------------------------------------------------------------------

QVariant AllowanceSettingsForm::store(const QSqlDatabase& db) {
    const AllowanceSetting setting{codeEdit->text(), nameEdit->text(), kindCombo->chosenCode(), inUseCheck->isChecked()};
    // An empty former code marks a new row. For an edit the earlier code goes along, so a change
    // from, say, 05 to 07 can be carried into the tables that name 05.
    storeAllowanceSetting(carrier_.get(), db, setting, isAdding ? QString() : codeBeforeEdit_);
    return setting.code;
}

QString AllowanceSettingsForm::deleteQuestion() const {
    return QStringLiteral("「%1」を削除します。\nこの手当の諸手当表と個人別の手当もすべて削除されます。よろしいですか？")
        .arg(records.value(QStringLiteral("手当名称")).toString());
}

void AllowanceSettingsForm::deleteCurrent(const QSqlDatabase& db) {
    // The code comes from the current record, not from the field, so it names the same stored row
    // that deleteQuestion() asked about.
    deleteAllowance(carrier_.get(), db, records.value(QStringLiteral("Code")).toString());
}

// --- closing ------------------------------------------------------------------------------------

void AllowanceSettingsForm::done(int result) {
    // While a record is being added or edited the limit is not checked, and the base decides about
    // closing.
    if (isEditing || isAdding) return RecordFormBase::done(result);
    try {
        // The comparison is strict: with the limit of ten, ten in use may close and eleven may
        // not. Returning without the base call is what keeps the form open. If the count cannot be
        // read, the error is reported and the form goes on to close.
        if (allowancesInUseCount(connection()) > kMaxAllowancesInUse) {
            ui::message(QStringLiteral("表利用は10が限度です。"), QStringLiteral("限度超"), ui::Icon::Critical);
            return;
        }
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
    RecordFormBase::done(result);
}

}  // namespace wage::design
