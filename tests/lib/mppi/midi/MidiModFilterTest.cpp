/*
 * Sends MIDI calls straight to single modulation filters and checks two results: the integer
 * answer of the call and the values that the filter's source published. A listener attached to
 * use_src(0) collects those values, and take() hands them over and empties the list, so a check
 * covers what happened since the previous take(). Continuous filters come first, then the
 * key-following ones, then the trigger filter. The expected values are exact binary fractions,
 * which is why they can be compared without a tolerance.
 */
#include "mppi/midi/MidiModFilterAftertouch.h"
#include "mppi/midi/MidiModFilterCc14b.h"
#include "mppi/midi/MidiModFilterCc7b.h"
#include "mppi/midi/MidiModFilterChPress.h"
#include "mppi/midi/MidiModFilterPitch.h"
#include "mppi/midi/MidiModFilterPitchBend.h"
#include "mppi/midi/MidiModFilterTrigVelo.h"
#include "mppi/midi/MidiModFilterVelo.h"

#include "lib/mppi/support/SrcListener.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mppi;

namespace
{

// One publication: the value, then the note it belongs to, or -1 when it is not tied to a note.
typedef plx_test::SrcListener::Pub Pub;
typedef std::vector<Pub> PubList;

const PubList NOTHING_PUBLISHED;

constexpr int CC = MidiModFilter::CMD_CC;
constexpr int ALL_NOTES_OFF = MidiModFilter::CC_ALL_NOTES_OFF;
constexpr int ALL_SOUND_OFF = MidiModFilter::CC_ALL_SOUND_OFF;

// The note number also serves as the pitch, so 60 is sent with pitch 60.0. Velocities here run up
// to 1.984375, which is 127 / 64.
int note_on(MidiReceiverInterface& r, int note, float velo = 1.0f, int chn = 0)
{
	return r.send_midi_note_on(chn, note, float(note), 0.0f, velo, true);
}

int note_off(MidiReceiverInterface& r, int note, int chn = 0)
{
	return r.send_midi_note_off(chn, note, 0.0f);
}

}  // namespace

TEST(MidiModFilterCc7b, one_controller_on_any_channel)
{
	// The value is divided by 128, so the top value 127 gives 0.9921875 and 1.0 is not reached. A
	// channel of -1 accepts the event on channel 9, while the filter built with 3 below refuses
	// channel 2.
	MidiModFilterCc7b f(74, -1);
	plx_test::SrcListener l(f.use_src(0));
	EXPECT_EQ(1, f.send_midi_cc(9, 74, 127));
	EXPECT_EQ((PubList{ { 0.9921875f, -1 } }), l.take());
	EXPECT_EQ(0, f.send_midi_cc(9, 75, 127));
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
	EXPECT_EQ(0, note_on(f, 60));

	MidiModFilterCc7b g(74, 3);
	EXPECT_EQ(0, g.send_midi_cc(2, 74, 10));
	EXPECT_EQ(1, g.send_midi_cc(3, 74, 10));
}

