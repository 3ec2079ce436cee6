#pragma once

#include "basic/LockFreeBuffer.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/EditGestureSet.h"
#include "mppi/host/FactoryBankCopies.h"
#include "mppi/params/ParamPriorityList.h"
#include "mppi/params/ParamReorder.h"
#include "mppi/host/PluginCmdInterface.h"
#include "mppi/vst2linux/AudioEffectX.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mppi
{

class BkgInterface;
class DspInterface;
class GuiInterface;
class MidiDevSelDispatcher;
class MidiMgr;
class MidiReceiverInterface;
class Vst2MidiDevSelComp;

// What a VST 2 host talks to: binds the host to the plug-in's parts, which it
// owns from construction on, answers the identity questions from the DSP
// part's properties, and arbitrates parameter writes by priority and time.
//
// Ownership: once the constructor is entered the adapter owns the DSP, editor
// and background parts; when construction fails it deletes them before the
// exception leaves, so the caller must not delete them again.
//
// Threads: construction, init, the lifecycle calls, identity and
// check_automation run on the main thread; parameter writes come from any
// thread and take no lock.
class Vst2Plugin : public vst2::AudioEffectX, public PluginCmdInterface
{
public:
	// Flat channel numbers of a pin's two channels, -1 where missing.
	class StereoIndex
	{
	public:
		int32_t _chn_arr[2] = { -1, -1 };
	};

	Vst2Plugin(vst2::HostCallback audio_master, DspInterface* dsp_ptr, GuiInterface* gui_ptr, MidiReceiverInterface* midi_receiver_ptr, BankManager const& bank, long unique_id);
	~Vst2Plugin() override;

	static int get_nbr_visible_param(DspInterface const& dsp);
	// Resource of type "BTPB": -1 when missing, else the bank file codes.
	static int load_bank_from_rsc(const char* name_0, BankManager& bank);
	// The bank of the first copy that reads. A warning names each copy that
	// does not, and the one read in place of the first. When none reads, the
	// bank is left as it was and the first copy's code is answered.
	static int load_factory_bank(FactoryBankCopies const& copies, BankManager& bank);
	// The files of the copies, in their order.
	static std::vector<std::string> get_factory_bank_paths(FactoryBankCopies const& copies);

	void count_nbr_in_out_chn();
	int get_input_index(int pin, int chn) const;
	int get_output_index(int pin, int chn) const;

	// Throws when the DSP part answers its init with an error code.
	void init();
	void set_default_state();
	void restore();
	void delete_obj();

	void set_rel_plugin_dir(const char* path_0);
	std::string get_plugin_dir();
	bool chunk_storage_needed() const;

	MidiMgr* use_midi_interface() { return _midi_mgr_ptr; }
	ParamReorder& use_param_reorder() { return _param_reorder; }
	MidiDevSelDispatcher* use_midi_dev_sel() { return _midi_dev_sel_ptr; }
	BkgInterface* use_bkg() { return _bkg_ptr; }

	// Highest automation level of all parameters becomes the threshold.
	void find_automatable_parameters();
	// Main thread, every timer period: ends the gestures whose parameter fell free.
	void check_automation();
	// Automation gestures the host was told of and not yet told the end of.
	int get_nbr_open_gestures() const { return _gestures.get_nbr_open(); }

	// SDK overrides.
	void suspend() override;
	void resume() override;
	// A rate outside the DSP part's range is refused: the DSP part keeps its
	// rate and the outputs stay silent until a rate it plays at comes, and
	// the log says so once. A value that is no rate is refused and changes
	// nothing. Either way the dispatcher answers -1.
	void setSampleRate(float sample_rate) override;
	bool is_sample_rate_refused() const { return _rate_refused_flag.load(std::memory_order_acquire); }
	void setParameter(int32_t index, float value) override;
	float getParameter(int32_t index) override;
	void getParameterLabel(int32_t index, char* label) override;
	void getParameterDisplay(int32_t index, char* text) override;
	void getParameterName(int32_t index, char* text) override;
	bool canParameterBeAutomated(int32_t index) override;
	bool string2parameter(int32_t index, char* text) override;
	bool getParameterProperties(int32_t index, vst2::VstParameterProperties* props) override;
	bool getInputProperties(int32_t index, vst2::VstPinProperties* props) override;
	bool getOutputProperties(int32_t index, vst2::VstPinProperties* props) override;
	int32_t getGetTailSize() override { return 0; }
	bool getEffectName(char* name) override;
	bool getVendorString(char* text) override;
	bool getProductString(char* text) override;
	int32_t getVendorVersion() override;
	intptr_t vendorSpecific(int32_t code, intptr_t index, void* ptr, float value) override;
	intptr_t canDo(char* text) override;
	int32_t getPlugCategory() override;
	bool keysRequired() override { return true; }

	// Audio blocks, programs and chunks. Banks reach the audio thread only
	// through the double buffer; a post is never lost, only replaced by a
	// newer one.
	void processReplacing(float** inputs, float** outputs, int32_t nbr_spl) override;
	int32_t processEvents(vst2::VstEvents* events) override;
	void process_pre();
	void process_post();
	void update_vst_info();
	// Main thread, which alone touches the adapter's bank. The adapter's own
	// bank follows, so the host lists the names of what the DSP part plays.
	void update_bank_from_gui(BankManager const& bank);
	void update_bank_from_dsp(BankManager const& bank);
	void setProgram(int32_t program) override;
	// The editor's own way to a program (HostGuiInterface::take_program):
	// the edits of the program left stay in its slot, the host is told.
	void take_program(int32_t program);
	void getProgramName(char* name) override;
	void setProgramName(char* name) override;
	bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
	int32_t getChunk(void** data, bool is_preset) override;
	// Reads at most byte_size bytes; a chunk that does not fit exactly, or
	// whose reader fails, answers 0 and leaves the adapter's bank as it was.
	int32_t setChunk(void* data, int32_t byte_size, bool is_preset) override;

	// PluginCmdInterface.
	bool is_param_free(int index, int priority) override;
	bool reserve_param(int index, int priority) override;
	void release_param(int index, int priority) override;
	bool set_param_pi(long index, float value, int priority) override;
	bool set_param_host(long index, float value, int priority) override;
	bool set_param_pi_and_host(long index, float value, int priority) override;
	void set_program_pi_and_host(ProgramSlot const& program, int priority, bool release, bool notify_host) override;

	virtual void request_tempo_gui_refresh_from_process(double tempo) = 0;

	static const char VENDOR_NAME_0[];
	static constexpr int32_t EXTENSION_ANSWER = int32_t(0xBEEF);
	static constexpr intptr_t EXTENSION_CAN_DO = intptr_t(uint32_t(0xBEEF0000u));

protected:
	virtual std::string do_get_plugin_dir() = 0;

	BankManager _bank;
	basic::LockFreeBuffer<BankManager> _bank_buffer;
	std::vector<uint8_t> _chunk;

private:
	typedef std::vector<StereoIndex> PinMap;

	static int load_bank_from_file(std::string const& path, BankManager& bank);

	// The MIDI step: creates, wires, initialises and deletes the MIDI
	// manager, the device component and the device-selection dispatcher.
	void create_midi_obj(MidiReceiverInterface& midi_receiver);
	void init_midi();
	void set_default_state_midi();
	void restore_midi();
	void delete_midi_obj();
	void send_param_to_midi_out(int index, float value);
	// Any thread: the editor's own thread shows the change at once; from any
	// other the value waits in the DSP part's box for the editor's timer.
	void show_param_in_gui(int index, float value, int priority);

	// Marks a host call, or the plug-in's own set-up, whose changes the host
	// does not hear of.
	class HostChangeScope
	{
	public:
		explicit HostChangeScope(Vst2Plugin& plugin) : _plugin(plugin) { ++_plugin._host_change_depth; }
		~HostChangeScope() { --_plugin._host_change_depth; }
		HostChangeScope(HostChangeScope const&) = delete;
		HostChangeScope& operator=(HostChangeScope const&) = delete;

	private:
		Vst2Plugin& _plugin;
	};

	void release_chunk();
	void log_refused_rate(float sample_rate, const char* why_0);
	void tell_host_of_change();
	// Main thread: the parameter writes of any thread since the last call go
	// into the current program of the bank.
	void keep_param_edits();
	void select_program(int32_t program);
	void post_bank(BankManager const& bank);
	void adopt_bank(BankManager const& bank);
	void refresh_cur_program_from_dsp();
	bool is_prog_index(int32_t index) const { return index >= 0 && index < _bank.get_nbr_prog(); }
	int32_t set_preset_chunk(const uint8_t* data_ptr, int32_t byte_size);
	int32_t set_bank_chunk(const uint8_t* data_ptr, int32_t byte_size);
	bool is_nat_index(long index) const;
	int host_to_nat(int32_t index) const;
	static void count_pins(PinMap& pin_map, int32_t& nbr_chn, DspInterface const& dsp, bool input_flag);
	static int find_pin_index(PinMap const& pin_map, int pin, int chn);
	bool fill_pin_properties(vst2::VstPinProperties& props, int32_t index, bool input_flag) const;
	void print_display(int nat, float val_norm, char* text) const;
	// first_flag: the host index is 0.
	intptr_t scan_to_text(int nat, bool first_flag, char* text) const;

	ParamPriorityList _prio_list;
	// Written by any thread, taken by the main thread, which alone owns the
	// bank: one slot per parameter, NaN when there is no new value.
	std::unique_ptr<std::atomic<float>[]> _param_edit_arr;
	int _nbr_param_edit = 0;
	MidiMgr* _midi_mgr_ptr = nullptr;
	MidiDevSelDispatcher* _midi_dev_sel_ptr = nullptr;
	Vst2MidiDevSelComp* _midi_dev_comp_ptr = nullptr;
	DspInterface* _dsp_ptr = nullptr;
	GuiInterface* _gui_ptr = nullptr;
	MidiReceiverInterface* _midi_receiver_ptr = nullptr;
	BkgInterface* _bkg_ptr = nullptr;
	int32_t _nbr_in_chn = 0;
	int32_t _nbr_out_chn = 0;
	int32_t _automation_threshold = 999999999;
	PinMap _in_pin_map;
	PinMap _out_pin_map;
	std::string _rel_plugin_dir;
	ParamReorder _param_reorder;
	EditGestureSet _gestures;
	// Fixed identity: "hide_parameters" read once at construction.
	bool _hide_param_flag = false;
	// Audio thread only.
	float _last_tempo = 0;
	// Main thread writes, audio thread reads: the outputs are silenced.
	std::atomic<bool> _rate_refused_flag { false };
	// Main thread: the refused rate the log last told of, so it tells once.
	float _logged_rate = 0;
	// Main thread: inside a host call that changes programs or the state
	// (a program chosen, a song opened). The host knows of those changes:
	// telling it of them again makes hosts mark the program as modified.
	int _host_change_depth = 0;
	// Main thread sets, audio thread takes: the bank posted last came from
	// the plug-in's own side, so the host hears of it once it is in place.
	std::atomic<bool> _bank_news_flag { false };
};

}  // namespace mppi
