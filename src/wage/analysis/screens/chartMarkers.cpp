/*
 * Draws chart points as small marker images stamped into one cached picture. setSeries and setAxes
 * supply the points and the ranges; paint compares the present geometry with that of the kept
 * picture, has picture redraw it when they differ, and then copies it to the screen unscaled.
 * markerImage draws a single marker and also serves the legend.
 */
#include "wage/analysis/screens/chartMarkers.h"

#include <QChart>
#include <QPainter>
#include <QValueAxis>

#include <cmath>

namespace wage::analysis::charts {

QImage markerImage(QScatterSeries::MarkerShape shape, const QColor& colour, qreal scale) {
    // At least one pixel, so that a tiny scale still gives a valid image to paint on.
    const int pixels = std::max(1, qRound(kMarkerSize * scale));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are designed on a 10 by 10 grid and stretched to the rounded size: a scale of 1.25
    // gives 13 pixels, drawn at 1.3 so that the marker fills its image.
    p.scale(pixels / double(kMarkerSize), pixels / double(kMarkerSize));
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    // The radius stops one unit short of the edge, which leaves room for the outline.
    const double c = kMarkerSize / 2.0, r = kMarkerSize / 2.0 - 1;
    const QRectF box(c - r, c - r, 2 * r, 2 * r);
    QPolygonF polygon;
    const auto corners = [&](int n, double inner) {
        for (int i = 0; i < n; ++i) {
            // Corners start at the top (angle -90°) and go round clockwise. With an inner radius
            // the odd corners are pulled in: the star's ten alternate between 4 and 1.8.
            const double radius = inner > 0 && i % 2 ? inner : r, a = -M_PI / 2 + i * 2 * M_PI / n;
            polygon << QPointF(c + radius * std::cos(a), c + radius * std::sin(a));
        }
    };
    switch (shape) {
    case QScatterSeries::MarkerShapeRectangle: p.drawRect(box.adjusted(1, 1, -1, -1)); return image;
    case QScatterSeries::MarkerShapeTriangle: corners(3, 0); break;
    case QScatterSeries::MarkerShapeRotatedRectangle: corners(4, 0); break;
    case QScatterSeries::MarkerShapeStar: corners(10, r * 0.45); break;
    case QScatterSeries::MarkerShapePentagon: corners(5, 0); break;
    default: p.drawEllipse(box); return image;
    }
    p.drawPolygon(polygon);
    return image;
}

ChartMarkers::ChartMarkers(QChart* chart) : QGraphicsObject(chart), chart_(chart), plotArea_(chart->plotArea()) {
    // Over the grid, the axes and the statistic's line (the chart's series lie at 4), under the
    // chart's own legend (at 5).
    setZValue(4.5);
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
        // Must come before plotArea_ changes, because boundingRect returns it and the scene has to
        // drop the old bounds first.
        prepareGeometryChange();
        plotArea_ = area;
        update();
    });
}

void ChartMarkers::setAxes(QValueAxis* x, QValueAxis* y) {
    // The pointers are null for axes deleted in the meantime, as when the chart is rebuilt; a
    // living old axis must no longer trigger repaints.
    for (QValueAxis* axis : {x_.data(), y_.data()})
        if (axis) disconnect(axis, nullptr, this, nullptr);
    x_ = x;
    y_ = y;
    for (QValueAxis* axis : {x, y})
        connect(axis, &QValueAxis::rangeChanged, this, [this] { update(); });
    update();
}

void ChartMarkers::setSeries(QVector<MarkerSeries> series) {
    series_ = std::move(series);
    // Drawn does not include the series, so the kept picture has to be discarded by hand.
    drawn_.reset();
    update();
}

QRectF ChartMarkers::boundingRect() const { return plotArea_; }

void ChartMarkers::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (series_.isEmpty() || !x_ || !y_) return;
    // The layer lies at the chart's origin: its coordinates are the chart's.
    const Drawn drawn{chart_->plotArea(), painter->deviceTransform(), x_->min(), x_->max(), y_->min(), y_->max()};
    // Written as a negated "less than" so that NaN limits are turned away along with empty ranges,
    // which would divide by zero in picture.
    if (drawn.plotArea.isEmpty() || !(drawn.xMin < drawn.xMax) || !(drawn.yMin < drawn.yMax)) return;
    const QRectF area = drawn.toDevice.mapRect(drawn.plotArea);
    // QRect's corners are inclusive, hence the -1: edges at 10 and 110 give columns 10 to 109, 100
    // pixels.
    const QRect pixels(QPoint(qRound(area.left()), qRound(area.top())),
                       QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1));
    if (pixels.isEmpty()) return;
    // An empty drawn_ differs from every value, so the first paint always draws.
    if (drawn_ != drawn) {
        picture_ = picture(drawn, pixels);
        drawn_ = drawn;
    }
    // The picture at whole device pixels, as it was drawn.
    painter->save();
    painter->resetTransform();
    // After the reset, only the painter's own device mapping is left; its inverse cancels it, so
    // one unit is one device pixel.
    painter->setWorldTransform(painter->deviceTransform().inverted());
    painter->drawImage(pixels.topLeft(), picture_);
    painter->restore();
}

QImage ChartMarkers::picture(const Drawn& d, const QRect& pixels) const {
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const double perAge = d.plotArea.width() / (d.xMax - d.xMin), perAmount = d.plotArea.height() / (d.yMax - d.yMin);
    // The square root of the area factor is the length factor: a device ratio of 2 has determinant
    // 4 and gives 20-pixel markers.
    const qreal scale = std::sqrt(std::abs(d.toDevice.determinant()));
    for (const MarkerSeries& s : series_) {
        const QImage marker = markerImage(s.shape, s.colour, scale);
        // Shifts from device to picture coordinates and from the marker's centre to its corner at
        // once. With the picture at (10, 20) and 10-pixel markers, a point at (110, 60) is stamped
        // at (95, 35), centred on (100, 40).
        const QPoint corner = pixels.topLeft() + QPoint(marker.width() / 2, marker.height() / 2);
        for (const QPointF& v : s.points) {
            // Amounts are subtracted from the bottom edge because y grows downwards.
            const QPointF at = d.toDevice.map(QPointF(d.plotArea.left() + (v.x() - d.xMin) * perAge,
                                                      d.plotArea.bottom() - (v.y() - d.yMin) * perAmount));
            p.drawImage(QPoint(qRound(at.x()), qRound(at.y())) - corner, marker);
        }
    }
    return image;
}

}  // namespace wage::analysis::charts