TEST(MidiModFilterCc14b, sequences_of_halves)
{
	// Controller 1 carries the high seven bits and 33 the low seven; the published value is (high
	// * 128 + low) / 16384.
	MidiModFilterCc14b f(1, 33, -1);
	plx_test::SrcListener l(f.use_src(0));
	struct Step
	{
		int _cmd;   // controller, or -ALL_NOTES_OFF/-ALL_SOUND_OFF, or -1 reset
		int _value;
		int _answer;
		PubList _pub;
	};
	// The steps share one filter, so their order matters. All-notes-off publishes nothing but
	// clears the stored low half: the next 65 gives 65 * 128, without the earlier 127.
	// All-sound-off clears the high half too, so a low half of 3 then gives 3 / 16384. Reset is
	// followed by a high half of 127 with a low half of zero again.
	const std::vector<Step> step_arr =
	{
		{ 1, 64, 1, { { 0.5f, -1 } } },
		{ 33, 127, 1, { { (64 * 128 + 127) / 16384.0f, -1 } } },
		// The low half stays when the high half moves.
		{ 1, 65, 1, { { (65 * 128 + 127) / 16384.0f, -1 } } },
		{ 2, 65, 0, {} },
		{ -ALL_NOTES_OFF, 0, 1, {} },
		{ 1, 65, 1, { { 65 * 128 / 16384.0f, -1 } } },
		{ 33, 1, 1, { { (65 * 128 + 1) / 16384.0f, -1 } } },
		{ -ALL_SOUND_OFF, 0, 1, {} },
		{ 33, 3, 1, { { 3 / 16384.0f, -1 } } },
		{ -1, 0, 1, {} },
		{ 1, 127, 1, { { 127 * 128 / 16384.0f, -1 } } },
		{ 33, 127, 1, { { 16383 / 16384.0f, -1 } } }
	};
	for (size_t i = 0; i < step_arr.size(); ++i)
	{
		Step const& s = step_arr[i];
		int answer = 0;
		// The reset marker must be tested before the general negative case, or -1 would be sent as
		// a channel command for controller 1.
		if (s._cmd == -1)
		{
			answer = f.send_midi_reset();
		}
		else if (s._cmd < 0)
		{
			answer = f.send_midi_chn_cmd(0, CC, -s._cmd, 0);
		}
		else
		{
			answer = f.send_midi_cc(0, s._cmd, s._value);
		}
		EXPECT_EQ(s._answer, answer) << "step " << i;
		EXPECT_EQ(s._pub, l.take()) << "step " << i;
	}
	// Any other channel command is answered but changes nothing.
	EXPECT_EQ(1, f.send_midi_chn_cmd(0, 13, 5, 0));
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
}

TEST(MidiModFilterCc14b, one_controller_for_both_halves_and_channel_test)
{
	// With the same controller for both halves, one event fills both and publishes once: 10 * 128
	// + 10 = 1290, over 16384.
	MidiModFilterCc14b f(7, 7, 2);
	plx_test::SrcListener l(f.use_src(0));
	EXPECT_EQ(0, f.send_midi_cc(1, 7, 10));
	EXPECT_EQ(1, f.send_midi_cc(2, 7, 10));
	EXPECT_EQ((PubList{ { (10 * 128 + 10) / 16384.0f, -1 } }), l.take());
}

TEST(MidiModFilterPitchBend, raw_wheel_and_channel)
{
	MidiModFilterPitchBend f(-1);
	plx_test::SrcListener l(f.use_src(0));
	// Command 14 carries the low seven bits first, then the high ones: 0 and 64 make 64 * 128 =
	// 8192, or 0.5 of 16384.
	EXPECT_EQ(1, f.send_midi_chn_cmd(5, 14, 0, 64));
	EXPECT_EQ(1, f.send_midi_chn_cmd(5, 14, 0, 0));
	EXPECT_EQ(1, f.send_midi_chn_cmd(5, 14, 127, 127));
	EXPECT_EQ((PubList{ { 0.5f, -1 }, { 0.0f, -1 }, { 16383 / 16384.0f, -1 } }), l.take());
	EXPECT_EQ(0, f.send_midi_chn_cmd(5, 13, 0, 64));
	// The filter follows the raw wheel command; the call that carries an already converted bend is
	// refused.
	EXPECT_EQ(0, f.send_midi_pitch_bend(5, 2.0f));

	MidiModFilterPitchBend g(3);
	EXPECT_EQ(0, g.send_midi_chn_cmd(2, 14, 0, 64));
	EXPECT_EQ(1, g.send_midi_chn_cmd(3, 14, 0, 64));
}

TEST(MidiModFilterChPress, channel_pressure_on_any_channel)
{
	MidiModFilterChPress f;
	plx_test::SrcListener l(f.use_src(0));
	// Channel pressure is command 13 with the pressure in the first data byte, so 64 / 128 gives
	// 0.5.
	EXPECT_EQ(1, f.send_midi_chn_cmd(11, 13, 64, 0));
	EXPECT_EQ((PubList{ { 0.5f, -1 } }), l.take());
	EXPECT_EQ(0, f.send_midi_chn_cmd(11, 14, 64, 0));
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
}

