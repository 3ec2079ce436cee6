#pragma once

#include "basic/SettingClientInterface.h"

namespace mppi
{

class DspInterface;
class MidiMgr;
class MidiReceiverInterface;

// One MIDI input or output. The device selection opens, closes, initialises
// and restores it on the main thread; the MIDI manager calls process_pre and
// process_post on the audio thread around each block. Every int answer is 0
// for success or an error code of the device.
class MidiDevInterface : public basic::SettingClientInterface
{
public:
	MidiDevInterface() = default;
	~MidiDevInterface() override = default;

	MidiDevInterface(MidiDevInterface const&) = delete;
	MidiDevInterface& operator=(MidiDevInterface const&) = delete;

	// The device's own settings, inside the key the selection gives it.
	int save_settings(basic::ConfKeyMulti& key) override;
	int load_settings(basic::ConfKeyMulti const& key) override;

	virtual int init();
	virtual void restore();
	virtual int connect() = 0;
	virtual int disconnect() = 0;
	virtual void process_pre() = 0;
	virtual void process_post() = 0;

	// Once the manager holds its DSP part and MIDI client: the device keeps
	// the ones the manager holds now.
	void set_midi_mgr(MidiMgr& mgr);
	MidiMgr* use_midi_mgr() { return _midi_mgr_ptr; }
	MidiMgr const* use_midi_mgr() const { return _midi_mgr_ptr; }
	DspInterface* use_dsp() { return _dsp_ptr; }
	DspInterface const* use_dsp() const { return _dsp_ptr; }
	MidiReceiverInterface* use_midi_client() { return _midi_client_ptr; }
	MidiReceiverInterface const* use_midi_client() const { return _midi_client_ptr; }

private:
	DspInterface* _dsp_ptr = nullptr;
	MidiMgr* _midi_mgr_ptr = nullptr;
	MidiReceiverInterface* _midi_client_ptr = nullptr;
};

}  // namespace mppi
