/*
 * These tests drive a buffer that hands the newest object from one writer to one reader, first in
 * a single thread and then across two. A post stays unread until the reader takes it, and a newer
 * post replaces an older one, so posts may be skipped but must not be torn, repeated or reordered.
 * The reader takes a post by copy with read or by trade with read_swap, while the writer may empty
 * its own slot between posts. Helper types make mid-write reads, mixed objects and copies visible.
 */
#include "basic/LockFreeBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>

namespace
{

using IntBuffer = basic::LockFreeBuffer<int>;

TEST(LockFreeBuffer, a_new_buffer_announces_its_default_object)
{
	// The object given at construction counts as unread, which is why tests that need a quiet
	// start call mark_as_read first.
	IntBuffer buf(42);
	EXPECT_TRUE(buf.has_unread());
	int v = 0;
	EXPECT_TRUE(buf.read(v));
	EXPECT_EQ(42, v);
	EXPECT_FALSE(buf.has_unread());
	EXPECT_FALSE(buf.read(v));
}

TEST(LockFreeBuffer, after_marking_as_read_a_read_takes_nothing)
{
	IntBuffer buf;
	buf.mark_as_read();
	EXPECT_FALSE(buf.has_unread());
	// The value -1 would be overwritten if the refused read touched its target.
	int v = -1;
	EXPECT_FALSE(buf.read(v));
	EXPECT_EQ(-1, v);
}

TEST(LockFreeBuffer, only_the_newest_of_several_posts_is_read)
{
	IntBuffer buf;
	buf.mark_as_read();
	buf.write(1);
	buf.write(2);
	buf.write(3);
	int v = 0;
	EXPECT_TRUE(buf.read(v));
	EXPECT_EQ(3, v);
	EXPECT_FALSE(buf.read(v));

	// Each later post arrives once, also after many rounds through the slots.
	for (int i = 10; i < 20; ++i)
	{
		buf.write(i);
		ASSERT_TRUE(buf.read(v));
		EXPECT_EQ(i, v);
		EXPECT_FALSE(buf.read(v));
	}
}

TEST(LockFreeBuffer, fill_sets_every_slot_and_keeps_the_unread_state)
{
	IntBuffer buf;
	buf.fill(7);
	int v = 0;
	EXPECT_TRUE(buf.read(v));
	EXPECT_EQ(7, v);
	buf.write(8);
	buf.mark_as_read();
	// Filling changes the slots but announces nothing: here the buffer stays read, while above the
	// new buffer was still unread and delivered the 7.
	buf.fill(0);
	EXPECT_FALSE(buf.has_unread());
}

// An object whose assignment lets the test act in the middle of a write.
struct Probe
{
	int _val = 0;
	basic::LockFreeBuffer<Probe>* _buf_ptr = nullptr;
	bool* _read_ok_ptr = nullptr;

	Probe() = default;
	Probe(Probe const&) = default;
	// Only _val is copied, so the objects in the slots keep a null _buf_ptr. The nested read
	// assigns from such a slot and therefore cannot start another read.
	Probe& operator=(Probe const& other)
	{
		_val = other._val;
		if (other._buf_ptr != nullptr)
		{
			Probe out;
			*other._read_ok_ptr = other._buf_ptr->read(out);
		}
		return *this;
	}
};

TEST(LockFreeBuffer, a_read_during_a_write_takes_nothing_and_leaves_the_post_unread)
{
	basic::LockFreeBuffer<Probe> buf;
	buf.mark_as_read();
	Probe first;
	first._val = 1;
	buf.write(first);

	// Starting from true, a false afterwards proves that the nested read really ran and was
	// refused, even though the first post had been waiting.
	bool read_ok = true;
	Probe second;
	second._val = 2;
	second._buf_ptr = &buf;
	second._read_ok_ptr = &read_ok;
	buf.write(second);
	EXPECT_FALSE(read_ok);

	Probe out;
	EXPECT_TRUE(buf.has_unread());
	EXPECT_TRUE(buf.read(out));
	EXPECT_EQ(2, out._val);
}

// A large object that shows any mix of two posts, with an allocating member.
struct TornRecord
{
	uint64_t _seq = 0;
	std::array<uint64_t, 61> _copy_arr {};
	std::string _text;

	void set(uint64_t seq)
	{
		_seq = seq;
		// The multiplier is odd, so under 64-bit wraparound different sequence numbers give
		// different fillings.
		_copy_arr.fill(seq * 0x9E3779B97F4A7C15ULL);
		// The length varies from 0 to 96, so the string's own storage changes between posts too.
		// Sequence 100 gives 3 letters 'w'.
		_text.assign(static_cast<size_t>(seq % 97), static_cast<char>('a' + seq % 26));
	}

