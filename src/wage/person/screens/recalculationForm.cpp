/*
 * Asks for confirmation and then rebuilds the wage data of all persons in one blocking call, which
 * reports back through a callback. The callback moves a progress dialog, lets pending events run
 * and returns whether to go on, so the stop button works although the work stays on this call
 * stack. A run ends in one of three ways, each with its own message: an error, a stop by the user,
 * or completion. Only completion shows the notices that the calculation collected, before the
 * closing message.
 */
#include "wage/person/screens/recalculationForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/person/recalculation.h"

#include <QFrame>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>

using frame::twips;
using namespace wage::person;

namespace {

// The employees named in the text of a message of the pricing; the rest are counted, and every
// one is listed with his name in the message's details.
constexpr int kEmployeesNamed = 5;

// The text stays short however many employees are affected, while the details carry one line per
// employee. With 7 employees the text names the first five and adds " ほか2人", and the details hold
// 7 lines; with 5 or fewer the addition is left out.
ui::Message noticeMessage(const RecalculationNotice& n) {
    QStringList named = n.employees.mid(0, kEmployeesNamed);
    QString who = QStringLiteral("対象社員Code：") + named.join(QStringLiteral("、"));
    if (n.employees.size() > kEmployeesNamed) who += QStringLiteral(" ほか%1人").arg(n.employees.size() - kEmployeesNamed);
    QStringList everyone;
    // value(i) yields an empty name when there is none for that position, so the code is still
    // listed.
    for (qsizetype i = 0; i < n.employees.size(); ++i) everyone << n.employees[i] + QStringLiteral("　") + n.names.value(i);
    return {n.notice.text + QStringLiteral("\n\n") + who + QStringLiteral("\n（社員Codeと氏名の一覧は「詳細を表示」にあります）"),
            n.notice.title, ui::Icon::Information, ui::Buttons::Ok, ui::Answer::Ok, everyone.join(QChar(u'\n'))};
}

}  // namespace

RecalculationForm::RecalculationForm(const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), referenceDate_(referenceDate) {
    setupUi();
    connect(updateButton, &QPushButton::clicked, this, &RecalculationForm::recalculate);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &RecalculationForm::showHelp);
    frame::install(this);
}

void RecalculationForm::setupUi() {
    setObjectName(QStringLiteral("frmMenuCDatasaikeisan"));
    setWindowTitle(QStringLiteral("個人別賃金再計算"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7650), twips(4380));

    // Positions are relative to the given parent, so the two labels inside Frame100 count from the
    // frame's corner and not from the dialog's.
    auto label = [](QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(twips(left), twips(top), twips(width), twips(height));
        l->setWordWrap(true);
        return l;
    };
    label(this, "Label500", QStringLiteral("次の処理を行った場合は再計算が必要です。"), 480, 420, 6135, 255);
    label(this, "Label600", QStringLiteral("■「各種マスタ」の変更をした"), 480, 780, 3255, 240);
    label(this, "Label700", QStringLiteral("■「人事情報」の変更をした"), 480, 1020, 3255, 240);
    label(this, "Label800", QStringLiteral("■「賃金体系」の変更をした"), 480, 1260, 3255, 240);
    auto* note = new QFrame(this);
    note->setObjectName(QStringLiteral("Frame100"));
    note->setFrameShape(QFrame::Box);
    note->setGeometry(twips(1200), twips(1680), twips(5115), twips(1215));
    QLabel* warning = label(note, "Label900",
                            QStringLiteral("「更新」ボタンを押すと、すべての個人賃金データを作り直しますので、処理にかなりの時間を要します。"),
                            180, 150, 4815, 435);
    warning->setStyleSheet(QStringLiteral("color: red;"));
    label(note, "Label2", QStringLiteral("変更となる者が少ない場合は「個人別処理」で処理してください。"), 180, 630, 4815, 480);

    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command1"));
    updateButton = new QPushButton(QStringLiteral("更新(&U)"), this);
    updateButton->setObjectName(QStringLiteral("Command3"));
    updateButton->setGeometry(twips(6360), twips(3120), twips(1215), twips(555));
    closeButton = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    closeButton->setObjectName(QStringLiteral("Command2"));
    closeButton->setGeometry(twips(6360), twips(3720), twips(1215), twips(555));
    fields::Validator::noValidation(closeButton);
    // Its work is one run: it opens on 更新, the help button last in the round.
    setTabOrder(updateButton, closeButton);
    // This call continues the chain from closeButton, where the previous one ended. The help
    // button was created before the other two, so the default order by creation would put it ahead
    // of them.
    setTabOrder(closeButton, helpButton);
    updateButton->setFocus();
}

