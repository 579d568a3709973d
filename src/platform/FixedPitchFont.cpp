/*
 * Builds a list of candidate fonts in order of preference, measures each one and returns the first
 * that passes; if none does, the first candidate is returned unmeasured.
 */
#include "platform/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

bool DrawsFiguresFixedPitch(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    // Without this check, a font reporting zero width for all four characters would count as fixed
    // pitch.
    if (zero <= 0)
        return false;
    for (const QChar c : {QLatin1Char('9'), QLatin1Char(' '), QLatin1Char('.')}) {
        // Advances are fractional, so a tiny difference is tolerated: 7.2 against 7.205 passes,
        // 7.2 against 7.25 fails.
        if (std::abs(metrics.horizontalAdvance(c) - zero) > 0.01)
            return false;
    }
    return true;
}

namespace {

QList<QFont> Candidates()
{
    // This entry is always present, which keeps front() valid in FixedPitchFont; whatever stands
    // first here is also its fallback.
    QList<QFont> fonts{QFontDatabase::systemFont(QFontDatabase::FixedFont)};
    for (const QFont::StyleHint hint : {QFont::Monospace, QFont::TypeWriter}) {
        QFont hinted(QStringLiteral("monospace"));
        hinted.setStyleHint(hint);
        hinted.setFixedPitch(true);
        fonts.append(hinted);
    }
    for (const QString& family : {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono"),
                                  QStringLiteral("Liberation Mono"), QStringLiteral("Consolas"),
                                  QStringLiteral("Courier New"), QStringLiteral("Droid Sans Mono")}) {
        QFont named(family);
        // The hint steers Qt's substitution when the named family is not installed.
        named.setStyleHint(QFont::Monospace);
        named.setFixedPitch(true);
        fonts.append(named);
    }
    return fonts;
}

} // namespace

QFont FixedPitchFont()
{
    const QList<QFont> candidates = Candidates();
    for (const QFont& candidate : candidates) {
        if (DrawsFiguresFixedPitch(candidate)) {
            // The family it really resolved to, so a view that takes only the family
            // name draws the same font.
            QFont chosen = candidate;
            chosen.setFamily(QFontInfo(candidate).family());
            return chosen;
        }
    }
    return candidates.front();
}
