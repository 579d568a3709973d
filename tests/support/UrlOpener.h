#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

// Stands where the desktop's URL opener would be: Qt hands every address of the
// registered schemes here instead of to xdg-open, as the QUrl it built.
class UrlReceiver : public QObject {
    Q_OBJECT
public:
    QList<QUrl> received;
public slots:
    void Open(const QUrl& url) { received.append(url); }
};

// Registers a receiver for tel:, sms:, mailto: and https: for the object's lifetime.
struct RegisteredReceiver {
    static constexpr const char* Schemes[] = {"tel", "sms", "mailto", "https"};
    UrlReceiver receiver;
    RegisteredReceiver()
    {
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &receiver, "Open");
    }
    ~RegisteredReceiver()
    {
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    RegisteredReceiver(const RegisteredReceiver&) = delete;
    RegisteredReceiver& operator=(const RegisteredReceiver&) = delete;
};

// A query value as a web server reads it: "+" is a blank, then the escapes are undone.
inline QString FormValue(const QUrl& url, const QString& key)
{
    QString encoded = QUrlQuery(url).queryItemValue(key, QUrl::FullyEncoded);
    encoded.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(encoded.toUtf8());
}
