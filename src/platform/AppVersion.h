#pragma once

#include <QString>

// The version of the app and its tools, as the build names it ("2.0"). Defined in a
// source the build writes, so a new version recompiles that one file only.
QString AppVersion();
