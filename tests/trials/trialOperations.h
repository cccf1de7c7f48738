#pragma once
// The operations of the crash trials, shared by the trial program (which runs one and is
// killed) and the tests (which prepare its company, run it uncut as the reference, and judge
// what a killed run left).
//
// Every operation works on a program folder (its Data and BackupDB folders) holding the
// generated company kCompany, in numbered steps: a step is acknowledged once the operation
// reported it done, so whatever a kill leaves must hold every acknowledged step.
#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <optional>

namespace trials {

enum class Operation {
    Backup,
    Compaction,
    OpenCompaction,  // the compaction of the open company, through its connection
    NewCompany,
    Deletion,
    Intake,
    DateDeletion,
    RecordStore,
    Upgrade,
    EmployeeCodeChange,
    MasterCodeChange,
};

QString nameOf(Operation operation);
// The operation's name in test output.
inline void PrintTo(Operation operation, std::ostream* out) { *out << nameOf(operation).toStdString(); }
std::optional<Operation> operationNamed(const QString& name);

// The generated company every trial works on, the company the new-company trial makes and the
// company the deletion trial deletes.
QString trialCompany();
QString newCompany();
QString deletedCompany();

// Fills an empty program folder with the operation's starting point: the generated company of
// `employees` employees, and what the operation needs besides (an earlier backup, free pages
// to compact, a company to delete, dates to delete, a wage file of the older layout).
void prepare(Operation operation, const QString& programFolder, int employees);

// Runs the operation on the program folder, calling `acknowledged(step)` (1, 2, ...) after
// each step is done. Throws on failure.
void run(Operation operation, const QString& programFolder, const std::function<void(int step)>& acknowledged);

// Opens the trial company of the program folder set last (company::openCompany). Throws.
QSqlDatabase openTrialCompany();
// The intake of a new reference date in the design work, as the intake screen stores it: the
// snapshot and the registration in one transaction; `beforeCommit` runs just before the
// commit. Throws.
void takeIn(const QSqlDatabase& db, const QDate& day, const std::function<void()>& beforeCommit = {});
// The date the second program of the trials of the company lock takes in.
inline QDate heldDate() { return QDate(2024, 8, 1); }
// Whether the trial company's wage file has the date registered in the design work (read on a
// connection of its own).
bool isTakenIn(const QString& programFolder, const QDate& day);

// --- judging a file's content ------------------------------------------------------------------

// The content of a database file, table by table (all, or only those named): each table's
// definition and its rows, in no particular order; the key "" holds the recorded version and
// mark. Opened on a connection of its own (a journal left by a killed run is rolled back, as
// any program opening it does).
using TableDigests = QMap<QString, QByteArray>;
TableDigests tableDigests(const QString& path, const QStringList& only = {});
// A database file's bytes in one value, once a journal a killed run left is rolled back, as far
// as the database reaches (the length its header gives; SQLite reads nothing beyond).
// SQLite writes the same bytes for the same statements on the same file, and a rollback puts
// back the very pages it saved: a whole number of steps leaves the bytes an uncut run leaves.
QByteArray fileDigest(const QString& path);
// The company files of a company folder in one value (fileDigest): the personnel and wage
// files, and the evaluation and bonus files when they are there.
QByteArray companyDigest(const QString& programFolder, const QString& folderName);
// The bytes of every file under a folder by relative path (the lock file left out).
QMap<QString, QByteArray> fileHashes(const QString& folder);

// PRAGMA integrity_check of a database file ("ok" when sound).
QString integrityOf(const QString& path);

// Copies a folder with everything in it.
void copyFolder(const QString& from, const QString& to);

}  // namespace trials
