#include "radius/RadiusSearch.h"

#include "shell/AppContext.h"
#include "shell/SharedRoutines.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <vector>

namespace {

// gx and gy are the office program's whole millionths of a degree, stored as text. A
// value that is not wholly a number counts as 0. The common case is parsed straight
// from the stored bytes; a decimal comma takes the slow way.
double CoordinateOrZero(QUtf8StringView text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    if (begin == end)
        return 0;
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc() && stop == end)
        return value;
    if (std::find(begin, end, ',') == end)
        return 0;
    QByteArray point(begin, end - begin);
    point.replace(',', '.');
    const auto [pointStop, pointError] = std::from_chars(point.constData(), point.constData() + point.size(), value);
    return pointError == std::errc() && pointStop == point.constData() + point.size() ? value : 0;
}

// The key's nine digits as bytes. Distances on the earth stay below 20 100 km and the
// two markers below 1 000 000 km, so every key has exactly nine digits, and ordering
// keys as numbers orders the entries' texts.
void AppendKey(QVarLengthArray<char, 256>& bytes, qint64 key)
{
    char digits[20];
    int count = 0;
    do {
        digits[count++] = char('0' + key % 10);
        key /= 10;
    } while (key > 0);
    for (int pad = count; pad < 9; ++pad)
        bytes.append('0');
    while (count > 0)
        bytes.append(digits[--count]);
}

void AppendText(QVarLengthArray<char, 256>& bytes, QUtf8StringView text)
{
    bytes.append(text.data(), text.size());
}

qint64 KeyOf(double km)
{
    // nearbyint rounds halves to the even neighbour.
    return qint64(std::nearbyint(km * 100));
}

// A customer inside the radius. Entries of one key compare the text after the key,
// which starts with the id and "|"; ids are unique, so for ids of digits that part
// decides, byte by byte, as the text comparison would ("10|" before "1|", since "|"
// comes after every digit). Only other ids compare the whole texts.
struct Hit {
    qint64 key;
    QString entry;
    std::array<char, 20> id{};
    int idLength = -1; // -1: not a plain number; compare the texts

    void SetId(QUtf8StringView text)
    {
        if (text.size() == 0 || text.size() > qsizetype(id.size()))
            return;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = text.data()[i];
            if ((c < '0' || c > '9') && c != '-')
                return;
            id[std::size_t(i)] = c;
        }
        idLength = int(text.size());
    }
};

bool EntryBefore(const Hit& a, const Hit& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    if (a.idLength > 0 && b.idLength > 0) {
        const int common = std::min(a.idLength, b.idLength);
        for (int i = 0; i < common; ++i) {
            if (a.id[std::size_t(i)] != b.id[std::size_t(i)])
                return a.id[std::size_t(i)] < b.id[std::size_t(i)];
        }
        if (a.idLength != b.idLength)
            return a.idLength > b.idLength; // the "|" of the shorter one is the greater
    }
    return a.entry.compare(b.entry, Qt::CaseInsensitive) < 0;
}

} // namespace

namespace {

// The search centre with what every distance from it shares, worked out once per search.
struct Centre {
    Centre(double lat, double lon) : latS(lat), lonS(lon), cosPhiS(std::cos(lat * ToRadians)) {}
    static constexpr double ToRadians = 3.14159 / 180;
    double latS;
    double lonS;
    double cosPhiS;

    double DistanceTo(double latC, double lonC) const
    {
        if (latC == 0)
            return NoPositionKm;
        const double dPhi = (latC - latS) * ToRadians;
        const double dLambda = (lonC - lonS) * ToRadians;
        const double phiC = latC * ToRadians;
        const double sinPhi = std::sin(dPhi / 2);
        const double sinLambda = std::sin(dLambda / 2);
        const double a = sinPhi * sinPhi + cosPhiS * std::cos(phiC) * sinLambda * sinLambda;
        // sqrt(1 - a) is 0 for opposite points and has no value past them: no distance.
        if (!(a >= 0 && a < 1))
            return std::nan("");
        const double c = 2 * std::atan(std::sqrt(a) / std::sqrt(1 - a));
        return 6371 * c;
    }
};

} // namespace

double DistanceKm(double latS, double lonS, double latC, double lonC)
{
    return Centre(latS, lonS).DistanceTo(latC, lonC);
}

QString DistanceKey(double km)
{
    QVarLengthArray<char, 256> bytes;
    AppendKey(bytes, KeyOf(km));
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QStringList CustomersWithinRadius(AppContext& context, double radius, double lat, double lon)
{
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("select appid_kunden, vorname, nachname, straße,ort, gx,gy from kunden "));
    enum Column { Id, Vorname, Nachname, Strasse, Ort, Gx, Gy };
    const Centre centre(lat, lon);
    std::vector<Hit> hits;
    try {
        result.Open();
        QVarLengthArray<char, 256> bytes;
        for (; !result.Eof(); result.Next()) {
            // Only the position is read for every row; a customer outside the radius
            // costs no text and no allocation.
            const double latC = CoordinateOrZero(result.TextView(Gx)) / 1000000;
            const double lonC = CoordinateOrZero(result.TextView(Gy)) / 1000000;
            double d = centre.DistanceTo(latC, lonC);
            if (std::isnan(d))
                d = FailedDistanceKm;
            if (!(d <= radius))
                continue;
            const qint64 key = KeyOf(d);
            bytes.clear();
            AppendKey(bytes, key);
            bytes.append('|');
            AppendText(bytes, result.TextView(Id));
            bytes.append('|');
            AppendText(bytes, result.TextView(Ort));
            bytes.append(", ", 2);
            AppendText(bytes, result.TextView(Strasse));
            bytes.append(" : \r\n", 5);
            AppendText(bytes, result.TextView(Nachname));
            bytes.append(' ');
            AppendText(bytes, result.TextView(Vorname));
            Hit& hit = hits.emplace_back();
            hit.key = key;
            hit.entry = QString::fromUtf8(bytes.constData(), bytes.size());
            hit.SetId(result.TextView(Id));
        }
    } catch (const std::exception&) {
        // A table that cannot be read lists nobody.
        return {};
    }
    // As text without regard to case: the keys are all nine digits, so they compare as
    // numbers, and only entries of the same key compare their texts.
    std::sort(hits.begin(), hits.end(), EntryBefore);
    QStringList entries;
    entries.reserve(qsizetype(hits.size()));
    for (Hit& hit : hits)
        entries.append(std::move(hit.entry));
    return entries;
}

QVector<QStringList> RadiusGridRows(const QStringList& entries)
{
    QVector<QStringList> rows;
    rows.reserve(entries.size());
    for (const QString& entry : entries) {
        const QStringList pieces = entry.split(QLatin1Char('|'));
        const double hundredths = pieces.value(0).toDouble();
        rows.append({QString::number(std::nearbyint(hundredths / 100) + 0.0, 'f', 0), pieces.value(1), pieces.value(2)});
    }
    return rows;
}

QString RouteAddress(const QString& mapUrl, const QString& addressCell, const QString& latitudeText,
                     const QString& longitudeText)
{
    const qsizetype colon = addressCell.indexOf(QLatin1Char(':'));
    const QString destination = RouteDestinationValue(colon < 0 ? QString() : addressCell.left(colon));
    QString latitude = latitudeText;
    QString longitude = longitudeText;
    latitude.replace(QLatin1Char(','), QLatin1Char('.'));
    longitude.replace(QLatin1Char(','), QLatin1Char('.'));
    return mapUrl + QStringLiteral("?daddr=") + destination + QStringLiteral("&saddr=") + latitude + QLatin1Char(',')
        + longitude;
}
