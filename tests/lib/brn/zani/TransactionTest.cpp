/*
 * Checks how recorded procedure calls, the atoms, travel from the recording thread to the refresh
 * that runs them, and how the memory pools underneath behave. A test pushes atoms into the current
 * transaction, sends it, and lets ZaniVideo run a refresh; the procedures then log what they
 * received into g_seen. ZaniVideo::step needs an explicit send before it, whereas the tests that
 * call ZaniVideo::frame leave the sending to it. Ownership is checked by comparing
 * Counted::_nbr_alive with its value at the start of the test. The last tests exercise the
 * allocator, the cell pool and the cell list directly.
 */
#include "ZaniTestKit.h"

#include "brn/conc/CellPool.h"
#include "brn/zani/Animator.h"
#include "brn/zani/AnimatorListener.h"
#include "brn/zani/CellGeneric.h"
#include "brn/zani/CellList.h"
#include "brn/zani/CellPoolWrapper.h"
#include "brn/zani/MemMgrAutoGrow.h"
#include "brn/zani/Transaction.h"
#include "brn/zani/TransactionMaster.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <cstring>
#include <string>
#include <vector>

using brn::zani::Transaction;
using brn::zani::TransactionMaster;
using plx_test::Counted;
using plx_test::ZaniVideo;

namespace
{

// What the procedures saw, in order.
struct Seen
{
	// Carries the tag for record, but the payload's value or string length for the consume
	// procedures.
	int tag;
	unsigned long len;
	bool null_payload;
	std::vector<unsigned char> bytes;
	bool aligned;
};

// Shared by the procedures and the test bodies without a lock, so it is read only between
// refreshes or after the threads involved were joined.
std::vector<Seen> g_seen;

// Copies the payload bytes instead of keeping the pointer, so the later checks do not depend on
// how long the payload lives. A null payload counts as aligned, because address 0 leaves no
// remainder.
void record(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr)
{
	Seen s;
	s.tag = int(reinterpret_cast<intptr_t>(obj_ptr));
	s.len = len;
	s.null_payload = (payload_ptr == nullptr);
	if (payload_ptr != nullptr)
	{
		s.bytes.assign(payload_ptr, payload_ptr + len);
	}
	s.aligned = (reinterpret_cast<uintptr_t>(payload_ptr) % alignof(std::max_align_t)) == 0;
	g_seen.push_back(s);
}

// Hides a small number in the object pointer. It is never dereferenced; record casts it back to
// the number.
void* tag(int t)
{
	return reinterpret_cast<void*>(intptr_t(t));
}

void consume_counted(void* /*obj_ptr*/, unsigned long /*len*/, unsigned char const* payload_ptr)
{
	// Takes over the payload, which is deleted when this local goes. The first _val is the stored
	// Counted, the second its number.
	const auto owned_aptr = Transaction::take_owned<Counted>(payload_ptr);
	g_seen.push_back(Seen { owned_aptr->_val._val, 0, false, {}, true });
}

void consume_string(void* /*obj_ptr*/, unsigned long /*len*/, unsigned char const* payload_ptr)
{
	const auto owned_aptr = Transaction::take_owned<std::string>(payload_ptr);
	g_seen.push_back(Seen { int(owned_aptr->_val.size()), 0, false, {}, true });
}

class TransactionMasterTest : public ::testing::Test
{
protected:
	// g_seen is global and would otherwise still hold the entries of the test before.
	void SetUp() override { g_seen.clear(); }
};

}  // namespace

TEST_F(TransactionMasterTest, TransactionsOfOneRefreshRunInSendingOrderAndAtomsInRecordingOrder)
{
	const unsigned char five [5] = { 1, 2, 3, 4, 5 };
	Transaction& tr = TransactionMaster::use();
	tr.push(&record, tag(1), 0, nullptr);
	tr.push(&record, tag(2), 5, five);
	TransactionMaster::use_instance().send();
	// The same reference is used again after send, so this atom belongs to a second transaction.
	tr.push(&record, tag(3), 1, five);
	TransactionMaster::use_instance().send();
	// Sending only queues the transactions; nothing runs until the step below.
	EXPECT_TRUE(g_seen.empty());

	ZaniVideo::step(ZaniVideo::fresh_time());

	ASSERT_EQ(3u, g_seen.size());
	EXPECT_EQ(1, g_seen [0].tag);
	EXPECT_EQ(0u, g_seen [0].len);
	EXPECT_TRUE(g_seen [0].null_payload);
	EXPECT_EQ(2, g_seen [1].tag);
	EXPECT_EQ(std::vector<unsigned char>(five, five + 5), g_seen [1].bytes);
	// Atoms are packed: after two 20-byte headers this payload would start at byte 40, which is no
	// multiple of 16. Its place in the transaction therefore does not give the alignment where 16
	// is required.
	EXPECT_TRUE(g_seen [1].aligned);
	EXPECT_EQ(3, g_seen [2].tag);
	EXPECT_EQ(1u, g_seen [2].len);
}