TEST(MidiModFilterAftertouch, key_pressure_under_the_note)
{
	Keyboard keys;
	// Note 80 lies outside this range, so its pressure is refused below even though the channel
	// matches.
	keys.cluster_on(48, 72);
	MidiModFilterAftertouch f(keys, 3);
	plx_test::SrcListener l(f.use_src(0));
	// Pressure is halved on its way out: 1.984375 becomes 0.9921875.
	EXPECT_EQ(1, f.send_midi_velo(3, 60, 1.984375f));
	EXPECT_EQ((PubList{ { 0.9921875f, 60 } }), l.take());
	EXPECT_EQ(0, f.send_midi_velo(4, 60, 1.0f));
	EXPECT_EQ(0, f.send_midi_velo(3, 80, 1.0f));
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
	// The note hooks answer the key test only.
	EXPECT_EQ(1, note_on(f, 50, 1.0f, 3));
	EXPECT_EQ(0, note_on(f, 50, 1.0f, 4));
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
}

TEST(MidiModFilterPitch, current_note_with_and_without_note_off_updates)
{
	for (bool on_off_flag : { true, false })
	{
		MidiModFilterPitch f;
		// Zero key 0 and factor 1 / 128 make the value simply note / 128: 60 gives 0.46875 and 64
		// gives 0.5.
		f.set_zero_mod_key(0);
		f.set_factor(1.0f / 128);
		f.set_mod_on_note_off(on_off_flag);
		plx_test::SrcListener l(f.use_src(0));
		EXPECT_EQ(1, note_on(f, 60));
		EXPECT_EQ((PubList{ { 0.46875f, 60 } }), l.take());
		EXPECT_EQ(1, note_on(f, 64));
		EXPECT_EQ((PubList{ { 0.5f, 64 } }), l.take());
		EXPECT_EQ(1, note_off(f, 64));
		// Releasing 64 falls back to the held 60, so the value is 60 / 128, but it is published
		// under 64, the note of the event. With the flag off the release is answered and nothing
		// is published.
		EXPECT_EQ((on_off_flag ? PubList{ { 0.46875f, 64 } } : NOTHING_PUBLISHED), l.take());
		EXPECT_EQ(1, note_off(f, 60));
		EXPECT_EQ(NOTHING_PUBLISHED, l.take());  // no note held, not forced
		EXPECT_EQ(1, f.send_midi_velo(0, 60, 1.0f));
	}
}

TEST(MidiModFilterPitch, defaults_and_all_notes_off_in_mode_zero)
{
	MidiModFilterPitch f;
	// By default 60 gives 0 and an octave above it gives 0.25.
	EXPECT_FLOAT_EQ(0.25f, f.convert_note_to_mod(72));
	EXPECT_TRUE(f.is_mod_on_note_off());
	plx_test::SrcListener l(f.use_src(0));
	note_on(f, 72);
	l.take();
	// The current note survives: the value is computed again from it.
	EXPECT_EQ(1, f.send_midi_chn_cmd(0, CC, ALL_NOTES_OFF, 0));
	EXPECT_EQ((PubList{ { 0.25f, -1 } }), l.take());
	EXPECT_EQ(1, f.send_midi_reset());
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
}

