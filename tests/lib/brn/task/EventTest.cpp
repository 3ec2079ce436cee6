/*
 * Checks events whose payload is a run of typed items, written with push and read back in order
 * with pop. A type tag ahead of each item lets a wrong read be logged and stepped over. Events
 * live in pooled cells: a direct user gives the cell back with return_cell, while an event sent
 * through a port goes back when the received handle is destroyed. Captured logs and free-cell
 * counts show that nothing is misread or kept.
 */
#include "brn/conc/LockFreeCell.h"
#include "brn/task/Event.h"
#include "brn/task/EventProvider.h"
#include "brn/task/Port.h"
#include "brn/zlog/Debugger.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brn::task::Event;
using brn::task::EventProvider;
using brn::task::Port;

namespace
{

enum Colour
{
	Colour_RED = 3,
	Colour_BLUE
};

// A class item that counts its live copies.
class Tracked
{
public:
	explicit Tracked(int v = 0) : _v(v) { ++ _nbr_alive; }
	// Copies must be counted as well, since pushing and popping a class item makes them;
	// assignment creates no object and leaves the count alone.
	Tracked(Tracked const& other) : _v(other._v) { ++ _nbr_alive; }
	~Tracked() { -- _nbr_alive; }
	Tracked& operator=(Tracked const&) = default;

	int _v;
	static inline int _nbr_alive = 0;
};

// Returns copies of the lines, so a result stays usable after the capture is cleared.
std::vector<plx_test::LogCapture::Line> errors_of(plx_test::LogCapture const& log)
{
	std::vector<plx_test::LogCapture::Line> res;
	for (auto const& l : log.lines())
	{
		if (l.level == brn::zlog::Debugger::Level_ERROR)
		{
			res.push_back(l);
		}
	}
	return res;
}

}  // namespace

TEST(Event, items_come_back_in_the_order_and_types_written)
{
	Event& e = Event::get("void Test::items()");
	EXPECT_STREQ("void Test::items()", e.get_name());
	EXPECT_EQ(1, e.get_use_count());
	e.push(7);
	e.push(std::string("a string too long for any in-place buffer of the library"));
	e.push(true);
	e.push(Colour_BLUE);
	e.push(2.5f);

	const size_t tag = sizeof(void*);
	// A string takes only a pointer's width in the payload. With 8-byte pointers and a 4-byte int,
	// int and string take 12 + 16 = 28 bytes, the bool's value is at offset 36, the enum's tag
	// starts at 37 and the total is 61.
	const size_t size_before_bool = (tag + sizeof(int)) + (tag + sizeof(void*));
	// The bool takes one byte after its tag, so the next item starts unaligned.
	EXPECT_EQ(1, e.get_payload_data() [size_before_bool + tag]);
	EXPECT_EQ(size_before_bool + tag + 1 + (tag + 4) + (tag + sizeof(float)), e.get_payload_size());

	plx_test::LogCapture log;
	EXPECT_EQ(7, e.pop<int>());
	EXPECT_EQ("a string too long for any in-place buffer of the library", e.pop<std::string>());
	EXPECT_TRUE(e.pop<bool>());
	EXPECT_EQ(Colour_BLUE, e.pop<Colour>());
	EXPECT_EQ(2.5f, e.pop<float>());
	EXPECT_EQ(int32_t(e.get_payload_size()), e.get_read_pos());
	EXPECT_TRUE(e.is_read_complete());
	EXPECT_TRUE(log.lines().empty());
	e.return_cell();
}

TEST(Event, a_mismatched_item_is_logged_skipped_and_never_read_as_another_type)
{
	Event& e = Event::get("void Test::mismatch()");
	e.push(0x40490fdb);  // the bits of a float near pi
	e.push(std::string("after"));
	e.push(5);

	plx_test::LogCapture log;
	// The int's bits are not reinterpreted: the read gives the default 0.0f and logs one error.
	EXPECT_EQ(0.0f, e.pop<float>());
	auto err = errors_of(log);
	ASSERT_EQ(1u, err.size());
	EXPECT_EQ("Expected float got int", err [0].msg);

	// The reader is back in step with the writer.
	EXPECT_EQ("after", e.pop<std::string>());

	log.clear();
	// The unread item is the int 5. Both calls complain about the type, and after the skip that
	// int is behind the reader.
	EXPECT_FALSE(e.check_type<std::string>());
	e.skip<std::string>();
	err = errors_of(log);
	ASSERT_EQ(2u, err.size());
	EXPECT_NE(std::string::npos, err [0].msg.find("got int"));

	// Past the end: logged, a default value, nothing read.
	log.clear();
	EXPECT_EQ(0, e.pop<int>());
	err = errors_of(log);
	ASSERT_EQ(1u, err.size());
	EXPECT_EQ("Expected int got the end of the payload", err [0].msg);
	e.return_cell();
}

