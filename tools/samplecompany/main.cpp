// samplecompany: creates the sample company in a Data folder.
//   samplecompany [--employees N] [--seed S] [--name FOLDER] [--date YYYY-MM-DD] DATA_FOLDER
#include "sampleCompany.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <exception>

int main(int argc, char** argv) {
    // Has to exist before process() below, which reads the command line from this object.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("samplecompany"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the sample company in a Data folder."));
    parser.addHelpOption();
    const QCommandLineOption employees(QStringLiteral("employees"), QStringLiteral("Number of employees (default 30)."),
                                       QStringLiteral("N"), QStringLiteral("30"));
    // Seed, folder name and date take their defaults from a fresh Options, so the command line and
    // direct callers of the library start from the same values. The employee default is a literal
    // of its own.
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the generated data."),
                                  QStringLiteral("S"), QString::number(sample::Options().seed));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Company folder name (default Sample)."),
                                  QStringLiteral("FOLDER"), sample::Options().folderName);
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("Reference date of designs and decisions."),
                                  QStringLiteral("YYYY-MM-DD"), sample::Options().referenceDate.toString(Qt::ISODate));
    parser.addOptions({employees, seed, name, date});
    parser.addPositionalArgument(QStringLiteral("data"), QStringLiteral("The Data folder (created when missing)."));
    // On --help or an unknown option this call ends the process itself, so the lines below see a
    // command line that parsed.
    parser.process(application);

    QTextStream err(stderr), out(stdout);
    if (parser.positionalArguments().size() != 1) {
        err << parser.helpText();
        return 2;
    }
    sample::Options options;
    // Two flags, because each conversion overwrites the flag it is given: with one shared flag a
    // good seed would hide a bad employee count.
    bool ok = true, seedOk = true;
    options.employees = parser.value(employees).toInt(&ok);
    options.seed = parser.value(seed).toULongLong(&seedOk);
    options.folderName = parser.value(name);
    // Text that is no ISO date gives an invalid QDate, which the test below turns away.
    options.referenceDate = QDate::fromString(parser.value(date), Qt::ISODate);
    // Zero employees is accepted and gives a company with masters and tables alone. The upper
    // limit follows from the employee code, which is padded to six digits: 1000000 would need
    // seven.
    if (!ok || options.employees < 0 || options.employees > 999999 || !seedOk || !options.referenceDate.isValid()) {
        err << "samplecompany: invalid option value\n";
        return 2;
    }
    try {
        QElapsedTimer timer;
        timer.start();
        const sample::Summary s = sample::createSampleCompany(parser.positionalArguments().first(), options);
        out << "Created " << options.folderName << ": " << s.employees << " employees (" << s.retired << " retired), "
            << s.transfers << " transfers, " << s.familyMembers << " family members, " << s.qualifications
            << " qualifications, " << s.decisions << " wage decisions in " << timer.elapsed() << " ms\n";
    } catch (const std::exception& e) {
        // Exit code 1 means that the creation failed; 2, above, means that the command line was
        // wrong and nothing was created.
        err << "samplecompany: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}
