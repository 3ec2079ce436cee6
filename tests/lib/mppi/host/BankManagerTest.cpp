/*
 * Tests a bank of programs: its byte image, its copies and its resizing. An image starts with an
 * 8-byte header holding the program count and the stride, followed by one record per program at
 * that stride. An image that is refused leaves the bank as it was. Copies share their programs'
 * data until one holder changes a program, and assignment treats flags differently from reading.
 * make_bank builds banks with predictable contents, which write_image turns into bytes.
 */
#include "basic/Err.h"
#include "basic/LockFreeBuffer.h"
#include "mppi/host/BankManager.h"

#include "lib/mppi/support/ByteImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace mppi;
using plx_test::get_u32;
using plx_test::put_u32;
using plx_test::write_image;

namespace
{

// Programs named "P<i>" with nbr_param values i / 100 and the given extra bytes.
BankManager make_bank(int nbr_prog, int nbr_param, long nbr_extra)
{
	BankManager bank(nbr_prog);
	for (int i = 0; i < nbr_prog; ++i)
	{
		ProgramSlot& prog = bank[i];
		prog.set_name("P" + std::to_string(i));
		prog.set_nbr_param(nbr_param);
		for (int p = 0; p < nbr_param; ++p)
		{
			// Repeats after 100 values: index 1215 gets 15 / 100 = 0.15.
			prog.set_param(p, float(p % 100) / 100.0f);
		}
		prog.set_extra_byte_size(nbr_extra);
		for (long e = 0; e < nbr_extra; ++e)
		{
			// The program number shifts the pattern, so neighbouring programs differ in their
			// bytes; the cast wraps at 256, as 40 * 7 + 2 = 282 becomes 26.
			prog.set_extra_byte(e, uint8_t(e * 7 + i));
		}
	}
	return bank;
}

}  // namespace

TEST(BankManager, construction_gives_default_programs)
{
	EXPECT_EQ(1, BankManager().get_nbr_prog());
	BankManager bank(12);
	EXPECT_EQ(12, bank.get_nbr_prog());
	EXPECT_STREQ("Default", bank[11].get_name());
	EXPECT_EQ(8, BankManager::get_header_size());
}

TEST(BankManager, image_of_one_default_program)
{
	BankManager bank;
	const std::vector<uint8_t> buf = write_image(bank);
	// 8 bytes of header plus a record of 76 without values or extra bytes.
	ASSERT_EQ(84u, buf.size());
	EXPECT_EQ(1u, get_u32(buf, 0));
	EXPECT_EQ(76u, get_u32(buf, 4));
	// The name starts 12 bytes into the record; the eighth byte compared is the terminating zero.
	EXPECT_EQ(0, std::memcmp(&buf[8 + 12], "Default", 8));
}

TEST(BankManager, full_bank_of_12_programs_with_1216_parameters)
{
	const BankManager bank = make_bank(12, 1216, 16788);
	// A record takes 76 + 1216 * 4 + 16788 = 21728 bytes, and 8 + 12 * 21728 = 260744.
	EXPECT_EQ(260744, bank.get_object_size());
	const std::vector<uint8_t> buf = write_image(bank);
	EXPECT_EQ(12u, get_u32(buf, 0));
	EXPECT_EQ(21728u, get_u32(buf, 4));
	// Program 5's record sits at 8 + 5 * S.
	EXPECT_EQ(0, std::memcmp(&buf[8 + 5 * 21728 + 12], "P5", 3));

	BankManager back;
	ASSERT_EQ(0, back.read_from_memory(buf.data(), long(buf.size())));
	ASSERT_EQ(12, back.get_nbr_prog());
	for (int i = 0; i < 12; ++i)
	{
		EXPECT_STREQ(bank[i].get_name(), back[i].get_name());
		ASSERT_EQ(1216, back[i].get_nbr_param());
		ASSERT_EQ(16788, back[i].get_extra_byte_size());
		EXPECT_EQ(0, std::memcmp(bank[i].use_extra_byte_buf(), back[i].use_extra_byte_buf(), 16788));
	}
	EXPECT_EQ(bank[3].get_param(1215), back[3].get_param(1215));
	// Writing the bank read back must give the same bytes, which also covers what is not compared
	// above.
	EXPECT_EQ(buf, write_image(back));
}

