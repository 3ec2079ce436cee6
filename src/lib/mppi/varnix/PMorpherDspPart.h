#pragma once

#include "mppi/host/DspInterface.h"
#include "mppi/varnix/PMorpherCfInterface.h"
#include "mppi/varnix/PMorpherSettingInterface.h"
#include "mppi/host/PluginInternal.h"

#include <string>

namespace mppi
{

class PMorpher;
class PMorpherBkg;
class PMorpherCmdInterface;

// The preset morpher's place in a DSP object: owns the morpher and its
// background part, passes on the sample rate and the ticks, and keeps the
// morph density within its bounds and in the persistent key store.
class PMorpherDspPart
:	public virtual DspInterface
,	public virtual PluginInternal
,	public PMorpherCfInterface
,	public PMorpherSettingInterface
{
public:
	static const char KEY_QUALITY_0[];

	PMorpherDspPart(float min_freq, float max_freq);
	PMorpherDspPart(PMorpherDspPart const&) = delete;
	PMorpherDspPart& operator=(PMorpherDspPart const&) = delete;
	~PMorpherDspPart() override;

	// Outside the audio thread, once the parameters are registered. 0.
	int init_morpher();
	void restore_morpher();
	// Audio thread, every sub-block.
	void tick_morpher(int nbr_spl);
	void set_sample_freq_morpher(float fs);

	PMorpherCmdInterface* use_preset_morpher_cmd();
	PMorpherCmdInterface const* use_preset_morpher_cmd() const;
	PMorpherBkg* use_preset_morpher_bkg() { return _bkg_ptr; }
	PMorpherBkg const* use_preset_morpher_bkg() const { return _bkg_ptr; }

	// PMorpherCfInterface. A value outside the bounds is brought to the
	// nearest one (not a number: the minimum), then stored at once.
	void do_set_param_change_freq(float freq) override;
	float do_get_param_change_freq() const override;

	// PMorpherSettingInterface
	int do_load_morpher_param_freq(float& freq) override;
	void do_save_morpher_param_freq(float freq) override;

	bool is_morphing() const;
	bool is_morph_starting() const;

private:
	float bound_freq(float freq) const;

	PMorpher* _morpher_ptr = nullptr;
	PMorpherBkg* _bkg_ptr = nullptr;
	std::string _pref_path;
	float _min_freq;
	float _max_freq;
};

}  // namespace mppi
