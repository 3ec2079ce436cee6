/*
 * Feeds MIDI calls to the container of modulation filters and checks which of its sources publish,
 * with what value and for which note. The fixture puts a recording listener on each source once
 * init() has built them, and take() drains the listeners, so an expectation covers just what moved
 * since the previous take(). The tests on a bare container follow its life cycle from empty to
 * filled and back, and the path from a source through its channel into a parameter's modulation.
 */
#include "mppi/midi/MPCMidiModFilterContainer.h"
#include "mppi/midi/MidiModFilter.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/modulation/ParamAdsrAmt.h"

#include "lib/mppi/support/SrcListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

typedef plx_test::SrcListener::Pub Pub;
typedef std::vector<Pub> PubList;

// Listens to every source of an initialised container.
class Sources : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_cont.init();
		for (int s = 0; s < MPCMidiModFilterContainer::NBR_SRC; ++s)
		{
			_listener_arr.emplace_back(std::make_unique<plx_test::SrcListener>(_cont.use_filter(s)->use_src(0)));
		}
	}

	// The listeners were built on sources reached through _cont, so they go while the container is
	// still filled.
	void TearDown() override
	{
		_listener_arr.clear();
	}

	// Sources that published since the last call, with what they published.
	std::vector<std::pair<int, PubList>> take()
	{
		// Draining a listener empties it. Silent sources are left out, so an empty result means
		// that nothing moved, and the pairs come in rising source order, which the expected lists
		// rely on.
		std::vector<std::pair<int, PubList>> moved;
		for (int s = 0; s < int(_listener_arr.size()); ++s)
		{
			PubList pub_list = _listener_arr[size_t(s)]->take();
			if (! pub_list.empty())
			{
				moved.emplace_back(s, pub_list);
			}
		}
		return moved;
	}

	typedef std::vector<std::pair<int, PubList>> Moves;

	MPCMidiModFilterContainer _cont;
	std::vector<std::unique_ptr<plx_test::SrcListener>> _listener_arr;
};

}  // namespace

TEST(MPCMidiSrcType, names)
{
	// Sources 0 and 20 share the short name "Pitch"; the long name "Pitch Wheel" tells the second
	// one apart.
	EXPECT_STREQ("Pitch", MPCMidiSrcType::_short_name_0_arr[0]);
	EXPECT_STREQ("Pitch", MPCMidiSrcType::_short_name_0_arr[20]);
	EXPECT_STREQ("Pitch Wheel", MPCMidiSrcType::_long_name_0_arr[20]);
	EXPECT_STREQ("Mod Wheel", MPCMidiSrcType::_short_name_0_arr[MPCMidiSrcType::SrcType_MOD_WHEEL]);
	EXPECT_STREQ("Volume (cc 7)", MPCMidiSrcType::_long_name_0_arr[10]);
	EXPECT_STREQ("Attack Time (cc 73)", MPCMidiSrcType::_long_name_0_arr[16]);
	EXPECT_STREQ("Release Time (cc 72)", MPCMidiSrcType::_long_name_0_arr[17]);
	for (int s = 0; s < MPCMidiSrcType::SrcType_NBR_ELT; ++s)
	{
		EXPECT_NE(nullptr, MPCMidiSrcType::_short_name_0_arr[s]);
		EXPECT_NE(nullptr, MPCMidiSrcType::_long_name_0_arr[s]);
	}
}

