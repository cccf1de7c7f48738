// formgallery: opens every form of the program on the sample company, offscreen, and saves a
// picture of each view into a folder, with an index page showing them all and what the
// layout check finds in each. A platform named in QT_QPA_PLATFORM is used instead of the
// plain offscreen one (a screen of 120 dots an inch, a real X display).
//   formgallery [--scale 1.25] FOLDER
#include "formViews.h"
#include "layoutCheck.h"
#include "sampleCompany.h"

#include "company/companyOpen.h"
#include "company/companyState.h"
#include "platform/files.h"
#include "platform/screens/programStyle.h"
#include "platform/screens/ui.h"
#include "shell/screens/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <exception>

namespace {

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    shell::setScreenScaling();
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pictures every form on the sample company."));
    parser.addHelpOption();
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Font scale (default 1)."),
                                   QStringLiteral("S"), QStringLiteral("1"));
    parser.addOption(scale);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the pictures go."));
    parser.process(application);
    QTextStream err(stderr), out(stdout);
    if (parser.positionalArguments().size() != 1) {
        err << parser.helpText();
        return 2;
    }
    const QString folder = parser.positionalArguments().first();
    if (!QDir().mkpath(folder)) {
        err << "formgallery: cannot create " << folder << "\n";
        return 1;
    }
    programStyle::apply();
    shell::setProgramFont(parser.value(scale).toDouble());

    // The sample company in a program folder of its own: no real company is opened.
    QTemporaryDir programFolder;
    files::setProgramFolder(programFolder.path());
    try {
        sample::createSampleCompany(programFolder.filePath(QStringLiteral("Data")));
    } catch (const std::exception& e) {
        err << "formgallery: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    if (company::openCompany(sample::Options().folderName).result != company::OpenResult::Opened) {
        err << "formgallery: the sample company does not open\n";
        return 1;
    }
    // Messages and modal forms are recorded, not shown.
    ui::ScriptedHandler script;

    QString index;
    QTextStream html(&index);
    html << "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>Forms</title>\n"
            "<style>body{font-family:sans-serif} figure{display:inline-block;vertical-align:top;margin:12px}"
            " .problem{color:#b00;font-size:small;max-width:640px}</style></head><body>\n";
    int problemCount = 0;
    for (const formviews::View& view : formviews::allViews()) {
        std::unique_ptr<QWidget> form = view.open();
        if (!form) {  // the company holds nothing the form is opened on
            out << view.name() << ": not opened" << Qt::endl;
            continue;
        }
        const QString file = view.name() + QStringLiteral(".png");
        form->grab().save(QDir(folder).filePath(file));
        const QStringList problems = layoutcheck::problems(form.get());
        problemCount += int(problems.size());
        html << "<figure><figcaption><b>" << escaped(view.name()) << "</b> " << escaped(form->windowTitle())
             << "</figcaption><img src=\"" << escaped(file) << "\" alt=\"" << escaped(view.name()) << "\">";
        for (const QString& p : problems) html << "<div class=\"problem\">" << escaped(p) << "</div>";
        html << "</figure>\n";
        out << file << (problems.isEmpty() ? QString() : QStringLiteral(": %1 problems").arg(problems.size())) << Qt::endl;
    }
    html << "</body></html>\n";
    QFile page(QDir(folder).filePath(QStringLiteral("index.html")));
    if (!page.open(QIODevice::WriteOnly) || page.write(index.toUtf8()) < 0) {
        err << "formgallery: cannot write " << page.fileName() << "\n";
        return 1;
    }
    out << "index: " << page.fileName() << " (" << problemCount << " layout problems)\n";
    company::close();
    return 0;
}
