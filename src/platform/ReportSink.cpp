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
