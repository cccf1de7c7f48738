/*
 * Lets the user edit the stored options of one kind of wage statement, then saves them and
 * previews the statement. Loading fills the boxes and checks; two of the checks also decide
 * whether the issue date and the comment are visible, and a hidden box passes its validation.
 * Continuing runs in a fixed order: validate, take over the issue date, write the options, build
 * and show the report, close. A failure up to the write keeps the form open, while a failure in
 * the preview does not. The issue date is kept only in the form and is not part of the options
 * written.
 */
#include "wage/person/screens/wageStatementOptionsForm.h"

#include "company/companyState.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/multiLineBox.h"
#include "platform/screens/reportPreview.h"
#include "platform/text.h"
#include "platform/screens/ui.h"
#include "wage/person/wageStatement.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace wage::person;

// Loading comes last because it fills widgets made by setupUi and changes checks whose toggled
// signals are connected here.
WageStatementOptionsForm::WageStatementOptionsForm(wage::person::StatementKind kind, const QDate& referenceDate,
                                                   QWidget* parent)
    : QDialog(parent), kind_(kind), referenceDate_(referenceDate) {
    setupUi();
    validator_->add(issueDateEdit, [this] { return isIssueDateValid(); });
    validator_->add(titleEdit, [this] { return isTitleValid(); });
    validator_->add(commentEdit, [this] { return isCommentValid(); });
    connect(optionChecks[IssueDateOption], &QCheckBox::toggled, this, &WageStatementOptionsForm::showIssueDate);
    connect(optionChecks[CommentOption], &QCheckBox::toggled, this, &WageStatementOptionsForm::showComment);
    // The click goes through the validator instead of a plain connection, unlike the cancel and
    // help buttons.
    validator_->onClick(nextButton, [this] { saveAndContinue(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &WageStatementOptionsForm::showHelp);
    frame::install(this);
    load();
}

void WageStatementOptionsForm::setupUi() {
    setObjectName(QStringLiteral("frmCMeisai"));
    setWindowTitle(QStringLiteral("個人別賃金明細"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    validator_ = new fields::Validator(this);

    auto* options = new QGroupBox(QStringLiteral("選択項目（チェックしてください）"), this);
    options->setObjectName(QStringLiteral("Frame1"));
    auto* optionGrid = new QGridLayout(options);
    for (int i = 0; i < StatementOptionCount; ++i) {
        auto* check = new QCheckBox(optionColumn(StatementOption(i)), options);
        check->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        // The checks run down the first column and then the second, six to a column: i = 7 is
        // named Check8 and lands in row 1 of column 1.
        optionGrid->addWidget(check, i % 6, i / 6);
        optionChecks[std::size_t(i)] = check;
    }
    auto* note = new QLabel(QStringLiteral("「※」は、複数の項目を一括して表示・非表示とします。ヘルプをご参照ください。"), this);
    note->setObjectName(QStringLiteral("Label6"));
    note->setWordWrap(true);

    auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    issueDateCaption = label(QStringLiteral("Label1"), QStringLiteral("発行日"));
    issueDateExample = label(QStringLiteral("Label4"), QStringLiteral("入力例：2005/4/1"));
    issueDateEdit = new QLineEdit(this);
    issueDateEdit->setObjectName(QStringLiteral("Text1"));
    fields::dateBox(issueDateEdit);
    titleEdit = new QLineEdit(this);
    titleEdit->setObjectName(QStringLiteral("Text2"));
    commentCaption = label(QStringLiteral("Label3"), QStringLiteral("コメント"));
    commentEdit = new MultiLineBox(this);
    commentEdit->setObjectName(QStringLiteral("Text3"));
    // Tab would otherwise be typed into the comment; here it moves to the next field, as in the
    // single-line boxes.
    commentEdit->setTabChangesFocus(true);
    commentEdit->setFixedHeight(frame::twips(1100));
    // The box takes no more than its column holds: the byte check runs only while the comment
    // is shown, and a comment hidden before 次へ is stored unchecked.
    commentEdit->setMaxLength(commentLimit(kind_));
    commentEdit->installEventFilter(this);  // Enter moves on
    commentEdit->setKeysBreakLines(false);
    for (QLineEdit* box : {issueDateEdit, titleEdit}) {
        box->setMinimumWidth(frame::twips(2600));
        fields::selectAllOnFocus(box);
    }
    auto* boxes = new QGridLayout;
    boxes->addWidget(issueDateCaption, 0, 0);
    boxes->addWidget(issueDateExample, 0, 1);
    boxes->addWidget(issueDateEdit, 1, 0, 1, 2);
    boxes->addWidget(label(QStringLiteral("Label2"), QStringLiteral("名称")), 2, 0);
    boxes->addWidget(label(QStringLiteral("Label5"), QStringLiteral("入力例：給与辞令")), 2, 1);
    boxes->addWidget(titleEdit, 3, 0, 1, 2);
    boxes->addWidget(commentCaption, 4, 0, 1, 2);
    boxes->addWidget(commentEdit, 5, 0, 1, 2);
    // The empty row 6 takes up spare height, so the boxes stay together at the top when the option
    // group beside them is taller.
    boxes->setRowStretch(6, 1);

    nextButton = new QPushButton(QStringLiteral("次へ(&F)"), this);
    nextButton->setObjectName(QStringLiteral("Command1"));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {nextButton, cancelButton}) b->setMinimumSize(frame::twips(1500), frame::twips(555));
    helpButton = menus::makeHelpButton(this, 0, 0, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    helpButton->setFixedSize(frame::twips(675), frame::twips(675));
    fields::Validator::noValidation(cancelButton);

    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addWidget(note);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addSpacing(frame::twips(240));
    body->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(helpButton);
    buttons->addWidget(nextButton);
    buttons->addWidget(cancelButton);
    auto* main = new QVBoxLayout(this);
    main->addLayout(body);
    main->addLayout(buttons);
    // The dialog follows the size its layout asks for, so it can grow or shrink when the issue
    // date or comment boxes are shown or hidden, and the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    fields::enterMovesOn(this);
}

void WageStatementOptionsForm::load() {
    // The personal statement always shows the comparison as stored.
    optionChecks[ComparisonOption]->setEnabled(kind_ != StatementKind::PersonalWage);
    // loaded_ becomes true only when the options were read and the widgets filled.
    loaded_ = ui::attempt([&] {
        const StatementOptions o = readStatementOptions(company::connection(), kind_);
        titleEdit->setText(o.title);
        commentEdit->setPlainText(o.comment);
        for (int i = 0; i < StatementOptionCount; ++i) optionChecks[std::size_t(i)]->setChecked(o.shown[std::size_t(i)]);
    });
    // Without the stored options the form holds only its initial values, and saving those would
    // overwrite the row. saveAndContinue tests loaded_ as well, since it is public and can be
    // called without the button.
    if (!loaded_) nextButton->setEnabled(false);
    // Called directly because toggled fires only on a change: a check that starts off and is
    // loaded as off sends no signal, and its boxes would stay visible.
    showIssueDate();
    showComment();
}

// Runs at loading and whenever the issue date check changes.
void WageStatementOptionsForm::showIssueDate() {
    const bool shown = optionChecks[IssueDateOption]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(issueDateCaption), static_cast<QWidget*>(issueDateExample),
                       static_cast<QWidget*>(issueDateEdit)})
        w->setVisible(shown);
    // Today's date is filled in only when the box is empty, so a date already typed survives
    // switching the option off and on.
    if (shown && issueDateEdit->text().isEmpty()) issueDateEdit->setText(dates::slash(QDate::currentDate()));
}

void WageStatementOptionsForm::showComment() {
    const bool shown = optionChecks[CommentOption]->isChecked();
    commentCaption->setVisible(shown);
    commentEdit->setVisible(shown);
}

// A hidden date is accepted whatever it holds. A shown one is refused when empty or when
// dates::parse cannot read it, with a separate text for each case, so at most one message appears.
bool WageStatementOptionsForm::isIssueDateValid() {
    if (!optionChecks[IssueDateOption]->isChecked()) return true;
    const QString text = issueDateEdit->text();
    QString refusal;
    if (text.isEmpty()) refusal = QStringLiteral("未入力は許されません。･･･発行日");
    else if (!dates::parse(text)) refusal = QStringLiteral("日付の入力が正しくありません。･･･発行日");
    if (refusal.isEmpty()) return true;
    ui::message(refusal, QStringLiteral("入力エラー"), ui::Icon::Critical);
    return false;
}

// The name has no option that hides it, so it is checked on every call, with 20 as its limit.
bool WageStatementOptionsForm::isTitleValid() {
    return text::checkFreeText(titleEdit->text(), 20, false, QStringLiteral("･･･名称"));
}

// The limit of 80 applies only while the comment option is on.
bool WageStatementOptionsForm::isCommentValid() {
    if (!optionChecks[CommentOption]->isChecked()) return true;
    return text::checkFreeText(commentEdit->toPlainText(), 80, false, QStringLiteral("･･･コメント"));
}

// Reads the widgets whether or not they are visible or enabled. A hidden comment is therefore
// kept, and the comparison check, disabled for the personal statement, goes back with the state it
// was loaded with.
StatementOptions WageStatementOptionsForm::options() const {
    StatementOptions o;
    o.title = titleEdit->text();
    o.comment = commentEdit->toPlainText();
    for (int i = 0; i < StatementOptionCount; ++i) o.shown[std::size_t(i)] = optionChecks[std::size_t(i)]->isChecked();
    return o;
}

void WageStatementOptionsForm::saveAndContinue() {
    if (!loaded_) return;
    // Every box is checked, not only the one left last: nothing refused reaches the row.
    const std::pair<QWidget*, bool (WageStatementOptionsForm::*)()> checks[] = {
        {issueDateEdit, &WageStatementOptionsForm::isIssueDateValid},
        {titleEdit, &WageStatementOptionsForm::isTitleValid},
        {commentEdit, &WageStatementOptionsForm::isCommentValid}};
    // Stops at the first refusal, in the order date, name, comment. The check has shown its own
    // message by then, and the focus goes to the box to be corrected.
    for (const auto& [box, check] : checks) {
        if (!(this->*check)()) {
            box->setFocus();
            return;
        }
    }
    // Taken only after the checks have passed. With the option on, "2005/4/1" is kept as typed and
    // parsed again for the report; with it off, the text is empty, so a date typed earlier and
    // then hidden is not used.
    issueDate_ = optionChecks[IssueDateOption]->isChecked() ? issueDateEdit->text() : QString();
    // If the write fails, the form stays open with its entries and no statement is built.
    if (!ui::attempt([&] { writeStatementOptions(company::connection(), kind_, options()); })) return;
    // The statement of every employee with a decision, previewed; the options stay saved
    // whether or not there is one to print.
    ui::attempt([&] {
        // The lambda is called on the spot to limit the busy cursor to building the report; it has
        // ended when the preview is shown.
        report::Report statement = [&] {
            ui::BusyCursor busy(this);
            return wageStatementReport(company::connection(), options(), referenceDate_,
                                       dates::parse(issueDate_).value_or(QDate()));
        }();
        report::show(statement);
    });
    // The outcome of the preview is not tested: the options are already written, so the dialog
    // closes as accepted even if the report failed.
    accept();
}

void WageStatementOptionsForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4205); }

// Receives the comment box's events because setupUi installed this form as its filter. Returning
// true consumes the key, so the box does not see it; other events go on to QDialog.
bool WageStatementOptionsForm::eventFilter(QObject* watched, QEvent* e) {
    // Enter in the comment moves on as Tab does.
    if (watched == commentEdit && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter, so
        // both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
