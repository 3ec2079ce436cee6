#pragma once

#include "mppi/midi/MidiDevSelCompInterface.h"
#include "mppi/vst2linux/AEffect.h"
#include "mppi/vst2linux/Vst2Component.h"
#include "mppi/vst2linux/Vst2MidiIn.h"
#include "mppi/vst2linux/Vst2MidiOut.h"

namespace mppi
{

// The adapter's one back end of MIDI devices: the host's MIDI in ("VST MIDI
// In interface") and out ("VST MIDI Out interface"), owned here for the
// plug-in's life.
class Vst2MidiDevSelComp
:	public MidiDevSelCompInterface
,	public Vst2Component
{
public:
	static const char NAME_IN_0[];
	static const char NAME_OUT_0[];

	Vst2MidiDevSelComp() = default;
	~Vst2MidiDevSelComp() override = default;

	// The input, then the output when the input succeeded.
	int init() override;

	Vst2MidiIn& use_vst_in() { return _in; }
	Vst2MidiIn const& use_vst_in() const { return _in; }
	Vst2MidiOut& use_vst_out() { return _out; }
	Vst2MidiOut const& use_vst_out() const { return _out; }
	// The adapter passes its host callback on to the output.
	void set_host_callback(vst2::HostCallback callback, vst2::AEffect* effect_ptr) { _out.set_host_callback(callback, effect_ptr); }

	// Gives both devices the adapter and the dispatcher's MIDI manager; the
	// component must be registered with its dispatcher first.
	void attach_devices();

protected:
	void do_restore() override;
	int do_configure_dev_in(int /*id*/) override { return 0; }
	int do_configure_dev_out(int /*id*/) override { return 0; }
	int do_scan_dev_in(int start_id) override;
	int do_scan_dev_out(int start_id) override;
	int do_select_dev_in(int id, MidiInInterface*& dev) override;
	int do_select_dev_out(int id, MidiOutInterface*& dev) override;
	// The devices are members: nothing to release.
	int do_remove_dev_in() override { return 0; }
	int do_remove_dev_out() override { return 0; }
	void do_set_plugin(Vst2Plugin& plugin) override;

private:
	Vst2MidiIn _in;
	Vst2MidiOut _out;
};

}  // namespace mppi
