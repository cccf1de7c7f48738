#pragma once
// The markers of a chart's item series, drawn as one layer over the chart's plot area.
//
// A chart of tens of thousands of employees draws each as a marker. The layer maps every
// (age, amount) linearly through the ranges of the chart's two axes onto the plot area, rounds
// it to a whole device pixel and stamps the series' marker there, into one picture of the plot
// area that is kept until the plot area, the ranges, the series or the painter's device change.
// Markers beyond the plot area are cut at its edges. Later series lie over earlier ones.
#include <QGraphicsObject>
#include <QImage>
#include <QPointer>
#include <QScatterSeries>
#include <QTransform>

#include <optional>

class QChart;
class QValueAxis;

namespace wage::analysis::charts {

// The side of a marker, in pixels.
constexpr int kMarkerSize = 10;

// One series of markers: its name, its marker's shape and colour, and its points as
// (age, amount).
struct MarkerSeries {
    QString name;
    QScatterSeries::MarkerShape shape = QScatterSeries::MarkerShapeCircle;
    QColor colour;
    QList<QPointF> points;
};

// A marker of the shape and colour: filled with the colour, edged a shade darker, anti-aliased,
// centred in a square of kMarkerSize pixels times the scale.
QImage markerImage(QScatterSeries::MarkerShape shape, const QColor& colour, qreal scale = 1);

class ChartMarkers : public QGraphicsObject {
    Q_OBJECT
public:
    // A layer over the chart's plot area, owned by the chart.
    explicit ChartMarkers(QChart* chart);

    // The axes whose ranges place the markers; the layer follows their changes.
    void setAxes(QValueAxis* x, QValueAxis* y);
    void setSeries(QVector<MarkerSeries> series);
    const QVector<MarkerSeries>& series() const { return series_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // What the kept picture was drawn for.
    struct Drawn {
        QRectF plotArea;
        QTransform toDevice;
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        bool operator==(const Drawn&) const = default;
    };
    QImage picture(const Drawn& drawn, const QRect& pixels) const;

    QChart* chart_;
    QPointer<QValueAxis> x_, y_;
    QVector<MarkerSeries> series_;
    QRectF plotArea_;
    std::optional<Drawn> drawn_;
    QImage picture_;
};

}  // namespace wage::analysis::charts
