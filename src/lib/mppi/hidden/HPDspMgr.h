#pragma once

#include "mppi/hidden/HPDspMgrInterface.h"

#include <vector>

namespace mppi
{

// Keeps the hidden parameters, sharing their ownership. Indices are not
// checked here; the hub refuses those outside the registry.
class HPDspMgr : public HPDspMgrInterface
{
public:
	HPDspMgr() = default;
	HPDspMgr(HPDspMgr const& other) = delete;
	HPDspMgr& operator=(HPDspMgr const& other) = delete;
	~HPDspMgr() override = default;

	// HPDspMgrInterface
	void register_param(ParamSPtr param) override;
	// HPMgrInterface
	NormalizedParamInterface& use_param_ref(int index) override;
	const NormalizedParamInterface& use_param_ref(int index) const override;
	// HPCmdInterface: stores the value and notifies the parameter's observer.
	void set_param(int index, float norm_val) override;
	int get_nbr_param() const override { return _count; }

	// Releases every parameter; the registry is empty afterwards.
	void restore();

private:
	std::vector<ParamSPtr> _param_list;
	int _count = 0;
};

}  // namespace mppi
