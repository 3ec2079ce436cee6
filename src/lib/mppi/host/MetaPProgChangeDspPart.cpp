/*
 * Owns one meta-patch loader and hands it out under four interfaces: settings, background step,
 * MIDI filter and requests. The pointers all lead to the same object and must not outlive this
 * part. init_prog_change gives the loader its file extension and has to run before a scan or the
 * filter's use.
 */
#include "mppi/host/MetaPProgChangeDspPart.h"

#include "mppi/host/MetaPLoader.h"

namespace mppi
{

MetaPProgChangeDspPart::MetaPProgChangeDspPart()
:	_loader_uptr(new MetaPLoader)
{
	// The virtual base is built before any mixin, so it can be handed out.
	_loader_uptr->set_dsp(*this);
}

MetaPProgChangeDspPart::~MetaPProgChangeDspPart() = default;

basic::SettingClientInterface* MetaPProgChangeDspPart::use_metapatch_loader_settings()
{
	return _loader_uptr.get();
}

BkgInterface* MetaPProgChangeDspPart::use_metapatch_loader_bkg()
{
	return _loader_uptr.get();
}

MetaPLoaderDspInterface* MetaPProgChangeDspPart::use_metapatch_loader_dsp()
{
	return _loader_uptr.get();
}

MetaPLoaderReqInterface* MetaPProgChangeDspPart::use_metapatch_loader_req()
{
	return _loader_uptr.get();
}

int MetaPProgChangeDspPart::init_prog_change(const std::string& ext)
{
	if (_loader_uptr)
	{
		_loader_uptr->init(ext);
	}
	return 0;
}

void MetaPProgChangeDspPart::restore_prog_change()
{
	if (_loader_uptr)
	{
		_loader_uptr->restore();
	}
}

}  // namespace mppi
