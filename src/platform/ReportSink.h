#pragma once

#include <QString>

class Memo;
class ProgressBar;

// Where long work (a full load, a return, a sync pass) reports while it runs: lines of
// a status list, the progress value and the bytes moved by the current file. Each
// screen adapts it to its own controls; the command line prints the lines.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    // A new line at the top of the status list (it reads newest first).
    virtual void InsertFirst(const QString& line) = 0;
    // A new line at the end of the status list.
    virtual void Append(const QString& line) = 0;
    // Rewrites the top line, e.g. the row count of the table being read.
    virtual void ReplaceFirst(const QString& line) = 0;
    virtual void Clear() = 0;
    virtual void SetProgress(int percent) = 0;
    // Bytes of the current file moved so far.
    virtual void Bytes(qint64 bytesSoFar) { (void)bytesSoFar; }
    // Whether Bytes shows anything (it rewrites the top line).
    virtual bool ShowsBytes() const { return false; }
};

// The status list and progress bar of a screen.
class MemoReport : public ReportSink {
public:
    MemoReport(Memo& status, ProgressBar* progress) : m_status(status), m_progress(progress) {}
    void InsertFirst(const QString& line) override;
    void Append(const QString& line) override;
    void ReplaceFirst(const QString& line) override;
    void Clear() override;
    void SetProgress(int percent) override;

protected:
    Memo& m_status;
    ProgressBar* m_progress;
};

// A status list that also shows the bytes of the file being fetched in its top line.
class MemoReportWithBytes : public MemoReport {
public:
    using MemoReport::MemoReport;
    void Bytes(qint64 bytesSoFar) override;
    bool ShowsBytes() const override { return true; }
};

// Another report read newest first throughout, for work that appends its lines (the
// return): every line goes on top, and the byte count of a file being moved takes a
// top line of its own, which the next line leaves standing below it.
class NewestFirstReport : public ReportSink
{
public:
    explicit NewestFirstReport(ReportSink& inner)
        : m_inner(inner)
    {
    }
    void InsertFirst(const QString& line) override;
    void Append(const QString& line) override { InsertFirst(line); }
    void ReplaceFirst(const QString& line) override;
    void Clear() override;
    void SetProgress(int percent) override { m_inner.SetProgress(percent); }
    void Bytes(qint64 bytesSoFar) override;
    bool ShowsBytes() const override { return m_inner.ShowsBytes(); }

private:
    ReportSink& m_inner;
    bool m_bytesOnTop = false;
};

// Swallows everything: for work nobody watches.
class NullReport : public ReportSink {
public:
    void InsertFirst(const QString&) override {}
    void Append(const QString&) override {}
    void ReplaceFirst(const QString&) override {}
    void Clear() override {}
    void SetProgress(int) override {}
};
