#pragma once

#include <string>
#include <vector>

// Text helpers over plain bytes. Nothing depends on the locale; bytes from 128 up are handled as
// unsigned values. Every function returns a new value; only the three-argument split_string
// appends to the vector it is given.

// Whole-text number tests (strtol base 0, strtod): false for null, empty or trailing characters.
bool isintstr(const char* text);
bool isdblstr(const char* text);

// Decimal text of a 64-bit integer, as "%lld" prints it.
std::string inttostr(long long value);
// Fixed-point text with `digits` decimals, rounded as printf rounds.
std::string dbltostr(double value, int digits);
// Upper-case hexadecimal digits, left-padded with zeros to `width` (never cut).
std::string dectohex(unsigned long value, unsigned short width);
// Hexadecimal text to a number combined in wrapping 32-bit arithmetic: eight digits read as a
// signed 32-bit value ("ffffffff" is -1). Characters outside 0-9a-fA-F are not refused.
long hextodec(const char* text);

// Percent-encodes every byte that is not an ASCII letter or digit ("a b" -> "a%20b").
std::string html_entity_encode(std::string text);
// Undoes html_entity_encode and turns "+" into a space.
std::string html_entity_decode(std::string text);
// Writes NUL, space, '"', '&', '\'', '<' and '>' as decimal character references ("&#60;").
std::string htmlspecialchars(std::string text);
// Backslash before each byte of . \ + * ? [ ^ ] ( $ ) ' " and NUL.
std::string quote_string(std::string text);
// Replaces every (all) or the first (!all) non-overlapping occurrence of `from`. An empty
// `from` leaves the text unchanged.
std::string ReplaceString(std::string text, std::string from, std::string to, bool all);
// Drops control bytes (below 32) from both ends; spaces stay.
std::string trim(std::string text);
// ASCII case conversion of a whole text; other bytes stay.
std::string toupper(std::string text);
std::string tolower(std::string text);
// Turns the escapes \\ \b \n \t \v into their bytes, in that order.
std::string replace_escape_sequences(std::string text);

// Rounds to `digits` decimals, halves away from zero.
double round_prec(double value, unsigned short digits);

// Joins with one separator between neighbours.
std::string merge_strings(std::vector<std::string> parts, char separator);
// Splits as line reading does with `separator` as the line end; appends to `out`.
std::vector<std::string>& split_string(const std::string& text, char separator,
                                       std::vector<std::string>& out);
std::vector<std::string> split_string(const std::string& text, char separator);

// `length` characters drawn from [0-9A-Za-z] with arc4random().
std::string random_token(unsigned short length);
