/*
 * Invents customers from a seed and an index and turns them into table rows. A customer is
 * computed, never stored here, so other generators can rebuild the same one from its index and
 * refer to its number. The kind is drawn first and steers name, phone, mail, sales, discount and
 * price list. The helpers share one generator by reference, so their call order is part of the
 * result: moving a draw changes the later fields for the same seed.
 */
#include "office/DemoCustomer.h"

#include "office/DemoFormat.h"
#include "office/DemoRandom.h"
#include "office/DemoVocabulary.h"

#include <cmath>

namespace {

// The limits are cumulative: 82 % private, 8 % restaurants, 4 % retailers, 3 % clubs and 3 %
// staff.
DemoCustomerKind DrawKind(DemoRandom& random)
{
    const double draw = random.Unit();
    if (draw < 0.82)
        return DemoCustomerKind::Private;
    if (draw < 0.90)
        return DemoCustomerKind::Restaurant;
    if (draw < 0.94)
        return DemoCustomerKind::Retailer;
    if (draw < 0.97)
        return DemoCustomerKind::Club;
    return DemoCustomerKind::Staff;
}

// Returns the one-based list number used as prl_id in the price table. The switch has no default
// label, which lets a compiler warn when a new kind is not handled; the final return falls back to
// the consumer list.
int PriceListOf(DemoCustomerKind kind)
{
    switch (kind) {
    case DemoCustomerKind::Private: return 1;
    case DemoCustomerKind::Retailer: return 2;
    case DemoCustomerKind::Restaurant: return 3;
    case DemoCustomerKind::Club: return 4;
    case DemoCustomerKind::Staff: return 5;
    }
    return 1;
}

// Office data are typed by many hands: most numbers carry a blank after the area
// code, some are written without separator (the form an incoming call is matched
// against) and a few with a slash.
QString JoinNumber(DemoRandom& random, const QString& prefix, const QString& local)
{
    const double draw = random.Unit();
    if (draw < 0.6)
        return prefix + u' ' + local;
    if (draw < 0.9)
        return prefix + local;
    return prefix + u'/' + local;
}

// The first digit is 2 to 9, so a local number never starts with 0 or 1. A length below 1 still
// gives one digit.
QString DigitString(DemoRandom& random, int length)
{
    QString digits;
    digits.append(QChar(u'0' + random.Between(2, 9)));
    for (int i = 1; i < length; ++i)
        digits.append(QChar(u'0' + random.Between(0, 9)));
    return digits;
}

QString LandlineNumber(DemoRandom& random, const DemoTown& town)
{
    const QString areaCode = Utf8(town.areaCode);
    // A longer area code gets a shorter local number, which keeps the total length plausible: up
    // to four characters are followed by 6 or 7 digits, longer codes by 4 to 6.
    const int localLength = areaCode.size() <= 4 ? random.Between(6, 7) : random.Between(4, 6);
    return JoinNumber(random, areaCode, DigitString(random, localLength));
}

QString MobileNumber(DemoRandom& random)
{
    return JoinNumber(random, Utf8(random.Pick(DemoMobilePrefixes())), DigitString(random, 7));
}

// Lower-case ASCII for the local part and domain of an address.
QString MailName(const QString& text)
{
    QString result;
    // Lower-casing first means that only the small umlauts need a case. "Zur Mühle" becomes
    // "zur-muehle"; a character outside the permitted set, such as "é", is dropped.
    for (const QChar character : text.toLower()) {
        switch (character.unicode()) {
        case u'ä': result += QStringLiteral("ae"); break;
        case u'ö': result += QStringLiteral("oe"); break;
        case u'ü': result += QStringLiteral("ue"); break;
        case u'ß': result += QStringLiteral("ss"); break;
        case u' ': result += u'-'; break;
        default:
            if ((character >= u'a' && character <= u'z') || (character >= u'0' && character <= u'9') || character == u'-' || character == u'.')
                result += character;
        }
    }
    return result;
}

// Needs the names to be set already. An empty first name marks a business or club, which gets a
// domain made from its own name; people get a drawn mail domain and one of three forms, such as
// "j.mueller" or "mueller17", before the @ sign.
QString MailAddress(DemoRandom& random, const DemoCustomer& customer)
{
    if (customer.firstName.isEmpty())
        return QStringLiteral("info@") + MailName(customer.lastName) + QStringLiteral(".de");
    const QString domain = Utf8(random.Pick(DemoMailDomains()));
    const QString first = MailName(customer.firstName);
    const QString last = MailName(customer.lastName);
    switch (random.Between(0, 2)) {
    case 0: return first + u'.' + last + u'@' + domain;
    case 1: return first.left(1) + u'.' + last + u'@' + domain;
    default: return last + QString::number(random.Between(1, 99)) + u'@' + domain;
    }
}

// Tests each code on its own with a chance of 22 %, so the result keeps the vocabulary order, has
// no duplicates beyond those in the list and may be empty.
QString SelectionOf(DemoRandom& random)
{
    QStringList codes;
    for (const char* code : DemoSelectionCodes()) {
        if (random.Chance(0.22))
            codes << Utf8(code);
    }
    return codes.join(u',');
}

// Shares are 40, 30, 10, 15 and 5 % in the order of the tests. MakeDemoCustomer compares the last
// two texts literally, so a changed wording must be changed there as well.
QString StatusOf(DemoRandom& random)
{
    const double draw = random.Unit();
    if (draw < 0.40)
        return QStringLiteral("Stammkunde");
    if (draw < 0.70)
        return QStringLiteral("aktiv");
    if (draw < 0.80)
        return QStringLiteral("Neukunde");
    if (draw < 0.95)
        return QStringLiteral("inaktiv");
    return QStringLiteral("gesperrt");
}

// The sales of one year in cents; businesses order in other dimensions.
qint64 YearlySales(DemoRandom& random, DemoCustomerKind kind, bool active)
{
    // An inactive customer has no sales in 70 % of the cases and otherwise draws like an active
    // one.
    if (!active && random.Chance(0.7))
        return 0;
    const int euros = (kind == DemoCustomerKind::Restaurant || kind == DemoCustomerKind::Retailer) ? random.Between(800, 25000)
                                                                                                     : random.Between(0, 1400);
    // The second part adds 0 to 90 cents in steps of ten: 1250 euros and a draw of 4 give 125040.
    return qint64(euros) * 100 + random.Between(0, 9) * 10;
}

// The rate is given in hundredths so that MoneyText can format it: 1000 is a discount of 10.
// Restaurants and retailers get 10 or 5, staff 15, and of the others 12 % get 3.
QString DiscountOf(DemoRandom& random, DemoCustomerKind kind)
{
    if (kind == DemoCustomerKind::Restaurant || kind == DemoCustomerKind::Retailer)
        return MoneyText(random.Chance(0.5) ? 1000 : 500);
    if (kind == DemoCustomerKind::Staff)
        return MoneyText(1500);
    return random.Chance(0.12) ? MoneyText(300) : MoneyText(0);
}

} // namespace

