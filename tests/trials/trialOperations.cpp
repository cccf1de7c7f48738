/*
 * Builds the starting point of each crash trial, carries out the operation under trial and reduces
 * the files it leaves to hashes that two runs can be compared by. prepare() comes first and makes
 * a company in a program folder; run() then works on that folder or a copy of it and reports each
 * finished step through its callback. The digest functions read the result through SQLite
 * connections of their own or as raw bytes, not through the company's connection. State is shared
 * through the program folder set in files:: and the one open company of company::, so the entry
 * points that work on a folder's company set the folder first, and what opens a company for an
 * operation closes it at the end.
 */
#include "trialOperations.h"

#include "company/backup.h"
#include "company/compaction.h"
#include "company/companyFolders.h"
#include "company/companyOpen.h"
#include "company/companyState.h"
#include "company/employeeCodeCarryOver.h"
#include "company/schema.h"
#include "company/snapshot.h"
#include "masters/codeMasters.h"
#include "personnel/employeeRecords.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/files.h"
#include "sampleCompany.h"
#include "wage/intake/dateDeletion.h"
#include "wage/intake/registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace trials {
namespace {

using wage::WorkMode;

// The position of a name is the value of its Operation: nameOf() indexes the list and
// operationNamed() casts the position back, so "Deletion" at position 4 is Operation(4). A new
// operation goes in at the same place in both the enumeration and this list.
const QStringList kOperationNames{"Backup",       "Compaction",  "OpenCompaction", "NewCompany",         "Deletion",
                                  "Intake",       "DateDeletion", "RecordStore",    "Upgrade", "EmployeeCodeChange",
                                  "MasterCodeChange"};

// Failures leave as exceptions, so a step that failed is not acknowledged; the trial program
// catches them in main and ends with code 1.
[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// Runs work on a plain connection of its own on one file (no company lock, no upgrade).
template <typename Work>
auto onFile(const QString& path, Work work) {
    // Qt keeps connections by name and replaces one whose name is added again, so each call takes
    // a fresh name.
    const QString name = QStringLiteral("trial-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Declared before the connection so that it is destroyed last: the connection is closed, its
    // handle is dropped, and then the name is removed. Qt warns when a name is removed while a
    // handle still uses it.
    struct Remove {
        QString name;
        ~Remove() { QSqlDatabase::removeDatabase(name); }
    } remove{name};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // Emptying the handle as well as closing it leaves no reference by the time Remove runs. Both
    // destructors also run when the work throws.
    struct Close {
        QSqlDatabase& db;
        ~Close() {
            db.close();
            db = QSqlDatabase();
        }
    } close{db};
    db.setDatabaseName(path);
    // SQLite creates a missing file when it opens it, and a lost database would then read as an
    // empty, sound one.
    if (!QFileInfo(path).isFile()) fail(QStringLiteral("no file ") + path);
    if (!db.open()) fail(db.lastError().text() + QStringLiteral(" ") + path);
    // The result is made before the connection closes but used after, so the work must return
    // plain values, not a query or a handle.
    return work(db);
}

// The trial company's connection, opened on first use (no copy of it outlives its closing).
QSqlDatabase openOnce() { return company::isOpen() ? company::connection() : openTrialCompany(); }

QString companyFileOf(const QString& folderName, const char* suffix) {
    return company::companyFile(folderName, QString::fromUtf8(suffix));
}

// Each date is one transaction and one acknowledged step of the intake trial.
const QVector<QDate>& intakeDates() {
    static const QVector<QDate> d{QDate(2024, 5, 1), QDate(2024, 6, 1), QDate(2024, 7, 1)};
    return d;
}

struct DatedDeletion {
    WorkMode mode;
    QDate day;
};
// prepare() takes in only the Design date of 2024-05-01; the two entries of 2024-04-01 must
// already be registered in the generated company, as run() fails on a date that is not.
const QVector<DatedDeletion>& deletions() {
    static const QVector<DatedDeletion> d{{WorkMode::AddChange, QDate(2024, 4, 1)},
                                          {WorkMode::PerPerson, QDate(2024, 4, 1)},
                                          {WorkMode::Design, QDate(2024, 5, 1)}};
    return d;
}

// How many employees get a new record, which is also the number of steps of RecordStore and
// EmployeeCodeChange when the company has that many employees.
constexpr int kRecordStores = 5;

// The first employees in code order.
QStringList firstEmployees(const QSqlDatabase& db, int count) {
    QStringList codes;
    // The cast sorts the codes as numbers; as text, 10 would come before 2. A company with fewer
    // employees gives a shorter list.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 社員Code FROM 履歴書テーブル ORDER BY CAST(社員Code AS INTEGER) LIMIT ?"), {count});
    while (q.next()) codes << q.value(0).toString();
    return codes;
}

// The evaluation and bonus files of the trial company, with rows of its first employees: each
// evaluates the next one and names him in an evaluation sheet, and has bonus rows.
void addCompanionFiles() {
    const QString evaluation = companyFileOf(trialCompany(), "評価db");
    const QString bonus = companyFileOf(trialCompany(), "賞与db");
    schema::createDatabaseFile(evaluation, schema::Database::Evaluation);
    schema::createDatabaseFile(bonus, schema::Database::Bonus);
    // One code more than run() changes, so that each changed employee has a next one: six codes
    // give five pairs.
    const QStringList codes = firstEmployees(openOnce(), kRecordStores + 1);
    // The codes are already copied out as strings, so the company can be closed before other
    // connections write to its companion files.
    company::close();
    onFile(evaluation, [&](QSqlDatabase& db) {
        // With codes A, B, C the rows are B evaluated by A and C evaluated by B. B thus stands in
        // both columns, and a change of its code has to reach both. Fewer than two codes give no
        // rows.
        for (int i = 0; i + 1 < codes.size(); ++i) {
            for (const char* t : {"H評価入力", "H評価入力計得点", "H評価入力要素グループ得点"})
                sql::insertRow(db, QString::fromUtf8(t), {QStringLiteral("社員Code"), QStringLiteral("評価者Code")},
                               {codes[i + 1], codes[i]});
            sql::exec(db, QStringLiteral("INSERT INTO H評価シート対応グループ (社員区分Code, １次評価者, ２次評価者) VALUES ('01', ?, ?)"),
                      {codes[i], codes[i + 1]});
            sql::exec(db, QStringLiteral("INSERT INTO H評価シート対応社員 (社員Code) VALUES (?)"), {codes[i]});
        }
        return 0;
    });
    onFile(bonus, [&](QSqlDatabase& db) {
        // All the codes get rows here, including the last, which run() leaves unchanged: a row
        // that must stay as it is.
        for (const QString& code : codes)
            for (const char* t : {"S実行個人別計算", "S実行総額配分", "S配分基準対応社員"})
                sql::insertRow(db, QString::fromUtf8(t), {QStringLiteral("社員Code")}, {code});
        return 0;
    });
}

// The codes the master-code trial changes, one store each: the divisions (their transfer rows,
// sections and snapshot rows) and then two positions (their matrix rows too).
struct MasterCodeStep {
    masters::Master master;
    const char* from;
    const char* to;
};
// No new code is the old code of a later step, so each step still finds its row after the ones
// before it: 1 becomes 91, and no later step looks for 91.
const QVector<MasterCodeStep>& masterCodeSteps() {
    using masters::Master;
    static const QVector<MasterCodeStep> c{{Master::Division, "1", "91"}, {Master::Division, "2", "92"},
                                           {Master::Division, "3", "93"}, {Master::Division, "4", "94"},
                                           {Master::Position, "1", "81"}, {Master::Position, "2", "82"}};
    return c;
}

// The date the master-code trial takes in before it starts, so that the snapshot holds codes.
QDate masterTrialIntake() { return QDate(2024, 5, 1); }

// Stores the master row of the code under its new code, as its editor does (in one transaction
// of its own).
void changeMasterCode(const company::CodeCarrier& carrier, const QSqlDatabase& db, const MasterCodeStep& change) {
    // The row is addressed by its rowid because the code, its usual key, is what changes. Name and
    // date are read back and stored again, so the code is the only value meant to differ.
    const masters::CodeMasterSpec& spec = masters::codeMasterSpec(change.master);
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT rowid, ") + sql::ident(spec.nameColumn) + QStringLiteral(", 設定年月日 FROM ") +
                                sql::ident(spec.table) + QStringLiteral(" WHERE Code = ?"),
                            {QString::fromUtf8(change.from)});
    if (!q.next()) fail(spec.table + QStringLiteral(" has no code ") + QString::fromUtf8(change.from));
    const QVariant row = q.value(0);
    const masters::MasterEntry entry{QString::fromUtf8(change.to), q.value(1).toString(), dates::fromStored(q.value(2))};
    // Ends the read before the store starts its own transaction. The values are copied out above,
    // since a finished query no longer gives its row.
    q.finish();
    masters::storeEntry(carrier, db, change.master, entry, row);
}

// Reads the whole record, so that run() can replace the code and name and hand back every other
// field as it was stored.
personnel::EmployeeRecord readRecord(const QSqlDatabase& db, const QString& code) {
    QStringList columns;
    for (const QString& c : personnel::recordColumns()) columns << sql::ident(c);
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                                    QStringLiteral(" FROM 履歴書テーブル WHERE 社員Code = ?"),
                            {code});
    if (!q.next()) fail(QStringLiteral("no employee ") + code);
    // Looks the column up by name among those selected. QSqlQuery gives an invalid value for a
    // name that is not there, which would become an empty text, so each name used below must be in
    // recordColumns().
    const auto text = [&](const char* column) { return q.value(QString::fromUtf8(column)).toString(); };
    personnel::EmployeeRecord r;
    r.code = code;
    r.name = text("氏名");
    r.kana = text("フリガナ");
    // The options stay variants and keep their stored type and null, while the text fields turn a
    // null into an empty string.
    for (int i = 0; i < 3; ++i) r.options[size_t(i)] = q.value(personnel::optionColumns()[i]);
    r.birthDate = dates::fromStored(q.value(QStringLiteral("生年月日")));
    r.joinDate = dates::fromStored(q.value(QStringLiteral("入社日")));
    r.education = text("最終学歴");
    r.postcode = text("郵便番号");
    r.address1 = text("住所1");
    r.address2 = text("住所2");
    r.tel = text("電話番号");
    r.fax = text("fax番号");
    r.birthplace = text("出身地");
    r.housing = text("住宅区分");
    r.hiring = text("採用区分");
    for (int i = 0; i < 5; ++i) r.free[size_t(i)] = q.value(QStringLiteral("自由%1").arg(i + 1)).toString();
    return r;
}

}  // namespace

