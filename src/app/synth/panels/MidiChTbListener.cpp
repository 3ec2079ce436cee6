#include "synth/panels/MidiChTbListener.h"

#include "pengui/TextBox.h"

// A text that names no channel selects Omni; the box is left as typed until
// the channel differs from the one it last showed.
void MidiChTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	auto* const tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	if (code != EVENT_TEXT_ENTERED || tb_ptr == nullptr)
	{
		return;
	}
	bool ok = false;
	set_synth_channel(scan_ch_val(tb_ptr->get_text(), ok));
}

int MidiChTbListener::send_message(pengui::MessageInterface& /*msg*/)
{
	show_now();
	return 0;
}

void MidiChTbListener::show_now()
{
	int const chn = get_synth_channel();
	auto* const tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	if (chn == _shown_chn || tb_ptr == nullptr)
	{
		return;
	}
	char txt_0 [TXT_LEN];
	print_val(txt_0, TXT_LEN, chn);
	tb_ptr->set_text(txt_0);
	_shown_chn = chn;
}
