// Every form, in each of its views, walked as a user who enters nothing walks it. The focus
// starts where the work starts: in the first list or box of the form, or where the table of
// named starts says why it starts elsewhere, and never on the form's help button (the first
// Enter would open help); and opening says nothing. Then the walk goes
// through every enabled control with Tab, and again with Enter, and then with the form's own
// locks (a control disabled while it holds the focus, and every control after it, as a condition
// that locks the others does, then unlocked). No check may speak to a user who typed nothing,
// except where a control says so by design; and none at all while the form locks. A list or grid
// the user chooses a line from, shown with none chosen, takes none as chosen on that walk, and
// chooses its first line on the first Down after the focus comes to it.
#include "fixtures/company.h"
#include "fixtures/screens/widgets.h"
#include "listedViews.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using fixtures::focusChain;

// Messages that entering or leaving a control gives by design with nothing typed: the
// section list has no row to offer before a division is chosen, a date box that may not be
// left empty or invalid says so, so does the code box of a master editor adding to a list
// that has entries, and so does a chart window's chooser left empty.
const QStringList kByDesign{QStringLiteral("条件に合致するデータはありません。"),
                            QStringLiteral("日付の入力が正しくありません。"),
                            QStringLiteral("未入力は許されません。･･･基準日"),
                            QStringLiteral("未入力は許されません。･･･Code"),
                            QStringLiteral("社員区分を選択してください。"),
                            QStringLiteral("分類を選択してください。"),
                            QStringLiteral("統計賃金を選択してください。")};

// Enter moves on from a box the user types or chooses in; in a list it chooses, and on a form
// with a default button it presses that button, as the user means it to.
bool entersMoveOn(QWidget* w) {
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w)) return false;
    const auto buttons = w->window()->findChildren<QPushButton*>();
    return std::none_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDefault(); });
}

bool isField(const QWidget* w) { return !qobject_cast<const QAbstractButton*>(w); }

// A help button: it shows the help picture.
bool isHelpButton(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && !b->icon().isNull() && b->icon().cacheKey() == menus::helpIcon().cacheKey();
}

