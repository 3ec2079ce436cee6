#include "mppi/modulation/ModProbeInterface.h"
#include "mppi/modulation/ModProbeSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{

class CountingProbe : public mppi::ModProbeInterface
{
public:
	void tick(int nbr_spl, float val, float amount) override
	{
		_nbr_tick.fetch_add(1, std::memory_order_relaxed);
		_nbr_spl = nbr_spl;
		_val = val;
		_amount = amount;
	}
	std::atomic<int> _nbr_tick { 0 };
	int _nbr_spl = 0;
	float _val = 0;
	float _amount = 0;
};

// A tick that stays inside the probe until the test lets it go.
class GateProbe : public mppi::ModProbeInterface
{
public:
	void tick(int, float, float) override
	{
		_inside.store(true);
		while (! _open.load())
		{
			std::this_thread::yield();
		}
	}
	std::atomic<bool> _inside { false };
	std::atomic<bool> _open { false };
};

TEST(ModProbeSlot, ticks_reach_only_the_hooked_probe)
{
	mppi::ModProbeSlot slot;
	CountingProbe a;
	CountingProbe b;
	slot.tick(8, 0.5f, 1.0f);
	EXPECT_EQ(nullptr, slot.get());

	slot.attach(a);
	slot.tick(16, 0.25f, -1.0f);
	EXPECT_EQ(1, a._nbr_tick.load());
	EXPECT_EQ(16, a._nbr_spl);
	EXPECT_FLOAT_EQ(0.25f, a._val);
	EXPECT_FLOAT_EQ(-1.0f, a._amount);

	slot.attach(b);
	slot.tick(4, 0, 0);
	EXPECT_EQ(1, a._nbr_tick.load());
	EXPECT_EQ(1, b._nbr_tick.load());
	// Hooking the same probe again keeps it.
	slot.attach(b);
	EXPECT_EQ(&b, slot.get());

	slot.detach();
	slot.tick(4, 0, 0);
	EXPECT_EQ(1, b._nbr_tick.load());
	EXPECT_EQ(nullptr, slot.get());
	// Nothing to take away.
	slot.detach();
}

// The editor may free a probe as soon as it is unhooked: both ways of
// unhooking wait for the tick in flight.
TEST(ModProbeSlot, unhooking_returns_only_after_the_tick_in_flight)
{
	for (bool replace_flag : { false, true })
	{
		mppi::ModProbeSlot slot;
		GateProbe gate;
		CountingProbe other;
		slot.attach(gate);
		std::thread audio([&] { slot.tick(64, 0.5f, 1.0f); });
		while (! gate._inside.load())
		{
			std::this_thread::yield();
		}
		std::atomic<bool> returned { false };
		std::thread editor([&] {
			if (replace_flag)
			{
				slot.attach(other);
			}
			else
			{
				slot.detach();
			}
			returned.store(true);
		});
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		EXPECT_FALSE(returned.load()) << replace_flag;
		gate._open.store(true);
		editor.join();
		audio.join();
		EXPECT_TRUE(returned.load()) << replace_flag;
		EXPECT_EQ(replace_flag ? &other : nullptr, slot.get());
	}
}

// Probes made, hooked, unhooked and freed while the audio thread ticks: the
// sanitizers see any tick that reaches a freed probe.
TEST(ModProbeSlotThreads, a_probe_freed_after_unhooking_is_never_ticked)
{
	mppi::ModProbeSlot slot;
	std::atomic<bool> done { false };
	std::atomic<long> nbr_tick { 0 };
	std::thread audio([&] {
		while (! done.load(std::memory_order_acquire))
		{
			slot.tick(32, 0.5f, 1.0f);
			nbr_tick.fetch_add(1, std::memory_order_relaxed);
		}
	});
	int nbr_seen = 0;
	for (int round = 0; round < 2000; ++round)
	{
		auto probe = std::make_unique<CountingProbe>();
		slot.attach(*probe);
		long const start = nbr_tick.load(std::memory_order_relaxed);
		while (round % 4 == 0 && nbr_tick.load(std::memory_order_relaxed) < start + 2)
		{
			std::this_thread::yield();
		}
		if (round % 2 == 0)
		{
			slot.detach();
		}
		else
		{
			CountingProbe next;
			slot.attach(next);
			slot.detach();
		}
		nbr_seen += (probe->_nbr_tick.load() > 0) ? 1 : 0;
		probe.reset();
	}
	done.store(true, std::memory_order_release);
	audio.join();
	// Every fourth round waited for ticks.
	EXPECT_GE(nbr_seen, 500);
}

}  // namespace