TEST(MidiModFilterPitch, lowest_and_highest_modes)
{
	MidiModFilterPitch low;
	low.set_zero_mod_key(0);
	low.set_factor(1.0f / 128);
	low.set_mode(MidiModFilterPitch::Mode_LOWEST);
	plx_test::SrcListener l(low.use_src(0));
	note_on(low, 60);
	note_on(low, 48);
	note_on(low, 55);
	// The third entry pairs the value of the lowest held note, 48, with 55, the note that caused
	// the publication.
	EXPECT_EQ((PubList{ { 60 / 128.0f, 60 }, { 48 / 128.0f, 48 }, { 48 / 128.0f, 55 } }), l.take());
	// Unlike mode zero, this mode publishes nothing on all-notes-off. All-sound-off, tried next
	// with 50 held, does publish a zero that belongs to no note.
	EXPECT_EQ(1, low.send_midi_chn_cmd(0, CC, ALL_NOTES_OFF, 0));
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
	note_on(low, 50);
	l.take();
	EXPECT_EQ(1, low.send_midi_chn_cmd(0, CC, ALL_SOUND_OFF, 0));
	EXPECT_EQ((PubList{ { 0.0f, -1 } }), l.take());

	MidiModFilterPitch high;
	high.set_mode(MidiModFilterPitch::Mode_HIGHEST);
	plx_test::SrcListener h(high.use_src(0));
	note_on(high, 72);
	note_on(high, 60);
	note_off(high, 72);
	// Note 60 does not displace the higher 72, so 0.25 is repeated under 60. Once 72 is released,
	// 60 is the highest left and gives 0.
	EXPECT_EQ((PubList{ { 0.25f, 72 }, { 0.25f, 60 }, { 0.0f, 72 } }), h.take());
}

TEST(MidiModFilterKeys, a_key_filter_on_another_channel_ignores_the_note)
{
	Keyboard keys;
	// With the whole keyboard enabled, the channel is the sole reason for refusing the note.
	keys.all_notes_on();
	MidiModFilterPitch f(keys, 3);
	plx_test::SrcListener l(f.use_src(0));
	EXPECT_EQ(0, note_on(f, 60, 1.0f, 4));
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
	// 60 was not held: a note-off on the right channel finds nothing to follow.
	EXPECT_EQ(1, note_off(f, 60, 3));
	EXPECT_EQ((PubList{ { 0.0f, 60 } }), l.take());  // current note is still the default 60
	EXPECT_EQ(3, f.get_channel());
}

TEST(MidiModFilterVelo, velocity_of_the_current_note)
{
	MidiModFilterVelo f;
	f.set_factor(0.5f);
	plx_test::SrcListener l(f.use_src(0));
	EXPECT_EQ(1, note_on(f, 60, 1.984375f));
	EXPECT_EQ((PubList{ { 0.9921875f, 60 } }), l.take());
	EXPECT_EQ(1, note_off(f, 60));
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
	note_on(f, 60, 1.0f);
	note_on(f, 64, 0.5f);
	// A held note that does not become current re-publishes the stored value.
	note_on(f, 60, 2.0f);
	// The last value is 0.5 * 0.5 from note 64; the new velocity 2.0 would have given 1.0.
	EXPECT_EQ((PubList{ { 0.5f, 60 }, { 0.25f, 64 }, { 0.25f, 60 } }), l.take());
	EXPECT_EQ(1, f.send_midi_chn_cmd(0, CC, ALL_NOTES_OFF, 0));
	EXPECT_EQ(1, f.send_midi_reset());
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
	EXPECT_FLOAT_EQ(0.75f, f.convert_velo_to_mod(1.5f));
}

namespace
{

// Each step: note (positive on, negative off as -note), velocity, then what
// was published; touch() runs after every step.
struct TrigStep
{
	int _note;
	float _velo;
	PubList _pub;
};

// Plays the steps on a fresh filter, so no held key or trigger leaks from one table into the next.
// A step's note must not be 0, since 0 would be sent as a release.
void run_trig(int mode, std::vector<TrigStep> const& step_arr)
{
	MidiModFilterTrigVelo f;
	f.set_trig_mode(mode);
	EXPECT_EQ(mode, f.get_trig_mode());
	plx_test::SrcListener l(f.use_src(0));
	for (size_t i = 0; i < step_arr.size(); ++i)
	{
		TrigStep const& s = step_arr[i];
		const int answer = (s._note > 0) ? note_on(f, s._note, s._velo) : note_off(f, -s._note);
		EXPECT_EQ(1, answer);
		EXPECT_EQ(s._pub, l.take()) << "mode " << mode << " step " << i;
		f.touch();
		const PubList after = l.take();
		// A trigger is a pulse that touch() ends by publishing zero. After a silent step the
		// previous touch() has already done so, and nothing more may come out.
		EXPECT_EQ((s._pub.empty() || s._pub.back() == Pub(0.0f, -1) ? NOTHING_PUBLISHED : PubList{ { 0.0f, -1 } }), after)
			<< "touch, mode " << mode << " step " << i;
	}
}

}  // namespace

