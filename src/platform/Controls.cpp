/*
 * Holds the state changes behind the screens' controls: a setter stores the new value and then
 * emits the signal the QML bindings listen to. Most setters return early when the value is
 * unchanged, so a view writing back what it has just read sets off no further round of signals.
 * Memo keeps its content twice, as raw text and as split lines, and its editing methods change the
 * lines first and rebuild the text from them.
 */
#include "platform/Controls.h"

void Control::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}

void Control::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void Label::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void Label::setFontSize(int points)
{
    if (m_fontSize == points)
        return;
    m_fontSize = points;
    emit fontSizeChanged();
}

namespace {

QStringList MemoLines(const QString& text)
{
    // Empty text gives no lines at all, where split would give one empty line. A closing line end
    // gives an empty last line, so "a\r\n" becomes "a" and "" and joins back unchanged.
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return normalised.isEmpty() ? QStringList() : normalised.split(QLatin1Char('\n'));
}

} // namespace

void Memo::setText(const QString& text)
{
    m_text = text;
    m_lines = MemoLines(text);
    emit linesChanged();
}

void Memo::setShownText(const QString& text)
{
    QStringList lines = MemoLines(text);
    // Comparing lines rather than text keeps m_text untouched when only the line ends differ, as
    // with "a\r\nb" shown as "a\nb".
    if (lines == m_lines)
        return;
    m_lines = std::move(lines);
    LinesChanged();
}

void Memo::LinesChanged()
{
    // Must be read before m_text is overwritten. One CR LF is enough to give all joined lines CR
    // LF; after Clear the text has none, so lines added later get "\n".
    const bool windowsLineEnds = m_text.contains(QLatin1String("\r\n"));
    m_text = m_lines.join(windowsLineEnds ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    emit linesChanged();
}

void Memo::Clear()
{
    if (m_lines.isEmpty() && m_text.isEmpty())
        return;
    m_lines.clear();
    LinesChanged();
}

void Memo::InsertFirst(const QString& line)
{
    m_lines.prepend(line);
    LinesChanged();
}

void Memo::Append(const QString& line)
{
    m_lines.append(line);
    LinesChanged();
}

void Memo::ReplaceFirst(const QString& line)
{
    if (m_lines.isEmpty())
        m_lines.append(line);
    else
        m_lines[0] = line;
    LinesChanged();
}

void Memo::setFontSize(int points)
{
    if (m_fontSize == points)
        return;
    m_fontSize = points;
    emit fontSizeChanged();
}

void CheckBox::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    emit checkedChanged();
}

void Panel::setFilled(bool filled)
{
    if (m_filled == filled)
        return;
    m_filled = filled;
    emit filledChanged();
}

void ChoiceBox::setItems(const QStringList& items)
{
    m_items = items;
    emit itemsChanged();
}

void ChoiceBox::setItemIndex(int index)
{
    // The index is not checked against the items; text() returns an empty string for one outside
    // the list, such as the initial -1.
    if (m_index == index)
        return;
    m_index = index;
    emit itemIndexChanged();
}

void ProgressBar::setValue(double value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

void ActivityIndicator::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
}

void SidePanel::setDocked(bool docked)
{
    if (m_docked == docked)
        return;
    m_docked = docked;
    emit dockedChanged();
}

void SidePanel::setOpened(bool opened)
{
    if (m_opened == opened)
        return;
    m_opened = opened;
    emit openedChanged();
}

void TabControl::setTabIndex(int index)
{
    // The index starts at 0, so selecting tab 0 on a new control emits nothing.
    if (m_index == index)
        return;
    m_index = index;
    emit tabIndexChanged();
}
