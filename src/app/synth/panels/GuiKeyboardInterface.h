#pragma once

// What a keyboard panel offers the listeners that follow the Varnix knobs and
// its own hold button: the Varnix mode, the Varnix key offset (an octave) and
// the keys' toggle mode. Main thread.
class GuiKeyboardInterface
{
public:
	GuiKeyboardInterface() = default;
	GuiKeyboardInterface(GuiKeyboardInterface const&) = delete;
	GuiKeyboardInterface& operator=(GuiKeyboardInterface const&) = delete;
	virtual ~GuiKeyboardInterface() = default;

	void set_varnix_mode(int mode) { do_set_varnix_mode(mode); }
	void set_varnix_offset(int offset) { do_set_varnix_offset(offset); }
	void set_toggle_mode(bool on_flag) { do_set_toggle_mode(on_flag); }

private:
	virtual void do_set_varnix_mode(int mode) = 0;
	virtual void do_set_varnix_offset(int offset) = 0;
	virtual void do_set_toggle_mode(bool on_flag) = 0;
};
