#include "sys/sys_linux/ResourceManager.h"

#include "sys/ResourceHeadTable.h"

#include "sys/VarMac.h"

#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using sys::ResourceManager;

namespace
{

// A bundle in a temporary folder. The manager keeps what it read for the
// life of the process, so every test asks for names of its own.
class ResourceManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_bundle = _dir.path() + "/Test.vst";
		std::filesystem::create_directories(res_path());
		sys::VarMac::use_instance().set_plugin_path(_bundle);
	}

	std::string res_path() const { return _bundle + "/Contents/Resources/"; }

	void put(std::string const& rel_path, std::string const& content) const
	{
		const std::filesystem::path path = res_path() + rel_path;
		std::filesystem::create_directories(path.parent_path());
		std::ofstream(path, std::ios::binary) << content;
	}

	static std::string get(std::string const& type, std::string const& name)
	{
		brn::archi::UByte const* data_ptr = nullptr;
		std::int64_t length = -1;
		ResourceManager::use_instance().get_resource(data_ptr, length, type, name);
		return std::string(reinterpret_cast<char const*>(data_ptr), size_t(length));
	}

	static std::string error_of(std::string const& type, std::string const& name)
	{
		try
		{
			get(type, name);
		}
		catch (std::runtime_error const& e)
		{
			return e.what();
		}
		return "no exception";
	}

	static void use_method(ResourceManager::ResourceMethod method)
	{
		ResourceManager::use_instance().set_resource_method(method);
	}

	// One record of a type block.
	static std::string record(std::string const& name, std::string const& data)
	{
		std::string rec = name + '\0';
		const size_t len = data.size();
		rec += char(len >> 24);
		rec += char(len >> 16);
		rec += char(len >> 8);
		rec += char(len);
		return rec + data;
	}

	plx_test::TempDir _dir;
	std::string _bundle;
};

}  // namespace

TEST_F(ResourceManagerTest, individual_files_are_found_by_type_folder_and_extension)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	put("apic2/knob_a.apic", "knob");
	put("wave/click_a.wav", "wave");
	put("btpb/static_presets_a.btpb", "bank");
	put("Other_a.txt", "plain");
	put("empty_a.btpb", "");

	EXPECT_EQ("knob", get("APIC2", "knob_a"));
	EXPECT_EQ("wave", get("wave", "click_a"));
	EXPECT_EQ("bank", get("BTPB", "static_presets_a"));
	// Without the type folder the file lies directly in Resources.
	EXPECT_EQ("plain", get("TXT", "Other_a"));
	EXPECT_EQ("", get("btpb", "empty_a"));
}

TEST_F(ResourceManagerTest, the_type_folder_comes_before_the_resources_folder)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	put("btpb/both_b.btpb", "in folder");
	put("both_b.btpb", "beside");
	EXPECT_EQ("in folder", get("BTPB", "both_b"));
}

TEST_F(ResourceManagerTest, a_missing_file_names_the_last_path_tried)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	EXPECT_EQ("Can't find file " + res_path() + "none_c.apic", error_of("apic2", "none_c"));

	// A folder in the place of a file is no resource either.
	std::filesystem::create_directories(res_path() + "dir_c.btpb");
	EXPECT_EQ("Can't find file " + res_path() + "dir_c.btpb", error_of("btpb", "dir_c"));

	// Nothing was kept for the failure.
	put("none_c.apic", "late");
	EXPECT_EQ("late", get("apic2", "none_c"));
}

