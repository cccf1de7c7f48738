/*
 * Runs the three kinds of chart window in one class; the kind picks a Layout and decides which
 * choosers exist, and later code tests the others for null. load fills the choosers, and for the
 * kinds with a classification offerItems then fills the item slots. draw reads the series,
 * showSeries turns them into line, markers, axes and legend, and lock ends the choosing, leaving
 * printing, copying, sizing and clearing. A drawn chart is not reset in place: clearChart closes
 * the window with kCleared, and openChartWindow opens a fresh one.
 */
#include "wage/analysis/screens/chartWindow.h"

#include "company/companyState.h"
#include "platform/screens/codeCombo.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/fonts.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/analysis/chartSize.h"
#include "wage/analysis/statistics.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

using frame::twips;

namespace wage::analysis::charts {

// Where each kind of chart window puts its controls (twips), as each was designed.
struct ChartWindow::Layout {
    const char* objectName;
    const char* caption;
    const char* header;
    int helpTopic;
    int leastHeight;       // the window's least height; its least width is 7770
    int chartTop;
    // Holds only until the first resizeEvent, which computes the height from chartHeightMargin.
    int chartLoadHeight;
    // In the statistics comparison, the least height of 4770 less 1630 leaves the chart 3140
    // twips.
    int chartHeightMargin; // the chart is the window's height less this
    int buttonShift;       // the button column's tops below those of the statistics comparison
    // An empty rectangle stands for a control that the kind does not have; setupUi skips creating
    // it.
    QRect categoryLabel, categoryCombo, classificationLabel, classificationCombo, statisticLabel, statisticCombo,
        wageKindLabel, wageKindFrame, prompt;
    // Item rows follow this top at steps of 300 twips, ten to a column.
    int firstSlotTop;
};

// The tables are built once and shared by all windows of a kind; the fields are positional, so a
// new Layout member needs a value at the same place in all three.
const ChartWindow::Layout& ChartWindow::layout() const {
    static const Layout statistics{"frmCToukeihikaku", "統計賃金比較図", "統計賃金比較図", 4093, 4770, 900, 3375, 1630, 0,
                                   QRect(120, 180, 825, 240), QRect(960, 120, 2055, 300), QRect(), QRect(),
                                   QRect(3060, 180, 825, 240), QRect(3900, 120, 3615, 300), QRect(120, 540, 825, 240),
                                   QRect(960, 450, 6555, 420), QRect(), 0};
    static const Layout category{"frmCToukeihikakuSP", "統計賃金比較図（項目選択）", "統計賃金比較図", 4094, 5145, 1270, 3675,
                                 2000, 360,
                                 QRect(120, 120, 825, 240), QRect(960, 60, 2055, 300), QRect(3060, 120, 795, 240),
                                 QRect(3900, 60, 2055, 300), QRect(120, 480, 825, 240), QRect(960, 420, 4995, 300),
                                 QRect(120, 900, 825, 240), QRect(960, 750, 6555, 420), QRect(180, 1320, 5715, 240), 1680};
    static const Layout plot{"frmCPlot", "プロット図", "Plot図", 4033, 4770, 900, 3675, 1630, 0,
                             QRect(120, 180, 825, 240), QRect(960, 120, 2055, 300), QRect(3060, 180, 795, 240),
                             QRect(3900, 120, 2055, 300), QRect(), QRect(), QRect(120, 540, 825, 240),
                             QRect(960, 450, 6555, 420), QRect(180, 960, 5715, 240), 1320};
    switch (kind_) {
    case ChartKind::StatisticsComparison: return statistics;
    case ChartKind::CategoryComparison: return category;
    case ChartKind::Plot: break;
    }
    return plot;
}

namespace {

constexpr int kLeastWidth = 7770;
const QColor kHeaderBlue(0, 0, 255);
const QColor kHeaderYellow(255, 255, 0);
const QString kGraphTitle = QStringLiteral("グラフ表示");

// Converts the size itself and not the right and bottom edges, since QRect's right is left + width
// - 1.
QRect inTwips(const QRect& r) { return QRect(twips(r.left()), twips(r.top()), twips(r.width()), twips(r.height())); }

// Returns the widget with its own type, so that creating, naming, placing and assigning it fit in
// one statement.
template <class W>
W* placed(W* w, const QString& name, const QRect& twipsRect) {
    w->setObjectName(name);
    w->setGeometry(inTwips(twipsRect));
    return w;
}

QFont chartFont(int points, bool bold = false) {
    QFont f(fonts::face(QStringLiteral("ＭＳ Ｐゴシック")), points);
    f.setBold(bold);
    return f;
}

// The look of the item series: a marker shape and a colour each.
QScatterSeries::MarkerShape markerShape(int index) {
    static const QScatterSeries::MarkerShape shapes[] = {
        QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle, QScatterSeries::MarkerShapeTriangle,
        QScatterSeries::MarkerShapeRotatedRectangle, QScatterSeries::MarkerShapeStar, QScatterSeries::MarkerShapePentagon};
    // Shapes repeat after 6 series and colours after 20, so a pair of both recurs only after 60.
    // Series 6 is a circle again but in the seventh colour; series 20 has the first colour again
    // but is a triangle.
    return shapes[index % 6];
}

QColor markerColour(int index) {
    static const QColor colours[] = {{220, 20, 60},  {30, 144, 255}, {34, 139, 34},  {255, 140, 0},  {148, 0, 211},
                                     {0, 139, 139},  {199, 21, 133}, {128, 128, 0},  {70, 130, 180}, {210, 105, 30},
                                     {0, 0, 205},    {178, 34, 34},  {46, 139, 87},  {218, 165, 32}, {106, 90, 205},
                                     {255, 20, 147}, {85, 107, 47},  {0, 191, 255},  {139, 69, 19},  {112, 128, 144}};
    return colours[index % 20];
}

// The legend's picture of a series: its line, or its marker.
QPixmap legendIcon(const QPen& line, const QImage& marker) {
    // A null marker image selects the line, drawn at mid-height. A 10-pixel marker lands at (4,
    // 2), centred in the 18 by 14 picture.
    QPixmap pixmap(18, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (marker.isNull()) {
        p.setPen(line);
        p.drawLine(1, 7, 17, 7);
    } else {
        p.drawImage(QPointF(9 - marker.width() / 2.0, 7 - marker.height() / 2.0), marker);
    }
    return pixmap;
}

// The choices the window cannot draw without.
enum class Missing { Category, Classification, Statistic };

// Shared by the checks on leaving a chooser and by draw, so that both refuse in the same words.
void sayMissing(Missing missing) {
    switch (missing) {
    case Missing::Category:
        ui::message(QStringLiteral("社員区分を選択してください。"), QStringLiteral("社員区分の選択"), ui::Icon::Critical);
        return;
    case Missing::Classification:
        ui::message(QStringLiteral("分類を選択してください。"), QStringLiteral("分類区分の選択"), ui::Icon::Critical);
        return;
    case Missing::Statistic:
        ui::message(QStringLiteral("統計賃金を選択してください。"), QStringLiteral("統計賃金の選択"), ui::Icon::Critical);
        return;
    }
}

}  // namespace

ChartWindow::ChartWindow(ChartKind kind, const ChartContext& context, QWidget* parent)
    : QDialog(parent), kind_(kind), context_(context) {
    // The order matters: load fills and hides controls that setupUi creates.
    setupUi();
    frame::install(this);
    load();
}

ChartWindow::~ChartWindow() = default;

QChart* ChartWindow::chart() const { return chartView->chart(); }

const QVector<MarkerSeries>& ChartWindow::markerSeries() const { return markers_->series(); }

void ChartWindow::setupUi() {
    const Layout& l = layout();
    setObjectName(QString::fromLatin1(l.objectName));
    setWindowTitle(QString::fromUtf8(l.caption));
    // Replaces the dialog's flags as a whole, to give the window minimise and maximise buttons;
    // changeEvent follows the states they lead to.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(twips(kLeastWidth), twips(l.leastHeight));
    resize(twips(kLeastWidth), twips(l.leastHeight));

    placed(new QLabel(QStringLiteral("社員区分:"), this), QStringLiteral("Label1"), l.categoryLabel);
    categoryCombo = placed(new CodeCombo(this), QStringLiteral("DataCombo1"), l.categoryCombo);
    // In the statistics comparison classificationCombo stays null, which the rest of the class
    // takes to mean that there is no classification to choose.
    if (kind_ != ChartKind::StatisticsComparison) {
        auto* label = placed(new QLabel(QStringLiteral("分類:"), this), QStringLiteral("Label2"), l.classificationLabel);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        classificationCombo = placed(new QComboBox(this), QStringLiteral("Combo1"), l.classificationCombo);
    }
    // A non-null statisticCombo also tells showSeries that the first series is the statistic's
    // line, so the plot must not have one.
    if (kind_ != ChartKind::Plot) {
        auto* label = placed(new QLabel(QStringLiteral("統計賃金:"), this),
                             QString::fromLatin1(kind_ == ChartKind::StatisticsComparison ? "Label2" : "Label6"),
                             l.statisticLabel);
        if (kind_ == ChartKind::CategoryComparison) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        statisticCombo = placed(new CodeCombo(this), QStringLiteral("DataCombo2"), l.statisticCombo);
    }
    placed(new QLabel(QStringLiteral("賃金区分:"), this),
           QString::fromLatin1(kind_ == ChartKind::StatisticsComparison ? "Label3" : "Label5"), l.wageKindLabel);
    wageKindFrame = placed(new QGroupBox(this), QStringLiteral("Frame1"), l.wageKindFrame);
    wageKindGroup_ = new QButtonGroup(this);
    const int optionLefts[] = {120, 1200, 2640, 4080, 5520};
    const int optionWidths[] = {1065, 1275, 1275, 1335, 855};
    for (int i = 0; i < 5; ++i) {
        wageKindOptions[i] = placed(new QRadioButton(wageKindCaption(kWageKinds[i]), wageKindFrame),
                                    QStringLiteral("Option1(%1)").arg(i), QRect(optionLefts[i], 120, optionWidths[i], 270));
        // The button's id is its index in kWageKinds; wageKind reads the choice back through it.
        wageKindGroup_->addButton(wageKindOptions[i], i);
    }
    if (kind_ != ChartKind::StatisticsComparison) {
        promptLabel = placed(new QLabel(this), QStringLiteral("Label4"), l.prompt);
        promptLabel->setStyleSheet(QStringLiteral("color: #0000ff;"));
        for (int i = 0; i < kItemSlots; ++i) {
            // Slot 13, for example, goes to the second column, row 3: in the plot at left 3180,
            // top 1320 + 900 = 2220.
            const int top = l.firstSlotTop + 300 * (i % 10);
            const int left = i < 10 ? 120 : 3180;
            itemChecks[i] = placed(new QCheckBox(this), QStringLiteral("Check1(%1)").arg(i), QRect(left, top, 255, 240));
            itemLabels[i] = placed(new QLabel(this), QStringLiteral("Label3(%1)").arg(i), QRect(left + 300, top, 2535, 240));
        }
    }

    setupChartArea();

    const int shift = l.buttonShift;
    enlargeXButton = placed(new QToolButton(this), QStringLiteral("Command6(0)"), QRect(6300, 1080 + shift, 645, 315));
    enlargeXButton->setText(QStringLiteral("拡(&X)"));
    enlargeYButton = placed(new QToolButton(this), QStringLiteral("Command6(1)"), QRect(6300, 1440 + shift, 645, 315));
    enlargeYButton->setText(QStringLiteral("拡(&Y)"));
    helpButton = menus::makeHelpButton(this, 6960, 1080 + shift, 555, 675);
    helpButton->setObjectName(QStringLiteral("Command5"));
    auto button = [&](const QString& caption, const char* name, int top, int height) {
        auto* b = placed(new QPushButton(caption, this), QString::fromLatin1(name), QRect(6300, top + shift, 1440, height));
        return b;
    };
    drawButton = button(QStringLiteral("グラフ表示(&G)"), "Command1", 1800, 435);
    printButton = button(QStringLiteral("グラフ印刷(&P)"), "Command2", 2280, 435);
    copyButton = button(QStringLiteral("クリップボード(&B)"), "Command3", 2760, 435);
    clearButton = button(QStringLiteral("グラフクリア(&A)"), "Command7", 3240, 435);
    closeButton = button(QStringLiteral("閉じる(&C)"), "Command4", 3720, 555);

    fields::enterMovesOn(this);
    for (QRadioButton* option : wageKindOptions) fields::enterMovesOnFrom(option);
    validator_ = new fields::Validator(this);
    validator_->add(categoryCombo, [this] { return leaveCategory(); });
    // The checks exist only for choosers that this kind has, because their functions use the combo
    // without testing it.
    if (statisticCombo) validator_->add(statisticCombo, [this] { return leaveStatistic(); });
    if (classificationCombo) validator_->add(classificationCombo, [this] { return leaveClassification(); });
    // Closing is exempt from the choosers' checks, so that a window with nothing chosen can be
    // left.
    fields::Validator::noValidation(closeButton);
    validator_->onClick(drawButton, [this] { draw(); });
    validator_->onClick(printButton, [this] { printChart(); });
    validator_->onClick(copyButton, [this] { copyChart(); });
    validator_->onClick(clearButton, [this] { clearChart(); });
    validator_->onClick(enlargeXButton, [this] { enlarge(0); });
    validator_->onClick(enlargeYButton, [this] { enlarge(1); });
    // Ends with Rejected, on which openChartWindow returns instead of opening another window.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Wage, layout().helpTopic); });
}

void ChartWindow::setupChartArea() {
    // Header, chart, legend and footer are all children of this one frame, so that chartImage can
    // render them together for print and clipboard.
    chartArea = new QFrame(this);
    chartArea->setObjectName(QStringLiteral("Chart2D1"));
    chartArea->setFrameShape(QFrame::Panel);
    chartArea->setFrameShadow(QFrame::Raised);
    chartArea->setAutoFillBackground(true);
    QPalette white = chartArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    chartArea->setPalette(white);

    auto bar = [](QWidget* parent, int points, bool bold) {
        auto* label = new QLabel(parent);
        label->setFont(chartFont(points, bold));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("background: %1; color: %2; border: 2px outset %1; padding: 2px;")
                                 .arg(kHeaderBlue.name(), kHeaderYellow.name()));
        return label;
    };
    headerLabel = bar(chartArea, 20, true);
    headerLabel->setText(QString::fromUtf8(layout().header));
    footerLabel = bar(chartArea, 9, false);
    footerLabel->setWordWrap(true);