TEST(BankManager, reading_resizes_the_bank_to_the_image_count)
{
	const std::vector<uint8_t> three = write_image(make_bank(3, 2, 1));

	BankManager smaller(5);
	ASSERT_EQ(0, smaller.read_from_memory(three.data(), long(three.size())));
	EXPECT_EQ(3, smaller.get_nbr_prog());

	BankManager larger(1);
	// A non-zero start value, since an existing slot keeps its flags on assignment but must not on
	// reading.
	larger[0].set_flags(11);
	ASSERT_EQ(0, larger.read_from_memory(three.data(), long(three.size())));
	ASSERT_EQ(3, larger.get_nbr_prog());
	EXPECT_STREQ("P2", larger[2].get_name());
	EXPECT_EQ(2, larger[2].get_nbr_param());
	// Flags come from the records.
	EXPECT_EQ(0L, larger[0].get_flags());
}

TEST(BankManager, truncated_images_are_refused_at_every_length)
{
	const std::vector<uint8_t> good = write_image(make_bank(2, 3, 2));
	for (size_t len = 0; len < good.size(); ++len)
	{
		// Exactly sized heap copy: an over-read trips the address sanitizer.
		std::vector<uint8_t> data(good.begin(), good.begin() + long(len));
		// Differs from the image in count and sizes, so a partly applied read would show.
		BankManager bank = make_bank(4, 1, 0);
		EXPECT_EQ(basic::Err_DATA_TRUNCATED, bank.read_from_memory(data.data(), long(len))) << len;
		ASSERT_EQ(4, bank.get_nbr_prog()) << len;
		EXPECT_STREQ("P3", bank[3].get_name());
		EXPECT_EQ(1, bank[0].get_nbr_param());
	}
}

TEST(BankManager, oversized_counts_are_refused_without_allocating)
{
	const std::vector<uint8_t> good = write_image(make_bank(2, 3, 2));
	struct Case
	{
		const char* what;
		size_t pos;
		uint32_t val;
	};
	// Each row overwrites four bytes of an otherwise good image. Offset 0 is the count and 4 the
	// stride; inside a record the extra-byte count is at 8. Records are 76 + 3 * 4 + 2 = 90 bytes,
	// so program 1 starts at 8 + 90, and a count of 3 would need 8 + 3 * 90 = 278 bytes where the
	// image has 188.
	const Case case_arr[] = {
		{ "negative count", 0, 0x80000000 },
		{ "huge count", 0, 0x7FFFFFFF },
		{ "count one too many", 0, 3 },
		{ "negative stride", 4, 0xFFFFFFFF },
		{ "stride below a record", 4, 0 },
		{ "huge stride", 4, 0x7FFFFFFF },
		// Program 1's extra-byte count claims far more than is there.
		{ "huge extra bytes in the last record", 8 + 90 + 8, 0x7FFFFFF0 },
		{ "negative parameter count in the first record", 8 + 6, 0xFFFF0000 },
	};
	for (Case const& c : case_arr)
	{
		std::vector<uint8_t> data = good;
		put_u32(data, c.pos, c.val);
		BankManager bank = make_bank(1, 1, 0);
		EXPECT_EQ(basic::Err_DATA_TRUNCATED, bank.read_from_memory(data.data(), long(data.size()))) << c.what;
		ASSERT_EQ(1, bank.get_nbr_prog()) << c.what;
		EXPECT_STREQ("P0", bank[0].get_name()) << c.what;
	}
}

