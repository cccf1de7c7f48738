/*
 * Builds the printable diagnosis report in two steps: diagnosisReportLayout places the named
 * controls, and diagnosisReport fills them by looking the names up again. The statements come from
 * the answers passed in, but the advice comes from the rows stored in the comment table. These
 * must therefore have been refilled for the same answers beforehand, or the two halves of the
 * report won't match.
 */
#include "wage/analysis/diagnosisReport.h"

#include "platform/dates.h"

#include <QPainter>
#include <QPainterPath>

namespace wage::analysis {

namespace {

const QString kTitleLabel = QStringLiteral("Label13");
const QString kDateLabel = QStringLiteral("Label15");

// The questions take Label1 to Label12, and the section heading, title and date use Label13 to
// Label15. A thirteenth question would collide with the title.
QString statementLabel(int question) { return QStringLiteral("Label%1").arg(question); }

// The picture at the end of the report: a document with a rising chart.
QImage closingPicture() {
    QImage image(150, 214, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 160), 3));
    p.setBrush(QColor(235, 240, 255));
    p.drawRoundedRect(QRectF(14, 10, 122, 194), 8, 8);
    p.setPen(QPen(QColor(160, 170, 200), 2));
    for (int y = 36; y <= 84; y += 16) p.drawLine(30, y, 120, y);
    const int bars[] = {30, 48, 42, 66, 84};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i == 4 ? QColor(220, 80, 60) : QColor(80, 120, 200));
        // Every bar stands on y = 186, so its top is 186 less its height: the last one, 84 high,
        // runs from 102 to 186.
        p.drawRect(QRectF(30 + i * 18, 186 - bars[i], 12, bars[i]));
    }
    QPainterPath trend;
    // The points lie over the centres of the first, third and fifth bars: 30 + 6, 66 + 6 and 102 +
    // 6.
    trend.moveTo(36, 140);
    trend.lineTo(72, 124);
    trend.lineTo(108, 100);
    p.setPen(QPen(QColor(220, 80, 60), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trend);
    return image;
}

// The statements as the report words them: the questionnaire's options with "□" in front,
// two of them worded as the printed report has them.
QString reportWording(int question, int answer) {
    // Only the printed words differ here; the answer numbers are those of the questionnaire. The
    // caller must have checked the answer, since at() below needs a valid position.
    if (question == 9 && answer == 3) return QStringLiteral("所定内賃金は、ほとんどの人が統計賃金満たない。");
    if (question == 11 && answer == 3)
        return QStringLiteral("残業手当は毎月定額（例えば15時間相当額）で支給している。※法に違反の可能性あり");
    return diagnosisQuestion(question).options.at(answer - 1);
}

}  // namespace

QString statementLine(int question, int answer) {
    // Returning before the "□" is added keeps an unanswered question from printing a lone box.
    if (!isOption(question, answer)) return {};
    return QStringLiteral("□") + reportWording(question, answer);
}

report::Report diagnosisReportLayout() {
    report::Report r;
    r.marginLeft = 1440;
    r.marginRight = 770;
    r.marginTop = 1440;
    r.marginBottom = 720;
    auto& rh = r.add(report::Band::ReportHeader, 4530);
    rh.label(kTitleLabel, 0, 0, 9645, 555, QStringLiteral("診断レポート")).pt(20.25).bold().center();
    // The lines are 300 apart. The twelfth starts at 800 + 300 * 11 = 4100 and ends at 4340,
    // within the header's height of 4530.
    for (int n = 1; n <= kQuestionCount; ++n) rh.label(statementLabel(n), 0, 800 + 300 * (n - 1), 9645, 240);
    r.add(report::Band::PageHeader, 600).label(QStringLiteral("Label14"), 0, 300, 1050, 240, QStringLiteral("《診断結果》"));
    // The detail band repeats for each stored comment; Text1 has no data field until
    // diagnosisReport sets it.
    r.add(report::Band::Detail, 300).field(QStringLiteral("Text1"), 0, 0, 9645, 240);
    r.add(report::Band::PageFooter, 240);
    auto& rf = r.add(report::Band::ReportFooter, 4065);
    rf.image(QStringLiteral("Image1"), 7395, 255, 2205, 3195, closingPicture());
    rf.label(kDateLabel, 7395, 3525, 2205, 240).right();
    return r;
}

report::Report diagnosisReport(const QSqlDatabase& db, const DiagnosisAnswers& answers, const QString& companyName,
                               const QDate& referenceDate) {
    report::Report r = diagnosisReportLayout();
    r.tag = QStringLiteral("賃金診断レポート");
    r.caption = r.tag;
    // The selected column must keep the name コメント, because Text1 is bound to it by name below.
    r.data = report::Rows::fromSql(db, QStringLiteral("SELECT コメント FROM C賃金診断レポート ORDER BY ID"));
    r.control(QStringLiteral("Text1")).dataField = QStringLiteral("コメント");
    // A question without an answer prints an empty line.
    for (int n = 1; n <= kQuestionCount; ++n) r.control(statementLabel(n)).caption = statementLine(n, answers[std::size_t(n - 1)]);
    r.control(kTitleLabel).caption = companyName + QStringLiteral(" 診断レポート");
    r.control(kDateLabel).caption = QStringLiteral("基準日：") + dates::longDate(referenceDate);
    return r;
}

}  // namespace wage::analysis
