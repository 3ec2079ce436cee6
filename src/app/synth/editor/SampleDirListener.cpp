#include "synth/editor/SampleDirListener.h"

#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/JXVarnixDsp.h"

#include "sys/DirectorySelector.h"

void SampleDirListener::do_act()
{
	if (_bkg_ptr == nullptr)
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
	_bkg_ptr->set_user_defined_sample_dir(selector.get_dir_path().c_str());
	mppi::DspInterface* const dsp_ptr = _bkg_ptr->get_dsp();
	if (dsp_ptr == nullptr)
	{
		return;
	}
	JXVarnixDsp& dsp = dynamic_cast<JXVarnixDsp&>(*dsp_ptr);
	SplGuiProcInterface& spl = dsp.use_spl_dsp();
	spl.rescan_all_bad_samples();
}