// Records lie back to back at the stride: one whose counts reach into the
// records after it would let every program of a small image copy most of the
// image as its extra bytes.
TEST(BankManager, a_record_reaching_past_its_stride_is_refused)
{
	const std::vector<uint8_t> good = write_image(make_bank(3, 2, 4));
	const long stride = long(get_u32(good, 4));
	ASSERT_EQ(76 + 2 * 4 + 4, stride);
	for (int i = 0; i < 3; ++i)
	{
		std::vector<uint8_t> data = good;
		// Program i's extra-byte count one past its stride, still within the image.
		put_u32(data, size_t(8 + i * stride + 8), 5);
		// One spare byte: the last record, now 89 bytes, would end at 8 + 2 * 88 + 89 = 273, still
		// within the image, so only the stride rule can refuse it.
		data.resize(data.size() + 1, 0);
		BankManager bank = make_bank(1, 1, 0);
		EXPECT_EQ(basic::Err_DATA_TRUNCATED, bank.read_from_memory(data.data(), long(data.size()))) << i;
		ASSERT_EQ(1, bank.get_nbr_prog()) << i;
		EXPECT_STREQ("P0", bank[0].get_name()) << i;
	}

	// Many small records that each claim the rest of the image.
	const int nbr_prog = 1000;
	std::vector<uint8_t> data(size_t(8 + nbr_prog * ProgramSlot::MIN_RECORD_SIZE), 0);
	put_u32(data, 0, nbr_prog);
	put_u32(data, 4, uint32_t(ProgramSlot::MIN_RECORD_SIZE));
	for (int i = 0; i < nbr_prog; ++i)
	{
		const size_t pos = size_t(8 + i * ProgramSlot::MIN_RECORD_SIZE);
		put_u32(data, pos + 4, 64u << 16);
		// Claims the bytes from the end of this record to the end of the image. If taken, the 1000
		// programs would copy 999 * 1000 / 2 = 499500 record sizes from an image of 1000.
		put_u32(data, pos + 8, uint32_t(data.size() - pos - ProgramSlot::MIN_RECORD_SIZE));
	}
	BankManager bank = make_bank(1, 1, 0);
	EXPECT_EQ(basic::Err_DATA_TRUNCATED, bank.read_from_memory(data.data(), long(data.size())));
	EXPECT_EQ(1, bank.get_nbr_prog());
}

// The writer gives records one stride: an image whose records differ in size
// would be taken and then never saved again.
TEST(BankManager, records_of_different_sizes_are_refused)
{
	const std::vector<uint8_t> good = write_image(make_bank(3, 2, 4));
	const long stride = long(get_u32(good, 4));
	for (int i = 0; i < 3; ++i)
	{
		std::vector<uint8_t> data = good;
		// Program i's extra bytes one fewer: still within its stride.
		put_u32(data, size_t(8 + i * stride + 8), 3);
		BankManager bank = make_bank(1, 1, 0);
		// The changed record is 87 bytes in a stride of 88, so nothing is truncated; it is refused
		// only for differing from the other two.
		EXPECT_EQ(BankManager::Err_UNEVEN_RECORDS, bank.read_from_memory(data.data(), long(data.size()))) << i;
		ASSERT_EQ(1, bank.get_nbr_prog()) << i;
		EXPECT_STREQ("P0", bank[0].get_name()) << i;
	}

	// Records of one size padded to a larger stride still read, and write
	// back at their own size.
	std::vector<uint8_t> padded = good;
	for (int i = 0; i < 3; ++i)
	{
		// With the same count in each record the sizes agree again at 87, leaving one padding byte
		// per stride.
		put_u32(padded, size_t(8 + i * stride + 8), 3);
	}
	BankManager bank;
	ASSERT_EQ(0, bank.read_from_memory(padded.data(), long(padded.size())));
	EXPECT_EQ(3, bank.get_nbr_prog());
	// The padding is not kept: 8 + 3 * 87 = 269 bytes instead of the 272 that were read.
	EXPECT_EQ(8 + 3 * (stride - 1), bank.get_object_size());
	std::vector<uint8_t> again(size_t(bank.get_object_size()), 0);
	EXPECT_EQ(0, bank.write_to_memory(again.data()));
}