TEST(Event, push_front_puts_the_item_before_the_others)
{
	Event& e = Event::get("void Test::front()");
	e.push(std::string("payload"));
	e.push(11);
	// Each front insertion goes ahead of the earlier ones, so the bool pushed last is read first.
	e.push_front(Colour_RED);
	e.push_front(true);
	EXPECT_TRUE(e.pop<bool>());
	EXPECT_EQ(Colour_RED, e.pop<Colour>());
	EXPECT_EQ("payload", e.pop<std::string>());
	EXPECT_EQ(11, e.pop<int>());
	EXPECT_TRUE(e.is_read_complete());
	e.return_cell();
}

TEST(Event, class_items_left_unread_are_destroyed_when_the_event_is_cleaned)
{
	// The counter is static, so an object left over from elsewhere would spoil the counts below.
	ASSERT_EQ(0, Tracked::_nbr_alive);
	Event& e = Event::get("void Test::tracked()");
	e.push(Tracked(1));
	e.push(Tracked(2));
	e.push(Tracked(3));
	// The temporaries are gone by now; the three left are the event's own copies.
	EXPECT_EQ(3, Tracked::_nbr_alive);
	{
		const Tracked first = e.pop<Tracked>();
		EXPECT_EQ(1, first._v);
		EXPECT_EQ(3, Tracked::_nbr_alive);  // the copy out, the two left
	}
	// The second item is destroyed without being copied out. The third stays unread, for
	// return_cell to destroy.
	e.skip<Tracked>();
	EXPECT_EQ(1, Tracked::_nbr_alive);
	e.return_cell();
	EXPECT_EQ(0, Tracked::_nbr_alive);
}

TEST(Event, a_port_handle_returns_the_event_to_the_pool_exactly_once)
{
	EventProvider& provider = EventProvider::use_instance();
	// Taken before the event is, so that the count must return to this value at the end.
	const int nbr_free = provider.use_pool().get_nbr_free_cells();
	Port port;
	Event& e = Event::get("void Test::port()");
	Event::CellType* const cell_ptr = e.get_cell();
	e.push(99);
	e.push(std::string("reply"));
	port.send(e);
	{
		Event h = port.recv();
		// The handle holds a use of its own beside the one the event was created with, and its
		// destruction at the end of the block sends the cell back.
		EXPECT_EQ(2, h.get_use_count());
		EXPECT_EQ(cell_ptr, h.get_cell());
		EXPECT_EQ(99, h.pop<int>());
		EXPECT_EQ("reply", h.pop<std::string>());
		EXPECT_EQ(nbr_free - 1, provider.use_pool().get_nbr_free_cells());
	}
	EXPECT_EQ(nbr_free, provider.use_pool().get_nbr_free_cells());

	// The cell comes back clean: the next taker finds an empty payload.
	Event& again = Event::get("void Test::port_again()");
	// The cell returned last is the one handed out next, so the same cell can be inspected after
	// its cleaning.
	EXPECT_EQ(cell_ptr, again.get_cell());
	EXPECT_EQ(0u, again.get_payload_size());
	EXPECT_EQ(0, again.get_read_pos());
	again.return_cell();
}

TEST(EventProvider, starts_with_one_zone_and_grows_a_second_of_96_when_all_are_in_flight)
{
	// A provider of its own starts from known counts, which the shared instance could not promise.
	EventProvider provider;
	EXPECT_EQ(1, provider.use_pool().get_nbr_zones());
	EXPECT_EQ(64, provider.use_pool().get_nbr_free_cells());
	std::vector<Event*> taken;
	for (int i = 0; i < 64; ++i)
	{
		taken.push_back(&provider.get_event("void Test::fill()"));
	}
	EXPECT_EQ(1, provider.use_pool().get_nbr_zones());
	taken.push_back(&provider.get_event("void Test::overflow()"));
	EXPECT_EQ(2, provider.use_pool().get_nbr_zones());
	// The 65th event brings in a zone of 96 cells and uses one; with all 65 back, 64 + 96 = 160
	// are free.
	EXPECT_EQ(95, provider.use_pool().get_nbr_free_cells());
	for (Event* e : taken)
	{
		provider.return_event(*e);
	}
	EXPECT_EQ(160, provider.use_pool().get_nbr_free_cells());
}