// Any outcome but Opened becomes an exception. For the Upgrade operation this call is the whole
// operation, as opening the company upgrades its wage file.
QSqlDatabase openTrialCompany() {
    const company::OpenOutcome outcome = company::openCompany(trialCompany());
    if (outcome.result != company::OpenResult::Opened) fail(QStringLiteral("opening: ") + outcome.text);
    return company::connection();
}

// Snapshot and registration share one transaction, so a kill leaves both or neither.
void takeIn(const QSqlDatabase& db, const QDate& day, const std::function<void()>& beforeCommit) {
    const WorkMode mode = WorkMode::Design;
    sql::Transaction tx(db);
    company::snapshot::build(db, {day, wage::intake::cutoffOf(mode), day, day, day, company::snapshot::AllTables});
    // With nothing in force on the day, the snapshot is committed but no date is registered, and
    // isTakenIn() then answers false.
    if (company::snapshot::inForceCount(db) > 0) wage::intake::registerDate(db, mode, {day, day, day, day, {}});
    // Runs after the last write and before the commit. The hold mode of the trial program waits
    // here with the transaction open; an empty function is skipped.
    if (beforeCommit) beforeCommit();
    tx.commit();
}

// Asks for the mode takeIn() registers under. The separate connection sees only what has been
// committed, so a date whose transaction is still open does not count.
bool isTakenIn(const QString& programFolder, const QDate& day) {
    files::setProgramFolder(programFolder);
    return onFile(companyFileOf(trialCompany(), company::kWageSuffix), [&](QSqlDatabase& db) {
        return wage::intake::isRegistered(db, WorkMode::Design, day);
    });
}

