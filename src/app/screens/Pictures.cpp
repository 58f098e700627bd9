/*
 * Paints the flags and the tips bulb into new pixmaps with QPainter at run time. Each function
 * builds its own pixmap at the size asked for and returns it by value, so no state is shared and
 * the calls may come in any order.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace pictures {

QPixmap flag(Flag which, int width) {
    // The height is two thirds of the width, by integer division: width 60 gives h 40, and width 1
    // gives h 0.
    const int h = width * 2 / 3;
    QPixmap pm(width, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (which) {
    case Flag::Czech: {
        // The upper half keeps the white fill. The lower band gets h - h / 2 rows so that an odd
        // height loses no row: h 41 gives 20 white rows and 21 red ones.
        p.fillRect(0, h / 2, width, h - h / 2, QColor(0xd7, 0x14, 0x1a));
        QPainterPath wedge;
        wedge.moveTo(0, 0);
        wedge.lineTo(width / 2.0, h / 2.0);
        wedge.lineTo(0, h);
        wedge.closeSubpath();
        p.fillPath(wedge, QColor(0x11, 0x45, 0x7e));
        break;
    }
    case Flag::English: {
        p.fillRect(pm.rect(), QColor(0x01, 0x21, 0x69));
        p.setPen(QPen(Qt::white, h / 5.0));
        p.drawLine(0, 0, width, h);
        p.drawLine(0, h, width, 0);
        p.setPen(QPen(QColor(0xc8, 0x10, 0x2e), h / 12.0));
        p.drawLine(0, 0, width, h);
        p.drawLine(0, h, width, 0);
        p.setPen(Qt::NoPen);
        // The white bands are drawn wider than the red ones painted over them (0.16 against 0.09
        // of the width), which leaves the red cross a white border.
        p.fillRect(QRectF(width * 0.42, 0, width * 0.16, h), Qt::white);
        p.fillRect(QRectF(0, h * 0.37, width, h * 0.26), Qt::white);
        p.fillRect(QRectF(width * 0.455, 0, width * 0.09, h), QColor(0xc8, 0x10, 0x2e));
        p.fillRect(QRectF(0, h * 0.42, width, h * 0.16), QColor(0xc8, 0x10, 0x2e));
        break;
    }
    case Flag::French:
        p.fillRect(0, 0, width / 3, h, QColor(0x00, 0x23, 0x95));
        // The right band takes whatever width is left after width * 2 / 3: with width 61 it starts
        // at 40 and is 21 wide, and the middle third stays white.
        p.fillRect(width * 2 / 3, 0, width - width * 2 / 3, h, QColor(0xed, 0x29, 0x39));
        break;
    case Flag::German:
        p.fillRect(0, 0, width, h / 3, Qt::black);
        p.fillRect(0, h / 3, width, h / 3, QColor(0xdd, 0x00, 0x00));
        p.fillRect(0, h * 2 / 3, width, h - h * 2 / 3, QColor(0xff, 0xce, 0x00));
        break;
    }
    // The frame runs to width - 1 and h - 1 so that the one-pixel pen stays inside the pixmap.
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, width - 1, h - 1);
    return pm;
}

QPixmap tipsBulb(int size) {
    QPixmap pm(size, size);
    // The transparent fill means that only the bulb and its base cover what lies behind the
    // picture.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xff, 0xe0, 0x4d));
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 2));
    p.drawEllipse(QRectF(size * 0.2, size * 0.05, size * 0.6, size * 0.6));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(QRectF(size * 0.36, size * 0.66, size * 0.28, size * 0.22));
    return pm;
}

} // namespace pictures
