/*
 * Checks the key store on real files: what set_key writes, what get_key reads back, and what
 * happens with damaged files, bad paths and failing writes. The fixture points XDG_CONFIG_HOME at
 * a temporary folder, so the process-wide manager works there, and helpers build or read the raw
 * key file behind its back. A key file is a 32-bit count followed by entries, in which key and
 * value each follow their own 32-bit length. Expected files are composed from u32() and entry()
 * and compared byte for byte, while LogCapture checks the messages and their levels.
 */
#include "sys/sys_linux/RegistryKeyManager.h"

#include "sys/PersistentKeyList.h"

#include "support/LogCapture.h"
#include "support/FileSizeLimit.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

using sys::RegistryKeyManager;

namespace
{

// Gives the four bytes in the byte order of the host; on a little-endian machine u32(1) is 01 00
// 00 00.
std::string u32(std::uint32_t v)
{
	return std::string(reinterpret_cast<char const*>(&v), 4);
}

// For example, entry("a", "1") is 4 + 1 + 4 + 1 = 10 bytes. The key is taken as given, so tests
// must pass it in lower case to match what set_key stores.
std::string entry(std::string const& key, std::string const& value)
{
	return u32(std::uint32_t(key.size())) + key + u32(std::uint32_t(value.size())) + value;
}

// The Preferences folder of each test is a fresh temporary folder.
class RegistryKeyManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char const* old = std::getenv("XDG_CONFIG_HOME");
		// Copied at once, because the setenv() in set_prefs() may invalidate the pointer from
		// getenv().
		_old_config = (old != nullptr) ? old : "";
		// The folder is only named here, not created, so a test also exercises its creation by the
		// manager unless it makes the folder itself.
		_prefs = _dir.path() + "/config";
		set_prefs(_prefs);
	}

	void TearDown() override
	{
		// A variable that was unset comes back as an empty one, which the XDG base directory rules
		// treat alike. The temporary folder still exists at this point, as members are destroyed
		// after TearDown().
		set_prefs(_old_config);
	}

	static void set_prefs(std::string const& path)
	{
		::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
	}

	std::string key_file(std::string const& node) const
	{
		// The empty node has its key file directly in the preferences folder, without a second
		// slash.
		return _prefs + "/" + node + (node.empty() ? "" : "/") + "#keys_intel_64";
	}

	static std::string read_all(std::string const& path)
	{
		// A file that can't be opened reads as an empty string, so a test that must tell a missing
		// file from an empty one has to check for existence too.
		std::ifstream file(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}

	void write_key_file(std::string const& node, std::string const& content) const
	{
		std::filesystem::create_directories(std::filesystem::path(key_file(node)).parent_path());
		// Replaces any earlier content. The temporary stream is closed at the end of this
		// statement, so the bytes are on file before the next call.
		std::ofstream(key_file(node), std::ios::binary) << content;
	}

	static int get(std::string const& node, std::string const& key, std::string& value)
	{
		return RegistryKeyManager::use_instance().get_key(node, key, value);
	}

	static int set(std::string const& node, std::string const& key, std::string const& value)
	{
		return RegistryKeyManager::use_instance().set_key(node, key, value);
	}

	plx_test::TempDir _dir;
	std::string _prefs;
	std::string _old_config;
};

}  // namespace

TEST_F(RegistryKeyManagerTest, one_key_file_is_byte_exact_and_reads_back_in_any_case)
{
	{
		plx_test::LogCapture log;
		ASSERT_EQ(0, set("Brantel/Plexivo", "MouseCompatibility", "1"));
		auto const msgs = log.messages();
		// Guards the indexing below, which would be undefined on a list that is too short.
		ASSERT_LE(3u, msgs.size());
		EXPECT_EQ("RegistryKeyManager::set_key Brantel/Plexivo : MouseCompatibility = 1 enter.", msgs.front());
		EXPECT_EQ("RegistryKeyManager::write_node_key_map end.", msgs [msgs.size() - 2]);
		EXPECT_EQ("RegistryKeyManager::set_key OK.", msgs.back());
	}
	// The node keeps its case in the folder names, while the key is stored in lower case. That
	// makes the three spellings below find the same entry.
	EXPECT_EQ(u32(1) + entry("mousecompatibility", "1"), read_all(key_file("Brantel/Plexivo")));

	for (char const* key : { "MouseCompatibility", "mousecompatibility", "MOUSECOMPATIBILITY" })
	{
		std::string value;
		EXPECT_EQ(0, get("Brantel/Plexivo", key, value)) << key;
		EXPECT_EQ("1", value);
	}
}

