// Checks the generated tables against the Unicode Character Database files they
// were made from, read here independently of the generator.

#include "brn/txt/unicode/BidiClass.h"
#include "brn/txt/unicode/Categ.h"
#include "brn/txt/unicode/CharData.h"
#include "brn/txt/unicode/GraphemeBreakProp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace brn::txt::unicode;

namespace
{

// The build has to define PLX_UNICODE_DIR as the directory with the database files, including its
// auxiliary subdirectory.
std::string const ucd_dir = PLX_UNICODE_DIR;

// Strips carriage returns too, so files with either kind of line ending give the same fields.
std::string trim(std::string const& s)
{
	const auto b = s.find_first_not_of(" \t\r");
	if (b == std::string::npos)
	{
		return std::string();
	}
	const auto e = s.find_last_not_of(" \t\r");
	return s.substr(b, e - b + 1);
}

// Data lines of a UCD file, comments removed, fields split at ';' and trimmed.
std::vector<std::vector<std::string>> read_fields(std::string const& name)
{
	std::ifstream f(ucd_dir + "/" + name);
	// A file that cannot be opened is reported here and then gives an empty list. An ASSERT macro
	// would not compile in a function that returns a value.
	EXPECT_TRUE(f.good()) << name;
	std::vector<std::vector<std::string>> lines;
	std::string line;
	while (std::getline(f, line))
	{
		// Without a '#' find returns npos, and substr then keeps the whole line.
		line = trim(line.substr(0, line.find('#')));
		if (line.empty())
		{
			continue;
		}
		std::vector<std::string> fields;
		std::string::size_type start = 0;
		for ( ; ; )
		{
			const auto end = line.find(';', start);
			// Empty fields are kept, so field numbers stay fixed: "a;;b" gives "a", "" and "b".
			// For the last field end is npos, and the huge length makes substr take the rest of
			// the line.
			fields.push_back(trim(line.substr(start, end - start)));
			if (end == std::string::npos)
			{
				break;
			}
			start = end + 1;
		}
		lines.push_back(fields);
	}
	return lines;
}

// Code point ranges with a value; lookups by binary search.
class RangeTable
{
public:
	// Both ends are included. Ranges must not overlap, and sort has to run after the last add and
	// before the first find.
	void add(long lo, long hi, std::string const& val)
	{
		_ranges.push_back({ lo, hi, val });
	}
	void load(std::string const& name)
	{
		for (auto const& fields : read_fields(name))
		{
			// "0041..005A" gives 0x41 and 0x5A; a single "00AA" gives the same number for both
			// ends.
			const auto dots = fields [0].find("..");
			const long lo = std::stol(fields [0].substr(0, dots), nullptr, 16);
			const long hi = (dots == std::string::npos)
				? lo : std::stol(fields [0].substr(dots + 2), nullptr, 16);
			add(lo, hi, fields [1]);
		}
		sort();
	}
	void sort()
	{
		std::sort(_ranges.begin(), _ranges.end(), [] (Range const& a, Range const& b) {
			return a.lo < b.lo;
		});
	}
	// Looks for the first range that starts after c; the one before it is the sole candidate. With
	// 41..5A and 61..7A, 0x5B steps back to 41..5A, lies past its end and gives null. The returned
	// pointer refers into the table and holds until ranges are added or sorted.
	std::string const* find(long c) const
	{
		auto it = std::upper_bound(_ranges.begin(), _ranges.end(), c, [] (long v, Range const& r) {
			return v < r.lo;
		});
		// The table is empty or c lies before the first range; stepping back from begin would be
		// undefined.
		if (it == _ranges.begin())
		{
			return nullptr;
		}
		--it;
		return (c <= it->hi) ? &it->val : nullptr;
	}
private:
	struct Range
	{
		long lo;
		long hi;
		std::string val;
	};
	std::vector<Range> _ranges;
};

// Turns "5.1" into 501 and "10.0" into 1000, so versions compare as numbers; as text "10.0" would
// sort before "5.1".
int version_code(std::string const& v)
{
	const auto dot = v.find('.');
	return std::stoi(v.substr(0, dot)) * 100 + std::stoi(v.substr(dot + 1));
}

int index_of(std::string const& name, std::vector<std::string> const& names)
{
	// The position in the list stands for the enum value. A name not in the list gives -1, so it
	// does not pass for entry 0.
	const auto it = std::find(names.begin(), names.end(), name);
	return (it == names.end()) ? -1 : int (it - names.begin());
}

// Values of newer versions, as Unicode 5.1 had them.
std::string older(std::string const& v, std::map<std::string, std::string> const& m)
{
	// Names without an entry are returned unchanged, so the maps list only the values that differ.
	const auto it = m.find(v);
	return (it == m.end()) ? v : it->second;
}

// Reads the database again for each test. _age decides which code points exist in Unicode 5.1,
// _data_index maps a code point to a row number, and _data holds the rows of UnicodeData.txt.
class CharDataTables : public ::testing::Test
{
protected:
	void SetUp() override
	{
		for (auto const& fields : read_fields("DerivedAge.txt"))
		{
			// Ranges from versions after 5.1 are left out, so their code points count as
			// unassigned although the newer files describe them.
			if (version_code(fields [1]) <= 501)
			{
				const auto dots = fields [0].find("..");
				const long lo = std::stol(fields [0].substr(0, dots), nullptr, 16);
				const long hi = (dots == std::string::npos)
					? lo : std::stol(fields [0].substr(dots + 2), nullptr, 16);
				_age.add(lo, hi, fields [1]);
			}
		}
		_age.sort();

		long first = -1;
		for (auto const& fields : read_fields("UnicodeData.txt"))
		{
			const long c = std::stol(fields [0], nullptr, 16);
			const std::string& name = fields [1];
			// Large blocks are given as two rows, First and Last. The First row only supplies the
			// start; the Last row is stored and stands for the whole block.
			if (name.find(", First>") != std::string::npos)
			{
				first = c;
				continue;
			}
			// The row number is the size before push_back below, which is where this row will
			// land. Swapping the two steps would shift every lookup by one.
			_data_index.add(
				(name.find(", Last>") != std::string::npos) ? first : c, c,
				std::to_string(_data.size())
			);
			_data.push_back(fields);
		}
		_data_index.sort();

		_line.load("LineBreak.txt");
		_word.load("auxiliary/WordBreakProperty.txt");
		_grapheme.load("auxiliary/GraphemeBreakProperty.txt");
	}

