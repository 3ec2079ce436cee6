/*
 * Checks the binary record of a ProgramSlot in both directions, and the in-memory rules that go
 * with it. Some tests fill a program, turn it into bytes with write_record and compare them or
 * feed them back to read_from_memory; others build or damage the bytes by hand with put_u16 and
 * put_u32. The layout is big-endian: flags at 0, L at 4, the parameter count n at 6, the extra
 * byte count e at 8 and a 64-byte name at 12. The n floats start at 12 + L, and the e raw bytes
 * follow them directly.
 */
#include "basic/Err.h"
#include "mppi/host/ProgramSlot.h"

#include "lib/mppi/support/ByteImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <iterator>
#include <vector>

using namespace mppi;
using plx_test::put_u16;
using plx_test::put_u32;

namespace
{

// Over a buffer of 0xEE bytes, so bytes the writer leaves alone show.
std::vector<uint8_t> write_record(ProgramSlot const& prog)
{
	return plx_test::write_image(prog, 0xEE);
}

// Copies the representation with memcpy. A cast would convert the number, and reading through a
// float pointer would break the aliasing rules.
float float_from_bits(uint32_t u)
{
	float f = 0;
	std::memcpy(&f, &u, sizeof(f));
	return f;
}

// Inverse of float_from_bits. Comparing bits tells -0 (0x80000000) from 0, which == on floats does
// not.
uint32_t bits_of(float f)
{
	uint32_t u = 0;
	std::memcpy(&u, &f, sizeof(u));
	return u;
}



}  // namespace

TEST(ProgramSlot, default_program_writes_the_76_byte_record)
{
	ProgramSlot prog;
	EXPECT_EQ(76, prog.get_object_size());
	std::vector<uint8_t> expected(76, 0);
	// Low byte of the 16-bit L. With L = 64 the values would start at 12 + 64 = 76, which is the
	// whole record when n and e are 0.
	expected[5] = 64;  // L
	std::memcpy(&expected[12], "Default", 7);
	// Bytes the writer does not own are not left as they were in the buffer:
	// the name field is padded with zeros.
	EXPECT_EQ(expected, write_record(prog));
	EXPECT_EQ(0L, prog.get_flags());
	EXPECT_STREQ("Default", prog.get_name());
}

TEST(ProgramSlot, record_layout_with_parameters_extra_bytes_and_flags)
{
	ProgramSlot prog;
	prog.set_name("Pad");
	prog.set_flags(0x01020304);
	prog.set_nbr_param(2);
	prog.set_param(0, 1.0f);
	prog.set_param(1, -2.0f);
	prog.set_extra_byte_size(3);
	// Extra byte 1 is left unset, so the 0 between 0xAB and 0xCD in the tail shows that a grown
	// block starts zeroed.
	prog.set_extra_byte(0, 0xAB);
	prog.set_extra_byte(2, 0xCD);
	EXPECT_EQ(76 + 8 + 3, prog.get_object_size());
	// The static size must agree with the member one: 76 + 2 * 4 + 3 = 87.
	EXPECT_EQ(76 + 8 + 3, ProgramSlot::get_object_size_from_param(2, 3));

	const std::vector<uint8_t> buf = write_record(prog);
	const std::vector<uint8_t> head(buf.begin(), buf.begin() + 12);
	EXPECT_EQ((std::vector<uint8_t>{ 1, 2, 3, 4, 0, 64, 0, 2, 0, 0, 0, 3 }), head);
	EXPECT_EQ(0, std::memcmp(&buf[12], "Pad\0", 4));
	const std::vector<uint8_t> tail(buf.begin() + 76, buf.end());
	// 1.0f is 0x3F800000 and -2.0f is 0xC0000000. The -2 reaches the record as it is: neither
	// set_param nor the writer clamps, the reader does.
	EXPECT_EQ((std::vector<uint8_t>{ 0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, 0xAB, 0, 0xCD }), tail);
}

TEST(ProgramSlot, long_names_are_cut_to_63_characters)
{
	ProgramSlot prog;
	const std::string long_name(100, 'x');
	prog.set_name(long_name);
	EXPECT_EQ(std::string(63, 'x'), prog.get_name());
	const std::vector<uint8_t> buf = write_record(prog);
	// The name field covers bytes 12 to 75, so 63 characters fill 12 to 74 and the last byte stays
	// free for the terminator.
	EXPECT_EQ(0, buf[75]);
	EXPECT_EQ('x', buf[74]);

	// A shorter name after a longer one: the record carries no stale bytes.
	prog.set_name("ab");
	const std::vector<uint8_t> buf2 = write_record(prog);
	// "ab" takes bytes 12 and 13 and its terminator 14; the remaining 61 bytes, 15 to 75, must be
	// zero.
	EXPECT_EQ(std::vector<uint8_t>(61, 0), std::vector<uint8_t>(buf2.begin() + 15, buf2.begin() + 76));
}