TEST_F(RegistryKeyManagerTest, keys_are_written_in_byte_order_and_replaced_in_place)
{
	ASSERT_EQ(0, set("n", "b", "2"));
	ASSERT_EQ(0, set("n", "ab", "x"));
	ASSERT_EQ(0, set("n", "a", ""));
	ASSERT_EQ(0, set("n", "ab", "3"));
	// The order is that of the keys, not of the calls: "a" comes before "ab" as its prefix. The
	// second set of "ab" replaced the value without adding an entry, so the count is 3 after four
	// calls.
	EXPECT_EQ(u32(3) + entry("a", "") + entry("ab", "3") + entry("b", "2"), read_all(key_file("n")));

	// Starts non-empty to show that a stored empty value overwrites the caller's string, unlike a
	// key not found.
	std::string value = "old";
	EXPECT_EQ(0, get("n", "A", value));
	EXPECT_EQ("", value);
}

// A key never stored is what every first start meets: a notice, no warning,
// and nothing at a higher level on the way.
TEST_F(RegistryKeyManagerTest, a_missing_key_leaves_the_value_and_says_so)
{
	plx_test::LogCapture log;
	std::string value = "keep";
	EXPECT_EQ(-1, get("Brantel/Plexivo", "Nothing", value));
	EXPECT_EQ("keep", value);
	// The third field is the caller's value, which the failed lookup left unchanged.
	EXPECT_EQ("RegistryKeyManager::get_key key name not found [Brantel/Plexivo | Nothing | keep].", log.lines().back().msg);
	for (auto const& l : log.lines())
	{
		EXPECT_EQ(4, l.level) << l.msg;
	}
	// The first read of a node leaves its folders and an empty key file.
	EXPECT_TRUE(std::filesystem::is_regular_file(key_file("Brantel/Plexivo")));
	// Needs the check above it, as read_all() would return the same for a missing file.
	EXPECT_EQ("", read_all(key_file("Brantel/Plexivo")));
	// The next read of that empty file is no failure either.
	log.clear();
	EXPECT_EQ(-1, get("Brantel/Plexivo", "Nothing", value));
	for (auto const& l : log.lines())
	{
		EXPECT_EQ(4, l.level) << l.msg;
	}
}

TEST_F(RegistryKeyManagerTest, node_paths_with_a_trailing_delimiter_or_empty)
{
	ASSERT_EQ(0, set("Brantel/Plexivo/Autoload/", "k", "v"));
	std::string value;
	EXPECT_EQ(0, get("Brantel/Plexivo/Autoload", "k", value));
	EXPECT_EQ("v", value);

	ASSERT_EQ(0, set("", "top", "t"));
	EXPECT_EQ(u32(1) + entry("top", "t"), read_all(key_file("")));
}

TEST_F(RegistryKeyManagerTest, invalid_node_paths_throw_on_get_and_on_set)
{
	// A dot is refused only as a whole component, "." or ".."; inside a name, as in "c.d" below,
	// it is accepted.
	const std::string bad_paths[] = { "Brantel:Plexivo", "Br\xC3\xA9ntel", "a*b", "../outside", "a/./b", "a/.." };
	for (auto const& path : bad_paths)
	{
		std::string value;
		try
		{
			get(path, "k", value);
			ADD_FAILURE() << "get: no exception for " << path;
		}
		catch (std::runtime_error const& e)
		{
			EXPECT_STREQ("sys::RegistryKeyManager::get_key () : rel_path is invalid.", e.what());
		}
		try
		{
			set(path, "k", "v");
			ADD_FAILURE() << "set: no exception for " << path;
		}
		catch (std::runtime_error const& e)
		{
			EXPECT_STREQ("sys::RegistryKeyManager::set_key () : rel_path is invalid.", e.what());
		}
	}
	// The preferences folder is "config" in the temporary folder, so "../outside" would have ended
	// up here.
	EXPECT_FALSE(std::filesystem::exists(_dir.path() + "/outside"));
	EXPECT_TRUE(RegistryKeyManager::check_rel_path_name("Brantel/Plexivo 2/a-b_c.d/"));
	EXPECT_TRUE(RegistryKeyManager::check_rel_path_name(""));
}