TEST_F(ResourceManagerTest, each_file_is_read_once_and_its_bytes_stay_in_place)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	put("apic2/once_d.apic", "first");
	brn::archi::UByte const* first_ptr = sys::get_resource("apic2", "once_d");
	ASSERT_NE(nullptr, first_ptr);

	put("apic2/once_d.apic", "changed");
	brn::archi::UByte const* data_ptr = nullptr;
	std::int64_t length = 0;
	ResourceManager::use_instance().get_resource(data_ptr, length, "APIC2", "once_d");
	EXPECT_EQ(first_ptr, data_ptr);
	EXPECT_EQ(5, length);

	// Other resources read later do not move it.
	for (int k = 0; k < 20; ++k)
	{
		put("apic2/more_d" + std::to_string(k) + ".apic", std::string(100, 'x'));
		get("apic2", "more_d" + std::to_string(k));
	}
	EXPECT_EQ("first", std::string(reinterpret_cast<char const*>(first_ptr), 5));
}

// The start of a file, for what a header tells, without holding the file.
TEST_F(ResourceManagerTest, a_head_is_read_without_keeping_the_file)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	put("apic2/head_h.apic", "0123456789");
	put("head_beside_h.apic", "abc");
	ResourceManager& mgr = ResourceManager::use_instance();
	std::int64_t const reads = mgr.get_nbr_files_read("apic2");
	struct Case
	{
		char const* name;
		std::int64_t max_len;
		std::string head;
	};
	const Case case_arr [] = {
		{ "head_h", 4, "0123" },
		{ "head_h", 10, "0123456789" },
		{ "head_h", 64, "0123456789" },
		{ "head_h", 0, "" },
		{ "head_beside_h", 36, "abc" },
	};
	for (Case const& c : case_arr)
	{
		ResourceManager::ByteArray head;
		mgr.read_resource_head(head, "APIC2", c.name, c.max_len);
		EXPECT_EQ(c.head, std::string(head.begin(), head.end())) << c.name << " " << c.max_len;
	}
	EXPECT_EQ(reads, mgr.get_nbr_files_read("apic2"));

	// The file read later is the one on the disk then, and once read whole,
	// the head comes from the bytes kept.
	put("apic2/head_h.apic", "changed");
	EXPECT_EQ("changed", get("apic2", "head_h"));
	EXPECT_EQ(reads + 1, mgr.get_nbr_files_read("apic2"));
	put("apic2/head_h.apic", "on disk");
	ResourceManager::ByteArray head;
	mgr.read_resource_head(head, "apic2", "head_h", 3);
	EXPECT_EQ("cha", std::string(head.begin(), head.end()));

	ResourceManager::ByteArray none;
	try
	{
		mgr.read_resource_head(none, "apic2", "none_h", 36);
		ADD_FAILURE() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_EQ("Can't find file " + res_path() + "none_h.apic", std::string(e.what()));
	}
}

// A copy of a file not kept reads the disk each time and keeps nothing; a
// file already kept is copied from the bytes kept.
TEST_F(ResourceManagerTest, a_copy_keeps_no_file)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	put("btpb/copy_c.btpb", "first");
	put("btpb/kept_c.btpb", "kept");
	ResourceManager& mgr = ResourceManager::use_instance();
	std::int64_t const reads = mgr.get_nbr_files_read("btpb");
	ResourceManager::ByteArray data;

	mgr.copy_resource(data, "BTPB", "copy_c");
	EXPECT_EQ("first", std::string(data.begin(), data.end()));
	put("btpb/copy_c.btpb", "second, longer");
	mgr.copy_resource(data, "BTPB", "copy_c");
	EXPECT_EQ("second, longer", std::string(data.begin(), data.end()));
	EXPECT_EQ(reads + 2, mgr.get_nbr_files_read("btpb"));
	// Nothing was kept: the first request whole reads the file as it is now.
	put("btpb/copy_c.btpb", "third");
	EXPECT_EQ("third", get("BTPB", "copy_c"));

	EXPECT_EQ("kept", get("BTPB", "kept_c"));
	put("btpb/kept_c.btpb", "changed on disk");
	std::int64_t const reads_kept = mgr.get_nbr_files_read("btpb");
	mgr.copy_resource(data, "BTPB", "kept_c");
	EXPECT_EQ("kept", std::string(data.begin(), data.end()));
	EXPECT_EQ(reads_kept, mgr.get_nbr_files_read("btpb"));

	try
	{
		mgr.copy_resource(data, "BTPB", "none_c");
		ADD_FAILURE() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_EQ("Can't find file " + res_path() + "none_c.btpb", std::string(e.what()));
	}
}