    auto* chart = new QChart;
    chart->legend()->hide();  // the window's own legend names the series under its title
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(0, 2, 4, 0));
    // The marker layer belongs to the chart and the chart to its view, so neither is deleted by
    // hand. It survives removeAllSeries, which touches only the chart's own series.
    markers_ = new ChartMarkers(chart);
    chartView = new QChartView(chart, chartArea);
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setRenderHint(QPainter::TextAntialiasing);
    // A picture to look at: no key does anything in it, so Tab passes it by.
    chartView->setFocusPolicy(Qt::NoFocus);

    legend_ = new QFrame(chartArea);
    legend_->setObjectName(QStringLiteral("legend"));
    legend_->setFrameShape(QFrame::Box);
    auto* legendLayout = new QVBoxLayout(legend_);
    legendLayout->setContentsMargins(6, 4, 6, 4);
    legendLayout->setSpacing(2);
    legendTitle = new QLabel(QStringLiteral("凡例"), legend_);
    legendTitle->setFont(chartFont(9, true));
    legendTitle->setAlignment(Qt::AlignCenter);
    legendLayout->addWidget(legendTitle);
    // This stretch must remain the last entry of the layout: showSeries inserts its rows just
    // before it.
    legendLayout->addStretch();

    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(chartView, 1);
    middle->addWidget(legend_, 0, Qt::AlignVCenter);
    auto* areaLayout = new QVBoxLayout(chartArea);
    areaLayout->setContentsMargins(4, 4, 4, 4);
    areaLayout->setSpacing(4);
    areaLayout->addWidget(headerLabel);
    areaLayout->addLayout(middle, 1);
    areaLayout->addWidget(footerLabel);
    const Layout& l = layout();
    chartArea->setGeometry(inTwips(QRect(180, l.chartTop, 5775, l.chartLoadHeight)));
}

