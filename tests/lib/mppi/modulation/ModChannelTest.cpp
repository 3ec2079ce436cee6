/*
 * Checks the links between a modulation source, its channel and the destinations. Values must go
 * out in attachment order, destinations must hear of being attached and detached, and the channel
 * must derive its active state from both ends. The destination owners write into one shared trace,
 * which makes their relative order visible, while the channel's owner only counts status changes.
 * A separate test at the end covers a wrapper that passes its ticks on to an optional probe.
 */
#include "mppi/modulation/ModChannel.h"
#include "mppi/midi/ModChannelContainerInterface.h"
#include "mppi/modulation/ModDest.h"
#include "mppi/modulation/ModDestContainerInterface.h"
#include "mppi/modulation/ModProbeInterface.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/modulation/ModWrapperBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mppi;

namespace
{

// Owns one destination and records what its channel tells it.
class DestOwner : public ModDestContainerInterface
{
public:
	explicit DestOwner(std::string const& name, std::vector<std::string>& trace)
	:	_name(name), _trace(trace)
	{
		// Without a container the channel passes the destination over, and nothing would be
		// recorded.
		_dest.set_container(this);
	}
	int get_nbr_dest() const override { return 1; }
	const ModDest& use_dest(int) const override { return _dest; }
	ModDest& use_dest(int) override { return _dest; }
	void mod_value_changed(ModDest* d) override
	{
		// Needs the destination to have a channel and the channel a source when a value arrives.
		// The text is cut, not rounded, to three characters: 0.25 becomes "0.2" and 0.75 becomes
		// "0.7".
		_trace.push_back(_name + " value " + std::to_string(d->get_channel()->get_source()->get_value()).substr(0, 3));
	}
	void dest_connection_changed(ModDest* d) override
	{
		// Relies on the destination's channel pointer being up to date before this callback runs.
		_trace.push_back(_name + ((d->get_channel() != nullptr) ? " attached" : " detached"));
	}

	std::string _name;
	std::vector<std::string>& _trace;
	ModDest _dest;
};

class ChnOwner : public ModChannelContainerInterface
{
public:
	int get_nbr_chn() const override { return 0; }
	// Throwing makes a test fail if the channel ever asks its container for a channel.
	const ModChannel& use_channel(int) const override { throw 0; }
	ModChannel& use_channel(int) override { throw 0; }
	void channel_status_changed() override { ++_nbr_changes; }
	int _nbr_changes = 0;
};

class ModChannelFixture : public ::testing::Test
{
protected:
	// Declared before the owners, which keep a reference to it, so it is destroyed after them.
	std::vector<std::string> _trace;
	DestOwner _a { "a", _trace };
	DestOwner _b { "b", _trace };
	ModSrc _src;
	ModChannel _chn;
	ChnOwner _owner;
};

}  // namespace

TEST(ModBase, ids_are_unique_and_increasing)
{
	ModSrc s;
	ModDest d;
	ModChannel c;
	// Locals are constructed in the order of declaration, so the ids must rise in that order too.
	EXPECT_LT(s.get_id(), d.get_id());
	EXPECT_LT(d.get_id(), c.get_id());
	EXPECT_GT(s.get_id(), 0);
	EXPECT_EQ(c.get_id() + 1, ModBase::generate_id());
}

TEST_F(ModChannelFixture, values_reach_destinations_in_attachment_order)
{
	_chn.set_source(&_src);
	EXPECT_EQ(&_chn, _src.get_channel());
	// Attached in the reverse of the declaration order, so the trace can only match if attachment
	// decides.
	EXPECT_EQ(1, _chn.add_dest(&_b._dest));
	EXPECT_EQ(1, _chn.add_dest(&_a._dest));
	_src.publish(0.5f, 60);
	EXPECT_EQ(60, _src.get_index());
	EXPECT_EQ((std::vector<std::string>{ "b attached", "a attached", "b value 0.5", "a value 0.5" }), _trace);
}

TEST_F(ModChannelFixture, adding_twice_does_nothing_and_removing_an_absent_one_still_rechecks)
{
	_chn.set_container(&_owner);
	_chn.set_source(&_src);
	EXPECT_EQ(1, _owner._nbr_changes);  // no destination: inactive
	EXPECT_EQ(1, _chn.add_dest(&_a._dest));
	// The first destination makes the channel active again, which is the second change.
	EXPECT_EQ(2, _owner._nbr_changes);
	_trace.clear();
	EXPECT_EQ(0, _chn.add_dest(&_a._dest));
	EXPECT_TRUE(_trace.empty());
	EXPECT_EQ(1, _chn.get_nbr_dest());

	// Status drifted behind the channel's back: remove_dest of a stranger
	// recomputes it anyway.
	_src.set_active(false);
	EXPECT_EQ(0, _chn.remove_dest(&_b._dest));
	EXPECT_FALSE(_chn.is_active());
	EXPECT_EQ(3, _owner._nbr_changes);
}

