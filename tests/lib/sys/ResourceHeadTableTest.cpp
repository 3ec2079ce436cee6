/*
 * Checks the table that keeps the size and first bytes of each file in a folder, so that both can
 * be known without opening the file. The fixture writes files into a temporary folder,
 * write_for_folder() builds the table there, image() loads its raw bytes, and read() turns them
 * into entries that find() looks up by name. A damaged image must be refused as a whole.
 */
#include "sys/ResourceHeadTable.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using sys::ResourceHeadTable;

namespace
{

class ResourceHeadTableTest : public ::testing::Test
{
protected:
	// The temporary stream closes at the end of the statement, so the content is complete before
	// the folder is listed.
	void put(std::string const& name, std::string const& content) const
	{
		std::ofstream(_dir.file(name), std::ios::binary) << content;
	}

	std::vector<uint8_t> image() const
	{
		std::ifstream in(_dir.file(ResourceHeadTable::FILE_NAME), std::ios::binary);
		return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	// Gives an entry as "size:head", for example "10:0123". The head carries no terminator, so its
	// length is passed along.
	static std::string head_of(ResourceHeadTable const& table, std::string const& name)
	{
		ResourceHeadTable::Entry const* const e = table.find(name);
		return (e == nullptr) ? "(none)" : std::to_string(e->file_size) + ":"
			+ std::string(reinterpret_cast<char const*>(e->head_ptr), size_t(e->head_len));
	}

	plx_test::TempDir _dir;
};

TEST_F(ResourceHeadTableTest, the_table_of_a_folder_holds_each_file_s_size_and_first_bytes)
{
	put("long.apic", "0123456789");
	put("short.apic", "ab");
	put("empty.apic", "");
	put(".hidden", "h");
	std::filesystem::create_directory(_dir.file("sub"));
	// With a limit of 4, ten bytes keep "0123", two bytes keep both, and an empty file still gets
	// an entry with an empty head.
	ASSERT_EQ(0, ResourceHeadTable::write_for_folder(_dir.path(), 4));
	// Written again, the table does not list itself.
	ASSERT_EQ(0, ResourceHeadTable::write_for_folder(_dir.path(), 4));
	EXPECT_FALSE(std::filesystem::exists(_dir.file(".heads.tmp")));

	ResourceHeadTable table;
	ASSERT_TRUE(table.read(image()));
	EXPECT_EQ("10:0123", head_of(table, "long.apic"));
	EXPECT_EQ("2:ab", head_of(table, "short.apic"));
	EXPECT_EQ("0:", head_of(table, "empty.apic"));
	// Hidden files and folders are left out, and a lookup needs the full name: "long" does not
	// find "long.apic".
	for (char const* absent : { ".hidden", "sub", "heads", "long", "" })
	{
		EXPECT_EQ("(none)", head_of(table, absent)) << absent;
	}
}

TEST_F(ResourceHeadTableTest, a_damaged_table_is_refused_whole)
{
	put("a.apic", "0123456789");
	put("b.apic", "xyz");
	ASSERT_EQ(0, ResourceHeadTable::write_for_folder(_dir.path(), 4));
	std::vector<uint8_t> const good = image();
	// Entry a: offset 8, name length 2 bytes, "a.apic", size 8 bytes, head
	// length 2 bytes, 4 head bytes.
	constexpr size_t A_NAME_LEN = 8;
	constexpr size_t A_SIZE = 8 + 2 + 6;
	constexpr size_t A_HEAD_LEN = A_SIZE + 8;
	// a's head length is at 24. Its 2 bytes, the 4 head bytes and the 2 bytes of b's name length
	// put b's first letter at 32.
	constexpr size_t B_NAME = A_HEAD_LEN + 2 + 4 + 2;
	struct Case
	{
		char const* what;
		size_t pos;
		std::vector<uint8_t> bytes;  // written at pos; empty: the image cut at pos
	};
	// Numbers are stored low byte first, so one patched byte is enough to change a small value:
	// a's size goes from 10 to 3, below its head of 4. Patching b's first letter makes a second
	// "a.apic".
	Case const case_arr [] = {
		{ "no bytes", 0, {} },
		{ "another magic", 0, { 'R', 'H', 'D', '2' } },
		{ "cut in the count", 6, {} },
		{ "cut in a name", A_NAME_LEN + 4, {} },
		{ "cut in a head", A_HEAD_LEN + 4, {} },
		{ "more entries than the image holds", 4, { 3 } },
		{ "bytes after the last entry", good.size(), { 0 } },
		{ "a head longer than its file", A_SIZE, { 3 } },
		{ "an empty name", A_NAME_LEN, { 0 } },
		{ "a name with a folder", A_NAME_LEN + 3, { '/' } },
		{ "a name twice", B_NAME, { 'a' } },
	};
	for (Case const& c : case_arr)
	{
		std::vector<uint8_t> bad(good.begin(), good.begin() + long(std::min(c.pos, good.size())));
		if (! c.bytes.empty())
		{
			bad = good;
			// Grows the image only for the case that appends a byte after the last entry.
			bad.resize(std::max(bad.size(), c.pos + c.bytes.size()));
			std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + long(c.pos));
		}
		ResourceHeadTable table;
		EXPECT_FALSE(table.read(std::move(bad))) << c.what;
		// Entries read before the damage was met must not remain.
		EXPECT_TRUE(table.empty()) << c.what;
	}
	ResourceHeadTable table;
	// The undamaged image still reads, so the refusals above come from the damage alone.
	ASSERT_TRUE(table.read(std::vector<uint8_t>(good)));
	EXPECT_EQ("3:xyz", head_of(table, "b.apic"));
}

TEST_F(ResourceHeadTableTest, a_folder_that_cannot_be_listed_gets_no_table)
{
	EXPECT_EQ(-1, ResourceHeadTable::write_for_folder(_dir.file("none"), 4));
	// The failed call must not create the folder either.
	EXPECT_FALSE(std::filesystem::exists(_dir.file("none")));
}

}  // namespace
