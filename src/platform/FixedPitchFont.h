#pragma once

#include <QFont>

// A font whose digits, blank and decimal point are all one width, so that columns of
// figures line up. The system's fixed font comes first, then what the style hints and
// a few well-known families resolve to; fontconfig does not mark every such font as
// fixed pitch, so each candidate is judged by the widths it really draws.
QFont FixedPitchFont();

// True when "0", "9", " " and "." advance by the same width in the font as resolved.
bool DrawsFiguresFixedPitch(const QFont& font);