void RecalculationForm::recalculate() {
    if (!ui::ask(QStringLiteral("すべての個人賃金データを基準日の賃金体系で作り直します。\nよろしいですか？"),
                 QStringLiteral("処理続行")))
        return;
    // The range 0 to 1 is only a placeholder until the first progress call brings the real total.
    QProgressDialog progress(QStringLiteral("個人別賃金を再計算しています…"), QStringLiteral("中止"), 0, 1, this);
    progress.setObjectName(QStringLiteral("recalculationProgress"));
    progress.setWindowTitle(windowTitle());
    // Events are processed during the run, so the form underneath must be blocked; otherwise a
    // second click on the update button could start a run inside this one.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // By default the dialog resets and hides itself once its value reaches the maximum. Both
    // settings are turned off so that it stays up until recalculateAll has returned and this
    // method closes it.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // The member points at a local object, so it is set back to null both in the error branch and
    // after a normal return, before the dialog goes out of scope.
    progress_ = &progress;
    RecalculationResult result;
    try {
        // Declared inside the try block, so the busy cursor has ended before a message is shown,
        // on the error path too.
        ui::BusyCursor busy(this);
        result = recalculateAll(company::connection(), referenceDate_,
                                {.progress = [&](int done, int total) {
                                    // The maximum is raised before setValue, because a value
                                    // outside the range would be ignored: with 120 persons, done =
                                    // 5 does not fit the initial 0 to 1. A total of 0 becomes 1,
                                    // since a range of 0 to 0 would turn the bar into an endless
                                    // busy indicator.
                                    if (progress.maximum() != total) progress.setMaximum(std::max(total, 1));
                                    progress.setLabelText(QStringLiteral("個人別賃金を再計算しています…（%1／%2人）")
                                                              .arg(done)
                                                              .arg(total));
                                    progress.setValue(done);
                                    // A click on the stop button is delivered here, so it must
                                    // come before wasCanceled is read. Returning false asks the
                                    // calculation to stop.
                                    ui::processEvents();
                                    return !progress.wasCanceled();
                                }});
    } catch (const Error& e) {
        // The dialog is taken down before the message, so that the two are not on screen together.
        progress_ = nullptr;
        progress.close();
        // The summary names the employee and the item; the driver's text goes to the details.
        ui::Message m{QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\n\n") + e.text(),
                      QStringLiteral("取消"), ui::Icon::Information, ui::Buttons::Ok, ui::Answer::Ok, e.detail()};
        ui::handler()->showMessage(m);
        return;
    }
    progress_ = nullptr;
    progress.close();
    // The outcome is read from the result and not from the dialog, because closing a
    // QProgressDialog also counts as cancelling it.
    if (result.cancelled) {
        ui::info(QStringLiteral("処理を中止しました。個人賃金データは変更されていません。"), QStringLiteral("中止"));
        return;
    }
    // Each notice is a message of its own, shown one after another; a stopped or failed run has
    // returned before this point.
    for (const RecalculationNotice& n : result.notices) ui::handler()->showMessage(noticeMessage(n));
    ui::info(QStringLiteral("処理が終了しました。"), QStringLiteral("処理終了確認"));
}

void RecalculationForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4095); }