// Two files compare equal only with every byte the same, whichever piece of
// the file a difference falls in; a file kept already, one missing or a
// folder compares with nothing.
TEST_F(ResourceManagerTest, files_of_the_same_bytes_compare_equal_piece_by_piece)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	ResourceManager& mgr = ResourceManager::use_instance();
	std::string bytes(20000, '\0');
	for (size_t pos = 0; pos < bytes.size(); ++pos)
	{
		bytes[pos] = char(pos * 7 + pos / 251);
	}
	put("btpb/same_x.btpb", bytes);
	put("same_beside.btpb", bytes);
	put("btpb/same_kept.btpb", bytes);
	get("BTPB", "same_kept");
	std::filesystem::create_directories(res_path() + "btpb/same_folder.btpb");
	struct Case
	{
		char const* name;
		long changed_pos;  // negative: the bytes as they are
		bool same;
	};
	Case const case_arr [] = {
		{ "same_beside", -1, true }, { "same_y", -1, true },
		{ "same_y", 0, false }, { "same_y", 8191, false }, { "same_y", 8192, false }, { "same_y", 19999, false },
		{ "same_kept", -1, false }, { "same_none", -1, false }, { "same_folder", -1, false },
	};
	for (Case const& c : case_arr)
	{
		if (std::string(c.name) == "same_y")
		{
			std::string other = bytes;
			if (c.changed_pos >= 0)
			{
				other[size_t(c.changed_pos)] ^= 1;
			}
			put("btpb/same_y.btpb", other);
		}
		EXPECT_EQ(c.same, mgr.has_same_bytes("BTPB", "same_x", c.name)) << c.name << " " << c.changed_pos;
		EXPECT_EQ(c.same, mgr.has_same_bytes("BTPB", c.name, "same_x")) << c.name << " " << c.changed_pos;
	}
	put("btpb/same_y.btpb", bytes.substr(0, 19999));
	EXPECT_FALSE(mgr.has_same_bytes("BTPB", "same_x", "same_y"));
	use_method(ResourceManager::ResourceMethod_BUNDLE_TYPE_FILES);
	EXPECT_FALSE(mgr.has_same_bytes("BTPB", "same_x", "same_beside"));
}

// A type folder with a table of heads answers a head from the table for a
// file that has the size the table names; any other file, a request for more
// than the table holds and a damaged table read the file as without a table.
TEST_F(ResourceManagerTest, a_table_of_heads_stands_for_the_files_of_the_size_it_names)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	for (char const* name : { "same", "grown", "gone", "long" })
	{
		put(std::string("apic2/") + name + "_t.apic", "listed" + std::string(name));
	}
	put("apic2/tiny_t.apic", "ab");
	ASSERT_EQ(0, sys::ResourceHeadTable::write_for_folder(res_path() + "apic2", 6));
	// Same size, other bytes: only the size is looked at.
	put("apic2/same_t.apic", "LISTEDsame");
	put("apic2/tiny_t.apic", "AB");
	put("apic2/grown_t.apic", "LISTEDgrown!");
	std::filesystem::remove(res_path() + "apic2/gone_t.apic");
	put("apic2/unlisted_t.apic", "unlisted");
	struct Case
	{
		char const* name;
		std::int64_t max_len;
		std::string head;
	};
	const Case case_arr [] = {
		{ "same_t", 4, "list" }, { "same_t", 6, "listed" }, { "same_t", 0, "" },
		{ "grown_t", 6, "LISTED" }, { "grown_t", 12, "LISTEDgrown!" },
		{ "long_t", 10, "listedlong" },
		{ "tiny_t", 36, "ab" },
		{ "unlisted_t", 36, "unlisted" },
	};
	ResourceManager& mgr = ResourceManager::use_instance();
	for (Case const& c : case_arr)
	{
		ResourceManager::ByteArray head;
		mgr.read_resource_head(head, "apic2", c.name, c.max_len);
		EXPECT_EQ(c.head, std::string(head.begin(), head.end())) << c.name << " " << c.max_len;
	}
	ResourceManager::ByteArray head;
	try
	{
		mgr.read_resource_head(head, "apic2", "gone_t", 6);
		ADD_FAILURE() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_EQ("Can't find file " + res_path() + "gone_t.apic", std::string(e.what()));
	}

	// Another bundle whose table is damaged: its files answer.
	_bundle = _dir.path() + "/Damaged.vst";
	sys::VarMac::use_instance().set_plugin_path(_bundle);
	put("apic2/dmg_t.apic", "on disk");
	ASSERT_EQ(0, sys::ResourceHeadTable::write_for_folder(res_path() + "apic2", 6));
	put("apic2/dmg_t.apic", "ON DISK");
	std::filesystem::resize_file(res_path() + "apic2/heads", 20);
	mgr.read_resource_head(head, "apic2", "dmg_t", 7);
	EXPECT_EQ("ON DISK", std::string(head.begin(), head.end()));
}