QString nameOf(Operation operation) { return kOperationNames[int(operation)]; }

// The inverse of nameOf(), matching the exact spelling; an unknown name gives no value, which the
// trial program reports as a usage error.
std::optional<Operation> operationNamed(const QString& name) {
    const int i = int(kOperationNames.indexOf(name));
    if (i < 0) return std::nullopt;
    return Operation(i);
}

QString trialCompany() { return QStringLiteral("試験会社"); }
QString newCompany() { return QStringLiteral("新会社"); }
QString deletedCompany() { return QStringLiteral("削除する会社"); }

// The target must not yet hold files of the same names, because QFile::copy does not overwrite and
// the copy then fails.
void copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) fail(QStringLiteral("cannot make ") + to);
    // mkpath makes the folder under the process's umask, so the source folder's permissions are
    // set explicitly.
    QFile::setPermissions(to, QFileInfo(from).permissions());
    // Hidden entries are included, as names beginning with a dot would otherwise be missing from
    // the copy without any error.
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entries) {
        const QString target = QDir(to).filePath(fi.fileName());
        // A link to a folder is not followed, which keeps a link that points back up from
        // recursing without end.
        if (fi.isDir() && !fi.isSymLink())
            copyFolder(fi.filePath(), target);
        else if (!QFile::copy(fi.filePath(), target))
            fail(QStringLiteral("cannot copy ") + fi.filePath());
    }
}

