#include "db/SqlFunctions.h"

#include <sqlite3.h>

#include <QVarLengthArray>

#include <algorithm>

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

// Writes a code point as UTF-8, whose byte order is the order of the code points;
// returns the position after it.
char* PutUtf8(char* out, char32_t cp)
{
    if (cp < 0x80) {
        *out++ = char(cp);
    } else if (cp < 0x800) {
        *out++ = char(0xC0 | (cp >> 6));
        *out++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    } else {
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    }
    return out;
}

// Ends one level of a key: below every unit, so a text that is the beginning of another
// comes first.
constexpr char LevelEnd = '\x01';

// Room for the key of a text of that many bytes: each byte gives at most two bytes of
// letters ("ß" as "ss", a stray byte as a two-byte code point), one accent and one
// capital mark, and itself once more; and three level ends.
std::size_t GermanKeyRoom(int bytes)
{
    return std::size_t(bytes) * 5 + 3;
}

// The sort key of a name into `key` (GermanKeyRoom bytes), its length returned: the
// letters folded to lower-case base letters ("ß" as "ss"), then which of them were
// umlauts or accented, then which were capitals, then the text itself, each level
// ended by LevelEnd. Compared byte by byte, keys order their texts level after level.
std::size_t GermanKey(const unsigned char* text, int bytes, char* key)
{
    QVarLengthArray<char, 128> accents;
    QVarLengthArray<char, 128> capitals;
    char* out = key;
    Utf8Reader reader(text, text + bytes);
    for (char32_t cp = 0; reader.Next(cp);) {
        const bool capital = (cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7);
        if (const char* base = BaseLetters(cp)) {
            for (; *base; ++base)
                *out++ = *base;
            // Plain letters before accented ones; Latin-1 letters by their lower-case form.
            accents.append(char(0x02 + ((cp | 0x20) - 0xDF)));
        } else {
            out = PutUtf8(out, cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp);
            accents.append('\x02');
        }
        capitals.append(capital ? '\x03' : '\x02');
    }
    *out++ = LevelEnd;
    out = std::copy(accents.begin(), accents.end(), out);
    *out++ = LevelEnd;
    out = std::copy(capitals.begin(), capitals.end(), out);
    *out++ = LevelEnd;
    out = std::copy(text, text + bytes, out);
    return std::size_t(out - key);
}

void GermanKeyFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = sqlite3_value_text(arguments[0]);
    const int bytes = text ? sqlite3_value_bytes(arguments[0]) : 0;
    // Made straight in the engine's own memory, which it frees: one allocation per row.
    auto* key = static_cast<char*>(sqlite3_malloc64(GermanKeyRoom(bytes)));
    if (!key) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const std::size_t length = GermanKey(text, bytes, key);
    // A blob compares byte by byte, whatever the column's collation.
    sqlite3_result_blob64(context, key, length, sqlite3_free);
}

} // namespace

QString PhoneNumberKey(const QString& number)
{
    const QByteArray bytes = number.toUtf8();
    return QString::fromStdString(PhoneKey(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

QByteArray GermanSortKey(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray key(qsizetype(GermanKeyRoom(int(bytes.size()))), Qt::Uninitialized);
    key.truncate(
        qsizetype(GermanKey(reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), key.data())));
    return key;
}

void RegisterSqlFunctions(sqlite3* connection)
{
    sqlite3_create_function_v2(connection, "phone_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        PhoneKeyFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "german_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        GermanKeyFunction, nullptr, nullptr, nullptr);
}
