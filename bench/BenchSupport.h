#pragma once

#include "db/Database.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <functional>

// The rows of a query walked one by one without building anything: the floor a screen's
// list fill is measured against.
inline int WalkRows(Database& connection, const QString& sql, const QVariantList& params = {})
{
    SqlDataSet result(connection);
    result.SetCommand(sql, params);
    result.Open();
    int rows = 0;
    for (; !result.Eof(); result.Next())
        ++rows;
    return rows;
}

// context() of a screen benchmark: an offscreen GUI application, the data made once before
// the first run, then every registered benchmark.
inline int RunScreenBenchmarks(int argc, char** argv, const std::function<void()>& makeData)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeData();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