QStringList ChartWindow::legendEntries() const {
    QStringList names;
    // Reads the names back from the labels that showSeries creates, so the list is empty until
    // something has been drawn.
    for (const QLabel* entry : legend_->findChildren<QLabel*>(QStringLiteral("legendEntry"))) names << entry->text();
    return names;
}

void ChartWindow::load() {
    // Only the database reads are inside the attempt. The set-up after it runs even when they
    // fail, and the window then opens in a consistent state.
    ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        // Every category, whatever the date it applies from.
        categoryCombo->setList(readCodeList(
            db, QStringLiteral("SELECT Code, 社員区分 FROM 社員区分マスタ ORDER BY CAST(Code AS INTEGER), rowid")));
        if (statisticCombo) {
            CodeCombo::List titles;
            for (const StatisticTitle& t : statisticTitlesAsStored(db)) titles.push_back({t.code, t.title});
            statisticCombo->setList(titles);
        }
    });
    if (classificationCombo) {
        for (Classification c : kClassifications) classificationCombo->addItem(classificationWord(c));
        // QComboBox selects the first item added to it by itself; -1 takes that back, so that
        // leaveClassification can tell that nothing has been chosen.
        classificationCombo->setCurrentIndex(-1);
    }
    // The same kind, index 1, that wageKind falls back to.
    wageKindOptions[1]->setChecked(true);
    // The test of itemChecks[0] covers the statistics comparison, which has no item slots.
    for (int i = 0; i < kItemSlots && itemChecks[0]; ++i) {
        itemChecks[i]->hide();
        itemLabels[i]->hide();
    }
    chartArea->hide();
    // For the other kinds the button waits until offerItems has put up items to draw.
    drawButton->setEnabled(kind_ == ChartKind::StatisticsComparison);
    // The statistics comparison opens on グラフ表示, which says what is still to be chosen; the
    // others on their first chooser, the first control of their chain.
    if (kind_ == ChartKind::StatisticsComparison) drawButton->setFocus();
    for (QPushButton* b : {printButton, copyButton, clearButton}) b->setEnabled(false);
    if (promptLabel) promptLabel->setText(QStringLiteral("社員区分と分類を選択したらＥｎｔｅｒキーを押してください。"));

    // Works in twips throughout: the size kept by clearChart, if there is one, is weighed against
    // the least size, and the result is converted for resize.
    const QSize size = chartSizeToOpen(QSize(kLeastWidth, layout().leastHeight), chartSizeMemory());
    resize(twips(size.width()), twips(size.height()));
}

