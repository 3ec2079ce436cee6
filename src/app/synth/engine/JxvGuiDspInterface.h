#pragma once

#include "synth/engine/JxvMeterSnapshot.h"
#include "mppi/host/FactoryBankCopies.h"

#include <cstdint>

namespace dsp
{
class ClipDetector;
}

namespace mppi
{
class HPMainMgr;
class MPCMgrInterface;
class MidiKbdOutbox;
class MidiReceiverInterface;
class NormalizedParamInterface;
class PMorpherCfInterface;
class VarnLedMgrInterface;
}

class FullJxvParamBase;
class SplGuiBkgInterface;
class SplGuiProcInterface;
class SplGuiOutbox;
struct JxvScopeProbes;

// What the editor asks of the synthesizer's DSP part, beyond the framework's
// DspInterface: the editor knows the engine through this face only, so the
// engine's inside may change without touching a panel. Main thread, unless a
// call says otherwise; what reaches the audio thread goes through atomics or
// the DSP part's rings.
class JxvGuiDspInterface
{
public:
	// Hidden parameters by registration order.
	enum HiddenParam
	{
		HiddenParam_POLYPHONY = 0,
		HiddenParam_MASTER_VOL,
		HiddenParam_KBD_MODE,
		HiddenParam_KBD_CHANNEL,
		HiddenParam_KBD_OFFSET,
		HiddenParam_KBD_SENSITIVITY,
		HiddenParam_MORPH_TIME,

		HiddenParam_NBR_SETTINGS
	};

	static constexpr char const* DEFAULT_BANK_NAME = "default_preset_bank";
	static constexpr char const* STATIC_BANK_NAME = "static_presets";
	// The factory programs as the preset browser's bank file.
	static constexpr char const* FACTORY_BANK_FILE = "banks/Plexivo Factory.jxv";

	virtual ~JxvGuiDspInterface() = default;

	// The bundle's copies of the factory bank, the named resource first: the
	// other resource, then the browser's bank file.
	static mppi::FactoryBankCopies make_factory_bank_copies(char const* name_0);

	mppi::HPMainMgr& use_hp_main_mgr() { return do_use_hp_main_mgr(); }
	mppi::PMorpherCfInterface& use_morph_cf() { return do_use_morph_cf(); }
	mppi::VarnLedMgrInterface& use_led_mgr() { return do_use_led_mgr(); }
	mppi::MPCMgrInterface& use_mpc_mgr() { return do_use_mpc_mgr(); }
	// Null for a description that is not registered.
	FullJxvParamBase* get_jxv_param(mppi::NormalizedParamInterface const* desc_ptr) const { return do_get_jxv_param(desc_ptr); }
	// Counts the programs set, from any thread.
	std::uint32_t get_program_serial() const { return do_get_program_serial(); }

	// The sample store's requests, and its reports that the editor polls.
	SplGuiProcInterface& use_spl_gui_proc() { return do_use_spl_gui_proc(); }
	SplGuiOutbox& use_spl_outbox() { return do_use_spl_outbox(); }
	// Null while the DSP part has no background part.
	SplGuiBkgInterface* use_spl_gui_bkg() { return do_use_spl_gui_bkg(); }
	SplGuiBkgInterface const* use_spl_gui_bkg() const { return do_use_spl_gui_bkg(); }

	// What the scopes read; the editor hooks them on the parameter it shows.
	JxvScopeProbes& use_scope_probes() { return do_use_scope_probes(); }

	// What the MIDI input plays, for the editor's keyboard to drain; it takes
	// posts while the editor keeps it open.
	mppi::MidiKbdOutbox& use_kbd_outbox() { return do_use_kbd_outbox(); }
	// Where the editor's on-screen keyboard plays: the events wait in a ring
	// and join the MIDI input at the next block.
	mppi::MidiReceiverInterface& use_gui_midi_receiver() { return do_use_gui_midi_receiver(); }

	// Served at the next block.
	void send_midi_panic_async() { do_send_midi_panic_async(); }
	void set_ovrspl(int factor) { do_set_ovrspl(factor); }
	int get_ovrspl() const { return do_get_ovrspl(); }
	void set_synth_channel(int chn) { do_set_synth_channel(chn); }
	int get_synth_channel() const { return do_get_synth_channel(); }

	// The meters' analyses cost the audio thread time: they run only while
	// the editor shows them. Switching off clears the clip flag.
	void activate_analysis(bool flag) { do_activate_analysis(flag); }
	void read_meters(JxvMeterSnapshot& snap) const { do_read_meters(snap); }
	// Its sticky flag is an atomic that the editor reads and clears.
	dsp::ClipDetector& use_clip_detector() { return do_use_clip_detector(); }

private:
	virtual mppi::HPMainMgr& do_use_hp_main_mgr() = 0;
	virtual mppi::PMorpherCfInterface& do_use_morph_cf() = 0;
	virtual mppi::VarnLedMgrInterface& do_use_led_mgr() = 0;
	virtual mppi::MPCMgrInterface& do_use_mpc_mgr() = 0;
	virtual FullJxvParamBase* do_get_jxv_param(mppi::NormalizedParamInterface const* desc_ptr) const = 0;
	virtual std::uint32_t do_get_program_serial() const = 0;
	virtual SplGuiProcInterface& do_use_spl_gui_proc() = 0;
	virtual SplGuiOutbox& do_use_spl_outbox() = 0;
	virtual SplGuiBkgInterface* do_use_spl_gui_bkg() const = 0;
	virtual JxvScopeProbes& do_use_scope_probes() = 0;
	virtual mppi::MidiKbdOutbox& do_use_kbd_outbox() = 0;
	virtual mppi::MidiReceiverInterface& do_use_gui_midi_receiver() = 0;
	virtual void do_send_midi_panic_async() = 0;
	virtual void do_set_ovrspl(int factor) = 0;
	virtual int do_get_ovrspl() const = 0;
	virtual void do_set_synth_channel(int chn) = 0;
	virtual int do_get_synth_channel() const = 0;
	virtual void do_activate_analysis(bool flag) = 0;
	virtual void do_read_meters(JxvMeterSnapshot& snap) const = 0;
	virtual dsp::ClipDetector& do_use_clip_detector() = 0;
};
