/*
 * Generates the contact history of one customer and turns entries into table rows. A random stream
 * keyed by the customer index supplies each choice, so the order of the draws is part of the
 * result: an added or removed draw changes what follows it for that customer. Past entries are
 * made and sorted first, a possible follow-up goes to the end, and ids are given out last.
 */
#include "office/DemoHistory.h"

#include "office/DemoCustomer.h"
#include "office/DemoFormat.h"
#include "office/DemoRandom.h"
#include "office/DemoVocabulary.h"

#include <algorithm>

namespace {

constexpr const char* Clerks[] = {"HM", "SK", "JB", "KS"};

// The office program keeps line breaks of a note as a double blank or "|".
QString JoinSentences(DemoRandom& random, const QStringList& sentences)
{
    constexpr const char* Separators[] = {"  ", "|", " "};
    QString note;
    for (const QString& sentence : sentences) {
        // A separator is drawn between sentences only, so a single sentence uses no draw here.
        if (!note.isEmpty())
            note += Utf8(random.Pick(std::span<const char* const>(Separators)));
        note += sentence;
    }
    return note;
}

QString RandomTime(DemoRandom& random)
{
    // Five-minute steps from 08:00 to 18:55.
    return TimeText(QTime(random.Between(8, 18), random.Between(0, 11) * 5));
}

} // namespace

qint64 DemoHistoryId(int customerIndex, int entry)
{
    // Customer 17, entry 3 gives 100173. An entry number of 10 would run into the block of
    // customer 18.
    return 100000 + qint64(customerIndex) * 10 + entry;
}

std::vector<DemoHistoryEntry> MakeCustomerHistory(const DemoOptions& options, int customerIndex)
{
    DemoRandom random(options.seed, DemoStream::History, static_cast<quint64>(customerIndex));
    const qint64 customerNumber = DemoCustomerNumber(options, customerIndex);
    // The sum of two draws favours middle counts over 0 and 7. Seven past entries and one
    // follow-up make eight at most, which fits the ten ids per customer.
    const int pastCount = std::min(random.Between(0, 4) + random.Between(0, 3), 7);

    std::vector<DemoHistoryEntry> entries;
    for (int i = 0; i < pastCount; ++i) {
        DemoHistoryEntry entry;
        entry.customerNumber = customerNumber;
        entry.date = options.today.addDays(-random.Between(1, 1100));
        entry.time = random.Chance(0.1) ? QString() : RandomTime(random);
        entry.kind = Utf8(random.Pick(DemoHistoryKinds()));
        if (!random.Chance(0.05)) {
            QStringList sentences;
            const int sentenceCount = random.Between(1, 3);
            // Repeats are drawn again, so the list must offer at least three different sentences
            // or this loop would not end.
            while (sentences.size() < sentenceCount) {
                const QString sentence = Utf8(random.Pick(DemoHistorySentences()));
                if (!sentences.contains(sentence))
                    sentences << sentence;
            }
            entry.note = JoinSentences(random, sentences);
        }
        entry.clerk = Utf8(random.Pick(std::span<const char* const>(Clerks)));
        entries.push_back(entry);
    }
    // Sorting has to precede the numbering below, so that ids rise with the date among past
    // entries.
    std::sort(entries.begin(), entries.end(), [](const DemoHistoryEntry& a, const DemoHistoryEntry& b) { return a.date < b.date; });

    if (random.Chance(0.08)) {
        DemoHistoryEntry followUp;
        followUp.customerNumber = customerNumber;
        const double when = random.Unit();
        // A quarter are due today, a tenth are one to five days overdue and the rest lie up to 35
        // days ahead: a draw of 0.30 is overdue, 0.40 is in the future.
        const int offset = when < 0.25 ? 0 : when < 0.35 ? -random.Between(1, 5) : random.Between(1, 35);
        followUp.date = options.today.addDays(offset);
        // Follow-ups without a time are due from the start of their day.
        followUp.time = random.Chance(0.5) ? QString() : RandomTime(random);
        followUp.kind = random.Chance(0.5) ? QStringLiteral("Wiedervorlage") : QStringLiteral("Rückruf");
        QStringList sentences{Utf8(random.Pick(DemoFollowUpSentences()))};
        if (random.Chance(0.4))
            sentences << QStringLiteral("Abends ab 18 Uhr erreichbar.");
        followUp.note = JoinSentences(random, sentences);
        followUp.done = false;
        followUp.clerk = Utf8(random.Pick(std::span<const char* const>(Clerks)));
        entries.push_back(followUp);
    }
    // The position in the finished list is the entry number, so the follow-up, if there is one,
    // has the highest id.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].id = DemoHistoryId(customerIndex, static_cast<int>(i));
    return entries;
}

QStringList HistoryColumns()
{
    return {QStringLiteral("h_id"), QStringLiteral("knr"), QStringLiteral("datum"), QStringLiteral("uhrzeit"),
            QStringLiteral("yb"), QStringLiteral("mb"), QStringLiteral("db"), QStringLiteral("IArt"),
            QStringLiteral("noti"), QStringLiteral("erl"), QStringLiteral("bearbeiter")};
}

// The values must stay in the order of HistoryColumns.
QStringList HistoryValues(const DemoHistoryEntry& entry)
{
    // An empty time becomes midnight inside datum, while uhrzeit stays empty and so still shows
    // that no time was set.
    const QTime time = entry.time.isEmpty() ? QTime(0, 0) : QTime::fromString(entry.time, QStringLiteral("HH:mm:ss"));
    return {QString::number(entry.id), QString::number(entry.customerNumber), DateTimeText(entry.date, time), entry.time,
            QString::number(entry.date.year()), QString::number(entry.date.month()), QString::number(entry.date.day()), entry.kind,
            entry.note, entry.done ? QStringLiteral("1") : QStringLiteral("0"), entry.clerk};
}
