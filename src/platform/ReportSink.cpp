/*
 * Passes report lines to a screen's status list and progress bar, or through NewestFirstReport to
 * another report. There m_bytesOnTop remembers whether the top line is a byte count that may be
 * overwritten.
 */
#include "platform/ReportSink.h"

#include "platform/Controls.h"

void MemoReport::InsertFirst(const QString& line)
{
    m_status.InsertFirst(line);
}

void MemoReport::Append(const QString& line)
{
    m_status.Append(line);
}

void MemoReport::ReplaceFirst(const QString& line)
{
    m_status.ReplaceFirst(line);
}

void MemoReport::Clear()
{
    m_status.Clear();
}

void MemoReport::SetProgress(int percent)
{
    if (m_progress)
        m_progress->setValue(percent);
}

void MemoReportWithBytes::Bytes(qint64 bytesSoFar)
{
    m_status.ReplaceFirst(QStringLiteral("Von FTP gelesen: ") + QString::number(bytesSoFar));
}

void NewestFirstReport::InsertFirst(const QString& line)
{
    m_inner.InsertFirst(line);
    m_bytesOnTop = false;
}

void NewestFirstReport::ReplaceFirst(const QString& line)
{
    m_inner.ReplaceFirst(line);
    m_bytesOnTop = false;
}

void NewestFirstReport::Clear()
{
    m_inner.Clear();
    m_bytesOnTop = false;
}

void NewestFirstReport::Bytes(qint64 bytesSoFar)
{
    if (!m_inner.ShowsBytes())
        return;
    // The empty line gives the count a place of its own; without it the inner report would
    // overwrite the latest status line.
    if (!m_bytesOnTop) {
        m_inner.InsertFirst(QString());
        m_bytesOnTop = true;
    }
    m_inner.Bytes(bytesSoFar);
}