// The cases that open the company close it again, so the test can copy the finished folder file by
// file with no connection left on it.
void prepare(Operation operation, const QString& programFolder, int employees) {
    files::setProgramFolder(programFolder);
    const QString data = company::dataFolder();
    if (!QDir().mkpath(data)) fail(QStringLiteral("cannot make ") + data);
    sample::Options options;
    options.employees = employees;
    options.folderName = trialCompany();
    sample::createSampleCompany(data, options);

    switch (operation) {
    case Operation::Backup: {
        // An earlier backup, then a change, so that the earlier and the new copy differ.
        company::copyCompanyFolder(company::companyFolder(trialCompany()), company::backupDbFolder());
        // One registration is enough, since the trial tells the earlier backup from the new one by
        // the hashes of their files.
        wage::intake::registerDate(openOnce(), WorkMode::Diagnosis, {QDate(2024, 9, 1), QDate(2024, 9, 1), QDate(2024, 9, 1), {}, {}});
        company::close();
        break;
    }
    case Operation::Compaction:
    case Operation::OpenCompaction:
        // Free pages to compact away, the data unchanged.
        for (const char* suffix : {company::kPersonnelSuffix, company::kWageSuffix})
            onFile(companyFileOf(trialCompany(), suffix), [](QSqlDatabase& db) {
                sql::exec(db, QStringLiteral("CREATE TABLE 試験の空き (x BLOB)"));
                // 400 blobs of 2000 bytes put about 800,000 bytes into the file. Dropping the
                // table leaves its pages in the file as free ones, unless SQLite's auto-vacuum is
                // on.
                sql::exec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                             "INSERT INTO 試験の空き SELECT randomblob(2000) FROM n"));
                sql::exec(db, QStringLiteral("DROP TABLE 試験の空き"));
                return 0;
            });
        break;
    case Operation::Deletion: {
        // A second company, a copy of the first under its own name.
        const QString from = company::companyFolder(trialCompany());
        const QString to = company::companyFolder(deletedCompany());
        copyFolder(from, to);
        // The copied files still carry the first company's name, while companyFile() builds the
        // path from the folder's name, so both are renamed to match.
        for (const char* suffix : {company::kPersonnelSuffix, company::kWageSuffix}) {
            const QString name = trialCompany() + QString::fromUtf8(suffix) + QStringLiteral(".db");
            if (!QFile::rename(QDir(to).filePath(name), companyFileOf(deletedCompany(), suffix))) fail(QStringLiteral("rename"));
        }
        break;
    }
    case Operation::DateDeletion:
        // The date that the last entry of deletions() removes.
        takeIn(openOnce(), QDate(2024, 5, 1));
        company::close();
        break;
    case Operation::Upgrade:
        // A wage file of the older layout: without the tables the upgrade makes, its version
        // and its mark.
        onFile(companyFileOf(trialCompany(), company::kWageSuffix), [](QSqlDatabase& db) {
            for (const schema::Table& t : schema::tables(schema::Database::Wage))
                if (!t.createdBy.isEmpty()) sql::exec(db, QStringLiteral("DROP TABLE ") + sql::ident(t.name));
            // Zero is what SQLite gives both numbers in a new file.
            sql::exec(db, QStringLiteral("PRAGMA user_version = 0"));
            sql::exec(db, QStringLiteral("PRAGMA application_id = 0"));
            return 0;
        });
        break;
    // RecordStore runs the same stores without these files, so the two trials differ in whether a
    // new code must be carried into more databases.
    case Operation::EmployeeCodeChange: addCompanionFiles(); break;
    case Operation::MasterCodeChange:
        // The companion files take part in the transaction as they do in the editor's.
        addCompanionFiles();
        takeIn(openOnce(), masterTrialIntake());
        company::close();
        break;
    case Operation::NewCompany:
    case Operation::Intake:
    case Operation::RecordStore: break;
    }
}

