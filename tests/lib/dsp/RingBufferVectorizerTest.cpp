/*
 * Checks how a block is cut into segments so that no cursor runs over the end of a ring buffer.
 * After start, the caller reads the segment length, handles that many samples and calls next,
 * until no length remains.
 */
#include "dsp/RingBufferVectorizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Walk
{
	std::vector<long> segs;
	std::vector<long> end_pos;
};

// Runs the vectorizer from its present state to the end of the block, so segments already passed
// with next are not listed.
Walk walk(dsp::RingBufferVectorizer& v, int nbr_curs)
{
	Walk w;
	while (v.get_rem_len() > 0)
	{
		w.segs.push_back(v.get_seg_len());
		v.next();
	}
	for (int c = 0; c < nbr_curs; ++c)
	{
		w.end_pos.push_back(v.get_curs_pos(c));
	}
	return w;
}

}  // namespace

TEST(RingBufferVectorizer, segments_stop_at_the_ring_end_of_every_cursor)
{
	dsp::RingBufferVectorizer v;
	v.set_size(64);
	v.start(10, 60L);
	const Walk one = walk(v, 1);
	EXPECT_EQ((std::vector<long>{ 4, 6 }), one.segs);
	EXPECT_EQ((std::vector<long>{ 6 }), one.end_pos);

	// The cursor at 60 has 4 samples to the ring end and limits both; the other 16 samples then
	// fit in one segment.
	v.start(20, 10L, 60L);
	EXPECT_EQ(4, v.get_seg_len());
	v.next();
	EXPECT_EQ(14, v.get_curs_pos(0));
	EXPECT_EQ(0, v.get_curs_pos(1));
	const Walk two = walk(v, 2);
	EXPECT_EQ((std::vector<long>{ 16 }), two.segs);
	EXPECT_EQ((std::vector<long>{ 30, 16 }), two.end_pos);
}

TEST(RingBufferVectorizer, empty_block_and_cursor_at_the_end)
{
	dsp::RingBufferVectorizer v;
	v.set_size(64);
	v.start(0, 5L);
	EXPECT_EQ(0, v.get_seg_len());
	EXPECT_EQ(0, v.get_rem_len());

	// A cursor exactly at the ring length gives an empty segment, then wraps.
	v.start(8, 64L);
	EXPECT_EQ(0, v.get_seg_len());
	v.next();
	EXPECT_EQ(0, v.get_curs_pos(0));
	EXPECT_EQ(8, v.get_seg_len());
}

TEST(RingBufferVectorizer, long_blocks_never_cross_the_ring_end_and_cover_the_block)
{
	dsp::RingBufferVectorizer v;
	v.set_size(16);
	const long pos[3] = { 3, 11, 15 };
	v.start(100, 3, pos);
	long expected[3] = { 3, 11, 15 };
	long total = 0;
	while (v.get_rem_len() > 0)
	{
		const long s = v.get_seg_len();
		// An empty segment would not shorten the remaining length, so the assertion also keeps
		// this loop from running on.
		ASSERT_GT(s, 0);
		for (int c = 0; c < 3; ++c)
		{
			ASSERT_EQ(expected[c], v.get_curs_pos(c));
			ASSERT_LE(v.get_curs_pos(c) + s, 16);
			expected[c] = (expected[c] + s) % 16;
		}
		total += s;
		v.next();
	}
	EXPECT_EQ(100, total);

	// restart keeps the cursors where they are.
	v.restart(5);
	for (int c = 0; c < 3; ++c)
	{
		EXPECT_EQ(expected[c], v.get_curs_pos(c));
	}
	EXPECT_EQ(5, v.get_rem_len());
}
