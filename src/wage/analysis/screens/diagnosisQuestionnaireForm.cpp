/*
 * Runs a wizard of fourteen pages in one QStackedWidget, where the page number is the stack index:
 * 0 introduces, 1 to 12 ask, 13 closes. The constructor builds the pages, then load() checks the
 * options and shows page 0. From there showPage() makes each move and brings buttons, focus and
 * currentPage_ into line; arriving at page 13 stores the answers. The answers have no copy of
 * their own: the checked buttons in groups_ hold them, and answers() reads them for both storing
 * and the report.
 */
#include "wage/analysis/screens/diagnosisQuestionnaireForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/navigation.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
#include "wage/analysis/diagnosisAdvice.h"
#include "wage/analysis/diagnosisReport.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

using frame::twips;

namespace wage::analysis {

namespace {

const QString kBlue = QStringLiteral("color: #0000FF;");

// An option button whose caption wraps within its width, as the questionnaire's long options do.
class WrappingOption : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    bool hasHeightForWidth() const override { return true; }
    // The taller of the indicator and the wrapped caption, plus 4 pixels. With a 13 pixel
    // indicator, a two-line caption of 30 pixels gives 34 and a one-line caption of 12 gives 17.
    // The page's layout asks for this because hasHeightForWidth() returns true.
    int heightForWidth(int width) const override {
        return std::max(indicatorSize().height(), textRect(width).height()) + 4;
    }
    // The preferred width is fixed instead of following the caption, which would ask for one long
    // line. 3855 fits in the 4020 a question page leaves: 4260 less a margin of 120 on either
    // side.
    QSize sizeHint() const override { return {twips(3855), heightForWidth(twips(3855))}; }
    QSize minimumSizeHint() const override { return {indicatorSize().width() * 3, heightForWidth(twips(3855))}; }

protected:
    // Draws indicator and caption separately, as the style's own label drawing does not wrap a
    // radio button's text. Both are centred on the widget's height, so a three-line caption has
    // its indicator beside the middle line.
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        opt.text.clear();
        opt.rect = QRect(0, (height() - indicatorSize().height()) / 2, indicatorSize().width(), indicatorSize().height());
        p.drawPrimitive(QStyle::PE_IndicatorRadioButton, opt);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QRect text = textRect(width());
        p.drawText(QRect(text.left(), (height() - text.height()) / 2, text.width(), text.height()), kFlags, caption);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = QRect(text.left() - 1, (height() - text.height()) / 2, text.width() + 2, text.height());
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
    // The whole rectangle takes clicks, so the lower lines of a wrapped caption choose the option
    // as well as the first.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    // Shared by the measuring in textRect() and the drawing in paintEvent(). If the two differed,
    // the text could wrap otherwise than measured and outgrow the height reserved for it.
    static constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    QSize indicatorSize() const {
        return {style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this),
                style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this)};
    }
    // Measures the caption in the room right of the indicator. Two pixels are held back for the
    // focus frame, which reaches one pixel beyond the text on each side, and max(1, ...) keeps the
    // width positive in a very narrow widget. The top is 0, so paintEvent() does the vertical
    // centring.
    QRect textRect(int width) const {
        const int left = indicatorSize().width() + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
        const QRect r = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - left - 2), 10000), kFlags, text());
        return {left, 0, std::max(1, width - left - 2), r.height()};
    }
};

// The pictures of the picture buttons: a line chart (charts and the plot) or a document
// (tables and the report).
QIcon pictureIcon(bool chart) {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(Qt::white);
    if (chart) {
        p.drawRect(6, 6, 52, 52);
        p.setPen(QPen(QColor(220, 60, 40), 4));
        const QPoint line[] = {{12, 48}, {24, 36}, {34, 42}, {52, 16}};
        p.drawPolyline(line, 4);
    } else {
        p.drawRect(12, 4, 40, 56);
        p.setPen(QPen(QColor(60, 90, 200), 3));
        for (int y = 16; y <= 48; y += 8) p.drawLine(18, y, 46, y);
    }
    return QIcon(pm);
}

// The screen each picture button of the questions opens.
navigation::Screen pictureScreen(int index) {
    // Index 9, the report, must not come here: openPicture() handles it first, and the last line
    // would take it, like index 8, for the allowance table.
    if (index <= 5) return navigation::Screen::PlotChart;
    if (index == 6) return navigation::Screen::WageDistributionTable;
    if (index == 7) return navigation::Screen::StatisticsComparisonChart;
    return navigation::Screen::AllowanceRatioTable;
}

