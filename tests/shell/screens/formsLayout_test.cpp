// Every form, in each of its views, on the sample company's data: no control leaves its parent
// or covers another, every caption has the room its text needs and every framed box shows its
// frame whole, at the program's font and at a font a quarter larger (formLayout.h; on a desktop
// of 120 dots an inch: formsLayout120Dpi_test.cpp). A form class of the sources without a view
// fails the check.
#include "formLayout.h"

#include "fixtures/company.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/recordForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

QStringList classesWithViews() {
    QStringList out;
    for (const formviews::View& v : listedViews())
        if (!out.contains(v.className)) out << v.className;
    out.sort();
    return out;
}

}  // namespace

TEST(FormsLayout, EveryFormClassHasItsViews) {
    // A new form gets its views in tools/forms/formViews.cpp (allViews) in the commit that adds it.
    EXPECT_EQ(classesWithViews(), formviews::formClassesIn(QStringLiteral(CHINGIN_SOURCE_DIR "/src")));
}

// "EmployeeRecordForm_editing_font125"
std::string viewTestName(const ::testing::TestParamInfo<FormLayout::ParamType>& info) {
    const bool larger = std::get<1>(info.param) != 1.0;
    return formLayoutTestName(info, larger ? "_font125" : "_font100");
}

INSTANTIATE_TEST_SUITE_P(Forms, FormLayout,
                         ::testing::Combine(::testing::Range(0, int(listedViews().size())),
                                            ::testing::Values(1.0, 1.25)),
                         viewTestName);

// The check itself, on a small form of fixed positions.
TEST(LayoutCheck, FindsCoveredLeavingCrampedAndTitleCoveringControls) {
    ProgramFont font(1.0);
    QWidget form;
    form.resize(400, 300);
    auto* label = new QLabel(QStringLiteral("氏名"), &form);
    label->setGeometry(10, 10, 80, 30);
    auto* button = new QPushButton(QStringLiteral("閉じる(&C)"), &form);
    button->setGeometry(100, 10, 120, 40);
    auto* group = new QGroupBox(QStringLiteral("性別"), &form);
    group->setGeometry(10, 100, 200, 150);
    auto* option = new QRadioButton(QStringLiteral("－"), group);
    option->setGeometry(10, 40, 100, 30);
    form.show();
    EXPECT_EQ(layoutcheck::problems(&form), QStringList());

    // A control moved over another.
    button->move(60, 10);
    EXPECT_EQ(layoutcheck::problems(&form),
              QStringList{"QLabel \"氏名\" overlaps QPushButton \"閉じる(&C)\""});
    button->move(100, 10);
    // Partly out of its parent.
    button->move(300, 10);
    EXPECT_EQ(layoutcheck::problems(&form).join('\n'), "QPushButton \"閉じる(&C)\" leaves its parent QWidget");
    button->move(100, 10);
    // Narrower than its caption, and an option on the group's title.
    label->resize(10, 30);
    option->move(10, 0);
    const QStringList problems = layoutcheck::problems(&form);
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith("QLabel \"氏名\" needs ")) << problems[0].toStdString();
    EXPECT_EQ(problems[1], "QRadioButton \"－\" runs over the title of QGroupBox \"性別\"");
    // A hidden control covers nothing.
    label->resize(80, 30);
    option->move(10, 40);
    button->move(60, 10);
    button->hide();
    EXPECT_EQ(layoutcheck::problems(&form), QStringList());
}

// A framed box shows its frame whole; something painted over a side of it, or a side beyond the
// edge of its parent, fails the check.
TEST(LayoutCheck, FindsAFramedBoxThatDoesNotShowItsFrameWhole) {
    ProgramFont font(1.0);
    QWidget form;
    form.resize(400, 300);
    auto* shown = new QLabel(QStringLiteral("12"), &form);
    shown->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    shown->setGeometry(10, 10, 80, 24);
    auto* box = new QLineEdit(&form);
    box->setGeometry(100, 10, 80, 24);
    auto* comment = new QPlainTextEdit(&form);
    comment->setObjectName(QStringLiteral("txtFields(1)"));
    comment->setGeometry(10, 50, 300, 100);
    form.show();
    EXPECT_EQ(layoutcheck::problems(&form), QStringList());

    // Inside the label, so no control overlaps another: only its picture shows the cut side.
    auto* cover = new QWidget(shown);
    cover->setAutoFillBackground(true);
    cover->setGeometry(70, 0, 10, 24);
    cover->show();
    EXPECT_EQ(layoutcheck::problems(&form), QStringList{"QLabel \"12\" does not show its frame's right side"});
    delete cover;
    // The same over the side of a text box.
    box->setObjectName(QStringLiteral("txtFields(0)"));
    cover = new QWidget(box);
    cover->setAutoFillBackground(true);
    cover->setGeometry(0, 0, 80, 6);
    cover->show();
    EXPECT_EQ(layoutcheck::problems(&form), QStringList{"QLineEdit txtFields(0) does not show its frame's top side"});
    delete cover;

    comment->move(10, 201);
    EXPECT_EQ(layoutcheck::problems(&form),
              (QStringList{"QPlainTextEdit txtFields(1) leaves its parent QWidget",
                           "QPlainTextEdit txtFields(1) does not show its frame's bottom side"}));
}

// A real form: one record button moved over the next one fails the check.
TEST(LayoutCheck, FailsWhenARecordButtonIsMovedOverAnother) {
    fixtures::SampleCompany company;
    ProgramFont font(1.0);
    ui::ScriptedHandler script;
    for (const formviews::View& view : listedViews()) {
        if (view.name() != "EmployeeRecordForm") continue;
        std::unique_ptr<QWidget> form = view.open();
        auto* record = static_cast<RecordFormBase*>(form.get());
        ASSERT_EQ(layoutcheck::problems(form.get()), QStringList());
        record->addButton->move(record->editButton->pos() - QPoint(record->editButton->width() / 2, 0));
        const QStringList problems = layoutcheck::problems(form.get());
        ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
        EXPECT_TRUE(problems[0].contains("cmdAdd") && problems[0].contains("overlaps") && problems[0].contains("cmdEdit"))
            << problems[0].toStdString();
    }
}

// A menu button's caption broken inside a word, and the same caption broken where it marks the
// points.
TEST(LayoutCheck, FindsAMenuCaptionBrokenInsideAWordUnlessItMarksThePoint) {
    ProgramFont font(1.0);
    QWidget form;
    form.resize(400, 300);
    QToolButton* button = menus::makeButton(&form, QStringLiteral("賃金体系情報管理台帳設定"), 0, 0, 0, 0, menus::kGrey,
                                            QStyle::SP_CustomBase);
    // Room for about five kanji a line.
    button->setGeometry(10, 10, button->fontMetrics().horizontalAdvance(QStringLiteral("漢字漢字漢")) + 8, 120);
    form.show();
    const QString problems = layoutcheck::problems(&form).join('\n');
    EXPECT_TRUE(problems.startsWith("QToolButton \"賃金体系情報管理台帳設定\" breaks its caption inside a word: "))
        << problems.toStdString();

    delete button;
    button = menus::makeButton(&form, QStringLiteral("賃金体系\u200B情報管理\u200B台帳設定"), 0, 0, 0, 0, menus::kGrey,
                               QStyle::SP_CustomBase);
    button->setGeometry(10, 10, button->fontMetrics().horizontalAdvance(QStringLiteral("漢字漢字漢")) + 8, 120);
    button->show();
    EXPECT_EQ(button->text(), "賃金体系情報管理台帳設定");
    EXPECT_EQ(layoutcheck::problems(&form), QStringList());
}