TEST_F(ModChannelFixture, status_follows_source_and_destination_activity)
{
	_chn.set_container(&_owner);
	_chn.add_dest(&_a._dest);
	EXPECT_FALSE(_chn.is_active());  // no source
	_chn.set_source(&_src);
	EXPECT_TRUE(_chn.is_active());
	_chn.add_dest(&_b._dest);
	const int before = _owner._nbr_changes;
	_a._dest.update_active(false);
	// One active destination is enough to keep the channel active.
	EXPECT_TRUE(_chn.is_active());
	_b._dest.update_active(false);
	EXPECT_FALSE(_chn.is_active());
	_b._dest.update_active(false);
	// Of the three updates only the second changes the channel's status; the repeated one reports
	// nothing.
	EXPECT_EQ(before + 1, _owner._nbr_changes);
}

// The active flag starts out true and is left alone as long as the channel has no container, even
// once its only destination is gone.
TEST_F(ModChannelFixture, without_container_nothing_is_reported)
{
	_chn.set_source(&_src);
	_chn.add_dest(&_a._dest);
	_a._dest.update_active(false);
	_chn.remove_dest(&_a._dest);
	EXPECT_TRUE(_chn.is_active());  // never computed
	EXPECT_EQ(0, _owner._nbr_changes);
}

TEST_F(ModChannelFixture, destinations_without_container_are_skipped)
{
	_chn.set_source(&_src);
	ModDest loose;
	// Attached first, so the value gets to the next destination only if this one is skipped rather
	// than ending the loop.
	_chn.add_dest(&loose);
	_chn.add_dest(&_a._dest);
	_trace.clear();
	_src.publish(0.25f, -1);
	EXPECT_EQ((std::vector<std::string>{ "a value 0.2" }), _trace);
}

TEST_F(ModChannelFixture, restore_unlinks_both_ways_and_forgets_the_container)
{
	_chn.set_container(&_owner);
	_chn.set_source(&_src);
	_chn.add_dest(&_a._dest);
	_chn.add_dest(&_b._dest);
	// The channel is made inactive first, so that its return to active after restore can be seen.
	_a._dest.update_active(false);
	_b._dest.update_active(false);
	ASSERT_FALSE(_chn.is_active());
	_trace.clear();
	_chn.restore();
	EXPECT_EQ(nullptr, _chn.get_source());
	EXPECT_EQ(nullptr, _src.get_channel());
	EXPECT_EQ(nullptr, _chn.get_container());
	EXPECT_TRUE(_chn.is_active());
	EXPECT_EQ(0, _chn.get_nbr_dest());
	EXPECT_EQ(nullptr, _a._dest.get_channel());
	EXPECT_EQ((std::vector<std::string>{ "a detached", "b detached" }), _trace);
	// Publishing afterwards reaches nobody.
	_src.publish(1.0f, -1);
	EXPECT_EQ(2u, _trace.size());
}

TEST_F(ModChannelFixture, remove_detaches_and_keeps_the_order_of_the_others)
{
	DestOwner c("c", _trace);
	_chn.set_source(&_src);
	_chn.add_dest(&_a._dest);
	_chn.add_dest(&_b._dest);
	_chn.add_dest(&c._dest);
	EXPECT_EQ(1, _chn.remove_dest(&_b._dest));
	EXPECT_EQ(nullptr, _b._dest.get_channel());
	_trace.clear();
	_src.publish(0.75f, -1);
	EXPECT_EQ((std::vector<std::string>{ "a value 0.7", "c value 0.7" }), _trace);
}

namespace
{

class Ramp : public ModWrapperBase
{
	// The value is half the block length and the amount is fixed at 2: a tick of 8 gives 4 * 2 = 8
	// as modulation, and a tick of 16 hands the probe a value of 8.
	void do_tick(int nbr_spl, float& val, float& amount) override
	{
		_val = float(nbr_spl) * 0.5f;
		_amount = 2.0f;
		_mod_val = _val * _amount;
		val = _val;
		amount = _amount;
	}
};

class Probe : public ModProbeInterface
{
public:
	void tick(int nbr_spl, float val, float amount) override
	{
		_nbr_spl = nbr_spl;
		_val = val;
		_amount = amount;
	}
	int _nbr_spl = 0;
	float _val = 0;
	float _amount = 0;
};

}  // namespace

TEST(ModWrapperBase, tick_feeds_the_probe_only_when_one_is_set)
{
	Ramp w;
	Probe p;
	w.tick(8);
	EXPECT_EQ(8.0f, w.get_mod_val());
	w.set_probe(p);
	w.tick(16);
	EXPECT_EQ(16, p._nbr_spl);
	EXPECT_EQ(8.0f, p._val);
	EXPECT_EQ(2.0f, p._amount);
	w.remove_probe();
	w.tick(4);
	// The removed probe keeps its last numbers while the wrapper goes on to 4 * 0.5 = 2.
	EXPECT_EQ(16, p._nbr_spl);
	EXPECT_EQ(2.0f, w.get_val());
}