// Values within 0..1 are read back bit for bit; a value that is not a number
// reads as 0 and the others are clamped to 0..1 where they come in.
TEST(ProgramSlot, floats_within_range_survive_a_round_trip_bit_for_bit_and_others_are_made_safe)
{
	struct Case
	{
		uint32_t written;
		uint32_t read;
	};
	const Case case_arr[] = {
		{ 0x80000000, 0x80000000 },  // -0
		{ 0x00000001, 0x00000001 },  // smallest denormal
		{ 0x3F7FFFFF, 0x3F7FFFFF },  // just below 1
		{ 0x3F800000, 0x3F800000 },  // 1
		{ 0x7FC01234, 0x00000000 },  // quiet NaN with payload
		{ 0xFFA00001, 0x00000000 },  // negative signalling NaN with payload
		{ 0x807FFFFF, 0x00000000 },  // largest negative denormal
		{ 0x7F800000, 0x3F800000 },  // +inf
		{ 0xFF800000, 0x00000000 },  // -inf
		{ 0x3F800001, 0x3F800000 },  // just above 1
		{ 0xC2C80000, 0x00000000 },  // -100
	};
	ProgramSlot src;
	src.set_nbr_param(int(std::size(case_arr)));
	for (size_t i = 0; i < std::size(case_arr); ++i)
	{
		src.set_param(int(i), float_from_bits(case_arr[i].written));
	}
	const std::vector<uint8_t> buf = write_record(src);
	ProgramSlot dst;
	ASSERT_EQ(0, dst.read_from_memory(buf.data(), long(buf.size())));
	// The loop below indexes dst with the source's count, so a differing count has to stop the
	// test here.
	ASSERT_EQ(src.get_nbr_param(), dst.get_nbr_param());
	for (size_t i = 0; i < std::size(case_arr); ++i)
	{
		EXPECT_EQ(case_arr[i].read, bits_of(dst.get_param(int(i)))) << i;
	}
}

TEST(ProgramSlot, reader_takes_the_name_from_the_fixed_field_and_places_values_after_L)
{
	// L = 80: name at 12..75, parameters from 92.
	std::vector<uint8_t> buf(92 + 4 + 2, 0x55);
	put_u32(buf, 0, 0x80000000);
	// L counts from byte 12, so the values start at 12 + 80 = 92. Bytes 76 to 91 keep the 0x55
	// filler, and a reader with the offset fixed at 76 would take the value from there.
	put_u16(buf, 4, 80);
	put_u16(buf, 6, 1);
	put_u32(buf, 8, 2);
	std::memset(&buf[12], 0, 64);
	std::memcpy(&buf[12], "Lead", 4);
	put_u32(buf, 92, 0x3F000000);
	buf[96] = 7;
	buf[97] = 9;

	ProgramSlot prog;
	ASSERT_EQ(0, prog.read_from_memory(buf.data(), long(buf.size())));
	EXPECT_STREQ("Lead", prog.get_name());
	// The flags are a signed 32-bit field: 0x80000000 must come out negative even where long has
	// 64 bits.
	EXPECT_EQ(-2147483648L, prog.get_flags());
	ASSERT_EQ(1, prog.get_nbr_param());
	EXPECT_EQ(0.5f, prog.get_param(0));
	ASSERT_EQ(2, prog.get_extra_byte_size());
	EXPECT_EQ(7, prog.get_extra_byte(0));
	EXPECT_EQ(9, prog.get_extra_byte(1));
}

TEST(ProgramSlot, a_name_field_without_terminator_is_cut_at_63)
{
	// Every byte starts as 'n' and just the 12 header bytes are overwritten, so the name field
	// holds 64 letters and no zero.
	std::vector<uint8_t> buf(76, 'n');
	put_u32(buf, 0, 0);
	put_u16(buf, 4, 64);
	put_u16(buf, 6, 0);
	put_u32(buf, 8, 0);
	ProgramSlot prog;
	ASSERT_EQ(0, prog.read_from_memory(buf.data(), long(buf.size())));
	EXPECT_EQ(std::string(63, 'n'), prog.get_name());
}