// Customers own separate blocks of three numbers, so numbers are unique and rise with the index,
// yet show gaps: index 0 gives 10001 to 10003, index 1 gives 10004 to 10006. The separate random
// stream makes the number available without building the customer.
qint64 DemoCustomerNumber(const DemoOptions& options, int index)
{
    DemoRandom random(options.seed, DemoStream::CustomerNumber, static_cast<quint64>(index));
    return 10001 + 3 * qint64(index) + random.Between(0, 2);
}

DemoCustomer MakeDemoCustomer(const DemoOptions& options, int index)
{
    DemoRandom random(options.seed, DemoStream::Customer, static_cast<quint64>(index));
    DemoCustomer customer;
    customer.number = DemoCustomerNumber(options, index);
    customer.kind = DrawKind(random);
    // The estate's home town gets a double share.
    const auto towns = DemoTowns();
    // Entry 0 of the town list must stay the home town, since it is chosen directly in 8 % of the
    // cases and takes part in the even draw as well.
    customer.town = random.Chance(0.08) ? 0 : random.Between(0, static_cast<int>(towns.size()) - 1);
    const DemoTown& town = towns[static_cast<std::size_t>(customer.town)];

    // Clubs do not count as a business here, although they too have no first name.
    const bool isBusiness = customer.kind == DemoCustomerKind::Restaurant || customer.kind == DemoCustomerKind::Retailer;
    if (isBusiness) {
        customer.salutation = QStringLiteral("Firma");
        customer.lastName = Utf8(random.Pick(DemoBusinessNames()));
    } else if (customer.kind == DemoCustomerKind::Club) {
        customer.salutation = QStringLiteral("Verein");
        customer.lastName = Utf8(random.Pick(DemoClubNames())) + u' ' + Utf8(town.name);
    } else {
        // One draw decides the salutation: 48 % "Frau", 44 % "Herr", 8 % "Familie". A family takes
        // a male first name. Staff are named here like private customers.
        const double draw = random.Unit();
        const bool female = draw < 0.48;
        customer.salutation = draw < 0.48 ? QStringLiteral("Frau") : draw < 0.92 ? QStringLiteral("Herr") : QStringLiteral("Familie");
        customer.firstName = Utf8(random.Pick(female ? DemoFemaleFirstNames() : DemoMaleFirstNames()));
        customer.lastName = Utf8(random.Pick(DemoSurnames()));
    }
    QString houseNumber = QString::number(random.Between(1, 120));
    if (random.Chance(0.08))
        houseNumber += QChar(u'a' + random.Between(0, 2));
    customer.street = Utf8(random.Pick(DemoStreets())) + u' ' + houseNumber;
    // The postal code must stay in front, followed by a blank, because the appointment labels cut
    // the line at the first blank to get the town.
    customer.townLine = Utf8(town.postalCode) + u' ' + Utf8(town.name);

    // 7 % have no number at all. The others are certain to have a landline or a mobile number,
    // because an empty phone field forces the mobile one. Businesses always have a landline in
    // that group.
    const bool withoutPhone = random.Chance(0.07);
    if (!withoutPhone) {
        if (random.Chance(0.85) || isBusiness)
            customer.phone = LandlineNumber(random, town);
        if (random.Chance(isBusiness ? 0.5 : 0.12))
            customer.phone2 = LandlineNumber(random, town);
        if (random.Chance(0.55) || customer.phone.isEmpty())
            customer.mobile = MobileNumber(random);
    }
    if (isBusiness || random.Chance(0.65))
        customer.email = MailAddress(random, customer);

    customer.selection = SelectionOf(random);
    customer.status = StatusOf(random);
    const bool active = customer.status != QStringLiteral("inaktiv") && customer.status != QStringLiteral("gesperrt");
    // Only the current year looks at the status, so a customer who is inactive now can still show
    // sales for the two years before.
    customer.salesThisYear = MoneyText(YearlySales(random, customer.kind, active));
    customer.salesLastYear = MoneyText(YearlySales(random, customer.kind, true));
    customer.salesTwoYearsAgo = MoneyText(YearlySales(random, customer.kind, true));
    // 40 % have cash desk sales, between 5.00 and 600.90 euros; the others show zero.
    customer.salesCashDesk = MoneyText(random.Chance(0.4) ? qint64(random.Between(5, 600)) * 100 + random.Between(0, 9) * 10 : 0);
    customer.discount = DiscountOf(random, customer.kind);
    // The tour field of a town is a zero-based index into the tour list and is not checked here,
    // so both vocabulary lists must be changed together.
    customer.tourCode = Utf8(DemoTours()[static_cast<std::size_t>(town.tour)].code);
    customer.priceList = PriceListOf(customer.kind);
    customer.netPayer = isBusiness;
    if (random.Chance(0.2))
        customer.remarks = Utf8(random.Pick(DemoRemarks()));
    if (random.Chance(0.15))
        customer.routeDescription = Utf8(random.Pick(DemoRouteDescriptions()));

    // Positions within about a kilometre of the town centre; a few addresses were
    // never geocoded and carry 0.
    if (random.Chance(0.03)) {
        customer.latitudeMicro = QStringLiteral("0");
        customer.longitudeMicro = QStringLiteral("0");
    } else {
        // The offsets reach 0.009 degrees of latitude and 0.014 of longitude. The second is larger
        // because a degree of longitude is shorter at this latitude, so both come to about one
        // kilometre.
        const double latitude = town.latitude + (random.Unit() - 0.5) * 0.018;
        const double longitude = town.longitude + (random.Unit() - 0.5) * 0.028;
        // Stored as whole millionths of a degree: 49.4 becomes 49400000.
        customer.latitudeMicro = QString::number(std::llround(latitude * 1000000.0));
        customer.longitudeMicro = QString::number(std::llround(longitude * 1000000.0));
    }
    // Days stop at 28 so that the date is valid in February too.
    customer.customerSince = DateText(QDate(random.Between(1985, 2023), random.Between(1, 12), random.Between(1, 28)));
    return customer;
}