// A list or a box: where the work of a form begins unless the table below says otherwise.
bool isListOrBox(const QWidget* w) {
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The views whose focus rightly starts elsewhere than in their first list or box, with the
// control it starts on (its object name; the focus may be inside it, in a grid's cell editor,
// say) and why. A view is named as the gallery names it; "*" stands for one word of the name
// ("MasterEditorForm-*" is every master editor browsing, not editing). The first entry that
// names a view holds.
const char* const kFirstInChain = "";  // the first control of the form's focus chain
struct NamedStart {
    const char* views;  // separated by blanks
    const char* control;
    const char* reason;
};
const NamedStart kNamedStarts[] = {
    {"MainMenuForm MasterMenuForm MasterMenuForm-allFreeMasters PersonnelMenu PersonnelRecordsMenu RetirementMenu "
     "WageMenu DesignChangeMenu PerPersonMenuForm DiagnosisMenu AnalysisMenu StatisticsMenu",
     kFirstInChain, "a menu: its first button"},
    {"PreviousWageMenu", "Command3", "a menu that opens on its return button: Enter at once goes back"},
    {"AboutForm", "cmdOK", "its one button"},
    {"CategoryMasterForm FreeMasterForm MasterEditorForm-* EmployeeRecordForm TransferHistoryForm FamilyForm "
     "QualificationsForm AllowanceSettingsForm StatisticTitleForm",
     "cmdAdd", "a record form browsing: its boxes are locked until 追加 or 編集"},
    {"InputItemSettingsForm GroupKeyForm WageStatementOptionsForm WageStatementOptionsForm-payRaise GradeTableForm "
     "GradeTableForm-*",
     kFirstInChain, "its work begins with switching items on or off: the first switch"},
    {"ContinuousInputSelectionForm", "Option1(1)", "what to enter is chosen first: 区分指定, chosen as it opens"},
    {"WageTableCatalogueForm WageTableCatalogueForm-viewAndPrint", "Option2_0",
     "the side is chosen first: 基本給, chosen as it opens"},
    {"ReferenceDateIntakeForm", "Command1", "the work begins with a new date or a registered one: 新規"},
    {"RecalculationForm", "Command3", "its work is one run: 更新"},
    {"DiagnosisQuestionnaireForm-closing", "Command5(9)", "the closing page asks for its report button"},
    {"DiagnosisQuestionnaireForm DiagnosisQuestionnaireForm-*", "Command3",
     "the introduction asks for 次へ, and the pages after it are reached with it"},
    {"WageDistributionForm AllowanceRatioForm", "Command1", "opens on its run button, which says what is still to be chosen"},
    {"PreviousWageItemNamesForm", "Command1", "opens on 更新: the names as shown are kept"},
    {"ChartWindow-statistics", "Command1", "opens on グラフ表示, which says what is still to be chosen"},
    {"ChartWindow-*-drawn", "Command2", "drawn: the choosers are locked and hand the focus on to グラフ印刷 (the chart takes none)"},
    {"ChartWindow-plot-items", "Option1(0)", "the items offered: the choosers locked, the wage kind next"},
    {"PersonnelSearchForm-found RetireeSearchForm-found", "DataGrid1", "searched: the list of those found"},
};

QStringList viewNames(const NamedStart& start) { return QString::fromUtf8(start.views).split(u' ', Qt::SkipEmptyParts); }

// Whether a name of the table ("MasterEditorForm-*") names the view.
bool namesView(const QString& name, const QString& view) {
    const QString pattern = QRegularExpression::escape(name).replace(QStringLiteral("\\*"), QStringLiteral("[^-]*"));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(view).hasMatch();
}

const NamedStart* namedStart(const QString& view) {
    for (const NamedStart& start : kNamedStarts)
        for (const QString& name : viewNames(start))
            if (namesView(name, view)) return &start;
    return nullptr;
}

// A view the user chooses a line of: one line at a time (single selection), and the line whole
// (a list box's line, a grid's row). Not a grid whose cells are chosen (a table to type in), nor
// a list of which several lines or none are chosen (a list to read).
bool isChoiceList(const QAbstractItemView* v) {
    return v->selectionMode() == QAbstractItemView::SingleSelection &&
           (qobject_cast<const QListView*>(v) || v->selectionBehavior() == QAbstractItemView::SelectRows);
}

// The first line the user can choose; -1 for none.
int firstChoosableLine(const QAbstractItemView* v) {
    const Qt::ItemFlags choosable = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    for (int row = 0; row < v->model()->rowCount(); ++row)
        if ((v->model()->flags(v->model()->index(row, 0)) & choosable) == choosable) return row;
    return -1;
}

// The one line chosen; -1 for none, or for more than one.
int chosenLine(const QAbstractItemView* v) {
    const QModelIndexList rows = v->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() : -1;
}

QString describe(const QWidget* w) {
    return w ? QString::fromUtf8(w->metaObject()->className()) + QStringLiteral(" ") + w->objectName() : QStringLiteral("-");
}

// The messages since `from`, other than those entering a control gives by design, with the
// control that had the focus.
QStringList unexpectedMessages(const ui::ScriptedHandler& script, size_t from, const QString& during) {
    QStringList out;
    for (size_t i = from; i < script.messages().size(); ++i)
        if (!kByDesign.contains(script.messages()[i].text))
            out << during + QStringLiteral(": ") + script.messages()[i].text;
    return out;
}

class FormFocus : public ::testing::TestWithParam<int> {};

TEST_P(FormFocus, StartsWhereTheWorkStartsAndNoCheckSpeaks) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    const formviews::View view = listedViews()[size_t(GetParam())];
    std::unique_ptr<QWidget> form = view.open();
    ASSERT_NE(form, nullptr) << view.name().toStdString() << " does not open on the sample company";
    QWidget* window = form.get();
    const QList<QWidget*> chain = focusChain(window);
    QStringList problems;

    // Opening said nothing, and the focus starts where the work starts.
    for (const ui::Message& m : script.messages()) problems << QStringLiteral("opening: ") + m.text;
    if (!chain.isEmpty()) {
        QWidget* at = QApplication::focusWidget();
        const NamedStart* named = namedStart(view.name());
        QWidget* start = nullptr;
        if (!named) {
            const auto first = std::find_if(chain.begin(), chain.end(), isListOrBox);
            start = first == chain.end() ? nullptr : *first;
        } else if (QString::fromUtf8(named->control).isEmpty()) {
            start = chain.front();
        } else {
            start = window->findChild<QWidget*>(QString::fromUtf8(named->control));
        }
        if (isHelpButton(at)) problems << QStringLiteral("it opens on its help button %1").arg(describe(at));
        if (!start)
            problems << (named ? QStringLiteral("no control %1 to start on").arg(QString::fromUtf8(named->control))
                               : QStringLiteral("no list or box to start in: name where the focus starts, and why"));
        else if (!at || (at != start && !start->isAncestorOf(at)))
            problems << QStringLiteral("the focus starts on %1, not on %2%3")
                            .arg(describe(at), describe(start),
                                 named ? QStringLiteral(" (") + QString::fromUtf8(named->reason) + QStringLiteral(")") : QString());
    }
    // The lists shown with lines of which none is chosen.
    QList<QPointer<QAbstractItemView>> unchosenLists;
    for (QWidget* w : chain)
        if (auto* v = qobject_cast<QAbstractItemView*>(w);
            v && v->model() && isChoiceList(v) && firstChoosableLine(v) >= 0 && !v->selectionModel()->hasSelection())
            unchosenLists << v;

    // With Tab, then with Enter (Tab on buttons: Enter would press them).
    for (const bool enter : {false, true}) {
        const auto fields = [&] {
            QList<QWidget*> f;
            for (QWidget* w : focusChain(window))
                if (isField(w)) f << w;
            return f;
        }();
        if (fields.isEmpty() || !window->isVisible()) break;
        fields.front()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (int step = 0; step < chain.size() && window->isVisible(); ++step) {
            QWidget* at = QApplication::focusWidget();
            if (!at || at->window() != window) break;
            const size_t before = script.messages().size();
            QTest::keyClick(at, enter && entersMoveOn(at) ? Qt::Key_Return : Qt::Key_Tab);
            problems << unexpectedMessages(script, before, (enter ? QStringLiteral("Enter in ") : QStringLiteral("Tab in ")) + describe(at));
        }
    }

    // The form's own locks: the focus in a control, that control and every one after it
    // disabled in turn, then enabled again.
    QList<QPointer<QWidget>> lockable;
    for (QWidget* w : focusChain(window)) lockable << w;  // a grid's cell editor may go meanwhile
    for (int i = 0; i < lockable.size() && window->isVisible(); ++i) {
        if (!lockable[i] || !isField(lockable[i])) continue;
        lockable[i]->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const size_t before = script.messages().size();
        for (int k = i; k < lockable.size(); ++k)
            if (lockable[k]) lockable[k]->setEnabled(false);
        QApplication::processEvents();
        for (int k = i; k < lockable.size(); ++k)
            if (lockable[k]) lockable[k]->setEnabled(true);
        QApplication::processEvents();
        // Here even the messages of entering by design are false: nobody entered anything.
        for (size_t m = before; m < script.messages().size(); ++m)
            problems << QStringLiteral("locking from ") + describe(lockable[i].data()) + QStringLiteral(": ") +
                            script.messages()[m].text;
    }

    for (QAbstractItemView* list : unchosenLists) {
        if (!list || !list->isVisible() || !list->isEnabled() || firstChoosableLine(list) < 0) continue;
        if (list->selectionModel()->hasSelection()) problems << describe(list) + QStringLiteral(": a line chosen by the walk");
        list->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(list, Qt::Key_Down);
        if (chosenLine(list) != firstChoosableLine(list))
            problems << describe(list) + QStringLiteral(": the first Down does not choose the first line");
    }
    EXPECT_TRUE(problems.isEmpty()) << view.name().toStdString() << ":\n" << problems.join('\n').toStdString();
}

// Each named start names a view of the gallery: a form renamed or a view gone leaves no entry behind.
TEST(FormFocusStarts, NameViewsOfTheGallery) {
    for (const NamedStart& start : kNamedStarts)
        for (const QString& name : viewNames(start)) {
            const bool named = std::any_of(listedViews().begin(), listedViews().end(),
                                           [&](const formviews::View& v) { return namesView(name, v.name()); });
            EXPECT_TRUE(named) << name.toStdString() << " names no view";
        }
}

INSTANTIATE_TEST_SUITE_P(Forms, FormFocus, ::testing::Range(0, int(listedViews().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return listedViewTestName(info); });

}  // namespace