TEST_F(TransactionMasterTest, AtomHeaderIsTwoPointersAndALength)
{
	// With 8-byte pointers that is 8 + 8 + 4 = 20, without the padding a plain struct would get.
	EXPECT_EQ(20u, Transaction::HEADER_SIZE);
	Transaction tr;
	const unsigned char b [3] = { 7, 8, 9 };
	tr.push(&record, tag(1), 3, b);
	tr.push(&record, tag(2), 0, nullptr);
	// Two headers and three payload bytes make 43; the size is counted in bytes and nothing is
	// rounded up.
	EXPECT_EQ(2 * 20u + 3u, tr.size());
}

TEST_F(TransactionMasterTest, SendingNothingTakesNoCell)
{
	TransactionMaster& master = TransactionMaster::use_instance();
	// Runs whatever is still queued first, so that the number of free cells is at rest before it
	// is compared.
	ZaniVideo::step(ZaniVideo::fresh_time());
	const int nbr_free = master.get_nbr_free_cells();
	EXPECT_TRUE(master.send());
	EXPECT_EQ(nbr_free, master.get_nbr_free_cells());
}

TEST_F(TransactionMasterTest, SendsBeyondTheFreeCellsGrowThePoolByOneZone)
{
	TransactionMaster& master = TransactionMaster::use_instance();
	ZaniVideo::step(ZaniVideo::fresh_time());
	const int nbr_zones = master.get_nbr_zones();
	const int nbr_free = master.get_nbr_free_cells();
	EXPECT_GE(nbr_zones, 2);
	// The bound is inclusive: nbr_free + 1 sends with no step in between, so the last one finds no
	// free cell and forces a new zone.
	for (int i = 0; i <= nbr_free; ++i)
	{
		TransactionMaster::use().push(&record, tag(i), 0, nullptr);
		ASSERT_TRUE(master.send());
	}
	EXPECT_EQ(nbr_zones + 1, master.get_nbr_zones());
	// Other tests in the same process may already have grown the pool; the exact figures hold only
	// while it has its first two zones.
	if (nbr_zones == 2)
	{
		// 161 sends with the first two zones free: 64 + 96 + 144 cells.
		EXPECT_EQ(161, nbr_free + 1);
		EXPECT_EQ(304u, brn::conc::CellPool<TransactionMaster::Token>::compute_capacity(master.get_nbr_zones()));
	}
	ZaniVideo::step(ZaniVideo::fresh_time());
	ASSERT_EQ(size_t(nbr_free + 1), g_seen.size());
	// The order of sending has to survive the passage from the old zones into the new one.
	for (int i = 0; i <= nbr_free; ++i)
	{
		EXPECT_EQ(i, g_seen [i].tag);
	}
}

TEST_F(TransactionMasterTest, TransactionsSentBeforeTheFirstRefreshAreDroppedWithOneLineEach)
{
	// Reads counts kept by ZaniVideo instead of sending anything: two dropped transactions logged,
	// none of their atoms run.
	EXPECT_EQ(2, ZaniVideo::get_nbr_dropped_logged());
	EXPECT_EQ(0, ZaniVideo::get_nbr_dropped_atoms_run());
}

// Owned payloads: consumed once by their procedure, or deleted once with a
// transaction that never runs. ASan catches a second deletion.
TEST_F(TransactionMasterTest, OwnedPayloadsGoExactlyOnceWhetherRunOrDropped)
{
	const int alive0 = Counted::_nbr_alive;
	{
		Transaction& tr = TransactionMaster::use();
		tr.push_owned(&consume_counted, nullptr, Counted(7));
		tr.push_owned(&consume_string, nullptr, std::string(300, 'l'));
		// Short strings are often stored inside the string object itself, so moving one by copying
		// its bytes could break it. The 300 characters above cover the case with separate memory.
		tr.push_owned(&consume_string, nullptr, std::string("ab"));
		// The temporary given to push_owned is gone by now; only the instance inside the
		// transaction is left.
		EXPECT_EQ(alive0 + 1, Counted::_nbr_alive);
		ZaniVideo::frame(ZaniVideo::fresh_time());
		EXPECT_EQ(alive0, Counted::_nbr_alive);
		ASSERT_EQ(3u, g_seen.size());
		EXPECT_EQ(7, g_seen [0].tag);
		EXPECT_EQ(300, g_seen [1].tag);
		EXPECT_EQ(2, g_seen [2].tag);
	}
	{
		Transaction dropped;
		dropped.push_owned(&consume_counted, nullptr, Counted(1));
		dropped.push_owned(&consume_string, nullptr, std::string(300, 'l'));
		// A plain atom among owned ones: dropping the transaction must delete the payloads of the
		// others and leave this one alone.
		dropped.push(&record, tag(4), 0, nullptr);
		Transaction target;
		target.take(dropped);
		EXPECT_TRUE(dropped.empty());
		// Still one more than at the start: take hands the payload over and neither duplicates nor
		// loses it.
		EXPECT_EQ(alive0 + 1, Counted::_nbr_alive);
		target.clear();
		EXPECT_EQ(alive0, Counted::_nbr_alive);
		target.push_owned(&consume_counted, nullptr, Counted(2));
		// Destruction drops too.
	}
	EXPECT_EQ(alive0, Counted::_nbr_alive);
	// Still the three entries of the first block, so no dropped atom was run.
	EXPECT_EQ(3u, g_seen.size());
}

