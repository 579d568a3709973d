#include "shell/AppConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString Override(const char* variable, const QString& value)
{
    const QByteArray fromEnvironment = qgetenv(variable);
    return fromEnvironment.isEmpty() ? value : QString::fromUtf8(fromEnvironment);
}

} // namespace

AppConfig AppConfig::Defaults()
{
    AppConfig config;
    config.transferKey = QStringLiteral("Vin7Tra");
    config.defaultHost = QStringLiteral("ftp.traminor7.de");
    config.mapUrl = QStringLiteral("https://maps.google.com/maps");
    config.productUrl = QStringLiteral("https://www.traminor7.de/app");
    return config;
}

AppConfig AppConfig::Load(const QString& documentsDir)
{
    AppConfig config = Defaults();
    // Without a documents folder only the defaults and the environment count; an empty
    // folder name must not pick up a file from the working directory.
    const QString path = documentsDir.isEmpty() ? QString() : QDir(documentsDir).filePath(QString::fromLatin1(FileName));
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup(QStringLiteral("traminor"));
        config.transferKey = file.value(QStringLiteral("transfer_key"), config.transferKey).toString();
        config.defaultHost = file.value(QStringLiteral("default_host"), config.defaultHost).toString();
        config.mapUrl = file.value(QStringLiteral("map_url"), config.mapUrl).toString();
        config.productUrl = file.value(QStringLiteral("product_url"), config.productUrl).toString();
        file.endGroup();
    }
    config.transferKey = Override("TRAMINOR_TRANSFER_KEY", config.transferKey);
    config.defaultHost = Override("TRAMINOR_DEFAULT_HOST", config.defaultHost);
    config.mapUrl = Override("TRAMINOR_MAP_URL", config.mapUrl);
    config.productUrl = Override("TRAMINOR_PRODUCT_URL", config.productUrl);
    return config;
}