TEST(MPCMidiModFilterContainer, empty_before_init_and_after_restore)
{
	MPCMidiModFilterContainer cont;
	EXPECT_EQ(21, cont.get_nbr_filter());
	EXPECT_EQ(21, cont.get_nbr_chn());
	for (int s = 0; s < 21; ++s)
	{
		EXPECT_EQ(nullptr, cont.use_filter(s));
	}
	// One index past each end of 0 to 20 must give null too.
	EXPECT_EQ(nullptr, cont.use_filter(21));
	EXPECT_EQ(nullptr, cont.use_filter(-1));
	// MIDI before init reaches nothing and harms nothing.
	EXPECT_EQ(1, cont.send_midi_note_on(0, 60, 60.0f, 0.0f, 1.0f, true));
	EXPECT_EQ(1, cont.send_midi_cc(0, 1, 64));

	cont.init();
	for (int s = 0; s < 21; ++s)
	{
		ASSERT_NE(nullptr, cont.use_filter(s));
		EXPECT_EQ(MPCMidiSrcType::_long_name_0_arr[s], cont.use_channel(s).get_name());
		// The filter's source and the channel of the same index point at each other.
		EXPECT_EQ(&cont.use_filter(s)->use_src(0), cont.use_channel(s).get_source());
		EXPECT_EQ(&cont.use_channel(s), cont.use_filter(s)->use_src(0).get_channel());
	}
	ModSrc* old_src_ptr = &cont.use_filter(6)->use_src(0);
	// Leaves 0.5 in the modulation wheel source, so the zero read after the second init() proves
	// that no value survives restore().
	cont.send_midi_cc(0, 1, 64);
	cont.restore();
	for (int s = 0; s < 21; ++s)
	{
		EXPECT_EQ(nullptr, cont.use_filter(s));
		EXPECT_EQ(nullptr, cont.use_channel(s).get_source());
	}
	cont.init();
	EXPECT_EQ(0.0f, cont.use_filter(6)->use_src(0).get_value());
	EXPECT_EQ("Modulation Wheel", cont.use_channel(6).get_name());
	EXPECT_NE(nullptr, old_src_ptr);
}

TEST_F(Sources, controllers_move_their_own_source)
{
	EXPECT_EQ(1, _cont.send_midi_cc(0, 1, 64));
	// 64 * 128 / 16384 is 0.5. The note number -1 marks a value that belongs to the whole channel
	// and not to one note.
	EXPECT_EQ((Moves{ { 6, { { 0.5f, -1 } } } }), take());
	// Controller 33 is the low half of controller 1. The high half sent before is kept, so 64 *
	// 128 + 64 = 8256 is published.
	_cont.send_midi_cc(0, 33, 64);
	EXPECT_EQ((Moves{ { 6, { { (64 * 128 + 64) / 16384.0f, -1 } } } }), take());
	// Low half of controller 5, whose high half has not been sent and so counts as zero.
	_cont.send_midi_cc(0, 37, 127);
	EXPECT_EQ((Moves{ { 9, { { 127 / 16384.0f, -1 } } } }), take());

	// Controller and source index, in source order: 73 stands before 72 because attack is source
	// 16 and release is source 17.
	const struct
	{
		int _cc;
		int _src;
	} map_arr[] =
	{
		{ 2, 7 }, { 4, 8 }, { 5, 9 }, { 7, 10 }, { 8, 11 }, { 12, 12 }, { 13, 13 },
		{ 70, 14 }, { 71, 15 }, { 73, 16 }, { 72, 17 }, { 74, 18 }, { 92, 19 }
	};
	for (auto const& m : map_arr)
	{
		_cont.send_midi_cc(0, m._cc, 64);
		const Moves moved = take();
		ASSERT_EQ(1u, moved.size()) << "controller " << m._cc;
		EXPECT_EQ(m._src, moved[0].first) << "controller " << m._cc;
	}
	// Controller 3 feeds no source.
	_cont.send_midi_cc(0, 3, 64);
	EXPECT_EQ(Moves{}, take());
}

