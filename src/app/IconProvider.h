#pragma once

#include <QQuickImageProvider>

// The app's pictures, "image://icons/<name>" (with or without ".svg"): drawn straight
// from the SVG files of the views at the size the view asks for. Going through the
// image plugins instead would load and probe every format plugin on the first picture,
// a good part of the time to the first frame.
class IconProvider : public QQuickImageProvider {
public:
    IconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    static constexpr const char* Scheme = "icons";
};