// A folder where a picture should be is no head: the resources folder is
// tried next, and a head of no bytes is refused as well.
TEST_F(ResourceManagerTest, a_folder_gives_no_head)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	std::filesystem::create_directories(res_path() + "apic2/fold_f.apic");
	put("fold_f.apic", "beside");
	std::filesystem::create_directories(res_path() + "apic2/only_f.apic");
	struct Case
	{
		char const* name;
		std::int64_t max_len;
		std::string head;
		bool refused;
	};
	const Case case_arr [] = {
		{ "fold_f", 3, "bes", false }, { "fold_f", 0, "", false }, { "only_f", 8, "", true }, { "only_f", 0, "", true },
	};
	ResourceManager& mgr = ResourceManager::use_instance();
	for (Case const& c : case_arr)
	{
		ResourceManager::ByteArray head;
		bool thrown = false;
		try
		{
			mgr.read_resource_head(head, "apic2", c.name, c.max_len);
		}
		catch (std::runtime_error const&)
		{
			thrown = true;
		}
		EXPECT_EQ(c.refused, thrown) << c.name << " " << c.max_len;
		EXPECT_EQ(c.head, std::string(head.begin(), head.end())) << c.name << " " << c.max_len;
	}
}

TEST_F(ResourceManagerTest, requests_log_their_steps)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	put("apic2/log_e.apic", "x");
	plx_test::LogCapture log;
	get("apic2", "log_e");
	const std::vector<std::string> expected = {
		"ResourceManager::get_resource type = apic2, name = log_e...",
		"ResourceManager::get_resource ResourceMethod_BUNDLE_INDIVIDUAL_FILES...",
		"ResourceManager::get_resource opening file path = " + res_path() + "apic2/log_e.apic...",
		"ResourceManager::get_resource ResourceMethod_BUNDLE_INDIVIDUAL_FILES OK.",
		"ResourceManager::get_resource OK.",
	};
	EXPECT_EQ(expected, log.messages());
	for (auto const& l : log.lines())
	{
		EXPECT_EQ(4, l.level);
	}
}

TEST_F(ResourceManagerTest, methods_without_files_of_their_own)
{
	use_method(ResourceManager::ResourceMethod_NONE);
	EXPECT_EQ("Unexpected resource method", error_of("btpb", "x"));
	use_method(ResourceManager::ResourceMethod(9));
	EXPECT_EQ("Unexpected resource method", error_of("btpb", "x"));

	use_method(ResourceManager::ResourceMethod_RSRC);
	EXPECT_EQ("Can't find rsrc 'RSRC' name = btpb", error_of("btpb", "x"));
	const std::string long_type(256, 't');
	EXPECT_EQ("rsrc type name > 255. Type = " + long_type, error_of(long_type, "x"));
}