	// Gives the row of c, or null if 5.1 had not assigned it. The row number was stored as text
	// because RangeTable holds strings.
	std::vector<std::string> const* data_of(long c) const
	{
		if (_age.find(c) == nullptr)
		{
			return nullptr;
		}
		std::string const* i = _data_index.find(c);
		// Noncharacters have an age but no row in UnicodeData.txt, so they end as null here and
		// count as unassigned.
		return (i == nullptr) ? nullptr : &_data [std::stoul(*i)];
	}

	// An empty field means the character maps to itself. So does a target that 5.1 did not have
	// yet, since the tables must not lead to an unassigned character.
	long expected_case(std::string const& field, long c) const
	{
		if (field.empty())
		{
			return c;
		}
		const long m = std::stol(field, nullptr, 16);
		return (data_of(m) != nullptr) ? m : c;
	}

	RangeTable _age;
	RangeTable _data_index;
	std::vector<std::vector<std::string>> _data;
	RangeTable _line;
	RangeTable _word;
	RangeTable _grapheme;
};

// The position is the category's number: groups start at multiples of 16 and blanks fill the
// unused values, so "Zs" is 80 and "Cn" is 100.
const std::vector<std::string> categ_names =
{
	"Lu", "Ll", "Lt", "Lm", "Lo", "", "", "", "", "", "", "", "", "", "", "",
	"Mn", "Mc", "Me", "", "", "", "", "", "", "", "", "", "", "", "", "",
	"Nd", "Nl", "No", "", "", "", "", "", "", "", "", "", "", "", "", "",
	"Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "", "", "", "", "", "", "", "", "",
	"Sm", "Sc", "Sk", "So", "", "", "", "", "", "", "", "", "", "", "", "",
	"Zs", "Zl", "Zp", "", "", "", "", "", "", "", "", "", "", "", "", "",
	"Cc", "Cf", "Cs", "Co", "Cn"
};
// The blank at 28 is a value without a class; removing it would shift BK from 29 and all classes
// after it.
const std::vector<std::string> line_names =
{
	"OP", "CL", "QU", "GL", "NS", "EX", "SY", "IS", "PR", "PO", "NU", "AL", "ID", "IN",
	"HY", "BA", "BB", "B2", "ZW", "CM", "WJ", "H2", "H3", "JL", "JV", "JT", "SA", "SP",
	"", "BK", "CR", "LF", "NL", "CB", "SG", "AI", "XX"
};
// Order must follow the enum here and in the two lists below, since index_of turns positions into
// property values.
const std::vector<std::string> word_names =
{
	"Other", "CR", "LF", "Newline", "Extend", "Format", "Katakana", "ALetter",
	"MidLetter", "MidNum", "MidNumLet", "Numeric", "ExtendNumLet"
};
const std::vector<std::string> grapheme_names =
{
	"Other", "CR", "LF", "Control", "Extend", "Prepend", "SpacingMark", "L", "V", "T",
	"LV", "LVT"
};
const std::vector<std::string> bidi_names =
{
	"L", "LRE", "LRO", "R", "AL", "RLE", "RLO", "PDF", "EN", "ES", "ET", "AN", "CS",
	"NSM", "BN", "B", "S", "WS", "ON"
};

}  // namespace

