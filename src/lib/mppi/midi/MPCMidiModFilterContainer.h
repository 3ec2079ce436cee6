#pragma once

#include "basic/SharedPtr.h"
#include "mppi/midi/MPCMidiSrcType.h"
#include "mppi/midi/MidiModFilterValue.h"
#include "mppi/midi/MidiModFltContainerInterface.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/midi/ModChannelContainerInterface.h"
#include "mppi/host/NotifierInterface.h"

#include <array>

namespace mppi
{

// The 21 MIDI sources of MIDI parameter control: source s is filter s and
// channel s. Every event of the synthesizer's channel goes to all filters in
// source order; each publishes into its channel, which passes the value to the
// parameters connected to that source.
//
// init, restore, reserve_nbr_dest and set_poly_mode run while no MIDI is
// delivered; after init nothing allocates.
class MPCMidiModFilterContainer
:	public MidiModFltContainerInterface
,	public ModChannelContainerInterface
,	public virtual NotifierInterface
{
public:
	static constexpr int NBR_SRC = MPCMidiSrcType::SrcType_NBR_ELT;

	MPCMidiModFilterContainer() = default;
	MPCMidiModFilterContainer(MPCMidiModFilterContainer const& other) = delete;
	MPCMidiModFilterContainer& operator=(MPCMidiModFilterContainer const& other) = delete;
	~MPCMidiModFilterContainer() override = default;

	// Builds the sources; again only after restore.
	void init();
	// Detaches every channel and releases the filters.
	void restore();
	// Room for nbr_dest destinations in every channel.
	void reserve_nbr_dest(int nbr_dest);
	// In poly mode a note-off no longer moves the key-pitch sources.
	void set_poly_mode(bool poly_flag);
	void clear_buffers() {}

	// MidiModFltContainerInterface
	int get_nbr_filter() const override { return NBR_SRC; }
	// Null for an empty slot (before init, after restore) or outside 0-20.
	const MidiModFilter* use_filter(int index) const override;
	MidiModFilter* use_filter(int index) override;
	// ModChannelContainerInterface; index 0 to 20, not checked.
	int get_nbr_chn() const override { return NBR_SRC; }
	const ModChannel& use_channel(int index) const override { return _channel_arr[size_t(index)]; }
	ModChannel& use_channel(int index) override { return _channel_arr[size_t(index)]; }
	// Tells the container's observer.
	void channel_status_changed() override;

private:
	typedef basic::SharedPtr<MidiModFilterValue> FilterSPtr;

	// Each passes the event to every filter and answers 1.
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_velo(int chn, int note, float velo) override;
	int do_send_midi_cc(int chn, int cc, int value) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;

	// Calls fnc on each filter there is, in source order.
	template <class F>
	void for_each_filter(F const& fnc);

	std::array<FilterSPtr, NBR_SRC> _filter_arr;
	std::array<ModChannel, NBR_SRC> _channel_arr;
};

}  // namespace mppi