// Steps are numbered from 1 without gaps, and each is acknowledged only after its call has
// returned, so whatever was acknowledged must survive a kill. The callback may run while the
// company is open: the reference run takes its digests there.
void run(Operation operation, const QString& programFolder, const std::function<void(int)>& acknowledged) {
    files::setProgramFolder(programFolder);
    switch (operation) {
    case Operation::Backup:
        company::copyCompanyFolder(company::companyFolder(trialCompany()), company::backupDbFolder());
        acknowledged(1);
        break;
    case Operation::Compaction:
    case Operation::OpenCompaction: {
        // The two compactions differ only here: in one of them the company's connection is open
        // while its files are compacted.
        if (operation == Operation::OpenCompaction) openTrialCompany();
        int step = 0;
        // The trial takes step 1 for the personnel file and step 2 for the wage file, so the order
        // in which the files are listed matters.
        for (const QString& path : company::presentDatabaseFiles(trialCompany())) {
            const company::CompactResult r = company::compactDatabase(path);
            if (r.outcome != company::CompactOutcome::Compacted)
                fail(QStringLiteral("compaction: ") + r.text + QLatin1Char(' ') + r.detail);
            acknowledged(++step);
        }
        company::close();
        break;
    }
    case Operation::NewCompany:
        company::createCompany(company::dataFolder(), newCompany());
        acknowledged(1);
        break;
    case Operation::Deletion:
        company::removeCompany(company::dataFolder(), deletedCompany());
        acknowledged(1);
        break;
    case Operation::Intake:
        for (int i = 0; i < intakeDates().size(); ++i) {
            takeIn(openOnce(), intakeDates()[i]);
            acknowledged(i + 1);
        }
        company::close();
        break;
    case Operation::DateDeletion: {
        for (int i = 0; i < deletions().size(); ++i) {
            const auto result = wage::intake::deleteReferenceDate(openOnce(), deletions()[i].mode, deletions()[i].day);
            // A deletion that found no registered date must not count as a step.
            if (!result.registered) fail(QStringLiteral("date not registered"));
            acknowledged(i + 1);
        }
        company::close();
        break;
    }
    case Operation::RecordStore:
    case Operation::EmployeeCodeChange: {
        // The first employees in code order get a new code (carried into every row of theirs in
        // the personnel, wage, evaluation and bonus files) and a new name, each in one store.
        const QStringList codes = firstEmployees(openOnce(), kRecordStores);
        {
            // The inner block ends the carrier's life before company::close() below, as it was
            // given the connection.
            const company::CodeCarrier carrier(openOnce(), trialCompany());
            // The codes are listed once, before any change. Asked again after the first store, the
            // first employee in code order would be the former second one, and employees would be
            // skipped.
            for (int i = 0; i < codes.size(); ++i) {
                personnel::EmployeeRecord r = readRecord(openOnce(), codes[i]);
                r.code = QString::number(900001 + i);
                r.name = QStringLiteral("試験 %1").arg(i + 1);
                // The old code is passed beside the record, which already holds the new one: the
                // first employee goes to 900001, the fifth to 900005.
                personnel::updateEmployee(carrier, openOnce(), codes[i], r);
                acknowledged(i + 1);
            }
        }
        company::close();
        break;
    }
    case Operation::Upgrade:
        // The upgrade has several transactions but is acknowledged once, so a killed run may have
        // made some of its tables with no step acknowledged; the trial checks for a whole prefix
        // of them.
        openTrialCompany();
        acknowledged(1);
        company::close();
        break;
    case Operation::MasterCodeChange: {
        {
            const company::CodeCarrier carrier(openOnce(), trialCompany());
            // Each store is one transaction of its own, as the editor's.
            for (int i = 0; i < masterCodeSteps().size(); ++i) {
                changeMasterCode(carrier, openOnce(), masterCodeSteps()[i]);
                acknowledged(i + 1);
            }
        }
        company::close();
        break;
    }
    }
}

