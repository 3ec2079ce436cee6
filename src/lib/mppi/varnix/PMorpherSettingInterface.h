#pragma once

namespace mppi
{

// Where the morph density is kept between runs.
class PMorpherSettingInterface
{
public:
	virtual ~PMorpherSettingInterface() = default;

	// 0 when a stored value was found (freq then holds it, when readable).
	virtual int do_load_morpher_param_freq(float& freq) = 0;
	virtual void do_save_morpher_param_freq(float freq) = 0;
};

}  // namespace mppi
