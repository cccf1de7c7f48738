// The chart's marker layer: each marker where the axes put its value, at the scale of the
// device drawn on, and cut at the edges of the plot area.
#include "wage/analysis/screens/chartMarkers.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

using wage::analysis::charts::ChartMarkers;
using wage::analysis::charts::kMarkerSize;
using wage::analysis::charts::markerImage;

const QColor kRed(220, 20, 60);
const QColor kBlue(30, 144, 255);

// The number of pixels of the colour in the image's row.
int runOf(const QImage& image, int row, const QColor& colour) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, row) == colour;
    return n;
}

}  // namespace

TEST(ChartMarkers, StampEachMarkerWhereTheAxesPutItsValueAndCutItAtThePlotArea) {
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    chart->legend()->hide();
    chart->resize(400, 300);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    x->setRange(0, 100);
    y->setRange(0, 1000);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    auto* markers = new ChartMarkers(chart);
    markers->setAxes(x, y);
    // A marker in the middle, one on the corner of the axes, one beyond the age axis.
    markers->setSeries({{"a", QScatterSeries::MarkerShapeCircle, kRed, {{50, 500}, {0, 0}}},
                        {"b", QScatterSeries::MarkerShapeRectangle, kBlue, {{150, 500}}}});
    chart->layout()->activate();
    QApplication::processEvents();
    const QRectF area = chart->plotArea();
    ASSERT_FALSE(area.isEmpty());

    int middleRun[3] = {};
    for (const int scale : {1, 2}) {
        QImage image(400 * scale, 300 * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            scene.render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
        }
        const auto pixel = [&](const QPointF& p) { return image.pixelColor(qRound(p.x() * scale), qRound(p.y() * scale)); };
        EXPECT_EQ(pixel(area.center()), kRed) << scale;
        middleRun[scale] = runOf(image, qRound(area.center().y() * scale), kRed);
        // The marker on the corner shows only its quarter within the plot area.
        EXPECT_EQ(pixel(area.bottomLeft() + QPointF(2, -2)), kRed) << scale;
        for (const QPointF outside : {QPointF(-2, -1), QPointF(-2, 2), QPointF(1, 2)})
            EXPECT_NE(pixel(area.bottomLeft() + outside), kRed) << scale << " " << outside.x() << "," << outside.y();
        // The marker beyond the axis is not drawn at all.
        bool blue = false;
        for (int py = 0; py < image.height() && !blue; ++py) blue = runOf(image, py, kBlue) > 0;
        EXPECT_FALSE(blue) << scale;
    }
    // The marker as large on the finer device, in twice the pixels.
    EXPECT_GE(middleRun[1], kMarkerSize - 4);
    EXPECT_NEAR(middleRun[2], 2 * middleRun[1], 2);

    // The layer follows a change of the axes' ranges.
    x->setRange(0, 200);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
    }
    const QPointF quarter(area.left() + area.width() / 4, area.center().y());
    EXPECT_EQ(image.pixelColor(quarter.toPoint()), kRed);
    EXPECT_NE(image.pixelColor(area.center().toPoint()), kRed);
}
