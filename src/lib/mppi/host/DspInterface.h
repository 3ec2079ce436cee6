#pragma once

#include <string>

namespace basic
{
class SerializableInterface;
template <class T>
class LockFreeBuffer;
}  // namespace basic

namespace mppi
{

class BankConverterInterface;
class BankManager;
class BkgInterface;
class GuiInterface;
class HostDspInterface;
class NormalizedParamInterface;
class ParamOutbox;
class PinProperty;
class ProgramSlot;
class SettingMgr;

// The DSP part of a plug-in, as the framework and the host adapter see it. A
// virtual base of the DSP root and of every framework part mixed into it, so
// all of them reach one DSP object.
//
// Threads: the process hooks, update_bank(buffer) and set_tempo run on the
// audio thread; set_program and get_program may come from the editor's thread
// while audio runs, and the implementation makes them safe against it.
class DspInterface
{
public:
	virtual ~DspInterface() = default;

	// Registers the parameters, loads what the part needs and starts its
	// background part. 0, or a negative code.
	virtual int init() = 0;
	virtual void set_default_state() = 0;
	// Undoes init.
	virtual void restore() = 0;

	virtual HostDspInterface* get_host() const = 0;
	virtual void set_host(HostDspInterface& host) = 0;
	virtual GuiInterface* get_gui() const = 0;
	virtual void set_gui(GuiInterface& gui) = 0;

	virtual SettingMgr& use_settings() = 0;
	virtual SettingMgr const& use_settings() const = 0;

	virtual int get_nbr_in_pin() const = 0;
	virtual PinProperty const& get_input_pin_prop(int pin) const = 0;
	virtual int get_nbr_out_pin() const = 0;
	virtual PinProperty const& get_output_pin_prop(int pin) const = 0;

	// Supported sample-rate range, Hz.
	virtual int get_min_sample_freq() const = 0;
	virtual int get_max_sample_freq() const = 0;
	virtual void set_sample_freq(float fs) = 0;

	virtual int get_nbr_param() const = 0;
	// index from 0 to get_nbr_param() - 1; not checked.
	virtual NormalizedParamInterface& get_param_ref(int index) const = 0;

	virtual void set_program_name(std::string const& name) = 0;
	virtual std::string get_program_name() const = 0;

	virtual void send_scalar_msg(int id, float val) = 0;

	// Audio thread: takes the bank waiting in the adapter's double buffer.
	virtual void update_bank(basic::LockFreeBuffer<BankManager>& buffer) = 0;
	// Main thread: the bank just posted to that buffer. A part that saves its
	// bank keeps this copy, never the one the audio thread owns.
	void keep_posted_bank(BankManager const& bank) { do_keep_posted_bank(bank); }
	// Main thread: the bank about to be posted there. What a part makes of a
	// bank for its blocks is made here, ready before they can take it.
	void prepare_bank(BankManager const& bank) { do_prepare_bank(bank); }

	// Names the part does not know answer 0.0 and the empty text (PropName.h
	// lists the names the framework asks).
	virtual double get_property(const char* name_0) const = 0;
	virtual std::string get_string_property(const char* name_0) const = 0;

	// Internal audio state is cleared before the next audio block.
	virtual void clear_buffers() = 0;
	virtual void set_tempo(float bpm) = 0;

	void set_bkg(BkgInterface& bkg) { do_set_bkg(bkg); }
	BkgInterface* get_bkg() const { return do_get_bkg(); }
	// Reader and writer of the plug-in state chunk; null: the adapter stores
	// the bank image instead.
	basic::SerializableInterface* get_serializer() const { return do_get_serializer(); }
	BankConverterInterface& get_converter() const { return do_get_converter(); }
	void set_program(ProgramSlot const& prog) { do_set_program(prog); }
	void get_program(ProgramSlot& prog) { do_get_program(prog); }
	// The parameter values only.
	void get_program_parameters(ProgramSlot& prog) { do_get_program_parameters(prog); }
	int process_replacing(float** out_ptr_arr, const float** in_ptr_arr, long nbr_spl, bool flag) { return do_process_replacing(out_ptr_arr, in_ptr_arr, nbr_spl, flag); }
	int process_mix(float** out_ptr_arr, const float** in_ptr_arr, long nbr_spl, bool flag) { return do_process_mix(out_ptr_arr, in_ptr_arr, nbr_spl, flag); }
	// After process_replacing: it wrote only zeros, in every output channel.
	bool is_output_zero() const { return do_is_output_zero(); }
	// After process_replacing: every sample it left in every output channel
	// is a number, so the adapter need not look for others.
	bool is_output_finite() const { return do_is_output_finite(); }
	// Where parameter changes made on other threads than the editor's wait
	// for the editor, which opens and drains it; null when the part keeps none.
	ParamOutbox* use_gui_param_outbox() { return do_use_gui_param_outbox(); }

protected:
	virtual void do_set_bkg(BkgInterface& bkg) = 0;
	virtual BkgInterface* do_get_bkg() const = 0;
	virtual basic::SerializableInterface* do_get_serializer() const = 0;
	virtual BankConverterInterface& do_get_converter() const = 0;
	virtual void do_set_program(ProgramSlot const& prog) = 0;
	virtual void do_get_program(ProgramSlot& prog) = 0;
	virtual void do_get_program_parameters(ProgramSlot& prog) = 0;
	virtual void do_keep_posted_bank(BankManager const& /*bank*/) {}
	virtual void do_prepare_bank(BankManager const& /*bank*/) {}
	virtual int do_process_replacing(float** out_ptr_arr, const float** in_ptr_arr, long nbr_spl, bool flag) = 0;
	virtual int do_process_mix(float** out_ptr_arr, const float** in_ptr_arr, long nbr_spl, bool flag) = 0;
	virtual bool do_is_output_zero() const { return false; }
	virtual bool do_is_output_finite() const { return false; }
	virtual ParamOutbox* do_use_gui_param_outbox() { return nullptr; }
};

}  // namespace mppi
