/*
 * These tests check the byte layout of chunks, the walk over a buffer of them, a CRC-32 and the
 * storing of an object inside a chunk. A chunk is an 8-byte header, made of a four-byte identifier
 * and a big-endian 32-bit size, followed by its data. IffChunk is laid over memory that the caller
 * owns, and IffChunkWalker steps from one chunk to the next within a given length, keeping a
 * status that tells a normal end from a truncated chunk. The CRC is compared with zlib's, and
 * Record shows the order for storing: ask for the size, write the header, then write the data.
 */
#include "basic/Crc32.h"
#include "basic/Err.h"
#include "basic/IffChunk.h"
#include "basic/IffChunkWalker.h"
#include "basic/SerializableInterface.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using basic::IffChunk;
using Bytes = std::vector<unsigned char>;

const unsigned char* id(const char* txt)
{
	return reinterpret_cast<const unsigned char*>(txt);
}

TEST(IffChunk, a_written_sequence_is_byte_exact_without_padding)
{
	// The buffer holds two headers with 5 and 2 data bytes. The 0xEE filling makes any byte that
	// is left unwritten show up in the final comparison.
	Bytes buf(8 + 5 + 8 + 2, 0xEE);
	IffChunk* c = IffChunk::from(buf.data());
	c->set_id(id("Sett"));
	c->set_size(5);
	std::memcpy(c->get_data(), "abcde", 5);
	// An alignment of 1 means no padding, so the next header starts at the odd offset 8 + 5 = 13.
	c = c->jump_to_next(1);
	EXPECT_EQ(buf.data() + 13, reinterpret_cast<unsigned char*>(c));
	c->set_id(id("Bank"));
	c->set_size(2);
	c->get_data()[0] = 1;
	c->get_data()[1] = 2;
	EXPECT_EQ(buf.data() + buf.size(), reinterpret_cast<unsigned char*>(c->jump_to_next(1)));

	const Bytes expected {
		'S', 'e', 't', 't', 0, 0, 0, 5, 'a', 'b', 'c', 'd', 'e',
		'B', 'a', 'n', 'k', 0, 0, 0, 2, 1, 2,
	};
	EXPECT_EQ(expected, buf);
}

TEST(IffChunk, sizes_are_the_low_32_bits_big_endian)
{
	unsigned char hdr[8] = {};
	IffChunk* c = IffChunk::from(hdr);
	// The leading 1 lies above the low 32 bits and is dropped.
	c->set_size(0x123456789L);
	EXPECT_EQ((Bytes { 0x23, 0x45, 0x67, 0x89 }), Bytes(hdr + 4, hdr + 8));
	EXPECT_EQ(0x23456789L, c->get_size());
	c->set_size(0xFFFFFFF0L);
	EXPECT_EQ(0xFFFFFFF0L, c->get_size());  // unsigned, never a step backwards
}

TEST(IffChunk, steps_and_alignment)
{
	unsigned char buf[64] = {};
	IffChunk* c = IffChunk::from(buf);
	struct Case { long size; int alignment; long aligned; };
	const Case cases[] = {
		{ 36, 1, 36 }, { 5, 1, 5 }, { 0, 1, 0 }, { 5, 2, 6 }, { 6, 2, 6 }, { 5, 4, 8 }, { 9, 8, 16 },
	};
	for (auto const& cs : cases)
	{
		// The header keeps the unpadded size; only the step is rounded up. With size 5 and
		// alignment 4 the data take 8 bytes, so the next chunk starts at 16.
		c->set_size(cs.size);
		EXPECT_EQ(cs.aligned, c->compute_aligned_size(cs.alignment)) << cs.size << "/" << cs.alignment;
		EXPECT_EQ(buf + 8 + cs.aligned, reinterpret_cast<unsigned char*>(c->jump_to_next(cs.alignment)));
	}
	EXPECT_EQ(buf + 8, c->get_data());
	EXPECT_EQ(buf + 8, reinterpret_cast<unsigned char*>(c->get_nested_chunk()));
}

