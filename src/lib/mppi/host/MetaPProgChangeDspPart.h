#pragma once

#include "mppi/host/DspInterface.h"

#include <memory>
#include <string>

namespace basic
{
class SettingClientInterface;
}  // namespace basic

namespace mppi
{

class BkgInterface;
class MetaPLoader;
class MetaPLoaderDspInterface;
class MetaPLoaderReqInterface;

// Lets MIDI program changes load meta patches: owns the loader and hands out
// its faces for the settings, the background container, the MIDI queue and
// the audio block, and for the editor's scan requests.
class MetaPProgChangeDspPart : public virtual DspInterface
{
public:
	MetaPProgChangeDspPart();
	MetaPProgChangeDspPart(MetaPProgChangeDspPart const& other) = delete;
	MetaPProgChangeDspPart& operator=(MetaPProgChangeDspPart const& other) = delete;
	~MetaPProgChangeDspPart() override;

	basic::SettingClientInterface* use_metapatch_loader_settings();
	BkgInterface* use_metapatch_loader_bkg();
	MetaPLoaderDspInterface* use_metapatch_loader_dsp();
	MetaPLoaderReqInterface* use_metapatch_loader_req();

	// ext: the bank-file extension without dot. 0.
	int init_prog_change(const std::string& ext);
	void restore_prog_change();

private:
	std::unique_ptr<MetaPLoader> _loader_uptr;
};

}  // namespace mppi
