#pragma once

#include <string>
#include <vector>

namespace basic
{

// String helpers for zero-terminated buffers and std::string. Case changes are
// the C library's toupper/tolower in the default locale: only A-Z and a-z move.
// "max" is the destination's size in bytes, terminator included.

// Copies min(strlen(src), max - 1) characters and always terminates at
// dst[max - 1]; nothing is written for max <= 0.
void strncpy_0(char* dst, const char* src, long max);
// Appends within the max bytes of dst; nothing when dst already fills them.
void strncat_0(char* dst, const char* src, long max);
// Moves p to its terminator and takes the length off remaining; true when the
// buffer is full (remaining <= 0).
bool str_jump_to_end(char*& p, long& remaining);
bool str_jump_to_end(const char*& p, long& remaining);
bool is_delimiter(char c, const char* list);

void to_lcase_inplace(char* s);
void to_ucase_inplace(char* s);
void to_lcase_inplace(std::string& s);
void to_ucase_inplace(std::string& s);
std::string to_lcase(const std::string& s);
std::string to_ucase(const std::string& s);

// Equal length and equal characters after toupper; no ordering.
bool strcmp_ci(const char* a, const char* b);
// Position of needle (first argument) in haystack, case ignored; -1 if absent.
long search_str_ci(const char* needle, const char* haystack);

// val in at most max characters: decimals while it fits, else a rounded integer.
void print_float(char* dst, double val, long max);
// 'Mmm dd yyyy' as the compiler writes it; month and day count from 0.
void decode_compile_date(int& year, int& month, int& day, const char* date);

std::string gen_string(char c, long n);
// Exactly len characters of pattern repeated; pattern must not be empty.
std::string gen_string(const char* pattern, long len);
std::string gen_string(const std::string& pattern, long len);

// At most max characters, a middle part replaced by "...", cut at separators
// when it can be.
std::string compact_string_for_display(const std::string& s, long max, const char* separators);
// Appends the words of line (double quotes group, delimiters split).
int parse_line(std::vector<std::string>& words, const char* line, const char* delimiters);
// Wildcards ? and *, case ignored, alternatives separated by commas.
bool test_filename(const char* name, const char* pattern);
// Removes listed characters from the end, then from the start.
void trim_string(std::string& s, const char* chars);

}  // namespace basic