TEST(IffChunk, identifiers_compare_as_four_exact_bytes)
{
	unsigned char hdr[8] = {};
	IffChunk* c = IffChunk::from(hdr);
	c->set_id(id("PIID"));
	EXPECT_TRUE(c->compare_id(id("PIID")));
	EXPECT_FALSE(c->compare_id(id("piid")));
	EXPECT_FALSE(c->compare_id(id("PIIE")));
}

// The header is written before the data are appended, because the insertion may move the vector
// and would leave an earlier IffChunk pointer dangling.
Bytes make_chunk(const char* name, Bytes const& data)
{
	Bytes b(8);
	IffChunk::from(b.data())->set_id(id(name));
	IffChunk::from(b.data())->set_size(static_cast<long>(data.size()));
	b.insert(b.end(), data.begin(), data.end());
	return b;
}

TEST(IffChunkWalker, walks_whole_chunks_and_finds_them_by_identifier)
{
	Bytes buf = make_chunk("AAAA", { 1, 2, 3 });
	const Bytes b = make_chunk("BBBB", {});
	const Bytes c = make_chunk("CCCC", { 9 });
	buf.insert(buf.end(), b.begin(), b.end());
	buf.insert(buf.end(), c.begin(), c.end());
	buf.insert(buf.end(), { 0, 0, 0 });  // trailing bytes shorter than a header

	basic::IffChunkWalker walker(buf.data(), static_cast<long>(buf.size()));
	std::vector<long> pos_list;
	for (; walker.get_cur() != nullptr; walker.next())
	{
		pos_list.push_back(walker.get_pos());
	}
	// The steps are 8 + 3 = 11 and 11 + 8 + 0 = 19, so an empty chunk still advances the walk.
	// After the last chunk 3 bytes remain; as they cannot hold a header, they count as a normal
	// end with status 0.
	EXPECT_EQ((std::vector<long> { 0, 11, 19 }), pos_list);
	EXPECT_EQ(0, walker.get_status());

	basic::IffChunkWalker finder(buf.data(), static_cast<long>(buf.size()));
	IffChunk const* found = finder.find(id("CCCC"));
	ASSERT_NE(nullptr, found);
	EXPECT_EQ(9, found->get_data()[0]);
	EXPECT_EQ(nullptr, finder.find(id("AAAA")));  // only forward
}

TEST(IffChunkWalker, a_truncated_buffer_is_refused)
{
	Bytes buf = make_chunk("AAAA", { 1, 2 });
	const Bytes b = make_chunk("BBBB", { 1, 2, 3, 4 });
	buf.insert(buf.end(), b.begin(), b.end());

	// Every prefix of the 22 bytes is tried; the first chunk ends at 10 and the second at 22.
	for (long len = 0; len <= static_cast<long>(buf.size()); ++len)
	{
		basic::IffChunkWalker walker(buf.data(), len);
		int nbr = 0;
		for (; walker.get_cur() != nullptr; walker.next())
		{
			++nbr;
		}
		// Truncated means that a whole header is present but its data are not: lengths 8 and 9 for
		// the first chunk, 18 to 21 for the second. With 12 bytes only 2 follow the first chunk,
		// which is a normal end.
		const bool cut = (len >= 8 && len < 10) || (len >= 18 && len < 22);
		EXPECT_EQ(cut ? basic::Err_DATA_TRUNCATED : 0, walker.get_status()) << len;
		// A chunk that was complete is still visited before the cut one is refused, so length 20
		// gives one chunk and an error.
		EXPECT_EQ(len >= 22 ? 2 : len >= 10 ? 1 : 0, nbr) << len;
	}

	// A size near 4 GiB is refused too, not wrapped into the buffer.
	Bytes big = make_chunk("HUGE", { 1 });
	IffChunk::from(big.data())->set_size(0xFFFFFFFFL);
	basic::IffChunkWalker walker(big.data(), static_cast<long>(big.size()));
	EXPECT_EQ(nullptr, walker.get_cur());
	EXPECT_EQ(basic::Err_DATA_TRUNCATED, walker.get_status());
	EXPECT_FALSE(IffChunk::from(big.data())->fits_in(static_cast<long>(big.size())));
}