// The picture button a page shows: questions 2 to 10 and the closing page; -1 for none.
int pictureOfPage(int page) {
    // Question 2 gives picture 0, question 10 gives picture 8 and page 13 gives 9. The
    // introduction and questions 1, 11 and 12 give -1, which matches no button.
    if (page >= 2 && page <= 10) return page - 2;
    if (page == DiagnosisQuestionnaireForm::kClosingPage) return DiagnosisQuestionnaireForm::kReportPicture;
    return -1;
}

QLabel* pageLabel(QWidget* page, const char* name, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, page);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

}  // namespace

// setupUi() comes first because the connections need its buttons. load() ends in showPage(0),
// which enables 次へ, so the focus is set only after it.
DiagnosisQuestionnaireForm::DiagnosisQuestionnaireForm(const QDate& referenceDate, const QString& companyName, QWidget* parent)
    : QDialog(parent), referenceDate_(referenceDate), companyName_(companyName) {
    setupUi();
    connect(backButton, &QPushButton::clicked, this, [this] { showPage(currentPage_ - 1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { showPage(currentPage_ + 1); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &DiagnosisQuestionnaireForm::showHelp);
    for (int i = 0; i < kPictureCount; ++i)
        connect(pictureButtons[std::size_t(i)], &QToolButton::clicked, this, [this, i] { openPicture(i); });
    frame::install(this, frame::Kind::TopLeft);
    load();
    // The introduction asks for 次へ; the pages after it are reached with it too.
    nextButton->setFocus();
}

void DiagnosisQuestionnaireForm::setupUi() {
    setObjectName(QStringLiteral("frmCShindan"));
    setWindowTitle(QStringLiteral("賃金診断レポート作成"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7650), twips(4395));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twips(120), twips(240), twips(3075), twips(3045));
    image->setFrameShape(QFrame::Box);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(menus::programIcon().pixmap(twips(2400), twips(2400)));

    questionNumberLabel = new QLabel(this);
    questionNumberLabel->setObjectName(QStringLiteral("Label17"));
    questionNumberLabel->setGeometry(twips(3360), twips(180), twips(1755), twips(555));
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 2.2);
    questionNumberLabel->setFont(big);
    questionNumberLabel->setStyleSheet(kBlue);

    // The ten buttons lie on top of one another at the same spot and start hidden; showPage()
    // reveals at most one.
    for (int i = 0; i < kPictureCount; ++i) {
        // Must agree with pictureScreen(): 0 to 5 and 7 open charts, 6 and 8 open tables. The
        // report, 9, gets the document picture too.
        const bool chart = i <= 5 || i == 7;
        QToolButton* b = menus::makeButton(this, {}, 6120, 60, 675, 675, Qt::white, QStyle::SP_CustomBase);
        b->setObjectName(QStringLiteral("Command5(%1)").arg(i));
        b->setIcon(pictureIcon(chart));
        b->setIconSize(QSize(twips(480), twips(480)));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->hide();
        pictureButtons[std::size_t(i)] = b;
    }
    pictureButtons[kReportPicture]->setToolTip(QStringLiteral("賃金診断レポート"));
    helpButton = menus::makeHelpButton(this, 6840, 60, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command1"));

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("SSTab1"));
    pages->setGeometry(twips(3300), twips(780), twips(4260), twips(2600));

    // The introduction.
    auto* intro = new QWidget;
    intro->setObjectName(QStringLiteral("Picture1(0)"));
    pageLabel(intro, "Label1",
              QStringLiteral("賃金診断レポートは、賃金設計の方向性を見出す材料になります。最終的には会社の人事政策に基づいて決定してください。"),
              120, 240, 3855, 795)
        ->setStyleSheet(kBlue);
    pageLabel(intro, "Label2", QStringLiteral("診断を開始するためには［次へ >］を押してください。"), 120, 1140, 3975, 795);
    pages->addWidget(intro);
    // The order of the addWidget() calls sets the page numbers. With the introduction at 0,
    // question 5 lands at index 5 and the closing page at 13; a page put in between would shift
    // the numbers that showPage() and pictureOfPage() use.
    for (int q = 1; q <= kQuestionCount; ++q) pages->addWidget(questionPage(q));
    // The closing page: its picture is the report button's.
    auto* closing = new QWidget;
    closing->setObjectName(QStringLiteral("Picture1(13)"));
    pageLabel(closing, "Label15", QStringLiteral("賃金診断レポートを作成します。"), 120, 240, 3855, 495)->setStyleSheet(kBlue);
    auto* picture = new QLabel(closing);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setGeometry(twips(120), twips(960), twips(480), twips(480));
    picture->setPixmap(pictureIcon(false).pixmap(twips(480), twips(480)));
    pageLabel(closing, "Label16", QStringLiteral("ボタンを押してください。"), 660, 1080, 3315, 495)
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pages->addWidget(closing);

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Line1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(twips(120), twips(3465), twips(7440), twips(60));

    auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(left), twips(3780), twips(1335), twips(435));
        b->setAutoDefault(false);
        return b;
    };
    backButton = button("Command2", QStringLiteral("<　戻る(&B)"), 3120);
    nextButton = button("Command3", QStringLiteral("次へ  >(&N)"), 4500);
    cancelButton = button("Command4", QStringLiteral("キャンセル(&C)"), 6180);
    fields::Validator::noValidation(cancelButton);
}

