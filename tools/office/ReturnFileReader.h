#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

struct ReturnFileKind {
    const char* fileName;
    const char* table;  // the key column is "APPID_" + table
};

// The return files the app uploads, in the order the office program collects them.
std::span<const ReturnFileKind> ReturnFileKinds();

struct ReturnFile {
    QString fileName;
    QStringList columns;
    QList<QStringList> rows;
};

// Reads and checks one return file: UTF-8 with byte-order mark, CR LF after every
// line, header and values in double quotes separated by ",", as many values as
// columns, the key column first and App_Change last. Throws OfficeError naming the
// file and line. Quotes inside values are not escaped by the app, so a value that
// itself holds the sequence "," cannot be told apart and fails the value count.
ReturnFile ReadReturnFile(const QString& path, const QString& table);