QStringList CustomerColumns()
{
    return {
        QStringLiteral("kundennr"), QStringLiteral("anrede"), QStringLiteral("vorname"), QStringLiteral("nachname"),
        QStringLiteral("straße"), QStringLiteral("ort"), QStringLiteral("ntel"), QStringLiteral("ntel2"),
        QStringLiteral("nhandy"), QStringLiteral("email"), QStringLiteral("selektion"), QStringLiteral("kundenstatus"),
        QStringLiteral("UmsatzAktJ"), QStringLiteral("UmsatzJV"), QStringLiteral("Umsatz2JV"), QStringLiteral("UmsatzKasse"),
        QStringLiteral("Rabatt"), QStringLiteral("Tourenkürzel"), QStringLiteral("preisliste"), QStringLiteral("nettozahler"),
        QStringLiteral("besonderh"), QStringLiteral("wegbeschr"), QStringLiteral("gx"), QStringLiteral("gy"),
        QStringLiteral("kundeseit"),
    };
}

// Must list its values in the order of CustomerColumns. Latitude goes to "gx" and longitude to
// "gy", and the flag for net payers is written as 1 or 0.
QStringList CustomerValues(const DemoCustomer& customer)
{
    return {
        QString::number(customer.number), customer.salutation, customer.firstName, customer.lastName,
        customer.street, customer.townLine, customer.phone, customer.phone2,
        customer.mobile, customer.email, customer.selection, customer.status,
        customer.salesThisYear, customer.salesLastYear, customer.salesTwoYearsAgo, customer.salesCashDesk,
        customer.discount, customer.tourCode, QString::number(customer.priceList), customer.netPayer ? QStringLiteral("1") : QStringLiteral("0"),
        customer.remarks, customer.routeDescription, customer.latitudeMicro, customer.longitudeMicro,
        customer.customerSince,
    };
}