TEST_F(RegistryKeyManagerTest, oversize_strings_are_refused_and_the_limit_is_accepted)
{
	ASSERT_EQ(0, set("n", "k", "v"));
	const std::string before = read_all(key_file("n"));
	EXPECT_EQ(-1, set("n", "k", std::string(100001, 'x')));
	EXPECT_EQ(-1, set("n", std::string(100001, 'k'), "v"));
	// Neither refused call may touch the file, not even to rewrite the old value.
	EXPECT_EQ(before, read_all(key_file("n")));

	const std::string longest(100000, 'y');
	ASSERT_EQ(0, set("n", "k", longest));
	std::string value;
	EXPECT_EQ(0, get("n", "k", value));
	EXPECT_EQ(longest, value);
}

// Damage of any kind loses nothing: the keys before it are read and written
// back as a sound file, the damaged file is kept beside it under its own
// name, and one warning names both.
TEST_F(RegistryKeyManagerTest, key_files_as_found_on_disk)
{
	struct Case
	{
		char const* what;
		std::string content;
		RegistryKeyManager::KeyMap expected;
		bool damaged_flag;
	};
	const std::string at_limit(100000, 'z');
	const std::string two = u32(2) + entry("sample_path", "/home/ann/Samples") + entry("scope_display", "1");
	std::string flipped = two;
	// The offset is the count (4), the first key with its length (4 + 11) and its value with its
	// length (4 + 17), so the second key's length starts at 40. On a little-endian host it changes
	// from 13 to 13 + 65536 = 65549. That is still under the limit of 100000, so only the end of
	// the file gives the damage away.
	flipped [4 + 4 + 11 + 4 + 17 + 2] = '\x01';  // the second key's length, third byte
	// The count decides where reading ends, so bytes after the last announced entry are no damage.
	// In "count cut short" the explicit size 2 is needed, as the string would otherwise stop at
	// its NUL.
	const Case cases[] = {
		{ "no entries", u32(0), {}, false },
		{ "bytes after the last entry", u32(1) + entry("a", "1") + "tail", { { "a", "1" } }, false },
		{ "the later of two equal keys", u32(2) + entry("a", "1") + entry("a", "2"), { { "a", "2" } }, false },
		{ "value at the limit", u32(1) + entry("a", at_limit), { { "a", at_limit } }, false },
		{ "count cut short", std::string("\1\0", 2), {}, true },
		{ "one byte changed in a length", flipped, { { "sample_path", "/home/ann/Samples" } }, true },
		{ "cut inside the second value", two.substr(0, two.size() - 1), { { "sample_path", "/home/ann/Samples" } }, true },
		{ "a length word of 0x7fffffff", u32(2) + entry("sample_path", "/s") + u32(13) + "scope_display" + u32(0x7fffffff) + "1",
		  { { "sample_path", "/s" } }, true },
		{ "second key too long", u32(2) + entry("a", "1") + u32(100001) + "b", { { "a", "1" } }, true },
		{ "fewer entries than announced", u32(3) + entry("a", "1") + entry("b", "2"), { { "a", "1" }, { "b", "2" } }, true },
		{ "value cut short", u32(1) + u32(1) + "a" + u32(5) + "ab", {}, true },
	};
	const std::string folder = _prefs + "/n";
	for (auto const& c : cases)
	{
		// Clears the copy set aside by the previous case, which would push the next one to another
		// name and upset the count of files below.
		std::filesystem::remove_all(folder);
		write_key_file("n", c.content);
		plx_test::LogCapture log;
		RegistryKeyManager::KeyMap key_map;
		// Damage is no failure to the caller: the call returns 0 and the map holds the entries
		// before the damage.
		EXPECT_EQ(0, RegistryKeyManager::use_instance().read_node_key_map(folder, key_map)) << c.what;
		EXPECT_EQ(c.expected, key_map) << c.what;

		std::vector<std::string> warnings;
		for (auto const& l : log.lines())
		{
			EXPECT_NE(2, l.level) << c.what << ": " << l.msg;
			if (l.level == 3)
			{
				warnings.push_back(l.msg);
			}
		}
		const std::string aside = key_file("n") + ".damaged";
		if (!c.damaged_flag)
		{
			// A file that is not damaged is left as found, even with trailing bytes or a repeated
			// key.
			EXPECT_EQ(c.content, read_all(key_file("n"))) << c.what;
			EXPECT_FALSE(std::filesystem::exists(aside)) << c.what;
			EXPECT_TRUE(warnings.empty()) << c.what;
			continue;
		}
		EXPECT_EQ(c.content, read_all(aside)) << c.what;
		ASSERT_EQ(1u, warnings.size()) << c.what;
		EXPECT_NE(std::string::npos, warnings [0].find(key_file("n") + " is damaged (")) << warnings [0];
		EXPECT_NE(std::string::npos, warnings [0].find("kept as " + aside)) << warnings [0];
		// The kept keys are a sound file now: the next read finds them all
		// and sets nothing more aside.
		RegistryKeyManager::KeyMap again;
		EXPECT_EQ(0, RegistryKeyManager::use_instance().read_node_key_map(folder, again)) << c.what;
		EXPECT_EQ(c.expected, again) << c.what;
		// The folder holds just the key file and the copy set aside, so no working file was left
		// behind.
		EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(folder), {})) << c.what;
	}
}

