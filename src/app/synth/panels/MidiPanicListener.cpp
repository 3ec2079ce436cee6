/*
 * Passes a press to the DSP part; other codes, or a press before init, do nothing.
 */
#include "synth/panels/MidiPanicListener.h"

#include "synth/engine/JxvGuiDspInterface.h"

void MidiPanicListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == EVENT_PRESSED && _dsp_ptr != nullptr)
	{
		_dsp_ptr->send_midi_panic_async();
	}
}