TEST(BankManager, an_image_of_no_programs_empties_the_bank)
{
	// A zero stride is accepted here, as there is no record that has to fit in it.
	std::vector<uint8_t> data(8, 0);
	BankManager bank(3);
	ASSERT_EQ(0, bank.read_from_memory(data.data(), 8));
	EXPECT_EQ(0, bank.get_nbr_prog());
	EXPECT_EQ(8, bank.get_object_size());
}

TEST(BankManager, writer_refuses_banks_without_one_stride)
{
	BankManager empty(0);
	std::vector<uint8_t> buf(64, 0);
	// Without a program there is no record size to give as the stride, though reading such an
	// image works.
	EXPECT_EQ(BankManager::Err_NO_PROG, empty.write_to_memory(buf.data()));

	BankManager uneven = make_bank(2, 3, 0);
	// One record is now 88 bytes and the other 89, so no single stride describes both.
	uneven[1].set_extra_byte_size(1);
	buf.assign(size_t(uneven.get_object_size()) + 100, 0);
	EXPECT_EQ(BankManager::Err_UNEVEN_RECORDS, uneven.write_to_memory(buf.data()));
}

TEST(BankManager, assignment_keeps_flags_of_common_slots_and_copies_appended_ones)
{
	BankManager src = make_bank(3, 1, 0);
	src[0].set_flags(100);
	src[2].set_flags(300);
	BankManager dst(1);
	dst[0].set_flags(-1);
	dst = src;
	ASSERT_EQ(3, dst.get_nbr_prog());
	// Slot 0 existed before, so it takes the name but keeps its flags; slots 1 and 2 were appended
	// as copies, flags included.
	EXPECT_EQ(-1L, dst[0].get_flags());
	EXPECT_STREQ("P0", dst[0].get_name());
	EXPECT_EQ(300L, dst[2].get_flags());

	BankManager shrink(5);
	shrink = src;
	EXPECT_EQ(3, shrink.get_nbr_prog());
}

TEST(BankManager, store_and_load_go_through_program_assignment)
{
	BankManager bank(2);
	bank[1].set_flags(8);
	ProgramSlot prog;
	prog.set_name("Stored");
	prog.set_flags(99);
	bank.store(1, prog);
	EXPECT_STREQ("Stored", bank[1].get_name());
	// Keeps 8 rather than 99, since storing assigns to an existing slot; loading likewise leaves
	// the flags of out alone.
	EXPECT_EQ(8L, bank[1].get_flags());

	ProgramSlot out;
	bank.load(1, out);
	EXPECT_STREQ("Stored", out.get_name());
	EXPECT_EQ(0L, out.get_flags());
}

TEST(BankManager, set_nbr_prog_drops_from_the_end_or_appends_defaults)
{
	BankManager bank = make_bank(3, 1, 0);
	bank.set_nbr_prog(2);
	EXPECT_STREQ("P1", bank[1].get_name());
	bank.set_nbr_prog(4);
	EXPECT_STREQ("Default", bank[3].get_name());
	EXPECT_EQ(0, bank[3].get_nbr_param());
}

// A bank read again from the same image may stand for the first one; a bank
// that differs in one program or in its count may not.
TEST(BankManager, banks_read_from_one_image_have_the_same_programs)
{
	const BankManager src = make_bank(3, 4, 8);
	const std::vector<uint8_t> image = write_image(src);
	BankManager again;
	ASSERT_EQ(0, again.read_from_memory(image.data(), long(image.size())));
	// The second read makes its own data blocks, so the equality below has to come from comparing
	// contents.
	EXPECT_FALSE(again[1].shares_with(src[1]));
	EXPECT_TRUE(again.has_same_programs(src));
	EXPECT_TRUE(src.has_same_programs(again));

	BankManager changed(again);
	changed[2].set_param(3, 0.125f);
	EXPECT_FALSE(changed.has_same_programs(src));
	BankManager shorter(again);
	// The two remaining programs are equal to the source's, so only the count tells the banks
	// apart.
	shorter.set_nbr_prog(2);
	EXPECT_FALSE(shorter.has_same_programs(src));
	EXPECT_FALSE(src.has_same_programs(shorter));
}

