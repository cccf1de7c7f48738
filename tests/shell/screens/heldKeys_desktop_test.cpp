// Keys held down on the desktop (Xvfb and openbox, started by the desktop tests' main), as the
// X server repeats them: Enter held on a record form's 更新 stores the record once, and its
// repeats neither press 編集 on which the focus then rests (a new edit) nor anything after it.
#include "fixtures/company.h"
#include "fixtures/screens/desktop.h"
#include "listedViews.h"
#include "platform/screens/recordForm.h"
#include "platform/screens/ui.h"
#include "shell/screens/startup.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace desktop = fixtures::desktop;

TEST(HeldKeysOnTheDesktop, EnterHeldOnUpdateStoresOnceAndBeginsNoNewEdit) {
    shell::setProgramNames();
    shell::setProgramFont();
    for (const QString view : {QStringLiteral("CategoryMasterForm-editing"), QStringLiteral("EmployeeRecordForm-editing")}) {
        SCOPED_TRACE(view.toStdString());
        const auto found = std::find_if(listedViews().begin(), listedViews().end(),
                                        [&](const formviews::View& v) { return v.name() == view; });
        ASSERT_NE(found, listedViews().end());
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        const std::unique_ptr<QWidget> form = found->open();
        auto* record = dynamic_cast<RecordFormBase*>(form.get());
        ASSERT_TRUE(record && record->isEditing);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), desktop::kSettling));
        int updates = 0, edits = 0;
        QObject::connect(record->updateButton, &QPushButton::clicked, [&] { ++updates; });
        QObject::connect(record->editButton, &QPushButton::clicked, [&] { ++edits; });
        record->updateButton->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        desktop::holdKey(Qt::Key_Return, 2000);  // long past the keyboard's delay before it repeats
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(edits, 0);
        EXPECT_FALSE(record->isEditing);
        EXPECT_EQ(QApplication::focusWidget(), record->editButton);
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    }
}
