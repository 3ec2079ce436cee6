/*
 * Checks the binary stream classes as a pair: values go through a VectorWriter into a byte vector,
 * and a BinaryStreamInput reads them back from that memory. The encoding is big-endian, and
 * strings carry a four-byte length in front. The input half of the tests concentrates on failure:
 * which reads consume nothing, which stop half way, and where a refused seek leaves the position.
 * The caller passes the log text for a failure, and a null text keeps it silent.
 */
#include "brn/util/BinaryStreamInput.h"
#include "brn/util/BinaryStreamOutputBase.h"

#include "support/LogCapture.h"
#include "lib/brn/support/VectorWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace
{

using brn::util::BinaryStreamInput;
using Bytes = std::vector<unsigned char>;
using ::testing::ElementsAre;

constexpr int ERR = BinaryStreamInput::Err_RANGE;

using plx_test::VectorWriter;

// Writes one value, checks the bytes, reads them back into a variable that
// held something else, and checks the value and the position.
template <typename T>
void check_encoding(T val, T other, Bytes const& expected)
{
	SCOPED_TRACE(::testing::PrintToString(expected));
	VectorWriter w;
	w.write(val);
	EXPECT_EQ(w._bytes, expected);

	BinaryStreamInput in(w._bytes.data(), w._bytes.size());
	// Starts from a different value so that a read that stores nothing cannot pass.
	T back = other;
	EXPECT_EQ(in.read(back, nullptr), 0);
	// Compares bytes rather than values, because -0.0 == 0.0 would hide a lost sign bit.
	EXPECT_EQ(std::memcmp(&back, &val, sizeof(T)), 0);
	EXPECT_EQ(in.tell(), expected.size());
	EXPECT_TRUE(in.empty());
}

TEST(BinaryStream, each_type_is_written_big_endian_and_read_back)
{
	check_encoding<unsigned char>(0xAB, 1, { 0xAB });
	check_encoding<signed char>(-2, 5, { 0xFE });
	check_encoding<bool>(true, false, { 0x01 });
	check_encoding<bool>(false, true, { 0x00 });
	check_encoding<unsigned short>(0x1234, 7, { 0x12, 0x34 });
	check_encoding<short>(-2, 7, { 0xFF, 0xFE });
	check_encoding<unsigned int>(0x01020304u, 9, { 1, 2, 3, 4 });
	check_encoding<int>(-1, 9, { 0xFF, 0xFF, 0xFF, 0xFF });
	check_encoding<unsigned long long>(0x0102030405060708ULL, 3, { 1, 2, 3, 4, 5, 6, 7, 8 });
	check_encoding<long long>(-2, 3, { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE });
	// Pointers take eight bytes here, so this case counts on a 64-bit platform.
	check_encoding<void*>(reinterpret_cast<void*>(0x1122334455667788ULL), nullptr,
		{ 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88 });
	check_encoding<float>(1.0f, 2.0f, { 0x3F, 0x80, 0x00, 0x00 });
	check_encoding<double>(1.0, 2.0, { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0 });
	check_encoding<double>(-0.0, 0.0, { 0x80, 0, 0, 0, 0, 0, 0, 0 });
}

TEST(BinaryStream, string_is_length_then_bytes_without_terminator)
{
	VectorWriter w;
	w.write(std::string("ab"));
	// The length is a four-byte integer and counts the characters only.
	EXPECT_THAT(w._bytes, ElementsAre(0, 0, 0, 2, 'a', 'b'));

	BinaryStreamInput in(w._bytes.data(), w._bytes.size());
	std::string s = "previous";
	EXPECT_EQ(in.read(s, nullptr), 0);
	EXPECT_EQ(s, "ab");
	EXPECT_EQ(in.tell(), 6u);
}

TEST(BinaryStream, any_non_zero_byte_reads_as_true)
{
	const Bytes b { 0x80 };
	BinaryStreamInput in(b.data(), b.size());
	bool v = false;
	EXPECT_EQ(in.read(v, nullptr), 0);
	EXPECT_TRUE(v);
}

TEST(BinaryStream, reading_unsigned_int_from_one_two_three_four)
{
	const Bytes b { 1, 2, 3, 4, 9 };
	BinaryStreamInput in(b.data(), b.size());
	unsigned int v = 0;
	EXPECT_EQ(in.read(v, nullptr), 0);
	// The first byte weighs most: 16777216 + 131072 + 768 + 4 = 16909060.
	EXPECT_EQ(v, 1u * (1 << 24) + 2u * (1 << 16) + 3u * (1 << 8) + 4u);
	EXPECT_EQ(in.tell(), 4u);
	// size() is what remains, not the whole range, and data() points at the current position.
	EXPECT_EQ(in.size(), 1u);
	EXPECT_EQ(*in.data(), 9);
}

// Each read of k bytes with k - 1 left fails, keeps the target and the position.
TEST(BinaryStream, overrun_fails_without_consuming_and_logs_the_given_text)
{
	const Bytes b { 0xAA, 1, 2, 3, 4, 5, 6, 7 };
	// Runs one read twice with only the given number of bytes left, first with a log text and then
	// with null. The passed function returns the code of the read and checks for itself that its
	// variable kept its value.
	auto check = [&](char const* what, size_t left, std::function<int(BinaryStreamInput&, char const*)> read) {
		SCOPED_TRACE(what);
		plx_test::LogCapture log;
		BinaryStreamInput in(b.data(), b.size());
		// The offset counts back from the end: with 3 of 8 bytes left the position is 5.
		ASSERT_EQ(in.seek_end(left, nullptr), 0);
		const size_t pos = in.tell();
		EXPECT_EQ(read(in, "read failed here"), ERR);
		EXPECT_EQ(in.tell(), pos);
		ASSERT_EQ(log.lines().size(), 1u);
		EXPECT_EQ(log.lines()[0].level, 2);
		EXPECT_EQ(log.lines()[0].msg, "read failed here");

		// The capture is still active from the first read, so its line has to go before silence
		// can be checked.
		log.clear();
		EXPECT_EQ(read(in, nullptr), ERR);
		EXPECT_EQ(in.tell(), pos);
		EXPECT_TRUE(log.lines().empty());
	};
	check("uint8", 0, [](auto& in, auto err) { unsigned char v = 7; int r = in.read(v, err); EXPECT_EQ(v, 7); return r; });
	check("bool", 0, [](auto& in, auto err) { bool v = true; int r = in.read(v, err); EXPECT_TRUE(v); return r; });
	check("int16", 1, [](auto& in, auto err) { short v = 7; int r = in.read(v, err); EXPECT_EQ(v, 7); return r; });
	check("int32", 3, [](auto& in, auto err) { int v = 7; int r = in.read(v, err); EXPECT_EQ(v, 7); return r; });
	check("float", 3, [](auto& in, auto err) { float v = 7; int r = in.read(v, err); EXPECT_EQ(v, 7); return r; });
	// Eight-byte values use 3 bytes left, not 7, because they are read as two halves: with fewer
	// than 4 bytes the first half fails and nothing is consumed. The next test covers the case
	// where only the second half fails.
	check("int64", 3, [](auto& in, auto err) { long long v = 7; int r = in.read(v, err); EXPECT_EQ(v, 7); return r; });
	check("double", 3, [](auto& in, auto err) { double v = 7; int r = in.read(v, err); EXPECT_EQ(v, 7); return r; });
	check("string length", 3, [](auto& in, auto err) { std::string s = "x"; int r = in.read(s, err); EXPECT_EQ(s, "x"); return r; });
}

TEST(BinaryStream, eight_byte_value_with_only_the_first_half_leaves_it_consumed)
{
	const Bytes b { 1, 2, 3, 4, 5, 6 };
	BinaryStreamInput in(b.data(), b.size());
	unsigned long long v = 42;
	// The first four bytes are read, then only two are left for the second half. The target stays
	// at 42, but the position does not go back, so a caller cannot simply retry from the same
	// place.
	EXPECT_EQ(in.read(v, nullptr), ERR);
	EXPECT_EQ(v, 42u);
	EXPECT_EQ(in.tell(), 4u);
}

TEST(BinaryStream, string_longer_than_the_range_stops_after_its_length)
{
	const Bytes b { 0, 0, 0, 5, 'a', 'b' };
	BinaryStreamInput in(b.data(), b.size());
	std::string s = "keep";
	// The length 5 is read, but only two characters follow. The string is kept while the position
	// stays behind the length.
	EXPECT_EQ(in.read(s, nullptr), ERR);
	EXPECT_EQ(s, "keep");
	EXPECT_EQ(in.tell(), 4u);

	// A length near 4 GiB must not wrap the bounds check.
	const Bytes huge { 0xFF, 0xFF, 0xFF, 0xFF, 'a' };
	// In 32-bit arithmetic 4 + 0xFFFFFFFF would wrap to 3, which is below the range size of 5.
	BinaryStreamInput in2(huge.data(), huge.size());
	EXPECT_EQ(in2.read(s, nullptr), ERR);
	EXPECT_EQ(s, "keep");
}

TEST(BinaryStream, byte_block_points_into_the_range)
{
	const Bytes b { 1, 2, 3 };
	BinaryStreamInput in(b.data(), b.size());
	unsigned char const* p = nullptr;
	EXPECT_EQ(in.read(p, 2, nullptr), 0);
	// The block is not copied: the pointer refers to the stream's own memory and is valid only as
	// long as that memory is.
	EXPECT_EQ(p, b.data());
	EXPECT_EQ(in.tell(), 2u);

	EXPECT_EQ(in.read(p, 2, nullptr), ERR);
	// On failure the pointer becomes null, in contrast to the value reads, which keep their
	// target.
	EXPECT_EQ(p, nullptr);
	EXPECT_EQ(in.tell(), 2u);

	// Position 2 plus the largest size_t would wrap to 1, so a check that adds the two would let
	// this pass.
	EXPECT_EQ(in.read(p, std::numeric_limits<size_t>::max(), nullptr), ERR);
	EXPECT_EQ(in.tell(), 2u);
}

// A seek outside the range returns the error and still moves, to the nearest end of the range.
// Going to the end itself is valid, as it only means that nothing is left.
TEST(BinaryStream, positioning)
{
	const Bytes b(10, 0);
	BinaryStreamInput in(b.data(), b.size());

	EXPECT_EQ(in.seek_end(0, nullptr), 0);
	EXPECT_EQ(in.tell(), 10u);
	EXPECT_EQ(in.size(), 0u);
	EXPECT_TRUE(in.empty());

	EXPECT_EQ(in.seek_beg(3, nullptr), 0);
	// 3 - 5 is below zero, so the position becomes 0.
	EXPECT_EQ(in.advance(-5, nullptr), ERR);
	EXPECT_EQ(in.tell(), 0u);

	EXPECT_EQ(in.seek_beg(11, nullptr), ERR);
	EXPECT_EQ(in.tell(), 10u);

	// Counting back 11 from the end of 10 bytes falls before the start, hence 0, while
	// seek_beg(11) above stops at 10.
	EXPECT_EQ(in.seek_end(11, nullptr), ERR);
	EXPECT_EQ(in.tell(), 0u);

	EXPECT_EQ(in.advance(4, nullptr), 0);
	EXPECT_EQ(in.advance(0, nullptr), 0);
	EXPECT_EQ(in.advance(-1, nullptr), 0);
	EXPECT_EQ(in.tell(), 3u);
	EXPECT_EQ(in.advance(8, nullptr), ERR);
	EXPECT_EQ(in.tell(), 10u);
	// The smallest long has no positive counterpart, so negating it to get a distance would
	// overflow.
	EXPECT_EQ(in.advance(std::numeric_limits<long>::min(), nullptr), ERR);
	EXPECT_EQ(in.tell(), 0u);
}

TEST(BinaryStream, positioning_failure_logs_the_given_text)
{
	plx_test::LogCapture log;
	const Bytes b(2, 0);
	BinaryStreamInput in(b.data(), b.size());
	EXPECT_EQ(in.seek_beg(3, "bad seek"), ERR);
	EXPECT_THAT(log.messages(), ElementsAre("bad seek"));
}

TEST(BinaryStream, copy_views_the_same_bytes_from_the_start)
{
	const Bytes b(12, 0);
	BinaryStreamInput in(b.data(), b.size());
	in.seek_beg(10, nullptr);

	// A copy shares the memory but not the position: the source stands at 10, the copy starts at
	// 0. Assignment does the same below.
	BinaryStreamInput copy(in);
	EXPECT_EQ(copy.tell(), 0u);
	EXPECT_EQ(copy.size(), 12u);

	BinaryStreamInput assigned;
	assigned.seek_beg(0, nullptr);
	assigned = in;
	EXPECT_EQ(assigned.tell(), 0u);
	EXPECT_EQ(assigned.data(), b.data());
}

TEST(BinaryStream, default_or_null_stream_has_nothing_to_read)
{
	BinaryStreamInput def;
	EXPECT_TRUE(def.empty());
	EXPECT_EQ(def.data(), nullptr);
	int v = 3;
	EXPECT_EQ(def.read(v, nullptr), ERR);

	// A null pointer makes the range empty whatever size is given with it.
	BinaryStreamInput null_range(nullptr, 8);
	EXPECT_EQ(null_range.size(), 0u);
	EXPECT_EQ(null_range.read(v, nullptr), ERR);
	EXPECT_EQ(v, 3);
}

TEST(BinaryStream, overwrite_encodes_in_place)
{
	VectorWriter w;
	w.write(0u);
	w.write(0ULL);
	w.write(std::string("xyz"));
	// The vector holds 4 + 8 + 4 + 3 = 19 bytes, and the second argument is a byte offset into it.
	// Byte 2 keeps its old 0 because the short at 0 covers only two bytes and the single byte goes
	// to 3.
	w.overwrite(static_cast<short>(-2), 0);
	w.overwrite(0x0A0B0C0D0E0F1011ULL, 4);
	// Overwriting a string rewrites its length as well, so offset 12 is where the length starts,
	// not the characters. Equal lengths keep it within the old bytes.
	w.overwrite(std::string("abc"), 12);
	w.overwrite(static_cast<unsigned char>(9), 3);
	EXPECT_THAT(w._bytes, ElementsAre(
		0xFF, 0xFE, 0, 9,
		0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11,
		0, 0, 0, 3, 'a', 'b', 'c'));
}

TEST(BinaryStream, fronts_go_through_the_writer_hooks)
{
	VectorWriter w;
	EXPECT_TRUE(w.empty());
	const unsigned char tail [] = { 3, 4 };
	const unsigned char head [] = { 1, 2 };
	w.write(tail, 2);
	// The block is inserted whole before the existing bytes, in its own order.
	w.write_front(head, 2);
	EXPECT_EQ(w.size(), 4u);
	EXPECT_THAT(Bytes(w.data(), w.data() + w.size()), ElementsAre(1, 2, 3, 4));
	w.clear();
	EXPECT_TRUE(w.empty());
}

}  // namespace