// Each row damages one field of a valid record, or its length, and reads it into a program that
// already holds other data. The error must be the same for every row and the target must keep its
// name, flags and value, so nothing from a record may show before all of it is accepted.
TEST(ProgramSlot, bad_records_are_refused_and_change_nothing)
{
	ProgramSlot base;
	base.set_name("Keep");
	base.set_flags(5);
	base.set_nbr_param(2);
	base.set_param(1, 0.25f);
	const std::vector<uint8_t> good = write_record(base);

	// width is the size of the integer put at pos; with 0 the bytes stay as they are and len_delta
	// alone does the damage.
	struct Case
	{
		const char* what;
		size_t pos;
		int width;
		uint32_t val;
		long len_delta;
	};
	// The valid record has 76 + 2 * 4 = 84 bytes. n = 3 would need 88 and e = 1 would need 85,
	// while -84 + 11 leaves 11 bytes, one short of the header. With e = 0x7FFFFFFF a size summed
	// in 32 bits would overflow.
	const Case case_arr[] = {
		{ "truncated by one byte", 0, 0, 0, -1 },
		{ "shorter than a header", 0, 0, 0, -long(good.size()) + 11 },
		{ "negative L", 4, 2, 0x8000, 0 },
		{ "negative n", 6, 2, 0xFFFF, 0 },
		{ "negative e", 8, 4, 0xFFFFFFFF, 0 },
		{ "n past the end", 6, 2, 3, 0 },
		{ "e past the end", 8, 4, 1, 0 },
		{ "huge e", 8, 4, 0x7FFFFFFF, 0 },
		{ "L past the end", 4, 2, 0x7FFF, 0 },
	};
	for (Case const& c : case_arr)
	{
		std::vector<uint8_t> buf = good;
		if (c.width == 2) { put_u16(buf, c.pos, c.val); }
		if (c.width == 4) { put_u32(buf, c.pos, c.val); }
		// Exactly sized copy: an over-read trips the address sanitizer.
		const size_t len = size_t(long(buf.size()) + c.len_delta);
		std::vector<uint8_t> data(buf.begin(), buf.begin() + long(len));

		ProgramSlot prog;
		prog.set_name("Target");
		prog.set_flags(9);
		prog.set_nbr_param(1);
		prog.set_param(0, 0.75f);
		EXPECT_EQ(basic::Err_DATA_TRUNCATED, prog.read_from_memory(data.data(), long(data.size()))) << c.what;
		EXPECT_STREQ("Target", prog.get_name()) << c.what;
		EXPECT_EQ(9L, prog.get_flags()) << c.what;
		ASSERT_EQ(1, prog.get_nbr_param()) << c.what;
		EXPECT_EQ(0.75f, prog.get_param(0)) << c.what;
	}
	ProgramSlot prog;
	// A null pointer is refused although the length given would be enough for a record.
	EXPECT_EQ(basic::Err_DATA_TRUNCATED, prog.read_from_memory(nullptr, 100));
}

TEST(ProgramSlot, counts_the_record_cannot_carry_are_not_written)
{
	ProgramSlot prog;
	// set_nbr_param accepts a count above the limit; it is write_to_memory that refuses it.
	prog.set_nbr_param(ProgramSlot::MAX_NBR_PARAM + 1);
	std::vector<uint8_t> buf(size_t(prog.get_object_size()), 0);
	EXPECT_EQ(ProgramSlot::Err_COUNT_TOO_LARGE, prog.write_to_memory(buf.data()));

	prog.set_nbr_param(ProgramSlot::MAX_NBR_PARAM);
	buf.assign(size_t(prog.get_object_size()), 0);
	ASSERT_EQ(0, prog.write_to_memory(buf.data()));
	ProgramSlot back;
	ASSERT_EQ(0, back.read_from_memory(buf.data(), long(buf.size())));
	EXPECT_EQ(ProgramSlot::MAX_NBR_PARAM, back.get_nbr_param());
}

