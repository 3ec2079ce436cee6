/*
 * Answers event code 0 by asking the DSP part's meta-patch loader to scan the folder at the root
 * of the browser's tree.
 */
#include "synth/browser/MetaPPcAutoscanListener.h"

#include "synth/browser/BrowserTreeListener.h"
#include "synth/browser/JxvPresetBrowserToolkit.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/MetaPLoaderReqInterface.h"
#include "mppi/host/MetaPProgChangeDspPart.h"
#include "mppi/host/PresetStLdMgr.h"

#include <string>
#include <typeinfo>

void MetaPPcAutoscanListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != 0)
	{
		return;
	}
	JxvPresetBrowserToolkit& toolkit = JxvPresetBrowserToolkit::use(use_toolkit());
	BrowserTreeListener* const tree_ptr = toolkit.use_tree_listener();
	mppi::PresetStLdMgr* const mgr_ptr = toolkit.use_stld_mgr();
	// A missing part raises the same exception type as a failed cast of the toolkit or the DSP
	// part.
	if (tree_ptr == nullptr || mgr_ptr == nullptr || mgr_ptr->use_dsp() == nullptr)
	{
		throw std::bad_cast();
	}
	const std::string folder = tree_ptr->get_root();
	mppi::MetaPProgChangeDspPart& dsp = dynamic_cast<mppi::MetaPProgChangeDspPart&>(*mgr_ptr->use_dsp());
	// A null loader, unlike the missing parts above, just drops the request.
	if (mppi::MetaPLoaderReqInterface* const req_ptr = dsp.use_metapatch_loader_req())
	{
		req_ptr->dir_scan_req(folder);
	}
}
