#pragma once
// Every form of the program, in each of its views that shows different controls, and how to
// open it on a company holding the sample company's data. The layout test checks each view
// and the gallery pictures it. A new form gets its entry here in the commit that adds it.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace formviews {

struct View {
    QString className;  // the form's class, as its header declares it
    QString view;       // which of its views; empty for a form with one
    // Sets the state the form reads, makes the form, shows it and brings it into the view.
    // Null where the company holds nothing the program would open the form on: the view has
    // then gone the user's way to it, and the step before it has said so (a search that finds
    // nobody, the catalogue with no table to show). The sample company opens every form.
    std::function<std::unique_ptr<QWidget>()> open;

    // "EmployeeRecordForm" or "EmployeeRecordForm-editing": the name of its picture.
    QString name() const { return view.isEmpty() ? className : className + QLatin1Char('-') + view; }
};

// The views of every form, on the open company: the sample company (sample::fill) shows each
// form with its data; a company just made opens each as far as the program does.
std::vector<View> allViews();

// The classes that derive from a form base (QWidget, QDialog, QMainWindow, or a class that
// does) in the sources under the folder, found by reading the headers and sources.
QStringList formClassesIn(const QString& sourceFolder);

}  // namespace formviews
