#pragma once
// Running the trial program (trial_child) from the tests: one operation, killed at a moment
// or at a file-system step, or the second program that holds the company open.
#include <QMap>
#include <QProcess>
#include <QString>

#include <chrono>
#include <optional>

namespace trials {

// How many timed kills each operation gets, on a company of how many employees: a few on a
// small company by default; CHINGIN_TRIAL_KILLS and CHINGIN_TRIAL_EMPLOYEES set more.
struct Settings {
    int kills = 3;
    int employees = 20;
};
Settings settings();

// How a run is stopped: killed the given time after the operation started, and/or by the
// program itself at a step the environment names (see trialChild.cpp); neither: uncut.
struct Kill {
    std::optional<std::chrono::microseconds> after;
    QMap<QString, QString> environment;
};

// What a run of the trial program told and how it ended.
struct ChildRun {
    int acknowledged = 0;  // the last step reported done
    bool done = false;     // the operation ran to its end
    int renames = 0;       // done: the renames the operation made
    qint64 micros = 0;     // done: the time the operation took
    bool killed = false;   // the program was killed
    QString output;        // everything it printed, for the report of a failed trial
};
ChildRun runChild(const QString& operation, const QString& programFolder, const Kill& kill = {});

// The second program: it opens the trial company and holds a new date's intake open until
// told to commit. Killed when the object goes unless it finished.
class HeldCompany {
public:
    explicit HeldCompany(const QString& programFolder);
    ~HeldCompany();
    bool isReady() const { return ready_; }
    // Commits the intake; true once the program reported it done.
    bool commit();
    // Closes the company and ends the program; true when it ended well.
    bool finish();
    // Kills the program (SIGKILL) with its transaction open.
    void kill();
    QString output() const { return output_; }

private:
    bool waitFor(const QByteArray& line);
    QProcess process_;
    QByteArray seen_;
    QString output_;
    bool ready_ = false;
};

}  // namespace trials
