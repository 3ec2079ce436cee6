/*
 * These tests cover two element containers, DynArray and Array, and the bit set Subset. For the
 * containers they fix when contents survive a resize and in which order elements are built and
 * destroyed, using a type that logs both events in shared static state. For Subset they compare
 * the members found by iteration with the raw bytes, where element n is bit n % 8 of byte n / 8.
 */
#include "basic/Array.h"
#include "basic/DynArray.h"
#include "basic/Subset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

TEST(DynArray, resize_gives_fresh_elements_unless_the_size_is_unchanged)
{
	basic::DynArray<std::string> arr;
	EXPECT_EQ(0u, arr.size());
	EXPECT_EQ(nullptr, arr.data());

	arr.resize(3);
	arr[0] = std::string("a");
	arr[2] = std::string("c");
	arr.resize(3);
	EXPECT_EQ("a", arr[0]);

	arr.resize(5);  // growing loses the contents too
	ASSERT_EQ(5u, arr.size());
	for (size_t i = 0; i < arr.size(); ++i)
	{
		EXPECT_TRUE(arr[i].empty()) << i;
	}

	arr.resize(0);
	EXPECT_EQ(0u, arr.size());
	EXPECT_EQ(nullptr, arr.data());
}

TEST(DynArray, resize_no_loss_keeps_the_common_prefix)
{
	basic::DynArray<int> arr;
	arr.resize_no_loss(3);
	for (int i = 0; i < 3; ++i)
	{
		arr[i] = 10 + i;
	}
	arr.resize_no_loss(5);
	// Added ints start at 0, not with leftover memory.
	EXPECT_EQ((std::vector<int> { 10, 11, 12, 0, 0 }), std::vector<int>(arr.data(), arr.data() + 5));
	arr.resize_no_loss(2);
	EXPECT_EQ((std::vector<int> { 10, 11 }), std::vector<int>(arr.data(), arr.data() + 2));
	arr.resize_no_loss(0);
	EXPECT_EQ(nullptr, arr.data());
}

// Counts constructions and destructions; the third construction may throw.
struct Counted
{
	// Building id n logs n and destroying it logs -1 - n, so id 0 stays distinct as -1. The
	// statics are shared, so each test resets the log and the counter first.
	static inline std::vector<int> _log;
	static inline int _nbr_made = 0;
	static inline int _throw_at = -1;
	int _id;
	Counted() : _id(_nbr_made++)
	{
		// The throw comes before the log entry, and the destructor of an object whose constructor
		// threw does not run, so a failed element leaves no trace in the log.
		if (_id == _throw_at)
		{
			throw std::runtime_error("no");
		}
		_log.push_back(_id);
	}
	~Counted() { _log.push_back(-1 - _id); }
};

TEST(DynArray, elements_are_destroyed_last_first)
{
	Counted::_log.clear();
	Counted::_nbr_made = 0;
	{
		basic::DynArray<Counted> arr;
		arr.resize(3);
		arr.clear();
	}
	EXPECT_EQ((std::vector<int> { 0, 1, 2, -3, -2, -1 }), Counted::_log);
}

TEST(Array, builds_in_order_and_unwinds_in_reverse_when_a_constructor_throws)
{
	Counted::_log.clear();
	Counted::_nbr_made = 0;
	// Ids start at 0, so the third element throws. Elements 1 and 0 are then destroyed, logging -2
	// and -1, and the fourth is not built.
	Counted::_throw_at = 2;
	using Arr = basic::Array<Counted, 4>;
	EXPECT_THROW({ Arr arr; (void)arr; }, std::runtime_error);
	EXPECT_EQ((std::vector<int> { 0, 1, -2, -1 }), Counted::_log);
	// The value -1 matches no id, which turns the throwing off again for later users of Counted.
	Counted::_throw_at = -1;

	basic::Array<basic::Array<float, 128>, 13> buf;
	EXPECT_EQ(13, buf.size());
	EXPECT_EQ(0.0f, buf[12][127]);
}

// Note the sense of end(): it is true while there is a current element, so it serves as the
// condition for going on. After the loop the position is -1.
std::vector<long> members(basic::Subset& s)
{
	std::vector<long> list;
	for (s.start(); s.end(); s.next())
	{
		list.push_back(s.get_cur_pos());
	}
	return list;
}

TEST(Subset, iteration_visits_the_active_elements_in_order)
{
	basic::Subset s;
	EXPECT_EQ(-1, s.get_cur_pos());
	s.start();
	EXPECT_FALSE(s.end());

	s.set_nbr_elt(20);
	// 20 elements fill two bytes and need four bits of a third.
	EXPECT_EQ(3u, s.use_bits().size());
	// The arguments are the first element and a count, so this sets 3 to 12.
	s.activate_range(3, 10);
	s.deactivate_elt(5);
	EXPECT_EQ((std::vector<long> { 3, 4, 6, 7, 8, 9, 10, 11, 12 }), members(s));
	EXPECT_EQ(-1, s.get_cur_pos());

	s.set_elt(19, true);
	s.deactivate_range(8, 4);
	EXPECT_TRUE(s.is_active(19));
	EXPECT_EQ((std::vector<long> { 3, 4, 6, 7, 12, 19 }), members(s));

	s.set_nbr_elt(20);  // all inactive again
	EXPECT_TRUE(members(s).empty());
}

TEST(Subset, spare_bits_set_by_activate_all_end_the_iteration)
{
	basic::Subset s;
	s.set_nbr_elt(10);
	ASSERT_EQ(2u, s.use_bits().size());
	s.activate_all();
	// Ten elements use two bits of the second byte, but the whole byte is set. Iteration must
	// therefore stop at the element count and not report 10 to 15.
	EXPECT_EQ(0xFF, s.use_bits()[1]);
	EXPECT_EQ((std::vector<long> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }), members(s));
	s.deactivate_all();
	EXPECT_TRUE(members(s).empty());
}

// For first 6 and count 4, elements 6 and 7 give 0xC0 in byte 0, and 8 and 9 give 0x03 in byte 1.
// For 4 and 24 the range has half a byte at each end and two whole bytes between. Each range is
// also cleared from a full set, which must leave the exact complement.
TEST(Subset, ranges_write_partial_bytes_through_masks_and_whole_bytes_at_once)
{
	struct Case { long first; long nbr; std::vector<uint8_t> bits; };
	const Case cases[] = {
		{ 6, 4, { 0xC0, 0x03, 0x00, 0x00 } },
		{ 0, 8, { 0xFF, 0x00, 0x00, 0x00 } },
		{ 2, 3, { 0x1C, 0x00, 0x00, 0x00 } },
		{ 4, 24, { 0xF0, 0xFF, 0xFF, 0x0F } },
		{ 31, 1, { 0x00, 0x00, 0x00, 0x80 } },
	};
	for (auto const& c : cases)
	{
		basic::Subset s;
		s.set_nbr_elt(32);
		s.activate_range(c.first, c.nbr);
		EXPECT_EQ(c.bits, s.use_bits()) << c.first << "+" << c.nbr;
		s.activate_all();
		s.deactivate_range(c.first, c.nbr);
		for (size_t i = 0; i < c.bits.size(); ++i)
		{
			EXPECT_EQ(uint8_t(~c.bits[i]), s.use_bits()[i]) << c.first << "+" << c.nbr;
		}
	}
}

}  // namespace
