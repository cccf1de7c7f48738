#pragma once
// The modal print preview of a report, from which the user prints.
#include "platform/report.h"

#include <QPrintPreviewDialog>

class QPrinter;

namespace report {

// Shows the modal print preview (through ui::showModal) from which the user prints; returns
// when the user has closed it. Throws Failure as layout() does, before anything is shown.
void show(const Report& report);

// The window show() opens. Tests read what it shows through the form that
// ui::ScriptedHandler hands to their callback:
//     script.onNextForm([&](QDialog& d) { doc = static_cast<report::PreviewDialog&>(d).document(); });
class PreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Report& report, QWidget* parent = nullptr);
    const Document& document() const { return document_; }

private:
    void paintPages(QPrinter* printer);
    Report report_;
    Document document_;
};

}  // namespace report