// Gives one hash per table, independent of where rows and pages lie in the file. A table named in
// the filter but absent from the file has no entry, which is how the trial sees an upgrade step
// not yet made.
TableDigests tableDigests(const QString& path, const QStringList& only) {
    return onFile(path, [&](QSqlDatabase& db) {
        TableDigests out;
        // Version and mark joined as text, "0:0" for a file that prepare() has set back; they are
        // there whatever the filter.
        out[QString()] = sql::scalar(db, QStringLiteral("PRAGMA user_version")).toByteArray() + ':' +
                         sql::scalar(db, QStringLiteral("PRAGMA application_id")).toByteArray();
        // Every table with its columns, then every row of every table in one statement: each row
        // as the SQL literals of its values (quote() keeps the type: 1, 1.0, '1' and x'01'
        // differ).
        QMap<QString, QString> definitions;
        QMap<QString, QStringList> columns;
        // The join gives one row per column, so the definition is assigned repeatedly with the
        // same text while the columns gather in table order.
        QSqlQuery list = sql::exec(db, QStringLiteral("SELECT m.name, m.sql, p.name FROM sqlite_master m, "
                                                      "pragma_table_info(m.name) p WHERE m.type = 'table' "
                                                      "ORDER BY m.name, p.cid"));
        while (list.next()) {
            if (!only.isEmpty() && !only.contains(list.value(0).toString())) continue;
            definitions[list.value(0).toString()] = list.value(1).toString();
            columns[list.value(0).toString()] << list.value(2).toString();
        }
        QStringList parts;
        // The part's number is its place in the list and comes back as the first value of each
        // row, telling which table the row belongs to. For the second table with columns a and b,
        // the part selects 1 and the quoted a, a comma and the quoted b. quote() also turns a null
        // into the word NULL; a bare null would make the whole joined text null.
        for (auto t = columns.cbegin(); t != columns.cend(); ++t) {
            QStringList values;
            for (const QString& c : t.value()) values << QStringLiteral("quote(") + sql::ident(c) + QLatin1Char(')');
            parts << QStringLiteral("SELECT %1, %2 FROM %3")
                         .arg(QString::number(parts.size()), values.join(QStringLiteral(" || ',' || ")), sql::ident(t.key()));
        }
        // An empty table keeps an empty list, and its digest then covers its definition alone.
        QVector<QVector<QByteArray>> hashes(parts.size());
        if (!parts.isEmpty()) {
            // UNION ALL keeps equal rows, so a row stored twice gives another digest than the same
            // row stored once.
            QSqlQuery rows = sql::exec(db, parts.join(QStringLiteral(" UNION ALL ")));
            while (rows.next())
                hashes[rows.value(0).toInt()] << QCryptographicHash::hash(rows.value(1).toString().toUtf8(), QCryptographicHash::Sha1);
        }
        int i = 0;
        // Both maps have the same keys in the same sorted order, so position i here is the part
        // numbered i above.
        for (auto t = definitions.cbegin(); t != definitions.cend(); ++t, ++i) {
            // SQL promises no row order without ORDER BY; sorting the hashes makes equal contents
            // give equal digests.
            std::sort(hashes[i].begin(), hashes[i].end());
            QCryptographicHash h(QCryptographicHash::Sha1);
            h.addData(t.value().toUtf8());
            for (const QByteArray& row : hashes[i]) h.addData(row);
            out[t.key()] = h.result();
        }
        return out;
    });
}


