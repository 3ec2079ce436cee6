#pragma once

#include "mppi/params/ParamNumbered.h"

namespace jx_lib
{

// Names a band parameter "B" + band number + suffix, as "B2 Gain" for band 1.
class ParamVoiceMixin : public virtual mppi::ParamNumbered
{
public:
	~ParamVoiceMixin() override = default;

private:
	void do_get_name_prefix(char* buf, long len) const override;
};

}  // namespace jx_lib