// --- choosing ----------------------------------------------------------------------------------

bool ChartWindow::leaveCategory() {
    // This check comes before the items are offered, because offerItems relies on a category
    // having been chosen.
    if (categoryCombo->chosenCode().isEmpty()) {
        sayMissing(Missing::Category);
        return false;
    }
    // A classification chosen before the category is offered now.
    if (classificationCombo && classificationCombo->currentIndex() >= 0 && !itemsOffered_) offerItems();
    return true;
}

bool ChartWindow::leaveStatistic() {
    if (!statisticCombo->chosenCode().isEmpty()) return true;
    sayMissing(Missing::Statistic);
    return false;
}

bool ChartWindow::leaveClassification() {
    // Once the items are offered the chooser is disabled and its choice fixed, so there is nothing
    // left to check.
    if (itemsOffered_) return true;
    // A missing classification is refused with false. A missing category is reported below, yet
    // the function returns true, so that the user can move on to choose it; leaveCategory then
    // offers the items.
    if (classificationCombo->currentIndex() < 0) {
        sayMissing(Missing::Classification);
        return false;
    }
    // The items are offered, and the choice locked, only for a chosen category.
    if (categoryCombo->chosenCode().isEmpty()) sayMissing(Missing::Category);
    else offerItems();
    return true;
}