QByteArray fileDigest(const QString& path) {
    // The query makes SQLite read the file, which first rolls back a journal left by a killed
    // program. Opening alone would not do that, and the bytes hashed below could be those of a
    // half-written transaction.
    onFile(path, [](QSqlDatabase& db) { return sql::scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master")); });
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read ") + path);
    QByteArray bytes = f.readAll();
    // The database is as long as its header says where the header's count is valid (its
    // "valid for" number is the change counter): an in-place VACUUM commits, removing its
    // journal, before it cuts the file to that length, and a program ended between the two
    // leaves the compacted database followed by bytes SQLite never reads.
    const auto number = [&bytes](int at, int length) {
        // SQLite's header numbers are big-endian: the bytes 00 00 10 00 give 4096.
        quint32 value = 0;
        for (int i = 0; i < length; ++i) value = (value << 8) | quint8(bytes.at(at + i));
        return value;
    };
    if (bytes.size() >= 100 && number(92, 4) == number(24, 4) && number(28, 4) > 0) {
        // The field has two bytes, too few for 65536, which the format writes as 1.
        const quint32 pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
        const qsizetype length = qsizetype(number(28, 4)) * pageSize;
        // With 25 pages of 4096 bytes the database is 102,400 bytes long, and a file of 110,592
        // bytes loses its last 8,192 here. A file shorter than its header says is hashed as it is,
        // so the loss shows.
        if (length < bytes.size()) bytes.truncate(length);
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

QByteArray companyDigest(const QString& programFolder, const QString& folderName) {
    files::setProgramFolder(programFolder);
    // These two files must exist, or the digest throws. Each hash has 20 bytes, so a company
    // without companion files gives 40 and one with both gives 80; a companion that disappears
    // changes the digest.
    QByteArray digest = fileDigest(companyFileOf(folderName, company::kWageSuffix)) +
                        fileDigest(companyFileOf(folderName, company::kPersonnelSuffix));
    for (const char* companion : {"評価db", "賞与db"})
        if (QFileInfo::exists(companyFileOf(folderName, companion))) digest += fileDigest(companyFileOf(folderName, companion));
    return digest;
}

// Hashes the bytes as they lie, without SQLite's recovery, so a leftover journal counts as a file
// of its own. A folder that does not exist gives an empty map.
QMap<QString, QByteArray> fileHashes(const QString& folder) {
    QMap<QString, QByteArray> out;
    const QString lock = QFileInfo(company::companyLockFile(folder)).fileName();
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The company's lock file is no part of its data, so its presence makes no difference
        // between a company and its backup.
        if (it.fileName() == lock) continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read ") + path);
        // Paths relative to the folder let a company and its copy in another place compare equal.
        out[QDir(folder).relativeFilePath(path)] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
    return out;
}

// A sound database gives the single line "ok", which the trials compare with exactly; otherwise
// each problem SQLite reports is a line of the text shown on failure.
QString integrityOf(const QString& path) {
    return onFile(path, [](QSqlDatabase& db) {
        QStringList lines;
        QSqlQuery q = sql::exec(db, QStringLiteral("PRAGMA integrity_check"));
        while (q.next()) lines << q.value(0).toString();
        return lines.join(QLatin1Char('\n'));
    });
}


}  // namespace trials