// Files each option twice: in options by position, and in the question's group under an id that
// starts at 1. The second option of question 3 is Option3(1), sits in options[2][1] and has id 2.
// Starting at 1 leaves 0 free for no answer. A question may have four options at most, the width
// of the options array.
QWidget* DiagnosisQuestionnaireForm::questionPage(int question) {
    const DiagnosisQuestion& q = diagnosisQuestion(question);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Picture1(%1)").arg(question));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(twips(120), twips(60), twips(120), 0);
    column->setSpacing(twips(60));
    auto* prompt = new QLabel(q.prompt, page);
    prompt->setObjectName(QStringLiteral("Label%1").arg(question + 2));
    prompt->setWordWrap(true);
    prompt->setStyleSheet(kBlue);
    column->addWidget(prompt);
    auto* group = new QButtonGroup(page);
    for (int k = 0; k < q.options.size(); ++k) {
        auto* option = new WrappingOption(q.options[k], page);
        option->setObjectName(QStringLiteral("Option%1(%2)").arg(question).arg(k));
        group->addButton(option, k + 1);
        column->addWidget(option);
        options[std::size_t(question - 1)][std::size_t(k)] = option;
    }
    column->addStretch();
    groups_[std::size_t(question - 1)] = group;
    return page;
}

void DiagnosisQuestionnaireForm::load() {
    DiagnosisAnswers shown = firstOptions();
    ui::attempt([&] {
        if (const std::optional<DiagnosisAnswers> stored = readDiagnosisAnswers(company::connection(), referenceDate_))
            shown = *stored;
    });
    // button() returns null for an id the question lacks, such as 0, or 4 where there are three
    // options. That question then opens with nothing checked, and answers() gives 0 for it, as
    // max() lifts the -1 of checkedId().
    for (int q = 1; q <= kQuestionCount; ++q)
        if (QAbstractButton* option = groups_[std::size_t(q - 1)]->button(shown[std::size_t(q - 1)])) option->setChecked(true);
    showPage(0);
}

DiagnosisAnswers DiagnosisQuestionnaireForm::answers() const {
    DiagnosisAnswers a{};
    for (int q = 1; q <= kQuestionCount; ++q) a[std::size_t(q - 1)] = std::max(0, groups_[std::size_t(q - 1)]->checkedId());
    return a;
}

void DiagnosisQuestionnaireForm::showPage(int page) {
    if (page < 0 || page >= kPageCount) return;
    pages->setCurrentIndex(page);
    const bool question = page >= 1 && page <= kQuestionCount;
    for (int i = 0; i < kPictureCount; ++i) pictureButtons[std::size_t(i)]->setVisible(i == pictureOfPage(page));
    // The closing page asks for its report button; 次へ, locked there, would otherwise hand the
    // focus on to キャンセル, and the next key would close the questionnaire.
    if (page == kClosingPage) pictureButtons[kReportPicture]->setFocus();
    // Enabled on the questions only: the introduction has nothing before it, and once the closing
    // page has stored the answers its buttons offer no way back to change them.
    backButton->setEnabled(question);
    nextButton->setEnabled(page < kClosingPage);
    questionNumberLabel->setText(question ? diagnosisQuestion(page).number : QString());
    // Set before the store below, so the form stands on the closing page even when storing fails.
    currentPage_ = page;
    if (page != kClosingPage) return;
    ui::attempt([&] { storeDiagnosisAnswers(company::connection(), referenceDate_, answers()); });
}

void DiagnosisQuestionnaireForm::openPicture(int index) {
    if (index == kReportPicture) {
        makeReport();
        return;
    }
    ui::BusyCursor busy(this);
    navigation::open(pictureScreen(index), this);
}

// Works from the options on screen, not from the stored answers. They are taken once into chosen,
// so the advice and the report rest on the same set. The refill comes before the report inside one
// attempt(): if it throws, no report is built or shown.
void DiagnosisQuestionnaireForm::makeReport() {
    ui::BusyCursor busy(this);
    ui::attempt([&] {
        const DiagnosisAnswers chosen = answers();
        refillDiagnosisComments(company::connection(), adviceTexts(chosen));
        const report::Report r = diagnosisReport(company::connection(), chosen, companyName_, referenceDate_);
        busy.release();
        report::show(r);
    }, &busy);
}

void DiagnosisQuestionnaireForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4083); }

}  // namespace wage::analysis
