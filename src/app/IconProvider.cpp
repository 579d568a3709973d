/*
 * Turns an image id into an SVG resource path, loads it, settles the target size and paints it
 * onto a transparent image, returning a null image if the SVG is not valid or the size comes out
 * empty.
 */
#include "app/IconProvider.h"

#include <QPainter>
#include <QSvgRenderer>

IconProvider::IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QString name = id.endsWith(QLatin1String(".svg")) ? id : id + QStringLiteral(".svg");
    QSvgRenderer renderer(QStringLiteral(":/qt/qml/Traminor/src/app/icons/") + name);
    if (!renderer.isValid())
        return {};
    const QSize natural = renderer.defaultSize();
    if (size)
        *size = natural;
    // One side asked for (the other 0) keeps the picture's proportions.
    QSize target = natural;
    // With a natural size of 24 by 16, a request for width 48 alone gives a height of 16 * 48 / 24
    // = 32. The division truncates, so a very flat picture can reach 0.
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        target = requestedSize;
    else if (requestedSize.width() > 0 && natural.width() > 0)
        target = QSize(requestedSize.width(), natural.height() * requestedSize.width() / natural.width());
    else if (requestedSize.height() > 0 && natural.height() > 0)
        target = QSize(natural.width() * requestedSize.height() / natural.height(), requestedSize.height());
    if (target.isEmpty())
        return {};
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    return image;
}
