#pragma once

#include <QtGlobal>

#include <span>

// Independent random streams, one per kind of record and record index, so that
// customer 17 looks the same whether 300 or 50 000 customers are generated, and the
// difference files can recreate any demo row without generating the whole set.
// SplitMix64 with our own range mapping keeps the numbers identical on every
// platform and standard library.
enum class DemoStream : quint64 {
    CustomerNumber = 1,
    Customer,
    History,
    Invoice,
    Catalogue,
    Appointment,
    Difference,
};

class DemoRandom {
public:
    DemoRandom(quint64 seed, DemoStream stream, quint64 index)
        : state(seed * 0x9E3779B97F4A7C15ULL ^ (static_cast<quint64>(stream) << 56) ^ index * 0xD1B54A32D192ED03ULL)
    {
        Next();
    }

    quint64 Next()
    {
        quint64 z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Inclusive on both ends.
    int Between(int low, int high)
    {
        const quint64 range = static_cast<quint64>(high - low) + 1;
        return low + static_cast<int>(Next() % range);
    }

    // In [0, 1), built from 53 random bits so it is exact on every platform.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    bool Chance(double probability) { return Unit() < probability; }

    template <typename T>
    const T& Pick(std::span<const T> choices)
    {
        return choices[static_cast<std::size_t>(Between(0, static_cast<int>(choices.size()) - 1))];
    }

private:
    quint64 state;
};