// A second damage keeps the first damaged copy too.
TEST_F(RegistryKeyManagerTest, each_damaged_file_is_kept_under_a_name_of_its_own)
{
	const std::string folder = _prefs + "/n";
	// The first content announces two entries and holds one; the second announces a key of 7 bytes
	// and ends there, so no key can be saved from it.
	for (std::string const& content : { u32(2) + entry("a", "1"), u32(1) + u32(7) })
	{
		write_key_file("n", content);
		RegistryKeyManager::KeyMap key_map;
		EXPECT_EQ(0, RegistryKeyManager::use_instance().read_node_key_map(folder, key_map));
	}
	EXPECT_EQ(u32(2) + entry("a", "1"), read_all(key_file("n") + ".damaged"));
	EXPECT_EQ(u32(1) + u32(7), read_all(key_file("n") + ".damaged.2"));
	EXPECT_EQ(u32(0), read_all(key_file("n")));
}

// The autoload keys of a long-lived setup survive a damaged file: the keys
// read before the damage come back at the next start.
TEST_F(RegistryKeyManagerTest, the_keys_before_the_damage_come_back_at_the_next_read)
{
	const std::string node = "Brantel/Plexivo/Autoload";
	ASSERT_EQ(0, set(node, "LatestConfigAutoload", "1"));
	ASSERT_EQ(0, set(node, "LatestConfig", "/home/ann/live.cfg.txt"));
	std::string content = read_all(key_file(node));
	// Keys are sorted, so "latestconfigautoload" is last although it was set first. The cut takes
	// its one-byte value and two bytes of the value's length.
	content.resize(content.size() - 3);
	write_key_file(node, content);
	// The cut entry is the last one, the longer key.
	std::string value;
	EXPECT_EQ(-1, get(node, "LatestConfigAutoload", value));
	// The lookup above already repaired the file. Two more reads show that the repair lasts and
	// that no second copy is set aside.
	for (int run = 0; run < 2; ++run)
	{
		EXPECT_EQ(0, get(node, "LatestConfig", value)) << run;
		EXPECT_EQ("/home/ann/live.cfg.txt", value);
	}
	EXPECT_EQ(content, read_all(key_file(node) + ".damaged"));
	EXPECT_FALSE(std::filesystem::exists(key_file(node) + ".damaged.2"));
}

TEST_F(RegistryKeyManagerTest, a_damaged_file_is_replaced_by_what_could_be_read_and_the_new_key)
{
	write_key_file("n", u32(2) + entry("a", "1") + u32(100001));
	ASSERT_EQ(0, set("n", "b", "2"));
	// set_key starts from the keys it could read, so "a" survives and the new key brings the count
	// back to 2.
	EXPECT_EQ(u32(2) + entry("a", "1") + entry("b", "2"), read_all(key_file("n")));
	EXPECT_EQ(u32(2) + entry("a", "1") + u32(100001), read_all(key_file("n") + ".damaged"));
}

TEST_F(RegistryKeyManagerTest, reading_logs_its_steps)
{
	write_key_file("n", "");
	plx_test::LogCapture log;
	std::string value;
	get("n", "k", value);
	auto const msgs = log.messages();
	// The folder already exists here, yet "Created directory n" is logged all the same. The last
	// field of the final message is empty because value was.
	const std::vector<std::string> expected = {
		"RegistryKeyManager::get_key n : k enter.",
		"RegistryKeyManager::get_registry_path...",
		"RegistryKeyManager::create_directory : Created directory n",
		"RegistryKeyManager::read_node_key_map...",
		"MacFile::MacFile ctor from parent_ref...",
		"RegistryKeyManager::read_node_key_map no key stored yet.",
		"RegistryKeyManager::read_node_key_map end.",
		"RegistryKeyManager::get_key key name not found [n | k | ].",
	};
	EXPECT_EQ(expected, msgs);
	// The existing folder was probed and the probe removed.
	EXPECT_FALSE(std::filesystem::exists(_prefs + "/n/d"));
}