TEST(MidiModFilterTrigVelo, trigger_modes)
{
	// Mode 0 triggers on each note-on with its velocity; the release that leaves no key held sends
	// -1.
	run_trig(0, {
		{ 60, 1.0f, { { 1.0f, -1 } } },
		{ 64, 0.5f, { { 0.5f, -1 } } },
		{ -64, 0.0f, {} },
		{ -60, 0.0f, { { -1.0f, -1 } } },
		// With no key held every release marks the end again.
		{ -70, 0.0f, { { -1.0f, -1 } } }
	});
	// Mode 1 is legato: 64 stays silent because 60 is still held.
	run_trig(1, {
		{ 60, 1.0f, { { 1.0f, -1 } } },
		{ 64, 0.5f, {} },
		{ -64, 0.0f, {} },
		{ -60, 0.0f, { { -1.0f, -1 } } }
	});
	// Mode 2 triggers again when the sounding note is released onto a held one. The value is 0.5,
	// the velocity of 64, not the 1.0 that 60 was played with.
	run_trig(2, {
		{ 60, 1.0f, { { 1.0f, -1 } } },
		{ 64, 0.5f, { { 0.5f, -1 } } },
		{ -64, 0.0f, { { 0.5f, -1 } } },
		{ -60, 0.0f, { { -1.0f, -1 } } }
	});
	// Releasing a note that is not the sounding one does not retrigger.
	run_trig(2, {
		{ 60, 1.0f, { { 1.0f, -1 } } },
		{ 64, 0.5f, { { 0.5f, -1 } } },
		{ -60, 0.0f, {} }
	});
}

TEST(MidiModFilterTrigVelo, all_notes_off_and_touch_at_rest)
{
	MidiModFilterTrigVelo f;
	plx_test::SrcListener l(f.use_src(0));
	f.touch();
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
	note_on(f, 60, 1.0f);
	l.take();
	EXPECT_EQ(1, f.send_midi_chn_cmd(0, CC, ALL_SOUND_OFF, 0));
	EXPECT_EQ((PubList{ { 0.0f, -1 } }), l.take());
	EXPECT_EQ(1, f.send_midi_chn_cmd(0, 9, 0, 0));
	EXPECT_EQ(NOTHING_PUBLISHED, l.take());
	// The key is released: the next note triggers even in legato mode.
	f.set_trig_mode(1);
	note_on(f, 62, 0.25f);
	EXPECT_EQ((PubList{ { 0.25f, -1 } }), l.take());
	EXPECT_EQ(1, f.send_midi_velo(0, 62, 1.0f));
}

TEST(MidiModFilter, one_source_per_filter)
{
	MidiModFilterCc7b a(1, -1);
	MidiModFilterTrigVelo b;
	MidiModFilterPitch c;
	for (MidiModFilter* f : std::vector<MidiModFilter*>{ &a, &b, &c })
	{
		EXPECT_EQ(1, f->get_nbr_src());
		// The index is ignored, so 0 and 5 lead to the same source. That source reports index -1
		// and a null channel, as it has not been put into a channel here.
		EXPECT_EQ(&f->use_src(0), &f->use_src(5));
		EXPECT_EQ(-1, f->use_src(0).get_index());
		EXPECT_EQ(nullptr, f->use_src(0).get_channel());
	}
}