// The start value is the raw register, so a CRC can be run with or without zlib's inversions.
unsigned long crc_of(std::string const& s, unsigned long start = 0)
{
	return basic::Crc32::compute(reinterpret_cast<const unsigned char*>(s.data()), static_cast<long>(s.size()), start);
}

TEST(Crc32, the_table_is_zlibs)
{
	// The element type of zlib's table depends on how zlib was configured, hence the auto here and
	// the cast in the comparison.
	const auto* zlib_lut = get_crc_table();
	for (int i = 0; i < 256; ++i)
	{
		EXPECT_EQ(static_cast<unsigned long>(zlib_lut[i]), basic::Crc32::_lut[i]) << i;
	}
}

TEST(Crc32, the_register_starts_at_zero_without_final_inversion)
{
	EXPECT_EQ(0UL, crc_of(""));
	// A zero register stays zero over zero bytes, so leading zero bytes do not affect the result.
	// The byte 1 then yields table entry 1 unchanged.
	EXPECT_EQ(0UL, crc_of(std::string(1, '\0')));
	EXPECT_EQ(0x77073096UL, crc_of(std::string(1, '\1')));
	EXPECT_EQ(0xCA6598D0UL, crc_of("abc"));

	// With zlib's inversions the same register gives zlib's crc32.
	for (std::string s : { "abc", "123456789", "/samples/kick.wav" })
	{
		const auto zlib_crc = ::crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()));
		EXPECT_EQ(static_cast<unsigned long>(zlib_crc), crc_of(s, 0xFFFFFFFFUL) ^ 0xFFFFFFFFUL) << s;
	}
	// This is the well-known check value of CRC-32 for these nine digits.
	EXPECT_EQ(0xCBF43926UL, crc_of("123456789", 0xFFFFFFFFUL) ^ 0xFFFFFFFFUL);
}

// A record as the serialisable classes store one: a big-endian count and bytes.
class Record : public basic::SerializableInterface
{
public:
	std::string _text;

	// Both length checks come before _text is touched, so a failed read leaves the object as it
	// was. The first check also keeps the two count bytes from being read out of a shorter buffer.
	int read_from_memory(const unsigned char* src, long nbr_bytes) override
	{
		if (nbr_bytes < 2)
		{
			return basic::Err_DATA_TRUNCATED;
		}
		const long len = (long(src[0]) << 8) | src[1];
		if (len > nbr_bytes - 2)
		{
			return basic::Err_DATA_TRUNCATED;
		}
		_text.assign(reinterpret_cast<const char*>(src + 2), static_cast<size_t>(len));
		return 0;
	}
	// The destination length is not passed in, so the caller must provide get_object_size() bytes.
	// The count has 16 bits, which limits the text to 65535 bytes.
	int write_to_memory(unsigned char* dst) const override
	{
		dst[0] = static_cast<unsigned char>(_text.size() >> 8);
		dst[1] = static_cast<unsigned char>(_text.size());
		std::memcpy(dst + 2, _text.data(), _text.size());
		return 0;
	}
	long get_object_size() const override { return 2 + static_cast<long>(_text.size()); }
};

TEST(SerializableInterface, an_object_round_trips_through_a_chunk_and_a_short_read_changes_nothing)
{
	Record out;
	out._text = "kick";
	Bytes buf(8 + out.get_object_size());
	IffChunk* c = IffChunk::from(buf.data());
	c->set_id(id("Test"));
	c->set_size(out.get_object_size());
	ASSERT_EQ(0, out.write_to_memory(c->get_data()));

	Record in;
	in._text = "old";
	// The object takes 2 + 4 = 6 bytes. With 5 offered, the stored count 4 exceeds the 3 bytes
	// left, and the read is refused.
	EXPECT_EQ(basic::Err_DATA_TRUNCATED, in.read_from_memory(c->get_data(), c->get_size() - 1));
	EXPECT_EQ("old", in._text);
	EXPECT_EQ(0, in.read_from_memory(c->get_data(), c->get_size()));
	EXPECT_EQ("kick", in._text);
}

}  // namespace
