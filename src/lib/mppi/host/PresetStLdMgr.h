#pragma once

namespace mppi
{

class BankManager;
class DspInterface;
class HostGuiInterface;
class PresetGuiInterpolator;
class ProgramSlot;

// The editor's own bank and what it does with it: every change is handed at
// once to the DSP part through the GUI host. Editor thread only. Program
// indices outside the managed bank are ignored; banks of another size are
// walked over the programs both have.
class PresetStLdMgr
{
public:
	PresetStLdMgr() = default;
	virtual ~PresetStLdMgr() = default;
	PresetStLdMgr(PresetStLdMgr const&) = delete;
	PresetStLdMgr& operator=(PresetStLdMgr const&) = delete;

	void set_bank_man(BankManager& bank) { _bank_ptr = &bank; }
	void set_host(HostGuiInterface& host) { _host_ptr = &host; }
	void set_dsp(DspInterface& dsp) { _dsp_ptr = &dsp; }
	void set_interpolator(PresetGuiInterpolator& interp) { _interp_ptr = &interp; }
	BankManager* use_bank_man() { return _bank_ptr; }
	BankManager const* use_bank_man() const { return _bank_ptr; }
	HostGuiInterface* use_host() { return _host_ptr; }
	HostGuiInterface const* use_host() const { return _host_ptr; }
	DspInterface* use_dsp() { return _dsp_ptr; }
	DspInterface const* use_dsp() const { return _dsp_ptr; }
	PresetGuiInterpolator* use_interpolator() { return _interp_ptr; }
	PresetGuiInterpolator const* use_interpolator() const { return _interp_ptr; }

	void store(BankManager const& bank) { do_store(bank); }
	void store(int index, ProgramSlot const& prog, bool force_consistency) { do_store(index, prog, force_consistency); }
	void load(int index, ProgramSlot& prog) { do_load(index, prog); }
	void load(BankManager& bank) { do_load(bank); }
	void set_cur_program(ProgramSlot const& prog) { do_set_cur_program(prog); }
	void get_cur_program(ProgramSlot& prog) { do_get_cur_program(prog); }
	void force_bank_consistancy(BankManager& bank, ProgramSlot const& prog) { do_force_bank_consistancy(bank, prog); }

	void set_preset_name(int index, const char* name_0);

protected:
	virtual void do_store(BankManager const& bank);
	virtual void do_store(int index, ProgramSlot const& prog, bool force_consistency);
	virtual void do_load(int index, ProgramSlot& prog);
	virtual void do_load(BankManager& bank);
	virtual void do_set_cur_program(ProgramSlot const& prog);
	virtual void do_get_cur_program(ProgramSlot& prog);
	// Every program of bank gets prog's extra bytes; names, flags and values stay.
	virtual void do_force_bank_consistancy(BankManager& bank, ProgramSlot const& prog);

	bool is_index(int index) const;
	void update_dsp_bank();

private:
	BankManager* _bank_ptr = nullptr;
	HostGuiInterface* _host_ptr = nullptr;
	DspInterface* _dsp_ptr = nullptr;
	PresetGuiInterpolator* _interp_ptr = nullptr;
};

}  // namespace mppi