namespace
{

void consume_then_fail(void* /*obj_ptr*/, unsigned long /*len*/, unsigned char const* payload_ptr)
{
	// Ownership is taken before the throw, so unwinding deletes the payload and the alive count
	// comes out even.
	const auto owned_aptr = Transaction::take_owned<Counted>(payload_ptr);
	throw std::runtime_error("no way on");
}

}  // namespace

TEST_F(TransactionMasterTest, AFailingAtomCostsOnlyItself)
{
	plx_test::LogCapture log;
	const int alive0 = Counted::_nbr_alive;
	Transaction& tr = TransactionMaster::use();
	tr.push(&record, tag(1), 0, nullptr);
	tr.push_owned(&consume_then_fail, nullptr, Counted(3));
	tr.push_owned(&consume_counted, nullptr, Counted(4));
	ZaniVideo::frame(ZaniVideo::fresh_time());
	// Tags 1 and 4: the atom between them threw and logged nothing here, and the one after it
	// still ran.
	ASSERT_EQ(2u, g_seen.size());
	EXPECT_EQ(4, g_seen [1].tag);
	EXPECT_EQ(alive0, Counted::_nbr_alive);
	ASSERT_EQ(1u, log.lines().size());
	EXPECT_EQ(brn::zlog::Debugger::Level_ERROR, log.lines() [0].level);
}

TEST_F(TransactionMasterTest, SendWaitVbrReturnsAfterTheRefreshThatAppliedIt)
{
	// Recorded before the sender thread starts, so the two threads do not touch the transaction at
	// the same time.
	TransactionMaster::use().push(&record, tag(9), 0, nullptr);
	std::atomic<bool> released_flag { false };
	std::thread sender([&] {
		TransactionMaster::use_instance().send_wait_vbr();
		released_flag = true;
	});
	double t = ZaniVideo::fresh_time();
	// The sender may call send_wait_vbr after any of these steps, so refreshes go on until it is
	// released, for at most 400 rounds.
	for (int i = 0; i < 400 && ! released_flag; ++i)
	{
		ZaniVideo::step(t += 0.25);
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	sender.join();
	ASSERT_EQ(1u, g_seen.size());
	EXPECT_EQ(9, g_seen [0].tag);
}

namespace
{

// Holds the refresh it is ticked in, after that refresh took its
// transactions, so that the test's thread sends in the gap; then leaves.
class RefreshHolder
:	public brn::zani::AnimatorListener
{
public:
	void tick(double /*time*/) override
	{
		// Set before the sleep, so the test's thread has about 200 milliseconds to send while this
		// refresh is held.
		_held_flag = true;
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		brn::zani::Animator::use_instance().erase(*this);
	}

	std::atomic<bool> _held_flag { false };
};

// Runs as an atom, so the holder joins the Animator inside a refresh and not from the test's
// thread.
void start_holding(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	brn::zani::Animator::use_instance().insert(*static_cast<RefreshHolder*>(obj_ptr));
}

void mark_applied(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	static_cast<std::atomic<bool>*>(obj_ptr)->store(true);
}

}  // namespace

// Sent while a refresh is past taking its transactions, the transaction is
// applied by the next refresh, and the wait lasts until that one has drawn.
TEST_F(TransactionMasterTest, SendWaitVbrDuringARefreshWaitsForTheRefreshThatAppliesIt)
{
	RefreshHolder holder;
	TransactionMaster::use().push(&start_holding, &holder, 0, nullptr);
	TransactionMaster::use_instance().send();
	std::atomic<bool> done_flag { false };
	const double t0 = ZaniVideo::fresh_time();
	// Refreshes need a thread of their own here, because the test's thread blocks in
	// send_wait_vbr.
	std::thread stepper([&done_flag, t0] {
		for (double t = t0; ! done_flag; t += 0.25)
		{
			ZaniVideo::step(t);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	});
	for (int i = 0; i < 10000 && ! holder._held_flag; ++i)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	std::atomic<bool> applied_flag { false };
	TransactionMaster::use().push(&mark_applied, &applied_flag, 0, nullptr);
	TransactionMaster::use_instance().send_wait_vbr();
	// Copied at once: the stepper is still running, and a later refresh could set the flag and
	// hide a wait that ended too early.
	const bool applied_at_release = applied_flag;
	done_flag = true;
	// The stepper has to end before holder and the flags, which are locals of this test, go out of
	// scope.
	stepper.join();
	EXPECT_TRUE(holder._held_flag);
	EXPECT_TRUE(applied_at_release);
}

TEST(MemMgrAutoGrowTest, CountsWhatIsHandedOutAndKeepsBlocksAligned)
{
	brn::zani::MemMgrAutoGrow mgr;
	brn::mem::mmgr::MemMgrInterface& itf = mgr;
	void* const a = itf.allocate_bytes(100);
	void* const b = itf.allocate_bytes(28);
	// 100 + 28: the counts are the requested bytes, without bookkeeping or rounding.
	EXPECT_EQ(128, itf.get_total_mem());
	EXPECT_EQ(128, itf.get_allocated_mem());
	EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(a) % alignof(std::max_align_t));
	EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t));
	itf.deallocate_bytes(a);
	EXPECT_EQ(28, itf.get_allocated_mem());
	itf.deallocate_bytes(b);
	EXPECT_EQ(0, itf.get_total_mem());
}

