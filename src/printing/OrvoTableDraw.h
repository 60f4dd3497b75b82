#pragma once

#include "printing/OrvoTableBorder.h"

#include <QBrush>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

// Draws a ruled table cell by cell: columns are percentages of the table
// width, rows are opened one after the other with a height of their own.
// Only the cursor is kept; cells are drawn at once and not remembered.
class OrvoTableDraw
{
public:
    OrvoTableDraw(QPainter& painter, const QRectF& rect, QVector<double> percents,
                  const OrvoTableBorder& defaultBorder);
    OrvoTableDraw(QPainter& painter, const QRectF& rect, const double* percents, int count,
                  const OrvoTableBorder& defaultBorder);
    OrvoTableDraw(QPainter& painter, const QRectF& rect, const OrvoTableBorder& defaultBorder);

    void setColumns(QVector<double> percents);
    void setColumns(const double* percents, int count);

    void newRow(double height);

    void drawText(const QString& text, int flags, int columns, int rows,
                  const OrvoTableBorder& border, const QBrush& brush, QRectF* out = nullptr);

private:
    double takeColumns(int columns);
    void drawBorder(const QRectF& cell, const OrvoTableBorder& border);

    QPainter* painter;
    QVector<double> columnWidths;
    QRectF tableRect;
    double cursorX;
    double rowTop;
    double rowHeight = 0;
    int columnIndex = 0;
    OrvoTableBorder defaultBorder;
};
