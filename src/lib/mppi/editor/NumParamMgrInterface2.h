#pragma once

namespace mppi
{

// A parameter manager the master manager can name as the current one.
class NumParamMgrInterface2
{
public:
	virtual ~NumParamMgrInterface2() = default;
	virtual void select() = 0;
	virtual void deselect() = 0;
};

}  // namespace mppi