TEST_F(CharDataTables, every_lookup_stays_in_bounds_and_reads_a_valid_record)
{
	ASSERT_GT(CharData::_nbr_pages, 0);
	ASSERT_GT(CharData::_nbr_infos, 1);
	// Record 0 describes unassigned characters. Its zero case mapping means that there is none.
	CharDataInfo const& none = CharData::_info_unique_list [0];
	EXPECT_EQ(Categ_OTHER_NOT_ASSIGNED, none._categ);
	EXPECT_EQ(LineBreakProp_XX, none._break_line);
	EXPECT_EQ(BidiClass_ON, none._bidi_class);
	EXPECT_EQ(0, none._upper);

	long nbr_bad = 0;
	// Stops after about ten bad entries, so a broken table does not flood the log.
	for (long c = 0; c <= CharData::_max_char && nbr_bad < 10; ++c)
	{
		const uint16_t page = CharData::_index_page_list [c >> 8];
		long info_index;
		// Repeats the two-step lookup by hand. With the top bit set, the low 15 bits are one
		// record number for all 256 code points of the page. Otherwise the entry is a page number:
		// page 3 and low byte 0x41 read position 3 * 256 + 65 = 833.
		if ((page & 0x8000) != 0)
		{
			info_index = page & 0x7FFF;
		}
		else
		{
			// Must come before the read below, which would otherwise run past the end of the list.
			if (long (page) >= CharData::_nbr_pages)
			{
				ADD_FAILURE() << std::hex << c << ": page " << page;
				++ nbr_bad;
				continue;
			}
			info_index = CharData::_index_info_list [page * 256L + (c & 0xFF)];
		}
		if (info_index < 0 || info_index >= CharData::_nbr_infos)
		{
			ADD_FAILURE() << std::hex << c << ": record " << info_index;
			++ nbr_bad;
			continue;
		}
		CharDataInfo const& info = CharData::use_info(c);
		// Compares addresses: the library's own lookup has to reach the very record found by hand.
		EXPECT_EQ(&CharData::_info_unique_list [info_index], &info);
		// The size check stands before the use of the category as an index. 28 is the blank in
		// line_names.
		const bool ok =
			   info._categ < categ_names.size() && ! categ_names [info._categ].empty()
			&& info._break_line < LineBreakProp_NBR_ELT && info._break_line != 28
			&& info._break_word < WordBreakProp_NBR_ELT
			&& info._break_grapheme < GraphemeBreakProp_NBR_ELT
			&& info._bidi_class < BidiClass_NBR_ELT
			&& info._digit <= 9;
		// Zero means no mapping; any other target has to be an assigned character itself.
		for (int32_t m : { info._upper, info._lower, info._title })
		{
			if (m != 0 && CharData::get_categ(m) == Categ_OTHER_NOT_ASSIGNED)
			{
				ADD_FAILURE() << std::hex << c << " maps to unassigned " << m;
				++ nbr_bad;
			}
		}
		if (! ok)
		{
			ADD_FAILURE() << std::hex << c << ": field out of range";
			++ nbr_bad;
		}
	}
	EXPECT_EQ(0, nbr_bad);
}

