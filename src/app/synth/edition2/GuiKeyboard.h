#pragma once

#include "synth/panels/GuiKeyboardCommon.h"
#include "synth/panels/GuiKeyboardInterface.h"
#include "synth/panels/VarnixVuListener.h"
#include "synth/edition2/GuiPart.h"
#include "synth/edition2/skin/JxvGuiRscCompact.h"

#include "pengui/MessageHandlerInterface.h"
#include "pengui/VuMeterLed.h"

#include <array>
#include <cstdint>

namespace mppi
{
class MidiReceiverInterface;
}

namespace pengui
{
class CtrlGroupItem;
}

namespace edition2
{

// The keyboard panel along the bottom of the window: 56 playable keys (notes
// 33 to 88), the pitch and mod wheels, the bend-range switch and the hold
// button, as in the first edition; the Varnix zone shown by a mask picture
// of the mode laid over its keys; and, in the two morphing modes, twelve LED
// meters over the zone's keys that show the Varnix key lights.
//
// Mode and offset changes redraw every time they arrive. The meters refresh
// on the editor's fast timer; so does what the audio thread reported to the
// keyboard manager. Main thread.
class GuiKeyboard
:	public GuiPart
,	public GuiKeyboardInterface
,	public GuiKeyboardCommon
{
public:
	static constexpr int FIRST_NOTE = 33;
	static constexpr int LAST_NOTE = 88;
	static constexpr int NBR_KEYS = LAST_NOTE - FIRST_NOTE + 1;
	static constexpr int NBR_SEMITONES = 12;
	static constexpr int NBR_KEY_TYPES = JxvGuiRscCompact::NBR_KEY_ROWS;
	static constexpr int OCTAVE_W = JxvGuiRscCompact::OCTAVE_W;
	// Shift that puts note 33, the lowest A, at x 0: 2 octaves and an A.
	static constexpr int KEY_X_SHIFT = 2 * OCTAVE_W + 61;
	static constexpr int NBR_LEDS = 12;
	// The zone pictures "pl_05_0" to "pl_05_5"; mode 6 uses mode 5's.
	static constexpr int NBR_MASK_PICS = 6;

	static constexpr std::int32_t KBD_X = 56;
	static constexpr std::int32_t KBD_Y = 15;
	static constexpr std::int32_t KBD_W = 407;
	static constexpr std::int32_t KBD_H = 77;
	static constexpr std::int32_t HOLD_X = 43;
	static constexpr std::int32_t HOLD_Y = 15;
	static constexpr std::int32_t PITCH_RANGE_X = 43;
	static constexpr std::int32_t PITCH_RANGE_Y = 50;
	static constexpr std::int32_t PITCH_WHEEL_X = 26;
	static constexpr std::int32_t PITCH_WHEEL_Y = 19;
	static constexpr std::int32_t MOD_WHEEL_X = 8;
	static constexpr std::int32_t MOD_WHEEL_Y = 19;

	typedef JxvGuiRscCompact::KeyInfo KeyInfo;
	// Rows 0 to 11 the semitones C to B, row 12 the lowest key.
	static constexpr KeyInfo const (&_key_arr) [NBR_KEY_TYPES] = JxvGuiRscCompact::_key_arr;

	struct LedInfo
	{
		std::int32_t x;   // from the zone's left edge
		std::int32_t y;
	};
	// White keys' lights sit at the keys' foot, black keys' above them.
	static constexpr LedInfo _led_info_arr [NBR_LEDS] =
	{
		{ 3, 90 }, { 10, 13 }, { 16, 90 }, { 24, 13 }, { 28, 90 }, { 40, 90 },
		{ 46, 13 }, { 52, 90 }, { 60, 13 }, { 65, 90 }, { 73, 13 }, { 78, 90 }
	};

	// One Varnix key light: its meter, the listener that feeds it and
	// whether the meter is in the control group.
	class VuMeterBundle
	{
	public:
		VuMeterBundle() = default;
		// A meter left on its own timer stops it as it goes, and tells its
		// listeners: the listener, which goes first, must still be there.
		~VuMeterBundle() { _meter.deactivate_vu(); }
		VuMeterBundle(VuMeterBundle const&) = delete;
		VuMeterBundle& operator=(VuMeterBundle const&) = delete;

		pengui::VuMeterLed _meter;
		VarnixVuListener _listener;
		bool _shown_flag = false;
	};

	GuiKeyboard();
	~GuiKeyboard() override = default;

	// receiver: where the keys and wheels play, on the main thread. Throws
	// std::bad_cast when the editor's DSP part is not the synthesizer's.
	int init(JxvGuiHostInterface& gui, mppi::MidiReceiverInterface& receiver);
	void init_leds();
	// After the Varnix panel's init, before its build.
	int build();
	void build_leds();
	// Before shutdown: the Varnix followers forget their links.
	void restore();

	// The zone mask from the stored mode and offset, the LEDs, the keys.
	void update_display();
	void update_display_leds();
	void show_vu_request(int led, bool show_flag);

	// Row of _key_arr of a note's key.
	static int find_key_row(int note);
	// Drawing position of the key of a note, relative to the keys' area.
	static std::int32_t compute_key_pos_for_note(int note);

	int get_varnix_mode() const { return _mode; }
	int get_varnix_offset() const { return _offset; }
	VuMeterBundle& use_vu_bundle(int led) { return _vu_arr [std::size_t(led)]; }

private:
	// Shows at each fast tick what the audio thread reported to the keys
	// and wheels.
	class AutoChangeClient : public pengui::MessageHandlerInterface
	{
	public:
		explicit AutoChangeClient(mppi::MidiGuiKeyboardMgr& mgr) : _mgr(mgr) {}
		int send_message(pengui::MessageInterface& msg) override;
	private:
		mppi::MidiGuiKeyboardMgr& _mgr;
	};
	// At each fast tick, gives every light to its meter, whose listener
	// moves it: one timer client for the twelve, so an idle tick does not
	// route a message through each meter and its listeners.
	// A light that reads as its listener last compared it is passed over
	// on the client's own lines.
	class LedsClient : public pengui::MessageHandlerInterface
	{
	public:
		typedef std::array<VarnixVuListener::Seen, NBR_LEDS> SeenArray;
		LedsClient(std::array<VuMeterBundle, NBR_LEDS>& vu_arr, SeenArray& seen_arr)
		:	_vu_arr(vu_arr), _seen_arr(seen_arr) {}
		int send_message(pengui::MessageInterface& msg) override;
	private:
		std::array<VuMeterBundle, NBR_LEDS>& _vu_arr;
		SeenArray& _seen_arr;
	};

	void do_set_varnix_mode(int mode) override;
	void do_set_varnix_offset(int offset) override;
	void do_set_toggle_mode(bool on_flag) override;

	void setup_keys();
	void update_mask();
	// The window layout's item under the centre.
	pengui::CtrlGroupItem& use_group() const;

	std::int32_t _mode = 0;
	std::int32_t _offset = 0;
	// Before the meters: a meter going tells its listener, which notes it.
	LedsClient::SeenArray _led_seen_arr {};
	std::array<VuMeterBundle, NBR_LEDS> _vu_arr;
	AutoChangeClient _auto_change_client { _kbd_mgr };
	LedsClient _leds_client { _vu_arr, _led_seen_arr };
};

} // namespace edition2