void ChartWindow::offerItems() {
    // The index is used unchecked: both callers make sure beforehand that a classification is
    // selected.
    const Classification c = kClassifications[classificationCombo->currentIndex()];
    ItemOffer offer;
    // On a failure, as on the two outcomes below, itemsOffered_ stays false and both choosers stay
    // enabled, so another choice can be tried.
    if (!ui::attempt([&] { offer = classificationItems(company::connection(), c, context_.referenceDate); })) return;
    if (offer.outcome == ItemOffer::Outcome::NoData) {
        ui::message(QStringLiteral("データがありません"), kGraphTitle, ui::Icon::Information);
        return;
    }
    if (offer.outcome == ItemOffer::Outcome::TooMany) {
        ui::message(QStringLiteral("「%1」の項目が%2あり、表示できる%3を超えています。").arg(classificationWord(c)).arg(offer.items.size()).arg(kItemSlots),
                    kGraphTitle, ui::Icon::Information);
        return;
    }
    // A hidden box keeps no tick, so only the items shown can be drawn.
    for (int i = 0; i < kItemSlots; ++i) {
        // Clears what a slot held before, since tickedItems goes by the stored item and the tick
        // together.
        slotItems_[i].reset();
        itemChecks[i]->setChecked(false);
        itemChecks[i]->hide();
        itemLabels[i]->hide();
    }
    for (int i = 0; i < offer.items.size(); ++i) {
        // Item i takes slot firstSlot + i: with a firstSlot of 1, three items fill slots 1 to 3
        // and slot 0 stays hidden and unset.
        const int slot = offer.firstSlot + i;
        slotItems_[slot] = offer.items[i];
        itemLabels[slot]->setText(offer.items[i].caption);
        itemLabels[slot]->show();
        itemChecks[slot]->show();
        itemChecks[slot]->setChecked(true);
    }
    // Set only once the slots are filled; from here on neither chooser's check offers the items
    // again.
    itemsOffered_ = true;
    categoryCombo->setEnabled(false);
    classificationCombo->setEnabled(false);
    promptLabel->setText(QStringLiteral("表示しない項目のチェックをはずしてグラフ表示ボタンを押してください。"));
    drawButton->setEnabled(true);
}

WageKind ChartWindow::wageKind() const {
    const int id = wageKindGroup_->checkedId();
    // checkedId is -1 when no button is checked; index 1 then stands in.
    return kWageKinds[id < 0 ? 1 : id];
}

// Collects the items in slot order and skips slots without an item.
QVector<ClassificationItem> ChartWindow::tickedItems() const {
    QVector<ClassificationItem> items;
    for (int i = 0; i < kItemSlots; ++i)
        if (slotItems_[i] && itemChecks[i]->isChecked()) items.push_back(*slotItems_[i]);
    return items;
}

// --- drawing -----------------------------------------------------------------------------------