// Assignment brings over name, values and extra bytes but leaves the target's flags, while the
// copy constructor takes the flags too. Code that assigns and wants the flags has to set them
// itself.
TEST(ProgramSlot, assignment_keeps_the_target_flags_copy_takes_them)
{
	ProgramSlot src;
	src.set_name("Src");
	src.set_flags(42);
	src.set_nbr_param(3);
	src.set_param(2, 0.5f);
	src.set_extra_byte_size(2);
	src.set_extra_byte(1, 3);

	ProgramSlot dst;
	dst.set_flags(7);
	dst = src;
	EXPECT_EQ(7L, dst.get_flags());
	EXPECT_STREQ("Src", dst.get_name());
	EXPECT_EQ(0.5f, dst.get_param(2));
	EXPECT_EQ(3, dst.get_extra_byte(1));

	const ProgramSlot copy(src);
	EXPECT_EQ(42L, copy.get_flags());
	EXPECT_EQ(3, copy.get_nbr_param());
}

TEST(ProgramSlot, resizing_keeps_the_first_values_and_zeroes_new_ones)
{
	ProgramSlot prog;
	prog.set_nbr_param(2);
	prog.set_param(0, 0.3f);
	prog.set_param(1, 0.4f);
	// Shrinking to 1 and growing to 3 must not bring the old 0.4f back at index 1.
	prog.set_nbr_param(1);
	prog.set_nbr_param(3);
	EXPECT_EQ(0.3f, prog.get_param(0));
	EXPECT_EQ(0.0f, prog.get_param(1));
	EXPECT_EQ(0.0f, prog.get_param(2));

	prog.set_extra_byte_size(1);
	prog.set_extra_byte(0, 0x11);
	prog.set_extra_byte_size(2);
	EXPECT_EQ(0x11, prog.use_extra_byte_buf()[0]);
	EXPECT_EQ(0, prog.get_extra_byte(1));
}

TEST(ProgramSlot, assignment_into_a_reserved_program_reuses_its_memory)
{
	ProgramSlot dst;
	dst.reserve_nbr_param(1280);
	dst.reserve_extra_byte_size(17812);
	// Sizes drop to 1 after the reservation, so it is capacity that counts below: 17812 reserved
	// covers the 16788 bytes assigned, and the pointer must stay the same.
	dst.set_nbr_param(1);
	dst.set_extra_byte_size(1);
	const uint8_t* extra_ptr = dst.use_extra_byte_buf();

	ProgramSlot src;
	src.set_nbr_param(1216);
	src.set_extra_byte_size(16788);
	dst = src;
	EXPECT_EQ(extra_ptr, dst.use_extra_byte_buf());
	EXPECT_EQ(1216, dst.get_nbr_param());
}

// Programs taken for one another must give the same record: values compare
// bit for bit, and the flags, which a bank's holders keep as their own, do not
// count.
TEST(ProgramSlot, same_data_means_same_name_values_bits_and_extra_bytes)
{
	// Builds the reference program anew for each row. Values 0 and 2 and extra byte 0 stay at
	// zero, which the rows rely on: -0.0f at index 0 equals the old value as a number and differs
	// only in its bits.
	auto make = [] {
		ProgramSlot prog;
		prog.set_name("Pad");
		prog.set_nbr_param(3);
		prog.set_param(1, 0.5f);
		prog.set_extra_byte_size(2);
		prog.set_extra_byte(1, 7);
		return prog;
	};
	struct Case
	{
		const char* what;
		void (*change)(ProgramSlot&);
		bool same;
	};
	const Case cases[] = {
		{ "unchanged", [] (ProgramSlot&) {}, true },
		{ "other flags", [] (ProgramSlot& p) { p.set_flags(0x10); }, true },
		{ "other name", [] (ProgramSlot& p) { p.set_name("Pad 2"); }, false },
		{ "other value", [] (ProgramSlot& p) { p.set_param(2, 0.25f); }, false },
		{ "negative zero", [] (ProgramSlot& p) { p.set_param(0, -0.0f); }, false },
		{ "one value more", [] (ProgramSlot& p) { p.set_nbr_param(4); }, false },
		{ "other extra byte", [] (ProgramSlot& p) { p.set_extra_byte(0, 1); }, false },
		{ "one extra byte less", [] (ProgramSlot& p) { p.set_extra_byte_size(1); }, false },
	};
	const ProgramSlot ref = make();
	for (Case const& c : cases)
	{
		ProgramSlot prog = make();
		c.change(prog);
		EXPECT_EQ(c.same, prog.has_same_data(ref)) << c.what;
		// Asked both ways round, since a comparison that runs over one side's length could take a
		// shorter program for equal.
		EXPECT_EQ(c.same, ref.has_same_data(prog)) << c.what;
	}
	ProgramSlot shared;
	shared.share(ref);
	EXPECT_TRUE(shared.has_same_data(ref));
}
