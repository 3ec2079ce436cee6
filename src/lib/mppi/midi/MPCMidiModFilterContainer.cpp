/*
 * Turns incoming MIDI into modulation sources, one filter and one channel per source under the
 * same index. Each event goes to every filter present, with no selection here; a channel takes its
 * value from its filter's source 0. init must run before events have any effect, and restore
 * empties the slots again. Channel status changes are passed on to the container's observer.
 */
#include "mppi/midi/MPCMidiModFilterContainer.h"

#include "mppi/midi/MidiModFilterAftertouch.h"
#include "mppi/midi/MidiModFilterCc14b.h"
#include "mppi/midi/MidiModFilterCc7b.h"
#include "mppi/midi/MidiModFilterChPress.h"
#include "mppi/midi/MidiModFilterPitch.h"
#include "mppi/midi/MidiModFilterPitchBend.h"
#include "mppi/midi/MidiModFilterVelo.h"

namespace mppi
{

namespace
{

// The sources whose filters are MidiModFilterPitch, the ones set_poly_mode has to reach.
constexpr int KEY_PITCH_SRC_ARR[] =
{
	MPCMidiSrcType::SrcType_KEY_PITCH,
	MPCMidiSrcType::SrcType_LOW_KEY_PITCH,
	MPCMidiSrcType::SrcType_HI_KEY_PITCH
};

// Key pitch as note / 128: the whole keyboard spans 0 to just below 1.
MidiModFilterPitch* make_key_pitch(int mode)
{
	MidiModFilterPitch* filter_ptr = new MidiModFilterPitch;
	// Note 60 gives 60 / 128 = 0.469 and the top note, 127, gives 0.992.
	filter_ptr->set_factor(1.0f / 128);
	filter_ptr->set_zero_mod_key(0);
	filter_ptr->set_mode(mode);
	return filter_ptr;
}

MidiModFilterVelo* make_velo()
{
	// Full velocity arrives as 127 / 64 = 1.98, and the factor of one half brings it to 0.99.
	MidiModFilterVelo* filter_ptr = new MidiModFilterVelo;
	// The velocity arrives as value / 64.
	filter_ptr->set_factor(0.5f);
	return filter_ptr;
}

// A 14-bit controller pairs controller n with n + 32 for its low bits.
MidiModFilterCc14b* make_cc14(int msb_cc)
{
	// The modulation wheel's controller 1 is thus paired with 33, and the foot pedal's 4 with 36.
	return new MidiModFilterCc14b(msb_cc, msb_cc + 32, -1);
}

}  // namespace

void MPCMidiModFilterContainer::init()
{
	typedef MPCMidiSrcType T;
	// The three pitch filters differ only in mode, that is in which key they follow.
	_filter_arr[T::SrcType_KEY_PITCH] = FilterSPtr(make_key_pitch(MidiModFilterPitch::Mode_CUR));
	_filter_arr[T::SrcType_LOW_KEY_PITCH] = FilterSPtr(make_key_pitch(MidiModFilterPitch::Mode_LOWEST));
	_filter_arr[T::SrcType_HI_KEY_PITCH] = FilterSPtr(make_key_pitch(MidiModFilterPitch::Mode_HIGHEST));
	_filter_arr[T::SrcType_KEY_VELO] = FilterSPtr(make_velo());
	_filter_arr[T::SrcType_AFTERTOUCH] = FilterSPtr(new MidiModFilterAftertouch);
	_filter_arr[T::SrcType_CHN_PRESSURE] = FilterSPtr(new MidiModFilterChPress);
	_filter_arr[T::SrcType_MOD_WHEEL] = FilterSPtr(make_cc14(1));
	_filter_arr[T::SrcType_BREATH] = FilterSPtr(make_cc14(2));
	_filter_arr[T::SrcType_FOOT_PEDAL] = FilterSPtr(make_cc14(4));
	_filter_arr[T::SrcType_PORTAMENTO] = FilterSPtr(make_cc14(5));
	_filter_arr[T::SrcType_VOLUME] = FilterSPtr(make_cc14(7));
	_filter_arr[T::SrcType_BALANCE] = FilterSPtr(make_cc14(8));
	_filter_arr[T::SrcType_FX_CTRL_1] = FilterSPtr(make_cc14(12));
	_filter_arr[T::SrcType_FX_CTRL_2] = FilterSPtr(make_cc14(13));
	// These controllers have no partner for low bits in the MIDI standard, so they take the 7-bit
	// filter.
	_filter_arr[T::SrcType_SND_VAR] = FilterSPtr(new MidiModFilterCc7b(70, -1));
	_filter_arr[T::SrcType_TIMBRE] = FilterSPtr(new MidiModFilterCc7b(71, -1));
	// Attack is controller 73 and release 72, as MIDI assigns them, so the numbers do not rise
	// with the lines here.
	_filter_arr[T::SrcType_ATTACK] = FilterSPtr(new MidiModFilterCc7b(73, -1));
	_filter_arr[T::SrcType_RELEASE] = FilterSPtr(new MidiModFilterCc7b(72, -1));
	_filter_arr[T::SrcType_BRIGHTNESS] = FilterSPtr(new MidiModFilterCc7b(74, -1));
	_filter_arr[T::SrcType_TREMOLO] = FilterSPtr(new MidiModFilterCc7b(92, -1));
	_filter_arr[T::SrcType_PITCH_WHEEL] = FilterSPtr(new MidiModFilterPitchBend(-1));

	// Each slot is dereferenced below without a test, so a source added to the list needs its
	// filter built above.
	for (int src = 0; src < NBR_SRC; ++src)
	{
		ModChannel& chn = _channel_arr[size_t(src)];
		// The name table is indexed by source number, so its order must match that of the source
		// types.
		chn.set_name(MPCMidiSrcType::_long_name_0_arr[src]);
		// So that the container hears of channels becoming active or idle.
		chn.set_container(this);
		// The channel is given a pointer into the filter, which therefore has to outlive the
		// connection.
		chn.set_source(&_filter_arr[size_t(src)]->use_src(0));
		// Comes last, when the channel has both its source and the container to report to.
		chn.check_status();
	}
}

void MPCMidiModFilterContainer::restore()
{
	for (int src = 0; src < NBR_SRC; ++src)
	{
		// The channel is restored before its filter is released, because its source lies inside
		// that filter.
		_channel_arr[size_t(src)].restore();
		_filter_arr[size_t(src)] = FilterSPtr();
	}
}

void MPCMidiModFilterContainer::reserve_nbr_dest(int nbr_dest)
{
	// One source may come to drive all the parameters, so each channel gets room for the full
	// count, not a share of it.
	for (ModChannel& chn : _channel_arr)
	{
		chn.reserve_nbr_dest(nbr_dest);
	}
}

void MPCMidiModFilterContainer::set_poly_mode(bool poly_flag)
{
	for (int src : KEY_PITCH_SRC_ARR)
	{
		// An empty slot also casts to null and is skipped. The mode is not stored here, so a call
		// before init has no effect on the filters init builds later.
		MidiModFilterPitch* filter_ptr = dynamic_cast<MidiModFilterPitch*>(_filter_arr[size_t(src)].get());
		if (filter_ptr != nullptr)
		{
			// Only in mono mode does a note-off modulate: releasing a key can then move the pitch
			// source to another held key.
			filter_ptr->set_mod_on_note_off(! poly_flag);
		}
	}
}

const MidiModFilter* MPCMidiModFilterContainer::use_filter(int index) const
{
	if (index < 0 || index >= NBR_SRC)
	{
		return nullptr;
	}
	// Can be null for a valid index too, before init or after restore.
	return _filter_arr[size_t(index)].get();
}

MidiModFilter* MPCMidiModFilterContainer::use_filter(int index)
{
	if (index < 0 || index >= NBR_SRC)
	{
		return nullptr;
	}
	return _filter_arr[size_t(index)].get();
}

// The observer is not told which channel changed, so it has to look at the channels itself.
void MPCMidiModFilterContainer::channel_status_changed()
{
	notify_observer();
}

// Calls fnc on the filters in source order. Being a template, it takes the differently typed
// lambdas of the senders below without a wrapper.
template <class F>
void MPCMidiModFilterContainer::for_each_filter(F const& fnc)
{
	for (FilterSPtr const& filter_sptr : _filter_arr)
	{
		// An empty slot (no init yet, or restored) hears nothing.
		if (filter_sptr)
		{
			fnc(*filter_sptr);
		}
	}
}

int MPCMidiModFilterContainer::do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag)
{
	// The event is passed on unchanged; scaling such as the velocity factor is left to the
	// filters.
	for_each_filter([=] (MidiModFilterValue& f) { f.send_midi_note_on(chn, note, pitch, value2, velo, flag); });
	// The result is 1 whatever the filters do, even when no slot is filled.
	return 1;
}

int MPCMidiModFilterContainer::do_send_midi_note_off(int chn, int note, float velo)
{
	for_each_filter([=] (MidiModFilterValue& f) { f.send_midi_note_off(chn, note, velo); });
	return 1;
}

int MPCMidiModFilterContainer::do_send_midi_velo(int chn, int note, float velo)
{
	for_each_filter([=] (MidiModFilterValue& f) { f.send_midi_velo(chn, note, velo); });
	return 1;
}

int MPCMidiModFilterContainer::do_send_midi_cc(int chn, int cc, int value)
{
	// A controller filter sees all controller numbers, not just its own, and has to pick out the
	// ones it was built for.
	for_each_filter([=] (MidiModFilterValue& f) { f.send_midi_cc(chn, cc, value); });
	return 1;
}

int MPCMidiModFilterContainer::do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2)
{
	for_each_filter([=] (MidiModFilterValue& f) { f.send_midi_chn_cmd(chn, cmd, data1, data2); });
	return 1;
}

}  // namespace mppi
