#pragma once

#include "synth/panels/GuiPart.h"

#include "pengui/DefaultEventListener.h"

class JxvGuiDspInterface;

// What the MIDI channel spin and the channel box share: the channel names
// and the way to the synthesizer's receive channel, which lives in the DSP
// part's channel filter (read by the audio thread) and in the on-screen
// keyboard's manager. Channels are 0 to 15, -1 is Omni.
class MidiChListenerBase : public GuiPart, public virtual pengui::DefaultEventListener
{
public:
	static constexpr int NBR_CHN = 16;
	static constexpr int CHN_OMNI = -1;
	// Index: channel + 1.
	static char const* const CH_NAME_0 [NBR_CHN + 1];

	MidiChListenerBase() = default;

	// Throws std::bad_cast when the editor's DSP part is not the synthesizer's.
	void init(JxvGuiHostInterface& gui);

	// The channel a text names: "Omni" anywhere in it, case ignored, or the
	// longest channel name in it ("ch 12" is channel 11, not channel 0), or
	// a number 1 to 16, limited to Omni below and channel 15 above. ok is
	// raised when one of these is found; else -1 and ok as it was.
	static int scan_ch_val(char const* text_0, bool& ok);
	// The channel's name, cut to len bytes with its terminator.
	static void print_val(char* buf, long len, int chn);

	int get_synth_channel() const;
	// The keyboard plays on channel 0 while the synthesizer hears them all.
	void set_synth_channel(int chn);

	JxvGuiDspInterface* use_dsp() const { return _dsp_ptr; }

protected:
	// The box's texts are at most this long, terminator included.
	static constexpr long TXT_LEN = 64;

private:
	JxvGuiDspInterface* _dsp_ptr = nullptr;
};
