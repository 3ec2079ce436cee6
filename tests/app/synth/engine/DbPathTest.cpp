#include "synth/engine/DbPath.h"
#include "synth/engine/DbPathSplChn.h"

#include "basic/Crc32.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

// Keys are stored in programs: their values are a format.
TEST(DbPathKeys, key_values_of_the_path_abc)
{
	DbPath db;
	EXPECT_EQ(0xCA6598D0UL, db.create_key_from_pathname("abc"));
	EXPECT_EQ(0UL, db.create_key_from_pathname(""));

	DbPathSplChn chn_db;
	EXPECT_EQ(0x7E0EB53DL, chn_db.make_key("abc", 0));
	EXPECT_EQ(0xB2A4B5A3L, chn_db.make_key("abc", 1));
	ASSERT_EQ(1u, chn_db.use_path_db().use_map().size());
	EXPECT_EQ(0xCA6598D0UL, chn_db.use_path_db().use_map().begin()->first);
	EXPECT_EQ(0xB2A4B5A3UL, chn_db.create_key_from_info({ 0xCA6598D0UL, 1 }));
}

TEST(DbPathKeys, letter_case_gives_the_same_key_and_paths_are_stored_lower_case)
{
	DbPath db;
	const unsigned long k = db.make_key("^/Samples^/Pad.WAV");
	EXPECT_EQ(k, db.make_key("^/samples^/pad.wav"));
	EXPECT_EQ("^/samples^/pad.wav", db.use_map().at(k));

	DbPathSplChn chn_db;
	EXPECT_EQ(chn_db.make_key("ABC", 0), chn_db.make_key("abc", 0));
	// Only ASCII letters change case.
	EXPECT_NE(db.make_key("\xC3\x89t\xC3\xA9"), db.make_key("\xC3\xA9t\xC3\xA9"));
}

TEST(DbPathKeys, the_empty_path_gets_key_0)
{
	DbPath db;
	EXPECT_EQ(0UL, db.make_key(""));
}

namespace
{

// prefix followed by four bytes that steer the key register to want: the
// table entries' top bytes are all different, so the indices of the last four
// steps follow from want alone. Empty when a byte would be 0 or a capital.
std::string force_crc(std::string const& prefix, unsigned long want)
{
	auto const& lut = basic::Crc32::_lut;
	int idx_arr[4];
	unsigned long reg = want;
	for (int k = 3; k >= 0; --k)
	{
		for (int i = 0; i < 256; ++i)
		{
			if ((lut[i] >> 24) == (reg >> 24))
			{
				idx_arr[k] = i;
			}
		}
		reg = ((reg ^ lut[idx_arr[k]]) << 8) & 0xFFFFFFFFUL;
	}
	std::string s = prefix;
	unsigned long crc = DbPath().create_key_from_pathname(prefix);
	for (int k = 0; k < 4; ++k)
	{
		const int b = int((crc ^ unsigned(idx_arr[k])) & 0xFF);
		if (b == 0 || (b >= 'A' && b <= 'Z'))
		{
			return std::string();
		}
		s += char(b);
		crc = (crc >> 8) ^ lut[idx_arr[k]];
	}
	return s;
}

std::string find_path_with_crc(unsigned long want, int start)
{
	for (int i = start; ; ++i)
	{
		const std::string s = force_crc("p" + std::to_string(i), want);
		if (! s.empty())
		{
			return s;
		}
	}
}

}  // namespace

TEST(DbPathKeys, a_crc_collision_takes_the_next_free_key)
{
	const std::string a = find_path_with_crc(0x12345678UL, 0);
	const std::string b = find_path_with_crc(0x12345678UL, 1000);
	ASSERT_NE(a, b);
	DbPath db;
	EXPECT_EQ(0x12345678UL, db.make_key(a.c_str()));
	EXPECT_EQ(0x12345679UL, db.make_key(b.c_str()));
	EXPECT_EQ(0x12345679UL, db.make_key(b.c_str()));

	// The pair keys probe the same way.
	DbPathSplChn chn_db;
	const long k = chn_db.make_key(a.c_str(), 0);
	EXPECT_EQ(long(chn_db.create_key_from_info({ 0x12345678UL, 0 })), k);
}

TEST(DbPathKeys, probing_goes_on_above_32_bits)
{
	const std::string p1 = find_path_with_crc(0xFFFFFFFFUL, 0);
	const std::string p2 = find_path_with_crc(0xFFFFFFFFUL, 1000);
	ASSERT_NE(p1, p2);

	DbPath db;
	ASSERT_EQ(0xFFFFFFFFUL, db.create_key_from_pathname(p1));
	ASSERT_EQ(0xFFFFFFFFUL, db.create_key_from_pathname(p2));
	EXPECT_EQ(0xFFFFFFFFUL, db.make_key(p1.c_str()));
	EXPECT_EQ(0x100000000UL, db.make_key(p2.c_str()));
	EXPECT_EQ(0x100000000UL, db.make_key(p2.c_str()));
}

TEST(DbPathKeys, update_path_keeps_the_key)
{
	DbPath db;
	const unsigned long k1 = db.make_key("one");
	const unsigned long k2 = db.make_key("two");
	db.update_path(k2, "ONE");
	EXPECT_EQ("one", db.use_map().at(k2));
	// Both hold the path now: the lower key answers.
	EXPECT_EQ(std::min(k1, k2), db.make_key("one"));
	db.update_path(12345, "three");
	EXPECT_EQ(2u, db.use_map().size());
}

TEST(DbPathSplChnKeys, channels_share_one_path_key)
{
	DbPathSplChn db;
	const long k0 = db.make_key("^/a^/b.wav", 0);
	const long k1 = db.make_key("^/a^/b.wav", 1);
	EXPECT_NE(k0, k1);
	EXPECT_EQ(1u, db.use_path_db().use_map().size());
	ASSERT_EQ(2u, db.use_map().size());
	EXPECT_EQ(db.use_map().at(k0)._path_key, db.use_map().at(k1)._path_key);
	EXPECT_EQ(1, db.use_map().at(k1)._chn);
}

TEST(DbPathSplChnKeys, a_sample_located_again_keeps_its_key)
{
	DbPathSplChn db;
	const long k = db.make_key("^/old^/pad.wav", 1);
	db.update_path(k, "^/new^/pad.wav", 0);
	EXPECT_EQ(k, db.make_key("^/new^/pad.wav", 1));
	// The old path is a new path now, with a key of its own.
	const long k_old = db.make_key("^/old^/pad.wav", 1);
	EXPECT_NE(k, k_old);
	EXPECT_EQ(2u, db.use_path_db().use_map().size());

	// An absent key changes nothing.
	db.update_path(k + k_old, "^/elsewhere", 0);
	EXPECT_EQ(2u, db.use_map().size());
	EXPECT_EQ(k, db.make_key("^/new^/pad.wav", 1));
}

TEST(DbPathSplChnKeys, clear_forgets_everything_and_keys_come_back_from_the_crc)
{
	DbPathSplChn db;
	db.make_key("x", 0);
	const long k = db.make_key("abc", 0);
	db.clear();
	EXPECT_TRUE(db.use_map().empty());
	EXPECT_TRUE(db.use_path_db().use_map().empty());
	EXPECT_EQ(k, db.make_key("abc", 0));
	EXPECT_EQ(0x7E0EB53DL, k);
}
