#pragma once

#include "mppi/params/ParamNamed.h"

namespace mppi
{

// Named after another parameter: no prefix, the stored name, a fixed suffix.
class ParamSuffixNamed : public virtual ParamNamed
{
public:
	// suffix_0 must outlive the object (a literal).
	explicit ParamSuffixNamed(const char* suffix_0) : _suffix_0(suffix_0) {}
	~ParamSuffixNamed() override = default;

private:
	void do_get_name_prefix(char* buf, long len) const override;
	void do_get_name(char* buf, long len) const override;

	const char* _suffix_0;
};

}  // namespace mppi
