#include "db/SqlFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace
{

// ---- Telephone numbers ----

std::string PhoneKey(std::string_view number)
{
    // "+49 (0)621 ..." is the international form with the national 0 in brackets.
    std::string text(number);
    for (std::size_t at = text.find("(0)"); at != std::string::npos; at = text.find("(0)"))
        text.erase(at, 3);
    const std::size_t first = text.find_first_not_of(" \t");
    const bool plus = first != std::string::npos && text[first] == '+';
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    if (digits.empty())
        return {};
    std::string international;
    if (plus)
        international = digits;
    else if (digits.rfind("00", 0) == 0)
        international = digits.substr(2);
    else
        return digits; // national form, or written without any prefix
    if (international.rfind("49", 0) == 0) {
        // Germany: the national form, with exactly one leading 0.
        const std::size_t national = international.find_first_not_of('0', 2);
        return national == std::string::npos ? std::string("0") : "0" + international.substr(national);
    }
    return "00" + international;
}

void PhoneKeyFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int bytes = sqlite3_value_bytes(arguments[0]);
    const std::string key = PhoneKey(std::string_view(text ? text : "", std::size_t(text ? bytes : 0)));
    sqlite3_result_text(context, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// ---- German order ----

// Reads UTF-8 code points; a byte that starts no valid sequence stands for itself, so
// every text has an order.
class Utf8Reader
{
public:
    Utf8Reader(const unsigned char* begin, const unsigned char* end)
        : m_at(begin)
        , m_end(end)
    {
    }
    bool Next(char32_t& cp)
    {
        if (m_at == m_end)
            return false;
        const unsigned char lead = *m_at++;
        int more = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0) || m_end - m_at < more)
            more = 0;
        cp = more == 0 ? lead : char32_t(lead & (0x3F >> more));
        for (int i = 0; i < more; ++i) {
            if ((m_at[i] & 0xC0) != 0x80) {
                cp = lead;
                return true;
            }
        }
        for (int i = 0; i < more; ++i)
            cp = (cp << 6) | (*m_at++ & 0x3F);
        return true;
    }

private:
    const unsigned char* m_at;
    const unsigned char* m_end;
};

// The base letters of the Latin-1 letters U+00C0..U+00FF; none for × and ÷.
constexpr const char* Latin1Base[64]
    = { "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", // À..Ï
          "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "ss", // Ð..ß
          "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", // à..ï
          "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y" }; // ð..ÿ

const char* BaseLetters(char32_t cp)
{
    return cp >= 0xC0 && cp <= 0xFF ? Latin1Base[cp - 0xC0] : nullptr;
}

// The first level: letters folded to lower-case base letters, "ß" read as "ss".
class PrimaryReader
{
public:
    PrimaryReader(const unsigned char* begin, const unsigned char* end)
        : m_reader(begin, end)
    {
    }
    bool Next(char32_t& unit)
    {
        if (m_pending) {
            unit = m_pending;
            m_pending = 0;
            return true;
        }
        char32_t cp = 0;
        if (!m_reader.Next(cp))
            return false;
        if (cp >= 'A' && cp <= 'Z') {
            unit = cp + ('a' - 'A');
        } else if (const char* base = BaseLetters(cp)) {
            unit = char32_t(base[0]);
            m_pending = char32_t(base[1]);
        } else {
            unit = cp;
        }
        return true;
    }

private:
    Utf8Reader m_reader;
    char32_t m_pending = 0;
};

// The second level: plain letters before umlauts and accented ones.
int AccentWeight(char32_t cp)
{
    if (!BaseLetters(cp))
        return 0;
    return cp == 0xDF || cp >= 0xE0 ? int(cp) : int(cp) + 0x20; // the lower-case letter
}

// The third level: lower case before upper case.
int CaseWeight(char32_t cp)
{
    return (cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) ? 1 : 0;
}

// Compares two texts unit by unit, as the reader yields them and the weight ranks them;
// a text that is the other's beginning comes first.
template <typename Reader, typename Weight> int CompareLevel(Reader left, Reader right, Weight weight)
{
    char32_t l = 0;
    char32_t r = 0;
    for (;;) {
        const bool hasLeft = left.Next(l);
        const bool hasRight = right.Next(r);
        if (!hasLeft || !hasRight)
            return int(hasLeft) - int(hasRight);
        const int difference = weight(l) - weight(r);
        if (difference != 0)
            return difference;
    }
}

int GermanCompareUtf8(const unsigned char* a, int aBytes, const unsigned char* b, int bBytes)
{
    const unsigned char* aEnd = a + aBytes;
    const unsigned char* bEnd = b + bBytes;
    if (const int letters
        = CompareLevel(PrimaryReader(a, aEnd), PrimaryReader(b, bEnd), [](char32_t unit) { return int(unit); }))
        return letters;
    if (const int accents = CompareLevel(Utf8Reader(a, aEnd), Utf8Reader(b, bEnd), AccentWeight))
        return accents;
    if (const int cases = CompareLevel(Utf8Reader(a, aEnd), Utf8Reader(b, bEnd), CaseWeight))
        return cases;
    // Texts that differ only where no level looks still get one fixed order.
    const int common = std::min(aBytes, bBytes);
    if (const int bytes = common > 0 ? std::memcmp(a, b, std::size_t(common)) : 0)
        return bytes;
    return aBytes - bBytes;
}

int GermanCollation(void*, int aBytes, const void* a, int bBytes, const void* b)
{
    return GermanCompareUtf8(
        static_cast<const unsigned char*>(a), aBytes, static_cast<const unsigned char*>(b), bBytes);
}

} // namespace

QString PhoneNumberKey(const QString& number)
{
    const QByteArray bytes = number.toUtf8();
    return QString::fromStdString(PhoneKey(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

int GermanCompare(const QString& a, const QString& b)
{
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    return GermanCompareUtf8(reinterpret_cast<const unsigned char*>(left.constData()), int(left.size()),
        reinterpret_cast<const unsigned char*>(right.constData()), int(right.size()));
}

void RegisterSqlFunctions(sqlite3* connection)
{
    sqlite3_create_function_v2(connection, "phone_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        PhoneKeyFunction, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(connection, "deutsch", SQLITE_UTF8, nullptr, GermanCollation, nullptr);
}