TEST_F(CharDataTables, assigned_characters_match_the_database)
{
	// The files are newer than the tables, so classes split off later are folded back: a closing
	// parenthesis is CP in the file but was CL in 5.1.
	const std::map<std::string, std::string> line_older =
	{
		{ "CP", "CL" }, { "HL", "AL" }, { "CJ", "NS" }, { "ZWJ", "CM" }, { "EB", "AL" },
		{ "EM", "AL" }, { "RI", "AL" }
	};
	const std::map<std::string, std::string> word_older =
	{
		{ "Hebrew_Letter", "ALetter" }, { "Single_Quote", "MidNumLet" },
		{ "Double_Quote", "Other" }, { "ZWJ", "Extend" }, { "WSegSpace", "Other" },
		{ "Regional_Indicator", "Other" }
	};
	const std::map<std::string, std::string> grapheme_older =
	{
		{ "ZWJ", "Extend" }, { "Regional_Indicator", "Other" }
	};

	long nbr_assigned = 0;
	long nbr_bad = 0;
	for (long c = 0; c <= CharData::_max_char && nbr_bad < 20; ++c)
	{
		std::vector<std::string> const* f = data_of(c);
		if (f == nullptr)
		{
			// For unassigned code points the category alone is compared, and the property files
			// are not consulted.
			if (CharData::get_categ(c) != Categ_OTHER_NOT_ASSIGNED)
			{
				ADD_FAILURE() << std::hex << c << " should be unassigned";
				++ nbr_bad;
			}
			continue;
		}
		++ nbr_assigned;

		std::string const* line = _line.find(c);
		std::string const* word = _word.find(c);
		std::string const* grapheme = _grapheme.find(c);
		const long upper = expected_case((*f) [12], c);
		// An empty title field stands for the uppercase mapping, not for the character itself.
		const long title = (*f) [14].empty() ? upper : expected_case((*f) [14], c);
		// A code point listed in no range takes the default, XX for line breaks and Other for
		// words and graphemes. The digit value is read for category Nd alone; other characters
		// must store 0.
		const bool ok =
			   CharData::get_categ(c) == index_of((*f) [2], categ_names)
			&& CharData::get_bidi_class(c) == index_of((*f) [4], bidi_names)
			&& CharData::to_upper(c) == upper
			&& CharData::to_lower(c) == expected_case((*f) [13], c)
			&& CharData::to_title(c) == title
			&& CharData::get_line_break_prop(c) ==
				index_of(older((line != nullptr) ? *line : "XX", line_older), line_names)
			&& CharData::get_word_break_prop(c) ==
				index_of(older((word != nullptr) ? *word : "Other", word_older), word_names)
			&& CharData::get_grapheme_break_prop(c) ==
				index_of(older((grapheme != nullptr) ? *grapheme : "Other", grapheme_older), grapheme_names)
			&& CharData::use_info(c)._digit == (((*f) [2] == "Nd") ? std::stoi((*f) [6]) : 0);
		if (! ok)
		{
			ADD_FAILURE() << "U+" << std::hex << c << " differs from the database";
			++ nbr_bad;
		}
	}
	EXPECT_EQ(0, nbr_bad);
	// Unicode 5.1 assigns 100,713 code points besides its 2,048 surrogates,
	// 137,468 private-use code points and 66 noncharacters.
	EXPECT_EQ(100713L + 2048 + 137468, nbr_assigned);
}