TEST_F(Sources, a_note_reaches_the_pitch_and_velocity_sources)
{
	EXPECT_EQ(1, _cont.send_midi_note_on(0, 60, 60.0f, 0.0f, 127 / 64.0f, true));
	const PubList pitch { { 60 / 128.0f, 60 } };
	// The velocity comes in as 127 / 64 and is published as half of that, 127 / 128, to stay below
	// 1. The three pitch sources get note / 128.
	EXPECT_EQ((Moves{ { 0, pitch }, { 1, pitch }, { 2, pitch }, { 3, { { 127 / 128.0f, 60 } } } }), take());
	EXPECT_EQ(1, _cont.send_midi_velo(0, 60, 1.0f));
	EXPECT_EQ((Moves{ { 4, { { 0.5f, 60 } } } }), take());
	EXPECT_EQ(1, _cont.send_midi_chn_cmd(0, 13, 64, 0));
	EXPECT_EQ((Moves{ { 5, { { 0.5f, -1 } } } }), take());
	// The low byte of a pitch bend comes first: 0 and 64 make 8192, the wheel's centre, published
	// as 0.5.
	EXPECT_EQ(1, _cont.send_midi_chn_cmd(0, 14, 0, 64));
	EXPECT_EQ((Moves{ { 20, { { 0.5f, -1 } } } }), take());
	// Not passed on: the semitone bend and resets.
	EXPECT_EQ(0, _cont.send_midi_pitch_bend(0, 2.0f));
	EXPECT_EQ(0, _cont.send_midi_reset());
	EXPECT_EQ(Moves{}, take());
}

TEST_F(Sources, poly_mode_freezes_the_pitch_sources_on_note_off)
{
	_cont.send_midi_note_on(0, 60, 60.0f, 0.0f, 1.0f, true);
	_cont.send_midi_note_on(0, 64, 64.0f, 0.0f, 1.0f, true);
	// Drops what the two note-ons published, so that the next take() shows the note-off alone.
	take();
	_cont.set_poly_mode(true);
	EXPECT_EQ(1, _cont.send_midi_note_off(0, 64, 0.0f));
	EXPECT_EQ(Moves{}, take());

	_cont.send_midi_note_on(0, 64, 64.0f, 0.0f, 1.0f, true);
	take();
	_cont.set_poly_mode(false);
	_cont.send_midi_note_off(0, 64, 0.0f);
	// Outside poly mode, releasing 64 while 60 is still held takes the pitch back to 60, but the
	// publication carries the number of the released note: value 60 / 128, note 64.
	const PubList back { { 60 / 128.0f, 64 } };
	EXPECT_EQ((Moves{ { 0, back }, { 1, back }, { 2, back } }), take());
}

namespace
{

class FilterCounter : public NotifiedInterface
{
public:
	void notify(NotifierInterface&) override { ++_nbr; }
	int _nbr = 0;
};

}  // namespace

TEST(MPCMidiModFilterContainer, parameters_follow_their_source_and_status_changes_are_told)
{
	MPCMidiModFilterContainer cont;
	FilterCounter obs;
	cont.set_observer(&obs);
	cont.init();
	cont.reserve_nbr_dest(4);
	// Setting up may notify as well, so the count is taken relative to this point.
	const int before = obs._nbr;

	ParamAdsrAmt amt;
	amt.init(0.0, 0, "Amt");
	amt.set_sensibility(1.0f);
	// The first destination makes the channel active, which the observer is told once.
	cont.use_channel(MPCMidiSrcType::SrcType_MOD_WHEEL).add_dest(&amt.use_dest(0));
	EXPECT_TRUE(cont.use_channel(6).is_active());
	EXPECT_EQ(before + 1, obs._nbr);
	cont.send_midi_cc(0, 1, 64);
	EXPECT_FLOAT_EQ(0.5f, amt.get_mod(-1));
	// Controller 74 belongs to another source, so the amount must stay at 0.5.
	cont.send_midi_cc(0, 74, 127);
	EXPECT_FLOAT_EQ(0.5f, amt.get_mod(-1));
	// Removing the last destination gives the second notification and takes the modulation back to
	// 0, although no controller has moved.
	cont.use_channel(6).remove_dest(&amt.use_dest(0));
	EXPECT_EQ(before + 2, obs._nbr);
	EXPECT_EQ(0.0f, amt.get_mod(-1));
}