void ChartWindow::draw() {
    // Reads the series, shows them and locks the window; a refusal or a database failure returns
    // before the lock, so the user can correct the choice and draw again.
    ui::BusyCursor busy;
    const auto refuse = [&](Missing missing, QWidget* field) {
        // The cursor is released first, so that the message does not appear under a busy cursor. A
        // disabled chooser cannot take the focus, hence the test below.
        busy.release();
        sayMissing(missing);
        if (field->isEnabled()) field->setFocus();
    };
    // The choices are checked again because the drawing can start without any chooser having been
    // left: the statistics comparison opens with the focus on this button.
    if (categoryCombo->chosenCode().isEmpty()) return refuse(Missing::Category, categoryCombo);
    if (classificationCombo && classificationCombo->currentIndex() < 0)
        return refuse(Missing::Classification, classificationCombo);
    if (statisticCombo && statisticCombo->chosenCode().isEmpty()) return refuse(Missing::Statistic, statisticCombo);

    QVector<WageSeries> series;
    int persons = 0, rows = 0;
    const bool done = ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        // The statistic has to be the first series: the row count below and showSeries both pick
        // it out by that position.
        if (statisticCombo) series.push_back(statisticSeries(db, statisticCombo->chosenCode()));
        QVector<WageSeries> employees;
        if (kind_ == ChartKind::StatisticsComparison) {
            employees.push_back(categoryWageSeries(db, categoryCombo->chosenCode(), wageKind()));
        } else {
            employees = itemWageSeries(db, {categoryCombo->chosenCode(), kClassifications[classificationCombo->currentIndex()],
                                            wageKind(), context_.referenceDate, tickedItems()});
        }
        // In a comparison, 40 points and 2 employees without the amount count as 42 persons; in
        // the plot the same series counts as 40.
        for (const WageSeries& s : employees) {
            // The plot leaves out an employee without the chosen wage; the comparisons count
            // such an employee, who gives no point.
            persons += int(s.points.size()) + (kind_ == ChartKind::Plot ? 0 : s.withoutAmount);
            series.push_back(s);
        }
        // The statistic's points count as rows but not as persons. With no employees and a
        // statistic of 48 points, rows is 48 and the line is drawn alone.
        rows = persons + (series.isEmpty() || !statisticCombo ? 0 : int(series.first().points.size()));
    }, &busy);
    if (!done) return;
    personCount_ = persons;
    if (rows == 0) {
        // As in refuse, the cursor goes before the message.
        busy.release();
        ui::message(QStringLiteral("データがありません"), kGraphTitle, ui::Icon::Information);
        // The statistics comparison lets the user choose again; the item kinds are locked.
        if (kind_ != ChartKind::StatisticsComparison) lock();
        return;
    }

    // The footer lists the choices in this order, with the classification and the statistic only
    // where the kind has them.
    QStringList choices{categoryCombo->currentText()};
    if (classificationCombo) choices << classificationCombo->currentText();
    choices << wageKindCaption(wageKind());
    if (statisticCombo) choices << QStringLiteral("【統計賃金】") + statisticCombo->currentText();
    showSeries(series, chartFooter(persons, context_.ageDate, choices));
    // The item boxes lie in the area that the chart now takes: in the plot they start at 1320
    // twips, the chart at 900.
    for (int i = 0; i < kItemSlots && itemChecks[0]; ++i) {
        itemLabels[i]->hide();
        itemChecks[i]->hide();
    }
    if (promptLabel) promptLabel->hide();
    chartArea->show();
    chartArea->raise();
    lock();
}

