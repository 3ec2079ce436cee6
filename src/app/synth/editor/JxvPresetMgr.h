#pragma once

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/panels/GuiPart.h"
#include "synth/presets/JxvPresetStLdMgr.h"
#include "synth/editor/PanePresetMgr.h"

#include "basic/LockFreeBuffer.h"
#include "mppi/host/BankManager.h"
#include "mppi/editor/PresetGuiInterpolator.h"
#include "mppi/host/PresetStLdData.h"

#include <atomic>
#include <string>

// The editor's preset manager: the editor's copy of the bank, the store and
// load state that every preset control shares, the store/load manager, the
// morph interpolator and the two preset front ends, the preset pane's and
// the preset browser's managers. It hands the factory
// bank to the DSP part when the editor is built and keeps the banks the DSP
// part reports.
//
// Threads: everything runs on the editor's thread but post_bank_from_dsp,
// which the adapter may call on any thread (its audio thread included); the
// bank posted there is taken on the editor's thread by take_posted_bank
// (the editor's fast timer and open call it), so the editor never sees half
// a bank and the reporting thread never waits.
class JxvPresetMgr : public GuiPart
{
public:
	static constexpr char const* FACTORY_BANK_RSC_TYPE = "BTPB";

	explicit JxvPresetMgr(int nbr_presets);
	~JxvPresetMgr() override = default;

	// rsc_name_0: the factory bank resource, null for none. 0 when none was
	// asked for or it loaded (it then goes to the DSP part), -1 when the
	// bundle has none, else the bank reader's code. Throws std::bad_cast when
	// the editor's DSP part is not the synthesizer's.
	int init(JxvGuiHostInterface& gui, char const* rsc_name_0);
	bool is_initialised() const { return _init_flag; }

	// The common programs of bank replace those of the editor's bank;
	// nothing is sent back. Editor thread.
	void set_bank_from_dsp(mppi::BankManager const& bank);
	// set_bank_from_dsp, then the whole editor bank to the DSP part.
	void set_bank(mppi::BankManager const& bank);
	// Any thread: the newest bank waits for the editor's thread.
	void post_bank_from_dsp(mppi::BankManager const& bank);
	// Editor thread: applies a posted bank. True when there was one.
	bool take_posted_bank();

	// Stops a morph and keeps the browser's root folder; the manager stays
	// wired.
	void restore();
	void set_bank_dir(char const* path_0);

	// The author stamped into the programs that are loaded or stored.
	void set_author_name(std::string const& author);

	int get_nbr_presets() const { return _stld_data.get_nbr_presets(); }
	mppi::BankManager& use_bank() { return _bank; }
	mppi::PresetStLdData& use_stld_data() { return _stld_data; }
	JxvPresetStLdMgr& use_stld_mgr() { return _stld_mgr; }
	mppi::PresetGuiInterpolator& use_interpolator() { return _interpolator; }
	PanePresetMgr& use_pane_mgr() { return _pane_mgr; }
	BrowserPresetMgr& use_browser_mgr() { return _browser_mgr; }

private:
	int load_factory_bank(char const* rsc_name_0);

	mppi::BankManager _bank;
	mppi::PresetStLdData _stld_data;
	JxvPresetStLdMgr _stld_mgr;
	mppi::PresetGuiInterpolator _interpolator;
	PanePresetMgr _pane_mgr;
	BrowserPresetMgr _browser_mgr;
	bool _init_flag = false;
	std::string _author_name;

	basic::LockFreeBuffer<mppi::BankManager> _posted_bank_buf;
	// Writers may be several threads; one writes at a time, without waiting.
	std::atomic<bool> _post_claim_flag { false };
	mppi::BankManager _taken_bank;
};