// A bank has several holders at once: copies read the source's blocks, and a
// change to a program of one holder, whichever way it comes, is its own.
TEST(BankManager, copies_share_programs_until_one_changes)
{
	const BankManager src = make_bank(3, 4, 8);
	// Taken before the changes, to show after each case that the source kept its bytes.
	const std::vector<uint8_t> src_image = write_image(src);
	ProgramSlot other;
	other.set_name("Other");
	other.set_nbr_param(2);
	const std::vector<uint8_t> other_image = write_image(other);
	struct Case
	{
		char const* what;
		std::function<void(ProgramSlot&)> change;
	};
	// Different ways to write to a program. With the writable buffer, the program must have its
	// own block before it hands out the pointer, because it cannot see the write that follows.
	const Case case_arr [] = {
		{ "value", [](ProgramSlot& p) { p.set_param(1, 0.5f); } },
		{ "value count", [](ProgramSlot& p) { p.set_nbr_param(5); } },
		{ "extra byte", [](ProgramSlot& p) { p.set_extra_byte(2, 99); } },
		{ "extra bytes in place", [](ProgramSlot& p) { p.use_extra_byte_buf() [2] = 99; } },
		{ "extra byte count", [](ProgramSlot& p) { p.set_extra_byte_size(9); } },
		{ "record", [&](ProgramSlot& p) { ASSERT_EQ(0, p.read_from_memory(other_image.data(), long(other_image.size()))); } },
		{ "assignment", [&](ProgramSlot& p) { p = other; } },
	};
	for (Case const& c : case_arr)
	{
		BankManager copy(src);
		BankManager assigned(5);
		assigned = src;
		for (BankManager* bank_ptr : { &copy, &assigned })
		{
			BankManager& bank = *bank_ptr;
			ASSERT_EQ(3, bank.get_nbr_prog());
			for (int i = 0; i < 3; ++i)
			{
				EXPECT_TRUE(bank[i].shares_with(src[i])) << c.what << " " << i;
			}
			c.change(bank[1]);
			EXPECT_FALSE(bank[1].shares_with(src[1])) << c.what;
			EXPECT_TRUE(bank[0].shares_with(src[0])) << c.what;
		}
		EXPECT_EQ(src_image, write_image(src)) << c.what;
	}
	// Reading is no change, through the writable accessor's const twin too.
	BankManager reader(src);
	// The const reference picks the const accessor, which leaves the block shared.
	BankManager const& view = reader;
	EXPECT_EQ(src[2].get_extra_byte(3), view[2].use_extra_byte_buf() [3]);
	EXPECT_TRUE(reader[2].shares_with(src[2]));
}

TEST(BankManager, crosses_threads_as_a_whole_copy_through_the_double_buffer)
{
	basic::LockFreeBuffer<BankManager> buffer;
	// Leaves nothing unread, so the first read returns false.
	buffer.mark_as_read();
	BankManager dsp_bank(12);
	dsp_bank.reserve_memory(1280, 17812, 1024);
	EXPECT_FALSE(buffer.read(dsp_bank));

	buffer.write(make_bank(12, 1216, 16788));
	ASSERT_TRUE(buffer.read(dsp_bank));
	EXPECT_STREQ("P11", dsp_bank[11].get_name());
	EXPECT_EQ(16788, dsp_bank[4].get_extra_byte_size());
	// The bank written above was already taken, so a second read reports nothing new.
	EXPECT_FALSE(buffer.read(dsp_bank));
}