void ChartWindow::showSeries(const QVector<WageSeries>& series, const QString& footer) {
    QChart* c = chart();
    // The series go first, so that no series is still attached to an axis when the axes are
    // deleted.
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        // removeAxis hands the axis back to the caller, so it must be deleted here; the marker
        // layer's guarded pointers to it become null.
        c->removeAxis(axis);
        delete axis;
    }
    // Deletes the whole row, so the icon goes with the name. The list returned by findChildren is
    // a copy, which makes deleting during the loop possible.
    for (QLabel* entry : legend_->findChildren<QLabel*>(QStringLiteral("legendEntry"))) delete entry->parentWidget();

    // The limits start crossed over, so that the first point replaces both; if they are still
    // crossed at the end, there was no point.
    double minAge = 1e9, maxAge = -1e9, maxAmount = 0;
    QVector<MarkerSeries> items;
    auto* legendLayout = static_cast<QVBoxLayout*>(legend_->layout());
    for (const WageSeries& s : series) {
        QList<QPointF> points;
        points.reserve(s.points.size());
        for (const AgeAmount& p : s.points) {
            points << QPointF(p.age, p.amount);
            minAge = std::min(minAge, double(p.age));
            maxAge = std::max(maxAge, double(p.age));
            maxAmount = std::max(maxAmount, p.amount);
        }
        // The statistic: a black line of width 2 through its ages in order. Every other series:
        // markers of its own shape and colour without a line, on the chart's marker layer, so
        // that tens of thousands of points draw at once.
        QPixmap icon;
        // Recognises the statistic by its address, so s must remain a reference into series; a
        // copy would never match.
        if (statisticCombo && &s == &series.first()) {
            auto* line = new QLineSeries;
            line->setName(s.name);
            line->setPen(QPen(Qt::black, 2));
            line->replace(points);
            c->addSeries(line);
            icon = legendIcon(line->pen(), {});
        } else {
            // Counts marker series only. The statistic therefore uses up no look, and the first
            // item series is always the circle in the first colour.
            const int look = int(items.size());
            items.push_back({s.name, markerShape(look), markerColour(look), std::move(points)});
            icon = legendIcon({}, markerImage(items.back().shape, items.back().colour));
        }

        auto* row = new QWidget(legend_);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(4);
        auto* iconLabel = new QLabel(row);
        iconLabel->setPixmap(icon);
        auto* name = new QLabel(s.name, row);
        name->setObjectName(QStringLiteral("legendEntry"));
        name->setFont(chartFont(9));
        rowLayout->addWidget(iconLabel);
        rowLayout->addWidget(name, 1);
        // Inserts before the closing stretch: with just title and stretch the count is 2, and the
        // first row goes to index 1. Rows thus keep the order of the series.
        legendLayout->insertWidget(legendLayout->count() - 1, row);
        row->show();  // at once, where the chart is already shown
    }

    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    x->setTitleText(QStringLiteral("《年齢》"));
    y->setTitleText(QStringLiteral("《金額》"));
    for (QValueAxis* axis : {x, y}) {
        axis->setTitleFont(chartFont(8, true));
        axis->setLabelsFont(chartFont(7));
        // A starting value: applyNiceNumbers below may change both the number of ticks and the
        // range.
        axis->setTickCount(5);
        axis->setLabelFormat(QStringLiteral("%.0f"));
        axis->setGridLineVisible(true);
    }
    // Without any point the age axis takes 18 to 65, which the margin below widens to 16 to 67.
    if (maxAge < minAge) minAge = 18, maxAge = 65;
    // Two years of margin on both sides, but never below 0: ages 22 to 60 give 20 to 62 before
    // rounding.
    x->setRange(std::max(0.0, minAge - 2), maxAge + 2);
    // A tenth of headroom: a largest amount of 400,000 gives 440,000. The fixed 100,000 avoids an
    // empty range, for which the marker layer would draw nothing.
    y->setRange(0, maxAmount > 0 ? maxAmount * 1.1 : 100000);
    x->applyNiceNumbers();
    y->applyNiceNumbers();
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // An axis must be in the chart before a series can attach to it. Only the statistic's line is
    // found here; the markers get the same axes through setAxes.
    for (QAbstractSeries* s : c->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    markers_->setAxes(x, y);
    markers_->setSeries(std::move(items));
    footerLabel->setText(footer);
}

void ChartWindow::lock() {
    // These come first, because a disabled button could not take the focus handed on below.
    for (QPushButton* b : {printButton, copyButton, clearButton}) b->setEnabled(true);
    QList<QWidget*> locked = {drawButton, categoryCombo, classificationCombo, statisticCombo};
    for (QRadioButton* option : wageKindOptions) locked << option;
    // Drops the choosers that this kind does not have, so that the loops below need no test.
    locked.removeAll(nullptr);
    // The control that drew (グラフ表示, or a chooser when drawn by its access key) hands the
    // focus on to グラフ印刷 (the chart drawn takes none): locked with the focus, it would pass
    // it on to the next control still enabled, 閉じる or 拡, and the next key would press it.
    const QWidget* at = QApplication::focusWidget();
    // The focus may lie on a child of a chooser and not on the chooser itself, hence the ancestor
    // test.
    if (at && std::any_of(locked.begin(), locked.end(), [at](QWidget* w) { return w == at || w->isAncestorOf(at); }))
        printButton->setFocus(Qt::TabFocusReason);
    for (QWidget* w : locked) w->setEnabled(false);
}

// --- the chart's operations --------------------------------------------------------------------

QImage ChartWindow::chartImage(const QSize& pixels) {
    // Lays the chart area out at the requested size, paints it and restores the old size, so the
    // picture need not match the window.
    const QSize before = chartArea->size();
    chartArea->resize(pixels);
    // Resizing alone would leave the children where they are until a later event; activating the
    // layout places them before they are rendered.
    chartArea->layout()->activate();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is returned.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        chartArea->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    }
    chartArea->resize(before);
    chartArea->layout()->activate();
    return image;
}

