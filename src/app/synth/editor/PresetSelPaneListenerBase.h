#pragma once

#include "mppi/editor/PresetListenerBase.h"
#include "mppi/editor/PresetListenerSelInterface.h"

class JxvPresetPaneToolkit;
class JxvPresetStLdMgr;

// Loads a slot of the editor's bank with a morph, or stores the current
// program into one, whole or by the pane's part filter as the scope toggle
// says. A slot outside the bank does nothing. Main thread.
//
// The toolkit must be a JxvPresetPaneToolkit whose store/load manager is a
// JxvPresetStLdMgr, or the operations throw std::bad_cast.
class PresetSelPaneListenerBase
:	public virtual mppi::PresetListenerSelInterface
,	public virtual mppi::PresetListenerBase
{
public:
	~PresetSelPaneListenerBase() override = default;

protected:
	void do_load_interpolate(int preset_nbr) override;
	void do_store(int preset_nbr) override;

	JxvPresetPaneToolkit& use_pane_toolkit();
	bool is_slot(int preset_nbr);
	// Store mode on: stores slot n and ends store mode; else loads it.
	void load_or_store_slot(int preset_nbr);
	// Store mode ends after every store and after a cancelled All.
	void end_store_mode();

private:
	bool is_scope_part();
	JxvPresetStLdMgr& use_jxv_stld_mgr();
};