TEST_F(ResourceManagerTest, type_blocks_are_split_into_named_records)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_TYPE_FILES);
	put("blkf", record("a", "one") + record("b", "two") + record("a", "three") + record("", ""));
	EXPECT_EQ("three", get("BLKF", "a"));
	EXPECT_EQ("two", get("BLKF", "b"));
	EXPECT_EQ("", get("BLKF", ""));
	EXPECT_EQ("Resource not found. Type = BLKF Name = c", error_of("BLKF", "c"));

	// The block stays cached after a miss: the file is not read again.
	std::filesystem::remove(res_path() + "blkf");
	EXPECT_EQ("two", get("BLKF", "b"));

	put("blkg", "");
	EXPECT_EQ("Resource not found. Type = blkg Name = a", error_of("blkg", "a"));
	EXPECT_EQ("Can't find file " + res_path() + "blkh", error_of("BLKH", "a"));
}

TEST_F(ResourceManagerTest, a_broken_block_is_refused_and_nothing_is_cached)
{
	use_method(ResourceManager::ResourceMethod_BUNDLE_TYPE_FILES);
	const std::string good = record("a", "data");
	struct Case { char const* type; std::string block; char const* msg; };
	const Case cases[] = {
		{ "brka", good + "name", "Unexpected EOR while reading rsrc name. Type = brka" },
		{ "brkb", good + std::string("b\0\0\0", 4), "Unexpected EOR while reading rsrc size. Type = brkb" },
		{ "brkc", good.substr(0, good.size() - 1), "Unexpected EOR while reading rsrc data. Type = brkc" },
	};
	for (auto const& c : cases)
	{
		put(c.type, c.block);
		EXPECT_EQ(c.msg, error_of(c.type, "a"));
		put(c.type, good);
		EXPECT_EQ("data", get(c.type, "a")) << c.type;
	}
}

TEST_F(ResourceManagerTest, picture_byte_order_conversion)
{
	// Header words: marker, header size, type, depth, width, height, nbr
	// palette colours, pixel data offset, palette offset; then 2x1 pixels.
	auto be = [](std::uint32_t v) {
		return std::vector<brn::archi::UByte> { brn::archi::UByte(v >> 24), brn::archi::UByte(v >> 16), brn::archi::UByte(v >> 8), brn::archi::UByte(v) };
	};
	ResourceManager::ByteArray pic;
	for (std::uint32_t w : { 7u, 36u, 1u, 24u, 2u, 1u, 0u, 36u, 0u, 0x11223344u, 0x55667788u })
	{
		auto const bytes = be(w);
		pic.insert(pic.end(), bytes.begin(), bytes.end());
	}
	ResourceManager::apic_little_to_big_endian(pic);
	auto word = [&pic](size_t k) {
		std::uint32_t v = 0;
		std::memcpy(&v, &pic [k * 4], 4);
		return v;
	};
	EXPECT_EQ(0u, word(0));
	EXPECT_EQ(24u, word(3));
	EXPECT_EQ(2u, word(4));
	EXPECT_EQ(0x11223344u, word(9));
	EXPECT_EQ(0x55667788u, word(10));

	// Pixels announced beyond the data are left alone.
	ResourceManager::ByteArray cut(pic.begin(), pic.end() - 4);
	std::memcpy(&cut [0], "\0\0\0\0", 4);
	for (size_t k = 1; k < 9; ++k)
	{
		std::reverse(cut.begin() + long(k * 4), cut.begin() + long(k * 4 + 4));
	}
	const ResourceManager::ByteArray before = cut;
	ResourceManager::apic_little_to_big_endian(cut);
	EXPECT_TRUE(std::equal(before.begin() + 36, before.end(), cut.begin() + 36));

	ResourceManager::ByteArray tiny(10, 1);
	ResourceManager::apic_little_to_big_endian(tiny);
	EXPECT_EQ(ResourceManager::ByteArray(10, 1), tiny);
}
