#pragma once

#include "jx_lib/ParamVoiceModBase.h"
#include "jx_lib/ParamVolumeMixin.h"

namespace jx_lib
{

// The band's output gain, 0 to 10 (+20 dB); 1 (0 dB) lies at n = 0.66796.
class ParamVoiceGain : public ParamVoiceModBase, public ParamVolumeMixin<10>
{
public:
	~ParamVoiceGain() override = default;

private:
	void do_get_name(char* buf, long len) const override;
};

}  // namespace jx_lib