TEST_F(RegistryKeyManagerTest, a_failed_write_reports_and_keeps_the_previous_file)
{
	ASSERT_EQ(0, set("n", "k", "v"));
	const std::string before = read_all(key_file("n"));
	plx_test::LogCapture log;
	{
		// No byte may be written: the first write of the new key file fails.
		plx_test::FileSizeLimit limit(0);
		EXPECT_EQ(-1, set("n", "k", "new"));
	}
	EXPECT_EQ(before, read_all(key_file("n")));
	bool logged_flag = false;
	for (auto const& l : log.lines())
	{
		// rfind() with position 0 tests for a prefix; the error number after it is left open.
		logged_flag |= (l.level == 2 && l.msg.rfind("RegistryKeyManager::write_node_key_map can't write nbr_key, err = ", 0) == 0);
	}
	EXPECT_TRUE(logged_flag);
}

TEST_F(RegistryKeyManagerTest, an_unwritable_preferences_folder_makes_set_key_fail)
{
	// Nothing can be created in a process folder, whoever runs the test.
	set_prefs("/proc/self");
	// The empty node needs no folder of its own, so it is the key file that can't be made. With
	// "Brantel" below, creating the folder fails first.
	EXPECT_EQ(-1, set("", "k", "v"));
	std::string value;
	EXPECT_EQ(-1, get("", "k", value));

	plx_test::LogCapture log;
	EXPECT_EQ(-1, set("Brantel", "k", "v"));
	ASSERT_LE(3u, log.lines().size());
	EXPECT_EQ(1, log.lines() [2].level);
	EXPECT_EQ(0u, log.lines() [2].msg.find("RegistryKeyManager::create_directory : The directory Brantel was not created due to error "));
}

TEST_F(RegistryKeyManagerTest, a_file_in_the_place_of_a_node_folder)
{
	// SetUp() did not create the folder, and the stream below would not do so either.
	std::filesystem::create_directories(_prefs);
	std::ofstream(_prefs + "/Brantel") << "file";
	plx_test::LogCapture log;
	EXPECT_EQ(-1, set("Brantel/Plexivo", "k", "v"));
	std::string value;
	EXPECT_EQ(-1, get("Brantel/Plexivo", "k", value));
	// The plain file must survive; it is not replaced by a folder.
	EXPECT_EQ("file", read_all(_prefs + "/Brantel"));
	const auto msgs = log.messages();
	EXPECT_NE(msgs.end(), std::find(msgs.begin(), msgs.end(), "RegistryKeyManager::create_directory : FSCreateFileUnicode in Brantel failed with error -120"));
}

TEST_F(RegistryKeyManagerTest, split_path_keeps_inner_empty_components)
{
	struct Case { char const* path; std::vector<std::string> comps; };
	const Case cases[] = {
		{ "", {} },
		{ "a/b/", { "a", "b" } },
		{ "a//b", { "a", "", "b" } },
		{ "/a", { "", "a" } },
	};
	for (auto const& c : cases)
	{
		// The old content shows that split_path() clears the list before filling it. A trailing
		// delimiter adds no component, while a leading or doubled one adds an empty one.
		std::vector<std::string> comps { "junk" };
		RegistryKeyManager::split_path(comps, c.path);
		EXPECT_EQ(c.comps, comps) << c.path;
	}
}

TEST_F(RegistryKeyManagerTest, the_front_binds_one_node)
{
	sys::PersistentKeyList list("Brantel/Plexivo", true);
	EXPECT_EQ(0, list.set_key("Scope_Display", "1"));
	std::string value;
	EXPECT_EQ(0, list.get_key("scope_display", value));
	EXPECT_EQ("1", value);
	EXPECT_EQ(-1, list.get_key("other", value));
	// The front writes the same file as the manager does for this node, and the failed lookup of
	// "other" added nothing to it.
	EXPECT_EQ(u32(1) + entry("scope_display", "1"), read_all(key_file("Brantel/Plexivo")));
}