	bool is_whole() const
	{
		for (uint64_t v : _copy_arr)
		{
			if (v != _seq * 0x9E3779B97F4A7C15ULL)
			{
				return false;
			}
		}
		return _text == std::string(static_cast<size_t>(_seq % 97), static_cast<char>('a' + _seq % 26));
	}
};

// clear_flag: the writer empties its slot after each post; swap_flag: the
// reader takes posts with read_swap.
void run_two_threads(bool clear_flag, bool swap_flag = false)
{
	constexpr uint64_t nbr_posts = 20000;
	basic::LockFreeBuffer<TornRecord> buf;
	buf.mark_as_read();
	std::atomic<bool> done { false };

	std::thread writer([&] {
		TornRecord rec;
		// Numbering starts at 1 because the reader's last_seq starts at 0 and a post must exceed
		// it.
		for (uint64_t seq = 1; seq <= nbr_posts; ++seq)
		{
			rec.set(seq);
			buf.write(rec);
			if (clear_flag)
			{
				buf.clear_writer_slot();
			}
		}
		// The release store pairs with the acquire load in the reader's loop, so a reader that
		// sees true also sees the writes made before it.
		done.store(true, std::memory_order_release);
	});

	uint64_t last_seq = 0;
	uint64_t nbr_torn = 0;
	uint64_t nbr_backwards = 0;
	TornRecord rec;
	auto check = [&] {
		if (!rec.is_whole())
		{
			++nbr_torn;
		}
		// Equality counts as well, so a post delivered twice is caught.
		if (rec._seq <= last_seq)
		{
			++nbr_backwards;
		}
		last_seq = rec._seq;
	};
	// With read_swap the reader's previous record goes back into the buffer, so handing that stale
	// object out again would show up as a step backwards.
	auto take = [&] { return swap_flag ? buf.read_swap(rec) : buf.read(rec); };
	while (!done.load(std::memory_order_acquire))
	{
		if (take())
		{
			check();
		}
	}
	writer.join();
	// The last post may arrive between the final take in the loop and the load of done, so one
	// more attempt is needed once the writer has ended.
	if (take())
	{
		check();
	}

	EXPECT_EQ(0u, nbr_torn);
	EXPECT_EQ(0u, nbr_backwards);
	EXPECT_EQ(nbr_posts, last_seq);
	EXPECT_FALSE(buf.has_unread());
}

TEST(LockFreeBuffer, across_two_threads_the_reader_sees_whole_objects_in_order_and_the_last_post)
{
	run_two_threads(false);
}

TEST(LockFreeBuffer, a_writer_that_empties_its_slot_after_each_post_still_delivers_whole_posts)
{
	run_two_threads(true);
}

TEST(LockFreeBuffer, a_reader_that_swaps_sees_whole_objects_in_order_and_the_last_post)
{
	run_two_threads(false, true);
	// With both flags on, the slot the writer empties can hold a record that the reader traded in.
	run_two_threads(true, true);
}

// Counts the copies made of it; swapping is no copy.
struct CopyCounted
{
	static inline int nbr_copies = 0;
	int _val = 0;

	CopyCounted() = default;
	explicit CopyCounted(int val) : _val(val) {}
	CopyCounted(CopyCounted const& other) : _val(other._val) { ++nbr_copies; }
	CopyCounted& operator=(CopyCounted const& other) { _val = other._val; ++nbr_copies; return *this; }
	// An unqualified swap call finds this friend by argument-dependent lookup. It exchanges the
	// ints directly, whereas the generic std::swap would go through the counted copy operations.
	friend void swap(CopyCounted& a, CopyCounted& b) noexcept { std::swap(a._val, b._val); }
};

// The reader's old object waits in the buffer, is never delivered again, and
// the writer's next posts write over it.
TEST(LockFreeBuffer, a_swapping_read_trades_the_readers_object_for_the_post_without_a_copy)
{
	basic::LockFreeBuffer<CopyCounted> buf;
	buf.mark_as_read();
	CopyCounted mine(-1);
	EXPECT_FALSE(buf.read_swap(mine));
	EXPECT_EQ(-1, mine._val);
	for (int i = 1; i <= 6; ++i)
	{
		buf.write(CopyCounted(i));
		// The count is taken after the post, since the write itself copies; only the swapping read
		// must add nothing.
		const int nbr_copies = CopyCounted::nbr_copies;
		ASSERT_TRUE(buf.read_swap(mine));
		EXPECT_EQ(nbr_copies, CopyCounted::nbr_copies);
		EXPECT_EQ(i, mine._val);
		EXPECT_FALSE(buf.read_swap(mine));
		EXPECT_EQ(i, mine._val);
	}
	// A copying read after swapping ones gets the newest post, not a traded object.
	buf.write(CopyCounted(7));
	buf.write(CopyCounted(8));
	CopyCounted copy;
	ASSERT_TRUE(buf.read(copy));
	EXPECT_EQ(8, copy._val);
}

TEST(LockFreeBuffer, emptying_the_writers_slot_keeps_the_post_that_waits_and_the_one_taken)
{
	basic::LockFreeBuffer<std::string> buf;
	buf.mark_as_read();
	buf.write("first");
	buf.write("second");
	// This empties the slot kept for the next write, not the waiting "second".
	buf.clear_writer_slot();
	std::string v;
	ASSERT_TRUE(buf.read(v));
	EXPECT_EQ("second", v);

	for (int i = 0; i < 6; ++i)
	{
		// Lengths from 100 to 105 and changing letters make a cleared or stale string easy to tell
		// from the post.
		const std::string post(size_t(100 + i), char('a' + i));
		buf.write(post);
		buf.clear_writer_slot();
		ASSERT_TRUE(buf.read(v));
		EXPECT_EQ(post, v);
		EXPECT_FALSE(buf.read(v));
	}
}

}  // namespace
