/*
 * Asks for a folder, stores it through the background part, then has the processing part retry the
 * failed samples.
 */
#include "synth/editor/SampleDirListener.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/engine/SplGuiBkgInterface.h"
#include "synth/engine/SplGuiProcInterface.h"

#include "sys/DirectorySelector.h"

void SampleDirListener::do_act()
{
	// Checked before the dialog opens, so the user is not asked for a folder that nothing could
	// store.
	SplGuiBkgInterface* const bkg_ptr = (_dsp_ptr != nullptr) ? _dsp_ptr->use_spl_gui_bkg() : nullptr;
	if (bkg_ptr == nullptr)
	{
		return;
	}
	sys::DirectorySelector selector;
	selector.set_title(TITLE);
	// A cancelled or failed choice leaves everything as it was.
	if (selector.select_directory() != 0)
	{
		return;
	}
	bkg_ptr->set_user_defined_sample_dir(selector.get_dir_path().c_str());
	// Comes after the folder is set, so the rescan can use it.
	_dsp_ptr->use_spl_gui_proc().rescan_all_bad_samples();
}