TEST(CellPoolGenericTest, ZonesGrowByHalfTheCapacityPlusOneAndGivenBackCellsComeFirst)
{
	brn::zani::MemMgrAutoGrow mgr;
	brn::mem::mmgr::CellPool<brn::zani::CellGeneric> pool(mgr);
	std::vector<brn::zani::CellGeneric*> cells;
	for (int i = 0; i < 12; ++i)
	{
		cells.push_back(pool.take_cell());
	}
	std::vector<uint32_t> sizes;
	for (auto const& z : pool.get_zones())
	{
		sizes.push_back(z._size);
	}
	// Each new zone has half the capacity so far, rounded down, plus one. Capacities run 1, 2, 4,
	// 7, 11, 17, and the twelfth cell needs the zone of 11 / 2 + 1 = 6.
	EXPECT_EQ((std::vector<uint32_t> { 1, 1, 2, 3, 4, 6 }), sizes);
	EXPECT_EQ(17u, pool.get_capacity());
	pool.return_cell(*cells [3]);
	pool.return_cell(*cells [5]);
	// The cell given back last comes out first.
	EXPECT_EQ(cells [5], pool.take_cell());
	EXPECT_EQ(cells [3], pool.take_cell());
	EXPECT_EQ(int(17 * sizeof(brn::zani::CellGeneric)), mgr.get_allocated_mem());
	// Frees the zones although twelve cells are still handed out; the pointers in cells must not
	// be used afterwards.
	pool.erase_all_zones();
	EXPECT_EQ(0, mgr.get_allocated_mem());
}

TEST(CellPoolGenericTest, NoMemoryForAZoneThrowsBadAlloc)
{
	class NoMem : public brn::mem::mmgr::MemMgrInterface
	{
		// The null result is what the pool has to turn into std::bad_alloc.
		void* do_allocate_bytes(int) override { return nullptr; }
		void do_deallocate_bytes(void*) override {}
		int do_get_total_mem() const override { return 0; }
		int do_get_allocated_mem() const override { return 0; }
	} mgr;
	brn::mem::mmgr::CellPool<brn::zani::CellGeneric> pool(mgr);
	EXPECT_THROW(pool.take_cell(), std::bad_alloc);
}

TEST(CellListTest, RecordsOwningMemoryAreReleasedOnEraseAndTheListKeepsItsOrder)
{
	const int alive0 = Counted::_nbr_alive;
	{
		brn::zani::CellList<Counted> list;
		EXPECT_TRUE(list.empty());
		for (int i = 0; i < 5; ++i)
		{
			list.push_back(Counted(i));
		}
		EXPECT_EQ(alive0 + 5, Counted::_nbr_alive);
		auto it = list.begin();
		++ it;
		++ it;
		// The end of the range is exclusive: it stands on value 2, so only 0 and 1 are erased.
		list.erase(list.begin(), it);
		std::vector<int> rest;
		for (Counted const& c : list)
		{
			rest.push_back(c._val);
		}
		EXPECT_EQ((std::vector<int> { 2, 3, 4 }), rest);
		EXPECT_EQ(4, list.back()._val);
		list.insert(list.begin(), Counted(9));
		EXPECT_EQ(9, list.front()._val);
		// Three survivors and the inserted 9; the temporaries are gone already.
		EXPECT_EQ(alive0 + 4, Counted::_nbr_alive);
	}
	EXPECT_EQ(alive0, Counted::_nbr_alive);
}