void ChartWindow::printChart() {
    ui::attempt([&] {
        ui::BusyCursor busy;
        // Declared before the painter, so that it is destroyed after it, even when a Failure is
        // thrown in between.
        std::unique_ptr<QPagedPaintDevice> device;
        // A path set in printPdfPath sends the page to a PDF, A4 landscape at 300 dpi; otherwise
        // it goes to the default printer without a dialog.
        if (!printPdfPath.isEmpty()) {
            auto pdf = std::make_unique<QPdfWriter>(printPdfPath);
            pdf->setPageSize(QPageSize(QPageSize::A4));
            pdf->setPageOrientation(QPageLayout::Landscape);
            pdf->setResolution(300);
            device = std::move(pdf);
        } else {
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull())
                throw Failure(QStringLiteral("グラフを印刷できるプリンタがありません。"), QStringLiteral("No default printer."));
            auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            printer->setPageOrientation(QPageLayout::Landscape);
            device = std::move(printer);
        }
        QPainter painter;
        if (!painter.begin(device.get()))
            throw Failure(QStringLiteral("グラフを印刷できませんでした。"), printPdfPath);
        // The chart as it is on the screen, filling the page within margins of 600 twips and
        // keeping its proportions.
        const QImage picture = chartImage(QSize(1600, 1000));
        const QRectF page = painter.viewport();
        // 600 twips are 600/1440 of an inch: 125 device pixels at 300 dpi.
        const double margin = 600.0 / 1440.0 * device->logicalDpiX();
        const QSizeF room(page.width() - 2 * margin, page.height() - 2 * margin);
        // The picture's ratio is 1.6, and the tighter side decides: a room of 3000 by 2000 gives
        // 3000 by 1875. It is placed at the top left margin, not centred.
        const QSizeF fitted = QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(margin, margin), fitted), picture);
        // Ended explicitly because the result tells whether the output succeeded; the destructor
        // would discard it.
        if (!painter.end()) throw Failure(QStringLiteral("グラフを印刷できませんでした。"), printPdfPath);
    });
}

void ChartWindow::copyChart() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        ui::reportFailure(Failure(QStringLiteral("クリップボードを使えません。")));
        return;
    }
    // Copies at the chart area's present size, so enlarging the window first gives a larger
    // picture.
    clipboard->setImage(chartImage(chartArea->size()));
    ui::message(QStringLiteral("クリップボードにコピーしました。"), QStringLiteral("確認"), ui::Icon::Information);
}

void ChartWindow::clearChart() {
    // Height comes before width in the memory. It is kept in twips for load of the next window,
    // which opens at a size derived from it.
    chartSizeMemory() = ChartSizeMemory{frame::toTwips(height()), frame::toTwips(width())};
    // Nothing is unlocked here: the caller's loop replaces this window with a new one, whose
    // choosers are open again.
    done(kCleared);
}

void ChartWindow::enlarge(int which) {
    // A minimised, maximised or full-screen window has its size set by its state, so a fixed size
    // is applied only in the normal state.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    if (which == 0) resize(twips(10101), twips(7155));
    else resize(twips(12000), twips(8600));
}

void ChartWindow::resizeEvent(QResizeEvent* e) {
    // Qt holds this event back while the window is hidden, so the resizes in setupUi, made before
    // the buttons exist, do not reach the moves below.
    QDialog::resizeEvent(e);
    const int w = width(), h = height();
    // Keeps the button column 1500 twips from the right edge. At the least width of 7770 it starts
    // at 6270, while the chart, 6000 wide from 180, ends at 6180, which leaves a gap of 90.
    for (QWidget* b : std::initializer_list<QWidget*>{drawButton, printButton, copyButton, closeButton, enlargeXButton,
                                                      enlargeYButton, clearButton})
        b->move(w - twips(1500), b->y());
    helpButton->move(w - twips(840), helpButton->y());
    const Layout& l = layout();
    chartArea->setGeometry(twips(180), twips(l.chartTop), std::max(0, w - twips(1770)), std::max(0, h - twips(l.chartHeightMargin)));
}

void ChartWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        // The same test as in enlarge, so the two buttons are greyed out exactly when they would
        // do nothing.
        const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        enlargeXButton->setEnabled(normal);
        enlargeYButton->setEnabled(normal);
    }
}

void openChartWindow(ChartKind kind, const ChartContext& context, QWidget* parent) {
    for (;;) {
        // Built anew in each round and destroyed at its end, so no choice carries over; only the
        // size does, through the chart size memory.
        ChartWindow window(kind, context, parent);
        if (ui::showModal(window) != ChartWindow::kCleared) return;
    }
}

}  // namespace wage::analysis::charts
