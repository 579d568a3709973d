#pragma once

#include "office/DemoOptions.h"

#include <QString>
#include <QStringList>

enum class DemoCustomerKind { Private, Restaurant, Retailer, Club, Staff };

struct DemoCustomer {
    qint64 number = 0;  // kundennr
    DemoCustomerKind kind = DemoCustomerKind::Private;
    int town = 0;       // index into DemoTowns()
    QString salutation, firstName, lastName, street, townLine;
    QString phone, phone2, mobile, email;
    QString selection, status;
    QString salesThisYear, salesLastYear, salesTwoYearsAgo, salesCashDesk;
    QString discount, tourCode;
    int priceList = 1;
    bool netPayer = false;
    QString remarks, routeDescription;
    QString latitudeMicro, longitudeMicro;  // gx, gy
    QString customerSince;
};

// Customer numbers rise with the index but leave gaps, as numbers of deleted
// customers do; every index yields a number above all smaller indexes.
qint64 DemoCustomerNumber(const DemoOptions& options, int index);

// The same index always gives the same customer, independent of how many are made.
DemoCustomer MakeDemoCustomer(const DemoOptions& options, int index);

QStringList CustomerColumns();
QStringList CustomerValues(const DemoCustomer& customer);
